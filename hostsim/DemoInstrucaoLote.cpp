/*
 * Works the TF_Instrucao_Titulo window from code and prints the rows it leaves in the database.
 * executa returns early when title 9961 exists; otherwise semeia inserts the data and lote runs
 * inside DemoApoio::comJanelas, which hands it the scripted dialogs. lote fills the boxes, calls
 * their exit handlers itself and clicks the buttons. An answer has to be prepared before the click
 * that needs it: respondeDetalhe for the detail dialog, dialogos.queue for message boxes.
 */
#include "hostsim/DemoInstrucaoLote.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextStream>

#include <stdexcept>

namespace DemoInstrucaoLote {

using DemoApoio::imprime;

namespace {

// The titles point at client 9501 and bank 1, which this script does not insert and which must
// come from earlier seeding. Bank 341 may already be there, hence INSERT OR IGNORE for that row
// alone.
void semeia(sqlite3* db)
{
    // Fine and daily interest start at 0 on the four titles, so any other value in the final
    // printout was written by the window. julianday('now') keeps the time of day, so the due dates
    // are 10, 15, 20 and 25 days from the moment of the run, not from midnight.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO,
                           COMPLEMENTO, TIPO_COMPLEMENTO, GERA_REMESSA)
                         VALUES (9961, 'Protestar', 'N', 0, 'V', 1), (9962, 'Alterar espécie de cobrança', 'I', 1, 'C', 1);
                       INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú Unibanco');
                       INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
                         VALUES (341, 9965, 'Agência Lote', 9965);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                           CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, SEQUENCIAL_AGENCIA)
                         VALUES (9966, 1, 341, 9965, '99661', 'Cobrança Itaú Lote', 9965);
                       INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO,
                           PERCENTUAL_MORA_DIARIA, MULTA, COBRANCA_ELETRONICA)
                         VALUES (9967, 'Cobrança registrada Itaú', 'CO', 341, 0.033, 2, 1);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO,
                           DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, CODIGO_BANCO)
                         VALUES (9961, 1, 1, 'DEMO-LOTE-1', 9501, 'D', 1, julianday('now') - 20, julianday('now') + 10,
                                 julianday('now') + 10, 1250.00, 0, 0, 1),
                                (9962, 1, 1, 'DEMO-LOTE-2', 9501, 'D', 1, julianday('now') - 20, julianday('now') + 15,
                                 julianday('now') + 15, 830.40, 0, 0, 1),
                                (9963, 1, 1, 'DEMO-LOTE-3', 9501, 'D', 1, julianday('now') - 20, julianday('now') + 20,
                                 julianday('now') + 20, 2100.00, 0, 0, 1),
                                (9964, 1, 1, 'DEMO-LOTE-4', 9501, 'D', 1, julianday('now') - 20, julianday('now') + 25,
                                 julianday('now') + 25, 3000.00, 0, 0, 1))");
}

/// Answers the next detail dialog with an observation, drawing it first when png is given.
void respondeDetalhe(const QString& observacao, const QString& png = {})
{
    // The lambda holds copies of both strings because it runs after this function has returned,
    // while the click that opened the dialog is still waiting.
    DemoApoio::quandoModal(
        [observacao, png](QWidget* w) {
            // The cast relies on the predicate below, which accepts only a
            // TF_Instrucao_Titulo_Detalhe.
            auto* d = static_cast<TF_Instrucao_Titulo_Detalhe*>(w);
            d->DBMemo1->setPlainText(observacao);
            if (!png.isEmpty())
                d->grab().save(png);
            d->B_OK->Click();
        },
        [](QWidget* w) { return qobject_cast<TF_Instrucao_Titulo_Detalhe*>(w) != nullptr; });
}

// Only fills in the criteria; the caller starts the search with its own click. The operator has to
// match an item's text, as setCurrentText on a combo box that is not editable ignores an unknown
// one.
void pesquisa(TF_Instrucao_Titulo& j, const char* operador, const char* texto)
{
    j.ComboBox1->setCurrentText(QStringLiteral("Numero"));
    j.ComboBox2->setCurrentText(QString::fromUtf8(operador));
    j.Word_Search->setText(QString::fromUtf8(texto));
    j.RB_Identico->setChecked(true);
}

void lote(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Instrucao_Titulo j;
    // The global points at a local object, so it is valid only while lote runs and is reset at the
    // end.
    F_Instrucao_Titulo = &j;
    // With this attribute show() goes through the normal show and layout steps without putting a
    // window on the screen, and grab() can still draw it.
    j.setAttribute(Qt::WA_DontShowOnScreen);
    j.show();
    QApplication::processEvents();
    // findData gives -1 for a key that is not in the list, and index -1 leaves no company
    // selected.
    j.DBLookupComboBox1->setCurrentIndex(j.DBLookupComboBox1->findData(1.0));

    // Protest: two search-and-include runs, each adding its first title, and one more added by hand.
    j.Edit_Instrucao->setText(QStringLiteral("9961"));
    // Setting the text from code does not make the box lose focus, so the exit handler is called
    // directly.
    j.Edit_InstrucaoExit();
    pesquisa(j, "=", "DEMO-LOTE-1");
    respondeDetalhe(QStringLiteral("Protesto após 5 dias"), QDir(pasta).filePath(QStringLiteral("instrucao-lote-detalhe.png")));
    j.SpeedButton2->Click();
    // The prefix fits all four seeded numbers, where the first search fitted just DEMO-LOTE-1.
    pesquisa(j, "Iniciado", "DEMO-LOTE-");
    respondeDetalhe(QStringLiteral("Protesto após 5 dias"));
    j.SpeedButton2->Click();
    if (!j.Q_Titulo->Locate(QStringLiteral("Numero"), QStringLiteral("DEMO-LOTE-3")))
        throw std::runtime_error("DEMO-LOTE-3 não está na lista");
    // Locate has moved the current row to DEMO-LOTE-3; clearing the selection keeps rows left
    // selected by the search from counting as the choice.
    j.DBGrid1->clearSelection();
    respondeDetalhe(QStringLiteral("Protesto após 5 dias"));
    j.b_adiciona->Click();
    QApplication::processEvents();
    j.grab().save(QDir(pasta).filePath(QStringLiteral("instrucao-lote-pendentes.png")));
    // Printed before the confirmation, while the rows are still pending. Three titles are
    // expected: two from the searches and one added by hand.
    out << "  Protesto: " << j.Q_Instrucao->RecordCount() << " títulos pendentes, total " << j.Label6->text() << Qt::endl;
    // The answer is queued first because the click shows the message and takes its answer before
    // returning; the last text shown is then that message.
    dialogos.queue(DialogButton::Ok);
    j.b_confirmar->Click();
    out << "  \"" << dialogos.shown().last().text << "\"" << Qt::endl;

    // Species change of DEMO-LOTE-4 to a bank-collected species, with local company and account.
    j.Edit_Instrucao->setText(QStringLiteral("9962"));
    j.Edit_InstrucaoExit();
    j.Edit_Especie->setText(QStringLiteral("9967"));
    j.Edit_EspecieExit();
    pesquisa(j, "=", "DEMO-LOTE-4");
    j.EdtEmpresaLocal->setText(QStringLiteral("1"));
    j.EdtEmpresaLocalExit();
    // This is the account's number, NUMERO_CONTA, and not its key 9966.
    j.EdtContaCorrente->setText(QStringLiteral("99661"));
    if (!j.Q_Titulo->Locate(QStringLiteral("Numero"), QStringLiteral("DEMO-LOTE-4")))
        throw std::runtime_error("DEMO-LOTE-4 não está na lista");
    // Unlike the protest adds, this click has no detail answer prepared for it.
    j.b_adiciona->Click();
    QApplication::processEvents();
    j.grab().save(QDir(pasta).filePath(QStringLiteral("instrucao-lote-especie.png")));
    dialogos.queue(DialogButton::Ok);
    j.b_confirmar->Click();
    out << "  Troca de espécie: \"" << dialogos.shown().last().text << "\"" << Qt::endl;
    j.close();
    F_Instrucao_Titulo = nullptr;
}

} // namespace

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber - lote de instruções de cobrança:" << Qt::endl;
    // Title 9961 stands for the whole seed. On a repeat run the step counts as done and returns
    // true without printing the rows again.
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9961)")) {
        out << "  Títulos 9961 a 9964 já existem: etapa já executada neste banco." << Qt::endl;
        return true;
    }
    semeia(db);
    const bool ok = DemoApoio::comJanelas(db, out,
                                          {.erro = "Erro no lote de instruções: ", .empresa = 1, .todasRespostas = true,
                                           .avisosSempre = false},
                                          [&](ScriptedDialogs& dialogos) { lote(pasta, dialogos, out); });
    // The result is kept in ok rather than returned at once, so the rows are printed after a
    // failure too and show how far the step got.
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.INSTRUCAO_TITULO (9961 a 9964)",
            R"(SELECT SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO,
                      OBSERVACAO, USUARIO, SEQ_CONTA_CORRENTE
                 FROM "KORVA_FIN.INSTRUCAO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9961 AND 9964 ORDER BY 1)");
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (9961 a 9964: multa e mora diária)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, MULTA, MORA_DIARIA
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9961 AND 9964 ORDER BY 1)");
    return ok;
}

} // namespace DemoInstrucaoLote
