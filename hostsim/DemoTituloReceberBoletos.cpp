/*
 * Drives the receivables register as a clerk would, with no user present. Rows are seeded, answers
 * to message dialogs are queued, and a handler for each modal window is installed before the click
 * that opens it. The issue flow runs first and stores a boleto for title 9941; the e-mail flow
 * then sends that title's boleto. The seeding also saves the homologation rows it changes in a
 * temporary table, and they are written back at the end, so everything has to run on the same
 * connection.
 */
#include "hostsim/DemoTituloReceberBoletos.h"

#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "framework/notify/TF_Notify.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// Titles 9941-9943 of the receivables demo's client, charged by the Itaú account of the boleto demos:
// valid, settled, and of a portfolio species (9941). Their earlier boletos and inconsistencies go, so
// that every run issues again.
void semeia(sqlite3* db)
{
    // OR IGNORE lets a later run keep the species it finds instead of failing on the key.
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA,
                          ESPECIE_BOLETO, ACEITE_COBRANCA) VALUES (9941, 'CARTEIRA', 'CA', 1, 'DM', 'N'))");
    // Makes sure that account 10 and species 32 have a row; otherwise the UPDATE below would
    // change nothing.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.HOMOLOGACAO_BOLETO" (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE,
                          ID_ESPECIE_COBRANCA, HOMOLOGADO)
                       SELECT 9941, 10, 32, NULL WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.HOMOLOGACAO_BOLETO"
                          WHERE SEQUENCIAL_CONTA_CORRENTE = 10 AND ID_ESPECIE_COBRANCA = 32))");
    // In homologation for this run (the dialog demo approved the pair; put back afterwards): the issue
    // warns and records no divergence.
    execDemoSql(db, R"(DROP TABLE IF EXISTS temp.DEMO_HOMOLOGACAO)");
    // Must be filled before the UPDATE, or it would save the cleared value. CHAVE_BOLETO is kept
    // as well, because the restore writes both columns.
    execDemoSql(db, R"(CREATE TEMP TABLE DEMO_HOMOLOGACAO AS SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO
                         FROM "KORVA_FIN.HOMOLOGACAO_BOLETO" WHERE SEQUENCIAL_CONTA_CORRENTE = 10 AND ID_ESPECIE_COBRANCA = 32)");
    execDemoSql(db, R"(UPDATE "KORVA_FIN.HOMOLOGACAO_BOLETO" SET HOMOLOGADO = NULL
                        WHERE SEQUENCIAL_CONTA_CORRENTE = 10 AND ID_ESPECIE_COBRANCA = 32)");
    execDemoSql(db, R"(UPDATE "KORVA_FIN.CLIENTE" SET CGC = '11444777000161' WHERE CODIGO_CLIENTE = 9501)");
    // Rows that refer to the titles go before the titles themselves, an order that also holds
    // where foreign keys are enforced.
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER_BOLETO" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9941 AND 9943)");
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9941 AND 9943)");
    execDemoSql(db, R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9941 AND 9943)");
    // The inner SELECT yields one row for each title, and N gives the key: N = 2 becomes 9942,
    // DEMO-BOLETO-2. Only that row gets a settlement date, yesterday, and a received value equal
    // to its 640.0; a CASE without ELSE leaves both NULL in the others. N = 3 takes the portfolio
    // species 9941.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                          NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
                          ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MULTA, MORA_DIARIA, DESCONTO,
                          DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, VALOR_RECEBIDO,
                          SITUACAO_APROVACAO)
                       SELECT 9940 + N, 1, 1, 'DEMO-BOLETO-' || N, 9501, 9501,
                              (SELECT SEQUENCIAL_ESPECIE_TITULO FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'),
                              (SELECT CODIGO_INDICE FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1), 'D', 1,
                              E, 341, 10, 2, 0.5, 0,
                              julianday('now', 'start of day', '-10 days'),
                              julianday('now', 'start of day', '+20 days'), julianday('now', 'start of day', '+20 days'),
                              V, CASE WHEN N = 2 THEN julianday('now', 'start of day', '-1 days') END,
                              CASE WHEN N = 2 THEN V END, 'A'
                         FROM (SELECT 1 N, 32 E, 1234.5 V UNION ALL SELECT 2, 32, 640.0 UNION ALL SELECT 3, 9941, 310.9))");
}

// Runs the issue and then the e-mail on one register instance. A missing window or title raises
// runtime_error, so the second flow doesn't run on the remains of a failed first one.
void fluxos(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    Query& q = *registro.Q_Titulo_Receber;
    // Closed before the parameters change, so that the Open below runs the query with the new
    // ones. All three status flags are on, because the batch mixes a settled title with open ones.
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).setValue(1);
    q.ParamByName(QStringLiteral("CHAVE")).setValue(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QLatin1String(p)).setAsString(QStringLiteral("S"));
    q.Open();
    // Index of the first message not yet printed. It starts at the current count, which leaves out
    // earlier messages, and avisos moves it on, so that no message is printed twice.
    qsizetype vistos = dialogos.shown().size();
    const auto avisos = [&] {
        for (; vistos < dialogos.shown().size(); ++vistos)
            out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
    };
    // The marking acts on the row under the cursor, hence the walk; the number prefix keeps other
    // titles of the client out of the batch.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().startsWith(QLatin1String("DEMO-BOLETO-")))
            registro.MarcaTitulo(true);

    // "&Boleto": the issue dialog appears once, for the valid title; its boleto is viewed.
    bool dialogo = false;
    // Installed before the click, because a modal window holds the caller until it closes and
    // nothing after the click could operate it.
    quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto*>(w);
        // A window of another type is closed so that the click can return; dialogo then stays
        // false and the check after the click raises the error.
        if (!d) {
            w->close();
            return;
        }
        dialogo = true;
        // This text should come back in the JUSTIFICATIVA column printed further down.
        d->mmJustificativa->setPlainText(QStringLiteral("Boletos do lote de dezembro"));
        d->B_Visualiza->Click();
        // Viewing may already have closed the dialog; if not, it is closed here so that the click
        // can return.
        if (d->isVisible())
            d->close();
    });
    // Both answers are queued before the click, since the questions come up while it is still
    // running.
    dialogos.queue(DialogButton::Yes);
    dialogos.queue(DialogButton::Ok); // the account is in homologation
    registro.b_Boleto->Click();
    // Printed before the check, so that messages explaining a missing dialog still reach the
    // output.
    avisos();
    if (!dialogo)
        throw std::runtime_error("o diálogo de emissão não apareceu");
    out << "Execução de \"&Boleto\" sobre DEMO-BOLETO-1 a 3:" << Qt::endl;
    // Reads the register's own columns, so the output shows what the clerk would see in the grid;
    // the stored rows follow separately.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().startsWith(QLatin1String("DEMO-BOLETO-")))
            out << "  " << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() << ": Gerado "
                << q.FieldByName(QStringLiteral("GERADO")).AsString() << ", inconsistências "
                << q.FieldByName(QStringLiteral("QTDE_INCONSISTENCIAS")).AsString() << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, MENSAGEM FROM "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA"
                WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9941 AND 9943 ORDER BY ID_TITULO_RECEB_INCONSISTENCIA)");
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER_BOLETO",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, VALOR_BOLETO, ORIGEM, JUSTIFICATIVA, LENGTH(BOLETO_IMPRESSO)
                 FROM "KORVA_FIN.TITULO_RECEBER_BOLETO" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9941 AND 9943)");
    {
        // Only title 9941 is looked up, as the other two are settled or of a portfolio species.
        // The inner block ends the statement's life before the e-mail flow starts.
        Statement st(db, QStringLiteral(R"(SELECT BOLETO_IMPRESSO FROM "KORVA_FIN.TITULO_RECEBER_BOLETO"
                                           WHERE SEQUENCIAL_TITULO_RECEBER = 9941)"));
        // With no stored boleto no file is written and no error is raised here; the table printed
        // above shows the gap.
        if (st.step()) {
            const QString pdf = QDir(pasta).filePath(QStringLiteral("boleto-DEMO-BOLETO-1.pdf"));
            QFile f(pdf);
            if (f.open(QIODevice::WriteOnly))
                f.write(st.value(0).toByteArray());
            out << "  PDF do boleto: " << pdf << Qt::endl;
        }
    }

    // "Envia" on DEMO-BOLETO-1: the composer with the title's tags and the boleto attached; queued.
    if (!q.Locate(QStringLiteral("CHAVE"), 9941))
        throw std::runtime_error("DEMO-BOLETO-1 não está no registro");
    auto& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    // The Locate above has put the register on title 9941, which is the title the detail has to
    // show.
    detalhe.DetailShow();
    bool compositor = false;
    // Same pattern as for the issue dialog: a window of another type is closed, and compositor
    // tells afterwards whether the right one came.
    quandoModal([&](QWidget* w) {
        auto* n = qobject_cast<TF_Notify*>(w);
        if (!n) {
            w->close();
            return;
        }
        compositor = true;
        // The tags in angle brackets are left for the composer to fill in; the query at the end
        // prints the subject and text as stored.
        n->edtAssunto->setText(QStringLiteral("Boleto <TITULO_NUMERO_NOTA> - <CLIENTE_RAZAO_SOCIAL>"));
        n->meMensagens->setPlainText(
            QStringLiteral("Prezado cliente <CLIENTE_RAZAO_SOCIAL> (<CLIENTE_CNPJ>), segue o boleto <LISTA_ANEXO> com "
                           "vencimento em <TITULO_DATA_VENCIMENTO>."));
        // Used only when no sender is selected. The new item goes to the end of the list, so its
        // index is count() - 1, which is 0 in an empty list.
        if (n->cmbRemetente->currentText().isEmpty()) {
            n->cmbRemetente->addItem(QStringLiteral("cobranca@frigorifico.example"));
            n->cmbRemetente->setCurrentIndex(n->cmbRemetente->count() - 1);
        }
        n->b_SelecionarTodosClick();
        // The clerk types the client's address where it has none.
        Query& destinatarios = *n->qryDestinatario;
        // Only blank addresses are filled; a recipient that already has one keeps it.
        for (destinatarios.First(); !destinatarios.Eof(); destinatarios.Next())
            if (destinatarios.FieldByName(QStringLiteral("EMAIL")).AsString().isEmpty()) {
                // The row has to be in edit state before a field is set, and Post stores it before
                // Next moves the cursor away.
                destinatarios.Edit();
                destinatarios.FieldByName(QStringLiteral("EMAIL")).setAsString(QStringLiteral("financeiro@acouguecentral.example"));
                destinatarios.Post();
            }
        // Queued while the composer is open, right before the click that raises the two questions.
        dialogos.queue(DialogButton::Yes);
        dialogos.queue(DialogButton::Ok);
        n->btnEnviarClick();
        if (n->isVisible())
            n->close();
    });
    // Answers the question asked before the composer opens; it is queued ahead of the two answers
    // that the handler adds later.
    dialogos.queue(DialogButton::Yes);
    detalhe.btnEnviaClick();
    avisos();
    if (!compositor)
        throw std::runtime_error("o compositor de notificações não apareceu");
    // The notification is found through its attachment, whose file name must equal that of a
    // boleto of title 9941. The inner join leaves out notifications without an attachment.
    imprime(db, out, "KORVA.NOTIFICACAO do boleto",
            R"(SELECT N.ID_NOTIFICACAO, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, N.ENVIADO, A.NOME_ARQUIVO, LENGTH(A.ANEXO)
                 FROM "KORVA.NOTIFICACAO" N JOIN "KORVA.NOTIFICACAO_ANEXO" A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO
                WHERE A.NOME_ARQUIVO IN (SELECT NOME_ARQUIVO FROM "KORVA_FIN.TITULO_RECEBER_BOLETO"
                                          WHERE SEQUENCIAL_TITULO_RECEBER = 9941))");
}

} // namespace

bool executaBoletosTituloReceberDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Boletos dos títulos a receber:" << Qt::endl;
    // Has to come before the windows open: it makes the titles and the temporary copy that the
    // UPDATE below reads.
    semeia(db);
    bool ok = DemoApoio::comJanelas(db, out,
                                    {.erro = "Erro nos boletos dos títulos a receber: ", .empresa = 1, .avisosSempre = false},
                                    [&](ScriptedDialogs& dialogos) { fluxos(db, pasta, dialogos, out); });
    // The WHERE limits the update to the saved rows. Without it, rows missing from the copy would
    // get NULL in both columns, because their subqueries find nothing.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.HOMOLOGACAO_BOLETO"
                          SET HOMOLOGADO = (SELECT H.HOMOLOGADO FROM temp.DEMO_HOMOLOGACAO H
                                             WHERE H.ID_HOMOLOGACAO_BOLETO = "KORVA_FIN.HOMOLOGACAO_BOLETO".ID_HOMOLOGACAO_BOLETO),
                              CHAVE_BOLETO = (SELECT H.CHAVE_BOLETO FROM temp.DEMO_HOMOLOGACAO H
                                             WHERE H.ID_HOMOLOGACAO_BOLETO = "KORVA_FIN.HOMOLOGACAO_BOLETO".ID_HOMOLOGACAO_BOLETO)
                        WHERE ID_HOMOLOGACAO_BOLETO IN (SELECT ID_HOMOLOGACAO_BOLETO FROM temp.DEMO_HOMOLOGACAO))");
    // A picture that can't be drawn only leaves out its line; the result still comes from the
    // flows alone.
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo-boletos.png"));
    if (library.desenhaJanela("TF_Titulo_Receber_Novo", png))
        out << "Imagem da janela TF_Titulo_Receber_Novo: " << png << Qt::endl;
    return ok;
}
