/*
 * Turns plain function calls into requests to the dialog service and its answers back into simple
 * values. The dialog functions pass through abre, so the opening check runs before the service
 * sees the request. The clipboard functions skip it, as they open no dialog.
 */
#include "platform/ui/Dialogs.h"

namespace {
// The service, once the check for a dialog about to open has run.
DialogService& abre(const QString& dialog)
{
    // The order matters: a check that throws stops the call here, before the service is asked to
    // show anything.
    dialogOpening(dialog);
    return dialogService();
}
} // namespace

DialogButton MessageDlg(const QString& text, DialogKind kind, const DialogButtons& buttons)
{
    return abre(text).message({.kind = kind, .caption = dialogCaption(kind), .text = text, .buttons = buttons});
}

void ShowMessage(const QString& text)
{
    abre(text).message({.kind = DialogKind::Custom,
                        .caption = dialogCaption(DialogKind::Custom),
                        .text = text,
                        .buttons = {DialogButton::Ok}});
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    DialogButtons buttons;
    // The low four bits select the buttons and the next four the icon. MB_YESNO + MB_ICONQUESTION
    // is 0x24: masked with 0x0F it gives 0x04, so Yes and No; masked with 0xF0 it gives 0x20, so
    // Confirmation.
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        buttons = {DialogButton::Ok, DialogButton::Cancel};
        break;
    case MB_YESNOCANCEL:
        buttons = {DialogButton::Yes, DialogButton::No, DialogButton::Cancel};
        break;
    case MB_YESNO:
        buttons = {DialogButton::Yes, DialogButton::No};
        break;
    // MB_OK and any unlisted button value end up with a single OK.
    default:
        buttons = {DialogButton::Ok};
    }
    DialogKind kind = DialogKind::Custom;
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        kind = DialogKind::Error;
        break;
    case MB_ICONQUESTION:
        kind = DialogKind::Confirmation;
        break;
    case MB_ICONWARNING:
        kind = DialogKind::Warning;
        break;
    case MB_ICONINFORMATION:
        kind = DialogKind::Information;
        break;
    default:
        break;
    }
    // The cast yields ID* values because the enum uses the same numbers: DialogButton::Yes is 6,
    // as is IDYES.
    return static_cast<int>(
        abre(text).message({.kind = kind, .caption = caption, .text = text, .buttons = buttons}));
}

std::optional<QString> OpenFileName(const QString& caption, const QString& fileName, const QString& filter)
{
    return abre(caption).fileName(
        {.mode = FileDialogRequest::Open, .caption = caption, .directory = {}, .fileName = fileName, .filter = filter});
}

std::optional<QString> SaveFileName(const QString& caption, const QString& fileName, const QString& filter)
{
    return abre(caption).fileName(
        {.mode = FileDialogRequest::Save, .caption = caption, .directory = {}, .fileName = fileName, .filter = filter});
}

std::optional<QString> FileName(const FileDialogRequest& request)
{
    return abre(request.caption).fileName(request);
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    // The check receives the prompt here, not the caption. A cancel looks the same as accepting
    // the default; callers that must tell them apart use InputQuery.
    return abre(prompt).input({.caption = caption, .prompt = prompt, .value = defaultValue}).value_or(defaultValue);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    const std::optional<QString> typed = abre(prompt).input({.caption = caption, .prompt = prompt, .value = value});
    if (!typed)
        return false;
    value = *typed;
    return true;
}

void SetClipboardText(const QString& text)
{
    dialogService().setClipboardText(text);
}

QString ClipboardText()
{
    return dialogService().clipboardText();
}
