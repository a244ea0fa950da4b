// A dialog service for tests: answers from a queue, records every dialog shown, and throws when
// a dialog appears that the test did not expect. Its clipboard is a private text.
#pragma once

#include "platform/ui/DialogService.h"

#include <QStringList>

#include <deque>
#include <stdexcept>

/// Raised when a dialog appears with no answer queued, or its queued answer is not one of its buttons.
class UnexpectedDialog : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ScriptedDialogs : public DialogService
{
public:
    struct Shown
    {
        DialogKind kind;
        QString caption;
        QString text;
        DialogButtons buttons;
    };

    /// Installs itself as the dialog service for its whole life, restoring the previous one after.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    /// The answer to the next message box.
    void queue(DialogButton answer);
    /// The answer to the next file dialog; nullopt cancels it.
    void queueFileName(std::optional<QString> name);
    /// The text typed in the next input box; nullopt cancels it.
    void queueInput(std::optional<QString> text);

    const QList<Shown>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    const QList<FileDialogRequest>& fileDialogs() const { return m_files; }
    const QList<InputRequest>& inputs() const { return m_inputs; }
    /// Every text put on the clipboard, in order; the system clipboard is never touched.
    const QStringList& copiedTexts() const { return m_copied; }
    /// The texts of the dialogs that appeared unexpectedly (each also raised UnexpectedDialog).
    const QStringList& unexpected() const { return m_unexpected; }
    bool allAnswersUsed() const { return m_answers.empty() && m_fileAnswers.empty() && m_inputAnswers.empty(); }

    DialogButton message(const DialogMessage& request) override;
    std::optional<QString> fileName(const FileDialogRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;

private:
    [[noreturn]] void fail(const QString& what);

    DialogService* m_previous;
    std::deque<DialogButton> m_answers;
    std::deque<std::optional<QString>> m_fileAnswers;
    QList<Shown> m_shown;
    QList<FileDialogRequest> m_files;
    std::deque<std::optional<QString>> m_inputAnswers;
    QList<InputRequest> m_inputs;
    QStringList m_copied;
    QString m_clipboard;
    QStringList m_unexpected;
};
