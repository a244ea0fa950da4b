// A file-open dialog component: the caller sets the file name, Execute asks the user through the
// dialog service and, when the user chose a file, FileName holds it.
#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>

class TOpenDialog
{
public:
    QString FileName;
    QString Title;
    /// Extension (without the dot) added to a chosen name that has none.
    QString DefaultExt;
    /// Qt filter text, e.g. "Remessa (*.REM)".
    QString Filter;

    /// False when the user cancelled; FileName is then left as it was.
    bool Execute()
    {
        const std::optional<QString> chosen = OpenFileName(Title, FileName, Filter);
        if (!chosen)
            return false;
        FileName = *chosen;
        if (!DefaultExt.isEmpty() && !FileName.isEmpty()) {
            const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
            if (FileName.indexOf(QLatin1Char('.'), slash + 1) < 0)
                FileName += QLatin1Char('.') + DefaultExt;
        }
        return true;
    }
};
