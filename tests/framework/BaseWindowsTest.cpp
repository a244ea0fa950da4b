// The base windows as their descendants use them: exit on Esc through the descendant's own exit
// handling, Enter as Tab per generation, title-click sorting and the provider flags.
#include "tests/framework/FrameworkTest.h"

#include "framework/TCF_Global_Form7.h"
#include "framework/TF_Consult_Form.h"
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Single_Form.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

/// A descendant with an edit, a memo and a grid over a query, that counts its own exit handling.
template <class Base>
class Janela : public Base
{
public:
    // The order in which the widgets go into the layout matters. The memo test expects Enter to go
    // from Memo1 to Edit2, the widget added right after it, so a field put between them changes
    // that test's outcome.
    explicit Janela(Database& db) : Q_Dados(&db)
    {
        Q_Dados.SQL.setText(u"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA"_s);
        this->ClientLayout()->addWidget(Edit1);
        this->ClientLayout()->addWidget(Memo1);
        this->ClientLayout()->addWidget(Edit2);
        this->ClientLayout()->addWidget(DBGrid1);
        DBGrid1->addColumns({{.field = u"CODIGO_EMPRESA"_s}, {.field = u"RAZAO_SOCIAL"_s}});
        DBGrid1->setDataSource(&DS_Dados);
        // Opened last, when the grid already has its columns and its data source.
        Q_Dados.Open();
    }
    // Overrides the handler behind the exit button, so a test can tell a close that went through
    // the descendant from one that bypassed it. The count goes up before the base handler runs and
    // does not depend on what the base does.
    void B_SairClick() override
    {
        ++saidas;
        Base::B_SairClick();
    }

    // Must stay declared above DS_Dados. Members are built in declaration order and DS_Dados takes
    // this query's address.
    Query Q_Dados;
    DataSource DS_Dados{&Q_Dados};
    QLineEdit* Edit1 = new QLineEdit;
    QPlainTextEdit* Memo1 = new QPlainTextEdit;
    QLineEdit* Edit2 = new QLineEdit;
    DBGrid* DBGrid1 = new DBGrid;
    int saidas = 0;
};

/// The third generation has no exit button.
class Janela7 : public TCF_Global_Form7
{
public:
    // Takes no database, because this window is used just for the Enter key in a memo. The fields
    // keep the names and order of Janela, so the same test table can point at either.
    Janela7()
    {
        ClientLayout()->addWidget(Edit1);
        ClientLayout()->addWidget(Memo1);
        ClientLayout()->addWidget(Edit2);
    }
    QLineEdit* Edit1 = new QLineEdit;
    QPlainTextEdit* Memo1 = new QPlainTextEdit;
    QLineEdit* Edit2 = new QLineEdit;
};

class BaseWindows : public FrameworkTest
{
protected:
    // Inserts three companies in an order that follows neither code nor name: 341, 1, 237. By code
    // they sort as 1, 237, 341 and by name as Bradesco, Brasil, Itaú, so a sorted result differs
    // from the insertion order.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (341, 'Itaú'), (1, 'Brasil'), (237, 'Bradesco')"_s);
    }
};

// A template because the four Janela instantiations share no base that holds Edit1 and saidas. The
// key goes to the edit, not to the window, so the window has to react to Esc while a child has the
// focus. The count must be exactly 1: 0 means the window skipped the descendant's handler, 2 means
// the handler ran twice for one key.
template <class W>
void escapeClosesThroughTheOwnExitHandling(W& w)
{
    UiDriver::focus(w.Edit1);
    UiDriver::pressKey(w.Edit1, Qt::Key_Escape);
    EXPECT_EQ(w.saidas, 1);
    EXPECT_FALSE(w.isVisible());
}

// Each window lives in its own block, so it is destroyed before the next one is built and cannot
// keep the focus. The trace names the base class, since a failure inside the shared helper reports
// the same line for the four of them.
TEST_F(BaseWindows, EscClosesThroughTheDescendantsExitHandling)
{
    {
        SCOPED_TRACE("TF_Single_Form");
        Janela<TF_Single_Form> w(db);
        escapeClosesThroughTheOwnExitHandling(w);
    }
    {
        SCOPED_TRACE("TF_Consult_Form");
        Janela<TF_Consult_Form> w(db);
        escapeClosesThroughTheOwnExitHandling(w);
    }
    {
        SCOPED_TRACE("TF_Single_Form5");
        Janela<TF_Single_Form5> w(db);
        escapeClosesThroughTheOwnExitHandling(w);
    }
    {
        SCOPED_TRACE("TF_Consult_Form5");
        Janela<TF_Consult_Form5> w(db);
        escapeClosesThroughTheOwnExitHandling(w);
    }
}

// QLineEdit emits editingFinished on Return or when it loses the focus. The counter is connected
// before the typing, so it covers typing and click together: one signal in total is right, and a
// second one from either step would fail the test.
TEST_F(BaseWindows, LocalizarFirstEndsTheTypingInTheActiveEdit)
{
    Janela<TF_Consult_Form5> w(db);
    int editsEnded = 0;
    QObject::connect(w.Edit1, &QLineEdit::editingFinished, [&] { ++editsEnded; });
    UiDriver::typeInto(w.Edit1, u"341"_s, false);

    UiDriver::click(w.B_Localiza);

    EXPECT_EQ(editsEnded, 1);
    EXPECT_FALSE(w.Edit1->hasFocus());
}

TEST_F(BaseWindows, EnterInTheLastGridColumnWrapsToTheFirstOfTheSameRow)
{
    Janela<TF_Single_Form> w(db);
    UiDriver::focus(w.DBGrid1->View());
    // Starts in column 1, the last of the two (they count from 0), on row 1 of three rows. A
    // further row exists, so moving on to the next row instead of wrapping would show up as a
    // changed Row().
    w.DBGrid1->setCurrentCell(1, 1);

    UiDriver::pressEnter(w.DBGrid1->View());

    EXPECT_EQ(w.DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(w.DBGrid1->Row(), 1);
    // Asks for an ancestor because the focus may sit on a widget inside the grid rather than on
    // the grid itself. It fails if Enter, acting as Tab, carried the focus out of the grid.
    EXPECT_TRUE(w.DBGrid1->isAncestorOf(QApplication::focusWidget()));
}

// In the first and third generations Enter leaves the memo for the next field, and in the second
// it stays and breaks the line. The two results exclude each other, so one newLine flag per case
// drives both expectations.
TEST_F(BaseWindows, EnterInAMemoIsANewLineOnlyInTheSecondGeneration)
{
    Janela<TF_Single_Form> primeira(db);
    Janela<TF_Single_Form5> segunda(db);
    Janela7 terceira;
    struct Case
    {
        const char* what;
        QPlainTextEdit* memo;
        QLineEdit* next;
        bool newLine;
    };
    const Case kCases[] = {
        {"TF_Single_Form", primeira.Memo1, primeira.Edit2, false},
        {"TF_Single_Form5", segunda.Memo1, segunda.Edit2, true},
        {"TCF_Global_Form7", terceira.Memo1, terceira.Edit2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        c.memo->setPlainText(u"linha"_s);
        // setPlainText leaves the cursor at the start. Without this move a new line would give
        // "\nlinha", and the comparison with "linha\n" would fail for the second generation.
        c.memo->moveCursor(QTextCursor::End);
        UiDriver::pressEnter(c.memo);
        EXPECT_EQ(c.memo->toPlainText() == u"linha\n"_s, c.newLine);
        EXPECT_EQ(c.next->hasFocus(), !c.newLine);
        // The three windows exist at the same time, so each is hidden once checked and does not
        // compete for the focus with the next one.
        c.memo->window()->hide();
    }
}

TEST_F(BaseWindows, TitleClicksLeaveOneOrderingBlockAndKeepTheParameters)
{
    class Consulta : public TF_Consult_Form5
    {
    public:
        explicit Consulta(Database& db) : Q_Bancos(&db)
        {
            // The text already has a WHERE with a parameter and spans two lines. The test can so
            // check that sorting appends after these lines and leaves them as they are.
            Q_Bancos.SQL.setText(u"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA\nWHERE CODIGO_EMPRESA <> :EXCLUIDO"_s);
            Q_Bancos.ParamByName(u"EXCLUIDO"_s).setAsInteger(237);
            DBGrid1->addColumns({{.field = u"CODIGO_EMPRESA"_s, .caption = u"Código"_s}, {.field = u"RAZAO_SOCIAL"_s, .caption = u"Nome"_s}});
            DBGrid1->setDataSource(&DS_Bancos);
            ClientLayout()->addWidget(DBGrid1);
            // Hands the clicked column to CliqueTitulo, the base window's sorting. The test then
            // emits the grid's signal itself, without a mouse click on the header.
            connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { CliqueTitulo(c); });
            Q_Bancos.Open();
        }
        Query Q_Bancos;
        DataSource DS_Bancos{&Q_Bancos};
        DBGrid* DBGrid1 = new DBGrid;
    } w(db);

    // Sorts by RAZAO_SOCIAL first and then by CODIGO_EMPRESA. The second click has to replace the
    // first ordering, so the expected text below has one ORDER BY, on CODIGO_EMPRESA, and one pair
    // of marker lines.
    emit w.DBGrid1->TitleClick(&w.DBGrid1->Columns(1));
    emit w.DBGrid1->TitleClick(&w.DBGrid1->Columns(0));

    EXPECT_EQ(w.Q_Bancos.SQL.lines(),
              (QStringList{u"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA"_s, u"WHERE CODIGO_EMPRESA <> :EXCLUIDO"_s,
                           u"/* Clausula WHERE */"_s, u"/* Clausula ORDER BY */"_s, u"ORDER BY \"CODIGO_EMPRESA\""_s}));
    // Of the three companies, 237 is filtered out and two remain. Had the parameter gone back to
    // null, the comparison would match no row and the count would be 0. An ASSERT, because the
    // next lines read grid rows 0 and 1.
    ASSERT_EQ(w.Q_Bancos.RecordCount(), 2) << "the parameter kept its value";
    EXPECT_EQ(UiDriver::gridCell(w.DBGrid1, 0, u"Nome"_s), u"Brasil"_s);
    EXPECT_EQ(UiDriver::gridCell(w.DBGrid1, 1, u"Nome"_s), u"Itaú"_s);
}

// The fields named as keys gain pfInKey and keep their other flags. A field left out of the list
// loses pfInWhere but keeps the rest, pfHidden included.
TEST_F(BaseWindows, SetFlagKeyMarksTheKeysWhateverTheirOrder)
{
    Query q(&db);
    q.SQL.setText(u"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA FROM KORVA_FIS.EMPRESA"_s);
    q.Open();
    for (const QStringList& chaves : {QStringList{u"CODIGO_EMPRESA"_s, u"RAZAO_SOCIAL"_s}, QStringList{u"RAZAO_SOCIAL"_s, u"CODIGO_EMPRESA"_s}}) {
        SCOPED_TRACE(chaves.join(u',').toStdString());
        // Set again in each round, because the call strips pfInWhere from this field. Without it
        // the second round would start from the result of the first and prove nothing.
        q.FieldByName(u"FANTASIA"_s).ProviderFlags = pfInUpdate | pfInWhere | pfHidden;
        TCF_Global_Form7::SetFlagKey(q, chaves);
        EXPECT_EQ(q.FieldByName(u"CODIGO_EMPRESA"_s).ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
        EXPECT_EQ(q.FieldByName(u"RAZAO_SOCIAL"_s).ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
        EXPECT_EQ(q.FieldByName(u"FANTASIA"_s).ProviderFlags, pfInUpdate | pfHidden);
    }
    // Clears the pfInKey left by the loop. The lower-case name then matches no field, so
    // CODIGO_EMPRESA is treated as a non-key and drops to pfInUpdate alone.
    q.FieldByName(u"CODIGO_EMPRESA"_s).ProviderFlags = pfInUpdate | pfInWhere;
    TCF_Global_Form7::SetFlagKey(q, {u"codigo_empresa"_s});
    EXPECT_EQ(q.FieldByName(u"CODIGO_EMPRESA"_s).ProviderFlags, unsigned(pfInUpdate)) << "names compare exactly";
}

TEST_F(BaseWindows, SetFlagFieldSetsTheFlagsAndStopsAtAMissingField)
{
    Query q(&db);
    q.SQL.setText(u"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA"_s);
    q.Open();
    // Turned on beforehand so that the test can see SetFlagField turn it off.
    q.FieldByName(u"CODIGO_EMPRESA"_s).Required = true;

    // The names are worked through in order. The first gets exactly pfInKey in place of its former
    // flags, the missing second one raises DbError, and the third keeps its initial flags. Changes
    // made before the error are not undone.
    EXPECT_THROW(TCF_Global_Form7::SetFlagField(q, {u"CODIGO_EMPRESA"_s, u"INEXISTENTE"_s, u"RAZAO_SOCIAL"_s}, pfInKey),
                 DbError);

    EXPECT_EQ(q.FieldByName(u"CODIGO_EMPRESA"_s).ProviderFlags, unsigned(pfInKey));
    EXPECT_FALSE(q.FieldByName(u"CODIGO_EMPRESA"_s).Required);
    EXPECT_EQ(q.FieldByName(u"RAZAO_SOCIAL"_s).ProviderFlags, pfInUpdate | pfInWhere) << "names after the missing one";
}

} // namespace

// A single-form window spins the event loop while it is built. An action waiting for "the next
// window" that a dialog already showing opens must get that new window, not the dialog it opens
// from, however long the build takes.
TEST_F(BaseWindows, AWindowBuiltFromAShowingDialogIsTheNextModalWindow)
{
    QDialog dono;
    QString abertoDoDono;
    bool fechouDono = false;
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w, &dono);
        // Queued while dono is still on screen and before the new window exists. The handler must
        // wait past dono, although dono is the active modal window all through the build.
        whenModal([&](QWidget* segunda) {
            abertoDoDono = segunda->metaObject()->className();
            segunda->close();
        });
        QThread::msleep(20); // the build outlasts the poll interval
        TF_Single_Form escolha(&dono);
        // With escolha as context object, the timer's callback is dropped if escolha is destroyed
        // first, so it cannot touch a dead window.
        QTimer::singleShot(2000, &escolha, [&] { escolha.close(); }); // fails rather than hangs
        escolha.ShowModal();
        fechouDono = true;
        dono.close();
    });
    // Blocks until the handler above closes dono. The two checks that follow therefore run after
    // both windows are done.
    dono.exec();
    EXPECT_TRUE(fechouDono);
    EXPECT_EQ(abertoDoDono, u"TF_Single_Form"_s);
}
