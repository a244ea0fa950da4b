// Calls one stored procedure or function of the server with typed, directed parameters.
#pragma once

#include "platform/db/Param.h"

class Database;

class StoredProc
{
public:
    explicit StoredProc(Database* db = nullptr) : m_db(db) {}
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    /// "SCHEMA.PACKAGE.ROUTINE" as the server knows it.
    QString StoredProcName;
    QString DatabaseName;
    /// The arguments in call order; a parameter named "Result" receives a function's value.
    ParamList Params;

    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }
    Param& ParamByName(const QString& name) { return Params.ParamByName(name); }

    /// Builds the call text once; changing StoredProcName or Params needs a new Prepare.
    void Prepare();
    void UnPrepare() { m_prepared = false; }
    bool Prepared() const { return m_prepared; }
    /// Runs the call as an anonymous block; output parameters come back in Params.
    void ExecProc();
    /// The block ExecProc runs: "BEGIN NAME(:A, :B); END;" or "BEGIN :Result := NAME(:A); END;".
    QString callText() const;

private:
    Database* m_db = nullptr;
    bool m_prepared = false;
    QString m_call;
};
