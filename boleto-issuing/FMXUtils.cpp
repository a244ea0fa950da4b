/*
 * Converts text between characters, hexadecimal codes and plain ASCII, keeping no state between
 * calls. ReplaceHexToString leans on HexToString for each escape, so the character dropped there
 * decides which half of the escape survives.
 */
#include "boleto-issuing/FMXUtils.h"

#include "platform/core/Errors.h"

using namespace Qt::StringLiterals;

QString TFMXUtils::StringToHex(const QString& S)
{
    QString r;
    for (const QChar c : S)
        r += QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    return r;
}

// A single pair such as "E9" gives an empty text, since its only character is the one dropped; an
// odd last digit is ignored.
QString TFMXUtils::HexToString(const QString& H)
{
    QString r;
    for (qsizetype i = 0; i + 1 < H.size(); i += 2) {
        bool ok = false;
        const uint code = H.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            throw KorvaError(u"'%1' não é um valor hexadecimal válido"_s.arg(H.mid(i, 2)));
        r += QChar(static_cast<char16_t>(code));
    }
    return r.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& H)
{
    QString r = H;
    for (qsizetype at = r.indexOf(u"\\u"_s); at >= 0; at = r.indexOf(u"\\u"_s)) {
        const QString digits = r.mid(at + 2, 4);
        bool ok = digits.size() == 4;
        for (const QChar c : digits)
            ok = ok && isxdigit(c.toLatin1()) && c.unicode() < 0x80;
        if (!ok)
            throw KorvaError(u"'%1' não é um valor hexadecimal válido"_s.arg(digits));
        r.replace(u"\\u"_s + digits, HexToString(digits));
    }
    return r;
}

QString TFMXUtils::ReplaceCommaText(const QString& ALista)
{
    QString r = ALista;
    return r.remove(u'"');
}

QString TFMXUtils::RemoveAcento(const QString& AInputString)
{
    QString r;
    r.reserve(AInputString.size());
    for (const QChar c : AInputString) {
        if (c.unicode() < 0x80) {
            r += c;
            continue;
        }
        // A letter with marks decomposes into its base and the marks; what has no one-letter ASCII base
        // (symbols, other scripts) has no counterpart.
        QString base;
        // "é" splits into "e" and a mark and gives "e", while "½" splits into three characters and
        // gives "?".
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD))
            if (d.category() != QChar::Mark_NonSpacing)
                base += d;
        r += base.size() == 1 && base.at(0).unicode() < 0x80 ? base.at(0) : u'?';
    }
    return r;
}
