// Fixture: the library's data module on the test's database, scripted dialogs and a folder of files.
#pragma once

#include "framework/notify/TNotificacoes.h"
#include "host/TDataModule_Library.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <memory>

class NotifyTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a file of that content in the temporary folder and returns its full path.
    QString arquivo(const QString& nome, const QByteArray& conteudo);
    /// An entity with its code and name, and its registered addresses as (type, address).
    void entidade(int id, int codigo, const QString& nome, const QList<QPair<QString, QString>>& emails = {});

    /// Runs action once dialog's modal loop is running. A dialog still open ten seconds later fails
    /// the test and is cancelled, so a wrong test cannot hang.
    void whenShown(QDialog& dialog, std::function<void()> action);

    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir pasta;

private:
    std::unique_ptr<QTimer> m_watchdog;
};
