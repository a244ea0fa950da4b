// Fixture: a few clients on the test's database, scripted message boxes, and a way to act on a modal
// dialog once its loop runs.
#pragma once

#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <QDialog>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

class SearchTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs action once dialog's modal loop is running (the next Open call shows it). A dialog still
    /// open ten seconds later fails the test and is cancelled, so a wrong test cannot hang.
    void whenShown(QDialog& dialog, std::function<void()> action);

    std::unique_ptr<ScriptedDialogs> dialogs;

private:
    std::unique_ptr<QTimer> m_watchdog;
};

/// The clients every search test starts from, in code order.
inline const char* const kNomesClientes[] = {"Alfa Comércio Ltda", "Beta Abastecimento", "Carlos Abreu",
                                        "D'Ávila Serviços", "Elisa Barbosa"};
