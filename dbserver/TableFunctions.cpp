/*
 * Makes C++ functions that return rows callable in the FROM clause, each as an SQLite virtual
 * table. install registers one module per function and hands it the TableFunction, from which
 * connect declares the result columns followed by one hidden column per argument. While planning,
 * bestIndex records the arguments given as a bit mask and fixes their order; filter decodes that
 * same mask, runs the function and keeps its whole result in the cursor. The stepping callbacks
 * then only walk those stored rows, so the two halves must agree on mask and order.
 */
#include "dbserver/TableFunction.h"

#include "dbserver/Packages.h"
#include "dbserver/RoutineValue.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <array>

namespace {

// install registers each entry listed here under its own name.
const std::array kFunctions = {
    &kPplTabelaPreco,
};

struct Tabela : sqlite3_vtab
{
    const TableFunction* fn = nullptr;
    sqlite3* db = nullptr;
};

struct Cursor : sqlite3_vtab_cursor
{
    // Kept after the call because the hidden argument columns can be read back like other columns.
    QVariantList args;
    QList<QVariantList> rows;
    qsizetype at = 0;
};

const TableFunction& fnOf(sqlite3_vtab* vt) { return *static_cast<Tabela*>(vt)->fn; }

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err)
{
    const auto* fn = static_cast<const TableFunction*>(aux);
    // The arguments are hidden columns: "fn(a, b)" constrains them to a and b.
    QByteArray ddl = "CREATE TABLE x(";
    for (const char* c : fn->columns)
        ddl += '"' + QByteArray(c) + "\", ";
    for (int i = 0; i < fn->args; ++i)
        ddl += "ARG" + QByteArray::number(i) + " HIDDEN, ";
    // Drops the final comma and space: columns A and B with one argument give CREATE TABLE x("A",
    // "B", ARG0 HIDDEN).
    ddl.chop(2);
    ddl += ')';
    if (const int rc = sqlite3_declare_vtab(db, ddl.constData()); rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* t = new Tabela;
    t->fn = fn;
    t->db = db;
    *out = t;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* vt)
{
    delete static_cast<Tabela*>(vt);
    return SQLITE_OK;
}

// Every argument given must be usable: an argument taken from a table read later in the join makes
// SQLite try another order.
int bestIndex(sqlite3_vtab* vt, sqlite3_index_info* info)
{
    const TableFunction& fn = fnOf(vt);
    const int ncol = static_cast<int>(fn.columns.size());
    // Maps an argument number to its constraint, -1 for none. Both this array and the bit masks
    // have 32 places, so a function may take at most 32 arguments.
    std::array<int, 32> constraint{};
    constraint.fill(-1);
    unsigned given = 0;
    unsigned unusable = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Hidden columns follow the result columns: with 3 of those, ARG1 is column 4 and a is 1.
        // A negative value is a result column or the rowid, whose conditions SQLite checks itself.
        const int a = c.iColumn - ncol;
        if (a < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!c.usable) {
            unusable |= 1u << a;
            continue;
        }
        constraint[static_cast<size_t>(a)] = i;
        given |= 1u << a;
    }
    // An argument that also has a usable constraint does not block the plan.
    if (unusable & ~given)
        return SQLITE_CONSTRAINT;
    int n = 0;
    for (int a = 0; a < fn.args; ++a)
        if (given & (1u << a)) {
            // argvIndex counts from 1 in ascending argument order, the order filter reads back.
            // With ARG0 and ARG2 given, the mask is 5, argv[0] holds ARG0 and argv[1] holds ARG2.
            info->aConstraintUsage[constraint[static_cast<size_t>(a)]].argvIndex = ++n;
            info->aConstraintUsage[constraint[static_cast<size_t>(a)]].omit = 1;
        }
    info->idxNum = static_cast<int>(given);
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new Cursor;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c)
{
    delete static_cast<Cursor*>(c);
    return SQLITE_OK;
}

int failWith(sqlite3_vtab* vt, const QString& message)
{
    // SQLite releases zErrMsg with sqlite3_free, so the text must come from sqlite3_mprintf, and
    // an earlier message is freed first.
    sqlite3_free(vt->zErrMsg);
    const QString m = message.startsWith(QLatin1String("ORA-")) ? message : QStringLiteral("ORA-20000: ") + message;
    vt->zErrMsg = sqlite3_mprintf("%s", m.toUtf8().constData());
    return SQLITE_ERROR;
}

int filter(sqlite3_vtab_cursor* cur, int idxNum, const char*, int, sqlite3_value** argv)
{
    auto* c = static_cast<Cursor*>(cur);
    auto* t = static_cast<Tabela*>(cur->pVtab);
    const TableFunction& fn = *t->fn;
    c->args = QVariantList(fn.args);
    int k = 0;
    for (int a = 0; a < fn.args; ++a)
        if (static_cast<unsigned>(idxNum) & (1u << a))
            c->args[a] = RoutineValue::fromSql(argv[k++]);
    // SQLite may filter one cursor repeatedly, for instance once per outer row of a join, so the
    // previous rows and position must go.
    c->rows.clear();
    c->at = 0;
    ServerSession* session = sessionOf(t->db);
    if (!session)
        return failWith(cur->pVtab, QStringLiteral("ORA-04067: %1 não instalado nesta conexão").arg(QLatin1String(fn.name)));
    // Failures become an SQLite error code with a message, since an exception must not unwind
    // through the C library that called this.
    try {
        RoutineContext rc{t->db, *session};
        c->rows = fn.impl(rc, c->args);
    } catch (const KorvaError& e) {
        return failWith(cur->pVtab, e.message());
    } catch (const std::exception& e) {
        return failWith(cur->pVtab, QString::fromUtf8(e.what()));
    }
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor* cur)
{
    ++static_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cur)
{
    const auto* c = static_cast<Cursor*>(cur);
    // An empty result is at its end right after filter, so column is not asked for a row.
    return c->at >= c->rows.size();
}

int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i)
{
    const auto* c = static_cast<Cursor*>(cur);
    const int ncol = static_cast<int>(fnOf(cur->pVtab).columns.size());
    const QVariantList& row = c->rows[c->at];
    // Indexes past the result columns return the argument used in this call; value() yields a null
    // when the row is shorter than the column list.
    RoutineValue::toSql(ctx, i < ncol ? row.value(i) : c->args.value(i - ncol));
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* out)
{
    *out = static_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.xConnect = &connect; // no xCreate: eponymous only, the function's own name is the table
    m.xBestIndex = &bestIndex;
    m.xDisconnect = &disconnect;
    m.xDestroy = &disconnect;
    m.xOpen = &open;
    m.xClose = &close;
    m.xFilter = &filter;
    m.xNext = &nextRow;
    m.xEof = &eof;
    m.xColumn = &column;
    m.xRowid = &rowid;
    return m;
}

// SQLite keeps a pointer to the module rather than a copy, so it has to outlive the connections.
const sqlite3_module kModule = makeModule();

} // namespace

namespace TableFunctions {

void install(sqlite3* db)
{
    // The cast only satisfies the void* parameter, as connect reads the pointer back as const. No
    // destructor is passed because the connection does not own the function's description.
    for (const TableFunction* fn : kFunctions)
        if (sqlite3_create_module_v2(db, fn->name, &kModule, const_cast<TableFunction*>(fn), nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("Não foi possível registrar %1: %2")
                              .arg(QLatin1String(fn->name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace TableFunctions
