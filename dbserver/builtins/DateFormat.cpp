/*
 * Writes a date-time as text, and reads text back into a date-time, under an Oracle date mask.
 * Both directions first split the mask into tokens, which tokensOf keeps in a small per-thread
 * cache. format appends the text of one token after another; parse moves a position through the
 * input, collects the parts it finds, then fills in the absent ones, checks ranges and builds the
 * result. Bad masks and bad input leave through builtins::fail with the Oracle error.
 */
#include "dbserver/builtins/DateFormat.h"

#include "dbserver/ServerClock.h"
#include "dbserver/builtins/BuiltinValues.h"
#include "dbserver/builtins/TextFunctions.h"

#include <array>
#include <optional>
#include <vector>

namespace DateFormat {

namespace {

// RoundYear4 and RoundYear2 print like Year4 and Year2 but read differently: parse passes a year
// of one or two digits through roundYear.
enum class Element { Literal, Quoted, FillMode, Year4, Year3, Year2, Year1, RoundYear4, RoundYear2, Quarter, Month,
                     MonthName, MonthAbbrev, DayOfYear, Day, DayOfWeek, DayName, DayAbbrev, Hour24, Hour12,
                     Minute, Second, SecondOfDay, Meridian, MeridianDots };

// The width serves both directions: parse reads at most that many digits, and a width of 0 tells
// it not to read a number at all.
struct ElementSpec
{
    const char* name;
    Element element;
    int width; // digits of a numeric element; 0 for names and words
};

// Longer names first, so that "DDD" is not read as "DD" followed by "D".
constexpr ElementSpec kElements[] = {
    {.name = "SSSSS", .element = Element::SecondOfDay, .width = 5},
    {.name = "SS", .element = Element::Second, .width = 2},
    {.name = "YYYY", .element = Element::Year4, .width = 4},
    {.name = "YYY", .element = Element::Year3, .width = 3},
    {.name = "YY", .element = Element::Year2, .width = 2},
    {.name = "Y", .element = Element::Year1, .width = 1},
    {.name = "RRRR", .element = Element::RoundYear4, .width = 4},
    {.name = "RR", .element = Element::RoundYear2, .width = 2},
    {.name = "MONTH", .element = Element::MonthName, .width = 0},
    {.name = "MON", .element = Element::MonthAbbrev, .width = 0},
    {.name = "MM", .element = Element::Month, .width = 2},
    {.name = "MI", .element = Element::Minute, .width = 2},
    {.name = "DDD", .element = Element::DayOfYear, .width = 3},
    {.name = "DD", .element = Element::Day, .width = 2},
    {.name = "DAY", .element = Element::DayName, .width = 0},
    {.name = "DY", .element = Element::DayAbbrev, .width = 0},
    {.name = "D", .element = Element::DayOfWeek, .width = 1},
    {.name = "HH24", .element = Element::Hour24, .width = 2},
    {.name = "HH12", .element = Element::Hour12, .width = 2},
    {.name = "HH", .element = Element::Hour12, .width = 2},
    {.name = "A.M.", .element = Element::MeridianDots, .width = 0},
    {.name = "P.M.", .element = Element::MeridianDots, .width = 0},
    {.name = "AM", .element = Element::Meridian, .width = 0},
    {.name = "PM", .element = Element::Meridian, .width = 0},
    {.name = "Q", .element = Element::Quarter, .width = 1},
    {.name = "FM", .element = Element::FillMode, .width = 0},
};

struct Token
{
    Element element;
    int width;
    QString text; // the mask's spelling (its case picks the case of names) or the literal text
};

// Brazilian Portuguese, as Oracle's NLS_DATE_LANGUAGE prints them.
const std::array<QString, 12> kMonthNames = {
    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
    QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
    QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
// Same order as kMonthNames, because an index found in either table stands for the same month.
const std::array<QString, 12> kMonthAbbrevs = {
    QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
    QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
    QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
// Sunday first: D is 1 on Sunday, as in the Brazilian territory.
const std::array<QString, 7> kDayNames = {
    QStringLiteral("DOMINGO"),     QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
    QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"), QStringLiteral("SEXTA-FEIRA"),
    QStringLiteral("SÁBADO")};
// Same order as kDayNames. Qt numbers Monday 1 to Sunday 7, so dayOfWeek() % 7 gives the index,
// with Sunday at 0.
const std::array<QString, 7> kDayAbbrevs = {QStringLiteral("DOM"), QStringLiteral("SEG"), QStringLiteral("TER"),
                                            QStringLiteral("QUA"), QStringLiteral("QUI"), QStringLiteral("SEX"),
                                            QStringLiteral("SÁB")};
// Length of the longest name, to which shorter ones are padded so that columns line up: MAIO gets
// five blanks.
constexpr int kMonthNameWidth = 9; // FEVEREIRO
constexpr int kDayNameWidth = 13;  // SEGUNDA-FEIRA

bool isLiteralChar(QChar c)
{
    return !c.isLetterOrNumber() && c != u'"';
}

// Splits a mask from left to right, so DD/MM becomes Day, the literal / and Month. Letters or
// digits outside quotes that start no known element raise ORA-01821, as does a quote that is never
// closed.
std::vector<Token> tokenize(QStringView mask)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            if (end < 0)
                builtins::fail("ORA-01821: date format not recognized");
            tokens.push_back({Element::Quoted, 0, mask.mid(i + 1, end - i - 1).toString()});
            i = end + 1;
            continue;
        }
        if (isLiteralChar(c)) {
            // A run of punctuation and blanks becomes one token; it ends at a quote, which
            // isLiteralChar leaves out.
            qsizetype end = i;
            while (end < mask.size() && isLiteralChar(mask[end]))
                ++end;
            tokens.push_back({Element::Literal, 0, mask.mid(i, end - i).toString()});
            i = end;
            continue;
        }
        bool found = false;
        // The first match wins, which is why the order of kElements matters. Case is ignored here,
        // but the token keeps the mask's spelling for applyCase.
        for (const ElementSpec& spec : kElements) {
            const QLatin1StringView name(spec.name);
            if (mask.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                tokens.push_back({spec.element, spec.width, mask.mid(i, name.size()).toString()});
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found)
            builtins::fail("ORA-01821: date format not recognized");
    }
    return tokens;
}

// "MONTH" gives JANEIRO, "Month" Janeiro, "month" janeiro: Oracle looks at the first two letters.
QString applyCase(const QString& upperName, const QString& spelling)
{
    // Only names reach this point, so the spelling has at least one letter; the size test guards
    // the look at the second.
    if (spelling.size() >= 2 && spelling[0].isUpper() && spelling[1].isUpper())
        return upperName;
    if (spelling[0].isUpper())
        return builtins::initCap(upperName);
    return upperName.toLower();
}

// Pads with zeros up to width but never cuts: with width 4, 987 becomes 0987 under fill and stays
// 987 without it.
QString number(qint64 value, int width, bool fill)
{
    QString digits = QString::number(value);
    if (fill && value >= 0 && digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    else if (fill && value < 0)
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    return digits;
}

// A query formats every row with the same few masks; their tokens are kept per thread.
const std::vector<Token>& tokensOf(QStringView mask)
{
    // The mask is compared with its case, since MONTH and Month need tokens with different
    // spellings.
    struct Entry
    {
        bool used = false;
        QString mask;
        std::vector<Token> tokens;
    };
    thread_local std::array<Entry, 8> cache;
    // Counts the masks stored so far; modulo the cache size it names the slot to overwrite, so the
    // oldest entry goes first.
    thread_local size_t next = 0;
    for (const Entry& e : cache)
        if (e.used && e.mask == mask)
            return e.tokens;
    // Tokenizing comes before a slot is chosen, so a mask that raises an error leaves the cache as
    // it was.
    std::vector<Token> tokens = tokenize(mask);
    Entry& e = cache[next++ % cache.size()];
    e = {true, mask.toString(), std::move(tokens)};
    // The reference points into the cache and lasts until this slot is overwritten, so a caller
    // must not look up other masks while it walks the tokens.
    return e.tokens;
}

// The case is applied before the padding; leftJustified leaves a name longer than width whole.
QString name(const QString& upperName, const Token& t, int width, bool fill)
{
    const QString s = applyCase(upperName, t.text);
    return fill ? s.leftJustified(width) : s;
}

// Makes names comparable whatever their case and accents: form D splits Ç into C and a combining
// mark, and dropping the marks turns both março and MARCO into MARCO.
QString fold(const QString& s)
{
    QString out;
    for (QChar c : s.toUpper().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// Index of the longest name found at the start of `rest`, if any.
template <size_t N>
std::optional<int> matchName(const QString& rest, const std::array<QString, N>& names,
                             const std::array<QString, N>& abbrevs, qsizetype* length)
{
    const QString folded = fold(rest);
    // Full names are tried before abbreviations; otherwise MAR would match the start of MARÇO and
    // leave the rest behind as unread input.
    for (const auto* list : {&names, &abbrevs})
        for (size_t k = 0; k < N; ++k) {
            const QString candidate = fold((*list)[k]);
            if (folded.startsWith(candidate)) {
                *length = candidate.size();
                return static_cast<int>(k);
            }
        }
    return std::nullopt;
}

// Picks the century for a two-digit year by halves of a century. In 2024, 49 gives 2049 and 50
// gives 1950; in 2060, 49 gives 2149 and 50 gives 2050.
int roundYear(int twoDigits, int currentYear)
{
    const int century = currentYear / 100 * 100;
    const int current = currentYear % 100;
    if (current < 50)
        return twoDigits < 50 ? century + twoDigits : century - 100 + twoDigits;
    return twoDigits < 50 ? century + 100 + twoDigits : century + twoDigits;
}

} // namespace

// Expects a valid date-time, because month() - 1 indexes the name tables and an invalid date has
// month 0.
QString format(const QDateTime& dt, QStringView mask)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    bool fill = true;
    QString out;
    for (const Token& tk : tokensOf(mask)) {
        switch (tk.element) {
        case Element::Literal:
        case Element::Quoted: out += tk.text; break;
        // FM toggles padding for the elements after it: on 5 March, FMDD/MM gives 5/3 and DD/FMMM
        // gives 05/3. A second FM turns padding on again.
        case Element::FillMode: fill = !fill; break;
        case Element::Year4:
        case Element::RoundYear4: out += number(d.year(), 4, fill); break;
        case Element::Year3: out += number(d.year() % 1000, 3, fill); break;
        case Element::Year2:
        case Element::RoundYear2: out += number(d.year() % 100, 2, fill); break;
        case Element::Year1: out += number(d.year() % 10, 1, fill); break;
        // Integer division groups the months by three: March gives 5 / 3 = 1, April 6 / 3 = 2 and
        // December 14 / 3 = 4.
        case Element::Quarter: out += QString::number((d.month() + 2) / 3); break;
        case Element::Month: out += number(d.month(), 2, fill); break;
        case Element::MonthName: out += name(kMonthNames[d.month() - 1], tk, kMonthNameWidth, fill); break;
        case Element::MonthAbbrev: out += name(kMonthAbbrevs[d.month() - 1], tk, 3, fill); break;
        case Element::DayOfYear: out += number(d.dayOfYear(), 3, fill); break;
        case Element::Day: out += number(d.day(), 2, fill); break;
        // Sunday is 7 in Qt and becomes 7 % 7 + 1 = 1; Monday becomes 2 and Saturday 7.
        case Element::DayOfWeek: out += QString::number(d.dayOfWeek() % 7 + 1); break;
        case Element::DayName: out += name(kDayNames[d.dayOfWeek() % 7], tk, kDayNameWidth, fill); break;
        case Element::DayAbbrev: out += name(kDayAbbrevs[d.dayOfWeek() % 7], tk, 3, fill); break;
        case Element::Hour24: out += number(t.hour(), 2, fill); break;
        // Midnight and noon both print as 12, and 13 prints as 1.
        case Element::Hour12: out += number(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2, fill); break;
        case Element::Minute: out += number(t.minute(), 2, fill); break;
        case Element::Second: out += number(t.second(), 2, fill); break;
        // Counts whole seconds since midnight, so 13:01:01 gives 46861.
        case Element::SecondOfDay: out += number(t.msecsSinceStartOfDay() / 1000, 5, fill); break;
        case Element::Meridian:
            out += applyCase(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), tk.text);
            break;
        case Element::MeridianDots:
            out += applyCase(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), tk.text);
            break;
        }
    }
    return out;
}

// Reads the text in two stages: the loop only collects what each element says, and the checks
// after it combine the parts, so the order of elements in the mask does not matter to the date.
QDateTime parse(const QString& text, QStringView mask)
{
    // Supplies the year and month that the text leaves out, and the leading digits of shortened
    // years.
    const QDate today = serverClock().now().date();
    // An empty optional means that the text did not give this part, which differs from a given 0
    // that must still be checked.
    std::optional<int> year, month, day, dayOfYear, secondOfDay, hour24, hour12;
    std::optional<bool> pm;
    int minute = 0;
    int second = 0;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i].isSpace())
            ++i;
    };
    // Reads up to width digits and stops early at a non-digit, so DD takes the 5 of 5/3. No sign
    // is accepted. Widths reach at most 5, so the value fits an int.
    const auto readNumber = [&](int width) -> std::optional<int> {
        skipBlanks();
        int value = 0;
        int digits = 0;
        while (digits < width && i < text.size() && text[i].isDigit()) {
            value = value * 10 + text[i++].digitValue();
            ++digits;
        }
        if (digits == 0) {
            if (i >= text.size())
                return std::nullopt;
            builtins::fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        }
        return value;
    };

    for (const Token& tk : tokensOf(mask)) {
        // Punctuation need not match the mask and may even be absent: 05-03-2024 and 05032024 both
        // fit DD/MM/RRRR. In the second case the widths alone separate the parts.
        if (tk.element == Element::Literal) {
            while (i < text.size() && !text[i].isLetterOrNumber())
                ++i;
            continue;
        }
        if (tk.element == Element::FillMode)
            continue;
        skipBlanks();
        // Input may be shorter than the mask. Under DD/MM/RRRR HH24:MI:SS, the text 05/03/2024
        // stops here at HH24 and the time stays 00:00:00. Stopping here also means that n holds a
        // value whenever a numeric element is handled below.
        if (i >= text.size())
            break;
        const qsizetype start = i;
        std::optional<int> n;
        if (tk.width > 0) {
            if (tk.element == Element::Quarter)
                builtins::fail("ORA-01820: format code cannot appear in date input format");
            n = readNumber(tk.width);
        }
        // Blanks were skipped before start was taken, so this is the exact number of digits,
        // leading zeros included.
        const int digitsRead = static_cast<int>(i - start);
        qsizetype length = 0;
        switch (tk.element) {
        case Element::Quoted: {
            // Blanks around quoted text are taken like punctuation.
            const QString words = tk.text.trimmed();
            // Blanks in the input were skipped already, so the quoted words must be compared
            // without their own; a quoted " de " could not match otherwise.
            if (text.mid(i, words.size()).compare(words, Qt::CaseInsensitive) != 0)
                builtins::fail("ORA-01861: literal does not match format string");
            i += words.size();
            break;
        }
        case Element::Year4: year = n; break;
        // The missing leading digits come from the current year without rounding: in 2024, YY
        // reads 99 as 2099, whereas RR gives 1999.
        case Element::Year3: year = today.year() / 1000 * 1000 + *n; break;
        case Element::Year2: year = today.year() / 100 * 100 + *n; break;
        case Element::Year1: year = today.year() / 10 * 10 + *n; break;
        case Element::RoundYear4:
        // Rounding depends on the digits typed, not on the mask, so RRRR takes both 24 and 2024.
        // Three or four digits are used as they stand.
        case Element::RoundYear2: year = digitsRead <= 2 ? roundYear(*n, today.year()) : *n; break;
        case Element::Month: month = n; break;
        case Element::MonthName:
        case Element::MonthAbbrev:
            if (const auto k = matchName(text.mid(i), kMonthNames, kMonthAbbrevs, &length)) {
                month = *k + 1;
                i += length;
            } else {
                builtins::fail("ORA-01843: not a valid month");
            }
            break;
        case Element::DayOfYear: dayOfYear = n; break;
        case Element::Day: day = n; break;
        case Element::DayOfWeek:
            // A weekday is checked here and then dropped; it takes no part in building the date.
            if (*n < 1 || *n > 7)
                builtins::fail("ORA-01846: not a valid day of the week");
            break;
        case Element::DayName:
        case Element::DayAbbrev:
            if (!matchName(text.mid(i), kDayNames, kDayAbbrevs, &length))
                builtins::fail("ORA-01846: not a valid day of the week");
            i += length;
            break;
        case Element::Hour24: hour24 = n; break;
        case Element::Hour12: hour12 = n; break;
        case Element::Minute: minute = *n; break;
        case Element::Second: second = *n; break;
        case Element::SecondOfDay: secondOfDay = n; break;
        case Element::Meridian:
        case Element::MeridianDots: {
            const QString rest = text.mid(i).toUpper();
            // Both spellings are accepted whichever one the mask uses, so PM also fits a mask with
            // A.M.
            for (const char* word : {"A.M.", "P.M.", "AM", "PM"})
                if (rest.startsWith(QLatin1StringView(word))) {
                    pm = word[0] == 'P';
                    i += static_cast<qsizetype>(qstrlen(word));
                    break;
                }
            if (!pm)
                builtins::fail("ORA-01855: AM/A.M. or PM/P.M. required");
            break;
        }
        case Element::Literal:
        case Element::FillMode:
        case Element::Quarter: break;
        }
    }
    // Trailing blanks are forgiven, but other input beyond the mask is an error, as with
    // 05/03/2024 10 under DD/MM/RRRR.
    skipBlanks();
    if (i < text.size())
        builtins::fail("ORA-01830: date format picture ends before converting entire input string");

    const int y = year.value_or(today.year());
    if (y == 0 || y < -4713 || y > 9999)
        builtins::fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    QDate date;
    // A day of the year settles the date alone; a month or day given with it is neither used nor
    // checked.
    if (dayOfYear) {
        const QDate first(y, 1, 1);
        if (*dayOfYear < 1 || *dayOfYear > first.daysInYear())
            builtins::fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        date = first.addDays(*dayOfYear - 1);
    } else {
        // The month defaults to the current one but the day to 1, so MM/RRRR gives the first of
        // that month, and a mask with only a time gives the first of the current month.
        const int m = month.value_or(today.month());
        if (m < 1 || m > 12)
            builtins::fail("ORA-01843: not a valid month");
        const int d = day.value_or(1);
        if (d < 1 || d > 31)
            builtins::fail("ORA-01847: day of month must be between 1 and last day of month");
        // The first of the month always exists and tells the month's length. Day 32 has already
        // failed with ORA-01847, while 31 April fails here with ORA-01839.
        date = QDate(y, m, 1);
        if (d > date.daysInMonth())
            builtins::fail("ORA-01839: date not valid for month specified");
        date = QDate(y, m, d);
    }
    int hour = 0;
    // An hour from HH24 wins over one from HH12, and the AM or PM mark then has no effect.
    if (hour24) {
        if (*hour24 > 23)
            builtins::fail("ORA-01850: hour must be between 0 and 23");
        hour = *hour24;
    } else if (hour12) {
        if (*hour12 < 1 || *hour12 > 12)
            builtins::fail("ORA-01849: hour must be between 1 and 12");
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 1 PM gives 13. Without a mark the hour counts as AM.
        hour = *hour12 % 12 + (pm.value_or(false) ? 12 : 0);
    }
    if (minute > 59)
        builtins::fail("ORA-01851: minutes must be between 0 and 59");
    if (second > 59)
        builtins::fail("ORA-01852: seconds must be between 0 and 59");
    QTime time(hour, minute, second);
    // Seconds of the day replace the whole time, though hour, minute and second have still passed
    // their own checks. The limit of 86399 keeps the product in milliseconds within an int.
    if (secondOfDay) {
        if (*secondOfDay > 86399)
            builtins::fail("ORA-01853: seconds in day must be between 0 and 86399");
        time = QTime::fromMSecsSinceStartOfDay(*secondOfDay * 1000);
    }
    return QDateTime(date, time, Qt::UTC); // naive wall-clock time: no daylight-saving gaps
}

} // namespace DateFormat
