/*
 * Counts distinct non-null values with an ordered map from value to number of occurrences, kept
 * per aggregate or window. SQLite drives it through callbacks: passo adds a row, inverso takes one
 * out of a moving frame, valor reports the number of keys, and final reports it and frees the map.
 * SQLite's aggregate memory holds only a pointer to the map.
 */
#include "dbserver/builtins/CountDistinct.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QString>

#include <cstring>
#include <new>
#include <map>
#include <string>

namespace builtins {

namespace {

// Map key that owns a copy of the value, since an sqlite3_value does not outlive the callback. For
// numbers, inteiro tells whether i or d is in use; texts and blobs use bytes.
struct Valor
{
    int classe = 0; // SQLite's order of storage classes: numbers, texts, blobs
    bool inteiro = false;
    sqlite3_int64 i = 0;
    double d = 0;
    std::string bytes;

    // Two keys are the same value when neither is less than the other, so 1 and 1.0 share one
    // entry while 1 and '1' differ by class.
    bool operator<(const Valor& o) const
    {
        if (classe != o.classe)
            return classe < o.classe;
        if (classe != 0)
            return bytes < o.bytes;
        if (inteiro && o.inteiro)
            return i < o.i;
        // An integer and a real compare by value, exactly: long double holds every 64-bit integer.
        const long double a = inteiro ? static_cast<long double>(i) : d;
        const long double b = o.inteiro ? static_cast<long double>(o.i) : o.d;
        return a < b;
    }
};

// Each value with the number of rows in the frame that hold it: a window removes rows again.
using Vistos = std::map<Valor, sqlite3_int64>;

Valor valorDe(sqlite3_value* v, int tipo)
{
    Valor out;
    switch (tipo) {
    case SQLITE_INTEGER:
        out.inteiro = true;
        out.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        out.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        out.classe = 1;
        // The text is fetched before its length, as fetching may convert the encoding and change
        // the byte count.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.bytes.assign(t ? t : "", static_cast<size_t>(sqlite3_value_bytes(v)));
        break;
    }
    default: {
        out.classe = 2;
        const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
        out.bytes.assign(b ? b : "", static_cast<size_t>(sqlite3_value_bytes(v)));
        break;
    }
    }
    return out;
}

// SQLite zeroes the slot on first allocation, so a null pointer means that no map exists yet. With
// criar false nothing is allocated, and the result is null if no non-null row was seen.
Vistos* vistosDe(sqlite3_context* ctx, bool criar)
{
    auto** vistos = static_cast<Vistos**>(sqlite3_aggregate_context(ctx, criar ? sizeof(Vistos*) : 0));
    if (!vistos)
        return nullptr;
    if (!*vistos && criar)
        *vistos = new Vistos;
    return *vistos;
}

void passo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL)
        return;
    // No C++ exception may pass through SQLite's C code, so running out of memory becomes an
    // SQLite error.
    try {
        Vistos* vistos = vistosDe(ctx, true);
        if (!vistos)
            return sqlite3_result_error_nomem(ctx);
        ++(*vistos)[valorDe(argv[0], tipo)];
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

// A row leaves the window frame.
void inverso(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    Vistos* vistos = tipo == SQLITE_NULL ? nullptr : vistosDe(ctx, false);
    if (!vistos)
        return;
    // With 5, 5, 7 in the frame, the first 5 to leave lowers its count to 1 and the result stays
    // 2; the second removes the key and leaves 1.
    const auto it = vistos->find(valorDe(argv[0], tipo));
    if (it != vistos->end() && --it->second == 0)
        vistos->erase(it);
}

void valor(sqlite3_context* ctx)
{
    const Vistos* vistos = vistosDe(ctx, false);
    sqlite3_result_int64(ctx, vistos ? static_cast<sqlite3_int64>(vistos->size()) : 0);
}

void final(sqlite3_context* ctx)
{
    // The size has to be read before the map is deleted. SQLite releases the slot itself but knows
    // nothing of the map behind it.
    valor(ctx);
    auto** vistos = static_cast<Vistos**>(sqlite3_aggregate_context(ctx, 0));
    if (vistos) {
        delete *vistos;
        *vistos = nullptr;
    }
}

} // namespace

void registerCountDistinct(sqlite3* db)
{
    // Also a window function: COUNT(DISTINCT x) OVER (...), which SQLite refuses.
    if (sqlite3_create_window_function(db, "KORVA_COUNT_DISTINCT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &passo, &final, &valor, &inverso, nullptr)
        != SQLITE_OK)
        throw DbError(QStringLiteral("KORVA_COUNT_DISTINCT: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace builtins
