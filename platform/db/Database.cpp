/*
 * Holds one SQLite connection, either opened through the shared connector or adopted from an owner
 * who keeps the duty to close it. Oracle SQL passes through translate, which caches its result,
 * and then runs as a kept statement or as a block. Datasets register callbacks here so that they
 * can be closed before the connection goes or detached when this object dies. A connector must be
 * set before Open is called; AdoptHandle needs none.
 */
#include "platform/db/Database.h"

#include "platform/db/BlockRunner.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlTranslator.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace {
// One connector serves all Database objects. Being a local static, it is built on first use,
// whatever the order of static initialisation.
Database::Connector& connector()
{
    static Database::Connector c;
    return c;
}
} // namespace

Database::Database(QString databaseName) : DatabaseName(std::move(databaseName)) {}

Database::~Database()
{
    // Datasets still alive forget this component, so their own destruction never reaches it.
    const auto links = std::move(m_dataSets);
    // The list was moved out first, so a detach that calls unregisterDataSet does not alter the
    // vector being walked.
    for (const auto& link : links)
        if (link.detach)
            link.detach();
    m_statements.clear();
    if (m_owned && m_handle)
        sqlite3_close_v2(m_handle);
}

void Database::setConnector(Connector c)
{
    connector() = std::move(c);
}

// Whatever was connected before is closed first, datasets included. The adopted handle is marked
// as not owned, so neither Close nor the destructor closes it.
void Database::AdoptHandle(sqlite3* handle)
{
    if (m_handle)
        Close();
    m_handle = handle;
    m_owned = false;
    m_cache.clear(); // translations read the connection's column types
    m_columnTypes.clear();
}

// Does nothing for a connection this object opened itself; that one ends through Close.
void Database::ReleaseHandle()
{
    if (!m_owned) {
        // The owner may close with sqlite3_close, which refuses a connection with statements left.
        m_statements.clear();
        m_handle = nullptr;
    }
}

void Database::Open()
{
    if (m_handle)
        return;
    if (!connector())
        throw DbError(QStringLiteral("Nenhum servidor de banco de dados disponível para conectar \"%1\"")
                          .arg(DatabaseName));
    sqlite3* h = connector()(Params);
    if (!h)
        throw DbError(QStringLiteral("Não foi possível conectar ao banco de dados \"%1\"").arg(DatabaseName));
    m_handle = h;
    m_owned = true;
    m_cache.clear();
    m_columnTypes.clear();
    // The handle is already in place, so the handler can run SQL through this object. If it
    // throws, the connection is closed and the object is left unconnected.
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            sqlite3_close_v2(m_handle);
            m_handle = nullptr;
            m_owned = false;
            throw;
        }
    }
}

// The order matters: datasets close while the handle still works, then the kept statements go, and
// the handle last.
void Database::Close()
{
    CloseDataSets();
    m_statements.clear();
    if (m_owned && m_handle)
        sqlite3_close_v2(m_handle);
    m_handle = nullptr;
    m_owned = false;
}

// The first matching line wins. Names ignore case and outer spaces, while the value is kept as
// written after the first equals sign: "Mode = a=b" gives " a=b" for "mode".
QString Database::ParamValue(const QString& name) const
{
    for (const QString& line : Params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::exec(const char* sql)
{
    if (!m_handle)
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    char* err = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = DbError::messageOf(m_handle, err);
        // SQLite allocated this text, so it must be freed here, after the copy and before the
        // throw.
        sqlite3_free(err);
        throw DbError(msg, QString::fromLatin1(sql));
    }
}

// A plain BEGIN takes no lock until the first read or write.
void Database::StartTransaction()
{
    if (InTransaction())
        throw DbError(QStringLiteral("Já existe uma transação ativa"));
    exec("BEGIN");
}

// Takes the write lock at once, so a busy database shows up here and not at the first write.
void Database::StartWriteTransaction()
{
    if (InTransaction())
        throw DbError(QStringLiteral("Já existe uma transação ativa"));
    exec("BEGIN IMMEDIATE");
}

// Without an open transaction this does nothing. SQLite can roll back by itself after some errors,
// and a bare COMMIT would then fail.
void Database::Commit()
{
    if (InTransaction())
        exec("COMMIT");
}

void Database::Rollback()
{
    if (InTransaction())
        exec("ROLLBACK");
}

bool Database::InTransaction() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

// Narrower than InTransaction: a transaction that has only read so far gives false here.
bool Database::HoldsWriteLock() const
{
    if (!m_handle)
        return false;
    // Every database file of the connection counts (the central one attached as MASTER too); the
    // connection's own temporary tables lock no one.
    for (int i = 0; const char* schema = sqlite3_db_name(m_handle, i); ++i)
        if (qstrcmp(schema, "temp") != 0 && sqlite3_txn_state(m_handle, schema) == SQLITE_TXN_WRITE)
            return true;
    return false;
}

// The cache key is the exact SQL text. A translation made while unconnected knows no column types,
// which is one reason Open and AdoptHandle empty the cache. The shared pointer keeps a result
// alive for its caller after that.
std::shared_ptr<const Translation> Database::translate(const QString& oracleSql)
{
    auto it = m_cache.constFind(oracleSql);
    if (it != m_cache.constEnd())
        return it.value();
    const DateCalls::ColumnTypes columns = [this](const QString& table, const QString& column) {
        return columnType(table, column);
    };
    auto t = std::make_shared<const Translation>(SqlTranslator::translate(oracleSql, m_handle ? &columns : nullptr));
    m_cache.insert(oracleSql, t);
    return t;
}

QString Database::columnType(const QString& table, const QString& column)
{
    auto it = m_columnTypes.find(table);
    if (it == m_columnTypes.end()) {
        QHash<QString, QString> types;
        const qsizetype at = table.indexOf(QLatin1Char('@'));
        // "ORDERS@MASTER" splits into table ORDERS and schema MASTER. Without an @, at is -1 and
        // left() returns the whole name.
        const QByteArray name = table.left(at).toUtf8();
        const QByteArray schema = at < 0 ? QByteArray() : table.mid(at + 1).toUtf8();
        sqlite3_stmt* st = nullptr;
        // A table that is not there (a link not attached) has no columns.
        const char* sql = schema.isEmpty() ? "SELECT upper(name), type FROM pragma_table_info(?1)"
                                           : "SELECT upper(name), type FROM pragma_table_info(?1, ?2)";
        if (sqlite3_prepare_v2(m_handle, sql, -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            if (!schema.isEmpty())
                sqlite3_bind_text(st, 2, schema.constData(), static_cast<int>(schema.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW)
                types.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        }
        sqlite3_finalize(st);
        // A table without columns is stored too, so it is not queried again until the cache is
        // emptied.
        it = m_columnTypes.insert(table, types);
    }
    // Names were stored in upper case, so column must come in upper case; an unknown one gives an
    // empty string.
    return it->value(column);
}

// Runs the statement to its end and discards any rows. A block reports 0, whatever it changed.
int Database::Execute(const Translation& t, ParamList& params)
{
    if (t.block) {
        BlockRunner::run(*this, *t.block, params);
        return 0;
    }
    // A schema change between runs recompiles the kept statement inside sqlite3_step.
    const auto st = m_statements.take(m_handle, t.sql.toUtf8().constData());
    st->bind(params);
    while (st->step()) {
    }
    // SQLite counts only the latest INSERT, UPDATE or DELETE, so after another kind of statement
    // this is still the earlier count.
    return sqlite3_changes(m_handle);
}

void Database::Execute(const QString& oracleSql, ParamList& params)
{
    Execute(*translate(oracleSql), params);
}

void Database::Execute(const QString& oracleSql)
{
    ParamList none;
    Execute(oracleSql, none);
}

void Database::registerDataSet(const void* key, std::function<void()> closer, std::function<void()> detach)
{
    // Registering a key again replaces its callbacks, so each key has one entry at most.
    unregisterDataSet(key);
    m_dataSets.push_back({key, std::move(closer), std::move(detach)});
}

void Database::unregisterDataSet(const void* key)
{
    std::erase_if(m_dataSets, [key](const auto& e) { return e.key == key; });
}

void Database::CloseDataSets()
{
    // A closer may unregister itself or others; walk a copy.
    const auto copy = m_dataSets;
    for (const auto& link : copy)
        if (link.closer)
            link.closer();
}
