// A dialog service for command-line runs: prints every message to standard output and answers
// questions with preset answers.
#pragma once

#include "platform/ui/DialogService.h"

class ConsoleDialogs : public DialogService
{
public:
    /// questionAnswer: the answer given whenever it is one of a dialog's buttons (else the first
    /// button). fileAnswer: the name every file dialog returns; nullopt cancels them.
    explicit ConsoleDialogs(DialogButton questionAnswer = DialogButton::Yes, std::optional<QString> fileAnswer = {});

    /// KORVA_RESPOSTA=sim|nao|cancelar (default sim) and KORVA_ARQUIVO=<file name>.
    static ConsoleDialogs fromEnvironment();

    DialogButton message(const DialogMessage& request) override;
    std::optional<QString> fileName(const FileDialogRequest& request) override;

private:
    DialogButton m_answer;
    std::optional<QString> m_file;
};
