// Fixture: the library's data module on the test's own database, scripted dialogs, and a way to
// act on a modal window while it is open.
#pragma once

#include "host/TDataModule_Library.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

class FrameworkTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs action once on the next modal window that opens (as the user would act on it); the
    /// action must close it. Fails the test when none opens before the call under test returns.
    void whenModal(std::function<void(QWidget* window)> action);
    /// Closes any modal window that opens from now on, failing the test, unless a whenModal action
    /// is still waiting for it.
    void refuseModal();
    /// True when every action given to whenModal has run.
    bool modalActionsDone() const { return m_pending == 0; }

    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ScriptedDialogs> dialogs;

private:
    int m_pending = 0;
    std::vector<QPointer<QTimer>> m_timers;
};
