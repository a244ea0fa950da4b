/*
 * Formats decimals by an Oracle number mask and reads texts back by the same mask. Both directions
 * first turn the mask into a model holding the sign style, the integer positions, the decimal
 * point and the fraction positions, so they accept the same masks. Formatting rounds, fills the
 * positions from the right and adds the sign last. Reading strips the sign and group characters,
 * checks the digit counts against the model and leaves the conversion to OracleDecimal.
 */
#include "dbserver/builtins/NumberFormat.h"

#include "dbserver/builtins/BuiltinValues.h"

namespace NumberFormat {

namespace {

enum class Sign { Default, LeadingS, TrailingS, TrailingMinus };

struct Model
{
    bool fillMode = false;
    Sign sign = Sign::Default;
    QString integerPart; // '9', '0' and the group character each element prints
    bool hasPoint = false;
    QChar point;
    QString fractionPart; // '9' and '0'

    int digitSlots() const { return static_cast<int>(integerPart.count(u'9') + integerPart.count(u'0')); }
    // Length of an unpadded-by-FM result, with one place for the sign. The mask 9G999D99 has five
    // integer characters, a point and two decimals, so it is 9 wide.
    int width() const
    {
        return static_cast<int>(integerPart.size() + (hasPoint ? 1 : 0) + fractionPart.size()) + 1;
    }
};

[[noreturn]] void badModel()
{
    builtins::fail("ORA-01481: invalid number format model");
}

// Reads left to right, in upper case. FM may stand only at the start and a leading S only right
// after it; S or MI at the end is taken only if no sign was chosen before. Anything else raises
// the mask error.
Model readModel(QStringView mask)
{
    const QString m = mask.toString().toUpper();
    Model model;
    qsizetype i = 0;
    if (m.startsWith(u"FM")) {
        model.fillMode = true;
        i = 2;
    }
    if (i < m.size() && m[i] == u'S') {
        model.sign = Sign::LeadingS;
        ++i;
    }
    for (; i < m.size(); ++i) {
        const QChar c = m[i];
        const bool last = i == m.size() - 1;
        if (c == u'9' || c == u'0') {
            (model.hasPoint ? model.fractionPart : model.integerPart) += c;
        } else if ((c == u'G' || c == u',') && !model.hasPoint) {
            // The character to print is stored, not the mask letter, so format and parse need no
            // knowledge of G. After the decimal point a group character is an error.
            model.integerPart += c == u'G' ? QChar(kGroup) : c;
        } else if ((c == u'D' || c == u'.') && !model.hasPoint) {
            model.hasPoint = true;
            model.point = c == u'D' ? QChar(kDecimal) : c;
        } else if (c == u'S' && last && model.sign == Sign::Default) {
            model.sign = Sign::TrailingS;
        } else if (c == u'M' && i == m.size() - 2 && m[i + 1] == u'I' && model.sign == Sign::Default) {
            model.sign = Sign::TrailingMinus;
            ++i;
        } else {
            badModel();
        }
    }
    if (model.digitSlots() + model.fractionPart.size() == 0)
        badModel();
    return model;
}

bool isDigitSlot(QChar c)
{
    return c == u'9' || c == u'0';
}

} // namespace

bool isNumberMask(QStringView mask)
{
    // Digits inside quotes are literal text, so they do not make a date mask look like a number
    // mask.
    bool quoted = false;
    for (QChar c : mask) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'9' || c == u'0'))
            return true;
    }
    return false;
}

QString format(const OracleDecimal& value, QStringView mask)
{
    const Model model = readModel(mask);
    const int fractionCount = static_cast<int>(model.fractionPart.size());
    // Rounding comes before the width check because it can add a digit: 9.996 under 9D99 becomes
    // 10.00, has two integer digits for one position, and gives five '#'. The sign is also taken
    // from the rounded value, so -0.004 with two decimals prints no minus.
    const OracleDecimal v = value.rounded(fractionCount);
    std::string digits = v.abs().integerDigits();
    const int digitSlots = model.digitSlots();
    if (static_cast<int>(digits.size()) > digitSlots)
        return QString(model.width(), u'#');
    // Number of digit positions before the first 0 in the mask, or all of them if it has none.
    // From that position on, missing digits print as 0 and not as blanks.
    const qsizetype firstZero = [&] {
        int slot = 0;
        for (QChar c : model.integerPart) {
            if (c == u'0')
                return slot;
            slot += isDigitSlot(c) ? 1 : 0;
        }
        return slot;
    }();
    // A whole mask of 9s still prints one 0 for a value below one, unless decimals follow.
    if (digits.empty() && firstZero == digitSlots && fractionCount == 0)
        digits.push_back('0'); // digits is empty here

    QString body;
    // Aligns the digits to the right. For 42 under 0999 the offset is 2 and the first zero is at
    // 0, giving 0042; under 9990 the first two positions stay blank.
    const int offset = digitSlots - static_cast<int>(digits.size());
    int slot = 0;
    bool printed = false;
    for (QChar c : model.integerPart) {
        if (!isDigitSlot(c)) {
            // A group character to the left of the first printed digit becomes a blank, which
            // keeps the width.
            body += printed ? c : QChar(u' ');
            continue;
        }
        if (slot >= offset)
            body += QChar(digits[static_cast<size_t>(slot - offset)]);
        else
            body += slot >= firstZero ? QChar(u'0') : QChar(u' ');
        printed = body.back() != u' ';
        ++slot;
    }
    if (model.hasPoint) {
        QString fraction = QString::fromStdString(v.fractionDigits(fractionCount));
        // FM drops the trailing zeros that fall on 9s; those on 0s stay.
        if (model.fillMode)
            while (!fraction.isEmpty() && fraction.back() == u'0' && model.fractionPart[fraction.size() - 1] == u'9')
                fraction.chop(1);
        body += model.point + fraction;
    }

    const bool negative = v.isNegative();
    // The sign goes directly before the first visible character, not in the first column: -5 under
    // 999 gives two blanks, then -5.
    qsizetype firstShown = 0;
    while (firstShown < body.size() && body[firstShown] == u' ')
        ++firstShown;
    QString out;
    switch (model.sign) {
    case Sign::Default: out = body.left(firstShown) + (negative ? u'-' : u' ') + body.mid(firstShown); break;
    case Sign::LeadingS: out = body.left(firstShown) + (negative ? u'-' : u'+') + body.mid(firstShown); break;
    case Sign::TrailingS: out = body + (negative ? u'-' : u'+'); break;
    case Sign::TrailingMinus: out = body + (negative ? u'-' : u' '); break;
    }
    // FM removes the padding on both sides, including the blank that stands for a plus sign.
    return model.fillMode ? out.trimmed() : out;
}

OracleDecimal parse(const QString& text, QStringView mask)
{
    const Model model = readModel(mask);
    QString s = text.trimmed();
    bool negative = false;
    // A leading sign is accepted whatever the mask says; a trailing one only if the mask names a
    // sign.
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s.remove(0, 1);
    } else if (model.sign != Sign::Default && (s.endsWith(u'-') || s.endsWith(u'+'))) {
        negative = s.back() == u'-';
        s.chop(1);
    }
    // Group characters are dropped wherever they stand; their positions are not compared with the
    // mask.
    for (QChar c : model.integerPart)
        if (!isDigitSlot(c))
            s.remove(c);
    int integerDigits = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    for (QChar c : s) {
        if (c.isDigit() && c.unicode() < 128)
            ++(seenPoint ? fractionDigits : integerDigits);
        else if (model.hasPoint && c == model.point && !seenPoint)
            seenPoint = true;
        else
            builtins::fail("ORA-01722: invalid number");
    }
    // Fewer digits than positions are fine, more are an error, and a text without digits is no
    // number.
    if (integerDigits + fractionDigits == 0 || integerDigits > model.digitSlots()
        || fractionDigits > model.fractionPart.size())
        builtins::fail("ORA-01722: invalid number");
    // The optional always holds a value here: the checks above leave only ASCII digits, at least
    // one, and at most one decimal point.
    const OracleDecimal d = *OracleDecimal::parse(s, model.hasPoint ? model.point : QChar(kDecimal));
    return negative ? d.negated() : d;
}

} // namespace NumberFormat
