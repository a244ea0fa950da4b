// Joins an open transaction instead of nesting: only the scope that started it ends it.
#pragma once

#include "platform/db/Database.h"

class TransactionScope
{
public:
    /// Write takes the write lock as the transaction starts (see Database::StartWriteTransaction).
    enum Lock { Deferred, Write };
    explicit TransactionScope(Database& db, Lock lock = Deferred) : m_db(db), m_owner(!db.InTransaction())
    {
        if (m_owner && lock == Write)
            m_db.StartWriteTransaction();
        else if (m_owner)
            m_db.StartTransaction();
    }
    ~TransactionScope()
    {
        // Unfinished work is undone; a routine that committed by itself left nothing to undo.
        if (m_owner && !m_committed && m_db.InTransaction())
            m_db.Rollback();
    }
    /// Commits when this scope started the transaction; inside the caller's, leaves it to the caller.
    void Commit()
    {
        if (m_owner)
            m_db.Commit();
        m_committed = true;
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

private:
    Database& m_db;
    const bool m_owner;
    bool m_committed = false;
};
