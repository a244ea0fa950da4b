#include "dbserver/builtins/ConversionFunctions.h"

#include "dbserver/builtins/BuiltinValues.h"
#include "dbserver/builtins/DateFormat.h"
#include "dbserver/builtins/NumberFormat.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace builtins {

namespace {
constexpr char16_t kDefaultDateMask[] = u"DD/MM/RRRR HH24:MI:SS";

// A query formats the same few values (due dates, the day's rate) with the same masks on every
// row; the text of a recent (value, mask) pair is kept, so that a repeat costs no conversion.
struct Formatted
{
    int type = 0; // the value's storage type; 0 for an unused slot
    quint64 bits = 0;
    std::string mask;
    std::string text;
};

void setBytes(sqlite3_context* ctx, const std::string& bytes)
{
    if (bytes.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// A number or a date (a number of days) with a text mask: the number model for a number mask,
// the date mask otherwise; false for other values.
bool formatCached(sqlite3_context* ctx, sqlite3_value* value, sqlite3_value* maskValue)
{
    const int type = sqlite3_value_type(value);
    if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || sqlite3_value_type(maskValue) != SQLITE_TEXT)
        return false;
    quint64 bits = 0;
    if (type == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(value);
        std::memcpy(&bits, &d, sizeof bits);
    } else {
        bits = static_cast<quint64>(sqlite3_value_int64(value));
    }
    const std::string_view mask(reinterpret_cast<const char*>(sqlite3_value_text(maskValue)),
                                static_cast<size_t>(sqlite3_value_bytes(maskValue)));
    thread_local std::array<Formatted, 64> cache;
    const size_t h = std::hash<std::string_view>{}(mask) ^ bits ^ (bits >> 29) ^ static_cast<size_t>(type);
    Formatted& slot = cache[h % cache.size()];
    if (slot.type != type || slot.bits != bits || slot.mask != mask) {
        const QString m = QString::fromUtf8(mask.data(), static_cast<qsizetype>(mask.size()));
        std::string text = (NumberFormat::isNumberMask(m) ? NumberFormat::format(decimal(value), m)
                                                          : DateFormat::format(dateTime(value), m))
                               .toStdString();
        slot.type = 0; // unused until the whole pair is in
        slot.text = std::move(text);
        slot.bits = bits;
        slot.mask.assign(mask);
        slot.type = type;
    }
    setBytes(ctx, slot.text);
    return true;
}
} // namespace

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return setNull(ctx);
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
            return setBytes(ctx, std::to_string(sqlite3_value_int64(argv[0])));
        return setText(ctx, text(argv[0]));
    }
    if (argc == 2 && formatCached(ctx, argv[0], argv[1]))
        return;
    const QString mask = text(argv[1]);
    if (NumberFormat::isNumberMask(mask))
        return setText(ctx, NumberFormat::format(decimal(argv[0]), mask));
    setText(ctx, DateFormat::format(dateTime(argv[0]), mask));
}

void toNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return setNull(ctx);
    if (argc == 1 || isNumber(argv[0]))
        return setNumber(ctx, decimal(argv[0]));
    setNumber(ctx, NumberFormat::parse(text(argv[0]), text(argv[1])));
}

void toDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return setNull(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return setDate(ctx, sqlite3_value_double(argv[0]));
    const QString mask = argc > 1 ? text(argv[1]) : QString::fromUtf16(kDefaultDateMask);
    setDate(ctx, DateFormat::parse(text(argv[0]), mask));
}

} // namespace builtins
