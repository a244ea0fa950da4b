// The default dialog service: real message boxes, file dialogs and input boxes.
#pragma once

#include "platform/ui/DialogService.h"

class WidgetDialogs : public DialogService
{
public:
    DialogButton message(const DialogMessage& request) override;
    std::optional<QString> fileName(const FileDialogRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
};
