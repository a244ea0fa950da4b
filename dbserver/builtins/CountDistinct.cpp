#include "dbserver/builtins/CountDistinct.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QString>

#include <cstring>
#include <new>
#include <set>
#include <string>

namespace builtins {

namespace {

struct Valor
{
    int classe = 0; // SQLite's order of storage classes: numbers, texts, blobs
    bool inteiro = false;
    sqlite3_int64 i = 0;
    double d = 0;
    std::string bytes;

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

using Vistos = std::set<Valor>;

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

void passo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL)
        return;
    auto** vistos = static_cast<Vistos**>(sqlite3_aggregate_context(ctx, sizeof(Vistos*)));
    if (!vistos)
        return sqlite3_result_error_nomem(ctx);
    try {
        if (!*vistos)
            *vistos = new Vistos;
        (*vistos)->insert(valorDe(argv[0], tipo));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

void final(sqlite3_context* ctx)
{
    auto** vistos = static_cast<Vistos**>(sqlite3_aggregate_context(ctx, 0));
    if (!vistos || !*vistos)
        return sqlite3_result_int64(ctx, 0);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>((*vistos)->size()));
    delete *vistos;
    *vistos = nullptr;
}

} // namespace

void registerCountDistinct(sqlite3* db)
{
    if (sqlite3_create_function_v2(db, "KORVA_COUNT_DISTINCT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   nullptr, &passo, &final, nullptr)
        != SQLITE_OK)
        throw DbError(QStringLiteral("KORVA_COUNT_DISTINCT: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace builtins
