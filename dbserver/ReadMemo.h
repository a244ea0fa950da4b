// The last rows each stored-routine text read, kept while the database stays unchanged: a register
// calls several amount functions on the same title for every row, and each would read it again.
#pragma once

#include <QList>
#include <QVariant>

#include <unordered_map>

struct sqlite3;

class ReadMemo
{
public:
    /// The rows of an SQLite text for its arguments: read again when the arguments differ from the
    /// last call of that text, or when anything was written since (on this connection or, to the
    /// main database, on another). The reference stays valid until the next call for the same text.
    /// Not for a routine called from a statement that writes what it reads (a statement's own
    /// changes count only once it ends; Oracle refuses such a call as a mutating table).
    template <class Read>
    const QList<QVariantList>& rows(sqlite3* db, const char* sql, const QVariantList& args, Read read)
    {
        const Stamp now = stamp(db);
        Entry& e = m_entries[sql];
        if (!e.valid || e.stamp != now || e.args != args) {
            e.valid = false;
            e.rows = read();
            e.args = args;
            e.stamp = now;
            e.valid = true;
        }
        return e.rows;
    }
    void clear() { m_entries.clear(); }

    /// Where the database stands: two equal known stamps mean nothing was written in between.
    struct Stamp
    {
        qint64 changes = -1;
        unsigned version = 0;
        bool known = false; // false outside a read of the main database: nothing then matches
        bool operator!=(const Stamp& o) const
        {
            return !known || !o.known || changes != o.changes || version != o.version;
        }
    };
    static Stamp stamp(sqlite3* db);

private:
    struct Entry
    {
        bool valid = false;
        Stamp stamp;
        QVariantList args;
        QList<QVariantList> rows;
    };
    // Keyed by the text's address: routine texts are literals, so they are few.
    std::unordered_map<const char*, Entry> m_entries;
};
