// Compiled statements kept per connection and lent to one call at a time: the stored routines run
// their lookups for every grid row and a write pass runs its statement for every row, and compiling
// each time cost more than running.
#pragma once

#include "platform/db/Statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    /// A compiled statement lent to one call: reset with its arguments cleared when the lease ends.
    /// A text already lent (a routine called again from inside its own statement) gets a statement
    /// of its own for the call.
    class Lease
    {
    public:
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Statement& operator*() const { return *m_statement; }
        Statement* operator->() const { return m_statement; }

    private:
        friend class StatementCache;
        Lease(Statement* statement, bool* busy, std::unique_ptr<Statement> own);
        Statement* m_statement;
        bool* m_busy;
        std::unique_ptr<Statement> m_own;
    };

    /// The statement of an SQLite text, compiled on first use. Raises DbError when it does not compile.
    Lease take(sqlite3* db, const char* sql);
    /// Finalizes every statement; a connection holding none closes at once.
    void clear();
    size_t size() const { return m_entries.size(); }

private:
    /// A statement for one call only, finalized at the end of the lease.
    static Lease ownLease(std::unique_ptr<Statement> statement);

    struct Entry
    {
        std::unique_ptr<Statement> statement;
        bool busy = false;
    };
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Routine texts are literals or built from the schema's names, so they are few; the bound only
    // guards against a routine that builds texts from values.
    static constexpr size_t kMaxEntries = 512;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_entries;
};
