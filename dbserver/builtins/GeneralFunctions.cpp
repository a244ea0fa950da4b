/*
 * Answers an SQL call with one of its own arguments or with a detail of the calling session. The
 * null functions and DECODE pass the chosen argument on unchanged, while GREATEST and LEAST share
 * one search that differs only in direction. DECODE first tries a comparison on the stored values
 * and converts them only when that gives no verdict. The session functions find their session
 * through the database handle of the call and have a fixed answer when there is none.
 */
#include "dbserver/builtins/GeneralFunctions.h"

#include "dbserver/ServerSession.h"
#include "dbserver/builtins/BuiltinValues.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace builtins {

namespace {

// Hands an argument back with its storage type. The subtype is passed on explicitly, so that a
// date chosen by NVL or DECODE is still marked as a date for the function around it.
void setValue(sqlite3_context* ctx, sqlite3_value* v)
{
    if (isNull(v))
        return setNull(ctx);
    sqlite3_result_value(ctx, v);
    if (const unsigned subtype = sqlite3_value_subtype(v))
        sqlite3_result_subtype(ctx, subtype);
}

bool hasHighByte(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return true;
    return false;
}

// DECODE runs for every row of a long list: values of one storage type are compared as they are
// stored, which gives the answer the decimal or text comparison below would.
std::optional<bool> decodeMatchesFast(sqlite3_value* a, sqlite3_value* b)
{
    constexpr qint64 kExact = qint64(1) << 53; // whole numbers a double holds exactly
    const int ta = sqlite3_value_type(a);
    const int tb = sqlite3_value_type(b);
    // Two integers are compared as 64-bit values, exact over the whole range, so they need no
    // limit of 2^53.
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT)) {
        const double x = sqlite3_value_double(a);
        const double y = sqlite3_value_double(b);
        // Tells whether the value reached its double without loss. A REAL passes with i as 0,
        // being a double already; an integer beyond 2^53 may have been rounded, so that pair is
        // left to the decimal comparison.
        auto exactly = [&](sqlite3_value* v, int type) {
            const qint64 i = type == SQLITE_INTEGER ? sqlite3_value_int64(v) : 0;
            return i >= -kExact && i <= kExact;
        };
        const bool exact = exactly(a, ta) && exactly(b, tb);
        if (exact && std::isfinite(x) && std::isfinite(y))
            return x == y;
        return std::nullopt;
    }
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        // The text is fetched before its byte count, since fetching can convert the value's
        // encoding and with it the length.
        const auto* x = sqlite3_value_text(a);
        const int nx = sqlite3_value_bytes(a);
        const auto* y = sqlite3_value_text(b);
        const int ny = sqlite3_value_bytes(b);
        if (nx == 0 || ny == 0)
            return nx == ny; // empty text is null
        if (nx == ny && std::memcmp(x, y, static_cast<size_t>(nx)) == 0)
            return true;
        // Different bytes are different texts unless a malformed sequence decodes like another.
        if (!hasHighByte(x, nx) && !hasHighByte(y, ny))
            return false;
    }
    // No verdict: mixed types, nulls, inexact numbers and unequal texts with non-ASCII bytes go to
    // the slower comparison.
    return std::nullopt;
}

bool decodeMatches(sqlite3_value* a, sqlite3_value* b)
{
    if (const auto fast = decodeMatchesFast(a, b))
        return *fast;
    // Nulls are settled before any conversion. After that one number is enough to make the
    // comparison numeric, so 1 matches the text '1'.
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    if (isNumber(a) || isNumber(b))
        return decimal(a) == decimal(b);
    return text(a) == text(b);
}

// `wanted` is 1 for GREATEST and -1 for LEAST.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int wanted)
{
    if (argc == 0)
        fail("ORA-00938: not enough arguments for function");
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k]))
            return setNull(ctx);
    int best = 0;
    // The first argument alone decides how all are compared: GREATEST(10, '9') compares numbers
    // and gives 10, GREATEST('10', 9) compares texts and gives 9.
    if (isNumber(argv[0])) {
        double bestValue = real(argv[0]);
        for (int k = 1; k < argc; ++k) {
            const double value = real(argv[k]);
            // The comparison is strict, so among equal values the earliest argument wins.
            if ((value > bestValue && wanted > 0) || (value < bestValue && wanted < 0)) {
                bestValue = value;
                best = k;
            }
        }
        // A number goes back as it was stored, not as the double used for comparing. A text that
        // won, as in GREATEST(1, '5'), is converted so that the result is still a number.
        if (isNumber(argv[best]))
            return setValue(ctx, argv[best]);
        return setNumber(ctx, decimal(argv[best]));
    }
    QString bestText = text(argv[0]);
    for (int k = 1; k < argc; ++k) {
        const QString value = text(argv[k]);
        // Texts are ordered by character code, not by language rules: a lower-case 'a' sorts after
        // 'B'.
        const int order = value.compare(bestText);
        if ((order > 0 && wanted > 0) || (order < 0 && wanted < 0)) {
            bestText = value;
            best = k;
        }
    }
    setText(ctx, bestText);
}

} // namespace

void nvlFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    setValue(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

void nvl2Fn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    setValue(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

void decodeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3)
        fail("ORA-00938: not enough arguments for function");
    // k steps over search and result pairs. With DECODE(x, a, r, d) it stops at 3, which is still
    // below argc 4, so argv[3] is the default. With five arguments it ends at 5, no default is
    // left and the result is NULL.
    int k = 1;
    for (; k + 1 < argc; k += 2)
        if (decodeMatches(argv[0], argv[k]))
            return setValue(ctx, argv[k + 1]);
    if (k < argc)
        return setValue(ctx, argv[k]); // the default
    setNull(ctx);
}

void greatestFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    extreme(ctx, argc, argv, 1);
}

void leastFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    extreme(ctx, argc, argv, -1);
}

void userFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const ServerSession* s = sessionOf(sqlite3_context_db_handle(ctx));
    setText(ctx, s ? s->user : QStringLiteral("KORVA"));
}

void uidFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const ServerSession* s = sessionOf(sqlite3_context_db_handle(ctx));
    sqlite3_result_int64(ctx, s ? s->uid : 0);
}

void userenvFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (text(argv[0]).trimmed().toUpper() != QLatin1String("SESSIONID")) {
        // Setting an error does not leave the function; without the return, the session number set
        // below would replace it.
        sqlite3_result_error(ctx, "ORA-02003: parâmetro USERENV inválido", -1);
        return;
    }
    const ServerSession* s = sessionOf(sqlite3_context_db_handle(ctx));
    sqlite3_result_int64(ctx, s ? s->sessionId : 0);
}

} // namespace builtins
