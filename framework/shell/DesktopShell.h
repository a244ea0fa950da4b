// Where files handed to the shell go: the user's desktop, or a recorder in tests.
#pragma once

#include <QString>

class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    /// Verb "open": the desktop's default program for the file. Fire and forget: the caller may
    /// remove the file as soon as the call returns.
    virtual void open(const QString& file) = 0;
    /// Verb "print": the default printer, without showing the file. Fire and forget, as open.
    virtual void print(const QString& file) = 0;
};

/// What the desktop is given for file: the desktop reads it after the call has returned, when the
/// caller may have removed it, so a file not kept in the private temporary folder until exit is
/// copied there (under its name, numbered when taken). Without a copy, file itself.
QString ArquivoParaODesktop(const QString& file);

/// The shell in force: the desktop unless a test installed another one.
DesktopShell& desktopShell();
/// nullptr restores the desktop. The caller keeps ownership.
void setDesktopShellForTesting(DesktopShell* shell);
