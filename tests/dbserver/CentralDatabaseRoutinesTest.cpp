// Routines run on the central database through "NAME@MASTER", the replication mode of a session,
// the shipped-box routines, and a transaction over both files.
#include "dbserver/RoutineContext.h"
#include "dbserver/Server.h"
#include "platform/db/DbError.h"
#include "tests/support/DbTest.h"
#include "tests/support/RawSql.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Checks which of two databases a routine works on: the session's own, or the central one attached
// as MASTER. The fixture puts the same item key in both but boxes only in the central one, so the
// totals written show where a routine ran. Other tests follow the replication switches through a
// failing block and compare routine texts before and after masterText redirects them. The last
// test does without the fixture and opens real files to check journal modes and a shared rollback.
class CentralDatabase : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Needs the handle from the base set-up, and must come before the inserts that name
        // @MASTER.
        Server::AttachMaster(handle, u":memory:"_s);
        // The same item key in both databases: which one a routine touches shows where it ran.
        for (const QString& link : {QString(), u"@MASTER"_s}) {
            // Neither recalculation below gives 99, so an untouched row can be told from a
            // rewritten one.
            exec(u"INSERT INTO korva_ven.item_pedido%1 (sequencial_item_pedido, sequencial_pedido, quantidade_expedido, "
                 "quantidade_peso) VALUES (1, 10, 99, 99)"_s.arg(link));
        }
        exec(u"INSERT INTO korva_ven.item_pedido_lote@MASTER (id_item_pedido_lote, sequencial_item_pedido, peso, "
             "quantidade) VALUES (5, 1, 12.5, 2), (6, 1, 7.5, 3)"_s);
    }
};

} // namespace

TEST_F(CentralDatabase, ARoutineCalledThroughTheLinkRunsOnTheCentralDatabase)
{
    exec(u"BEGIN korva_ven.pkg_item_pedido_lote.atualiza_item_pedido@MASTER(:item); END;"_s, {{u"item"_s, 1}});
    // Boxes 5 and 6 add up to quantity 2 + 3 = 5 and weight 12.5 + 7.5 = 20.
    EXPECT_EQ(rows(u"SELECT quantidade_expedido, quantidade_peso FROM korva_ven.item_pedido@MASTER"_s),
              (QList<QVariantList>{{5, 20}}));
    EXPECT_EQ(rows(u"SELECT quantidade_expedido, quantidade_peso FROM korva_ven.item_pedido"_s),
              (QList<QVariantList>{{99, 99}}))
        << "the local item with the same key is left alone";

    // Locally the item has no boxes.
    exec(u"BEGIN korva_ven.pkg_item_pedido_lote.atualiza_item_pedido(1); END;"_s);
    // With no boxes to sum, the routine writes 0 rather than NULL or the old 99.
    EXPECT_EQ(rows(u"SELECT quantidade_expedido, quantidade_peso FROM korva_ven.item_pedido"_s),
              (QList<QVariantList>{{0, 0}}));
}

TEST_F(CentralDatabase, TheConsistencyCallRefusesABoxUnknownWhereItRuns)
{
    // Box 7 is in neither database, so the link alone does not make a call pass.
    struct Caso
    {
        QString chamada;
        int caixa;
        bool aceita;
    } casos[] = {
        {u"atualiza_consist_item_recepcao@MASTER"_s, 5, true},
        {u"atualiza_consist_item_recepcao"_s, 5, false}, // box 5 exists only centrally
        {u"atualiza_consist_item_recepcao@MASTER"_s, 7, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chamada.toStdString() + " " + std::to_string(c.caixa));
        const QString bloco = u"BEGIN korva_ven.pkg_item_pedido_lote.%1(:caixa); END;"_s.arg(c.chamada);
        if (c.aceita) {
            EXPECT_NO_THROW(exec(bloco, {{u"caixa"_s, c.caixa}}));
        } else {
            try {
                exec(bloco, {{u"caixa"_s, c.caixa}});
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.message().contains(u"ORA-20001: Caixa %1 não encontrada"_s.arg(c.caixa)))
                    << e.message().toStdString();
            }
        }
    }
}

TEST_F(CentralDatabase, ReplicationModesArePerDatabaseAndTraced)
{
    exec(u"BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"_s);
    EXPECT_TRUE(Server::ReplicationMode(handle, u"MASTER"_s));
    EXPECT_FALSE(Server::ReplicationMode(handle, u"LOCAL"_s));

    // A block that fails between the switches turns both off in its handler and re-raises.
    EXPECT_THROW(exec(u" BEGIN \n"
                      "    BEGIN \n"
                      "    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; \n"
                      "    korva_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao(404); \n"
                      "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; \n"
                      "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
                      "    EXCEPTION WHEN OTHERS THEN \n"
                      "       KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; \n"
                      "       KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
                      "       RAISE; \n"
                      "    END;  \n"
                      " END; "_s),
                 DbError);
    // Box 404 does not exist, so the block's own DISABLE calls are skipped and the handler does
    // the switching off, including MASTER, which was enabled before the block.
    EXPECT_FALSE(Server::ReplicationMode(handle, u"LOCAL"_s));
    EXPECT_FALSE(Server::ReplicationMode(handle, u"MASTER"_s));
    // One DISABLE per database shows that the handler's calls ran and those of the normal path did
    // not.
    EXPECT_EQ(Server::ReplicationTrace(handle),
              (QStringList{u"ENABLE MASTER"_s, u"ENABLE LOCAL"_s, u"DISABLE LOCAL"_s, u"DISABLE MASTER"_s}));
}

TEST_F(CentralDatabase, RoutineTextsAimAtTheCentralTablesRoutinesAndSequences)
{
    // Tables gain the prefix MASTER., while routines and sequences gain the suffix @MASTER inside
    // their quotes. Quoted columns and SYSDATE stay as they are, and so does a table name within a
    // string literal; a sequence name is a literal too, but changes as the argument of
    // KORVA_NEXTVAL.
    struct Caso
    {
        const char* local;
        const char* central;
    } casos[] = {
        {R"(SELECT X FROM "KORVA_VEN.ITEM_PEDIDO" i WHERE i."SEQUENCIAL_PEDIDO" = 1)",
         R"(SELECT X FROM MASTER."KORVA_VEN.ITEM_PEDIDO" i WHERE i."SEQUENCIAL_PEDIDO" = 1)"},
        {R"(SELECT "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO"(1), "SYSDATE"())",
         R"(SELECT "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER"(1), "SYSDATE"())"},
        {R"(SELECT KORVA_NEXTVAL('KORVA_VEN.SQ_ITEM_PEDIDO_LOTE'), '"KORVA_VEN.ITEM_PEDIDO"')",
         R"(SELECT KORVA_NEXTVAL('KORVA_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER'), '"KORVA_VEN.ITEM_PEDIDO"')"},
        // The session's work table stays local.
        {R"(SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 1)", R"(SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 1)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(QString::fromUtf8(masterText(handle, c.local)), QString::fromUtf8(c.central));
}

TEST(CentralDatabaseFile, BothFilesUseARollbackJournalAndATransactionCoversBoth)
{
    QTemporaryDir dir;
    const QString central = dir.filePath(u"central.db"_s);
    {
        sqlite3* c = Server::Open(central);
        // SQLite stores WAL mode in the file, so it outlives this connection and AttachMaster
        // meets a central file still in WAL. An in-memory database could not be put in that state.
        rowsOf(c, u"PRAGMA journal_mode = WAL"_s);
        sqlite3_close_v2(c);
    }
    sqlite3* db = Server::Open(dir.filePath(u"local.db"_s));
    Server::AttachMaster(db, central);
    // SQLite commits across attached files as one atomic set only when they are not in WAL mode,
    // hence the check on both.
    EXPECT_EQ(scalarOf(db, u"PRAGMA MASTER.journal_mode"_s).toString(), u"delete"_s);
    EXPECT_EQ(scalarOf(db, u"PRAGMA main.journal_mode"_s).toString(), u"delete"_s);

    // Without BEGIN each insert would commit by itself and leave nothing to roll back.
    rowsOf(db, u"BEGIN"_s);
    // An unqualified name resolves to main before attached databases, so this row goes to the
    // local file.
    rowsOf(db, u"INSERT INTO \"KORVA_VEN.ITEM_PEDIDO_LOTE\" (ID_ITEM_PEDIDO_LOTE) VALUES (1)"_s);
    rowsOf(db, u"INSERT INTO MASTER.\"KORVA_VEN.ITEM_PEDIDO_LOTE\" (ID_ITEM_PEDIDO_LOTE) VALUES (1)"_s);
    rowsOf(db, u"ROLLBACK"_s);
    EXPECT_EQ(scalarOf(db, u"SELECT count(*) FROM main.\"KORVA_VEN.ITEM_PEDIDO_LOTE\""_s).toInt()
                  + scalarOf(db, u"SELECT count(*) FROM MASTER.\"KORVA_VEN.ITEM_PEDIDO_LOTE\""_s).toInt(),
              0);
    sqlite3_close_v2(db);
}
