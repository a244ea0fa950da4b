// What SQLite alone needs for the statements a benchmark runs, measured in the same run, and the
// peak resident memory of the run: our time is printed as a multiple of that floor.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

/// Seconds SQLite needs to step every statement over all its rows, reading every column as text or
/// number (what any reader of the rows must at least ask SQLite for).
inline double stepAll(sqlite3* db, const std::vector<std::string>& statements)
{
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    size_t bytes = 0;
    for (const std::string& sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            continue;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    sum += static_cast<double>(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(st, i);
                    break;
                case SQLITE_TEXT:
                    sqlite3_column_text(st, i);
                    bytes += static_cast<size_t>(sqlite3_column_bytes(st, i));
                    break;
                case SQLITE_BLOB:
                    sqlite3_column_blob(st, i);
                    bytes += static_cast<size_t>(sqlite3_column_bytes(st, i));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(st);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    volatile double keep = sum + static_cast<double>(bytes);
    (void)keep;
    return took.count();
}

/// Records, with their arguments written in, the statements of at least minColumns columns that
/// run on the connection while it lives. Replaces the connection's trace callback: the caller
/// releases the server's statements itself before closing (Server::ReleaseStatements).
class StatementCapture
{
public:
    StatementCapture(sqlite3* db, int minColumns) : m_db(db), m_minColumns(minColumns)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementCapture::onTrace, this);
    }
    ~StatementCapture() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementCapture(const StatementCapture&) = delete;
    StatementCapture& operator=(const StatementCapture&) = delete;
    const std::vector<std::string>& statements() const { return m_statements; }

private:
    static int onTrace(unsigned, void* self, void* p, void* x)
    {
        auto* c = static_cast<StatementCapture*>(self);
        auto* st = static_cast<sqlite3_stmt*>(p);
        const char* text = static_cast<const char*>(x);
        const bool trigger = text && text[0] == '-' && text[1] == '-';
        if (!trigger && sqlite3_column_count(st) >= c->m_minColumns) {
            if (char* sql = sqlite3_expanded_sql(st)) {
                c->m_statements.emplace_back(sql);
                sqlite3_free(sql);
            }
        }
        return 0;
    }
    sqlite3* m_db;
    int m_minColumns;
    std::vector<std::string> m_statements;
};

/// Peak resident memory of the process so far, in MB.
inline double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

} // namespace bench
