/*
 * Prints the payment receipt of three titles once for each of the six layouts, by clicking the
 * register's receipt button with scripted answers, and then has the library draw the date dialog.
 * The entry function seeds the titles if they are missing, lends the open connection to a
 * temporary data module and runs the clicks under it. For each layout the configuration row is
 * changed first, then the handlers for the coming windows are registered, and only then is the
 * button clicked. A failure is printed and turns the result to false, but the dialog is still
 * drawn.
 */
#include "hostsim/DemoRecibosPagar.h"

#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

using DemoApoio::quandoModal;

namespace {

// Three titles of the demo's first company: two of one supplier (one settled by two payments, one
// paid in part) and one of a natural person settled by an automatic debit.
constexpr auto kSemeia = R"(
    UPDATE "KORVA.CONFIG_KORVA" SET RECIBO_TITULO_PAGAR = 1;
    INSERT OR IGNORE INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)
    VALUES (1, 'Pagamento', 'B', 1), (29, 'Débito em Conta', 'B', 1);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, OBSERVACAO, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9100 + N.I, 1, 1, 'REC-' || N.I, N.F,
           (SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO LIKE 'DEMO-%'),
           (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'D',
           julianday('now', 'localtime', 'start of day', '-40 days'), julianday('now', 'localtime', 'start of day', '+5 days'),
           julianday('now', 'localtime', 'start of day', '+5 days'), N.V,
           CASE WHEN N.LIQUIDADO = 1 THEN julianday('now', 'localtime', 'start of day', '-1 days') END, N.OBS, 'A', 'KORVA'
      FROM (SELECT 1 I, 500 F, 1500 V, 1 LIQUIDADO, 'Ração lote 12' OBS UNION ALL
            SELECT 2, 500, 800, 0, 'Milho safra 2026' UNION ALL
            SELECT 3, 541, 450, 1, NULL) N;
    INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
        CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO)
    SELECT 9100 + P.M, 10, julianday('now', 'localtime', 'start of day', '-' || P.DIAS || ' days'), P.V, 'CHQ', '00' || P.M
      FROM (SELECT 1 M, 2 DIAS, 600 V UNION ALL SELECT 2, 1, 900 UNION ALL SELECT 3, 1, 300 UNION ALL
            SELECT 4, 1, 450) P;
    INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA,
        DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, OBSERVACAO)
    SELECT 9100 + P.M, 9100 + P.T, P.TB, julianday('now', 'localtime', 'start of day', '-' || P.DIAS || ' days'), P.V, P.V,
           (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), P.OBS
      FROM (SELECT 1 M, 1 T, 1 TB, 2 DIAS, 600 V, 'Primeira parcela' OBS UNION ALL
            SELECT 2, 1, 1, 1, 900, 'Saldo' UNION ALL SELECT 3, 2, 1, 1, 300, NULL UNION ALL
            SELECT 4, 3, 29, 1, 450, NULL) P;
)";

// Selects the titles once and reuses that selection for all layouts. It throws on the first title
// not found, hidden button or receipt not written, so the layouts after a failed one are not
// tried. The data module must already be set when it is called.
void recibos(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Pagar registro;
    F_Titulo_Pagar = &registro;
    registro.FormShow();
    // The date dialog is reached through its global pointer, which must be set by this point. The
    // reference is used for the logo sources as well as for confirming the date later.
    TF_Titulo_Pagar_DataPagamento& recibo = *F_Titulo_Pagar_DataPagamento;
    for (LayoutRecibo* l : {recibo.ppReport1, recibo.ppReport2, recibo.ppReport3, recibo.ppReport4, recibo.ppReport5,
                            recibo.ppRLayout_F})
        l->FonteLogotipo = [] { return std::optional<QImage>(); }; // korva-host has no company logo
    Query& q = *registro.Q_TituloPagar;
    for (QCheckBox* c : {registro.CheckBox1, registro.CheckBox2, registro.CheckBox3})
        c->setChecked(true);
    registro.B_Pesquisa->click();

    // The clerk selects the three titles and keeps the first current.
    QItemSelectionModel* selecao = registro.DBGrid1->View()->selectionModel();
    // The order is reversed on purpose: each Locate moves the dataset's cursor, so REC-1, found
    // last, is the one left current.
    for (const char* numero : {"REC-3", "REC-2", "REC-1"}) {
        if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
            throw std::runtime_error(std::string("título não encontrado: ") + numero);
        // RecNo counts from 1 and the model's rows from 0, so record 3 is row 2. The Select flag
        // without Clear adds the row to those already selected.
        selecao->select(registro.DBGrid1->model()->index(q.RecNo() - 1, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    for (const char* layout : {"LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F"}) {
        Statement st(db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET IMPRIME_RECIBO_PAGAR = :L)"));
        st.bind(QStringLiteral("L"), QString::fromLatin1(layout));
        st.step();
        const QString pdf = QDir(pasta).filePath(QStringLiteral("recibo-%1.pdf").arg(QLatin1String(layout)));
        // A PDF left by an earlier run would satisfy the existence check further down, so it is
        // removed before the button is clicked.
        QFile::remove(pdf);
        int paginas = 0;
        // Counts the pages, writes the PDF and leaves the preview. Any other window is just
        // closed; no file is written then, and the check after the click reports the layout as
        // failed.
        const auto previa = [&](QWidget* janela) {
            if (auto* p = qobject_cast<TF_Preview*>(janela)) {
                paginas = p->Relatorio->Prepare().pageCount();
                p->Relatorio->ExportToPdf(pdf);
                p->B_Sair->Click();
            } else {
                janela->close();
            }
        };
        // LAYOUT_C and LAYOUT_D ask for the payment date before the preview, so they need one
        // handler more than the others.
        const bool pedeData = QLatin1String(layout) == QLatin1String("LAYOUT_C")
                              || QLatin1String(layout) == QLatin1String("LAYOUT_D");
        QString data;
        if (pedeData) {
            // The date dialog comes on the title's latest payment; the clerk confirms it.
            quandoModal([&](QWidget*) {
                // The date is read before OK closes the dialog. The preview's handler is
                // registered only here, just before the click that leads to it, so that it is not
                // waiting while the date dialog is the window to be handled.
                data = recibo.data_pagamento->text();
                quandoModal(previa);
                recibo.B_OK->Click();
            });
        } else {
            quandoModal(previa);
        }
        registro.B_Recibo->Click();
        // The messages shown are printed before the checks, so that a warning which explains a
        // missing receipt appears ahead of the error.
        for (const QString& t : dialogos.shownTexts())
            out << "  [Aviso] " << t << Qt::endl;
        if (registro.B_Recibo->isHidden())
            throw std::runtime_error("o botão Recibo está escondido");
        if (!QFile::exists(pdf))
            throw std::runtime_error(std::string("recibo não gravado: ") + layout);
        out << "  " << layout << (pedeData ? QStringLiteral(" (data %1)").arg(data) : QString()) << ": " << paginas
            << " página(s), " << pdf << Qt::endl;
    }
}

} // namespace

// Errors from seeding and from the clicks end up as a printed line and a false result; standard
// exceptions do not leave this function.
bool executaRecibosPagarDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Recibos de pagamento:" << Qt::endl;
    bool ok = true;
    try {
        Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO = 'REC-1')"));
        // REC-1 serves as the mark of the whole seed, so a second run does not insert the fixed
        // keys from 9101 again. The payments match the titles: REC-1 of 1500 is settled by 600 +
        // 900, REC-2 of 800 has 300 paid and 500 open, and REC-3 of 450 is paid at once.
        if (!feito.step())
            execDemoSql(db, kSemeia);
        out << "  Pagamentos dos títulos REC-1, REC-2 e REC-3 semeados como dados do host." << Qt::endl;
        TDataModule_Library modulo;
        // The module only borrows the caller's connection. The handle is released below before the
        // module is destroyed, and the caller goes on using the database.
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        // The inner try makes sure that the two lines after it, which clear the global module and
        // release the handle, also run when recibos throws.
        try {
            recibos(db, pasta, dialogos, out);
        } catch (const std::exception& e) {
            out << "Erro nos recibos: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
    } catch (const std::exception& e) {
        out << "Erro nos recibos: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    // The drawing does not depend on the receipts, so it is tried even after an error; a failure
    // here alone is enough to return false.
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Pagar_DataPagamento.png"));
    if (library.desenhaJanela("TF_Titulo_Pagar_DataPagamento", png)) {
        out << "Imagem da janela TF_Titulo_Pagar_DataPagamento: " << png << Qt::endl;
    } else {
        out << "Janela TF_Titulo_Pagar_DataPagamento não desenhada." << Qt::endl;
        ok = false;
    }
    return ok;
}
