/*
 * Runs two write-offs through the payment window with scripted answers and leaves PDFs and dialog
 * pictures in the given folder. The step seeds its rows and the receipt layout, opens one payment
 * window and passes it first to the payment receipt part and then to the retention part. In each
 * part the handlers for the modal windows are registered before the click that opens them, because
 * that click returns only once the dialog is closed. Both parts change the single configuration
 * row for their own write-off, set it again afterwards, and then print what the database stored.
 */
#include "hostsim/DemoReciboRetencao.h"

#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoBaixaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;
using DemoApoio::valor;
using DemoJanelaPagamento::lista;
using DemoJanelaPagamento::marca;
using DemoJanelaPagamento::preencheBaixa;

namespace {

// A bank write-off type that asks for the supplier's receipt number; titles RET-1 to RET-3 of the
// payment demo's supplier due today, RET-2 and RET-3 with IVA retentions at 10 % and 5 %; the
// guaraní, the company's retention parameters and the receipt's stored layout.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, IMPRIME_CHEQUE_AVULSO, INFORMAR_NUMERO_RECIBO)
    VALUES (9708, 'Pagamento com recibo', 'B', 1, 0, 1);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9708 + N.I, 1, 1, 'RET-' || N.I, 500, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'D',
           julianday('now', 'localtime', 'start of day', '-20 days'), julianday('now', 'localtime', 'start of day'),
           julianday('now', 'localtime', 'start of day'), N.V, 'A', 'KORVA'
      FROM (SELECT 1 I, 320.00 V UNION ALL SELECT 2, 1100000.00 UNION ALL SELECT 3, 2310000.00) N;
    INSERT INTO "KORVA_FIS.RETENCAO_IVA_TITULO" (SEQUENCIAL_TITULO_PAGAR, ALIQUOTA_IVA, VALOR_GRAVADO, VALOR) VALUES
        (9710, 10, 1100000, 30000), (9711, 10, 1100000, 30000), (9711, 5, 1210000, 17286);
    INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (9712, 'Guaraní', 'Gs', '#,##0');
    INSERT INTO "KORVA_FIS.PARAMETRO_RETENCAO_IVA" (CODIGO_EMPRESA, ID_LAYOUT_COMPROVANTE_RETENCAO, RETENCAO_ALIQUOTA_5,
        RETENCAO_ALIQUOTA_10, CODIGO_INDICE)
    SELECT 1, 9713, 30, 30, 9712 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIS.PARAMETRO_RETENCAO_IVA" WHERE CODIGO_EMPRESA = 1);
)";

// The receipt's layout in the stored template form (platform/report/ReportTemplate.h).
constexpr auto kLayout = R"LAYOUT(# Comprobante de retención del IVA, 18 x 18 cm
caixa 5 5 170 170
fonte Arial 13 negrito
texto 10 10 160 "COMPROBANTE DE RETENCIÓN" centro
fonte Arial 9
texto 10 20 40 "Número:"
campo 50 20 60 NUMERO_COMPROVANTE_RETENCAO
texto 115 20 25 "Fecha:"
campo 140 20 30 DATA_COMPROVANTE mascara "dd/mm/yyyy"
texto 10 28 40 "Proveedor:"
campo 50 28 120 RAZAO_SOCIAL
texto 10 34 40 "RUC:"
campo 50 34 60 CGC
texto 10 40 40 "Facturas:"
campo 50 40 120 NUMERO_TITULOS
texto 10 46 40 "Pago:"
campo 50 46 30 DATA_PAGAMENTO_FATURA mascara "dd/mm/yyyy"
linha 10 54 160
texto 10 58 80 "Total gravado (IVA incluido)"
campo 120 58 50 VALOR_TOTAL_TRANSACAO mascara "#,##0" direita
texto 10 64 80 "IVA incluido"
campo 120 64 50 IVA_INCLUIDO mascara "#,##0" direita
texto 10 72 80 "Retención IVA 5 %"
campo 120 72 50 VALOR_RETENCAO5 mascara "#,##0" direita
texto 10 78 80 "Retención IVA 10 %"
campo 120 78 50 VALOR_RETENCAO10 mascara "#,##0" direita
linha 120 85 50
fonte Arial 10 negrito
texto 10 87 80 "Total retenido"
campo 100 87 20 CIFRA direita
campo 120 87 50 VALOR_TOTAL_RETENCAO mascara "#,##0" direita
fonte Arial 9 italico
texto 10 97 20 "Son:"
campo 30 97 140 VALOR_TOTAL_EXTENSO quebra 12
fonte Arial 9
linha 20 150 60
texto 20 152 60 "Firma del agente de retención" centro
)LAYOUT";

// Grabs the widget as it looks at the moment of the call, so the fields must be filled in before
// it. A picture that can't be saved only changes the printed line; it does not fail the step.
void desenha(QWidget& w, const QString& png, QTextStream& out)
{
    out << (w.grab().save(png) ? QStringLiteral("  Imagem: ") : QStringLiteral("  Imagem não gravada: ")) << png << Qt::endl;
}

/// RET-1 with type 9708 and the receipt number REC-9709; the payment receipt previewed and saved.
void reciboComNumero(sqlite3* db, TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos, const QString& pasta,
                     QTextStream& out)
{
    const QString pdf = QDir(pasta).filePath(QStringLiteral("ReciboBaixa.pdf"));
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET IMPRIME_RECIBO_LIQ_PAGAR = '1')");
    lista(janela, QStringLiteral("9708"));
    marca(janela, {9709});
    QString relatorio;
    // This handler takes a window only when it is a TF_Preview, so the write-off dialog, which
    // opens first, is left to the second handler. The same test is what makes the static_cast
    // inside it valid.
    quandoModal(
        [&relatorio, &pdf](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            // The name is copied out while the preview is still open, because the closing line of
            // this method prints it after the window has gone. It stays empty there if no preview
            // came up.
            relatorio = p->Relatorio->Name;
            p->Relatorio->ExportToPdf(pdf);
            w->close();
        },
        [](QWidget* w) { return qobject_cast<TF_Preview*>(w) != nullptr; });
    // Handles the write-off dialog. If another window comes up instead, it is closed, so that the
    // run does not wait on it. The captures by reference hold because the locals outlive
    // SpeedButton3Click, which opens the dialog.
    quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        if (!d) {
            w->close();
            return;
        }
        preencheBaixa(janela, *d, QStringLiteral("CH-9709"));
        // A click emits the clicked signal as a user's click would, whereas setChecked would emit
        // only toggled. The number itself goes straight into the field of the transaction's
        // dataset, not through the edit.
        d->CheckNumRecibo->click();
        janela.Q_TransacaoPag->FieldByName(QStringLiteral("NUMERO_RECIBO")).setAsString(QStringLiteral("REC-9709"));
        desenha(*d, QDir(pasta).filePath(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa-recibo.png")), out);
        // The questions come up while B_OK is being clicked, so both answers must be queued
        // beforehand and in the order in which the questions are asked.
        dialogos.queue(DialogButton::Yes); // Confirma baixa do título!
        dialogos.queue(DialogButton::Yes); // Deseja Imprimir recibo?
        d->B_OK->Click();
        // A dialog still visible after OK has not been accepted. Cancelling it ends the modal
        // loop, and the lines printed afterwards then show the state that was really stored.
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET IMPRIME_RECIBO_LIQ_PAGAR = NULL)");
    // The number and the paid amount are read back from the tables, through the link between
    // transaction and title 9709, so the line shows what was saved and not what was typed.
    out << "  RET-1 baixado com o recibo do fornecedor "
        << valor(db, R"(SELECT t.NUMERO_RECIBO FROM "KORVA_FIN.TRANSACAO_PAGAMENTO" t, "KORVA_FIN.TRANSACAO_TITULO_PAGAR" l
                         WHERE l.ID_TRANSACAO_PAGAMENTO = t.ID_TRANSACAO_PAGAMENTO AND l.SEQUENCIAL_TITULO_PAGAR = 9709)")
        << "; pago " << valor(db, R"(SELECT VALOR_PAGO FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9709)")
        << Qt::endl;
    // QFileInfo gives size 0 for a file that does not exist, so "0 bytes" here means that the
    // receipt was not written. Nothing is thrown for it.
    out << "  Recibo de pagamento (" << relatorio << ") em PDF: " << pdf << " (" << QFileInfo(pdf).size() << " bytes)" << Qt::endl;
}

/// RET-2 and RET-3 of a company of country 5860: the retention receipt typed, posted and printed.
void comprovanteRetencao(sqlite3* db, TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos, const QString& pasta,
                         QTextStream& out)
{
    const QString pdf = QDir(pasta).filePath(QStringLiteral("ComprovanteRetencao.pdf"));
    // The country must be read before the next statement overwrites it, since this copy is the one
    // put back after the write-off.
    const QString pais = valor(db, R"(SELECT CODIGO_PAIS_EMPRESA FROM "KORVA.CONFIG_KORVA")");
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET CODIGO_PAIS_EMPRESA = 5860)");
    lista(janela, QStringLiteral("9701"));
    // RET-2 and RET-3 are paid together. Their seeded retentions are 30000 for the first and 30000
    // + 17286 = 47286 for the second, 77286 in all, of which 60000 is at 10 % and 17286 at 5 %.
    marca(janela, {9710, 9711});
    quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        if (!d) {
            w->close();
            return;
        }
        preencheBaixa(janela, *d, QStringLiteral("CH-9710"));
        // The query at the end of this method finds the receipt by this same number, so the two
        // literals must be changed together.
        d->Q_ComprovanteRetencao->FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).setAsString(QStringLiteral("001-001-0009710"));
        out << "  Retenção dos títulos no diálogo: Gs " << d->lblTotalRetencao->text() << Qt::endl;
        desenha(*d, QDir(pasta).filePath(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa-retencao.png")), out);
        // The dialog's own printer is turned to a PDF file before OK is clicked, because the
        // receipt is printed in answer to the second question, while that click is running.
        d->ImpressoraComprovante().setOutputFormat(QPrinter::PdfFormat);
        d->ImpressoraComprovante().setOutputFileName(pdf);
        dialogos.queue(DialogButton::Yes); // Confirma baixa do título!
        dialogos.queue(DialogButton::Yes); // Deseja Imprimir o Comprovante de Retenção?
        d->B_OK->Click();
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
    Statement volta(db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET CODIGO_PAIS_EMPRESA = :P)"));
    // An empty text goes back as an invalid QVariant and not as an empty string, so a
    // configuration without a country does not end up with a blank one.
    volta.bind(QStringLiteral("P"), pais.isEmpty() ? QVariant() : QVariant(pais));
    volta.step();
    DemoApoio::imprime(db, out, "  Comprovante de retenção gravado:",
                       R"(SELECT NUMERO_COMPROVANTE_RETENCAO, SITUACAO, VALOR_TRANSACAO, VALOR_RETENCAO5, VALOR_RETENCAO10,
                                 VALOR_TOTAL_RETENCAO, VALOR_TOTAL_TRANSACAO, IVA_INCLUIDO,
                                 "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE"(ID_RELACIONAMENTO_RETENCAO_IVA)
                            FROM "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" WHERE NUMERO_COMPROVANTE_RETENCAO = '001-001-0009710')");
    out << "  Comprovante impresso em PDF: " << pdf << " (" << QFileInfo(pdf).size() << " bytes)" << Qt::endl;
}

} // namespace

namespace DemoReciboRetencao {

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    // The query in feito looks for key 9709, which kSemeia gives to RET-1 (9708 + 1), so the seed
    // itself leaves the mark that the step has been run. The function in semeia supplies the
    // payment demo's data on which these titles build, such as supplier 500.
    const DemoApoio::Passo passo{.titulo = "Recibos da baixa e comprovante de retenção do IVA:",
                                 .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9709)",
                                 .etapa = {.erro = "Erro: "},
                                 .semeia = [db] { semeiaBaixaPagamentoDemo(db); }};
    return DemoApoio::executaPasso(db, library, pasta, out, passo, [&](ScriptedDialogs& dialogos) {
        execDemoSql(db, kSemeia);
        Statement layout(db, QStringLiteral(R"(INSERT INTO "KORVA_FIS.LAYOUT_NOTA_FISCAL" (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)
                                                VALUES (9713, 'Comprobante de retención', :L))"));
        // Key 9713 is the layout that the retention parameters in kSemeia point to. The text is
        // bound as a parameter, which spares quoting it inside the SQL, and decoded as UTF-8 for
        // its accented letters.
        layout.bind(QStringLiteral("L"), QString::fromUtf8(kLayout));
        layout.step();
        TF_Pagamento_Titulo_Novo janela;
        // The window is never shown on screen here, so its show handler is called by hand before
        // the lists are used.
        janela.FormShow();
        reciboComNumero(db, janela, dialogos, pasta, out);
        comprovanteRetencao(db, janela, dialogos, pasta, out);
    });
}

} // namespace DemoReciboRetencao
