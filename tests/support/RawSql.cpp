/*
 * Prepares, binds and steps statements on a bare SQLite handle; scalarOf() and errorOf() both run
 * through rowsOf().
 */
#include "tests/support/RawSql.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

QList<QVariantList> rowsOf(sqlite3* db, const QString& sql, const QVariantList& args)
{
    Statement st(db, sql);
    // SQLite numbers parameters from 1, so args[0] binds to ?1.
    for (int i = 0; i < args.size(); ++i)
        Statement::bindValue(st.handle(), i + 1, args[i]);
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        out << row;
    }
    return out;
}

QVariant scalarOf(sqlite3* db, const QString& sql, const QVariantList& args)
{
    const auto r = rowsOf(db, sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

std::string errorOf(sqlite3* db, const QString& sql, const QVariantList& args)
{
    try {
        // The rows are dropped, but stepping through them all also brings out errors raised after
        // the first.
        rowsOf(db, sql, args);
    } catch (const DbError& e) {
        return e.message().toStdString();
    }
    return {};
}
