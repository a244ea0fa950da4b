#include "dbserver/RoutineContext.h"

#include "dbserver/ServerSession.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace {
void bindAll(Statement& st, const QVariantList& args)
{
    for (int i = 0; i < args.size(); ++i)
        Statement::bindValue(st.handle(), i + 1, args[i]);
}
} // namespace

QVariant RoutineContext::scalar(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, sql);
    Statement& st = *lease;
    bindAll(st, args);
    return st.step() ? st.value(0) : QVariant();
}

QList<QVariantList> RoutineContext::rows(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, sql);
    Statement& st = *lease;
    bindAll(st, args);
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i);
        out << row;
    }
    return out;
}

const QList<QVariantList>& RoutineContext::memoRows(const char* sql, const QVariantList& args) const
{
    return session.memo.rows(db, sql, args, [&] { return rows(sql, args); });
}

const QList<QVariantList>& RoutineContext::memoRowsOfKey(const ReadMemo::Keyed& k, qint64 key) const
{
    const auto todas = [&] {
        const auto lease = session.statements.take(db, k.all);
        Statement& st = *lease;
        ReadMemo::Groups grupos;
        const int colunas = st.columnCount();
        while (st.step()) {
            const QVariant chave = st.value(0);
            if (chave.isNull())
                continue;
            QVariantList row;
            row.reserve(colunas - 1);
            for (int i = 1; i < colunas; ++i)
                row << st.value(i);
            grupos[chave.toLongLong()] << row;
        }
        return grupos;
    };
    return session.memo.rowsOfKey(
        db, k, key, [&] { return rows(k.one, {key}); }, todas, [&] { return scalar(k.keys).toLongLong(); });
}

int RoutineContext::exec(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, sql);
    Statement& st = *lease;
    bindAll(st, args);
    while (st.step()) {
    }
    return sqlite3_changes(db);
}
