#include "dbserver/builtins/ConversionFunctions.h"

#include "dbserver/builtins/BuiltinValues.h"
#include "dbserver/builtins/DateFormat.h"
#include "dbserver/builtins/NumberFormat.h"

#include <sqlite3.h>

namespace builtins {

namespace {
constexpr char16_t kDefaultDateMask[] = u"DD/MM/RRRR HH24:MI:SS";
} // namespace

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return setNull(ctx);
    if (argc == 1)
        return setText(ctx, text(argv[0]));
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
