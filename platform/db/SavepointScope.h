// A unit of work undone as a whole without ending a caller's transaction: it starts a transaction
// when none is active, otherwise it sets a savepoint inside the caller's and, on failure, undoes
// only its own writes there. Only the scope that started a transaction ends it.
#pragma once

#include "platform/db/Database.h"

class SavepointScope
{
public:
    explicit SavepointScope(Database& db);
    /// Not committed: rolls its own transaction back, or returns to its savepoint (the caller's
    /// transaction stays open with what it wrote before).
    ~SavepointScope();
    /// Commits its own transaction, or releases its savepoint into the caller's transaction.
    void Commit();
    bool Owner() const { return m_owner; }
    SavepointScope(const SavepointScope&) = delete;
    SavepointScope& operator=(const SavepointScope&) = delete;

private:
    Database& m_db;
    const bool m_owner;
    bool m_done = false;
};
