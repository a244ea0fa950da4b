// The wizard's pages: the road of every kind of return with its return and instruction codes, the
// reason and abatement pages, the created-only wizard and the manual export button.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "framework/search/SearchDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

// Index of the wizard page now showing, the number the page expectations compare with. It reads
// through `assistente`, so a wizard must exist; SetUp and novaDevolucao both leave one.
int DevolucaoTest::pagina() const
{
    return assistente->PageControl1->ActivePageIndex();
}

namespace {

// Runs one script over a table of kinds: give a reason, record on page 0, go forward. Window and
// wizard are rebuilt for each row, but the database is not, so returns recorded by earlier rows
// are still there.
TEST_F(DevolucaoTest, EveryKindFollowsItsRoadWithItsCodes)
{
    // Order 100 moves to category 2 so that the loop can switch that category between 'B' and 'V'
    // while category 1, which the other orders use, keeps its operation.
    exec(u"UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 100"_s);
    // The instruction codes are those the fixture puts in KORVA_FIN.PARAMETROS, so the two must
    // change together. Weight loss turns the recorded code into Q for types 0 and 1, but the
    // instruction differs: type 0 gets 64, while type 1 with extent 1 keeps 62.
    struct Caso
    {
        int tipo;
        int extensao;
        bool quebra;
        bool bonificacao;
        int inicio;     // page shown first
        int aposMotivo; // after the reason page's forward (-1: the kind starts elsewhere)
        int aposGravar; // after page 0's forward once recorded (-1: finished)
        const char* codigo;
        const char* instrucao;
        const char* fimPagina1; // caption of page 1's finish button when the road passes it
    } casos[] = {
        {0, 0, false, false, 6, 0, 1, "D", "61", "&Concluir"},
        {0, 1, false, false, 6, 0, 1, "D", "62", "&Concluir"},
        {0, 0, true, false, 6, 0, 1, "Q", "64", "&Concluir"},
        {1, 0, false, false, 6, 0, 4, "R", "61", nullptr},
        {1, 1, true, false, 6, 0, 4, "Q", "62", nullptr},
        {3, 0, false, false, 6, 0, 1, "B", "63", "&Concluir"},
        {4, 0, false, true, 6, 0, -1, "B", "63", nullptr},
        {4, 0, false, false, 6, 0, 1, "B", "63", "&Avançar >"},
        {6, 0, false, false, 6, 0, 9, "D", "64", nullptr},
        {8, 0, false, false, 6, 10, 5, "O", "65", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " extensão " << c.extensao << " quebra " << c.quebra
                                        << " bonificação " << c.bonificacao);
        // Set on each pass, because an earlier row may have left 'B' behind. It decides the road
        // of type 4: with 'B' the wizard finishes once recorded, with 'V' it goes on to page 1.
        exec(u"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = :O WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"_s,
             {{u"O"_s, c.bonificacao ? u"B"_s : u"V"_s}});
        novaDevolucao(c.tipo, c.extensao, c.quebra);
        assistente->FormShow();
        EXPECT_EQ(pagina(), c.inicio);
        EXPECT_EQ(devolucao->assistente_ativo, 1);
        EXPECT_FALSE(assistente->SpeedButton14->isEnabled());
        assistente->CurrencyEdit1->setValue(1);
        // The exit handler is called by hand, since setting the value in code moves no focus. It
        // looks up the reason's name and enables the forward button, which was still disabled
        // above.
        assistente->CurrencyEdit1Exit();
        EXPECT_EQ(assistente->Label16->text(), u"Avaria"_s);
        assistente->SpeedButton14Click();
        EXPECT_EQ(pagina(), c.aposMotivo);
        // Type 8 makes a detour through page 10 to name the order to be abated, then joins the
        // others at page 0. Order 200 is the one the fixture builds to be accepted there.
        if (c.tipo == 8) {
            assistente->CurrencyEdit2->setValue(200);
            assistente->CurrencyEdit2Exit();
            assistente->SpeedButton39Click();
            EXPECT_EQ(pagina(), 0);
        }
        EXPECT_FALSE(assistente->SpeedButton2->isEnabled()) << "forward waits for the recording";
        EXPECT_TRUE(assistente->SpeedButton1->isEnabled());
        grava();
        // Recording swaps the buttons: forward opens, while back and the record button close, so
        // the same return cannot be recorded a second time from this page.
        EXPECT_TRUE(assistente->SpeedButton2->isEnabled());
        EXPECT_FALSE(assistente->SpeedButton1->isEnabled());
        EXPECT_FALSE(assistente->B_GerarPedido->isEnabled());
        EXPECT_EQ(assistente->tipo_devolucao, QLatin1String(c.codigo));
        EXPECT_EQ(assistente->CodigoInstrucao(), QLatin1String(c.instrucao));
        // Earlier rows' returns remain in the table, so the new one is found as the highest id.
        // The code is then checked twice, in the wizard and in the stored row.
        EXPECT_EQ(devolucao->id_devolucao_pedido, scalar(u"SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM KORVA_VEN.DEVOLUCAO_PEDIDO"_s).toDouble());
        EXPECT_EQ(scalar(u"SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I"_s,
                         {{u"I"_s, devolucao->id_devolucao_pedido}})
                      .toString(),
                  QLatin1String(c.codigo));
        assistente->SpeedButton2Click();
        if (c.aposGravar < 0) {
            EXPECT_TRUE(devolucao->assistente_concluido);
            continue;
        }
        EXPECT_EQ(pagina(), c.aposGravar);
        EXPECT_FALSE(devolucao->assistente_concluido);
        // The caption shows whether page 1 ends the road: type 4 without bonus continues from
        // there, the others finish. fromUtf8 is needed for the "ç"; the plain codes above manage
        // with QLatin1String.
        if (c.fimPagina1) {
            EXPECT_EQ(assistente->SpeedButton3->Caption(), QString::fromUtf8(c.fimPagina1));
            EXPECT_FALSE(assistente->SpeedButton3->isEnabled());
        }
    }
}

// Types 2 and 5 are left out of the table above because neither gets as far as recording a return.
TEST_F(DevolucaoTest, KindsThatSkipOrStopAtTheReasonPage)
{
    // Type 2 starts on page 5, its finish disabled until the instruction ran; nothing is recorded.
    novaDevolucao(2);
    assistente->FormShow();
    EXPECT_EQ(pagina(), 5);
    EXPECT_FALSE(assistente->SpeedButton11->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton8->isEnabled());
    EXPECT_EQ(assistente->SpeedButton8->Caption(), u"&Concluir"_s);
    // Going back on the first page of the road must leave the wizard where it is.
    assistente->VoltarClick();
    EXPECT_EQ(pagina(), 5);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 0);

    // Type 5 never leaves page 6 but by cancelling.
    novaDevolucao(5);
    assistente->FormShow();
    // The reason is a valid one, so it is the kind, not a missing reason, that keeps the wizard on
    // page 6.
    assistente->CurrencyEdit1->setValue(1);
    assistente->CurrencyEdit1Exit();
    assistente->SpeedButton14Click();
    EXPECT_EQ(pagina(), 6);
}

// Uses the type 0 wizard made by SetUp. Zero counts as no reason and blocks the way; a code with
// no row, such as 77, only leaves the name empty and still lets the user go on.
TEST_F(DevolucaoTest, ReasonZeroAsksForOneAndAnUnknownCodeIsAcceptedBlank)
{
    assistente->FormShow();
    // The answer is queued first because the message appears inside the exit handler.
    dialogs->queue(DialogButton::Ok);
    assistente->CurrencyEdit1->setValue(0);
    assistente->CurrencyEdit1Exit();
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown()[0].text, u"É necessário informar o motivo da Devolução! "_s);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::Information);
    EXPECT_FALSE(assistente->SpeedButton14->isEnabled());
    EXPECT_EQ(assistente->Label16->text(), u"-"_s);

    assistente->CurrencyEdit1->setValue(77);
    assistente->CurrencyEdit1Exit();
    EXPECT_EQ(assistente->Label16->text(), QString());
    EXPECT_TRUE(assistente->SpeedButton14->isEnabled());
}

TEST_F(DevolucaoTest, AbatementOrderMustBeOfTheClientAndAgentWithOpenTitles)
{
    novaDevolucao(8);
    assistente->FormShow();
    // Order 300 has another agent, 400 a paid title, 500 another client, and 999 does not exist.
    // Order 300 comes again after the accepted 200 to show that a refusal disables the button once
    // more.
    struct Caso
    {
        double pedido;
        bool aceito;
    } casos[] = {{300, false}, {400, false}, {500, false}, {999, false}, {200, true}, {300, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        assistente->CurrencyEdit2->setValue(c.pedido);
        assistente->CurrencyEdit2Exit();
        EXPECT_EQ(assistente->SpeedButton39->isEnabled(), c.aceito);
    }
    EXPECT_EQ(assistente->sequencial_pedido_abatimento, 200) << "a refused order keeps the earlier one";
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "refused silently";

    // The search lists only the orders the check accepts, the client and agent bound as values.
    QStringList listados;
    // Registered before the click, because the search is modal and the click returns only when it
    // closes. The action must therefore close the window itself.
    whenModal([&](QWidget* janela) {
        auto* pesquisa = qobject_cast<SearchDialog*>(janela);
        ASSERT_NE(pesquisa, nullptr);
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            listados << pesquisa->Query.Fields(0).AsString();
        pesquisa->B_Cancela->Click();
    });
    assistente->SpeedButton38Click();
    EXPECT_EQ(listados, QStringList{u"200"_s});

    // A returned order without an agent finds no order, where a spliced text would not even run.
    exec(u"UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = NULL WHERE SEQUENCIAL_PEDIDO = 100"_s);
    listados.clear();
    whenModal([&](QWidget* janela) {
        auto* pesquisa = qobject_cast<SearchDialog*>(janela);
        ASSERT_NE(pesquisa, nullptr);
        // In SQL a comparison with NULL is not true for any row, so even order 200, accepted
        // earlier, no longer matches.
        EXPECT_TRUE(pesquisa->Query.IsEmpty());
        pesquisa->B_Cancela->Click();
    });
    assistente->SpeedButton38Click();
    assistente->CurrencyEdit2->setValue(200);
    assistente->CurrencyEdit2Exit();
    EXPECT_FALSE(assistente->SpeedButton39->isEnabled());
}

TEST_F(DevolucaoTest, CreatedOnlyWizardTouchesNothing)
{
    const int antes = rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s);
    // Built without a return window and never shown, so the values below are those the constructor
    // leaves.
    TF_DevolucaoMercadoriaAssistente so(nullptr);
    EXPECT_FALSE(so.titulo_devolucao);
    EXPECT_EQ(so.pedido, 0);
    EXPECT_EQ(so.gerou_titulo, 0);
    EXPECT_EQ(so.sequencial_pedido_abatimento, 0);
    EXPECT_TRUE(so.tipo_devolucao.isEmpty());
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), antes);
    // The return window given to another wizard is left as it was.
    EXPECT_EQ(devolucao->assistente_ativo, 0);
}

TEST_F(DevolucaoTest, ManualExportOnlyForMethodE)
{
    novaDevolucao(1);
    assistente->FormShow();
    // The match is exact: the lower-case spelling and a null setting both hide the button.
    for (const auto& [metodo, visivel] : {std::pair{u"METODO_E"_s, true}, {u"METODO_F"_s, false}, {u"metodo_e"_s, false},
                                          {QString(), false}}) {
        SCOPED_TRACE(metodo.toStdString());
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M"_s, {{u"M"_s, metodo}});
        // The same wizard serves all the rows, so the setting has to be read at each click and not
        // once at the start.
        assistente->SpeedButton15Click();
        EXPECT_EQ(assistente->PageControl1->ActivePageIndex(), 8);
        // isHidden looks at the button's own state; isVisible would also be false merely because
        // the wizard's window is not on screen.
        EXPECT_EQ(!assistente->b_ExpManual->isHidden(), visivel);
    }
}

// Pages 2 and 3 lie on no kind's road from the start; their own buttons still lead between them.
TEST_F(DevolucaoTest, FullReturnPagesTwoAndThree)
{
    // Extent 1 is what makes the instruction below 62, the code for a whole return, instead of 61.
    novaDevolucao(0, 1);
    assistente->FormShow();
    assistente->SpeedButton23Click();
    EXPECT_EQ(pagina(), 2);
    EXPECT_TRUE(assistente->SpeedButton9->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton7->isEnabled());
    PreparoInstrucao visto;
    // The hook is replaced to catch what the wizard prepares for the instruction window.
    assistente->MostraInstrucaoTitulo = [&](const PreparoInstrucao& p) { visto = p; };
    assistente->SpeedButton6Click();
    EXPECT_EQ(visto.sequencialPedido, 100);
    EXPECT_EQ(visto.codigo, u"62"_s);
    EXPECT_EQ(visto.descricao, u"Devolução integral"_s);
    EXPECT_FALSE(visto.travaSelecao);
    // Running the instruction reverses the buttons: back closes and forward opens, so page 3 is
    // reached only after it.
    EXPECT_FALSE(assistente->SpeedButton9->isEnabled());
    EXPECT_TRUE(assistente->SpeedButton7->isEnabled());
    assistente->SpeedButton7Click();
    EXPECT_EQ(pagina(), 3);
    EXPECT_TRUE(assistente->SpeedButton12->isEnabled());
    EXPECT_FALSE(assistente->SpeedButton10->isEnabled());
    assistente->SpeedButton12Click();
    EXPECT_EQ(pagina(), 2);
    assistente->SpeedButton9Click();
    EXPECT_EQ(pagina(), 0);
    assistente->SpeedButton10Click();
    EXPECT_TRUE(devolucao->assistente_concluido);
}

} // namespace
