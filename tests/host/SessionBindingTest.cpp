// DBSync: the session hand-off rows become the database parameters and choose the language.
#include "tests/host/LibraryTest.h"

#include "framework/TF_Erro.h"
#include "host/LibraryGlobals.h"
#include "host/library/LibraryLifecycle.h"
#include "platform/core/FormatSettings.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
constexpr auto kSelectSession = "SELECT NAME, C_VALUE, N_VALUE FROM KORVA.KORVA_SESSION ORDER BY NAME";
}

class SessionBinding : public LibraryTest
{
protected:
    // Lists what a sync left behind. Sorting by name makes the result independent of insertion
    // order, and '*' sorts before letters.
    QStringList remainingNames()
    {
        QStringList names;
        for (const auto& row : rows(QString::fromLatin1(kSelectSession)))
            names << row.value(0).toString();
        return names;
    }
};

TEST_F(SessionBinding, StartupCreatesTheModuleUnconnectedUnderTheApplication)
{
    ASSERT_NE(DataModule_Library(), nullptr);
    EXPECT_EQ(module().parent(), QCoreApplication::instance());
    EXPECT_FALSE(module().Database1.Connected());
    EXPECT_EQ(module().Database1.DatabaseName, u"Data_Base"_s);
    EXPECT_EQ(module().Database1.ParamValue(u"DEFAULT COMPANY"_s), u"1"_s);
    EXPECT_EQ(FormatSettings::qtShortDateFormat(), u"dd/MM/yyyy"_s);
    // The global accessor and the module must give the same object, or a sync would bind one and
    // callers use another.
    EXPECT_EQ(&DataBase(), &module().Database1);
}

TEST_F(SessionBinding, TurnsMarkedRowsIntoParameterLinesInOrderAndDeletesThem)
{
    // Inserted out of sequence on purpose: the N_VALUE numbers 1 to 4 decide the order of the
    // parameter lines.
    addSessionRow(u"*BDE*USER NAME"_s, u"ana"_s, 2);
    addSessionRow(u"*BDE*LANGUAGE"_s, u"3"_s, 1);
    // The marker is removed at the end of the name as well as at the start, leaving SERVER NAME.
    addSessionRow(u"*BDE*SERVER NAME*BDE*"_s, u"orcl"_s, 4);
    // A null value still gives a line, with nothing after the equals sign.
    addSessionRow(u"*BDE*PASSWORD"_s, QVariant(), 3);
    addSessionRow(u"HOST*BDE*ROW"_s, u"fica"_s, 0);
    addSessionRow(u"*bde*LOWER"_s, u"fica"_s, 5);
    bool datasetClosed = false;
    module().Database1.registerDataSet(this, [&] { datasetClosed = true; });

    Library::DBSync(handle);

    EXPECT_EQ(module().Database1.Params,
              QStringList({u"LANGUAGE=3"_s, u"USER NAME=ana"_s, u"PASSWORD="_s, u"SERVER NAME=orcl"_s}));
    EXPECT_EQ(module().siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(module().Database1.Handle(), handle);
    // The handle is borrowed: the module uses the host's connection but does not own it.
    EXPECT_FALSE(module().Database1.OwnsConnection());
    EXPECT_TRUE(datasetClosed);
    // Only rows that start with the marker, compared case-sensitively, belong to the library.
    EXPECT_EQ(remainingNames(), QStringList({u"*bde*LOWER"_s, u"HOST*BDE*ROW"_s}));
    // The callback holds a reference to a local variable, so it is withdrawn before that variable
    // goes out of scope.
    module().Database1.unregisterDataSet(this);
}

TEST_F(SessionBinding, LanguageComesFromTheLanguageParameter)
{
    struct Case
    {
        const char* value; // nullptr: no LANGUAGE row at all
        int language;
    };
    // Text that is not a number, an empty value and a missing row all lead to language 1.
    constexpr Case kCases[] = {
        {.value = "3", .language = 3},
        {.value = "2", .language = 2},
        {.value = "INGLES", .language = 1},
        {.value = "", .language = 1},
        {.value = nullptr, .language = 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value ? c.value : "(no row)");
        // Starting from 2 shows that the fallback to 1 is set by the sync and not merely left
        // over.
        module().siLangDispatcher_Main->setActiveLanguage(2);
        // Each sync deletes the marked rows it reads, so the case without a row finds none from
        // earlier cases.
        if (c.value)
            addSessionRow(u"*BDE*LANGUAGE"_s, QString::fromLatin1(c.value), 1);
        Library::DBSync(handle);
        EXPECT_EQ(module().siLangDispatcher_Main->ActiveLanguage(), c.language);
    }
}

TEST_F(SessionBinding, SecondSyncWithoutRowsEmptiesTheParametersAndResetsTheLanguage)
{
    addSessionRow(u"*BDE*LANGUAGE"_s, u"3"_s, 1);
    Library::DBSync(handle);
    ASSERT_EQ(module().siLangDispatcher_Main->ActiveLanguage(), 3);

    // The first sync used up the rows, so this one reads none; parameters are replaced as a whole,
    // not merged with the old ones.
    Library::DBSync(handle);

    EXPECT_TRUE(module().Database1.Params.isEmpty());
    EXPECT_EQ(module().siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(SessionBinding, FailureReadingTheRowsKeepsPreviousParametersAndLanguage)
{
    module().Database1.Params = {u"LANGUAGE=2"_s};
    module().siLangDispatcher_Main->setActiveLanguage(2);
    // The quotes make the dotted text a single SQLite table name. Dropping the table makes the
    // sync's query fail.
    ASSERT_EQ(sqlite3_exec(handle, "DROP TABLE \"KORVA.KORVA_SESSION\"", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_THROW(Library::DBSync(handle), DbError);

    EXPECT_EQ(module().Database1.Params, QStringList{u"LANGUAGE=2"_s});
    EXPECT_EQ(module().siLangDispatcher_Main->ActiveLanguage(), 2);
    // The handle is already bound when the reading fails, and it stays bound; only parameters and
    // language keep their earlier state.
    EXPECT_EQ(module().Database1.Handle(), handle);
}

TEST_F(SessionBinding, SyncInstallsTheErrorWindowAsTheHandlerOfEscapedErrors)
{
    Library::DBSync(handle);
    TF_Erro* erro = F_Erro();
    ASSERT_NE(erro, nullptr);
    int shown = 0;
    QTimer closer;
    // Polls for the error window and closes it as a user would, counting each time it is found
    // open. It has to run from a timer because the window appears inside the handler call below.
    QObject::connect(&closer, &QTimer::timeout, erro, [&] {
        if (erro->isVisible()) {
            ++shown;
            erro->SpeedButton1Click();
        }
    });
    closer.start(5);

    handleApplicationException(std::make_exception_ptr(KorvaError(u"Falhou"_s)));
    handleApplicationException(std::make_exception_ptr(SilentAbort()));

    EXPECT_EQ(shown, 1) << "the silent abort shows nothing";
    // The silent abort also leaves the message of the previous error in place.
    EXPECT_EQ(erro->sMensagemTecnica, u"Falhou"_s);
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(SessionBinding, ExitFreesTheModuleAndLeavesTheHostConnectionOpen)
{
    Library::DBSync(handle);
    // A QPointer turns null when its object is deleted, which proves the module was freed and not
    // just forgotten.
    QPointer<TDataModule_Library> freed(DataModule_Library());

    Library::Exit();

    EXPECT_TRUE(freed.isNull());
    EXPECT_EQ(DataModule_Library(), nullptr);
    EXPECT_EQ(F_Erro(), nullptr);
    // After exit the module accessor returns null, whereas the database accessor throws.
    EXPECT_THROW(DataBase(), KorvaError);
    EXPECT_EQ(rowCount(u"DUAL"_s), 1); // the host's connection still works
    Library::Startup();                // for TearDown
}
