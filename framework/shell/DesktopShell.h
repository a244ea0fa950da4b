// Where files handed to the shell go: the user's desktop, or a recorder in tests.
#pragma once

#include <QString>

class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    /// Verb "open": the desktop's default program for the file. Fire and forget.
    virtual void open(const QString& file) = 0;
    /// Verb "print": the default printer, without showing the file. Fire and forget.
    virtual void print(const QString& file) = 0;
};

/// The shell in force: the desktop unless a test installed another one.
DesktopShell& desktopShell();
/// nullptr restores the desktop. The caller keeps ownership.
void setDesktopShellForTesting(DesktopShell* shell);
