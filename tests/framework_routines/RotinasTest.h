// Fixture: the library's data module on the test's own database, with scripted dialogs.
#pragma once

#include "host/TDataModule_Library.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <memory>

class RotinasTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes the session's database user another one than the schema owner.
    void setUsuarioSessao(const QString& usuario);

    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ScriptedDialogs> dialogs;
};
