/*
 * Seeds one receivable title straight into the demo database, works it through the register and
 * its detail window as a user would, and prints what was stored. Control is nested: a handler is
 * armed first and runs inside the click that opens its modal window, so a save that fails there is
 * kept as text and thrown once the window has closed. The entry function turns such an exception
 * into a printed error and a false result. The windows reach the database through the globally
 * installed data module, and the company's separator parameter is changed while they run.
 */
#include "hostsim/DemoTituloReceberParcelas.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Acompanhamento_Titulo_Receber.h"
#include "receivables/TF_GerarParcelasContasReceber.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// First column of the first row, or an invalid QVariant when the query gives no row. toInt() on an
// invalid value is 0, the same as a COUNT over nothing.
QVariant valor(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step() ? st.value(0) : QVariant();
}

// PARC4471-1 of the receivables demo's client, ledger item and species, due in 20 days; a rerun
// starts again from the title alone.
void semeia(sqlite3* db)
{
    // The pattern PARC4471-% matches the seed title too, so 9921 is spared by its key. What goes
    // are the installments an earlier run generated under the same number stem.
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER" WHERE NUMERO_TITULO LIKE 'PARC4471-%'
                                                                   AND SEQUENCIAL_TITULO_RECEBER <> 9921)");
    // Title 9921 survives a rerun, so its observations and comments have to be cleared here;
    // otherwise every run would add another set to the listings.
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER_OBSERVACAO" WHERE SEQUENCIAL_TITULO_RECEBER = 9921)");
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.COMENTARIO_TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9921)");
    // OR IGNORE skips the insert when 9921 is already stored, so a kept title retains the dates of
    // the run that created it. The species is looked up by its code because its key is not fixed;
    // with no DR species the subquery gives NULL.
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,
                          CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO,
                          CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,
                          SITUACAO_APROVACAO)
                       SELECT 9921, 1, 1, 'PARC4471-1', 9501, 9501,
                              (SELECT SEQUENCIAL_ESPECIE_TITULO FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'),
                              (SELECT CODIGO_INDICE FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1), 'D', 1,
                              julianday('now', 'start of day'), julianday('now', 'start of day', '+20 days'),
                              julianday('now', 'start of day', '+20 days'), 1850.75, 'A')");
}

// The company's installment separator "-" while the demo runs; put back as it was afterwards, so the
// demos after this one find the company's parameters unchanged.
struct Separador
{
    sqlite3* db;
    // True when the parameters row was created here. It decides whether the destructor deletes the
    // row or writes the old separator back.
    bool inseriu = false;
    QVariant antes;
    explicit Separador(sqlite3* d) : db(d)
    {
        // The order matters: the row must exist before the UPDATE can change it, and the old
        // separator must be read before it is overwritten.
        inseriu = valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)").toInt() == 0;
        if (inseriu)
            execDemoSql(db, R"(INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1))");
        antes = valor(db, R"(SELECT SEPARADOR_SUFIXO_PARCELA FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)");
        execDemoSql(db, R"(UPDATE "KORVA_FIN.PARAMETROS" SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1)");
    }
    // Runs when the entry function's try block is left, normally or by an exception, so the
    // parameters are restored before the catch there prints its error.
    ~Separador()
    {
        if (inseriu) {
            execDemoSql(db, R"(DELETE FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)");
            return;
        }
        // The old value is bound and not spliced into the text, so a quote character in it cannot
        // break the statement.
        Statement st(db, QStringLiteral(R"(UPDATE "KORVA_FIN.PARAMETROS" SET SEPARADOR_SUFIXO_PARCELA = :SEPARADOR
                                            WHERE CODIGO_EMPRESA = 1)"));
        st.bind(QStringLiteral("SEPARADOR"), antes);
        st.step();
    }
};

// Opens the detail window twice over the same title, first for the observation and comment, then
// for the installments. Both sessions go through abre, so the register's query must list
// PARC4471-1 when either starts. A failed step leaves as std::runtime_error.
void fluxo(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    TF_Titulo_Receber_Novo_Detalhe& d = *registro.F_Titulo_Receber_Novo_Detalhe;
    qsizetype vistos = 0;
    // vistos counts the dialogs already printed, so a later call prints just what came since: with
    // two shown at the first call and three at the second, the second prints index 2.
    const auto avisos = [&] {
        for (; vistos < dialogos.shown().size(); ++vistos)
            out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
    };
    // Puts the register on the title and runs acao inside the modal detail window. The handler
    // holds acao and falha by reference, which works because B_Altera's click returns after the
    // window has closed, while both still exist.
    const auto abre = [&](const std::function<void()>& acao) {
        if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("PARC4471-1")))
            throw std::runtime_error("o título PARC4471-1 não está entre os abertos");
        QString falha;
        quandoModal([&](QWidget*) {
            // Exceptions are stopped here because Qt does not support throwing through its event
            // loop. The text is thrown again once the modal call has returned.
            try {
                acao();
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
            // A window still open means acao did not get it closed, for instance because the save
            // was refused. The pending edit is cancelled and the window hidden so that the modal
            // call can end; an earlier error text is kept, as it names the first cause.
            if (d.isVisible()) {
                if (falha.isEmpty())
                    falha = QStringLiteral("a janela de detalhe ficou aberta");
                q.Cancel();
                d.hide();
            }
        });
        registro.B_Altera->Click();
        avisos();
        DemoApoio::confereModais();
        if (!falha.isEmpty())
            throw std::runtime_error(falha.toStdString());
    };

    // An observation row and a follow-up comment, then the title saved with its observation.
    abre([&] {
        d.PageControl1->setActivePage(d.TabSheet3);
        d.b_add_pagar->click();
        Query& o = *d.Q_Observacao;
        o.FieldByName(QStringLiteral("DIA")).setAsString(QStringLiteral("15"));
        o.FieldByName(QStringLiteral("N_NOTA")).setAsString(QStringLiteral("4471"));
        o.FieldByName(QStringLiteral("SERIE")).setAsString(QStringLiteral("1"));
        o.FieldByName(QStringLiteral("VALOR")).setAsFloat(1850.75);
        o.Post();
        d.grab().save(QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-observacoes.png")));
        d.PageControl1->setActivePage(d.TabSheet6);
        // Separate from the falha in abre: it carries the comment window's failure out of the
        // nested modal call, and the throw after that call hands it to abre's catch.
        QString falha;
        DemoApoio::quandoModalDe<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& janelaModal) {
            auto* a = &janelaModal;
            Query& c = *d.Q_Comentario;
            c.FieldByName(QStringLiteral("COMENTARIO"))
                .setAsString(QStringLiteral("Cliente pediu o valor em três parcelas; retornar após a primeira."));
            a->cbProxAcompanhamento->click();
            c.FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).setAsDate(QDate::currentDate().addDays(7));
            a->grab().save(QDir(pasta).filePath(QStringLiteral("TF_Acompanhamento_Titulo_Receber.png")));
            a->B_Grava->Click();
            if (a->isVisible()) {
                falha = QStringLiteral("o comentário não foi gravado");
                c.Cancel();
                a->hide();
            }
        });
        d.b_add_adiciona->click();
        if (!falha.isEmpty())
            throw std::runtime_error(falha.toStdString());
        d.grab().save(QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-comentarios.png")));
        d.B_Grava->Click();
    });
    out << "PARC4471-1 (9921): observação (dia 15, nota 4471/1, 1.850,75) e comentário com próximo acompanhamento "
           "em 7 dias, gravados pela janela TF_Titulo_Receber_Novo_Detalhe."
        << Qt::endl;

    // Three installments 30 days apart; the window then edits the last one.
    QString editado;
    abre([&] {
        DemoApoio::quandoModalDe<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& janelaModal) {
            auto* p = &janelaModal;
            p->Edit1->setText(QStringLiteral("3"));
            p->Edit2->setText(QStringLiteral("30"));
            p->grab().save(QDir(pasta).filePath(QStringLiteral("TF_GerarParcelasContasReceber.png")));
            // Both answers are queued ahead of B_OK because its dialogs come up inside that click:
            // Yes goes to the first, Ok to the second.
            dialogos.queue(DialogButton::Yes);
            dialogos.queue(DialogButton::Ok);
            p->B_OK->Click();
            p->B_Sair->Click();
        });
        d.b_parcelaClick();
        // Read before B_Sair, while the register's query still stands on the installment the
        // window moved to.
        editado = q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
        d.B_Sair->Click();
    });
    out << "Gerar Parcelas: 3 parcelas a cada 30 dias; a janela passou a editar " << editado << "." << Qt::endl;
}

} // namespace

// Seeding uses the raw handle and stands outside the try, so an exception there goes to the
// caller, while one from the windows becomes a false result. The row listings run in both cases
// and show how far a failed run got.
bool executaTituloReceberParcelasDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    Q_UNUSED(library);
    out << "Parcelas, observações e comentários de um título a receber:" << Qt::endl;
    bool ok = true;
    semeia(db);
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(db);
    setDataModule_Library(&modulo);
    ScriptedDialogs dialogos;
    try {
        // Declared first in the block and so destroyed last, after the windows inside fluxo are
        // gone.
        const Separador separador(db);
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
        fluxo(pasta, dialogos, out);
        DemoApoio::confereModais();
    } catch (const std::exception& e) {
        out << "Erro nas parcelas do título a receber: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    // modulo is a local, so the global pointer is cleared before it goes out of scope. The
    // listings below use db directly and do not need it.
    setDataModule_Library(nullptr);
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (PARC4471)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, date(DATA_VENCIMENTO_ORIGINAL),
                      date(DATA_VENCIMENTO), VALOR, NUMERO_TITULO_BANCO, date(DATA_BAIXA)
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE NUMERO_TITULO LIKE 'PARC4471-%' ORDER BY 1)");
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER_OBSERVACAO",
            R"(SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3,
                      OBSERVACAO4 FROM "KORVA_FIN.TITULO_RECEBER_OBSERVACAO" WHERE SEQUENCIAL_TITULO_RECEBER = 9921)");
    imprime(db, out, "KORVA_FIN.COMENTARIO_TITULO_RECEBER",
            R"(SELECT ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, USUARIO, COMENTARIO,
                      date(DATA_PROX_OCORRENCIA) FROM "KORVA_FIN.COMENTARIO_TITULO_RECEBER"
                WHERE SEQUENCIAL_TITULO_RECEBER = 9921)");
    // These names repeat the ones given to save() in fluxo and have to change together with them.
    for (const char* png : {"TF_Titulo_Receber_Novo_Detalhe-observacoes.png", "TF_Titulo_Receber_Novo_Detalhe-comentarios.png",
                            "TF_Acompanhamento_Titulo_Receber.png", "TF_GerarParcelasContasReceber.png"})
        out << "Imagem: " << QDir(pasta).filePath(QLatin1String(png)) << Qt::endl;
    return ok;
}
