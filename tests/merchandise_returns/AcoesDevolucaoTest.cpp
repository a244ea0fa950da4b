// The wizard's actions on titles: what the instruction and receipt windows are given, a window that
// fails, and the payable title linked to the return in the title's own save.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "dbserver/ServerSession.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/RawSql.h"

#include <QDate>

#include <stdexcept>

namespace {

// Collects in erros whatever reaches the application's exception handler. A handler called
// directly throws into the test, while a button's Click() takes the guarded way, so tests that
// look at erros depend on a Click() somewhere on the path.
class AcoesTest : public DevolucaoTest
{
protected:
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        // Set after the base set-up and holding this, so it has to be removed before the fixture
        // goes.
        setApplicationExceptionHandler([this](std::exception_ptr e) { erros << exceptionMessage(e); });
    }
    void TearDown() override
    {
        // Removed before the base tear-down, so an error raised while that runs cannot write into
        // erros.
        setApplicationExceptionHandler({});
        DevolucaoTest::TearDown();
    }
    /// The road to page 0 with reason 1, the return recorded.
    void ateGravar(int tipo, int extensao = 0)
    {
        novaDevolucao(tipo, extensao);
        assistente->FormShow();
        assistente->CurrencyEdit1->setValue(1);
        // setValue only changes the number; the exit handler is what accepts it, so it is called
        // by hand as the focus would do.
        assistente->CurrencyEdit1Exit();
        assistente->SpeedButton14Click();
        // Type 8 has one more step, where the other sale (order 200) is named before the return
        // can be recorded.
        if (tipo == 8) {
            assistente->CurrencyEdit2->setValue(200);
            assistente->CurrencyEdit2Exit();
            assistente->SpeedButton39Click();
        }
        // Comes last because it records the return with the reason, and for type 8 the other
        // order, entered above.
        grava();
    }
    QStringList erros;
};

TEST_F(AcoesTest, AbatementReturnInstructsOnTheOtherSalesTitles)
{
    ateGravar(8);
    assistente->SpeedButton2Click();
    ASSERT_EQ(assistente->PageControl1->ActivePageIndex(), 5);
    PreparoInstrucao visto;
    // Replaces the opening of the window, so nothing modal appears and the test sees just what the
    // wizard would have passed on.
    assistente->MostraInstrucaoTitulo = [&](const PreparoInstrucao& p) { visto = p; };
    assistente->SpeedButton4->Click();
    // The instruction goes to the other sale named in ateGravar, not to order 100, whose goods
    // came back.
    EXPECT_EQ(visto.sequencialPedido, 200);
    EXPECT_EQ(visto.codigo, u"65"_s);
    EXPECT_EQ(visto.descricao, u"Abatimento outra venda"_s);
    EXPECT_TRUE(visto.travaSelecao);
    // The window must be given the same selection the wizard's own query uses, so both show the
    // same titles.
    EXPECT_EQ(visto.sql, devolucao->Q_InstrucaoTitulo->SQL.Text());
    EXPECT_TRUE(assistente->SpeedButton8->isEnabled());
    EXPECT_TRUE(assistente->SpeedButton11->isEnabled()) << "only the back buttons of pages 1 and 9 close";
    // The action cannot be repeated and the way on is open: the page's buttons have moved to the
    // state after the window.
    EXPECT_FALSE(assistente->SpeedButton5->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton37->isEnabled());
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(AcoesTest, KindsWithoutAnInstructionCodeOpenItEmpty)
{
    // Three kinds for which the wizard has no instruction to suggest; the user chooses it in the
    // window.
    for (int tipo : {2, 5, 7}) {
        SCOPED_TRACE(tipo);
        novaDevolucao(tipo);
        assistente->FormShow();
        PreparoInstrucao visto;
        // Filled beforehand so that the empty results below prove two things: the window was
        // called, and it was given blanks.
        visto.codigo = u"x"_s;
        visto.descricao = u"x"_s;
        assistente->MostraInstrucaoTitulo = [&](const PreparoInstrucao& p) { visto = p; };
        // The handler is called without recording the return first: what it prepares depends on
        // the kind and the order, not on the page reached.
        assistente->B_InstrucaoClick();
        EXPECT_TRUE(visto.codigo.isEmpty());
        EXPECT_TRUE(visto.descricao.isEmpty());
        // Without another sale in play, the instruction is for the returned order itself.
        EXPECT_EQ(visto.sequencialPedido, 100);
    }
}

// A window that fails reports it, and the page's buttons change as after the window closed.
TEST_F(AcoesTest, AFailingWindowReportsItAndTheButtonsMoveOn)
{
    ateGravar(0);
    assistente->SpeedButton2Click();
    assistente->MostraInstrucaoTitulo = [](const PreparoInstrucao&) {
        throw std::runtime_error("janela de instruções recusada");
    };
    // Goes through the button, so the exception takes the route of a real click to the
    // application's handler instead of ending the test.
    assistente->B_Instrucao->Click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(u"janela de instruções recusada"_s));
    EXPECT_TRUE(assistente->SpeedButton3->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton5->isEnabled());

    PreparoRecebimento recebimento;
    // The receipt is whole for kinds 0 and 1 with extension 1. Kind 0 with extension 0 and kind 3
    // with extension 1 are not, so neither value decides alone. The first element names std::tuple
    // because it fixes the type the other braces are built into.
    for (const auto& [tipo, extensao, integral] : {std::tuple{0, 1, true}, {1, 1, true}, {0, 0, false}, {3, 1, false}}) {
        SCOPED_TRACE(tipo);
        novaDevolucao(tipo, extensao);
        assistente->FormShow();
        assistente->MostraRecebimentoTitulo = [&](const PreparoRecebimento& r) { recebimento = r; };
        assistente->B_BaixaTituloClick();
        EXPECT_EQ(recebimento.codigoCliente, 50);
        EXPECT_EQ(recebimento.razaoSocial, u"Cliente A"_s);
        EXPECT_EQ(recebimento.integral, integral);
        // As on the instruction page, the action's button goes off and the way on comes on once
        // the window has returned.
        EXPECT_FALSE(assistente->SpeedButton12->isEnabled());
        EXPECT_TRUE(assistente->SpeedButton10->isEnabled());
    }
}

// The payable title of a type 7 return, with what the register needs to save one.
class TituloPagarDevolucaoTest : public AcoesTest
{
protected:
    void SetUp() override
    {
        AcoesTest::SetUp();
        // The session works as MARIA, so the company and title-species rows below are written for
        // that user.
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 1"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1)"_s);
        // Selects company 1 once the row that gives MARIA access to it exists.
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (3, 'DUP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO VALUES (3, 'MARIA')"_s);
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Cliente A', 1)"_s);
        // The customer of the return must also exist as a supplier, since the money is now owed to
        // them: supplier 50 shares entity 100 with the customer.
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (50, 'A', 100, 'Cliente A')"_s);
        // Last, so that the wizard starts with the register's data in place and stops with a type
        // 7 return recorded.
        ateGravar(7);
    }
    /// Answers the payable-title detail window: fills what the return does not give and saves, or
    /// leaves without saving.
    void respondeTitulo(bool salva)
    {
        // Only prepares the answer: it runs later, when the wizard opens the window, and therefore
        // takes salva by value.
        whenModal([this, salva](QWidget* janela) {
            auto* detalhe = qobject_cast<TF_Titulo_Pagar_Detalhe*>(janela);
            ASSERT_NE(detalhe, nullptr);
            EXPECT_FALSE(detalhe->b_parcela->isEnabled());
            Query& t = *detalhe->MainTable;
            // Supplier and value come from the return, before the test fills anything in.
            EXPECT_EQ(t.FieldByName(u"CODIGO_FORNECEDOR"_s).AsInteger(), 50);
            EXPECT_EQ(t.FieldByName(u"VALOR"_s).AsFloat(), 350);
            t.FieldByName(u"NUMERO_TITULO"_s).setAsString(u"DEV-1"_s);
            t.FieldByName(u"SEQUENCIAL_ESPECIE_TITULO"_s).setAsInteger(3);
            t.FieldByName(u"CODIGO_ESPECIE"_s).setAsString(u"DUP"_s);
            t.FieldByName(u"CODIGO_INDICE"_s).setAsInteger(1);
            // Counted from today, so the title is not overdue whenever the tests run.
            t.FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(QDate::currentDate().addDays(10));
            t.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(QDate::currentDate().addDays(10));
            if (salva) {
                detalhe->B_Grava->Click();
            } else {
                // Leaving with changes asks whether to save, and the answer has to be waiting
                // before the click.
                dialogs->queue(DialogButton::No);
                detalhe->B_Sair->Click();
            }
            // A completed save or exit has already hidden the window. Without this way out, a
            // refused save would leave the modal window open and the test hanging.
            if (detalhe->isVisible()) {
                // A refused save keeps the window: leave it without saving.
                dialogs->queue(DialogButton::No);
                detalhe->B_Sair->Click();
            }
        });
    }
    QList<QVariantList> ligacoes()
    {
        // Joined to the title, so a link whose title does not exist gives no row: one row proves
        // both halves were written.
        return rows(u"SELECT L.ID_DEVOLUCAO_PEDIDO, L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO FROM "
                    "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR L, KORVA_FIN.TITULO_PAGAR T "
                    "WHERE T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR"_s);
    }
};

TEST_F(TituloPagarDevolucaoTest, UnsavedTitleLinksNothingAndTheWizardWaits)
{
    // SetUp left the wizard just before the step that opens the title window, so the answer is
    // prepared first and the click triggers it.
    respondeTitulo(false);
    assistente->SpeedButton2Click();
    // 0 means no title yet. While it is 0 the wizard keeps its "&Avançar" caption and its buttons,
    // so the step can be tried again.
    EXPECT_EQ(assistente->gerou_titulo, 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"_s), 0);
    EXPECT_EQ(assistente->SpeedButton2->Caption(), u"&Avançar"_s);
    for (SpeedButton* b : {assistente->SpeedButton2, assistente->SpeedButton1, assistente->SpeedButton25})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(TituloPagarDevolucaoTest, SavedTitleIsLinkedOnceWithItsOwnKey)
{
    // A title of another return sits first in the register: the link must not take it.
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR, "
         "VALOR) VALUES (90, 1, 'OUTRO', 50, 1)"_s);
    // Sets the sequence so that the new title gets 101, a key that cannot be confused with the 90
    // already there.
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR'"_s);
    respondeTitulo(true);
    assistente->SpeedButton2Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    ASSERT_EQ(ligacoes().size(), 1);
    // 101 is the key of the title just saved; taking the register's first row would give 90 and
    // "OUTRO".
    EXPECT_EQ(ligacoes()[0], (QVariantList{devolucao->id_devolucao_pedido, 101, u"DEV-1"_s}));
    EXPECT_EQ(assistente->gerou_titulo, 101);
    EXPECT_EQ(assistente->SpeedButton2->Caption(), u"&Concluir"_s);
    EXPECT_FALSE(assistente->SpeedButton1->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton25->isEnabled());
    EXPECT_FALSE(assistente->B_GerarPedido->isEnabled());
    // Title and link were committed together, and no transaction is left open for the next step.
    EXPECT_FALSE(DataBase().InTransaction());
    // The same button now finishes the wizard, as its caption says.
    assistente->SpeedButton2Click();
    EXPECT_TRUE(devolucao->assistente_concluido);
}

TEST_F(TituloPagarDevolucaoTest, FailingLinkLeavesNoTitle)
{
    // Makes the link's insert fail inside the title's save. The quotes take in the dot because
    // schema and table form a single name in this SQLite database.
    scalarOf(handle, u"CREATE TRIGGER falha_ligacao BEFORE INSERT ON \"KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR\" "
                    "BEGIN SELECT RAISE(ABORT, 'ligação recusada'); END"_s);
    respondeTitulo(true);
    assistente->SpeedButton2Click();
    // The wizard's handler is called directly, but the failing save is a Click() inside the
    // title's window, so the error is caught and reported there. The window stays open and
    // respondeTitulo then leaves it.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(u"ligação recusada"_s));
    // The title was part of the same save, so it has to be rolled back along with the refused
    // link.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"_s), 0);
    EXPECT_EQ(assistente->gerou_titulo, 0);
    EXPECT_FALSE(DataBase().InTransaction());
}

// Fixed: with a payable title saved on page 9 the cancel still promised to undo everything and undid
// nothing (the title, its link and the return stayed; a second run made a second title). No undo is
// offered: the user is told what stays, and the wizard stays to be finished.
TEST_F(TituloPagarDevolucaoTest, AfterAPayableTitleTheCancelSaysWhatStays)
{
    // Starts a new return of type 6 over the type 7 one from SetUp, because this kind leads to
    // page 9.
    ateGravar(6);
    assistente->SpeedButton2Click();
    ASSERT_EQ(pagina(), 9);
    respondeTitulo(true);
    assistente->SpeedButton37->Click();
    ASSERT_EQ(ligacoes().size(), 1);
    EXPECT_FALSE(assistente->SpeedButton37->isEnabled()) << "no second title";
    const QVariantList ligacao = ligacoes()[0];
    // One Ok is enough because the message is a notice; it does not ask whether to undo.
    dialogs->queue(DialogButton::Ok);
    assistente->SpeedButton36->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(dialogs->shown().last().text,
              u"Esta devolução não pode mais ser desfeita. Permanecem gravados:\n- a devolução %1 do pedido 100\n- "
              "o título a pagar DEV-1 (350,00)\nConclua o assistente."_s.arg(devolucao->id_devolucao_pedido));
    // The same link with the same title key as before: the cancel neither removed it nor made
    // another.
    EXPECT_EQ(ligacoes(), (QList<QVariantList>{ligacao}));
    EXPECT_EQ(ligacao[0], devolucao->id_devolucao_pedido);
    EXPECT_EQ(devolucao->Q_WorkItemPedido->RecordCount(), 2);
    EXPECT_FALSE(devolucao->assistente_concluido);
    assistente->SpeedButton34Click();
    EXPECT_TRUE(devolucao->assistente_concluido);
}

} // namespace
