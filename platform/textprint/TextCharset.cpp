/*
 * Converts job texts to bytes in the chosen charset; the single-byte ones write '?' for what they
 * cannot hold.
 */
#include "platform/textprint/TextCharset.h"

namespace TextCharsetCodec {

QString withoutAccents(const QString& text)
{
    // Decomposition splits "ã" into "a" and a combining tilde, and the loop drops the tilde.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

QByteArray encode(const QString& text, TextCharset charset)
{
    switch (charset) {
    case TextCharset::Latin1: {
        QString safe = text;
        for (QChar& c : safe)
            if (c.unicode() > 0xFF)
                c = QLatin1Char('?');
        return safe.toLatin1();
    }
    case TextCharset::Ascii: {
        // Accents go first, or "ç" would become '?' rather than "c".
        QString plain = withoutAccents(text);
        for (QChar& c : plain)
            if (c.unicode() > 0x7F)
                c = QLatin1Char('?');
        return plain.toLatin1();
    }
    case TextCharset::Utf8:
        return text.toUtf8();
    }
    return {};
}

} // namespace TextCharsetCodec
