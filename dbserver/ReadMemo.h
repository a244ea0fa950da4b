// The last rows each stored-routine text read, kept while the database stays unchanged: a register
// calls several amount functions on the same title for every row, and each would read it again.
#pragma once

#include <QList>
#include <QVariant>

#include <algorithm>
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
    /// A read of the rows of one title (or other integer key, ?1) that can also be made for every key
    /// at once: a register asks for each of its rows' titles in turn, and one read of them all costs
    /// a fraction of thousands of lookups.
    struct Keyed
    {
        const char* one;  // the rows of key ?1
        const char* all;  // the key first, then the same columns, for every key
        const char* keys; // how many keys there are
    };
    using Groups = std::unordered_map<qint64, QList<QVariantList>>;

    /// The rows of one key, under the same rule as rows(). Keys are read one at a time until a
    /// statement (or statements without a write between them) has asked for a quarter of all keys;
    /// then every key is read at once and kept until the next write.
    template <class ReadOne, class ReadAll, class Count>
    const QList<QVariantList>& rowsOfKey(sqlite3* db, const Keyed& k, qint64 key, ReadOne one, ReadAll all, Count count)
    {
        const Stamp now = stamp(db);
        KeyedEntry& e = m_keyed[k.one];
        if (!e.valid || e.stamp != now) {
            e = KeyedEntry{};
            e.stamp = now;
            e.valid = true;
        }
        // A register row asks for the same key in several columns: the last answer is kept in both modes.
        if (e.hasLast && e.lastKey == key)
            return *e.lastRows;
        if (e.grouped) {
            const auto it = e.groups.find(key);
            e.lastRows = it == e.groups.end() ? &m_none : &it->second;
            e.lastKey = key;
            e.hasLast = true;
            return *e.lastRows;
        }
        // Nothing is kept outside a read: counting misses there would only waste the count.
        if (now.known && ++e.misses >= kMinMisses) {
            if (e.limit < 0)
                e.limit = std::max<qint64>(kMinMisses, count() / 4);
            if (e.misses >= e.limit) {
                e.valid = false;
                e.groups = all();
                e.grouped = true;
                e.hasLast = false;
                e.last.clear();
                e.valid = true;
                return rowsOfKey(db, k, key, one, all, count);
            }
        }
        e.valid = false;
        e.hasLast = false;
        e.last = one();
        e.lastRows = &e.last;
        e.lastKey = key;
        e.hasLast = true;
        e.valid = true;
        return e.last;
    }

    void clear()
    {
        m_entries.clear();
        m_keyed.clear();
    }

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
    struct KeyedEntry
    {
        bool valid = false;
        Stamp stamp;
        qint64 misses = 0;
        qint64 limit = -1;
        bool hasLast = false;
        qint64 lastKey = 0;
        QList<QVariantList> last;
        // The rows of lastKey: last, or a group (nodes of groups never move).
        const QList<QVariantList>* lastRows = nullptr;
        bool grouped = false;
        Groups groups;
    };
    // Below this many keys one at a time is cheap enough, and the count is not asked.
    static constexpr qint64 kMinMisses = 64;
    // Keyed by the text's address: routine texts are literals, so they are few.
    std::unordered_map<const char*, Entry> m_entries;
    std::unordered_map<const char*, KeyedEntry> m_keyed;
    const QList<QVariantList> m_none;
};
