// Opening and walking a 100,000-row table: raw SQLite stepping against the Query dataset. The Query
// walks also time the raw walk between their iterations and print their time as a multiple of it
// (the best of each side), and the peak resident memory.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include "SqliteFloor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace {

// The SQL in makeTable carries its own literal 100000, so both numbers must change together. This
// one only feeds the items-per-second figure, which would be wrong if they differed.
constexpr int kRows = 100000;

// The caller owns the returned connection and closes it with sqlite3_close once its walks are
// done. The database lives in memory, so each benchmark builds its own table and shares nothing
// with the others.
sqlite3* makeTable()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // One call runs both statements, the table and then its rows. Row 4 gets VALOR 5.0, and every
    // third row has a null OBS, 33,333 in all, so the walks meet nulls as well as text.
    sqlite3_exec(db,
                 "CREATE TABLE ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), "
                 "DATA DATE, OBS VARCHAR2(80));"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO ITEM SELECT i, 'Cliente número ' || i, i * 1.25, 2460000.5 + i % 365, "
                 "CASE WHEN i % 3 = 0 THEN NULL ELSE 'observação ' || i END FROM n;",
                 nullptr,
                 nullptr,
                 nullptr);
    return db;
}

// rawWalk reads these columns by position, 0 to 4, while the Query walks find them by name. A
// column added in the middle must also shift the indexes in rawWalk.
constexpr const char* kSelect = "SELECT ID, NOME, VALOR, DATA, OBS FROM ITEM";

// Serves both as the body of RawSqlite and as the yardstick inside Floor, so a change here moves
// both. Preparing and finalizing on each call matches the Query walks, which also open and close
// their statement on each pass.
void rawWalk(sqlite3* db)
{
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
        double sum = 0;
        size_t chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += static_cast<double>(sqlite3_column_int64(st, 0));
            const unsigned char* nome = sqlite3_column_text(st, 1);
            // The length is read after sqlite3_column_text, so it counts the UTF-8 bytes of that
            // text: "Cliente número 1" has 16 characters and adds 17. A null column gives a null
            // pointer and adds 0.
            chars += nome ? static_cast<size_t>(sqlite3_column_bytes(st, 1)) : 0;
            sum += sqlite3_column_double(st, 2);
            sum += sqlite3_column_double(st, 3);
            const unsigned char* obs = sqlite3_column_text(st, 4);
            chars += obs ? static_cast<size_t>(sqlite3_column_bytes(st, 4)) : 0;
        }
        sqlite3_finalize(st);
        // Without a visible use of the totals the compiler could drop the work that fills them.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

void RawSqlite(benchmark::State& state)
{
    sqlite3* db = makeTable();
    for (auto _ : state)
        rawWalk(db);
    state.SetItemsProcessed(state.iterations() * kRows);
    sqlite3_close(db);
}

// Times the raw walk between two timed iterations of a Query walk.
class Floor
{
public:
    // The first interval starts here, so a Floor is built just before the loop, after the table is
    // ready.
    explicit Floor(sqlite3* db) : m_db(db) { m_last = std::chrono::steady_clock::now(); }
    void between(benchmark::State& state)
    {
        // The clock is read before anything else, so the interval ends with the Query walk and
        // leaves out the pause and the raw walk below.
        const auto now = std::chrono::steady_clock::now();
        m_ours = std::min(m_ours, std::chrono::duration<double>(now - m_last).count());
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        rawWalk(m_db);
        m_raw = std::min(m_raw, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.ResumeTiming();
        // Restarting the interval last keeps the raw walk out of the next one. The caller's Query
        // is destroyed after this returns, so its destructor counts in the following interval.
        m_last = std::chrono::steady_clock::now();
    }
    void report(benchmark::State& state) const
    {
        state.counters["sqlite_ms"] = m_raw * 1000;
        // Both sides are best times in seconds: 0.060 against 0.020 reports 3. At least one call
        // to between must come first, or both still hold their starting value.
        state.counters["vezes_sqlite"] = m_ours / m_raw;
        state.counters["pico_MB"] = bench::peakRssMb();
    }

private:
    sqlite3* m_db;
    std::chrono::steady_clock::time_point m_last;
    // Far above a real pass in seconds, so the first measurement replaces it in std::min.
    double m_ours = 1e9;
    double m_raw = 1e9;
};

void QueryWalk(benchmark::State& state)
{
    sqlite3* handle = makeTable();
    Database db;
    db.AdoptHandle(handle);
    // The raw handle stays in use beside the Database: Floor walks the same table through it, and
    // it is closed at the end, after db.Close().
    Floor floor(handle);
    for (auto _ : state) {
        Query q(&db);
        q.SQL.Add(QString::fromLatin1(kSelect));
        q.Open();
        // The five fields are looked up once after Open and the references are read on each row,
        // so the loop relies on them following the cursor through Next.
        Field& id = q.FieldByName(QStringLiteral("ID"));
        Field& nome = q.FieldByName(QStringLiteral("NOME"));
        Field& valor = q.FieldByName(QStringLiteral("VALOR"));
        Field& data = q.FieldByName(QStringLiteral("DATA"));
        Field& obs = q.FieldByName(QStringLiteral("OBS"));
        double sum = 0;
        qsizetype chars = 0;
        while (!q.Eof()) {
            sum += id.AsFloat();
            chars += nome.AsString().size();
            sum += valor.AsFloat();
            sum += data.AsFloat();
            chars += obs.AsString().size();
            q.Next();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        q.Close();
        // Called after Close, so closing the dataset is part of the measured pass and no Query is
        // open during the raw walk.
        floor.between(state);
    }
    floor.report(state);
    state.SetItemsProcessed(state.iterations() * kRows);
    db.Close();
    sqlite3_close(handle);
}

// The same walk reading the fields by name on every row, as business code usually does.
void QueryWalkByName(benchmark::State& state)
{
    sqlite3* handle = makeTable();
    Database db;
    db.AdoptHandle(handle);
    Floor floor(handle);
    for (auto _ : state) {
        Query q(&db);
        q.SQL.Add(QString::fromLatin1(kSelect));
        q.Open();
        double sum = 0;
        qsizetype chars = 0;
        while (!q.Eof()) {
            // Five lookups a row make 500,000 a pass. The gap between this benchmark and QueryWalk
            // is their cost, so the two loops must otherwise stay the same.
            sum += q.FieldByName(QStringLiteral("ID")).AsFloat();
            chars += q.FieldByName(QStringLiteral("NOME")).AsString().size();
            sum += q.FieldByName(QStringLiteral("VALOR")).AsFloat();
            sum += q.FieldByName(QStringLiteral("DATA")).AsFloat();
            chars += q.FieldByName(QStringLiteral("OBS")).AsString().size();
            q.Next();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        q.Close();
        floor.between(state);
    }
    floor.report(state);
    state.SetItemsProcessed(state.iterations() * kRows);
    db.Close();
    sqlite3_close(handle);
}

} // namespace

BENCHMARK(RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryWalkByName)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
