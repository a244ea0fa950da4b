// The search dialog with a search bar over a wrapped statement.
#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {
const QString kClientes = u"select RAZAO_SOCIAL, CODIGO_CLIENTE, TIPO_PESSOA from KORVA_FIN.CLIENTE"_s;
}

// Keeps the dialog as a member, so a test can still read its query after Open has returned. The
// database is set before Open, which runs the statement on it.
class PesquisaGlobal2 : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        dlg.Query.setDatabase(&db);
    }

    // Reads the names through the grid, in row order, so the tests compare what the user would see
    // and not just the query's contents.
    QStringList shownNames() const
    {
        QStringList names;
        for (int r = 0; r < dlg.DBGrid1->model()->rowCount(); ++r)
            names << UiDriver::gridCell(dlg.DBGrid1, r, u"RAZAO_SOCIAL"_s);
        return names;
    }

    TF_PesquisaGlobal2 dlg;
};

TEST_F(PesquisaGlobal2, FiltersTheChosenColumnWithTheCaseOptionAndBindsTheText)
{
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.ComboBox1->currentText(), u"RAZAO_SOCIAL"_s);
        EXPECT_EQ(dlg.ComboBox2->currentText(), u"Contendo"_s);
        // The radio button sets the case of both the column and the typed text, and the operator
        // decides where the % signs go. Typing "ab" in upper case binds %AB%, which finds
        // Abastecimento and Abreu, so two rows. In the identical mode " Ltda " loses its blanks
        // and binds %Ltda for one row, while "ltda" finds none.
        const struct
        {
            QRadioButton* radio;
            const char* op;
            const char* typed;
            const char* line;
            const char* value;
            int rows;
        } kCases[] = {
            {dlg.RadioMaiuscula, "Contendo", "ab", R"(WHERE Upper("RAZAO_SOCIAL") LIKE :PESQUISA_TEXTO)", "%AB%", 2},
            {dlg.RadioMinuscula, "Iniciado", "CARLOS", R"(WHERE Lower("RAZAO_SOCIAL") LIKE :PESQUISA_TEXTO)", "carlos%", 1},
            {dlg.RadioIdentico, "Finalizado", " Ltda ", R"(WHERE "RAZAO_SOCIAL" LIKE :PESQUISA_TEXTO)", "%Ltda", 1},
            {dlg.RadioIdentico, "Contendo", "ltda", R"(WHERE "RAZAO_SOCIAL" LIKE :PESQUISA_TEXTO)", "%ltda%", 0},
            {dlg.RadioMaiuscula, ">=", "c", R"(WHERE Upper("RAZAO_SOCIAL") >= :PESQUISA_TEXTO)", "C", 3},
        };
        // A search replaces the filter before it and does not narrow it: "Ltda" finds Alfa
        // although the previous search had left only Carlos.
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.value);
            c.radio->setChecked(true);
            dlg.ComboBox2->setCurrentText(QString::fromUtf8(c.op));
            UiDriver::typeInto(dlg.Word_Search, QString::fromUtf8(c.typed));
            UiDriver::click(dlg.B_Pesquisa);
            EXPECT_TRUE(dlg.Query.SQL.lines().contains(QString::fromUtf8(c.line))) << dlg.Query.SQL.Text().toStdString();
            EXPECT_EQ(dlg.Query.ParamByName(u"PESQUISA_TEXTO"_s).AsString(), QString::fromUtf8(c.value));
            EXPECT_EQ(dlg.Query.RecordCount(), c.rows);
        }
        UiDriver::click(dlg.B_Cancela);
    });
    // The numbers are one-based: 2 returns CODIGO_CLIENTE, the first 1 preselects RAZAO_SOCIAL and
    // the second 1 preselects "Contendo". Cancelling gives a null value.
    EXPECT_TRUE(dlg.Open(kClientes, 2, 1, 1, pgWordSearch).isNull());
}

TEST_F(PesquisaGlobal2, AQuoteInTheSearchTextFindsItsRowAndNeverChangesTheStatement)
{
    whenShown(dlg, [&] {
        UiDriver::typeInto(dlg.Word_Search, u"x"_s);
        UiDriver::click(dlg.B_Pesquisa);
        // Reference text of a search with a harmless word. Later searches must leave exactly this
        // statement, since the typed text travels only as a parameter value.
        const QString plain = dlg.Query.SQL.Text();
        UiDriver::typeInto(dlg.Word_Search, u"d'á"_s);
        UiDriver::click(dlg.B_Pesquisa);
        EXPECT_EQ(dlg.Query.SQL.Text(), plain);
        EXPECT_EQ(shownNames(), QStringList{u"D'Ávila Serviços"_s});
        // Bound as a value, this is just text that no name contains, so the result is zero rows
        // instead of all five.
        UiDriver::typeInto(dlg.Word_Search, u"' or 1=1 --"_s);
        UiDriver::click(dlg.B_Pesquisa);
        EXPECT_EQ(dlg.Query.SQL.Text(), plain);
        EXPECT_EQ(dlg.Query.RecordCount(), 0);
        // The previous search left the grid empty, so the row is searched for again before Enter
        // accepts it and returns its code, 4.
        UiDriver::typeInto(dlg.Word_Search, u"d'á"_s);
        UiDriver::click(dlg.B_Pesquisa);
        UiDriver::pressEnter(dlg.DBGrid1->View());
    });
    EXPECT_EQ(dlg.Open(kClientes, 2, 1, 1, pgWordSearch).toInt(), 4);
}

TEST_F(PesquisaGlobal2, TheCallersOwnParametersKeepTheirValuesAndNeverMeetTheSearchParameter)
{
    // The caller's statement already uses the name the dialog would pick first.
    const QString sql = kClientes + u" where TIPO_PESSOA = :PESQUISA_TEXTO"_s;
    whenShown(dlg, [&] {
        // The caller's value is bound before the first opening, so only the three J clients
        // appear.
        EXPECT_EQ(dlg.Query.RecordCount(), 3);
        UiDriver::typeInto(dlg.Word_Search, u"a"_s);
        UiDriver::click(dlg.B_Pesquisa);
        // The taken name gets a suffix, which lets both parameters live in one statement. All
        // three J names contain an "a", so the row count stays at 3 with both conditions in force.
        EXPECT_THAT(dlg.Query.SQL.Text().toStdString(), HasSubstr("LIKE :PESQUISA_TEXTO_2"));
        EXPECT_EQ(dlg.Query.ParamByName(u"PESQUISA_TEXTO"_s).AsString(), u"J"_s);
        EXPECT_EQ(shownNames().size(), 3);
        UiDriver::click(dlg.B_Cancela);
    });
    dlg.Open(sql, 2, 1, 1, pgWordSearch, {{u"PESQUISA_TEXTO"_s, u"J"_s}});
}

TEST_F(PesquisaGlobal2, TitleClickOrdersTheWrapperKeepingTheFilterAndTheCallersSubQueries)
{
    // The caller's statement has its own WHERE inside a sub-query and an ORDER BY of its own.
    const QString sql = u"select c.RAZAO_SOCIAL, c.CODIGO_CLIENTE from KORVA_FIN.CLIENTE c\n"
                        "where c.CODIGO_CLIENTE in (select x.CODIGO_CLIENTE from KORVA_FIN.CLIENTE x where x.TIPO_PESSOA = 'J')\n"
                        "order by c.CODIGO_CLIENTE desc"_s;
    whenShown(dlg, [&] {
        // The caller's own descending order, codes 5, 3, 1, holds until a title is clicked.
        EXPECT_EQ(shownNames(), (QStringList{u"Elisa Barbosa"_s, u"Carlos Abreu"_s, u"Alfa Comércio Ltda"_s}));
        dlg.ComboBox2->setCurrentText(u"Contendo"_s);
        UiDriver::typeInto(dlg.Word_Search, u"a"_s);
        UiDriver::click(dlg.B_Pesquisa);
        // Unlike CliqueTituloGrid, a second click on the same title does not turn the order round.
        // It must also replace the earlier ORDER BY, hence the count of exactly one below.
        for (int click = 0; click < 2; ++click) {
            emit dlg.DBGrid1->TitleClick(dlg.DBGrid1->ColumnByField(u"CODIGO_CLIENTE"_s));
            EXPECT_EQ(shownNames(), (QStringList{u"Alfa Comércio Ltda"_s, u"Carlos Abreu"_s, u"Elisa Barbosa"_s}));
        }
        const QStringList lines = dlg.Query.SQL.lines();
        EXPECT_EQ(lines.count(u"ORDER BY \"CODIGO_CLIENTE\""_s), 1);
        EXPECT_EQ(lines.last(), u"ORDER BY \"CODIGO_CLIENTE\""_s);
        // No radio button was touched, so this also pins upper case as the initial option.
        EXPECT_TRUE(lines.contains(uR"(WHERE Upper("RAZAO_SOCIAL") LIKE :PESQUISA_TEXTO)"_s));
        // Searching again swaps the filter but keeps the chosen order as the last line. Alfa drops
        // out because the É of Comércio does not match a plain E, leaving Carlos Abreu and Elisa
        // Barbosa.
        UiDriver::typeInto(dlg.Word_Search, u"e"_s);
        UiDriver::click(dlg.B_Pesquisa);
        EXPECT_EQ(dlg.Query.SQL.lines().last(), u"ORDER BY \"CODIGO_CLIENTE\""_s);
        EXPECT_EQ(shownNames(), (QStringList{u"Carlos Abreu"_s, u"Elisa Barbosa"_s}));
        UiDriver::click(dlg.B_Cancela);
    });
    dlg.Open(sql, 2, 1, 1, pgWordSearch);
}
