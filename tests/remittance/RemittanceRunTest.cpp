// The shared remittance run: the inconsistency log and its report, the file name, the checks that
// stop the run, and what is marked when.
#include "dbserver/Server.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "remittance/GeraPagamentoEletronicoCNAB240.h"
#include "remittance/GravaLogRemessaPagfor.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Modality columns of a plain credit of 100.00 to account 5555-1 at branch 1234-5 of bank 1, which
// passes the run's checks. A test names only the columns it wants to differ.
QVariantMap credit(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 10}, {u"VALOR"_s, 100.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
                     {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
                     {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s}};
    // Inserting a map replaces the keys already present, so a change wins over its default; an
    // empty QVariant makes the column NULL.
    m.insert(changes);
    return m;
}

const QString kCancelado = u"Envio do arquivo cancelado !"_s;

// Starts each test with the seeded accounts and payment 1 still open, in SITUACAO A. The tests add
// the items, queue the answers to the dialogs they expect, and run the generator.
class RemittanceRunTest : public RemittanceTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it provides the connection that the inserts use and the folder
        // whose path seedAccounts stores.
        RemittanceTest::SetUp();
        seedAccounts();
        addPayment(1);
    }

    // Reads through the connection the run itself uses, because the log rows are visible to no
    // other one.
    QStringList logMessages()
    {
        QStringList out;
        for (const QVariantList& r : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
            out << r.value(0).toString();
        return out;
    }

    // A NULL name comes back as an empty string, so a payment that was never marked compares equal
    // to QString().
    QString nomeArquivo(int payment)
    {
        return scalarOf(handle, u"SELECT NOME_ARQUIVO FROM \"KORVA_FIN.PAGAMENTO_ELETRONICO\" WHERE SEQUENCIAL_PAGAMENTO = ?"_s,
                        {payment})
            .toString();
    }
};

TEST_F(RemittanceRunTest, TwoInconsistenciesOfOneItemGiveTwoLogRowsAndTheRunIsCancelledAfterTheReport)
{
    // Item 1 breaks two rules at once, and an account of blanks counts as missing. Together with
    // the modality of item 2 that makes three rows, which shows that the checks carry on after the
    // first problem.
    addTitleItem(1, 1, credit({{u"CODIGO_BANCO_FORNECEDOR"_s, QVariant()}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"  "_s}}));
    addTitleItem(1, 2, credit({{u"MODALIDADE_PAGAMENTO"_s, u"44"_s}}));
    // Answers the one message expected, the cancellation. TearDown fails the test if an answer is
    // left over or a dialog had none.
    dialogs->queue(DialogButton::Ok);

    EXPECT_THROW(runCnab240(1), SilentAbort);

    EXPECT_EQ(logMessages(),
              QStringList({u"Código banco fornecedor incorreto!"_s,
                           u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_s,
                           u"Modalidade de pagamento 44 não é gerada no arquivo CNAB 240!"_s}));
    ASSERT_EQ(report.previews, 1);
    EXPECT_EQ(report.lastHeader.empresa, u"Empresa: Frigorífico Modelo Ltda"_s);
    // The report shows the payment's key, 1, and not its NUMERO_PAGAMENTO, which addPayment sets
    // to 41.
    EXPECT_EQ(report.lastHeader.pagamento, u"Número Pagamento: 1"_s);
    EXPECT_EQ(report.lastHeader.data, u"Data Pagamento: 10/03/2025"_s);
    ASSERT_EQ(report.lastRows.size(), 3);
    // Title keys are the item number plus 1000, so item 1 appears as 1001.
    EXPECT_EQ(report.lastRows[0].chave, u"1001"_s);
    EXPECT_EQ(report.lastRows[0].titulo, u"NF1"_s);
    EXPECT_EQ(report.lastRows[0].razaoSocial, u"Distribuidora São João Ltda"_s);
    EXPECT_EQ(dialogs->shownTexts(), QStringList({kCancelado}));
    // A cancelled run must leave no trace: no file name in the shared state, nothing in the
    // folder, and the payment still open.
    EXPECT_EQ(runState().ArquivoRemessa, QString());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(RemittanceRunTest, ALogRowLeftByAnEarlierRunCancelsTheNextOne)
{
    // The item itself is in order, so the row inserted next is the only reason for the run to
    // stop.
    addTitleItem(1, 1, credit());
    insert("KORVA_FIN.LOG_REMESSA_PAGFOR", {{u"SEQUENCIAL_TITULO_PAGAR"_s, 0}, {u"CODIGO_FORNECEDOR"_s, 2},
                                            {u"OBSERVACAO"_s, u"Título já está liquidado!"_s}});
    dialogs->queue(DialogButton::Ok);

    EXPECT_THROW(runCnab240(1), SilentAbort);

    ASSERT_EQ(report.lastRows.size(), 1);
    EXPECT_EQ(report.lastRows[0].titulo, QString()); // a transfer's row has no title
    EXPECT_EQ(dialogs->shownTexts(), QStringList({kCancelado}));
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(RemittanceRunTest, ASettledTitleIsLoggedWithItsOwnKeyAndSupplier)
{
    // A settlement date on the title is all that makes this item fail; its modality is a valid
    // credit.
    addTitleItem(1, 1, credit(), {{u"DATA_BAIXA"_s, QDate(2025, 3, 1)}});
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(runCnab240(1), SilentAbort);
    // 1001 is the title's key and 500 the supplier that addTitleItem gives every title.
    EXPECT_EQ(rowsOf(handle, u"SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s),
              QList<QVariantList>({{1001, 500, u"Título já está liquidado!"_s}}));
}

// Five items give rows for only two of them: the first logs three problems and the fourth logs
// one. The second, third and fifth are there to prove that valid data is left alone.
TEST_F(RemittanceRunTest, TheGenericChecksOfABoletoAndOfATitleNumberLogInTheirOrder)
{
    // A Bradesco boleto without wallet: the wallet is reported before the bar code's own checks.
    addTitleItem(1, 1, credit({{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20},
                               {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"NOSSO_NUMERO"_s, u"1234"_s},
                               {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"CODIGO_INDICE"_s, 9}}));
    // Another bank's boleto is judged on its free field.
    addTitleItem(1, 2, credit({{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20},
                               {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"NOSSO_NUMERO"_s, u"1234"_s},
                               {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s}, {u"DIGITO_CODIGO_BARRA"_s, u"7"_s},
                               {u"CODIGO_INDICE"_s, 9}, {u"FATOR_VENCIMENTO"_s, u"1016"_s}}));
    // Only the first '-' and the first '/' leave the title number.
    addTitleItem(1, 3, credit({{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"12-34/5"_s}});
    // Taking out the first '-' leaves 1234-5, which is still no number, so this title is logged.
    // Item 3 becomes 12345 and passes.
    addTitleItem(1, 4, credit({{u"TIPO_DOCUMENTO"_s, u"03"_s}}), {{u"NUMERO_TITULO"_s, u"12-34-5"_s}});
    // The same title number as item 4, but document type 05 is not held to the rule.
    addTitleItem(1, 5, credit({{u"TIPO_DOCUMENTO"_s, u"05"_s}}), {{u"NUMERO_TITULO"_s, u"12-34-5"_s}});
    dialogs->queue(DialogButton::Ok);

    EXPECT_THROW(runCnab240(1), SilentAbort);

    QStringList got;
    // ROWID follows the order of insertion, so the comparison covers the order of the checks as
    // well as their texts.
    for (const QVariantList& r : rowsOf(
             handle, u"SELECT SEQUENCIAL_TITULO_PAGAR, OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\" ORDER BY ROWID"_s))
        got << r[0].toString() + u' ' + r[1].toString();
    EXPECT_EQ(got,
              QStringList({
                  u"1001 O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                  u"1001 A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_s,
                  u"1001 O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                  u"1004 Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"_s,
              }));
    EXPECT_EQ(situacao(1), u"A"_s);
}

// The number is padded to two digits but never cut: 7 ends the name as 07 and 123 stays 123.
TEST_F(RemittanceRunTest, TheRemittanceNumberEndsTheNameWithTwoDigitsOrMore)
{
    struct Case
    {
        const char* remessa; // what the host's statement answers
        const char* name;
    };
    const Case cases[] = {{"7", "PG050307"}, {"123", "PG0503123"}};
    addTitleItem(1, 1, credit());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remessa);
        // The condition keeps the :data parameter in the replaced statement and holds for any date
        // that is not null.
        janela->Q_Remessa->SQL.setText(u"SELECT %1 REMESSA FROM DUAL WHERE :data IS NOT NULL"_s.arg(QLatin1String(c.remessa)));
        // The previous pass left the payment at E, so it is opened again before the next run.
        exec(u"UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A'"_s);
        dialogs->queue(DialogButton::Ok);
        // The generator never resets the header and trailer count: the host opens a new password window per run.
        senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
        runCnab240(1);
        EXPECT_EQ(nomeArquivo(1), QString::fromLatin1(c.name));
        EXPECT_TRUE(QFile::exists(folder.filePath(QString::fromLatin1(c.name) + u".REM"_s)));
    }
}

TEST_F(RemittanceRunTest, TheNextNumberComesFromTheNamesStoredForThePaymentDate)
{
    addTitleItem(1, 1, credit());
    // Payments 2 and 3 have the same payment date as payment 1, so the names stored on them count
    // towards its number. Those names end in 04 and 06, and the run goes on from the highest with
    // 07.
    addPayment(2);
    addPayment(3);
    exec(u"UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG010304' WHERE SEQUENCIAL_PAGAMENTO = 2"_s);
    exec(u"UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG020306' WHERE SEQUENCIAL_PAGAMENTO = 3"_s);
    dialogs->queue(DialogButton::Ok);
    runCnab240(1);
    EXPECT_EQ(nomeArquivo(1), u"PG050307"_s);
}

TEST_F(RemittanceRunTest, MarkingTheSentPaymentMovesOnlyThePayingAccountsSequence)
{
    addTitleItem(1, 1, credit());
    // A second account's parameters, which an update without the account in its condition would
    // change too.
    insert("KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO", {{u"SEQUENCIAL_CONTA_CORRENTE"_s, 99}, {u"SEQUENCIAL_PAGA_ELETRONICO"_s, 7}});
    dialogs->queue(DialogButton::Ok);
    runCnab240(1);
    // Account 10 goes from the seeded 4 to 5, while account 99 keeps its 7.
    EXPECT_EQ(rowsOf(handle, u"SELECT SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PAGA_ELETRONICO FROM "
                             "\"KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" ORDER BY 1"_s),
              QList<QVariantList>({{10, 5}, {99, 7}}));
    EXPECT_EQ(situacao(1), u"E"_s);
    // No payment of that date has a stored name yet, so the number ends the name as 00.
    EXPECT_EQ(nomeArquivo(1), u"PG050300"_s);
}

TEST_F(RemittanceRunTest, AnExistingFileAsksForAnotherNameOnceAndTheStoredNameHasNoExtension)
{
    addTitleItem(1, 1, credit());
    // Both the proposed name and the one typed later exist already, as empty files; only the first
    // may raise the question.
    QFile(folder.filePath(u"PG050300.REM"_s)).open(QIODevice::WriteOnly);
    QFile(folder.filePath(u"OUTRO.REM"_s)).open(QIODevice::WriteOnly);
    // The script follows the order of the run: the message that the file exists, then the file
    // dialog, then the message that the file was generated.
    dialogs->queue(DialogButton::Ok);
    dialogs->queueFileName(folder.filePath(u"outro.rem"_s));
    dialogs->queue(DialogButton::Ok);

    runCnab240(1);

    // The confirmed name is not tested again: its existing file is replaced.
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList({u"O arquivo "_s + folder.path() + u"/PG050300.REM"_s
                               + u" já existe no diretório! Por favor, digite outro nome!"_s,
                           u"Arquivo "_s + folder.filePath(u"outro.rem"_s) + u" gerado !"_s}));
    EXPECT_EQ(nomeArquivo(1), u"outro"_s);
    // The name was typed in lower case, but the file is written as OUTRO.REM; the payment keeps
    // the typed case without the extension.
    EXPECT_EQ(QFile(folder.filePath(u"OUTRO.REM"_s)).size(), writtenFile().size());
    // The file began empty, so a size above zero proves that it was replaced.
    EXPECT_GT(writtenFile().size(), 0);
}

TEST_F(RemittanceRunTest, CancellingTheFileDialogEndsTheRunWithNothingMarked)
{
    addTitleItem(1, 1, credit());
    QFile(folder.filePath(u"PG050300.REM"_s)).open(QIODevice::WriteOnly);
    dialogs->queue(DialogButton::Ok);
    // No file name stands for a dialog the user closed without choosing.
    dialogs->queueFileName(std::nullopt);
    EXPECT_THROW(runCnab240(1), SilentAbort);
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(RemittanceRunTest, WithoutARemittanceFolderNothingIsWritten)
{
    addTitleItem(1, 1, credit());
    // A folder made of blanks is treated like one that was never set.
    exec(u"UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '  '"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(runCnab240(1), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"É necessário parametrizar o diretório do arquivo de remessa!"_s}));
    EXPECT_EQ(dialogs->shown().first().kind, DialogKind::Error);
}

// Both cases fail late, after the file has been written, and must end alike: no file, no stored
// name, the account's sequence unchanged and the payment open. They differ in how the failure
// shows, as a message from the check or as an exception from the database.
TEST_F(RemittanceRunTest, ARunStoppedBeforeTheMarkingIsCommittedLeavesNoFileAndThePaymentOpen)
{
    struct Case
    {
        const char* nome;
        const char* conta;    // the supplier's account
        const char* gatilho;  // a trigger that fails the marking
        QStringList mensagens;
        bool erro;            // the failure reaches the caller
    };
    const Case cases[] = {
        // 13 digits in 12 positions: the written-file check rejects the file it read.
        {"check", "1234567890123", nullptr,
         {u"Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!"_s}, false},
        // The last of the three changes fails (as a locked database would): the first two are undone.
        {"marking", "5555",
         "CREATE TRIGGER falha BEFORE UPDATE OF SITUACAO ON \"KORVA_FIN.PAGAMENTO_ELETRONICO\" "
         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The rows of the previous pass go first, the items before the titles they point to,
        // because addTitleItem uses the same keys 1, 1001 and 2001 again.
        exec(u"DELETE FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR"_s);
        addTitleItem(1, 1, credit({{u"CONTA_CORRENTE_FORNECEDOR"_s, QString::fromLatin1(c.conta)}}));
        // The trigger stays in the database once created, so the case that needs it has to be the
        // last. RAISE(ABORT) undoes only the statement that fired it; undoing the two changes
        // before it is up to the run's own transaction.
        if (c.gatilho)
            rowsOf(handle, QString::fromLatin1(c.gatilho));
        dialogs.reset(); // the new service replaces the old one only once that one is gone
        dialogs = std::make_unique<RemittanceDialogs>();
        senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>(); // a new password window per run
        // One answer for each expected message, so none for the case that ends in an exception.
        for (qsizetype i = 0; i < c.mensagens.size(); ++i)
            dialogs->queue(DialogButton::Ok);

        if (c.erro)
            EXPECT_THROW(runCnab240(1), DbError);
        else
            runCnab240(1);

        EXPECT_EQ(dialogs->shownTexts(), c.mensagens);
        // The flag is set when the check rejects the file and stays 0 when the marking fails, so a
        // caller learns of the second failure only through the exception.
        EXPECT_EQ(runState().ErroRemessa, c.erro ? 0 : 1);
        if (!c.erro) {
            // The file is gone by now, so these bytes are the copy RemittanceDialogs took while
            // the message was being shown.
            EXPECT_FALSE(writtenFile().isEmpty()); // the check read the file under its temporary name
        }
        // Hidden files are listed too, so a temporary file with a leading dot would not go
        // unnoticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(situacao(1), u"A"_s);
        EXPECT_EQ(nomeArquivo(1), QString());
        // Still the seeded 4: the sequence must not move for a file that was never delivered.
        EXPECT_EQ(scalarOf(handle, u"SELECT SEQUENCIAL_PAGA_ELETRONICO FROM \"KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\""_s),
                  4);
    }
}

TEST_F(RemittanceRunTest, AnErrorWhileWritingLeavesNoFileAndReachesTheCaller)
{
    // The columns are given in full and not through credit(), since modality 18 has no supplier
    // account. The zero gross revenue passes the checks and fails only when the record is written.
    addTitleItem(1, 1,
                 {{u"MODALIDADE_PAGAMENTO"_s, u"18"_s}, {u"FINALIDADE_DOC"_s, 40}, {u"VALOR"_s, 10.0},
                  {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 0}});
    // No answer is queued, so TearDown would fail if the run showed a message besides throwing.
    EXPECT_THROW(runCnab240(1), KorvaError);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
    EXPECT_EQ(runState().ErroRemessa, 1);
}

TEST_F(RemittanceRunTest, AFolderThatCannotBeWrittenReachesTheCallerWithNothingMarked)
{
    addTitleItem(1, 1, credit());
    // The folder is missing on disk, so the run gets past the check for a configured folder and
    // fails when it opens the file.
    exec(u"UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :d"_s,
         {{u"d"_s, folder.filePath(u"nao-existe/"_s)}});
    EXPECT_THROW(runCnab240(1), KorvaError);
    EXPECT_EQ(situacao(1), u"A"_s);
}

} // namespace

// The log is the session's own: another connection to the same file never sees its rows (so they
// cannot cancel another session's run), and they end with the connection.
// Item columns are remembered by name between items: reopened with other columns, the items give
// the new column of each name, not the field the name had before.
TEST_F(RemittanceRunTest, AnItemColumnReadAfterTheItemsAreReopenedWithOtherColumnsIsTheNewOne)
{
    ASSERT_TRUE(janela->posiciona(1));
    // The run object is built directly and nothing is generated; only its lookup of item columns
    // is under test.
    RemittanceRun run(&hostVariable, senha.get(), DataBase(), geradorCNAB240());
    Query& itens = *janela->Q_Arquivo;
    const auto reopen = [&](const QString& sql) {
        itens.Close();
        itens.SQL.setText(sql);
        itens.Open();
    };
    reopen(u"SELECT 'A' AS TIPO, 7 AS NUMERO FROM DUAL"_s);
    EXPECT_EQ(run.item("TIPO").AsString(), u"A"_s);
    EXPECT_EQ(run.item("NUMERO").AsInteger(), 7);
    // Both names change place: TIPO moves from the first column to the third and NUMERO from the
    // second to the first. A remembered position or field would return the wrong value.
    reopen(u"SELECT 8 AS NUMERO, 'B' AS OUTRO, 'C' AS TIPO FROM DUAL"_s);
    EXPECT_EQ(run.item("TIPO").AsString(), u"C"_s);
    EXPECT_EQ(run.item("NUMERO").AsInteger(), 8);
    reopen(u"SELECT 9 AS NUMERO FROM DUAL"_s);
    // A name that is no longer in the result must raise an error, even though it was found twice
    // before.
    EXPECT_THROW(run.item("TIPO"), DbError);
    EXPECT_EQ(run.item("NUMERO").AsInteger(), 9);
}

// Uses two connections to one file: the other one stays open while the row is written, which
// proves that the row is not shared, and the later reopening proves that it was not stored.
TEST(LogRemessaPagfor, RowsStayWithTheirConnectionAndEndWithIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"log.db"_s);
    const QString count = u"SELECT count(*) FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s;
    sqlite3* outra = Server::Open(path);
    {
        Database db;
        db.AdoptHandle(Server::Open(path));
        GravaLogRemessaPagfor(db, u"Título já está liquidado!"_s, 1001, 500);
        EXPECT_EQ(scalarOf(db.Handle(), count).toInt(), 1);
        EXPECT_EQ(scalarOf(outra, count).toInt(), 0);
        // The pointer is fetched before the release, because the Database gives the connection up
        // there and the test has to close it itself.
        sqlite3* mesma = db.Handle();
        db.ReleaseHandle();
        sqlite3_close_v2(mesma);
    }
    sqlite3* reaberta = Server::Open(path);
    // The count itself succeeds, so the log table is there again on a new connection, only without
    // rows.
    EXPECT_EQ(scalarOf(reaberta, count).toInt(), 0);
    sqlite3_close_v2(reaberta);
    sqlite3_close_v2(outra);
}
