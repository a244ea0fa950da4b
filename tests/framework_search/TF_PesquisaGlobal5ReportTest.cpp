// The multi-select search dialog: marks, the active-flag filter and the parameters' reset.
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// SEL is the mark column: 0 is unmarked and 1 is marked. It has to be in the statement for rows to
// be marked.
const QString kMarcaveis = u"select 0 SEL, CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" from KORVA_FIN.CLIENTE"_s;
// Has no SEL but an ATIVO flag derived from TIPO_PESSOA, which makes codes 1, 3 and 5 active and 2
// and 4 inactive.
const QString kComSituacao =
    u"select CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", decode(TIPO_PESSOA, 'J', 1, 0) ATIVO "
    "from KORVA_FIN.CLIENTE"_s;
} // namespace

class PesquisaGlobal5Report : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        dlg.Query.setDatabase(&db);
    }

    QStringList shownCodes() const
    {
        QStringList codes;
        for (int r = 0; r < dlg.cxGrid1->model()->rowCount(); ++r)
            codes << UiDriver::gridCell(dlg.cxGrid1, r, u"Código"_s);
        return codes;
    }

    // Open puts the parameters back to these defaults whether it ends in a choice, a cancel or a
    // failure, so a caller has to fill them in again before each Open.
    void expectReset() const
    {
        const TParametrosPesquisa& p = dlg.parametrosPesquisa;
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField.toInt(), 1);
        EXPECT_EQ(p.DefaultField.toInt(), 2);
        EXPECT_EQ(p.DefaultOperator.toInt(), 3);
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }

    TF_PesquisaGlobal5Report dlg;
};

TEST_F(PesquisaGlobal5Report, MultipleSelectionReturnsTheMarkedRowsInRowOrder)
{
    dlg.parametrosPesquisa.Sql = kMarcaveis + u" where CODIGO_CLIENTE <= 3"_s;
    dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Fields are counted without SEL, which the combo box does not offer. Position 2 is therefore
    // "Razão Social", although it is the third column of the statement.
    dlg.parametrosPesquisa.DefaultField = 2;
    whenShown(dlg, [&] {
        EXPECT_TRUE(dlg.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(dlg.grdColunSelecionado->Visible());
        EXPECT_FALSE(dlg.pnlAtivo->isVisible());
        EXPECT_EQ(dlg.ComboBox1->findText(u"SEL"_s), -1);
        EXPECT_EQ(dlg.ComboBox1->currentText(), u"Razão Social"_s);
        EXPECT_EQ(shownCodes(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        UiDriver::click(dlg.b_SelecionarTodos);
        dlg.cxGrid1->setCurrentCell(1, 1);
        // Two inversions go from all marked to none and back to all. The cursor must stay on
        // record 2 throughout, because the edit below changes the current row. Grid rows count
        // from 0 and RecNo from 1, so setCurrentCell(1, 1) is record 2.
        UiDriver::click(dlg.b_InverterSelecao);
        EXPECT_EQ(dlg.Query.RecNo(), 2);
        UiDriver::click(dlg.b_InverterSelecao);
        EXPECT_EQ(dlg.cxGrid1->cellText(0, 0), u"1"_s);
        // Row 2 unmarked through its check box; rows 1 and 3 stay marked.
        dlg.Query.Edit();
        dlg.Query.FieldByName(u"SEL"_s).setAsInteger(0);
        dlg.Query.Post();
        UiDriver::click(dlg.B_OK);
    });
    EXPECT_EQ(dlg.Open(), (QStringList{u"1"_s, u"3"_s}));
    expectReset();
}

TEST_F(PesquisaGlobal5Report, ASearchLeavingOneRowChoosesItEvenUnmarked)
{
    dlg.parametrosPesquisa.Sql = kMarcaveis;
    dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown(dlg, [&] {
        // Only D'Ávila Serviços matches. Enter in the search box then closes the dialog with that
        // single row, without a mark or a click on OK.
        UiDriver::typeInto(dlg.Word_Search, u"'ávila"_s, false);
        UiDriver::pressEnter(dlg.Word_Search);
    });
    EXPECT_EQ(dlg.Open(), QStringList{u"4"_s});
}

TEST_F(PesquisaGlobal5Report, TheActiveFlagFiltersRowsAndInactiveOnesAreDrawnInRed)
{
    dlg.parametrosPesquisa.Sql = kComSituacao;
    whenShown(dlg, [&] {
        EXPECT_TRUE(dlg.pnlAtivo->isVisible());
        EXPECT_FALSE(dlg.grdColunSelecionado->Visible());
        EXPECT_EQ(dlg.ComboBox1->findText(u"ATIVO"_s), -1);
        // The dialog opens with just the active rows showing.
        EXPECT_EQ(shownCodes(), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
        EXPECT_EQ(dlg.cxGrid1->cellStyle(1, 1, false).foreground, QColor(Qt::black));

        // Clearing the only ticked box leaves no situation to show, so a message appears and the
        // rows stay as they were. The box itself remains cleared, which is why ticking chkInativos
        // next shows codes 2 and 4 alone.
        dlg.chkAtivos->click();
        EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s});
        EXPECT_EQ(shownCodes(), (QStringList{u"1"_s, u"3"_s, u"5"_s}));

        dlg.chkInativos->click();
        EXPECT_EQ(shownCodes(), (QStringList{u"2"_s, u"4"_s}));
        EXPECT_EQ(dlg.cxGrid1->cellStyle(1, 1, false).foreground, QColor(Qt::red));
        EXPECT_EQ(dlg.cxGrid1->cellStyle(1, 1, true).background, QColor(10, 36, 106));
        dlg.chkAtivos->click();
        EXPECT_EQ(shownCodes().size(), 5);
        // With both boxes ticked all five clients are listed, so row index 1 is code 2. Enter
        // accepts it, and ResultField 2 returns its name instead of its code.
        dlg.cxGrid1->setCurrentCell(1, 1);
        UiDriver::pressEnter(dlg.cxGrid1->View());
    });
    // Queued before Open, which blocks while the action above runs and raises the message.
    dialogs->queue(DialogButton::Ok);
    dlg.parametrosPesquisa.ResultField = 2;
    EXPECT_EQ(dlg.Open(), QStringList{u"Beta Abastecimento"_s});
}

TEST_F(PesquisaGlobal5Report, CancelReturnsNothingAndResetsTheParameters)
{
    dlg.parametrosPesquisa.Sql = kComSituacao;
    // This flag and the operator below differ from their defaults, so expectReset can tell that
    // Open really restored them.
    dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dlg.parametrosPesquisa.DefaultOperator = 1;
    whenShown(dlg, [&] { UiDriver::click(dlg.B_Cancela); });
    // Cancelling gives no list at all, which a caller can tell apart from an empty one.
    EXPECT_EQ(dlg.Open(), std::nullopt);
    expectReset();

    // A failing statement is not reported either.
    dlg.parametrosPesquisa.Sql = u"select NADA from KORVA_FIN.TABELA_INEXISTENTE"_s;
    // No action or answer is prepared here: Open must return by itself, and an error box would be
    // caught by the fixture's teardown as unexpected.
    EXPECT_EQ(dlg.Open(), std::nullopt);
    expectReset();
}
