/*
 * Lends compiled statements looked up by their exact SQL text. take() marks an entry busy, and the
 * Lease resets the statement and clears the mark when it ends. A text already lent, or a new one
 * once the map is full, gets a statement that its lease owns and finalizes.
 */
#include "platform/db/StatementCache.h"

#include "platform/db/Statement.h"

#include <QString>

#include <sqlite3.h>

StatementCache::Lease::Lease(Statement* statement, bool* busy, std::unique_ptr<Statement> own)
    : m_statement(statement), m_busy(busy), m_own(std::move(own))
{
}

StatementCache::Lease::~Lease()
{
    // An owned statement has no busy mark; m_busy is null.
    if (m_own)
        return;
    // Reset releases the statement's read of the database; cleared arguments keep no text alive.
    // A text of only comments compiles to no statement at all.
    if (sqlite3_stmt* h = m_statement->handle()) {
        sqlite3_reset(h);
        sqlite3_clear_bindings(h);
    }
    *m_busy = false;
}

StatementCache::~StatementCache()
{
    clear();
}

StatementCache::Lease StatementCache::ownLease(std::unique_ptr<Statement> statement)
{
    Statement* raw = statement.get();
    return Lease(raw, nullptr, std::move(statement));
}

StatementCache::Lease StatementCache::take(sqlite3* db, const char* sql)
{
    const std::string_view text(sql);
    auto it = m_entries.find(text);
    if (it == m_entries.end()) {
        auto statement = std::make_unique<Statement>(db, QString::fromUtf8(sql));
        if (m_entries.size() >= kMaxEntries)
            return ownLease(std::move(statement));
        it = m_entries.emplace(std::string(text), Entry{std::move(statement), false}).first;
    } else if (it->second.busy) {
        return ownLease(std::make_unique<Statement>(db, QString::fromUtf8(sql)));
    }
    it->second.busy = true;
    // The lease may keep this address because unordered_map doesn't move its elements when it
    // grows.
    return Lease(it->second.statement.get(), &it->second.busy, nullptr);
}

void StatementCache::clear()
{
    // Leases point into the entries, so none may be outstanding here.
    m_entries.clear();
}
