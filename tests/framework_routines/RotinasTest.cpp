/*
 * Lends the test's own connection handle to a fresh data module and publishes that module
 * globally, so routines that look it up reach the test database; teardown withdraws the pointer
 * before destroying the module, then checks the scripted dialogs.
 */
#include "tests/framework_routines/RotinasTest.h"

#include "dbserver/ServerSession.h"
#include "framework/routines/Auditoria.h"
#include "host/LibraryGlobals.h"

void RotinasTest::SetUp()
{
    DbTest::SetUp();
    dialogs = std::make_unique<ScriptedDialogs>();
    module = std::make_unique<TDataModule_Library>();
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
    LogAuditoriaAtivo = false;
}

void RotinasTest::TearDown()
{
    setDataModule_Library(nullptr);
    module.reset();
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    dialogs.reset();
    LogAuditoriaAtivo = false;
    DbTest::TearDown();
}

void RotinasTest::setUsuarioSessao(const QString& usuario)
{
    sessionOf(handle)->user = usuario;
}
