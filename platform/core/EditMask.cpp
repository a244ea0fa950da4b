/*
 * Converts between bare values and masked text in two independent ways. FormatMaskText walks the
 * mask, asks maskCharAt what each character is, and inserts the literals into the value.
 * ParseEditMask splits the same syntax at its semicolons into a Qt input mask plus a map of typed
 * and literal positions, and ValueFromMaskedText later needs that map to take the typed text back
 * out. The functions keep no state between calls.
 */
#include "platform/core/EditMask.h"

namespace {

enum class MaskChar { None, Literal, IntlLiteral, Directive, Mask, MaskOptional, FieldSeparator, Field };

constexpr QChar kEscape = u'\\';
constexpr QChar kFieldSeparator = u';';

// What the character at i (0-based) is; the last four characters may hold the two fields.
MaskChar maskCharAt(QStringView mask, qsizetype i)
{
    const qsizetype len = mask.size();
    if (i >= len)
        return MaskChar::None;
    const QChar c = mask[i];
    // A backslash that is itself preceded by a backslash does not escape what follows: in "\\0"
    // the second backslash is the literal and the 0 is still a digit slot.
    const bool escaped = i > 0 && mask[i - 1] == kEscape && !(i > 1 && mask[i - 2] == kEscape);
    if (escaped)
        return MaskChar::Literal;
    // True for the last four characters, the length of ";0; ". A semicolon further left is an
    // ordinary literal.
    const bool inFieldZone = len >= 4 && i + 1 > len - 4;
    if (c == kFieldSeparator && inFieldZone)
        return MaskChar::FieldSeparator;
    if (inFieldZone && i > 0 && mask[i - 1] == kFieldSeparator && !(i > 1 && mask[i - 2] == kEscape))
        return MaskChar::Field;
    switch (c.unicode()) {
    case u':':
    case u'/':
        return MaskChar::IntlLiteral;
    case u'!':
    case u'>':
    case u'<':
    case u'\\':
        return MaskChar::Directive;
    case u'l':
    case u'a':
    case u'c':
    case u'#':
    case u'9':
        return MaskChar::MaskOptional;
    case u'L':
    case u'A':
    case u'C':
    case u'0':
        return MaskChar::Mask;
    default:
        return MaskChar::Literal;
    }
}

// False when the mask's second field is "0": the value carries no literals.
bool savesLiterals(QStringView mask)
{
    const qsizetype len = mask.size();
    if (len < 4)
        return true;
    qsizetype sep1 = -1;
    qsizetype sep2 = -1;
    // Scans from the end, so sep1 is the rightmost separator and sep2 the one before it. In
    // "000;0; " they are 5 and 3, and the character after sep2, at 4, is the "0" that turns
    // literals off.
    for (qsizetype i = len - 1; i >= 0 && i >= len - 5 && sep2 < 0; --i) {
        if (maskCharAt(mask, i) == MaskChar::FieldSeparator) {
            if (sep1 < 0)
                sep1 = i;
            else
                sep2 = i;
        }
    }
    // With a single separator, the field after it is the one that decides.
    if (sep2 < 0)
        sep2 = sep1;
    if (sep2 >= 0 && sep2 != len - 1)
        return mask[sep2 + 1] != u'0';
    return true;
}

bool reverse(QStringView mask)
{
    return mask.contains(u'!');
}

} // namespace

QString FormatMaskText(QStringView mask, QStringView value)
{
    QString result = value.toString();
    if (savesLiterals(mask))
        return result;
    constexpr QChar kBlank = u' ';
    if (!reverse(mask)) {
        qsizetype offset = 0;
        // Directives, separators and fields match neither branch, so they take no room in the
        // result. Value characters beyond the last slot stay at the end.
        for (qsizetype m = 0; m < mask.size(); ++m) {
            const MaskChar type = maskCharAt(mask, m);
            if (type == MaskChar::Literal || type == MaskChar::IntlLiteral) {
                result.insert(offset, mask[m]);
                ++offset;
            } else if (type == MaskChar::Mask || type == MaskChar::MaskOptional) {
                if (offset >= result.size())
                    result.append(kBlank);
                ++offset;
            }
        }
        return result;
    }
    // From the right: offset counts the value's characters not yet placed.
    qsizetype offset = result.size();
    // Inserting at offset leaves the unplaced characters on its left, so a literal does not move
    // offset. With "!000\.000\.000\-00;0; " the value "1234567890" gives " 12.345.678-90": the
    // last slot finds offset 0 and adds a blank in front.
    for (qsizetype m = mask.size() - 1; m >= 0; --m) {
        const MaskChar type = maskCharAt(mask, m);
        if (type == MaskChar::Literal || type == MaskChar::IntlLiteral) {
            result.insert(offset, mask[m]);
        } else if (type == MaskChar::Mask || type == MaskChar::MaskOptional) {
            if (offset < 1)
                result.prepend(kBlank);
            else
                --offset;
        }
    }
    return result;
}

EditMaskInput ParseEditMask(QStringView mask)
{
    EditMaskInput r;
    if (mask.isEmpty())
        return r;
    const auto partes = mask.split(u';');
    r.saveLiterals = partes.size() < 2 || partes[1] != u"0";
    if (partes.size() >= 3 && !partes[2].isEmpty())
        r.blank = partes[2].at(0);
    for (const QChar c : partes[0]) {
        // Digits are the other way round in Qt: '9' required, '0' optional.
        if (c == u'!')
            continue;
        if (c == u'0') {
            r.inputMask += u'9';
            r.positions += u'x';
        } else if (c == u'9') {
            r.inputMask += u'0';
            r.positions += u'x';
        } else {
            // Qt gives many letters and signs a meaning in input masks, so the character is
            // escaped. The escape is not displayed, hence one entry in positions: "00/00" gives
            // "99\/99;_" and "xxlxx".
            r.inputMask += u'\\';
            r.inputMask += c;
            r.positions += u'l';
        }
    }
    r.inputMask += u';';
    r.inputMask += r.blank;
    return r;
}

QString ValueFromMaskedText(const EditMaskInput& mask, QStringView shown)
{
    if (mask.inputMask.isEmpty())
        return shown.toString();
    QString valor;
    bool digitado = false;
    // Stops at the shorter of the two, so text beyond the mask is ignored.
    for (qsizetype i = 0; i < shown.size() && i < mask.positions.size(); ++i) {
        const QChar c = shown.at(i);
        if (mask.positions.at(i) == u'l') {
            if (mask.saveLiterals)
                valor += c;
        } else if (c != mask.blank && c != u' ') {
            valor += c;
            digitado = true;
        }
    }
    // Literals alone do not make a value: "__/__" collects "/" but returns a null string, while
    // "12/__" returns "12/" when literals are saved.
    return digitado ? valor : QString();
}
