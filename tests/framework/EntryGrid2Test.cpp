// The browse window: the user's rights on its buttons, title-click sorting and the refresh of a row.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_EntryGrid2.h"
#include "framework/reports/TF_Preview.h"
#include "framework/reports/TF_Relatorio_Default.h"
#include "framework/routines/Auditoria.h"
#include "platform/report/ReportLabel.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The two rows are stored so that name order reverses code order: code 1 is B and code 2 is A. The
// window gets the query closed and opens it in FormShow, which is why the tests call that method
// before they touch any data. They call it directly, without showing the window.
class EntryGrid2Test : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40))"_s);
        exec(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (1, 'B')"_s);
        exec(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (2, 'A')"_s);
        q = std::make_unique<Query>(&module->Database1);
        q->SQL.setText(u"SELECT CODIGO, NOME FROM TESTE_REG"_s);
        win = std::make_unique<TF_EntryGrid2>();
        win->MainTable = q.get();
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the query in MainTable, so it must be destroyed
        // before the query is.
        win.reset();
        q.reset();
        FrameworkTest::TearDown();
    }
    // Sets one right through a SQL function. NO_DELETE with 1 runs SELECT
    // "KORVA.PKG_KORVA.SET_NO_DELETE"(1), quoted as one name because of its dots.
    void setRight(const char* name, int value)
    {
        const QByteArray sql = QByteArray("SELECT \"KORVA.PKG_KORVA.SET_") + name + "\"(" + QByteArray::number(value) + ")";
        ASSERT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    std::unique_ptr<Query> q;
    std::unique_ptr<TF_EntryGrid2> win;
};

// One window goes through the three cases, so FormShow has to read the rights afresh and also
// enable again what an earlier case disabled. B_Altera stays enabled throughout: without the
// update right it changes its caption to Visualiza instead, as the record can still be opened for
// reading.
TEST_F(EntryGrid2Test, RightsDecideTheButtons)
{
    struct Case
    {
        int noInsert, noUpdate, noDelete;
        bool novo, exclui;
        const char* altera;
    } cases[] = {
        {1, 1, 0, false, true, "&Visualiza"},
        {0, 0, 1, true, false, "&Altera"},
        {0, 0, 0, true, true, "&Altera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altera);
        setRight("NO_INSERT", c.noInsert);
        setRight("NO_UPDATE", c.noUpdate);
        setRight("NO_DELETE", c.noDelete);
        win->FormShow();
        EXPECT_EQ(win->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(win->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(win->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(win->Exclui1->isEnabled(), c.exclui);
        EXPECT_TRUE(win->B_Altera->isEnabled());
        EXPECT_EQ(win->B_Altera->text(), QString::fromUtf8(c.altera));
    }
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(win->GetSQLPrincipal(), q->SQL.Text());
    EXPECT_TRUE(LogAuditoriaAtivo);
}

TEST_F(EntryGrid2Test, TitleClickTogglesDirectionAndKeepsTheOrderForTheFilter)
{
    win->FormShow();
    DataSource ds(q.get());
    DBGrid grid(win.get());
    grid.addColumns({{.field = u"CODIGO"_s}, {.field = u"NOME"_s}});
    grid.setDataSource(&ds);
    // The first row after each of three clicks on the same title: ascending gives A, descending
    // gives B, and the third click is ascending again.
    const QString expected[] = {u"A"_s, u"B"_s, u"A"_s};
    for (const QString& first : expected) {
        win->OnCliqueTitulo(&grid, &grid.Columns(1));
        // Moves to the top, because the check is about the order of the rows and not about where
        // sorting leaves the cursor.
        q->First();
        EXPECT_EQ(q->FieldByName(u"NOME"_s).AsString(), first);
    }
    // After the third click the direction is ascending, so what is kept for the filter is the
    // quoted column name with nothing after it.
    EXPECT_EQ(win->ULTIMO_ORDER_BY_Filtro, u"\"NOME\""_s);
}

TEST_F(EntryGrid2Test, RefreshingARowReadsTheDatabaseAndWritesNothing)
{
    UpdateSQL upd;
    upd.ModifySQL.setText(u"UPDATE TESTE_REG SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"_s);
    q->CachedUpdates = true;
    q->UpdateObject = &upd;
    win->FormShow();
    ASSERT_TRUE(q->Locate(u"CODIGO"_s, 1));
    exec(u"UPDATE TESTE_REG SET NOME = 'NOVO' WHERE CODIGO = 1"_s);
    // Makes any update of the table fail from here on, so a refresh that wrote the row back would
    // be caught. It has to come after the UPDATE above, which it would otherwise block as well.
    exec(u"CREATE TRIGGER NADA_ESCRITO BEFORE UPDATE ON TESTE_REG BEGIN SELECT RAISE(ABORT, 'escrita'); END"_s);
    win->AtualizaValueFields(u"CODIGO"_s);
    EXPECT_EQ(q->FieldByName(u"NOME"_s).AsString(), u"NOVO"_s);
    EXPECT_FALSE(q->UpdatesPending());
    // The refresh may not leave the query without its update object, or later edits could not be
    // saved.
    EXPECT_EQ(q->UpdateObject, &upd);
    EXPECT_EQ(q->State(), dsBrowse);

    // When the row no longer exists in the database there is nothing to read, and the values on
    // screen stay as they were.
    exec(u"DELETE FROM TESTE_REG WHERE CODIGO = 1"_s);
    win->AtualizaValueFields(u"CODIGO"_s);
    EXPECT_EQ(q->FieldByName(u"NOME"_s).AsString(), u"NOVO"_s);
}

// Row 2 has a posted edit waiting in the cache while row 1 is refreshed from the database. The
// refresh must neither write the edit of row 2, so the table still says A, nor drop it, so
// applying the updates afterwards stores EDITADO.
TEST_F(EntryGrid2Test, RefreshingOneRowKeepsAnotherRowsUnsavedEdit)
{
    UpdateSQL upd;
    upd.ModifySQL.setText(u"UPDATE TESTE_REG SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"_s);
    q->CachedUpdates = true;
    q->UpdateObject = &upd;
    win->FormShow();
    ASSERT_TRUE(q->Locate(u"CODIGO"_s, 2));
    q->Edit();
    q->FieldByName(u"NOME"_s).setAsString(u"EDITADO"_s);
    // With cached updates this stores the edit in memory, not in the table.
    q->Post();
    ASSERT_TRUE(q->Locate(u"CODIGO"_s, 1));
    exec(u"UPDATE TESTE_REG SET NOME = 'DO BANCO' WHERE CODIGO = 1"_s);

    win->AtualizaValueFields(u"CODIGO"_s);
    EXPECT_EQ(q->FieldByName(u"NOME"_s).AsString(), u"DO BANCO"_s);
    EXPECT_EQ(scalar(u"SELECT NOME FROM TESTE_REG WHERE CODIGO = 2"_s).toString(), u"A"_s);
    ASSERT_TRUE(q->UpdatesPending());
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(rows(u"SELECT CODIGO, NOME FROM TESTE_REG ORDER BY CODIGO"_s),
              (QList<QVariantList>{{1, u"DO BANCO"_s}, {2, u"EDITADO"_s}}));
}

TEST_F(EntryGrid2Test, PrintPreviewsTheListingOfTheGridTitledByTheWindow)
{
    win->setCaption(u"Bancos"_s);
    win->FormShow();
    // Grid is still null at this point. No modal handler is registered, so a preview opened here
    // would not be closed by the test.
    win->B_PrintClick(); // no grid: nothing happens

    DataSource ds(q.get());
    DBGrid grid(win.get());
    grid.addColumns({{.field = u"NOME"_s}});
    grid.setDataSource(&ds);
    win->Grid = &grid;
    QString titulo;
    whenModal([&](QWidget* w) {
        auto* preview = qobject_cast<TF_Preview*>(w);
        ASSERT_NE(preview, nullptr);
        // The caption is copied while the preview is open, because the preview and its report need
        // not outlive B_PrintClick. The expected title is "Listagem " followed by the window's
        // caption.
        titulo = static_cast<TF_Relatorio_Default*>(preview->Relatorio)->QRLabel1->Caption;
        preview->close();
    });
    win->B_PrintClick();
    EXPECT_EQ(titulo, u"Listagem Bancos"_s);
}

} // namespace
