// Whether a text is a number written with digits only, as fixed-width fields and typed amounts need.
#pragma once

#include <QStringView>

/// True for a non-empty text of the digits 0 to 9 alone (no sign, blank or separator).
inline bool SoDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
