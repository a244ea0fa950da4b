// The record dialog's save protocol, its questions and the user's rights.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QApplication>

#include <sqlite3.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The query caches its updates and writes them through upd, so a posted row stays in memory until
// the dialog applies it. That lets the tests check the table, the cache and the transaction
// separately. They reach the dialog in two ways: by setting MainTable and calling Novo and Grava
// directly, or through the opening methods, which block until the dialog closes.
class DetailGrid2Test : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40))"_s);
        // Written by the commit hooks, to show whether their work shares the transaction of the
        // record.
        exec(u"CREATE TABLE TESTE_LOG (TEXTO VARCHAR2(40))"_s);
        exec(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (1, 'UM')"_s);
        upd.InsertSQL.setText(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (:CODIGO, :NOME)"_s);
        // The row is found by OLD_CODIGO, the code as it was read, so an edit that changes CODIGO
        // still reaches its own row.
        upd.ModifySQL.setText(u"UPDATE TESTE_REG SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"_s);
        upd.DeleteSQL.setText(u"DELETE FROM TESTE_REG WHERE CODIGO = :OLD_CODIGO"_s);
        q = std::make_unique<Query>(&module->Database1);
        q->SQL.setText(u"SELECT CODIGO, NOME FROM TESTE_REG ORDER BY CODIGO"_s);
        q->CachedUpdates = true;
        q->UpdateObject = &upd;
        q->Open();
    }
    void TearDown() override
    {
        // The query works on the module's database, so it goes before the base fixture is torn
        // down.
        q.reset();
        FrameworkTest::TearDown();
    }
    // Calls the SQL function that sets one right. For NO_UPDATE and 1 the statement is SELECT
    // "KORVA.PKG_KORVA.SET_NO_UPDATE"(1). The quotes are needed because the dots belong to a
    // single function name. A failing ASSERT here leaves this helper but does not stop the test
    // that called it.
    void setRight(const char* name, int value)
    {
        const QByteArray sql = QByteArray("SELECT \"KORVA.PKG_KORVA.SET_") + name + "\"(" + QByteArray::number(value) + ")";
        ASSERT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Writes to the query's current record, so the dialog must already have put it in insert or
    // edit.
    void fill(int codigo, const QString& nome)
    {
        q->FieldByName(u"CODIGO"_s).setAsInteger(codigo);
        q->FieldByName(u"NOME"_s).setAsString(nome);
    }

    UpdateSQL upd;
    std::unique_ptr<Query> q;
    TF_DetailGrid2 dlg;
};

// The hook runs inside the save's transaction, after which the error has to reach the caller. Both
// the new record and the hook's own log line must be gone: TESTE_REG keeps its 1 row and TESTE_LOG
// has 0.
TEST_F(DetailGrid2Test, FailingCommitHookLeavesNothingAndKeepsTheRowInEdit)
{
    dlg.OnCommit = [this](bool) {
        exec(u"INSERT INTO TESTE_LOG (TEXTO) VALUES ('GANCHO')"_s);
        throw std::runtime_error("gancho falhou");
    };
    dlg.MainTable = q.get();
    dlg.Novo();
    fill(2, u"DOIS"_s);
    EXPECT_THROW(dlg.Grava(), std::runtime_error);
    EXPECT_FALSE(module->Database1.InTransaction());
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 1);
    EXPECT_EQ(rowCount(u"TESTE_LOG"_s), 0);
    // The row was started as an insert but comes back in dsEdit, with its cached update still
    // pending, so what the user typed is not lost and can be saved again.
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_TRUE(q->UpdatesPending());
}

// The hook receives false for a save, whereas a delete passes true. The list must hold exactly one
// entry, so the hook runs once per save.
TEST_F(DetailGrid2Test, SaveCommitsRowAndHookTogetherAndClearsTheCache)
{
    QList<bool> hook;
    dlg.OnCommit = [&](bool excluindo) {
        hook << excluindo;
        exec(u"INSERT INTO TESTE_LOG (TEXTO) VALUES ('GANCHO')"_s);
    };
    dlg.MainTable = q.get();
    dlg.Novo();
    fill(2, u"DOIS"_s);
    dlg.Grava();
    EXPECT_EQ(hook, QList<bool>{false});
    EXPECT_FALSE(module->Database1.InTransaction());
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 2);
    EXPECT_EQ(rowCount(u"TESTE_LOG"_s), 1);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(DetailGrid2Test, NovoSavesAndInsertsAgainRunningTheShowHandler)
{
    int shows = 0;
    dlg.OnShow = [&] { ++shows; };
    // Registered before NovoRegistro, because that call does not return until the dialog closes.
    // The handler does its work while the dialog is open.
    whenModal([&](QWidget*) {
        fill(2, u"DOIS"_s);
        dlg.B_Novo->Click();
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_TRUE(q->FieldByName(u"CODIGO"_s).IsNull());
        dlg.B_Sair->Click(); // the fresh row is untouched: nothing is asked
    });
    dlg.NovoRegistro(*q);
    // One run for the opening and one for B_Novo, which saves row 2 and starts another insert in
    // the same dialog.
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(rows(u"SELECT NOME FROM TESTE_REG WHERE CODIGO = 2"_s), (QList<QVariantList>{{u"DOIS"_s}}));
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(DetailGrid2Test, ClosingAChangedRowAsksAndFollowsTheAnswer)
{
    struct Case
    {
        DialogButton answer;
        int rowsAfter;
    } cases[] = {{DialogButton::Yes, 2}, {DialogButton::No, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Removes the row that the Yes round saved, so the No round also starts with 1 row. The
        // statement goes round the query, which must be closed and opened again to see it.
        exec(u"DELETE FROM TESTE_REG WHERE CODIGO = 2"_s);
        q->Close();
        q->Open();
        // The answer is queued first because the question comes up during the B_Sair click, inside
        // the modal call.
        dialogs->queue(c.answer);
        whenModal([&](QWidget*) {
            fill(2, u"DOIS"_s);
            dlg.B_Sair->Click();
        });
        dlg.NovoRegistro(*q);
        EXPECT_EQ(dialogs->shownTexts().last(), u"Dados alterados. Deseja gravar o registro?"_s);
        EXPECT_EQ(rowCount(u"TESTE_REG"_s), c.rowsAfter);
        EXPECT_FALSE(q->UpdatesPending());
    }
}

// With the right withdrawn, even a changed field closes without a question and without reaching
// the table. Leaving stays possible, by button and by menu.
TEST_F(DetailGrid2Test, NoUpdateMakesTheDialogViewOnlyAndNovoRestoresIt)
{
    setRight("NO_UPDATE", 1);
    whenModal([&](QWidget*) {
        EXPECT_FALSE(dlg.B_Novo->isEnabled());
        EXPECT_FALSE(dlg.B_Grava->isEnabled());
        EXPECT_FALSE(dlg.Grava1->isEnabled());
        EXPECT_TRUE(dlg.B_Sair->isEnabled());
        EXPECT_TRUE(dlg.Sair1->isEnabled());
        q->FieldByName(u"NOME"_s).setAsString(u"MUDOU"_s);
        dlg.B_Sair->Click(); // nothing asked
    });
    dlg.AlteraRegistro(*q);
    EXPECT_TRUE(dlg.NO_Update);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(scalar(u"SELECT NOME FROM TESTE_REG WHERE CODIGO = 1"_s).toString(), u"UM"_s);

    // The same dialog object is opened again, so the buttons must follow the right as it stands at
    // each opening and not stay disabled from the previous one.
    setRight("NO_UPDATE", 0);
    whenModal([&](QWidget*) {
        EXPECT_TRUE(dlg.B_Grava->isEnabled());
        EXPECT_TRUE(dlg.Grava1->isEnabled());
        dlg.B_Sair->Click();
    });
    dlg.NovoRegistro(*q);
}

// The first call is answered No and must leave the row and skip the hook. The single true in the
// list comes from the second call.
TEST_F(DetailGrid2Test, DeleteOnlyWhenAnsweredYes)
{
    QList<bool> hook;
    dlg.OnCommit = [&](bool excluindo) { hook << excluindo; };
    dialogs->queue(DialogButton::No);
    dlg.ExcluiRegistro(*q);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 1);
    dialogs->queue(DialogButton::Yes);
    dlg.ExcluiRegistro(*q);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 0);
    EXPECT_EQ(hook, QList<bool>{true});
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{u"Deseja excluir registro?"_s, u"Deseja excluir registro?"_s}));
}

// The hook fails when the delete is already under way. The row must be back in the table and also
// in the open query, with no delete left in the cache that a later save could apply.
TEST_F(DetailGrid2Test, FailedDeleteRollsBackAndBringsTheRowBack)
{
    dlg.OnCommit = [](bool) { throw std::runtime_error("falhou"); };
    dialogs->queue(DialogButton::Yes);
    EXPECT_THROW(dlg.ExcluiRegistro(*q), std::runtime_error);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 1);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_FALSE(q->UpdatesPending());
}

} // namespace
