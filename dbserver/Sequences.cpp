/*
 * Draws sequence numbers for C++ callers and, through two registered SQL functions, for SQL texts.
 * Each request first goes through resolve, which turns the given name into one stored row and a
 * session key. nextVal then advances that row and records the number under the key in the session,
 * and currVal reads only that record, so a NEXTVAL must come before it in the same session.
 */
#include "dbserver/Sequences.h"

#include "dbserver/ServerSession.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace {

// The key keeps the "@MASTER" ending, so a local and a central sequence of the same name have
// separate current values.
struct SequenceRef
{
    QString table;    // "SYS.SEQUENCES" of main or of MASTER
    QString fullName; // qualified name as stored
    QString key;      // the session's CURRVAL key (the qualified name, "@MASTER" kept)
};

[[noreturn]] void noSuchSequence(const QString& name)
{
    throw DbError(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
}

// A synonym names another sequence, so that both names draw from one counter. No synonym table
// (an older or central database) means no synonyms.
QString synonymTarget(sqlite3* db, const QString& sequencesTable, const QString& name)
{
    // Replacing only the table name keeps a MASTER prefix, so a central sequence is looked up
    // among the central synonyms.
    QString table = sequencesTable;
    table.replace(QLatin1String("SYS.SEQUENCES"), QLatin1String("SYS.SEQUENCE_SYNONYMS"));
    try {
        // A name without a dot also matches the part of a synonym after its schema. The target is
        // returned as it is, not looked up as a synonym again.
        Statement st(db, QStringLiteral("SELECT TARGET FROM %1 WHERE NAME = ?1 OR "
                                        "(instr(?1, '.') = 0 AND substr(NAME, instr(NAME, '.') + 1) = ?1)")
                             .arg(table));
        Statement::bindValue(st.handle(), 1, name);
        if (st.step())
            return st.value(0).toString();
    } catch (const DbError&) {
    }
    return name;
}

SequenceRef resolve(sqlite3* db, const ServerSession& session, const QString& rawName)
{
    QString name = rawName.trimmed().toUpper();
    SequenceRef ref;
    ref.table = QStringLiteral("\"SYS.SEQUENCES\"");
    QString suffix;
    if (name.endsWith(QLatin1String("@MASTER"))) {
        // Cuts off the seven characters of "@MASTER": "A.B@MASTER" goes on as "A.B" in the central
        // table.
        name.chop(7);
        ref.table = QStringLiteral("MASTER.\"SYS.SEQUENCES\"");
        suffix = QStringLiteral("@MASTER");
    }
    if (name.isEmpty())
        noSuchSequence(rawName);
    // Synonyms are replaced before the key is built, so a number drawn under one name is the
    // current value under the other too.
    name = synonymTarget(db, ref.table, name);
    QStringList found;
    try {
        if (name.contains(QLatin1Char('.'))) {
            Statement st(db, QStringLiteral("SELECT NAME FROM %1 WHERE NAME = ?1").arg(ref.table));
            Statement::bindValue(st.handle(), 1, name);
            while (st.step())
                found << st.value(0).toString();
        } else {
            // Unqualified: the session user's own schema first, then any single match.
            Statement st(db, QStringLiteral("SELECT NAME FROM %1 WHERE substr(NAME, instr(NAME, '.') + 1) = ?1 "
                                            "ORDER BY NAME <> ?2 || '.' || ?1")
                                 .arg(ref.table));
            Statement::bindValue(st.handle(), 1, name);
            Statement::bindValue(st.handle(), 2, session.user);
            while (st.step())
                found << st.value(0).toString();
            // The ORDER BY puts the user's own sequence first, as its comparison gives 0. For user
            // KORVA, KORVA.S and OTHER.S shrink to KORVA.S; with A.S and B.S both stay and the
            // name is refused below.
            if (found.size() > 1 && found.first() == session.user + QLatin1Char('.') + name)
                found = found.mid(0, 1);
        }
    } catch (const DbError&) {
        noSuchSequence(rawName.trimmed()); // no sequence table (or no MASTER) means no sequence
    }
    // No match and an ambiguous name end in the same error, so no counter is picked by chance.
    if (found.size() != 1)
        noSuchSequence(rawName.trimmed());
    ref.fullName = found.first();
    ref.key = ref.fullName + suffix;
    return ref;
}

void sqlError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray b = message.toUtf8();
    sqlite3_result_error(ctx, b.constData(), static_cast<int>(b.size()));
}

// Adapts nextVal or currVal to SQLite's callback form; the function is a template argument, so
// install needs no user data.
template<qint64 (*Fn)(sqlite3*, ServerSession&, const QString&)>
void sqlFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    ServerSession* session = sessionOf(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString name = text ? QString::fromUtf8(text) : QString();
    if (!session) {
        sqlError(ctx, QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
        return;
    }
    // A KorvaError becomes an SQL error of the running statement here, because an exception must
    // not unwind through SQLite's C code.
    try {
        sqlite3_result_int64(ctx, Fn(db, *session, name));
    } catch (const KorvaError& e) {
        sqlError(ctx, e.message());
    }
}

} // namespace

namespace Sequences {

void install(sqlite3* db)
{
    // Registered without SQLITE_DETERMINISTIC, so SQLite may not treat a call with a constant name
    // as a constant and reuse its number.
    sqlite3_create_function_v2(db, "KORVA_NEXTVAL", 1, SQLITE_UTF8, nullptr, sqlFunction<&nextVal>, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "KORVA_CURRVAL", 1, SQLITE_UTF8, nullptr, sqlFunction<&currVal>, nullptr, nullptr,
                               nullptr);
}

// One UPDATE both advances and returns the counter, leaving no gap between reading and writing.
// With LAST_VALUE 10 and INCREMENT_BY 5 it stores and returns 15.
qint64 nextVal(sqlite3* db, ServerSession& session, const QString& name)
{
    const SequenceRef ref = resolve(db, session, name);
    Statement st(db, QStringLiteral("UPDATE %1 SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 "
                                    "RETURNING LAST_VALUE")
                         .arg(ref.table));
    Statement::bindValue(st.handle(), 1, ref.fullName);
    if (!st.step())
        noSuchSequence(name.trimmed());
    const qint64 value = st.value(0).toLongLong();
    // Runs the statement to its end, so the update is complete before the number is handed out.
    while (st.step()) {
    }
    session.currval.insert(ref.key, value);
    return value;
}

// Resolves the name first, so an unknown sequence and one not yet drawn from raise different
// errors. The table's LAST_VALUE is not consulted, so draws by other sessions do not show here.
qint64 currVal(sqlite3* db, ServerSession& session, const QString& name)
{
    const SequenceRef ref = resolve(db, session, name);
    auto it = session.currval.constFind(ref.key);
    if (it == session.currval.constEnd())
        throw DbError(
            QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(name.trimmed()));
    return it.value();
}

} // namespace Sequences
