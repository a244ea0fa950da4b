/*
 * Puts a table of C++ implementations behind SQL names on one SQLite connection.
 * registerOracleFunctions walks the table and registers every row with the same C callback, call,
 * passing the row itself as user data. When a statement uses such a function, SQLite enters call,
 * which finds the implementation through that row and turns a C++ exception into the statement's
 * error. The distinct count is registered separately, after the table.
 */
#include "dbserver/builtins/OracleFunctions.h"

#include "dbserver/builtins/BuiltinValues.h"
#include "dbserver/builtins/ConversionFunctions.h"
#include "dbserver/builtins/CountDistinct.h"
#include "dbserver/builtins/DateFunctions.h"
#include "dbserver/builtins/GeneralFunctions.h"
#include "dbserver/builtins/NumberFunctions.h"
#include "dbserver/builtins/TextFunctions.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <new>

namespace {

using namespace builtins;

using Impl = void (*)(sqlite3_context*, int, sqlite3_value**);

// Unscoped, so a value converts to int and can be joined with SQLITE_UTF8 at registration.
// Deterministic promises SQLite the same result for the same arguments within one statement, which
// lets it compute a call with constant arguments once.
enum Flags : int {
    None = 0,
    Deterministic = SQLITE_DETERMINISTIC,
};

// SQLite itself reads an argument count of -1 as any number. Both bounds of a row must hold it, so
// that the loop from -1 to -1 registers the name once.
constexpr int kVariadic = -1;

struct BuiltinSpec
{
    const char* name;
    int minArity;
    int maxArity; // registered once per arity in between; kVariadic for any number
    Impl impl;
    // A row that leaves flags out gets this value, so a function whose result can change between
    // calls has to say None itself.
    int flags = Deterministic;
};

// Static storage matters: SQLite keeps the address of a row as user data while the connection
// lives. The bounds also protect the implementations: substrFn may read argv[1] unchecked because
// its row starts at two arguments, while a variadic one must cope with any argc.
const BuiltinSpec kBuiltins[] = {
    // Nulls and choices
    {.name = "NVL", .minArity = 2, .maxArity = 2, .impl = &nvlFn},
    {.name = "NVL2", .minArity = 3, .maxArity = 3, .impl = &nvl2Fn},
    {.name = "DECODE", .minArity = kVariadic, .maxArity = kVariadic, .impl = &decodeFn},
    {.name = "GREATEST", .minArity = kVariadic, .maxArity = kVariadic, .impl = &greatestFn},
    {.name = "LEAST", .minArity = kVariadic, .maxArity = kVariadic, .impl = &leastFn},
    // Conversions
    {.name = "TO_CHAR", .minArity = 1, .maxArity = 3, .impl = &toCharFn},
    {.name = "TO_NUMBER", .minArity = 1, .maxArity = 3, .impl = &toNumberFn},
    // The default century and month of a short text come from the server clock.
    {.name = "TO_DATE", .minArity = 1, .maxArity = 3, .impl = &toDateFn, .flags = None},
    // Texts
    {.name = "SUBSTR", .minArity = 2, .maxArity = 3, .impl = &substrFn},
    {.name = "INSTR", .minArity = 2, .maxArity = 4, .impl = &instrFn},
    {.name = "LENGTH", .minArity = 1, .maxArity = 1, .impl = &lengthFn},
    {.name = "LPAD", .minArity = 2, .maxArity = 3, .impl = &lpadFn},
    {.name = "RPAD", .minArity = 2, .maxArity = 3, .impl = &rpadFn},
    {.name = "UPPER", .minArity = 1, .maxArity = 1, .impl = &upperFn},
    {.name = "LOWER", .minArity = 1, .maxArity = 1, .impl = &lowerFn},
    {.name = "INITCAP", .minArity = 1, .maxArity = 1, .impl = &initcapFn},
    {.name = "TRIM", .minArity = 1, .maxArity = 2, .impl = &trimFn},
    {.name = "LTRIM", .minArity = 1, .maxArity = 2, .impl = &ltrimFn},
    {.name = "RTRIM", .minArity = 1, .maxArity = 2, .impl = &rtrimFn},
    {.name = "REPLACE", .minArity = 2, .maxArity = 3, .impl = &replaceFn},
    {.name = "TRANSLATE", .minArity = 3, .maxArity = 3, .impl = &translateFn},
    {.name = "CHR", .minArity = 1, .maxArity = 1, .impl = &chrFn},
    {.name = "ASCII", .minArity = 1, .maxArity = 1, .impl = &asciiFn},
    // The translator turns every || chain into one call.
    {.name = "KORVA_CONCAT", .minArity = kVariadic, .maxArity = kVariadic, .impl = &concatFn},
    // Numbers
    {.name = "TRUNC", .minArity = 1, .maxArity = 2, .impl = &truncFn},
    {.name = "ROUND", .minArity = 1, .maxArity = 2, .impl = &roundFn},
    {.name = "TRUNC_DATE", .minArity = 1, .maxArity = 2, .impl = &truncDateFn},
    {.name = "ROUND_DATE", .minArity = 1, .maxArity = 2, .impl = &roundDateFn},
    {.name = "MOD", .minArity = 2, .maxArity = 2, .impl = &modFn},
    {.name = "CEIL", .minArity = 1, .maxArity = 1, .impl = &ceilFn},
    {.name = "FLOOR", .minArity = 1, .maxArity = 1, .impl = &floorFn},
    {.name = "ABS", .minArity = 1, .maxArity = 1, .impl = &absFn},
    {.name = "SIGN", .minArity = 1, .maxArity = 1, .impl = &signFn},
    {.name = "POWER", .minArity = 2, .maxArity = 2, .impl = &powerFn},
    {.name = "SQRT", .minArity = 1, .maxArity = 1, .impl = &sqrtFn},
    // Dates
    // Constant to SQLite, so it is read once per run of a statement: Oracle's SYSDATE is one moment for
    // the whole statement, and a long list no longer asks the system clock (and the time zone) per row.
    {.name = "SYSDATE", .minArity = 0, .maxArity = 0, .impl = &sysdateFn, .flags = Deterministic},
    {.name = "ADD_MONTHS", .minArity = 2, .maxArity = 2, .impl = &addMonthsFn},
    {.name = "LAST_DAY", .minArity = 1, .maxArity = 1, .impl = &lastDayFn},
    {.name = "MONTHS_BETWEEN", .minArity = 2, .maxArity = 2, .impl = &monthsBetweenFn},
    // Session
    {.name = "USER", .minArity = 0, .maxArity = 0, .impl = &userFn, .flags = None},
    {.name = "UID", .minArity = 0, .maxArity = 0, .impl = &uidFn, .flags = None},
    {.name = "USERENV", .minArity = 1, .maxArity = 1, .impl = &userenvFn, .flags = None},
};

// Exceptions must not cross SQLite's C frames: an Oracle error becomes the statement's error.
void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The row handed over at registration comes back here, so one callback serves the whole table.
    const auto* spec = static_cast<const BuiltinSpec*>(sqlite3_user_data(ctx));
    try {
        spec->impl(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, its base class, because building an ordinary error message
        // would need memory again.
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        // SQLite copies the message, so it may outlive the exception; -1 makes it read up to the
        // terminating zero.
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

} // namespace

void registerOracleFunctions(sqlite3* db)
{
    for (const BuiltinSpec& spec : kBuiltins) {
        // SUBSTR with bounds 2 and 3 is registered twice. SQLite tells functions apart by name and
        // argument count, so a new one replaces a function of its own only at the same count.
        for (int arity = spec.minArity; arity <= spec.maxArity; ++arity) {
            // The const_cast is there because the C interface takes a plain void*; call reads the
            // row back as const. No destructor is passed, since the rows are static and need no
            // freeing.
            const int rc = sqlite3_create_function_v2(db, spec.name, arity, SQLITE_UTF8 | spec.flags,
                                                      const_cast<BuiltinSpec*>(&spec), &call, nullptr, nullptr,
                                                      nullptr);
            // Stops at the first failure and names the function; rows registered before it stay on
            // the connection.
            if (rc != SQLITE_OK)
                throw DbError(QStringLiteral("%1: %2").arg(QLatin1StringView(spec.name),
                                                            QString::fromUtf8(sqlite3_errmsg(db))));
        }
    }
    // The translator turns COUNT(DISTINCT x) into it.
    builtins::registerCountDistinct(db);
}
