// The database component: every statement of the library runs through one of these.
//
// It normally adopts a connection that the host opened (AdoptHandle) and never closes it; it can
// also open a connection of its own from its parameter list through the installed connector.
#pragma once

#include "platform/db/Param.h"
#include "platform/db/StatementCache.h"
#include "platform/db/Translation.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;

class Database
{
public:
    explicit Database(QString databaseName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString DatabaseName;
    /// "NAME=VALUE" lines, as the host hands them over.
    QStringList Params;
    /// Runs after the component opened a connection of its own (never after AdoptHandle).
    std::function<void(Database&)> AfterConnect;

    /// Attaches a connection owned by someone else; closes whatever was attached before.
    void AdoptHandle(sqlite3* handle);
    /// Detaches without closing an adopted connection.
    void ReleaseHandle();
    /// Opens a connection of its own through the connector, then runs AfterConnect.
    void Open();
    /// Closes every attached dataset, then closes an own connection or releases an adopted one.
    void Close();
    bool Connected() const { return m_handle != nullptr; }
    bool OwnsConnection() const { return m_owned; }
    sqlite3* Handle() const { return m_handle; }

    /// The value of one "NAME=VALUE" parameter line; empty when missing.
    QString ParamValue(const QString& name) const;

    void StartTransaction();
    /// Starts a transaction that takes the write lock at once, so that what it reads before writing
    /// (a state, a balance) cannot change under it; waits for another writer up to the busy timeout.
    void StartWriteTransaction();
    void Commit();
    void Rollback();
    /// True while a transaction is open on the connection (whoever started it).
    bool InTransaction() const;
    /// True while the connection holds the write lock of a database file: every other user's posting
    /// waits until it ends.
    bool HoldsWriteLock() const;

    /// The cached translation of an Oracle-dialect text.
    std::shared_ptr<const Translation> translate(const QString& oracleSql);
    /// Runs one statement or anonymous block; output parameters of a block are written back.
    void Execute(const QString& oracleSql, ParamList& params);
    void Execute(const QString& oracleSql);
    /// Runs an already translated text (rows of a query are discarded). Returns rows changed.
    /// The compiled statement is kept for the next run of the same text (a pass writing a row at a
    /// time compiled more than it ran) until the connection is closed, replaced or released.
    int Execute(const Translation& t, ParamList& params);

    /// Datasets register how to close themselves, so that Close and a new host handle close them,
    /// and how to forget this component when it is destroyed before them.
    void registerDataSet(const void* key, std::function<void()> closer, std::function<void()> detach = {});
    void unregisterDataSet(const void* key);
    void CloseDataSets();

    /// Opens a connection from parameter lines; installed by the database side at start-up.
    using Connector = std::function<sqlite3*(const QStringList& params)>;
    static void setConnector(Connector connector);

private:
    void exec(const char* sql);
    /// The declared type of a column of the connection ("TABLE" or "TABLE@MASTER"); empty when unknown.
    QString columnType(const QString& table, const QString& column);

    sqlite3* m_handle = nullptr;
    bool m_owned = false;
    QHash<QString, std::shared_ptr<const Translation>> m_cache;
    StatementCache m_statements;
    QHash<QString, QHash<QString, QString>> m_columnTypes;
    struct DataSetLink
    {
        const void* key;
        std::function<void()> closer;
        std::function<void()> detach;
    };
    std::vector<DataSetLink> m_dataSets;
};
