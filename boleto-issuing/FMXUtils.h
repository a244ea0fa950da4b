// Small text routines of the boleto web-service client: hexadecimal codes, JSON escapes turned back into
// single-byte characters, and accents removed for the service's 7-bit fields.
#pragma once

#include <QString>

class TFMXUtils
{
public:
    /// Each character's code in hexadecimal, at least two digits each, concatenated.
    static QString StringToHex(const QString& S);
    /// Each pair of hexadecimal digits as one character (code 0 to 255); the first resulting character is
    /// dropped and at most 100 are kept, so "00E9" gives "é". Raises KorvaError on a digit that is not hex.
    static QString HexToString(const QString& H);
    /// Every "\u" and four hexadecimal digits replaced by the character of the escape's low byte (all
    /// occurrences of one escape at once), until no "\u" remains: the service reads single-byte text.
    /// A "\u" not followed by four hexadecimal digits raises KorvaError.
    static QString ReplaceHexToString(const QString& H);
    /// The text with every double quote removed.
    static QString ReplaceCommaText(const QString& ALista);
    /// The text in 7-bit ASCII: accented letters become their base letter, anything else "?".
    static QString RemoveAcento(const QString& AInputString);
};
