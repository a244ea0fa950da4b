// Oracle number format models for TO_CHAR and TO_NUMBER, with the session's NLS characters.
#pragma once

#include "dbserver/builtins/OracleDecimal.h"

#include <QString>

namespace NumberFormat {

/// The session's NLS_NUMERIC_CHARACTERS: D prints ',' and G prints '.'; "." and "," in a mask
/// stay literally themselves.
constexpr char16_t kDecimal = u',';
constexpr char16_t kGroup = u'.';

/// True when the mask is a number model (it has an unquoted 9 or 0); otherwise it is a date mask.
bool isNumberMask(QStringView mask);
/// Formats with 9, 0, D, G, '.', ',', FM, S and MI. A value too wide for the mask gives '#'s, as
/// Oracle does; an unknown element fails with ORA-01481.
QString format(const OracleDecimal& value, QStringView mask);
/// Reads a text written in the mask's shape; a text that does not fit fails with ORA-01722.
OracleDecimal parse(const QString& text, QStringView mask);

} // namespace NumberFormat
