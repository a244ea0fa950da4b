// Open and save dialog components (TOpenDialog, TSaveDialog) for windows that keep one as a member
// and read FileName after Execute; shown through the dialog service.
#pragma once

#include "platform/ui/DialogService.h"

class FileDialog
{
public:
    explicit FileDialog(FileDialogRequest::Mode mode = FileDialogRequest::Open) : m_mode(mode) {}

    QString Title;
    /// The starting name, and after a confirmed Execute the chosen file.
    QString FileName;
    /// Qt filter text, e.g. "Remessa (*.REM);;Todos (*)".
    QString Filter;
    QString InitialDir;
    QString DefaultExt;

    /// False when the user cancelled (FileName is then unchanged).
    bool Execute();

private:
    FileDialogRequest::Mode m_mode;
};
