// A dialog service for command-line runs: prints every message to standard output and answers
// questions with preset answers.
#pragma once

#include "platform/ui/DialogService.h"

class QIODevice;

class ConsoleDialogs : public DialogService
{
public:
    /// questionAnswer: the answer given whenever it is one of a dialog's buttons (else the first
    /// button). fileAnswer: the name every file dialog returns; nullopt cancels them. out: where the
    /// texts go (standard output when null; not owned).
    explicit ConsoleDialogs(DialogButton questionAnswer = DialogButton::Yes,
                            std::optional<QString> fileAnswer = {},
                            QIODevice* out = nullptr);

    /// KORVA_RESPOSTA=sim|nao|cancelar (default sim), KORVA_ARQUIVO=<file name> and
    /// KORVA_ENTRADA=<text typed in every input box>.
    static ConsoleDialogs fromEnvironment();
    /// The text every input box returns; nullopt (the default) accepts the box's starting text.
    void setInputAnswer(std::optional<QString> text) { m_input = std::move(text); }

    DialogButton message(const DialogMessage& request) override;
    std::optional<QString> fileName(const FileDialogRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;

private:
    void print(const QString& line);

    QIODevice* m_out;
    DialogButton m_answer;
    std::optional<QString> m_file;
    std::optional<QString> m_input;
};
