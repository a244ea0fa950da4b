/*
 * Plays two write-offs of payable titles through the real payment window and prints what each one
 * changed in the database. A run seeds its own rows if they are missing, then uses one window for
 * both cases: titles 9702 and 9706 confirmed with Yes, then title 9703 declined with No. Each case
 * follows the same order: mark the titles, count the rows of five tables, queue the answer, drive
 * the dialog, count again and print the differences. The modal dialogs are driven by handlers
 * registered before the click that opens them, so that order must be kept.
 */
#include "hostsim/DemoBaixaPagamento.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include <sqlite3.h>

#include <functional>

using DemoApoio::quandoModal;
using DemoJanelaPagamento::marca;

namespace {

// A paying account in the national currency at an agency of the first bank on file, a ledger account
// for the fines and interest paid, a bank history of the cheque species, and an advance already paid to PAG-1's supplier (its balance shows in the
// advances warning; being paid, no list of open titles shows it).
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
    SELECT 'CHE', 'Cheque', 'D', 0 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.ESPECIE_MOVIMENTO" WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE');
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
    SELECT MIN(CODIGO_BANCO), 9751, 'Agência Centro', 9751 FROM "KORVA_FIN.BANCO";
    INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
        SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA)
    SELECT 9751, 1, MIN(CODIGO_BANCO), 9751, 9751, '97510', 'Conta movimento', (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'S'
      FROM "KORVA_FIN.BANCO";
    INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA)
    VALUES (9751, 1, '9751', 'Juros e multas pagos', 1);
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
        GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
    VALUES (9751, 'Pagamento a fornecedores', 'CHE', 0, 1);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_PAGO, DATA_BAIXA, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9751, 1, 1, 'ADT-1', 500, 1, 1, 'A', julianday('now', 'localtime', 'start of day', '-60 days'),
           julianday('now', 'localtime', 'start of day', '-50 days'), julianday('now', 'localtime', 'start of day', '-50 days'),
           300.00, 300.00, julianday('now', 'localtime', 'start of day', '-50 days'), 'A', 'KORVA';
)";

// Runs a query and returns the first column of its first row as an integer, or 0 when there is no
// row. A COUNT(*) yields a row even on an empty table, so there 0 means that nothing was counted.
int conta(sqlite3* db, const char* sql)
{
    Statement s(db, QString::fromUtf8(sql));
    return s.step() ? s.value(0).toInt() : 0;
}

// Row counts of the tables a write-off touches, taken at one moment. Two of them, from before and
// after a write-off, are compared by imprimeDiferenca.
struct Contagem
{
    // The order matters: conta(db) fills these by position, so a field moved or inserted here must
    // move in its initializer list too, or the counts end up under the wrong table names.
    int transacoes, linhas, movimentos, pagamentos, efetuadas;
};

// Reads the tables one after the other with no transaction of its own, so it must run while no
// write-off is in progress. The queries stand in the order of the fields of Contagem.
Contagem conta(sqlite3* db)
{
    return {conta(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_PAGAMENTO")"),
            conta(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR")"),
            conta(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.MOVIMENTO_BANCARIO")"),
            conta(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.PAGAMENTO_TITULO")"),
            conta(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA")")};
}

// Prints the change of each table as a signed number. From 3 to 5 rows gives "+2" and an unchanged
// table gives "+0".
void imprimeDiferenca(const Contagem& antes, const Contagem& depois, QTextStream& out)
{
    // The plus sign is written by hand for zero and above; a negative difference brings its own
    // minus, so 5 rows falling to 3 print as "-2".
    const auto linha = [&out](const char* tabela, int a, int d) {
        out << "    " << tabela << ": " << (d - a >= 0 ? "+" : "") << (d - a) << Qt::endl;
    };
    linha("KORVA_FIN.TRANSACAO_PAGAMENTO", antes.transacoes, depois.transacoes);
    linha("KORVA_FIN.TRANSACAO_TITULO_PAGAR", antes.linhas, depois.linhas);
    linha("KORVA_FIN.MOVIMENTO_BANCARIO", antes.movimentos, depois.movimentos);
    linha("KORVA_FIN.PAGAMENTO_TITULO", antes.pagamentos, depois.pagamentos);
    linha("KORVA_FIN.TRANSACAO_PAGAR_EFETUADA", antes.efetuadas, depois.efetuadas);
}

/// "&Baixar" of the marked titles; the open dialog is filled as a clerk does (a line with charges gets
/// its ledger account through "Modifica"), then "&OK" is pressed (its confirmation answered by the
/// caller's queue).
void baixa(TF_Pagamento_Titulo_Novo& janela, const QString& documento, QTextStream& out)
{
    // Registered before SpeedButton3Click at the end, since that click opens the dialog and does
    // not hand control back here until the dialog is done. The number of the document is captured
    // by value, the window and the stream by reference; both outlive the call.
    quandoModal([&janela, documento, &out](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        // Another modal window may come up in place of the write-off dialog. It is closed without
        // being filled in, so the click that opened it can return.
        if (!d) {
            w->close();
            return;
        }
        out << "  Diálogo: " << janela.Q_Pagamento_Titulo->RecordCount() << " título(s), Total " << d->Label9->text() << ", Líquido "
            << d->lblLiquidoValor->text() << Qt::endl;
        // The header and the document are filled in before the lines are walked, because the texts
        // printed further down are read back from the window's queries.
        DemoJanelaPagamento::preencheBaixa(janela, *d, documento);
        const Query& cab = *janela.Q_TransacaoPag;
        Query& linhas = *janela.Q_Pagamento_Titulo;
        // Looks for the first line that has a charge but no ledger account yet. Lines with
        // ACRESCIMO1 at zero, or with CONTA_ACRESCIMO1 already set, are passed over.
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            if (linhas.FieldByName(QStringLiteral("ACRESCIMO1")).AsFloat() == 0
                || !linhas.FieldByName(QStringLiteral("CONTA_ACRESCIMO1")).IsNull())
                continue;
            const QString titulo = linhas.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
            // A second handler, nested in the first, for the detail dialog that b_modifica opens
            // below. It has to be in place before that click. The title number is captured by
            // value because it is local to this pass of the loop.
            quandoModal([&linhas, d, titulo, &out](QWidget* detalhe) {
                // Setting the field from code does not move the focus out of the edit, so its exit
                // handler is called by hand on the next line. The account's description is read
                // only after that.
                linhas.FieldByName(QStringLiteral("CONTA_CA1")).setAsString(QStringLiteral("9751"));
                d->F_Detalhe->ContaExit(0);
                out << "  Modifica " << titulo << ": conta acréscimo 1 " << linhas.FieldByName(QStringLiteral("CONTA_CA1")).AsString()
                    << " (" << linhas.FieldByName(QStringLiteral("DESCRICAO_CONTA_CA1")).AsString() << ")" << Qt::endl;
                // Saves the detail. If it is still visible afterwards it is closed by force, as an
                // open modal window would keep the click on b_modifica from returning.
                d->F_Detalhe->B_Grava->Click();
                if (detalhe->isVisible())
                    detalhe->close();
            });
            d->b_modifica->Click();
            // One line per write-off is given its account this way. Leaving the loop here also
            // avoids walking on with a cursor that the detail dialog may have moved.
            break;
        }
        out << "  Transação " << QString::number(janela.seqTransacaoPag, 'f', 0) << " com " << linhas.RecordCount() << " linha(s)"
            << Qt::endl;
        out << "  Conta " << cab.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString() << " - "
            << cab.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).AsString() << ", histórico "
            << cab.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString() << ", espécie "
            << cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString() << ", documento " << documento << Qt::endl;
        // Takes the answer the caller queued for the confirmation. After a Yes the dialog is
        // expected to be gone; when it is still on screen, as it may be after a No, Cancel ends it
        // so that the run goes on.
        d->B_OK->Click();
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
}

// Both write-offs share this window and its list of titles. The demo's titles and payment type
// 9701 are not inserted by the seed above, so the payment demo's data must already be there.
void baixas(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Pagamento_Titulo_Novo janela;
    // The window is used without being put on screen, so its show handler is called by hand to
    // prepare it before the list is filled.
    janela.FormShow();
    const QDate hoje = QDate::currentDate();
    // The base date five days ahead: PAG-2, PAG-3 and PAG-6 are due by then. PAG-1 and PAG-4 stay open
    // for the payment demo's key search when the demo runs again.
    DemoJanelaPagamento::listaPorPeriodo(janela, hoje.addDays(-10), hoje.addDays(15), hoje.addDays(5));
    DemoJanelaPagamento::escolheTipo(janela, QStringLiteral("9701"));

    out << "  Baixa de PAG-2 e PAG-6 (tipo 9701 " << janela.Label5->text() << "), confirmada:" << Qt::endl;
    marca(janela, {9702, 9706});
    // Counted after the marking and right before the write-off, so that the difference shows the
    // dialog's own effect.
    Contagem antes = conta(db);
    // The answer must be in the queue before the dialog asks, since baixa does not return until
    // the whole dialog has ended.
    dialogos.queue(DialogButton::Yes);
    baixa(janela, QStringLiteral("DEMO-1"), out);
    imprimeDiferenca(antes, conta(db), out);
    // Read from the database and not from the window, so the lines show what was really written. A
    // title without a write-off date prints as "(aberto)".
    Statement titulos(db, QStringLiteral(R"(SELECT NUMERO_TITULO, VALOR, VALOR_PAGO, DATE(DATA_BAIXA)
                                              FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR IN (9702, 9706)
                                             ORDER BY 1)"));
    while (titulos.step())
        out << "    " << titulos.value(0).toString() << ": valor " << titulos.value(1).toString() << ", pago "
            << titulos.value(2).toString() << ", baixa " << (titulos.value(3).isNull() ? QStringLiteral("(aberto)") : titulos.value(3).toString())
            << Qt::endl;
    // Newest key first, and one step is taken: the movement shown is the latest one on account
    // 9751, whose printed number is 97510.
    Statement movimento(db, QStringLiteral(R"(SELECT VALOR, DOCUMENTO, NOMINAL FROM "KORVA_FIN.MOVIMENTO_BANCARIO"
                                               WHERE SEQUENCIAL_CONTA_CORRENTE = 9751 ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO DESC)"));
    if (movimento.step())
        out << "    Movimento da conta 97510: " << movimento.value(0).toString() << ", documento " << movimento.value(1).toString()
            << ", nominal " << movimento.value(2).toString() << Qt::endl;

    out << "  Baixa de PAG-3, recusada em \"Confirma baixa do título!\":" << Qt::endl;
    marca(janela, {9703});
    antes = conta(db);
    // With No the counts before and after should match. The query below then shows whether the
    // header or temporary lines of the transaction were left behind.
    dialogos.queue(DialogButton::No);
    baixa(janela, QStringLiteral("DEMO-2"), out);
    imprimeDiferenca(antes, conta(db), out);
    Statement resto(db, QStringLiteral(R"(SELECT (SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_PAGAMENTO" WHERE ID_TRANSACAO_PAGAMENTO = :ID),
                                               (SELECT COUNT(*) FROM "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" WHERE ID_TRANSACAO_PAGAMENTO = :ID))"));
    // The name :ID appears in both subqueries, and SQLite gives equal names one parameter, so a
    // single bind serves both. The key is taken from the window after the dialog has ended.
    resto.bind(QStringLiteral("ID"), janela.seqTransacaoPag);
    if (resto.step())
        out << "    Transação " << QString::number(janela.seqTransacaoPag, 'f', 0) << ": " << resto.value(0).toInt() << " cabeçalho(s) e "
            << resto.value(1).toInt() << " linha(s) restantes" << Qt::endl;
}

} // namespace

// Account 9751 stands for the whole batch: when it exists, none of the rows is inserted again. A
// row added to the seed later will therefore not reach a database that was seeded before.
void semeiaBaixaPagamentoDemo(sqlite3* db)
{
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.CONTA_CORRENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9751)"));
    if (!feito.step())
        execDemoSql(db, kSemeia);
}

// The step counts as done once title 9702 has a write-off date, which the confirmed case sets. The
// declined case leaves no such mark, so it is not what the check looks at.
bool executaBaixaPagamentoDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    return DemoApoio::executaPasso(
        db, library, pasta, out,
        {.titulo = "Baixa de títulos a pagar:",
         .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9702 AND DATA_BAIXA IS NOT NULL)",
         .etapa = {.erro = "Erro na baixa: "},
         .semeia = [db] { semeiaBaixaPagamentoDemo(db); },
         .janelas = {"TF_Pagamento_Titulo_Novo_Baixa", "TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento"}},
        [&](ScriptedDialogs& dialogos) { baixas(db, dialogos, out); });
}
