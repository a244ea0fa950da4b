// The instruction batch and the receipts window as the wizard opens them: on the return's titles,
// inside one transaction that is committed when the window closes and leaves nothing after a failure
// or a window closed without acting.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "framework/TNumEdit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"
#include "tests/support/RawSql.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <set>

namespace {

// Fixture for the windows opened after a return is recorded. SetUp adds the titles, ateGravar
// takes the wizard to a recorded return, and a test then registers a whenModal callback and clicks
// the page's button. The window runs inside that click, so its checks and actions live in the
// callback; what must have survived is read from the tables after the click returns. Failures do
// not end a test by themselves: they collect in erros, which has to be checked.
class JanelasTitulosTest : public DevolucaoTest
{
protected:
    // The base set-up goes first because the statements here need its database, and the UPDATE
    // below needs titles 1 and 2 to exist already.
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        // Turns an exception caught by a button's guard into a line of erros. The lambda holds
        // this, so TearDown has to remove it before the fixture is gone.
        setApplicationExceptionHandler([this](std::exception_ptr e) { erros << exceptionMessage(e); });
        // The returned order's own open titles, of company and local 1.
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (5, 1, 1, 'NF1234-1', 50, 150, :V), "
             "(6, 1, 1, 'NF1234-2', 50, 200, :V)"_s,
             {{u"V"_s, QDate::currentDate().addDays(30)}});
        // Titles 1 and 2 get the same company, local and due date as 5 and 6. The due date counts
        // from today, so no title becomes overdue as time passes.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1, "
             "DATA_VENCIMENTO = :V WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2)"_s,
             {{u"V"_s, QDate::currentDate().addDays(30)}});
        // These links make 5 and 6 the titles of order 100. Their values, 150 and 200, are what
        // the later checks on receipts and abatements expect.
        exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
             "VALUES (5, 100), (6, 100)"_s);
        // The write-off type that baixa() enters as code 1.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A Vista', 'D', 1)"_s);
    }
    void TearDown() override
    {
        // Removed before the base tear-down, so that nothing raised there reaches a lambda writing
        // to this fixture's erros.
        setApplicationExceptionHandler({});
        DevolucaoTest::TearDown();
    }

    /// Through the reason page and page 0 (the abatement page for type 8, on order 200), recorded.
    void ateGravar(int tipo, bool quebra = false)
    {
        // Starts a fresh return on each call, so a test can loop over cases;
        // devolucao->id_devolucao_pedido then belongs to the latest one.
        novaDevolucao(tipo, 0, quebra);
        assistente->FormShow();
        assistente->CurrencyEdit1->setValue(1);
        // The exit handler is called by hand, since setting the value from code does not move the
        // focus out of the field.
        assistente->CurrencyEdit1Exit();
        assistente->SpeedButton14Click();
        // Type 8 abates another sale, so it passes through one more page, where order 200 is named
        // before recording.
        if (tipo == 8) {
            assistente->CurrencyEdit2->setValue(200);
            assistente->CurrencyEdit2Exit();
            assistente->SpeedButton39Click();
        }
        // Recording comes before moving on: the follow-up windows link what they write to the id
        // this step gives the return.
        grava();
        assistente->SpeedButton2Click();
    }

    // Collects the first column of every row as a set, so the order of the list does not matter to
    // a comparison. It leaves the query past its last row; adiciona() and baixa() locate their
    // title again and do not depend on the position.
    static std::set<qint64> listados(Query& q)
    {
        std::set<qint64> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.Fields(0).AsInteger());
        return r;
    }

    /// Adds the title to the batch's pending list, answering its detail dialog.
    void adiciona(TF_Instrucao_Titulo& janela, qint64 titulo)
    {
        // A failed ASSERT returns from this helper alone and the calling test goes on, so a title
        // that is not listed shows up both here and in the caller's later checks.
        ASSERT_TRUE(janela.Q_Titulo->Locate(u"Chave"_s, titulo));
        // With no grid rows selected, the row Locate has just found is the one title pointed at.
        janela.DBGrid1->clearSelection();
        // Registered before the call below because the detail dialog is modal: b_adicionaClick
        // does not return until something closes it.
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<TF_Instrucao_Titulo_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            d->DBMemo1->setPlainText(u"devolução"_s);
            d->B_OK->Click();
        });
        janela.b_adicionaClick();
    }

    /// Confirms the batch; a failure reaches the error window as the button's guard sends it there.
    void confirma(TF_Instrucao_Titulo& janela)
    {
        // The answer must be queued before the click, as the message appears during it. The test
        // of a failing confirmation clicks the button itself and queues no answer.
        dialogs->queue(DialogButton::Ok);
        janela.b_confirmar->Click();
    }

    /// The direct write-off of one listed title, its detail dialog confirmed.
    void baixa(TF_Recebimento_Titulo& janela, qint64 titulo)
    {
        // Code 1 is the direct type added in SetUp. The exit handler must accept it before a title
        // is located and written off.
        janela.Edit3->setValue(1);
        ASSERT_TRUE(janela.Edit3Exit());
        ASSERT_TRUE(janela.Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, titulo));
        // The handler waits for the detail dialog that b_baixar opens; confirming it is what
        // writes the receipt. When a failure is expected, the caller queues the answer to the
        // warning before calling baixa().
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            d->B_Grava->Click();
        });
        janela.b_baixar->Click();
    }

    // Each instruction with its title, code and linked return. The LEFT JOIN keeps an instruction
    // that has no link, with null in the last column, so a lost link fails the comparison instead
    // of hiding the row.
    QList<QVariantList> instrucoes()
    {
        return rows(u"SELECT I.SEQUENCIAL_TITULO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, D.ID_DEVOLUCAO_PEDIDO "
                    "FROM KORVA_FIN.INSTRUCAO_TITULO I LEFT JOIN KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D "
                    "ON D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER ORDER BY 1"_s);
    }
    // Each direct receipt with its title, gross value and 1 or 0 for whether the title carries a
    // write-off date. The flag shows that receipt and title changed together, without comparing
    // dates.
    QList<QVariantList> recebimentos()
    {
        return rows(u"SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_BRUTO, CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END "
                    "FROM KORVA_FIN.RECEBIMENTO_FATURA R JOIN KORVA_FIN.TITULO_RECEBER T "
                    "ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER ORDER BY 1"_s);
    }

    // Messages of the failures caught so far, in order. Nothing empties it between the cases of a
    // loop, so an error in one case also fails the isEmpty checks of the later ones.
    QStringList erros;
};

// Type 0 instructs on the returned order's titles with the partial code; type 8 on the abatement
// order's titles with its own code, also with "Quebra de Peso" (fixed: its return code "Q" sent the
// other sale's abatement to the returned order's titles). Confirmed and closed, the rows and their
// links stay.
TEST_F(JanelasTitulosTest, TheInstructionWindowGetsTheReturnsTitlesAndCodeAndKeepsWhatWasConfirmed)
{
    // One way into the batch: titulos is everything the window must list, instruido the one title
    // that is then instructed. For type 0 the list is 5 and 6, but only 6 may end up with a row.
    struct Caso
    {
        int tipo;
        std::set<qint64> titulos;
        const char* codigo;
        const char* descricao;
        qint64 instruido;
        // A pointer to member is resolved on the wizard at the moment of the click, after
        // ateGravar has set up that case's return.
        SpeedButton* TF_DevolucaoMercadoriaAssistente::*botao; // the page's "&Instrução"
        bool quebra = false;
    } casos[] = {
        {0, {5, 6}, "61", "Abatimento", 6, &TF_DevolucaoMercadoriaAssistente::B_Instrucao},
        {8, {1}, "65", "Abatimento outra venda", 1, &TF_DevolucaoMercadoriaAssistente::SpeedButton4},
        {8, {1}, "65", "Abatimento outra venda", 1, &TF_DevolucaoMercadoriaAssistente::SpeedButton4, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << (c.quebra ? " com quebra de peso" : ""));
        // Cleared for each case because instrucoes() reads the whole table, and the last two cases
        // both instruct title 1. The links go first, as they refer to the instructions.
        exec(u"DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"_s);
        exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_TITULO"_s);
        ateGravar(c.tipo, c.quebra);
        // Shows that the callback ran with the expected window; if it never ran, the expectations
        // inside it would be skipped without failing.
        bool visto = false;
        whenModal([&](QWidget* w) {
            auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
            ASSERT_NE(janela, nullptr);
            visto = true;
            EXPECT_TRUE(janela->devolucao);
            EXPECT_TRUE(DataBase().InTransaction()) << "started before the batch opened";
            EXPECT_EQ(listados(*janela->Q_Titulo), c.titulos);
            EXPECT_EQ(janela->Edit_Instrucao->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(janela->Lb_Instrucao->text(), QString::fromUtf8(c.descricao));
            // The return itself fixes the filters and the instruction, so none of the controls
            // that could change them may be used.
            for (QWidget* f : std::initializer_list<QWidget*>{janela->ComboBox1, janela->ComboBox2, janela->CheckBox1,
                                                              janela->DBLookupComboBox1, janela->B_Pesquisa,
                                                              janela->b_seleciona})
                EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
            // The order matters: adding fills the pending list, confirming writes it, and closing
            // lets the wizard commit. The InTransaction check after the click shows that the last
            // step took place.
            adiciona(*janela, c.instruido);
            confirma(*janela);
            janela->close();
        });
        (assistente.get()->*c.botao)->Click();
        EXPECT_TRUE(visto);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        EXPECT_FALSE(DataBase().InTransaction());
        // For the first case this is a single row: title 6, code 61 and the id of the return just
        // recorded. Title 5 was listed but not added, so it must not appear.
        EXPECT_EQ(instrucoes(), (QList<QVariantList>{{c.instruido, QString::fromLatin1(c.codigo).toInt(),
                                                      devolucao->id_devolucao_pedido}}));
        // The two types sit on different wizard pages, each with its own button to go on; it is
        // enough that one of them is enabled.
        EXPECT_TRUE(assistente->SpeedButton3->isEnabled() || assistente->SpeedButton8->isEnabled());
        // The global pointer to the window must be null again once it has closed, so nothing later
        // can reach the closed window through it.
        EXPECT_EQ(F_Instrucao_Titulo, nullptr);
    }
}

// Fixed: a partial return asked the bank to abate the whole return whatever the title still owed (350
// on a title of 200) and wrote the amount in whatever form came out ("350", "1850,4"). The abatement is
// capped at the title's open value, written as a clerk types it, and lowers the title by that much.
TEST_F(JanelasTitulosTest, TheAbatementOfAReturnIsCappedAtWhatTheTitleStillOwes)
{
    // The test above runs the same codes without these settings. Here they are needed so that an
    // amount goes with the instruction and the title's ABATIMENTO changes.
    exec(u"UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 1, TIPO_COMPLEMENTO = 'N', ATUALIZA_TITULO = 1, "
         "CAMPO_MODIFICACAO = 'V' WHERE CODIGO_INSTRUCAO_COBRANCA IN (61, 65)"_s);
    // At 2500 this title is larger than the return of 1850,40, which gives a case where the cap
    // does not apply.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (7, 1, 1, 'NF1234-3', 50, 2500, :V)"_s,
         {{u"V"_s, QDate::currentDate().addDays(30)}});
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7, 100)"_s);
    // The expected abatement is the smaller of the return's total and the title's open value, and
    // aberto is what remains. A return of 350 on a title of 200 gives 200 and leaves 0; 1850,40 on
    // 2500 gives 1850,40 and leaves 649,60. Each case takes another title, so no abatement builds
    // on an earlier one.
    struct Caso
    {
        int tipo;
        double nota; // the return's total
        qint64 titulo;
        const char* complemento;
        double abatimento;
        double aberto;
    } casos[] = {
        {0, 350, 6, "200,00", 200, 0},        // 350 on a title of 200
        {8, 350, 1, "100,00", 100, 0},        // another sale's title of 100
        {0, 1850.40, 7, "1.850,40", 1850.40, 649.60}, // within the title, with thousands
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // The total is changed on invoice 900 before the return is started, so that the new return
        // works with this case's amount.
        exec(u"UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :V WHERE SEQUENCIAL_NOTA_SAIDA = 900"_s, {{u"V"_s, c.nota}});
        ateGravar(c.tipo);
        whenModal([&](QWidget* w) {
            auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
            ASSERT_NE(janela, nullptr);
            adiciona(*janela, c.titulo);
            confirma(*janela);
            janela->close();
        });
        (c.tipo == 8 ? assistente->SpeedButton4 : assistente->B_Instrucao)->Click();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        // Filtered by title because the rows of earlier cases stay in the table. The inner join
        // yields nothing for an instruction without its link, so a missing link fails here too.
        EXPECT_EQ(rows(u"SELECT I.CODIGO_INSTRUCAO_COBRANCA, I.COMPLEMENTO, D.ID_DEVOLUCAO_PEDIDO FROM KORVA_FIN.INSTRUCAO_TITULO I "
                       "JOIN KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D ON D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER "
                       "WHERE I.SEQUENCIAL_TITULO_RECEBER = :T"_s,
                       {{u"T"_s, c.titulo}}),
                  (QList<QVariantList>{{c.tipo == 8 ? 65 : 61, QString::fromUtf8(c.complemento), devolucao->id_devolucao_pedido}}));
        EXPECT_DOUBLE_EQ(scalar(u"SELECT ABATIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                                {{u"T"_s, c.titulo}})
                             .toDouble(),
                         c.abatimento);
        // The open value comes from the database routine, not from a column, and results from a
        // subtraction. 2500 - 1850,40 need not be exactly 649,60 in binary, hence the tolerance,
        // while the stored abatement above is compared as a double.
        EXPECT_NEAR(scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T) FROM DUAL"_s, {{u"T"_s, c.titulo}}).toDouble(),
                    c.aberto, 0.001);
    }
}

// Fixed: the batch wrote in a transaction nobody had started, and a confirmation failing at its second
// title left the first one's instruction and link behind.
TEST_F(JanelasTitulosTest, AFailingConfirmationLeavesNoInstructionAndNoLink)
{
    ateGravar(0);
    // Lets the first link in and refuses the second: at the first insert the table is empty and
    // the condition is false, at the second it counts one row. That row is still uncommitted, but
    // the same connection sees it. The dotted name is quoted as a whole because it is the table's
    // full name in this database.
    scalarOf(handle, u"CREATE TRIGGER falha_ligacao BEFORE INSERT ON \"KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO\" "
                    "WHEN (SELECT COUNT(*) FROM \"KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO\") > 0 "
                    "BEGIN SELECT RAISE(ABORT, 'ligação recusada'); END"_s);
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
        ASSERT_NE(janela, nullptr);
        adiciona(*janela, 5);
        adiciona(*janela, 6);
        janela->b_confirmar->Click();
        // Checked while the window is still open, so the error comes from the confirmation itself
        // and not from closing.
        EXPECT_EQ(erros.size(), 1);
        EXPECT_EQ(janela->Q_Instrucao->RecordCount(), 2) << "the pending list stays for another try";
        janela->close();
    });
    assistente->B_Instrucao->Click();
    // Still a single error: closing after the failure must not raise another one.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(u"ligação recusada"_s));
    EXPECT_FALSE(DataBase().InTransaction());
    // The first title's instruction and link had already been accepted when the second failed, so
    // zero rows in both tables means they were undone as well.
    EXPECT_EQ(rowCount(u"KORVA_FIN.INSTRUCAO_TITULO"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"_s), 0);
}

// The receipts window opens on the return's client, locked; its write-offs are committed when it closes.
TEST_F(JanelasTitulosTest, TheReceiptWindowIsLockedOnTheClientAndItsWriteOffsStay)
{
    ateGravar(0);
    assistente->SpeedButton7Click();
    ASSERT_EQ(pagina(), 3);
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_Recebimento_Titulo*>(w);
        ASSERT_NE(janela, nullptr);
        EXPECT_TRUE(janela->devolucao);
        // False because the return is of type 0, which is a partial one.
        EXPECT_FALSE(janela->devolucao_integral);
        EXPECT_EQ(janela->ComboBox1->currentIndex(), 2);
        // Client 50 is the client of the titles added in SetUp.
        EXPECT_EQ(janela->Edit2->Value(), 50);
        EXPECT_EQ(janela->Label2->text(), u"Cliente A"_s);
        EXPECT_EQ(janela->DBLookupComboBox1->currentData().toInt(), 0);
        EXPECT_EQ(janela->DBLookupComboBox3->currentData().toInt(), 0);
        EXPECT_EQ(janela->DataBase->Date(), QDate::currentDate());
        for (QWidget* f : std::initializer_list<QWidget*>{janela->DBLookupComboBox1, janela->DBLookupComboBox3,
                                                          janela->DataBase, janela->ComboBox1, janela->Edit2,
                                                          janela->Edit_Mes, janela->b_cliente})
            EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
        // A wider list than the instruction batch gets for the same return, which is 5 and 6: this
        // window goes by client, so titles 1 and 2 of the other order appear as well.
        EXPECT_EQ(listados(*janela->Q_Titulo_Aberto), (std::set<qint64>{1, 2, 5, 6})) << "the client's open titles";
        EXPECT_TRUE(DataBase().InTransaction());
        // Two write-offs in one session, to show that the first does not end the transaction the
        // second one needs.
        baixa(*janela, 5);
        baixa(*janela, 6);
        janela->close();
    });
    assistente->B_BaixaTitulo->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_FALSE(DataBase().InTransaction());
    // Read after the window has closed and the transaction has ended, so these rows are committed:
    // 150 for title 5 and 200 for title 6, both marked as written off.
    EXPECT_EQ(recebimentos(), (QList<QVariantList>{{5, 150.0, 1}, {6, 200.0, 1}}));
    EXPECT_EQ(F_Recebimento_Titulo, nullptr);
    EXPECT_TRUE(assistente->SpeedButton10->isEnabled());
}

// Fixed: a write-off failing after another one undid every write-off of the session without a word.
// It undoes itself alone and says so; the earlier one is committed when the window closes.
TEST_F(JanelasTitulosTest, AFailureInTheReceiptWindowUndoesThatReceiptAloneAndSaysSo)
{
    ateGravar(0);
    // The condition names title 6, so the write-off of title 5 goes through and only the one after
    // it fails.
    scalarOf(handle, u"CREATE TRIGGER falha_recebimento BEFORE INSERT ON \"KORVA_FIN.RECEBIMENTO_FATURA\" "
                    "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 6 BEGIN SELECT RAISE(ABORT, 'recebimento recusado'); END"_s);
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_Recebimento_Titulo*>(w);
        ASSERT_NE(janela, nullptr);
        baixa(*janela, 5);
        // Answers the warning that reports the undone receipt. It is queued before baixa(), since
        // the warning appears inside its click.
        dialogs->queue(DialogButton::Ok);
        baixa(*janela, 6);
        EXPECT_TRUE(DataBase().InTransaction()) << "the return's transaction goes on";
        janela->close();
    });
    assistente->SpeedButton7Click();
    assistente->B_BaixaTitulo->Click();
    // One error for the refused receipt; the commit when the window closes must add none.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(u"recebimento recusado"_s));
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
    EXPECT_EQ(dialogs->shown().last().text,
              u"Falha na gravação: foi desfeito o recebimento do título NF1234-2 (200,00). Os recebimentos já gravados "
              "nesta devolução continuam gravados."_s);
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(recebimentos(), (QList<QVariantList>{{5, 150.0, 1}}));
    // The title must be open again too, not just lack a receipt.
    EXPECT_TRUE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6"_s).isNull());
}

// Fixed: closing the bank-receipt dialog or cancelling the cheque dialog rolled back the return's
// transaction, taking the write-off made before them; the bank dialog's OK committed it midway. The
// dialogs work inside it: the earlier write-off and the bank receipt are committed together when the
// receipts window closes, and a cancelled cheque leaves nothing.
TEST_F(JanelasTitulosTest, TheReceiptDialogsKeepTheReturnsEarlierWriteOff)
{
    // Types 2, 3 and 4 all refer to account 30 and history 50. The bank, branch, account, movement
    // kind and history behind them are added first, so that the references lead to existing rows.
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')"_s);
    exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, 29, 'Centro', 77)"_s);
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
         "NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (30, 1, 341, 29, '12345', 'Movimento', 'S')"_s);
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (5, 'Depósito', 'C')"_s);
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
         "VALUES (50, 'Recebimento de títulos', 5)"_s);
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, "
         "CODIGO_HISTORICO_BANCARIO) VALUES (2, 'Banco', 'B', 1, 30, 50), (3, 'Cheque', 'C', 1, 30, 50), "
         "(4, 'Conversão', 'V', 1, 30, 50)"_s);
    ateGravar(0);
    // The receipt of a type on title 6, its dialog handled by acao.
    const auto recebe = [this](TF_Recebimento_Titulo& janela, int tipo, const std::function<void(QWidget*)>& acao) {
        // The same steps as baixa(), with the type as a parameter and the dialog left to the
        // caller. It works on title 6 throughout, so title 5's receipt stays untouched as the sign
        // of whether the transaction survived.
        janela.Edit3->setValue(tipo);
        ASSERT_TRUE(janela.Edit3Exit());
        ASSERT_TRUE(janela.Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 6));
        // Registered while the receipts window's own callback is still running, so the dialog
        // opens and closes within that callback.
        whenModal(acao);
        janela.b_baixar->Click();
    };
    // Reads inside the open transaction: the count is 1 after the write-off and would fall to 0 if
    // a dialog rolled everything back.
    const auto baixaDe5 = [this] {
        return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 5"_s).toInt();
    };
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_Recebimento_Titulo*>(w);
        ASSERT_NE(janela, nullptr);
        // The write-off at stake. Each of the dialogs below is ended in a different way, and after
        // each dismissal this receipt must still be there and the transaction open.
        baixa(*janela, 5);
        ASSERT_EQ(baixaDe5(), 1);
        recebe(*janela, 2, [](QWidget* banco) {
            ASSERT_NE(qobject_cast<TF_Recebimento_Titulo_Banco*>(banco), nullptr);
            banco->close();
        });
        EXPECT_EQ(baixaDe5(), 1) << "closing the bank dialog";
        EXPECT_TRUE(DataBase().InTransaction());
        recebe(*janela, 3, [](QWidget* cheque) {
            auto* c = qobject_cast<TF_Recebimento_Titulo_Cheque*>(cheque);
            ASSERT_NE(c, nullptr);
            c->B_Cancela->Click();
        });
        EXPECT_EQ(baixaDe5(), 1) << "cancelling the cheque dialog";
        EXPECT_TRUE(DataBase().InTransaction());
        recebe(*janela, 4, [](QWidget* conversao) {
            auto* c = qobject_cast<TF_Recebimento_Titulo_Conversao*>(conversao);
            ASSERT_NE(c, nullptr);
            c->B_Cancela->Click();
        });
        EXPECT_EQ(baixaDe5(), 1) << "cancelling the conversion dialog";
        EXPECT_TRUE(DataBase().InTransaction());
        // The same type as the first dialog, now accepted. Title 6 is still open because none of
        // the dismissed dialogs wrote it off.
        recebe(*janela, 2, [](QWidget* banco) {
            auto* b = qobject_cast<TF_Recebimento_Titulo_Banco*>(banco);
            ASSERT_NE(b, nullptr);
            b->B_OK->Click();
            // An accepted dialog has closed by itself. One still visible would keep b_baixar's
            // click from returning, and the test would hang instead of failing.
            if (b->isVisible())
                b->close(); // refused: the failure is in erros
        });
        EXPECT_TRUE(DataBase().InTransaction()) << "the bank dialog's OK leaves the return's transaction open";
        janela->close();
    });
    assistente->SpeedButton7Click();
    assistente->B_BaixaTitulo->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Much is checked inside callbacks, so a dialog that never opened would go unnoticed without
    // this.
    EXPECT_TRUE(modalActionsDone());
    EXPECT_FALSE(DataBase().InTransaction());
    // Title 6 is absent here because its bank receipt is kept in RECEBIMENTO_TITULO, which the
    // next query reads.
    EXPECT_EQ(recebimentos(), (QList<QVariantList>{{5, 150.0, 1}}));
    // Follows the bank receipt to its movement and its title: 200 received, 200 moved on account
    // 30, and the title marked as written off.
    EXPECT_EQ(rows(u"SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO, M.VALOR, M.SEQUENCIAL_CONTA_CORRENTE, "
                   "CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END FROM KORVA_FIN.RECEBIMENTO_TITULO R "
                   "JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO "
                   "JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"_s),
              (QList<QVariantList>{{6, 200.0, 200.0, 30, 1}}));
    // One movement, from the accepted dialog; the bank dialog that was closed earlier left none.
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.CHEQUE_PRE"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s), 0);
}

// Closing either window without acting leaves nothing, and no transaction open.
TEST_F(JanelasTitulosTest, ClosingEitherWindowWithoutActingLeavesNothing)
{
    ateGravar(0);
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
        ASSERT_NE(janela, nullptr);
        // Adds a title but does not confirm it, so the window closes with a pending entry that
        // must not reach the tables.
        adiciona(*janela, 5);
        janela->close();
    });
    assistente->B_Instrucao->Click();
    // Registered after the first window has come and gone, so that each callback meets the window
    // it expects.
    whenModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TF_Recebimento_Titulo*>(w), nullptr);
        w->close();
    });
    assistente->SpeedButton7Click();
    assistente->B_BaixaTitulo->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_FALSE(DataBase().InTransaction());
    for (const char* tabela : {"KORVA_FIN.INSTRUCAO_TITULO", "KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO",
                               "KORVA_FIN.RECEBIMENTO_FATURA"})
        EXPECT_EQ(rowCount(QString::fromLatin1(tabela)), 0) << tabela;
}

// Fixed: after a write-off or an instruction the cancel still promised to undo everything and undid
// nothing. Once money moved no undo is offered: the user is told what stays, and the books keep it.
TEST_F(JanelasTitulosTest, AfterMoneyMovedTheCancelOffersNoUndoAndSaysWhatStays)
{
    // One kind of follow-up, the cancel button of the page it leaves the wizard on, and the phrase
    // the message must use for what stays.
    struct Caso
    {
        const char* nome;
        std::function<void()> segue; // the follow-up, through its page
        SpeedButton* TF_DevolucaoMercadoriaAssistente::*cancelar;
        QString fica;
    } casos[] = {
        {"write-off",
         [this] {
             whenModal([this](QWidget* w) {
                 auto* janela = qobject_cast<TF_Recebimento_Titulo*>(w);
                 ASSERT_NE(janela, nullptr);
                 baixa(*janela, 5);
                 janela->close();
             });
             assistente->SpeedButton7Click();
             assistente->B_BaixaTitulo->Click();
         },
         &TF_DevolucaoMercadoriaAssistente::SpeedButton29, u"o recebimento do título NF1234-1 (150,00)"_s},
        {"instruction",
         [this] {
             whenModal([this](QWidget* w) {
                 auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
                 ASSERT_NE(janela, nullptr);
                 adiciona(*janela, 6);
                 confirma(*janela);
                 janela->close();
             });
             assistente->B_Instrucao->Click();
         },
         &TF_DevolucaoMercadoriaAssistente::SpeedButton26, u"a instrução de cobrança 61 no título NF1234-2"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases return the same order, and the first return is not undone; the second is a
        // record of its own with its own id.
        ateGravar(0);
        c.segue();
        ASSERT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        // Taken after the follow-up, whose own messages count too, so the difference below is due
        // to the cancel alone.
        const qsizetype vistos = dialogs->shown().size();
        dialogs->queue(DialogButton::Ok);
        (assistente.get()->*c.cancelar)->Click();
        ASSERT_EQ(dialogs->shown().size(), vistos + 1) << "no question, only what stays";
        // The whole text is compared. For the write-off it names the return's id, order 100 and
        // the receipt of NF1234-1 for 150,00; for the instruction, code 61 on NF1234-2.
        EXPECT_EQ(dialogs->shown().last().text,
                  u"Esta devolução não pode mais ser desfeita. Permanecem gravados:\n- a devolução %1 do pedido 100\n- "_s
                          .arg(devolucao->id_devolucao_pedido)
                      + c.fica + u"\nConclua o assistente."_s);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(devolucao->Q_WorkItemPedido->RecordCount(), 2) << "the return stays in the window";
        // Counted by id, since by the second case the table also holds the return of the first.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I"_s,
                         {{u"I"_s, devolucao->id_devolucao_pedido}})
                      .toInt(),
                  1);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 100 AND TIPO_DEVOLUCAO = 'D'"_s)
                      .toInt(),
                  2);
    }
    // Both follow-ups outlive both cancels. The instruction is linked to the second return, which
    // devolucao still holds after the loop.
    EXPECT_EQ(recebimentos(), (QList<QVariantList>{{5, 150.0, 1}}));
    EXPECT_EQ(instrucoes(), (QList<QVariantList>{{6, 61, devolucao->id_devolucao_pedido}}));
    EXPECT_FALSE(DataBase().InTransaction());
}

} // namespace
