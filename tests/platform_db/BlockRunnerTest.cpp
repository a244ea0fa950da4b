// Anonymous blocks: parsed by the translator and run step by step on the connection.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/ServerCall.h"
#include "platform/db/SqlTranslator.h"
#include "tests/platform_db/OracleStandIns.h"

#include <sqlite3.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because callers pass a
// temporary that is gone when they return.
void result(sqlite3_context* ctx, const QByteArray& text)
{
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// DOBRA(valor IN, dobro OUT, dia OUT): dobro := 2 * valor, dia := the Julian day 2460000.5.
void dobra(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const double v = sqlite3_value_double(argv[0]);
    // A routine with output arguments returns the marker followed by an array with one entry per
    // argument, in argument order; the IN argument's place holds null. DOBRA(21, ...) gives [null,
    // 42, 2460000.5].
    result(ctx, QByteArray(kOutMarker) + "[null, " + QByteArray::number(2 * v) + ", 2460000.5]");
}

void soma(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

// Stands for a server routine that raises; the -1 lets SQLite measure the message up to its
// terminator. The tests look for this text in the DbError.
void falha(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_error(ctx, "Falha do servidor", -1);
}

} // namespace

// Runs blocks against an SQLite connection on which the server's routines are registered as SQL
// functions. A test passes a block and its parameters to run, then checks the output parameters
// and, through ids, the rows left in TR_ITEM.
class BlockRunnerTest : public DbTest
{
protected:
    void SetUp() override
    {
        // Must come first: the registrations and the table below need the connection behind
        // handle.
        DbTest::SetUp();
        registerOracleStandIns(handle);
        // The whole dotted name is the function's name. SQLite picks a function by name and
        // argument count, so the two OUT arguments count towards the 3.
        sqlite3_create_function_v2(handle, "KORVA_PEC.PKG_TESTE.DOBRA", 3, SQLITE_UTF8, nullptr, dobra, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(handle, "KORVA_PEC.PKG_TESTE.SOMA", 2, SQLITE_UTF8, nullptr, soma, nullptr, nullptr,
                                   nullptr);
        sqlite3_create_function_v2(handle, "KORVA_PEC.PKG_TESTE.FALHA", 0, SQLITE_UTF8, nullptr, falha, nullptr,
                                   nullptr, nullptr);
        char* err = nullptr;
        // The quotes make the dotted name one table name; unquoted, SQLite would read the part
        // before the dot as a database. The primary key is what makes a repeated ID fail in the
        // exception test, and VALOR may stay NULL.
        ASSERT_EQ(sqlite3_exec(handle, R"(CREATE TABLE "KORVA_PEC.TR_ITEM" (ID INTEGER PRIMARY KEY, VALOR REAL))",
                               nullptr, nullptr, &err),
                  SQLITE_OK)
            << err;
    }

    // params carries values both ways and is not cleared between runs, so a test can reuse inputs
    // and read outputs left by an earlier block.
    void run(const char* block, ParamList& params) { db.Execute(QString::fromUtf8(block), params); }

    // Gives the table as text such as "7=1 9=NULL", sorted by ID so that the order of insertion
    // does not matter.
    QString ids()
    {
        QStringList out;
        for (const QVariantList& r : rows(QStringLiteral("SELECT ID, VALOR FROM KORVA_PEC.TR_ITEM ORDER BY ID")))
            out << r[0].toString() + QLatin1Char('=') + (r[1].isNull() ? QStringLiteral("NULL") : r[1].toString());
        return out.join(QLatin1Char(' '));
    }
};

// v_a is 2, so v_b becomes "x2" and :Saida "x2y". 7 / 2 must give 3.5 as in Oracle, where SQLite's
// own integer division gives 3. :metade is not created beforehand: running the block adds it, and
// it is found whatever the case of its name.
TEST_F(BlockRunnerTest, LocalVariablesAndParameterAssignment)
{
    ParamList p;
    p.CreateParam(QStringLiteral("entrada")).setAsString(QStringLiteral("y"));
    Param& saida = p.CreateParam(QStringLiteral("saida"), FieldType::String, ParamDirection::Output);
    run("DECLARE\n  v_a NUMBER(10) := 2;\n  v_b VARCHAR2(10);\n  v_c KORVA_PEC.TR_ITEM.VALOR%TYPE DEFAULT 7 / 2;\n"
        "BEGIN\n  v_b := 'x' || v_a;\n  :Saida := v_b || :entrada;\n  :metade := v_c;\nEND;\n/",
        p);
    EXPECT_EQ(saida.Value.toString(), QStringLiteral("x2y"));
    EXPECT_EQ(p.ParamByName(QStringLiteral("METADE")).Value.toDouble(), 3.5);
}

// The table starts empty, so v_n is 0 + 10 and the inserted row is 10=20. A SELECT INTO that finds
// no row is an error and does not leave the variable as it was.
TEST_F(BlockRunnerTest, SelectIntoAndStatementsSeeVariables)
{
    ParamList p;
    run("declare v_n number; begin select count(*) + 10 into v_n from korva_pec.tr_item; "
        "insert into korva_pec.tr_item (id, valor) values (v_n, v_n * 2); "
        "select valor into :dobro from korva_pec.tr_item where id = v_n; end;",
        p);
    EXPECT_EQ(ids(), QStringLiteral("10=20"));
    EXPECT_EQ(p.ParamByName(QStringLiteral("DOBRO")).Value.toDouble(), 20.0);
    EXPECT_THROW(run("DECLARE v NUMBER; BEGIN SELECT ID INTO v FROM KORVA_PEC.TR_ITEM WHERE ID = 99; END;", p), DbError);
}

TEST_F(BlockRunnerTest, ProcedureOutArgumentsReachParametersAndVariables)
{
    ParamList p;
    p.CreateParam(QStringLiteral("VALOR")).setAsInteger(21);
    Param& dobro = p.CreateParam(QStringLiteral("DOBRO"), FieldType::Float, ParamDirection::Output);
    Param& dia = p.CreateParam(QStringLiteral("DIA"), FieldType::Date, ParamDirection::Output);
    Param& numero = p.CreateParam(QStringLiteral("NUMERO"), FieldType::Float, ParamDirection::Output);
    run("BEGIN korva_pec.pkg_teste.dobra(:valor, :dobro, :dia); END;", p);
    EXPECT_EQ(dobro.Value.toDouble(), 42.0);
    EXPECT_EQ(dia.Value.toDateTime(), QDateTime(QDate(2023, 2, 25), QTime(0, 0))); // Julian 2460000.5

    // With variables as targets, v is 2 * 5 = 10 and d takes the day number, so the sum is
    // 2460010.5.
    run("DECLARE v NUMBER; d NUMBER; BEGIN KORVA_PEC.PKG_TESTE.DOBRA(5, v, d); :numero := v + d; END;", p);
    EXPECT_EQ(numero.Value.toDouble(), 2460010.5); // a date into a non-date target stays a number

    run("BEGIN :numero := KORVA_PEC.PKG_TESTE.SOMA(:valor, 1); END;", p);
    EXPECT_EQ(numero.Value.toDouble(), 22.0);
}

// COMMIT inside the block ends the transaction the caller opened, so the later Rollback has
// nothing to undo and row 1 stays.
TEST_F(BlockRunnerTest, CommitEndsTheOpenTransaction)
{
    ParamList p;
    db.StartTransaction();
    run("BEGIN INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (1); COMMIT; END;", p);
    EXPECT_FALSE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(ids(), QStringLiteral("1=NULL"));
}

// Row 1 comes from an earlier block in the same transaction and must survive; only row 2, written
// by the block that failed, is undone.
TEST_F(BlockRunnerTest, UnhandledErrorUndoesTheBlockWithTheServerMessage)
{
    ParamList p;
    db.StartTransaction();
    run("BEGIN INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (1); END;", p);
    try {
        run("BEGIN INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (2); KORVA_PEC.PKG_TESTE.FALHA; END;", p);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("Falha do servidor"));
    }
    EXPECT_TRUE(db.InTransaction()); // the caller's transaction is left to the caller
    EXPECT_EQ(ids(), QStringLiteral("1=NULL"));
}

// In the first inner block, row 2 is kept, the repeated ID 1 fails, row 3 is never reached and the
// handler ends the block quietly, so row 4 still goes in. In the second, the handler's assignment
// shows that it ran.
TEST_F(BlockRunnerTest, ExceptionWhenOthersSwallowsOnlyTheFailingStatement)
{
    ParamList p;
    run("BEGIN\n INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (1);\n"
        " BEGIN INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (2); INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (1);\n"
        "   INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (3);\n EXCEPTION WHEN OTHERS THEN NULL; END;\n"
        " BEGIN KORVA_PEC.PKG_TESTE.FALHA; EXCEPTION WHEN OTHERS THEN :tratado := 1; END;\n"
        " INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (4);\nEND;",
        p);
    EXPECT_EQ(ids(), QStringLiteral("1=NULL 2=NULL 4=NULL"));
    EXPECT_EQ(p.ParamByName(QStringLiteral("TRATADO")).Value.toInt(), 1);

    // RAISE in the handler passes the error on; with no outer handler it leaves the whole block,
    // and row 5 is undone with it.
    EXPECT_THROW(run("BEGIN INSERT INTO KORVA_PEC.TR_ITEM (ID) VALUES (5); "
                     "BEGIN KORVA_PEC.PKG_TESTE.FALHA; EXCEPTION WHEN OTHERS THEN :tratado := 2; RAISE; END; END;",
                     p),
                 DbError);
    EXPECT_EQ(ids(), QStringLiteral("1=NULL 2=NULL 4=NULL"));
}

// The first upsert updates no row, so SQL%ROWCOUNT is 0 and it inserts 7=0; the second finds the
// row and makes it 0 + 1.
TEST_F(BlockRunnerTest, ConditionsLoopsAndNestedDeclare)
{
    ParamList p;
    p.CreateParam(QStringLiteral("ID")).setAsInteger(7);
    const char* upsert = "BEGIN UPDATE KORVA_PEC.TR_ITEM SET VALOR = NVL(VALOR, 0) + 1 WHERE ID = :id;\n"
                         "IF SQL%ROWCOUNT = 0 THEN INSERT INTO KORVA_PEC.TR_ITEM (ID, VALOR) VALUES (:id, 0);\n"
                         "ELSIF :id > 100 THEN NULL; ELSE NULL; END IF; END;";
    run(upsert, p);
    run(upsert, p);
    EXPECT_EQ(ids(), QStringLiteral("7=1"));

    // The loop inserts into the table it reads, yet only 8=10 appears: it covers the rows present
    // when it began. Reaching the new row would have added 9=100 as well.
    run("BEGIN FOR reg IN (SELECT ID, VALOR FROM KORVA_PEC.TR_ITEM) LOOP\n"
        "  INSERT INTO KORVA_PEC.TR_ITEM (ID, VALOR) VALUES (reg.id + 1, reg.valor * 10);\nEND LOOP; END;",
        p);
    EXPECT_EQ(ids(), QStringLiteral("7=1 8=10"));

    // The form the windows send: an empty DECLARE, and "::=" for a literal ":=".
    run("BEGIN     DECLARE  BEGIN  DELETE /*PRG*/ KORVA_PEC.TR_ITEM WHERE ID = :ID; END; END;", p);
    // :id is still 7, so s is 7 + 2 = 9. The inner DECLARE is a statement of the outer block,
    // which then commits.
    run("begin\ndeclare s  float;\nbegin\n s ::= korva_pec.pkg_teste.soma(:id, 2);\n"
        " insert into korva_pec.tr_item (id) values (s);\nend;\ncommit;\nend;",
        p);
    EXPECT_EQ(ids(), QStringLiteral("8=10 9=NULL"));
}

// Names come in upper case, without the colon, in order of first appearance, and the number of :1
// is kept as a name. The variable v is used like an argument but must not be asked of the caller.
// A block leaves sql empty, since there is no single statement to send.
TEST_F(BlockRunnerTest, ParametersOfTheBlockExcludeItsVariables)
{
    const Translation t = SqlTranslator::translate(
        QStringLiteral("DECLARE v NUMBER := :Inicio; BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa, v); "
                       "korva_fin.pkg_cheque_pre.excluir(:1); KORVA.SET_NLS_PARAMETERS; END;"));
    ASSERT_TRUE(t.block);
    EXPECT_TRUE(t.sql.isEmpty());
    EXPECT_EQ(t.paramNames, (QStringList{"INICIO", "EMPRESA", "1"}));
}

struct UnsupportedBlock
{
    const char* block;
    const char* named; // part of the message
};

// Besides constructs with no support, the table holds blocks that are malformed: an assignment to
// an undeclared name, a SELECT without INTO, a RAISE outside a handler, text after the final END
// and a missing END.
constexpr UnsupportedBlock kUnsupported[] = {
    {"BEGIN LOOP NULL; END LOOP; END;", "LOOP"},
    {"BEGIN EXECUTE IMMEDIATE 'DROP TABLE X'; END;", "EXECUTE"},
    {"BEGIN WHILE 1 = 1 LOOP NULL; END LOOP; END;", "WHILE"},
    {"BEGIN x := 1; END;", "x"},
    {"DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN NULL; END;", "CURSOR"},
    {"BEGIN NULL; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;", "NO_DATA_FOUND"},
    {"BEGIN SELECT 1 FROM DUAL; END;", "INTO"},
    {"BEGIN RAISE; END;", "RAISE"},
    {"BEGIN DBMS_OUTPUT.PUT_LINE('x'); END;", "DBMS_OUTPUT.PUT_LINE"},
    {"BEGIN NULL; END; SELECT 1 FROM DUAL", "END"},
    {"BEGIN NULL;", "END"},
};

// Only translate is called, so these blocks must be refused before any statement runs; otherwise a
// block could fail halfway through its work.
TEST_F(BlockRunnerTest, UnsupportedStatementsRaiseNamingThem)
{
    for (const UnsupportedBlock& c : kUnsupported) {
        SCOPED_TRACE(c.block);
        try {
            SqlTranslator::translate(QString::fromUtf8(c.block));
            ADD_FAILURE() << "translated";
        } catch (const DbError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.named));
        }
    }
}
