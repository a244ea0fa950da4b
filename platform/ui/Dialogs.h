// Message boxes, file dialogs, input boxes and the clipboard in the shapes the business code uses; all go
// through dialogService().
#pragma once

#include "platform/ui/DialogService.h"

/// Flags of MessageBox: one button set plus one icon, added together.
inline constexpr int MB_OK = 0x00;
inline constexpr int MB_OKCANCEL = 0x01;
inline constexpr int MB_YESNOCANCEL = 0x03;
inline constexpr int MB_YESNO = 0x04;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = MB_ICONERROR;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr int MB_ICONINFORMATION = 0x40;

/// Answers of MessageBox.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

/// A message captioned by its kind ("Aviso", "Confirmação", ...).
DialogButton MessageDlg(const QString& text, DialogKind kind, const DialogButtons& buttons);
/// A plain message with OK, captioned with the application's name.
void ShowMessage(const QString& text);
/// A message box with its own caption; flags are MB_* values; returns an ID* value.
int MessageBox(const QString& text, const QString& caption, int flags = MB_OK);

/// The file to open or to save; nullopt when the user cancelled.
std::optional<QString> OpenFileName(const QString& caption, const QString& fileName = {}, const QString& filter = {});
std::optional<QString> SaveFileName(const QString& caption, const QString& fileName = {}, const QString& filter = {});
std::optional<QString> FileName(const FileDialogRequest& request);

/// The text typed; defaultValue when the user cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
/// value holds the starting text and, when the user confirmed, the text typed; false when cancelled
/// (value is then unchanged).
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

/// The clipboard as text, through the dialog service (tests read what was copied).
void SetClipboardText(const QString& text);
QString ClipboardText();
