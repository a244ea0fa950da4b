// A message a shell routine asks its caller to show; the caller owns the dialog.
#pragma once

#include <QString>

struct ShellMessage
{
    enum class Kind { Information, Error };
    Kind kind;
    QString text;

    bool operator==(const ShellMessage&) const = default;
};
