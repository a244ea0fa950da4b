// A dataset over one SQL text (Oracle dialect) with named parameters, as the business code uses it.
#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/db/ResultAggregates.h"
#include "platform/db/SqlLines.h"

#include <QObject>
#include <QPointer>

class Database;
class UpdateSQL;

class Query : public DataSet
{
public:
    explicit Query(Database* db = nullptr);
    ~Query() override;

    /// Changing the text closes the query and rebuilds Params (values of names that stay are kept).
    SqlLines SQL;
    ParamList Params;
    QString DatabaseName;
    /// Writes inserts, edits and deletes: at Post/Delete, or at ApplyUpdates with CachedUpdates.
    UpdateSQL* UpdateObject = nullptr;
    /// Writes a change instead of UpdateObject when it sets handled.
    std::function<void(DataSet&, UpdateKind, bool& handled)> OnUpdateRecord;
    /// Key fields ("A;B") that RefreshRecord finds the row by; empty uses the row's position.
    QString KeyFields;

    void setDatabase(Database* db);
    Database* database() const { return m_db; }
    Param& ParamByName(const QString& name) { return Params.ParamByName(name); }

    /// Master-detail: parameters named like fields of the master take its current values, and the
    /// query reopens whenever the master moves to another row or reloads.
    void setDataSource(DataSource* master);
    DataSource* dataSource() const { return m_master.data(); }

    /// Runs a statement or anonymous block; output parameters of a block come back in Params.
    void ExecSQL();
    /// Rows changed by the last ExecSQL.
    int RowsAffected() const { return m_rowsAffected; }
    void Prepare();
    void UnPrepare() {}
    bool Prepared() const { return m_prepared; }

    /// Re-reads the current row from the database (the query runs again); writes nothing.
    /// Raises DbError "Registro não encontrado ou alterado por outro usuário" when the row is gone.
    void RefreshRecord();
    /// Puts the current row of source (the same columns in the same order, read from the database)
    /// into this query's current row: nothing is written, the row has no pending change afterwards
    /// and the cached changes of the other rows stay.
    void RefreshCurrentRowFrom(const DataSet& source);

protected:
    void doOpen() override;
    void applyUpdate(UpdateKind kind) override;
    bool writesThrough() const override { return UpdateObject || OnUpdateRecord; }

private:
    void setResultAggregates(const std::vector<ResultAggregate>& aggregates, int columns);
    void setDenseRanks(const ResultAggregate& a, int column);
    Database& requireDb() const;
    void sqlChanged();
    void setParamsFromMaster();
    void masterChanged();

    Database* m_db = nullptr;
    QPointer<DataSource> m_master;
    QObject m_link;
    int m_rowsAffected = 0;
    bool m_prepared = false;
    bool m_refreshing = false;
};
