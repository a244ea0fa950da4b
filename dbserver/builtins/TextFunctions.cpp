/*
 * Implements the text functions as SQLite callbacks that read their arguments from argv and leave
 * one result in ctx. Many try a byte path first, for plain ASCII arguments, and fall back to
 * QString for other characters or value types. Both paths have to give the same answer, so a
 * change to one belongs in the other too. Padding and trimming share one helper each, told apart
 * by a side. Results built as bytes go through setBytes, which turns an empty one into null.
 */
#include "dbserver/builtins/TextFunctions.h"

#include "dbserver/builtins/BuiltinValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace builtins {

namespace {

// Looks at the optional arguments as well, because argc counts what the SQL call really passed.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k]))
            return true;
    return false;
}

// Texts that are plain ASCII (most codes, numbers and names in bank files) are handled byte by
// byte: one byte is one character, so the result is the same as through QString, without the two
// conversions. Null when the value is not a text or holds other characters.
std::optional<std::string_view> ascii(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    // The text is fetched before its byte count, because fetching may convert the value to UTF-8
    // and the count must match that form. The view points into SQLite's memory and is meant for
    // use within the current call.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::string_view t(p, static_cast<size_t>(sqlite3_value_bytes(v)));
    // In UTF-8 every byte of a non-ASCII character is 0x80 or above, so a single such byte is
    // enough to reject the text. The cast is needed where char is signed, since those bytes would
    // compare as negative.
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return t;
}

void setBytes(sqlite3_context* ctx, std::string_view t)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy before returning. The views passed in may
    // point to a local string of the caller, which is gone when the callback ends.
    if (t.empty())
        sqlite3_result_null(ctx); // Oracle has no empty text
    else
        sqlite3_result_text(ctx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

enum class Side { Left, Right, Both };

void trimSide(sqlite3_context* ctx, int argc, sqlite3_value** argv, Side side)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    // The byte path serves just the form without a character set, where blanks are trimmed.
    if (argc == 1) {
        if (const auto t = ascii(argv[0])) {
            size_t first = 0;
            size_t last = t->size();
            // Each end is skipped only when the other side alone was asked for, so Both runs the
            // two loops. The test first < last stops them on a text of blanks alone, which ends
            // empty and becomes null.
            if (side != Side::Right)
                while (first < last && (*t)[first] == ' ')
                    ++first;
            if (side != Side::Left)
                while (last > first && (*t)[last - 1] == ' ')
                    --last;
            return setBytes(ctx, t->substr(first, last - first));
        }
    }
    const QString s = text(argv[0]);
    // The second argument is a set of characters, not a word: RTRIM('A10xyx', 'xy') drops x, y and
    // x and leaves 'A10'.
    const QString set = argc > 1 ? text(argv[1]) : QStringLiteral(" ");
    qsizetype first = 0;
    qsizetype last = s.size();
    if (side != Side::Right)
        while (first < last && set.contains(s[first]))
            ++first;
    if (side != Side::Left)
        while (last > first && set.contains(s[last - 1]))
            --last;
    setText(ctx, s.mid(first, last - first));
}

// Brings a text to exactly width characters, cutting a longer one at its right end for either
// side. LPAD('7', 3, '0') gives '007'; RPAD('ab', 5, 'xy') gives 'abxyx'.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, Side side)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    const qint64 width = integer(argv[1]);
    if (width <= 0)
        return setNull(ctx);
    const auto t = ascii(argv[0]);
    const auto withAscii = argc > 2 ? ascii(argv[2]) : std::optional<std::string_view>(" ");
    // Both the text and the filler must be ASCII for one byte to equal one character. Larger
    // widths take the QString path, which keeps the reserve below small.
    if (t && withAscii && width <= 4000) {
        const size_t w = static_cast<size_t>(width);
        if (t->size() >= w)
            return setBytes(ctx, t->substr(0, w));
        std::string out;
        out.reserve(w);
        if (side == Side::Right)
            out += *t;
        // For Right, out already starts with the text and grows to w. For Left, it holds filler
        // alone and grows to w minus the text's size, leaving room for the text at the end.
        while (out.size() < w - (side == Side::Left ? t->size() : 0))
            out += *withAscii;
        // The last repetition of a longer filler may overshoot. In RPAD('ab', 5, 'xy') out reaches
        // 'abxyxy' and is cut to 5.
        out.resize(w - (side == Side::Left ? t->size() : 0));
        if (side == Side::Left)
            out += *t;
        return setBytes(ctx, out);
    }
    const QString s = text(argv[0]);
    const QString with = argc > 2 ? text(argv[2]) : QStringLiteral(" ");
    if (s.size() >= width)
        return setText(ctx, s.left(width));
    QString filler;
    while (filler.size() < width - s.size())
        filler += with;
    // Cuts the last repetition, so that filler and text together give exactly width.
    filler.truncate(width - s.size());
    setText(ctx, side == Side::Left ? filler + s : s + filler);
}

} // namespace

QString initCap(const QString& s)
{
    // Lowering everything first means the loop has to touch only the first character of each word.
    // A digit also starts a word, so 'ANA-MARIA 2ND' becomes 'Ana-Maria 2nd'.
    QString out = s.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}

// Turns the position into a 1-based start and cuts from there. With 'ABCDE' and -2 the start is 5
// - 2 + 1 = 4, so the result is 'DE'. A start outside the text or a count below 1 gives null.
void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    if (const auto t = ascii(argv[0])) {
        const qint64 size = static_cast<qint64>(t->size());
        qint64 start = integer(argv[1]);
        if (start == 0)
            start = 1;
        else if (start < 0)
            start = size + start + 1;
        if (start < 1 || start > size)
            return setNull(ctx);
        const qint64 count = argc > 2 ? integer(argv[2]) : size;
        if (count < 1)
            return setNull(ctx);
        // Limiting the count to the text's size keeps the conversion to size_t in range; substr
        // itself stops at the end of the text. The start was checked above, as substr throws on
        // one past the end.
        return setBytes(ctx, t->substr(static_cast<size_t>(start - 1), static_cast<size_t>(std::min(count, size))));
    }
    const QString s = text(argv[0]);
    qint64 start = integer(argv[1]);
    // Oracle counts position 0 as 1 and a negative position from the end.
    if (start == 0)
        start = 1;
    else if (start < 0)
        start = s.size() + start + 1;
    if (start < 1 || start > s.size())
        return setNull(ctx);
    const qint64 count = argc > 2 ? integer(argv[2]) : s.size();
    if (count < 1)
        return setNull(ctx);
    setText(ctx, s.mid(start - 1, std::min<qint64>(count, s.size())));
}

// Finds the requested occurrence by repeated searches, each starting one character beyond the
// previous match in the search direction. In 'ABCABC', 'B' from position -1 is found at 5, and its
// second occurrence at 2.
void instrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    const QString s = text(argv[0]);
    const QString sub = text(argv[1]);
    const qint64 position = argc > 2 ? integer(argv[2]) : 1;
    const qint64 occurrence = argc > 3 ? integer(argv[3]) : 1;
    if (occurrence < 1)
        fail("ORA-01428: argument is out of range");
    // Matches may overlap; a negative position searches backwards from that many characters before the end.
    qsizetype found = -1;
    qsizetype from = position > 0 ? position - 1 : s.size() + position;
    for (qint64 k = 0; k < occurrence; ++k) {
        // After a backward match at index 0, from becomes -1, which lastIndexOf would read as the
        // last character and so start over. Leaving here reports no match instead; position 0 ends
        // the same way.
        if (position == 0 || from < 0 || from > s.size()) {
            found = -1;
            break;
        }
        found = position > 0 ? s.indexOf(sub, from) : s.lastIndexOf(sub, from);
        if (found < 0)
            break;
        from = position > 0 ? found + 1 : found - 1;
    }
    // Turns the 0-based index into a position from 1, and the -1 of a failed search into 0.
    sqlite3_result_int64(ctx, found + 1);
}

void lengthFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    if (const auto t = ascii(argv[0]))
        return sqlite3_result_int64(ctx, static_cast<qint64>(t->size()));
    sqlite3_result_int64(ctx, text(argv[0]).size());
}

void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    pad(ctx, argc, argv, Side::Left);
}

void rpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    pad(ctx, argc, argv, Side::Right);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    setText(ctx, text(argv[0]).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    setText(ctx, text(argv[0]).toLower());
}

void initcapFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    setText(ctx, initCap(text(argv[0])));
}

void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    trimSide(ctx, argc, argv, Side::Both);
}

void ltrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    trimSide(ctx, argc, argv, Side::Left);
}

void rtrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    trimSide(ctx, argc, argv, Side::Right);
}

void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const QString s = text(argv[0]);
    // A null search text leaves the source unchanged, so unlike in most functions here a null in
    // this place does not make the result null.
    if (isNull(argv[1]))
        return setText(ctx, s);
    // replace works in place, hence the copy of the const s. Without a third argument the matches
    // are removed.
    setText(ctx, QString(s).replace(text(argv[1]), argc > 2 ? text(argv[2]) : QString()));
}

namespace {

// Plain ASCII texts, as in the usual stripping of punctuation from a document number: mapped byte
// by byte, without the round trip through QString. False when some text is not plain ASCII.
bool translateAscii(sqlite3_context* ctx, sqlite3_value** argv)
{
    std::string_view texts[3];
    for (int k = 0; k < 3; ++k) {
        if (sqlite3_value_type(argv[k]) != SQLITE_TEXT)
            return false;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[k]));
        texts[k] = std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(argv[k])));
        for (const char c : texts[k])
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
    }
    const auto [source, from, to] = texts;
    // The same document number is usually stripped several times in one row and again in the next
    // rows of the same supplier: the last answer is kept.
    thread_local std::string lastSource, lastFrom, lastTo, lastOut;
    thread_local bool lastSet = false;
    // lastSet keeps the initially empty strings from passing for a stored answer. All three
    // arguments must match, since the result depends on each of them.
    if (lastSet && source == lastSource && from == lastFrom && to == lastTo) {
        setBytes(ctx, lastOut);
        return true;
    }
    constexpr int kKeep = -1;
    constexpr int kDrop = -2;
    // One entry per ASCII code. The check above guarantees that the bytes are below 128, so none
    // can index outside it, and the two negative marks cannot clash with a mapped character.
    int map[128];
    std::fill(std::begin(map), std::end(map), kKeep);
    // Runs from the end so that earlier entries overwrite later ones. With from '0./' and to '0',
    // '0' maps to itself while '.' and '/' are dropped, so '12.345/6' becomes '123456'.
    for (size_t k = from.size(); k-- > 0;) // the first occurrence in "from" wins
        map[static_cast<unsigned char>(from[k])] = k < to.size() ? static_cast<unsigned char>(to[k]) : kDrop;
    std::string out;
    out.reserve(source.size());
    for (const char c : source) {
        const int m = map[static_cast<unsigned char>(c)];
        if (m == kKeep)
            out += c;
        else if (m != kDrop)
            out += static_cast<char>(m);
    }
    lastSource.assign(source);
    lastFrom.assign(from);
    lastTo.assign(to);
    lastOut = out;
    lastSet = true;
    setBytes(ctx, out);
    return true;
}

} // namespace

void translateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    // True means the result is already set, so nothing may follow.
    if (translateAscii(ctx, argv))
        return;
    const QString from = text(argv[1]);
    const QString to = text(argv[2]);
    const QString source = text(argv[0]);
    QString out;
    out.reserve(source.size());
    for (QChar c : source) {
        // indexOf returns the first occurrence, the same choice the byte map makes; a character
        // with no partner in to is left out.
        const qsizetype k = from.indexOf(c);
        if (k < 0)
            out += c;
        else if (k < to.size())
            out += to[k];
    }
    setText(ctx, out);
}

void chrFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const qint64 code = integer(argv[0]);
    // 0x10FFFF is the highest Unicode code point.
    if (code < 0 || code > 0x10FFFF)
        fail("ORA-01428: argument is out of range");
    const char32_t c = static_cast<char32_t>(code);
    setText(ctx, QString::fromUcs4(&c, 1));
}

void asciiFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const QString s = text(argv[0]);
    // A character beyond the 16-bit range takes two QChars, so both are needed to get its one code
    // point; otherwise the first QChar is enough.
    const QList<uint> codes = s.left(s[0].isHighSurrogate() ? 2 : 1).toUcs4();
    sqlite3_result_int64(ctx, codes.isEmpty() ? 0 : codes.first());
}

void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Texts (any characters: UTF-8 pieces join as bytes), whole numbers (their digits, as text() writes
    // them) and nulls join without conversion: a register joins a bank code and its name on every row.
    std::string bytes;
    // Drops to false at the first value that is neither text, integer nor null, such as a real
    // number. The bytes gathered so far are then discarded and the join starts over through
    // text().
    bool plain = true;
    for (int k = 0; k < argc && plain; ++k) {
        const int type = sqlite3_value_type(argv[k]);
        if (type == SQLITE_TEXT)
            bytes.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[k])),
                         static_cast<size_t>(sqlite3_value_bytes(argv[k])));
        else if (type == SQLITE_INTEGER)
            bytes.append(std::to_string(sqlite3_value_int64(argv[k])));
        else if (type != SQLITE_NULL)
            plain = false;
    }
    // A null adds nothing, so 12, null and '-A' give '12-A'; if all are null, setBytes returns
    // null.
    if (plain)
        return setBytes(ctx, bytes);
    QString out;
    for (int k = 0; k < argc; ++k)
        out += text(argv[k]);
    setText(ctx, out);
}

} // namespace builtins
