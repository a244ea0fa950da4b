/*
 * Turns numbers and date-times into display text by a mask, and reads typed text back. formatFloat
 * picks a mask section by the value's sign and hands the absolute value to applySection, which
 * finds the placeholders, rounds, and puts the literals back around the digits; without a mask it
 * falls back on floatToStr. formatDateTime walks its mask once from left to right, and the two
 * parsers report unreadable text to the caller. Nothing is kept between calls but one compiled
 * expression.
 */
#include "platform/db/DisplayFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DisplayFormat {
namespace {

// A semicolon inside quotes does not split, and the quotes stay for applySection to strip. An
// absent section and an empty one both give an empty text, on which formatFloat falls back to the
// positive section.
QString section(const QString& mask, int which)
{
    QStringList parts;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    if (which < parts.size() && !parts[which].isEmpty())
        return parts[which];
    return {};
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

QString group(const QString& digits)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits left: in 1234567 a point goes in at i = 1 (six left) and i = 4 (three
        // left), giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Applies one section (no sign handling) to a non-negative value.
QString applySection(const QString& sec, double value)
{
    // first and last enclose the number part. Quoted placeholders are skipped, and a separator may
    // open the part, as in .00.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (isPlaceholder(c) || ((c == QLatin1Char('.') || c == QLatin1Char(',')) && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && first < 0) {
            first = i;
            last = i;
        }
    }
    auto literal = [](const QString& s) {
        QString out;
        for (const QChar c : s)
            if (c != QLatin1Char('"') && c != QLatin1Char('\''))
                out += c;
        return out;
    };
    // A section without placeholders is plain text, and the value is not shown.
    if (first < 0)
        return literal(sec);
    const QString body = sec.mid(first, last - first + 1);
    const int point = static_cast<int>(body.indexOf(QLatin1Char('.')));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString decPart = point < 0 ? QString() : body.mid(point + 1);
    // For #,##0.00 this gives grouping, at least one integer digit and exactly two decimals, so
    // 1234.5 becomes 1.234,50; 0.## allows up to two decimals, so 1.5 becomes 1,5.
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    const int maxDec = static_cast<int>(decPart.count(QLatin1Char('0')) + decPart.count(QLatin1Char('#')));
    const int minDec = static_cast<int>(decPart.count(QLatin1Char('0')));

    QString fixed = QString::number(value, 'f', maxDec);
    const int dot = static_cast<int>(fixed.indexOf(QLatin1Char('.')));
    QString ip = dot < 0 ? fixed : fixed.left(dot);
    QString dp = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (dp.size() > minDec && dp.endsWith(QLatin1Char('0')))
        dp.chop(1);
    // Leading zeros go; a regular expression here would be compiled for every value formatted.
    qsizetype zeros = 0;
    while (zeros < ip.size() && ip[zeros] == QLatin1Char('0'))
        ++zeros;
    // Under #.00 the value 0.5 shows as ,50, while a 0 before the point brings the digit back.
    // Padding comes before grouping, so 5 under 0,000 gives 0.005.
    ip.remove(0, zeros);
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    QString number = thousands ? group(ip) : ip;
    if (!dp.isEmpty())
        number += QLatin1Char(',') + dp;
    return literal(sec.left(first)) + number + literal(sec.mid(last + 1));
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    if (mask.isEmpty())
        return floatToStr(value);
    const QString pos = section(mask, 0);
    if (value == 0.0) {
        const QString zero = section(mask, 2);
        if (!zero.isEmpty())
            return applySection(zero, 0.0);
    }
    if (value < 0) {
        const QString neg = section(mask, 1);
        // A negative section gets the absolute value and no sign, so the mask must supply one: -5
        // under 0.00;(0.00) gives (5,00).
        if (!neg.isEmpty())
            return applySection(neg, -value);
        const QString text = applySection(pos, -value);
        // A negative value that rounds to zero is shown without its sign.
        const bool naoZero = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
        return naoZero ? QLatin1Char('-') + text : text;
    }
    return applySection(pos, value);
}

QString floatToStr(double value)
{
    // Whole numbers (keys, counts, whole amounts) are the usual case: their digits, as 'g' writes them.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0.0 && std::signbit(value)))
        return QString::number(static_cast<qint64>(value));
    // Takes fractions, negative zero and magnitudes from 1e15 on, which 15 digits write with an
    // exponent: 1e15 ends up as 1E+15.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = s.toUpper();
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// value may be null and stays untouched on failure. Commas become points, so grouped text such as
// 1.234,56 ends up with two points and is refused.
bool strToFloat(const QString& text, double* value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

QString formatDateTime(const QString& maskIn, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString mask = maskIn;
    if (mask.isEmpty())
        mask = t == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss");
    QString out;
    // Tells minutes from months for m. Separators and quoted text leave it set, so mm in hh:mm is
    // minutes, while d, m, y, n or s clears it.
    bool afterHour = false;
    int i = 0;
    const int n = static_cast<int>(mask.size());
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && mask[k].toLower() == c)
            ++k;
        return k - i;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < n) {
        const QChar c = mask[i].toLower();
        if (mask[i] == QLatin1Char('"') || mask[i] == QLatin1Char('\'')) {
            const QChar q = mask[i];
            int k = i + 1;
            while (k < n && mask[k] != q)
                out += mask[k++];
            // An unclosed quote takes the rest of the mask; i then passes n and the loop ends.
            i = k + 1;
            continue;
        }
        const int len = run(c);
        if (c == QLatin1Char('d')) {
            out += len == 1 ? QString::number(d.day()) : two(d.day());
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            if (afterHour)
                out += len == 1 ? QString::number(t.minute()) : two(t.minute());
            else
                out += len == 1 ? QString::number(d.month()) : two(d.month());
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            out += len <= 2 ? two(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += len == 1 ? QString::number(t.hour()) : two(t.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += len == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            out += len == 1 ? QString::number(t.second()) : two(t.second());
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            out += len >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            out += QString(len, mask[i]);
        }
        i += len;
    }
    return out;
}

QDateTime strToDateTime(const QString& text)
{
    // Checks the shape only: day 31 of month 2 matches here and is refused by the QDate below.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    // Two-digit years 00 to 49 become 2000 to 2049, and 50 to 99 become 1950 to 1999.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // Parts the text leaves out are captured empty and convert to 0, so a bare date means
    // midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace DisplayFormat
