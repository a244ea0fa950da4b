// Fixture: the library started as at load, on the test's own database, with scripted dialogs.
#pragma once

#include "host/TDataModule_Library.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <memory>

class LibraryTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The data module the start-up created.
    TDataModule_Library& module();
    void addSessionRow(const QString& name, const QVariant& value, int order);

    /// False (and the test should skip) while the SQL layer cannot yet run an Oracle-dialect text.

    std::unique_ptr<ScriptedDialogs> dialogs;
};

