// The one replaceable service through which every message box, file dialog and input box of the library
// is shown, and through which it reaches the clipboard.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

enum class DialogKind { Information, Warning, Error, Confirmation, Custom };

/// The values are the platform's answer codes (1 OK ... 7 No), which some callers compare as numbers.
enum class DialogButton { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
using DialogButtons = QList<DialogButton>;

struct DialogMessage
{
    DialogKind kind = DialogKind::Custom;
    QString caption;
    QString text;
    DialogButtons buttons{DialogButton::Ok};
};

struct FileDialogRequest
{
    enum Mode { Open, Save };
    Mode mode = Open;
    QString caption;
    QString directory;
    QString fileName;
    /// Qt filter text, e.g. "Remessa (*.REM);;Todos (*)".
    QString filter;
    /// Added to a typed name that has no extension ("REM"); save dialogs only.
    QString defaultExt = {};
};

struct InputRequest
{
    QString caption;
    QString prompt;
    /// The text the box starts with.
    QString value = {};
    bool password = false;
};

class DialogService
{
public:
    virtual ~DialogService() = default;
    /// Shows a message and returns the button chosen (one of request.buttons).
    virtual DialogButton message(const DialogMessage& request) = 0;
    /// The file chosen; nullopt when the user cancelled.
    virtual std::optional<QString> fileName(const FileDialogRequest& request) = 0;
    /// The text typed in an input box; nullopt when the user cancelled. The default cancels.
    virtual std::optional<QString> input(const InputRequest& request);
    /// The clipboard's text; the default uses the system clipboard.
    virtual void setClipboardText(const QString& text);
    virtual QString clipboardText();
};

/// The service in force: the one installed, else the default chosen from the environment
/// (KORVA_DIALOGS=console prints to standard output, see ConsoleDialogs; otherwise real dialogs).
DialogService& dialogService();
/// nullptr restores the default. The caller keeps ownership.
void setDialogService(DialogService* service);
DialogService* installedDialogService();

/// Runs as a dialog is about to open (a message, file or input box of the service, or any modal
/// window) with its text or title. A write transaction must never wait on a person: tests and debug
/// runs install a check that fails when the connection holds a write lock. nullptr removes it.
using DialogOpeningCheck = std::function<void(const QString& dialog)>;
void setDialogOpeningCheck(DialogOpeningCheck check);
/// Runs the installed check, if any, for a dialog about to open.
void dialogOpening(const QString& dialog);

/// Portuguese caption of a kind ("Aviso", "Erro", ...); the application's name for Custom.
QString dialogCaption(DialogKind kind);
/// Portuguese label of a button ("Sim", "Não", ...).
QString buttonLabel(DialogButton button);
