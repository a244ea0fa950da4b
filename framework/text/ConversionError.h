// The error raised when a character that should be a digit is read as a number.
#pragma once

#include "platform/core/Errors.h"

/// Same wording as the platform's integer conversion; the error window shows it as is.
class ConversionError : public KorvaError
{
public:
    explicit ConversionError(const QString& value, std::source_location at = std::source_location::current())
        : KorvaError(QStringLiteral("'%1' não é um valor inteiro válido").arg(value), at)
    {
    }
};
