// COUNT(DISTINCT x) in an Oracle text runs on an aggregate of ours; it must count exactly what
// SQLite's own DISTINCT counts, null, storage class and collation rules included.
#include "tests/support/DbTest.h"

#include "platform/db/SqlTranslator.h"

#include <sqlite3.h>

namespace {

struct Grupo
{
    int grupo;
    const char* valores; // SQLite literals inserted into an untyped column
    int distintos;
};

constexpr Grupo kGrupos[] = {
    {1, "NULL, NULL", 0},
    {2, "1, 1, 1.0", 1},                                   // an integer and its real are one value
    {3, "1, '1'", 2},                                      // a number and a text never are
    {4, "'a', 'A', 'a'", 2},                               // binary collation
    {5, "'', NULL", 1},                                    // a stored empty text is a value
    {6, "x'61', 'a', x'', ''", 4},                         // blobs apart from texts
    {7, "9007199254740993, 9007199254740992.0", 2},        // compared exactly past a double's precision
    {8, "9007199254740992, 9007199254740992.0, 0, -0.0", 2},
    {9, "'ação', 'acao', 'ação', 2.5, 2.50", 3},
    {10, "", 0},                                           // a group without rows
};

} // namespace

class CountDistinctTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        raw("CREATE TABLE \"KORVA_PEC.T_GRUPO\" (G INTEGER); CREATE TABLE \"KORVA_PEC.T_VALOR\" (G INTEGER, V);");
        for (const Grupo& g : kGrupos) {
            raw(QStringLiteral("INSERT INTO \"KORVA_PEC.T_GRUPO\" VALUES (%1)").arg(g.grupo).toUtf8());
            for (const QString& v : QString::fromUtf8(g.valores).split(QStringLiteral(", "), Qt::SkipEmptyParts))
                raw(QStringLiteral("INSERT INTO \"KORVA_PEC.T_VALOR\" VALUES (%1, %2)").arg(g.grupo).arg(v).toUtf8());
        }
    }

    void raw(const QByteArray& sql)
    {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &err), SQLITE_OK) << err;
    }

    // "grupo:contagem" per row of a plain SQLite statement.
    QStringList plain(const char* sql)
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QStringLiteral("%1:%2").arg(sqlite3_column_int(st, 0)).arg(sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        return out;
    }
    QStringList oracle(const QString& sql)
    {
        QStringList out;
        for (const QVariantList& r : rows(sql))
            out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toLongLong());
        return out;
    }
};

TEST_F(CountDistinctTest, CountsWhatSqlitesDistinctCounts)
{
    QStringList esperado;
    for (const Grupo& g : kGrupos)
        esperado << QStringLiteral("%1:%2").arg(g.grupo).arg(g.distintos);

    // The per-row subquery the registers use, and a grouped count.
    const QString porLinha = QStringLiteral(
        "SELECT G.G, (SELECT COUNT(DISTINCT V.V) FROM KORVA_PEC.T_VALOR V WHERE V.G = G.G) N "
        "FROM KORVA_PEC.T_GRUPO G ORDER BY 1");
    ASSERT_TRUE(SqlTranslator::translate(porLinha).sql.contains(QLatin1String("KORVA_COUNT_DISTINCT(V.V)")));
    EXPECT_EQ(oracle(porLinha), esperado);
    EXPECT_EQ(plain("SELECT G.G, (SELECT COUNT(DISTINCT V.V) FROM \"KORVA_PEC.T_VALOR\" V WHERE V.G = G.G) "
                    "FROM \"KORVA_PEC.T_GRUPO\" G ORDER BY 1"),
              esperado);

    QStringList agrupado = esperado;
    agrupado.removeLast(); // no row, no group
    EXPECT_EQ(oracle(QStringLiteral("SELECT G, count ( distinct V ) FROM KORVA_PEC.T_VALOR GROUP BY G ORDER BY G")),
              agrupado);
    // An expression, and the whole table at once (many values in one group).
    EXPECT_EQ(oracle(QStringLiteral("SELECT 0, COUNT(DISTINCT V || 'x') FROM KORVA_PEC.T_VALOR")),
              plain("SELECT 0, COUNT(DISTINCT KORVA_CONCAT(V, 'x')) FROM \"KORVA_PEC.T_VALOR\""));
    EXPECT_EQ(oracle(QStringLiteral("SELECT 0, COUNT(DISTINCT MOD(G, 3)) FROM KORVA_PEC.T_VALOR")), QStringList{"0:3"});
}

TEST_F(CountDistinctTest, OnlyTheDistinctFormIsReplaced)
{
    for (const auto& [oracle, sqlite] : {
             std::pair{"SELECT COUNT(V), COUNT(*) FROM KORVA_PEC.T_VALOR", "COUNT(V), COUNT(*)"},
             std::pair{"SELECT COUNT(V) OVER (), COUNT(*) OVER (PARTITION BY G) FROM KORVA_PEC.T_VALOR",
                       "COUNT(V) OVER (), COUNT(*) OVER (PARTITION BY G)"},
         }) {
        SCOPED_TRACE(oracle);
        const QString sql = SqlTranslator::translate(QString::fromUtf8(oracle)).sql;
        EXPECT_TRUE(sql.contains(QLatin1String(sqlite))) << sql.toStdString();
        EXPECT_FALSE(sql.contains(QLatin1String("KORVA_COUNT_DISTINCT"))) << sql.toStdString();
    }
}

// SQLite refuses DISTINCT in a window; ours counts the rows of each frame, whole partitions and
// frames that rows leave again alike.
TEST_F(CountDistinctTest, AWindowCountsTheDistinctValuesOfItsFrame)
{
    QStringList porGrupo;
    for (const Grupo& g : kGrupos) {
        const int linhas = static_cast<int>(QString::fromUtf8(g.valores).split(QStringLiteral(", "), Qt::SkipEmptyParts).size());
        for (int i = 0; i < linhas; ++i)
            porGrupo << QStringLiteral("%1:%2").arg(g.grupo).arg(g.distintos);
    }
    EXPECT_EQ(oracle(QStringLiteral("SELECT G, COUNT(DISTINCT V) OVER (PARTITION BY G) N FROM KORVA_PEC.T_VALOR ORDER BY G")),
              porGrupo);
    // The whole result, as a distinct select reads it once per row.
    EXPECT_EQ(oracle(QStringLiteral("SELECT DISTINCT 0, COUNT(DISTINCT V) OVER () QTDE FROM KORVA_PEC.T_VALOR")),
              plain("SELECT 0, COUNT(DISTINCT V) FROM \"KORVA_PEC.T_VALOR\""));

    // A frame of the row and the one before: values enter and leave it.
    raw("CREATE TABLE \"KORVA_PEC.T_SERIE\" (ID INTEGER, V);"
        "INSERT INTO \"KORVA_PEC.T_SERIE\" VALUES (1, 'a'), (2, 'a'), (3, 'b'), (4, NULL), (5, 'b'), (6, 'c');");
    EXPECT_EQ(oracle(QStringLiteral("SELECT ID, COUNT(DISTINCT V) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) "
                                    "FROM KORVA_PEC.T_SERIE ORDER BY ID")),
              (QStringList{QStringLiteral("1:1"), QStringLiteral("2:1"), QStringLiteral("3:2"), QStringLiteral("4:1"), QStringLiteral("5:1"), QStringLiteral("6:2")}));
}
