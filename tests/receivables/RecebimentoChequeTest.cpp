// The receipt by post-dated cheques: the totals compared as they show, the CMC-7 line, the bar-code
// length rule, the "Adiciona" rule, the receipts and links "&OK" writes, the deposit account kept by
// key, "&Cancela" removing the saved cheques, and the dialog's serial reader over a pseudo-terminal.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"

#include "framework/shell/Workstation.h"
#include "payments/LeitorCheque.h"
#include "platform/db/Database.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Lamp.h"
#include "tests/support/PseudoTerminal.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

#include <sqlite3.h>

namespace {

// MesmoTotalCentavos takes the two lists of amounts and answers whether their totals are equal
// once written with two decimals. The cases sit on the edges of that rounding: 600 + 399,995 makes
// 999,995, which rounds up to 1.000,00 and matches, while 600 + 399,99 stays one cent short and
// does not.
TEST(RecebimentoCheque, TotalsAreComparedAsTheyShowWithDecimalHalfUp)
{
    struct Caso
    {
        // One row of the table: the title values, the cheque values and the answer expected for
        // the pair.
        QList<double> titulos, cheques;
        bool iguais;
    };
    // The last row guards against comparing doubles directly: 0.1 + 0.2 is 0.30000000000000004 in
    // binary, so a plain == against 0.3 would call equal totals different.
    const Caso casos[] = {
        {{1000}, {600, 399.995}, true},         // 999,995 shows 1.000,00 (a binary sum shows 999,99)
        {{1000}, {600, 399.99}, false},
        {{1000}, {600, 399.99, 0.005}, true},
        {{500, 500}, {1000}, true},
        {{0.1, 0.2}, {0.3}, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MesmoTotalCentavos(c.titulos, c.cheques), c.iguais) << c.cheques.size();
}

// DivideCmc7 drops the < and > marks and cuts the remaining 30 digits by position. In this line
// digits 1 to 3 are the bank (341) and 4 to 7 the agency (0029). The middle group 0180000255 holds
// the cheque number after its first three digits (000025), and the last group 722003654011 holds
// the account in its sixth to eleventh digits (365401). The parts stay text, so leading zeros
// survive.
TEST(RecebimentoCheque, TheCmc7LineGivesBankAgencyChequeAndAccount)
{
    const LinhaCmc7 l = DivideCmc7(u"34100296<0180000255>722003654011"_s);
    EXPECT_EQ(l.banco, u"341"_s);
    EXPECT_EQ(l.agencia, u"0029"_s);
    EXPECT_EQ(l.cheque, u"000025"_s);
    EXPECT_EQ(l.conta, u"365401"_s);
    EXPECT_EQ(l.linha, u"341002960180000255722003654011"_s);
}

// Drives the cheque receipt on top of the title-receipt fixture: recebe goes from the list to an
// open cheque window, adiciona fills and saves one cheque in the detail dialog, and linha makes
// distinct CMC-7 lines. An ASSERT that fails inside these helpers leaves the helper, not the test
// that called it.
class RecebimentoChequeTest : public RecebimentoTituloTest
{
protected:
    /// "&Baixar" by cheque over the marked titles; naJanela acts on the cheque window.
    void recebe(std::initializer_list<int> marcados, const std::function<void(TF_Recebimento_Titulo_Cheque&)>& naJanela)
    {
        // The order matters: the window is opened, client 7's titles are listed and the receipt
        // type is set before titles are marked. An empty marcados marks nothing, and the single
        // listed title is then the one received.
        abre();
        listaPorCliente(7);
        tipoBaixa(Cheque);
        for (int k : marcados) {
            ASSERT_TRUE(vaiPara(k));
            janela->Marca();
        }
        bool abriu = false;
        // AbreCheque takes the place of the normal opening, so the dialog is built here and driven
        // by direct calls. The lambda holds abriu and naJanela by reference, which makes it good
        // for the b_baixarClick below and no later; another receipt has to go through recebe
        // again.
        janela->AbreCheque = [&] {
            abriu = true;
            // The dialog lives on the stack and is gone when this lambda returns, so checks that
            // read its labels or buttons belong inside naJanela.
            TF_Recebimento_Titulo_Cheque c(*janela, janela.get());
            c.operacao_cheque = u"N"_s;
            c.FormShow();
            naJanela(c);
        };
        janela->b_baixarClick();
        // Without this check a "&Baixar" that never reached the cheque window would skip naJanela
        // and the checks in it unnoticed.
        EXPECT_TRUE(abriu);
    }
    /// "Adiciona" with a cheque of valor (the proposed value when null), read from its CMC-7 line.
    void adiciona(TF_Recebimento_Titulo_Cheque& c, QVariant valor, const QString& cmc7)
    {
        // The action is registered before the click, because SpeedButton1Click runs the detail
        // dialog modally and comes back after it has closed. valor and cmc7 are captured by value.
        whenModal([this, valor, cmc7](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            Query& q = *janela->Q_Cheque_Pre;
            // The packet is handed straight to the reader's handler, as if a reading had just
            // arrived, and it fills bank, agency, number and account from the line.
            d->ComDataPacket1Packet(cmc7);
            if (!valor.isNull())
                q.FieldByName(u"VALOR"_s).setValue(valor);
            // Both dates are needed for the save to pass, since a cheque without a good-for date
            // is refused.
            q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
            q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
            d->B_Grava->Click();
        });
        c.SpeedButton1Click();
    }
    // A CMC-7 line that differs in its cheque number alone: linha(25) gives
    // 34100296<0180000255>722003654011. The number is padded with zeros to six digits but never
    // cut, so keep it between 0 and 999999, or the digits after it shift and the account is read
    // from the wrong place.
    static QString linha(int cheque)
    {
        return u"34100296<018"_s + QString::number(cheque).rightJustified(6, u'0') + u"5>722003654011"_s;
    }
};

// Several titles may share one cheque: the receipts are split by title, 100 and 250, while the
// single cheque carries the whole 350. The null value passed to adiciona leaves the proposed
// amount in place.
TEST_F(RecebimentoChequeTest, TwoTitlesOneChequeWriteTwoReceiptsAndTwoLinks)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    recebe({1, 2}, [&](TF_Recebimento_Titulo_Cheque& c) {
        adiciona(c, QVariant(), u"34100296<0180000255>722003654011"_s);
        EXPECT_EQ(janela->Q_Cheque_Pre->FieldByName(u"VALOR"_s).AsFloat(), 350.0) << "the first cheque proposes the total";
        EXPECT_FALSE(c.SpeedButton1->isEnabled()) << "two titles take a single cheque";
        EXPECT_EQ(c.lbTotalCheque->text(), u"350,00"_s);
        c.B_OKClick();
    });
    // The bar code is stored without its < and > marks, and the bank goes in as a number while
    // agency, cheque and account keep their zeros as text.
    EXPECT_EQ(rows(u"SELECT CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CHEQUE, NUMERO_CONTA, CODIGO_BARRA, SEQUENCIAL_AGENCIA, "
                   "SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, NUMERO_COBRANCA "
                   "FROM KORVA_FIN.CHEQUE_PRE"_s),
              (QList<QVariantList>{{341, u"0029"_s, u"000025"_s, u"365401"_s, u"341002960180000255722003654011"_s, 77, 30, 7, 5,
                                    2, 0}}));
    // The join counts the links of each receipt. One link per receipt, with one row in CHEQUE_PRE,
    // means both receipts point to the same cheque.
    EXPECT_EQ(rows(u"SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO, COUNT(L.SEQUENCIAL_CHEQUE_PRE) "
                   "FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                   "ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE GROUP BY 1, 2 ORDER BY 1"_s),
              (QList<QVariantList>{{1, 100.0, 1}, {2, 250.0, 1}}));
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);
    EXPECT_TRUE(modalActionsDone());
}

// The proposed cheque is whole cents: titles of 10,10 and 20,20 propose a cheque of 30,30, not a binary
// sum's 30,299999999999997.
TEST_F(RecebimentoChequeTest, TheProposedChequeIsWholeCents)
{
    titulo({.chave = 1, .valor = 10.10});
    titulo({.chave = 2, .valor = 20.20});
    recebe({1, 2}, [&](TF_Recebimento_Titulo_Cheque& c) {
        adiciona(c, QVariant(), linha(25));
        c.B_OKClick();
    });
    // The comparison is exact on purpose: a stored binary sum would differ from 30.30 in its last
    // digits and fail here.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.CHEQUE_PRE"_s).toDouble(), 30.30);
}

// The mirror case of one title paid by several cheques. 600 + 399,99 = 999,99 is refused against
// 1.000,00; adding 0,005 gives 999,995, which shows 1.000,00 and passes.
TEST_F(RecebimentoChequeTest, OneTitleThreeChequesMustAddUpAsTheyShow)
{
    titulo({.chave = 1, .valor = 1000});
    recebe({}, [&](TF_Recebimento_Titulo_Cheque& c) {
        adiciona(c, 600.0, linha(1));
        EXPECT_TRUE(c.SpeedButton1->isEnabled()) << "one title takes several cheques";
        adiciona(c, 399.99, linha(2));
        // The answer has to be queued before the click that raises the message.
        dialogs->queue(DialogButton::Ok);
        // SilentAbort ends the "&OK" handler after its message. The window and the two cheques
        // already saved remain, which lets the third cheque be added below.
        EXPECT_THROW(c.B_OKClick(), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text,
                  u"Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado."_s);
        adiciona(c, 0.005, linha(3));
        c.B_OKClick();
    });
    // One receipt for the one title and three links, one for each cheque, including the cheque of
    // half a cent.
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s), 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"_s), 3);
    EXPECT_EQ(rows(u"SELECT NUMERO_CHEQUE FROM KORVA_FIN.CHEQUE_PRE ORDER BY 1"_s),
              (QList<QVariantList>{{u"000001"_s}, {u"000002"_s}, {u"000003"_s}}));
}

// Mended: a cheque was saved without bank, number or good-for date, or with a value of 0 or less. Each
// is refused with its message and the dialog stays; the cheque as completed is the receipt's.
TEST_F(RecebimentoChequeTest, AChequeWithoutBankNumberDateOrValueIsRefused)
{
    titulo({.chave = 1, .valor = 100});
    // campos are the fields spoilt together, valor what is put in them, and mensagem the refusal
    // expected. A null valor here empties the field, unlike in adiciona, where null keeps the
    // proposed amount.
    struct Caso
    {
        QStringList campos;
        QVariant valor;
        const char* mensagem;
    };
    // A number made of one space counts as missing, and both zero and a negative value break the
    // same rule.
    const Caso casos[] = {
        {{u"CODIGO_BANCO"_s}, QVariant(), "Informe o banco do cheque !"},
        {{u"NUMERO_CHEQUE"_s}, u" "_s, "Informe o número do cheque !"},
        // Leaving the first date fills the good-for date: both are empty.
        {{u"VENCIMENTO_ORIGINAL"_s, u"VENCIMENTO"_s}, QVariant(), "Informe a data de vencimento (bom para) do cheque !"},
        {{u"VALOR"_s}, 0.0, "O valor do cheque deve ser maior que zero !"},
        {{u"VALOR"_s}, -5.0, "O valor do cheque deve ser maior que zero !"},
    };
    recebe({}, [&](TF_Recebimento_Titulo_Cheque& c) {
        // All the cases run inside one opening of the dialog. That works because a refused save
        // leaves the dialog up with the same row still being edited.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            Query& q = *janela->Q_Cheque_Pre;
            d->ComDataPacket1Packet(linha(25));
            q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
            q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
            for (const Caso& k : casos) {
                SCOPED_TRACE(k.mensagem);
                // The good values are kept in the order of campos and put back after the refusal,
                // so that each case breaks one rule alone and the last save finds a complete
                // cheque.
                QVariantList certos;
                for (const QString& campo : k.campos) {
                    certos << q.FieldByName(campo).Value();
                    q.FieldByName(campo).setValue(k.valor);
                }
                dialogs->queue(DialogButton::Ok);
                d->B_Grava->Click();
                EXPECT_EQ(dialogs->shown().last().text, QString::fromUtf8(k.mensagem));
                EXPECT_TRUE(d->isVisible());
                // A refusal has to come before the insert, so the table is still empty after each
                // one.
                EXPECT_EQ(rowCount(u"KORVA_FIN.CHEQUE_PRE"_s), 0);
                for (int i = 0; i < k.campos.size(); ++i)
                    q.FieldByName(k.campos[i]).setValue(certos[i]);
            }
            // With the fields restored the same row now saves, which closes the dialog and lets
            // SpeedButton1Click return.
            d->B_Grava->Click();
        });
        c.SpeedButton1Click();
        c.B_OKClick();
    });
    EXPECT_EQ(rows(u"SELECT CODIGO_BANCO, NUMERO_CHEQUE, VALOR, VENCIMENTO IS NOT NULL FROM KORVA_FIN.CHEQUE_PRE"_s),
              (QList<QVariantList>{{341, u"000025"_s, 100.0, 1}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"_s), 1);
    EXPECT_EQ(rows(u"SELECT VALOR_RECEBIDO, DATA_BAIXA IS NOT NULL FROM KORVA_FIN.TITULO_RECEBER"_s),
              (QList<QVariantList>{{100.0, 1}}));
    EXPECT_TRUE(modalActionsDone());
}

// Decided: the cheque goes to the account the box validated; the box is not read again at each cheque
// (a text typed since without leaving the box refused the cheque before).
TEST_F(RecebimentoChequeTest, CancelaRemovesTheSavedChequesAndTheAccountIsTheValidatedOne)
{
    titulo({.chave = 1, .valor = 100});
    recebe({}, [&](TF_Recebimento_Titulo_Cheque& c) {
        // Leaving the box validates 67890 and keeps the key of that account. The text 6789 set
        // afterwards has no exit event, so it must not reach the cheque.
        c.Edit3->setText(u"67890"_s);
        c.Edit3Exit();
        c.Edit3->setText(u"6789"_s);
        adiciona(c, QVariant(), linha(7));
        // The cheque is already in the table before "&OK", which is why "&Cancela" has rows to
        // delete.
        EXPECT_EQ(scalar(u"SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.CHEQUE_PRE"_s).toInt(), 31);
        c.B_CancelaClick();
    });
    EXPECT_EQ(rowCount(u"KORVA_FIN.CHEQUE_PRE"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s), 0);
    // The title is still in the open list: cancelling leaves it unpaid.
    EXPECT_EQ(listados(), (QList<qint64>{1}));
}

// Two users on one database file. The cheque receipt stays open while the clerk types a cheque and
// before "&OK": another user's posting on its own connection goes through at once each time (before,
// the dialog held a transaction from its show, the cheque's number drawn in it, and every other
// posting failed with "database is locked"). The books hold both.
class RecebimentoChequeDoisUsuarios : public RecebimentoChequeTest
{
protected:
    void SetUp() override
    {
        // The path is set before the base SetUp, which opens the database from it. It has to be a
        // file on disk, because a second connection could not see a private in-memory database.
        ASSERT_TRUE(pasta.isValid());
        databasePath = pasta.filePath(u"cheques.db"_s);
        RecebimentoChequeTest::SetUp();
        sqlite3_busy_timeout(handle, 5000);
        outra = Server::Open(databasePath);
        // The second connection waits up to a second for a lock and then gets SQLITE_BUSY, so a
        // transaction held by the dialog shows as a failed posting instead of a hang.
        sqlite3_busy_timeout(outra, 1000);
    }
    void TearDown() override
    {
        // The second connection is closed first. sqlite3_close_v2 accepts null, which covers a
        // SetUp that stopped before opening it.
        sqlite3_close_v2(outra);
        RecebimentoChequeTest::TearDown();
    }
    /// The other user's posting: a bank movement of valor, in its own transaction.
    int outroUsuarioLanca(int movimento, double valor)
    {
        // BEGIN IMMEDIATE asks for the write lock at once, so any writer still in a transaction on
        // the other connection makes this fail. The table name is quoted because its dot belongs
        // to the name; unquoted, SQLite would read a schema and a table.
        const QByteArray sql = QStringLiteral(R"(BEGIN IMMEDIATE;
            INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR)
            VALUES (%1, 31, 2461385.5, %2);
            COMMIT;)").arg(movimento).arg(valor).toUtf8();
        // sqlite3_exec stops at the first statement that fails and returns its code, so SQLITE_OK
        // means the commit went through as well.
        return sqlite3_exec(outra, sql.constData(), nullptr, nullptr, nullptr);
    }
    QTemporaryDir pasta;
    sqlite3* outra = nullptr;
};

// The other user posts at three moments: with the window just shown, with the detail dialog open
// on an unsaved cheque, and after the cheque is saved but before "&OK".
TEST_F(RecebimentoChequeDoisUsuarios, AnotherUserPostsWhileTheChequeReceiptIsOpen)
{
    titulo({.chave = 1, .valor = 100});
    recebe({1}, [&](TF_Recebimento_Titulo_Cheque& c) {
        EXPECT_EQ(outroUsuarioLanca(9001, 10), SQLITE_OK) << sqlite3_errmsg(outra);
        whenModal([this](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            // The cheque is being typed: its number is drawn, nothing else is written yet.
            EXPECT_EQ(outroUsuarioLanca(9002, 20), SQLITE_OK) << sqlite3_errmsg(outra);
            d->ComDataPacket1Packet(linha(25));
            janela->Q_Cheque_Pre->FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
            janela->Q_Cheque_Pre->FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
            d->B_Grava->Click();
        });
        c.SpeedButton1Click();
        EXPECT_FALSE(DataBase().InTransaction()) << "the dialog waits on the clerk with no transaction";
        EXPECT_EQ(outroUsuarioLanca(9003, 30), SQLITE_OK) << sqlite3_errmsg(outra);
        c.B_OKClick();
    });
    // All three postings are there, so "&OK" neither overwrote nor rolled back work done through
    // the other connection.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY 1"_s),
              (QList<QVariantList>{{9001, 10.0}, {9002, 20.0}, {9003, 30.0}}));
    EXPECT_EQ(rows(u"SELECT C.NUMERO_CHEQUE, C.VALOR, R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO "
                   "FROM KORVA_FIN.CHEQUE_PRE C JOIN KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.SEQUENCIAL_CHEQUE_PRE = "
                   "C.SEQUENCIAL_CHEQUE_PRE JOIN KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = "
                   "L.ID_RECEBIMENTO_TITULO_CHEQUE"_s),
              (QList<QVariantList>{{u"000025"_s, 100.0, 1, 100.0}}));
    EXPECT_EQ(rows(u"SELECT VALOR_RECEBIDO, DATA_BAIXA IS NOT NULL FROM KORVA_FIN.TITULO_RECEBER"_s),
              (QList<QVariantList>{{100.0, 1}}));
    EXPECT_TRUE(modalActionsDone());
}

// The length rule depends on whether the cheque is being inserted or modified. The same 29
// characters are refused in a new cheque and accepted in a saved one.
TEST_F(RecebimentoChequeTest, ATypedLineOf29CharactersIsRefusedInsertingAndAcceptedModifying)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1"_s);
    exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR) VALUES (1, :E, 'L')"_s,
         {{u"E"_s, NomeEstacao()}});
    titulo({.chave = 1, .valor = 100});
    // The full line without its last digit. Bank, agency, cheque and account all end before that
    // digit, so it is the length rule that tells the two lines apart.
    const QString curta = u"34100296018000025572200365401"_s; // 29
    recebe({}, [&](TF_Recebimento_Titulo_Cheque& c) {
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            Query& q = *janela->Q_Cheque_Pre;
            q.FieldByName(u"CODIGO_BARRA"_s).setAsString(curta);
            dialogs->queue(DialogButton::Ok);
            // Setting the field raises no exit event, so the box's exit handler is called by hand.
            // It shows the message and aborts, leaving the row in edit.
            EXPECT_THROW(d->DBEdit4Exit(), SilentAbort);
            EXPECT_EQ(dialogs->shown().last().text, u"Quantidade de caracteres inválida para o código de barras !"_s);
            q.FieldByName(u"CODIGO_BARRA"_s).setAsString(u"341002960180000255722003654011"_s);
            d->DBEdit4Exit();
            // Leaving the box with the 30 digits also splits the line into its fields, as a
            // reading does.
            EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000025"_s);
            q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
            q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
            d->B_Grava->Click();
        });
        c.SpeedButton1Click();
        // A second action for the second dialog: SpeedButton2Click reopens the saved cheque for
        // modification, where the short line passes the same exit handler.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            janela->Q_Cheque_Pre->FieldByName(u"CODIGO_BARRA"_s).setAsString(curta);
            d->DBEdit4Exit();
            d->B_Grava->Click();
        });
        c.SpeedButton2Click();
        c.B_OKClick();
    });
    // The table holds the short line, so the modification was saved as typed.
    EXPECT_EQ(scalar(u"SELECT LENGTH(CODIGO_BARRA) FROM KORVA_FIN.CHEQUE_PRE"_s).toInt(), 29);
    EXPECT_TRUE(modalActionsDone());
}

// The dialog's serial reader ("S") on a pseudo-terminal: the workstation's row reaches the port, a
// reading is cut by its framing however it arrives, and only the active dialog takes it.
TEST_F(RecebimentoChequeTest, TheDialogsSerialReaderTakesWholePacketsOnlyWhileActive)
{
    PseudoTerminal pty;
    ASSERT_FALSE(pty.caminho.isEmpty());
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1"_s);
    // The dialog finds its reader through this row, by company and workstation name. The port is
    // the path of the pseudo-terminal, so the real serial code runs without hardware.
    exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, "
         "BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
         "VALUES (1, :E, 'S', :P, 115200, 8, 2, 'Nenhum', 'Nenhum')"_s,
         {{u"E"_s, NomeEstacao().toUpper()}, {u"P"_s, pty.caminho}});
    titulo({.chave = 1, .valor = 100});
    // One packet as sent: the ASCII byte STX, <, the line, : and the byte ETX. For a line of 32
    // characters this makes 36 bytes.
    const auto quadro = [](const QString& linha) { return "\x02<" + linha.toLatin1() + ":\x03"; };
    recebe({}, [&](TF_Recebimento_Titulo_Cheque& c) {
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            Query& q = *janela->Q_Cheque_Pre;
            ASSERT_TRUE(d->Leitor->ComPort->Aberto());
            EXPECT_EQ(d->Leitor->ComLed1->toolTip(), u"Leitor Ativado"_s);
            EXPECT_TRUE(d->DBEdit4->isReadOnly()) << "the reader fills the bar-code box";
            // The settings are read back from the terminal, which shows what the port was really
            // given and not just what the row asked for.
            const termios t = pty.atributos();
            EXPECT_TRUE(t.c_cflag & CSTOPB) << "stop bits 2";
            EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
            EXPECT_EQ(cfgetospeed(&t), speed_t(B2400)) << "115200 is off the list: the reader's designed rate stays";
            // The reading is taken only by the active dialog, so activation is awaited before
            // anything is sent.
            QApplication::setActiveWindow(d);
            ASSERT_TRUE(esperaEventos([d] { return d->isActiveWindow(); }));
            // Counts the packets the reader announces, which separates a reading that was ignored
            // from one that was merely overwritten.
            int leituras = 0;
            QObject::connect(d->Leitor, &LeitorCheque::Pacote, d, [&leituras] { ++leituras; });

            // One packet in two writes, noise before it: one reading.
            const QByteArray primeira = quadro(linha(25));
            // The cut after 14 bytes falls just before the cheque number: STX, < and the twelve
            // characters 34100296<018 go first, behind two bytes of noise. Neither part is a whole
            // packet by itself.
            pty.escreve("ru" + primeira.left(14));
            pty.escreve(primeira.mid(14));
            ASSERT_TRUE(esperaEventos([&] { return leituras == 1; }));
            EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000025"_s);
            EXPECT_EQ(q.FieldByName(u"BANCO"_s).AsString(), u"Itaú"_s);

            // Two packets in one read: two readings, the last one stays.
            pty.escreve(quadro(linha(31)) + quadro(linha(32)));
            // One reading from before plus these two makes three.
            ASSERT_TRUE(esperaEventos([&] { return leituras == 3; }));
            EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000032"_s);

            // Another window active: the reading is not the dialog's.
            QWidget outra;
            outra.resize(100, 100);
            outra.show();
            QApplication::setActiveWindow(&outra);
            ASSERT_TRUE(esperaEventos([&] { return outra.isActiveWindow(); }));
            pty.escreve(quadro(linha(33)));
            // The condition is expected to stay false, so the wait runs to its limit and its
            // result is not used. It gives a wrong reading time to arrive before the count is
            // checked.
            esperaEventos([&] { return leituras > 3; }, 400);
            EXPECT_EQ(leituras, 3);
            EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000032"_s);
            q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
            q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
            d->B_Grava->Click();
        });
        c.SpeedButton1Click();
        c.B_OKClick();
    });
    // The saved cheque is the last one read while the dialog was active, number 32; number 33 left
    // no trace.
    EXPECT_EQ(rows(u"SELECT NUMERO_CHEQUE, CODIGO_BARRA, VALOR FROM KORVA_FIN.CHEQUE_PRE"_s),
              (QList<QVariantList>{{u"000032"_s, u"341002960180000325722003654011"_s, 100.0}}));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

} // namespace
