// The fifth-generation record dialog: its questions in the session's language, the delete without a
// question, the consult opening giving the buttons back as they were; and the option dialog bases.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_DetailGrid5.h"
#include "framework/TFilter.h"
#include "framework/TFilter5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QAction>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Same table and cached query as a plain record dialog needs, but no dialog member. Each test
// builds its own, because the language, the button states or the hooks have to be set at a
// particular moment relative to its construction or opening.
class DetailGrid5Test : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40))"_s);
        exec(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (1, 'UM')"_s);
        upd.InsertSQL.setText(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (:CODIGO, :NOME)"_s);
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
        // Released while the module's database, which the query points to, still exists.
        q.reset();
        FrameworkTest::TearDown();
    }

    UpdateSQL upd;
    std::unique_ptr<Query> q;
};

// Each round answers No twice, once to the delete and once to the save. The row is therefore
// unchanged for the next language, and the final check finds 1, UM.
TEST_F(DetailGrid5Test, QuestionsFollowTheSessionLanguage)
{
    struct Case
    {
        int language;
        const char* excluir;
        const char* gravar;
    } cases[] = {
        {1, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
        {2, "Desea borrar el registro?", "Desea gravar el registro?"},
        {3, "Do you delete record?", "Do you save record?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is built, so the dialog starts out in the language under test.
        module->siLangDispatcher_Main->setActiveLanguage(c.language);
        TF_DetailGrid5 dlg;
        dialogs->queue(DialogButton::No);
        dlg.ExcluiRegistro(*q);
        dialogs->queue(DialogButton::No);
        whenModal([&](QWidget*) {
            q->FieldByName(u"NOME"_s).setAsString(u"MUDOU"_s);
            dlg.B_Sair->Click();
        });
        dlg.AlteraRegistro(*q);
        // The list of shown texts grows over the rounds, so the last two are taken. After the
        // second round it holds four, and mid(2) gives that round's delete question followed by
        // its save question.
        const QStringList texts = dialogs->shownTexts().mid(dialogs->shownTexts().size() - 2);
        EXPECT_EQ(texts, (QStringList{QString::fromUtf8(c.excluir), QString::fromUtf8(c.gravar)}));
    }
    EXPECT_EQ(rows(u"SELECT CODIGO, NOME FROM TESTE_REG"_s), (QList<QVariantList>{{1, u"UM"_s}}));
}

// With false as second argument no question is shown and the third argument stands in for the
// answer. Given 7, the row stays and the hook is not called; given 6, the row is deleted and the
// hook gets its single true.
TEST_F(DetailGrid5Test, DeleteWithoutQuestionTakesTheGivenAnswer)
{
    TF_DetailGrid5 dlg;
    QList<bool> hook;
    dlg.OnCommit = [&](bool excluindo) { hook << excluindo; };
    dlg.ExcluiRegistro(*q, false, 7);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 1);
    dlg.ExcluiRegistro(*q, false, 6);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 0);
    EXPECT_EQ(hook, QList<bool>{true});
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

// Consulting disables the save button and its menu entry for the time of the call. Afterwards each
// control returns to its own earlier state: B_Novo was off and stays off, which enabling
// everything on the way out would break.
TEST_F(DetailGrid5Test, ConsultGivesEachButtonBackItsOwnState)
{
    TF_DetailGrid5 dlg;
    dlg.B_Novo->setEnabled(false); // as a descendant may leave it
    whenModal([&](QWidget*) {
        EXPECT_FALSE(dlg.B_Grava->isEnabled());
        EXPECT_FALSE(dlg.Grava1->isEnabled());
        dlg.B_Sair->Click();
    });
    dlg.ConsultaRegistro(*q);
    EXPECT_FALSE(dlg.B_Novo->isEnabled());
    EXPECT_TRUE(dlg.B_Grava->isEnabled());
    EXPECT_TRUE(dlg.Novo1->isEnabled());
    EXPECT_TRUE(dlg.Grava1->isEnabled());
}

TEST_F(DetailGrid5Test, GravaRunsThePendingExitHandlerOnceThenSaves)
{
    TF_DetailGrid5 dlg;
    DataSource ds(q.get());
    auto* edit = new DataLineEdit(&dlg);
    dlg.ClientLayout()->addWidget(edit);
    edit->setDataSource(&ds);
    edit->setDataField(u"NOME"_s);
    int saidas = 0;
    // Exit handlers are registered per widget. Click() on the button does not by itself end the
    // typing in the edit, so Grava has to run the pending handler before it saves, and a count of
    // 2 would mean that it ran again as the dialog closed.
    dlg.OnExit.insert(edit, [&](QWidget*) { ++saidas; });
    whenModal([&](QWidget*) {
        UiDriver::typeInto(edit, u"NOVO"_s, false);
        // No B_Sair click follows: a successful save closes the dialog, which is what lets
        // AlteraRegistro return.
        dlg.B_Grava->Click();
    });
    dlg.AlteraRegistro(*q);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(scalar(u"SELECT NOME FROM TESTE_REG WHERE CODIGO = 1"_s).toString(), u"NOVO"_s);
}

TEST_F(DetailGrid5Test, OptionDialogBasesCloseWithTheirResults)
{
    TFilter filter;
    whenModal([&](QWidget*) { filter.B_OK->Click(); });
    EXPECT_EQ(filter.ShowModal(), QDialog::Rejected);
    EXPECT_EQ(filter.Caption(), u"Filter"_s);

    TFilter5 filter5;
    DataSource ds(q.get());
    auto* edit = new DataLineEdit(&filter5);
    filter5.ClientLayout()->addWidget(edit);
    edit->setDataSource(&ds);
    edit->setDataField(u"NOME"_s);
    QString lido;
    // Reads the field at the moment the handler runs. Finding DIGITADO there shows that the typed
    // text had reached the dataset before the handler was called.
    filter5.OnExit.insert(edit, [&](QWidget*) { lido = q->FieldByName(u"NOME"_s).AsString(); });
    // The edit is bound to NOME, so the dataset must be in edit state to take the typed text.
    q->Edit();
    whenModal([&](QWidget*) {
        UiDriver::typeInto(edit, u"DIGITADO"_s, false);
        filter5.SpeedButton2->Click();
    });
    EXPECT_EQ(filter5.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(lido, u"DIGITADO"_s);
    // Drops the typed value, which the test has no wish to store, and leaves the query out of edit
    // state.
    q->Cancel();
}

TEST_F(DetailGrid5Test, OptionDialogButtonsShowTheirWholeCaption)
{
    TFilter filter;
    TFilter5 filter5;
    // A button narrower than its size hint would cut its caption. The message names the caption,
    // since the loop checks four buttons on one line.
    for (SpeedButton* b : {filter.B_OK, filter.B_Cancela, filter5.SpeedButton1, filter5.SpeedButton2})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}

} // namespace
