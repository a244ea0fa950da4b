// The bank receipt: what the window proposes, the receipt detail dialog's amounts and account rules,
// the one transaction of "&OK", a document already used, and a receipt without titles.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Runs the bank receipt from the list of titles to the written rows. The helper recebe lists and
// marks titles, replaces the hook that opens the bank window and hands that window to the test's
// callback, which edits it and presses OK or Cancel. The receipts window's Q_Recebimento_Titulo
// holds the working rows that the bank window and its detail dialog both change. Titles,
// configuration and triggers must be in the database before recebe is called; the written rows are
// mostly checked after it returns.
class RecebimentoBancoTest : public RecebimentoTituloTest
{
protected:
    /// Lists the client's titles, marks those given, and runs "&Baixar" by bank; naJanela acts on the
    /// bank window, shown as the receipts window prepares it.
    void recebe(std::initializer_list<int> marcados, const std::function<void(TF_Recebimento_Titulo_Banco&)>& naJanela)
    {
        abre();
        listaPorCliente(7);
        tipoBaixa(Banco);
        // With an empty list nothing is marked; the tests with a single title use this, and that
        // title still reaches the bank window.
        for (int k : marcados) {
            // A failed ASSERT returns from this helper, not from the test, whose later checks
            // still run.
            ASSERT_TRUE(vaiPara(k));
            janela->Marca();
        }
        // Without this flag a bank window that never opened would skip the callback's expectations
        // and the test could pass unnoticed.
        bool abriu = false;
        // The hook refers to locals of recebe and is not removed afterwards, so the receipt must
        // not be started again after recebe returns unless a new hook is set.
        janela->AbreBanco = [&] {
            abriu = true;
            // The window is local to the hook: callbacks must not keep a reference to it for
            // later. FormShow is called by hand because the window is not run modally here.
            auto banco = CriaRecebimentoBanco(*janela, 0);
            banco->FormShow();
            naJanela(*banco);
        };
        janela->b_baixarClick();
        EXPECT_TRUE(abriu);
    }
    QList<QVariantList> recebimentos()
    {
        // Ordered by title, so the expected lists do not depend on the order in which the receipts
        // were inserted.
        return rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, "
                    "CONTA_DESCONTO1 FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY SEQUENCIAL_TITULO_RECEBER"_s);
    }
};

TEST_F(RecebimentoBancoTest, ThreeTitlesMakeOneMovementAndThreeReceiptsInOneCommit)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    recebe({1, 2, 3}, [&](TF_Recebimento_Titulo_Banco& b) {
        // Several titles share one document text; with a single title the window proposes that
        // title's number instead.
        EXPECT_EQ(b.Edit7->text(), u"DIVERSOS"_s);
        EXPECT_EQ(b.Edit3->text(), u"12345"_s) << "the type's account";
        EXPECT_EQ(b.Label_NomeBanco->text(), u"Itaú"_s);
        EXPECT_EQ(b.Edit6->text(), u"5"_s) << "the local's history gives the species";
        EXPECT_EQ(b.Label9->text(), u"600,00"_s);
        b.B_OKClick();
    });
    const auto movimento = rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
                                "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, "
                                "TO_CHAR(DATA, 'DD/MM/YYYY') FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    // An ASSERT, because the next line indexes the first row.
    ASSERT_EQ(movimento.size(), 1);
    // The key is generated, so it is read here, left out of the comparison by mid(1) and then
    // expected in all three receipts, which proves that they hang on this one movement.
    const QVariant chave = movimento[0][0];
    EXPECT_EQ(movimento[0].mid(1), (QVariantList{30, 1, 50, 5, u"DIVERSOS"_s, u"R"_s, 600.0, u"10/12/2026"_s}));
    EXPECT_EQ(recebimentos(), (QList<QVariantList>{{chave, 1, 100.0, 100.0, 0},
                                                   {chave, 2, 200.0, 200.0, 0},
                                                   {chave, 3, 300.0, 300.0, 0}}))
        << "a null account is written as 0";
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 3);
    EXPECT_TRUE(listados().isEmpty());
    // A transaction still open here would mean the rows above were read before their commit.
    EXPECT_FALSE(db.InTransaction());
}

// The movement's value is whole cents: 10,10 + 20,20 is a movement of 30,30 that the bank statement
// matches, not a binary sum's 30,299999999999997.
TEST_F(RecebimentoBancoTest, TheMovementIsWholeCents)
{
    titulo({.chave = 1, .valor = 10.10});
    titulo({.chave = 2, .valor = 20.20});
    recebe({1, 2}, [&](TF_Recebimento_Titulo_Banco& b) { b.B_OKClick(); });
    // EXPECT_EQ compares doubles exactly. EXPECT_DOUBLE_EQ tolerates a few units in the last place
    // and would accept the unrounded sum.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toDouble(), 30.30);
}

TEST_F(RecebimentoBancoTest, TheDialogWorksOutGrossFromNetAndWantsAnAccountForEachAmount)
{
    titulo({.chave = 4, .valor = 150, .numero = u"NF-4"_s});
    recebe({}, [&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Edit7->text(), u"NF-4"_s) << "one title: its number";
        TF_Recebimento_Titulo_Banco_Detalhe& d = *b.F_Recebimento_Titulo_Banco_Detalhe;
        // Registered before b_modificaClick, which opens the dialog modally; the code inside runs
        // while that call is still waiting.
        whenModal([&](QWidget*) {
            Query& w = *janela->Q_Recebimento_Titulo;
            d.RB_Liquido->setChecked(true);
            // Checking the radio button from code is not a click by the user, so the handler that
            // switches the edits is called directly. With the net typed, the gross edit is
            // disabled.
            d.Verifica_Opcao();
            EXPECT_FALSE(d.DBEdit1->isEnabled());
            w.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(100);
            w.FieldByName(u"ACRESCIMO1"_s).setAsFloat(10);
            w.FieldByName(u"CONTA_CA1"_s).setAsInteger(311);
            w.FieldByName(u"DESCONTO1"_s).setAsFloat(5);
            w.FieldByName(u"CONTA_CD1"_s).setAsInteger(411);
            d.Atualiza_Valor();
            // Additions are taken off the net and discounts put back: 100 - 10 + 5 = 95.
            EXPECT_EQ(w.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 95.0);
            // Addition 2 without its account: refused, nothing saved.
            w.FieldByName(u"ACRESCIMO2"_s).setAsFloat(1);
            // An amount of 1 with no account is what the save refuses; the dialog stays open, and
            // setting the amount back to 0 removes the need for an account.
            w.FieldByName(u"CONTA_CA2"_s).Clear();
            dialogs->queue(DialogButton::Ok);
            d.B_Grava->Click();
            EXPECT_EQ(dialogs->shown().last().text, u"Falta Conta Acréscimo 2 !"_s);
            EXPECT_TRUE(d.isVisible());
            w.FieldByName(u"ACRESCIMO2"_s).setAsFloat(0);
            d.B_Grava->Click();
        });
        b.b_modificaClick();
        // The total adds up net values, hence 100 and not the gross of 95.
        EXPECT_EQ(b.Label9->text(), u"100,00"_s) << "the total follows the change";
        b.B_OKClick();
    });
    // Addition 1 went with account 311, the branch company's code 101; addition 2 of 0 has none.
    EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, "
                   "CONTA_DESCONTO1 FROM KORVA_FIN.RECEBIMENTO_TITULO"_s),
              (QList<QVariantList>{{95.0, 100.0, 10.0, 5.0, 101, 0, 103}}));
    // The bank movement also carries the net, the money that reached the account, while the
    // receipt row keeps gross, addition and discount.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toDouble(), 100.0);
    EXPECT_TRUE(modalActionsDone());
}

// Mended: the dialog took a gross above the title's open amount. It refuses it, whichever way it was
// typed (the net typed with "Líquido" works the gross out); the open amount itself is taken.
TEST_F(RecebimentoBancoTest, TheDialogRefusesAGrossAboveTheOpenAmount)
{
    titulo({.chave = 4, .valor = 150, .numero = u"NF-4"_s});
    recebe({}, [&](TF_Recebimento_Titulo_Banco& b) {
        TF_Recebimento_Titulo_Banco_Detalhe& d = *b.F_Recebimento_Titulo_Banco_Detalhe;
        whenModal([&](QWidget*) {
            Query& w = *janela->Q_Recebimento_Titulo;
            // First the gross is typed, then the net. There are no additions or discounts here, so
            // a net of 150.01 gives the same gross, one cent above the open 150.
            for (bool liquido : {false, true}) {
                SCOPED_TRACE(liquido);
                d.RB_Liquido->setChecked(liquido);
                // In an exclusive group Qt ignores unchecking the button that is checked, so the
                // call that passes true settles the choice, whichever of the two it is.
                d.RB_Bruto->setChecked(!liquido);
                d.Verifica_Opcao();
                w.FieldByName(liquido ? u"VALOR_LIQUIDO"_s : u"VALOR_BRUTO"_s).setAsFloat(150.01);
                dialogs->queue(DialogButton::Ok);
                d.B_Grava->Click();
                EXPECT_EQ(dialogs->shown().last().text, u"O valor bruto não pode ser maior que o valor em aberto do título !"_s);
                // The refusal must leave the dialog open: the second pass and the final save use
                // the same one.
                EXPECT_TRUE(d.isVisible());
            }
            d.RB_Bruto->setChecked(true);
            d.Verifica_Opcao();
            // Exactly the open amount is the upper limit that passes, and this save closes the
            // dialog.
            w.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(150);
            d.B_Grava->Click();
        });
        b.b_modificaClick();
        b.B_OKClick();
    });
    EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO"_s), (QList<QVariantList>{{150.0, 150.0}}));
    // IS NOT NULL yields 1 in SQLite, so the test needs no settlement date. A gross equal to the
    // open amount settles the title.
    EXPECT_EQ(rows(u"SELECT VALOR_RECEBIDO, DATA_BAIXA IS NOT NULL FROM KORVA_FIN.TITULO_RECEBER"_s),
              (QList<QVariantList>{{150.0, 1}}));
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toDouble(), 150.0);
    EXPECT_TRUE(modalActionsDone());
}

TEST_F(RecebimentoBancoTest, AFailureAfterTheMovementLeavesNothing)
{
    titulo({.chave = 1});
    titulo({.chave = 2});
    // Lets title 1 through and fails on title 2. RAISE(ABORT) undoes just the failing statement
    // and leaves the transaction open, so the earlier rows disappear only if the window rolls
    // back. The quotes make the dotted name a single table name.
    exec(u"CREATE TRIGGER FALHA BEFORE INSERT ON \"KORVA_FIN.RECEBIMENTO_TITULO\" WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 2 "
         "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"_s);
    recebe({1, 2}, [&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_ANY_THROW(b.B_OKClick());
        // Checked before Cancel, so the rollback has to come from the failed OK itself and not
        // from closing the window.
        EXPECT_FALSE(db.InTransaction());
        b.B_CancelaClick();
    });
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 0);
    // Both titles are still listed, title 1 included, so the receipt can be tried again.
    EXPECT_EQ(listados(), (QList<qint64>{1, 2}));
}

TEST_F(RecebimentoBancoTest, TheReservedKeyIsTheDocumentAndAUsedDocumentIsRefused)
{
    // Set before the window exists, because the key is reserved and shown as the document when it
    // opens.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"_s);
    // Account 30 and species 5 are the ones the window proposes, so typing CH-9 is enough to
    // collide with this movement.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, "
         "CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (900, 30, 'CH-9', 5, 1)"_s);
    titulo({.chave = 1});
    recebe({}, [&](TF_Recebimento_Titulo_Banco& b) {
        const QString reservada = b.Edit7->text();
        // The cast gives the key as a plain whole number, the form in which the document shows it.
        EXPECT_EQ(reservada, QString::number(qint64(b.seq_movimento_bancario)));
        b.Edit7->setText(u"CH-9"_s);
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(b.Edit7Exit(), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text,
                  u"ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"_s);
        // The refused document was only typed, so putting the reserved text back is enough for OK
        // to go through.
        b.Edit7->setText(reservada);
        b.B_OKClick();
        EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :k"_s,
                         {{u"k"_s, b.seq_movimento_bancario}})
                      .toString(),
                  reservada)
            << "the reserved key is the movement's key";
    });
}

// Decided: "&OK" over an empty list writes nothing (it wrote a movement of 0 before).
TEST_F(RecebimentoBancoTest, MessagesOfTheWindowAndNoReceiptWithoutTitles)
{
    titulo({.chave = 1});
    recebe({}, [&](TF_Recebimento_Titulo_Banco& b) {
        b.Edit3->setText(u"99999"_s);
        dialogs->queue(DialogButton::Ok);
        // A wrong account stops the exit with an abort, while the missing history further down
        // shows its message and lets the exit finish.
        EXPECT_THROW(b.Edit3Exit(), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text, u"Número de Conta Corrente Inválido !"_s);
        b.Edit3->setText(u"12345"_s);
        b.Edit5->clear();
        dialogs->queue(DialogButton::Ok);
        b.Edit5Exit();
        EXPECT_EQ(dialogs->shown().last().text, u"Histórico Inexistente !"_s);
        // Account and history are valid again from here on, so the refusal at the end can come
        // only from the empty list.
        b.Edit5->setText(u"50"_s);
        b.Edit5Exit();
        // The answer to the confirmation that b_excluiClick asks for; it removes the one working
        // row, not the title.
        dialogs->queue(DialogButton::Yes);
        b.b_excluiClick();
        EXPECT_TRUE(janela->Q_Recebimento_Titulo->IsEmpty());
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(b.B_OKClick(), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text, u"Falta Dados !"_s);
        b.B_CancelaClick();
    });
    // Counted after the window is gone: neither the refused OK nor the Cancel left a movement.
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
}

} // namespace
