/*
 * Runs the SQL of the stored routines with statements leased from the session, binding the
 * arguments and collecting the rows. In a master context the text is first rewritten to name the
 * central tables, routines and sequences, and the rewritten text is kept in the session. Memo
 * reads go through the session's ReadMemo for local data only; central ones are read again each
 * time.
 */
#include "dbserver/RoutineContext.h"

#include "dbserver/Registry.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerSession.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace {
void bindAll(Statement& st, const QVariantList& args)
{
    // SQLite numbers parameters from 1: args[0] is ?1, and a parameter used twice in the text
    // takes one argument.
    for (int i = 0; i < args.size(); ++i)
        Statement::bindValue(st.handle(), i + 1, args[i]);
}
bool centralTable(sqlite3* db, const QString& name)
{
    Statement st(db, QStringLiteral("SELECT 1 FROM MASTER.sqlite_master WHERE type IN ('table', 'view') AND name = ?1"));
    Statement::bindValue(st.handle(), 1, name);
    return st.step();
}

} // namespace

// Scans the text once from left to right; names outside double quotes are left alone, sequence
// calls excepted. FROM "KORVA_FIN.TITULO_RECEBER" becomes FROM MASTER."KORVA_FIN.TITULO_RECEBER"
// if the central database has that table or view.
QByteArray masterText(sqlite3* db, const QByteArray& sql)
{
    const QString in = QString::fromUtf8(sql);
    QString out;
    out.reserve(in.size() + 64);
    static const QString kSequenceCalls[] = {QStringLiteral("KORVA_NEXTVAL('"), QStringLiteral("KORVA_CURRVAL('")};
    qsizetype i = 0;
    while (i < in.size()) {
        const QChar c = in[i];
        bool sequence = false;
        for (const QString& call : kSequenceCalls)
            sequence = sequence || QStringView(in).mid(i).startsWith(call, Qt::CaseInsensitive);
        // Handled before plain literals, which would leave the sequence name unchanged:
        // KORVA_NEXTVAL('S') becomes KORVA_NEXTVAL('S@MASTER').
        if (sequence) {
            const qsizetype open = in.indexOf(QLatin1Char('\''), i);
            const qsizetype close = in.indexOf(QLatin1Char('\''), open + 1);
            if (close < 0)
                break;
            const QString name = in.mid(open + 1, close - open - 1);
            out += in.mid(i, open + 1 - i) + name;
            if (!name.endsWith(QLatin1String("@MASTER"), Qt::CaseInsensitive))
                out += QLatin1String("@MASTER");
            out += QLatin1Char('\'');
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('\'')) { // a literal is copied as it is
            // A doubled quote needs no case of its own: 'a''b' is copied as two literals side by
            // side.
            const qsizetype close = in.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? in.size() : close + 1;
            out += in.mid(i, end - i);
            i = end;
            continue;
        }
        if (c != QLatin1Char('"')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = in.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            break;
        const QString name = in.mid(i + 1, close - i - 1);
        qsizetype after = close + 1;
        while (after < in.size() && in[after].isSpace())
            ++after;
        const bool qualified = i > 0 && in[i - 1] == QLatin1Char('.');
        // A parenthesis alone does not make a call: in INSERT INTO "X.T" (...) the name is no
        // routine and falls to the table test. Names after a dot, such as a column behind its
        // alias, stay as they are.
        if (!qualified && after < in.size() && in[after] == QLatin1Char('(') && Registry::find(name))
            out += QLatin1Char('"') + name + QLatin1String("@MASTER\"");
        else if (!qualified && name.contains(QLatin1Char('.')) && centralTable(db, name))
            out += QLatin1String("MASTER.\"") + name + QLatin1Char('"');
        else
            out += in.mid(i, close + 1 - i);
        i = close + 1;
    }
    if (i < in.size())
        out += in.mid(i);
    return out.toUtf8();
}

const char* RoutineContext::text(const char* sql) const
{
    if (!master)
        return sql;
    // Keyed by content, so each text is rewritten once while its entry stays; the returned pointer
    // is into that entry.
    const QByteArray key(sql);
    auto it = session.masterTexts.find(key);
    if (it == session.masterTexts.end())
        it = session.masterTexts.insert(key, masterText(db, key));
    return it->constData();
}

qint64 RoutineContext::nextVal(const QString& sequence) const
{
    return Sequences::nextVal(db, session, master ? sequence + QLatin1String("@MASTER") : sequence);
}

QVariant RoutineContext::scalar(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, text(sql));
    Statement& st = *lease;
    bindAll(st, args);
    // Only the first row is read; no row gives an invalid QVariant.
    return st.step() ? st.value(0) : QVariant();
}

QList<QVariantList> RoutineContext::rows(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, text(sql));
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
    // ReadMemo's stamp watches the main database, not MASTER. The next memo read in this context,
    // for whatever text, overwrites masterRows, so copy what must outlast it.
    if (master) {
        masterRows = rows(sql, args);
        return masterRows;
    }
    return session.memo.rows(db, sql, args, [&] { return rows(sql, args); });
}

const QList<QVariantList>& RoutineContext::memoRowsOfKey(const ReadMemo::Keyed& k, qint64 key) const
{
    if (master) {
        masterRows = rows(k.one, {key});
        return masterRows;
    }
    const auto todas = [&] {
        const auto lease = session.statements.take(db, k.all);
        Statement& st = *lease;
        ReadMemo::Groups grupos;
        const int colunas = st.columnCount();
        while (st.step()) {
            const QVariant chave = st.value(0);
            // A null key would otherwise be filed under 0 by toLongLong.
            if (chave.isNull())
                continue;
            // The key column is left out, so a grouped row has the same columns as one from k.one.
            QVariantList row;
            row.reserve(colunas - 1);
            for (int i = 1; i < colunas; ++i)
                row << st.value(i);
            grupos[chave.toLongLong()] << row;
        }
        return grupos;
    };
    // The three reads run only on demand. With 1000 keys the count is asked at the 64th miss and
    // sets the limit to 250; the 250th miss then reads all groups.
    return session.memo.rowsOfKey(
        db, k, key, [&] { return rows(k.one, {key}); }, todas, [&] { return scalar(k.keys).toLongLong(); });
}

int RoutineContext::exec(const char* sql, const QVariantList& args) const
{
    const auto lease = session.statements.take(db, text(sql));
    Statement& st = *lease;
    bindAll(st, args);
    while (st.step()) {
    }
    // Counts the rows of the last INSERT, UPDATE or DELETE, without those changed by triggers;
    // other statements leave the earlier count standing.
    return sqlite3_changes(db);
}
