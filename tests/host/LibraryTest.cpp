/*
 * Starts the library for each test and shuts it down again, inside the life of the base fixture's
 * database. Scripted dialogs exist before start-up and are checked after exit, so a message raised
 * by either step counts against the test.
 */
#include "tests/host/LibraryTest.h"

#include "host/LibraryGlobals.h"
#include "host/library/LibraryLifecycle.h"

void LibraryTest::SetUp()
{
    DbTest::SetUp();
    dialogs = std::make_unique<ScriptedDialogs>();
    Library::Startup();
}

void LibraryTest::TearDown()
{
    Library::Exit();
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    dialogs.reset();
    DbTest::TearDown();
}

TDataModule_Library& LibraryTest::module()
{
    return *DataModule_Library();
}

void LibraryTest::addSessionRow(const QString& name, const QVariant& value, int order)
{
    exec(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
         {{QStringLiteral("n"), name}, {QStringLiteral("v"), value}, {QStringLiteral("o"), order}});
}

