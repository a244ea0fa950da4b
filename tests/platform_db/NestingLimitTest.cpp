// Text nested past the parsers' limit is refused at once with a message, however deep it goes; text
// nested up to the limit still works.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/NestingLimit.h"
#include "platform/db/Query.h"
#include "platform/db/SqlTranslator.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <gmock/gmock.h>

#include <functional>

using ::testing::HasSubstr;

namespace {

QString repeated(const char* text, int times)
{
    return QString::fromLatin1(text).repeated(times);
}

QString parentheses(int depth)
{
    return QStringLiteral("SELECT ") + repeated("(", depth) + QStringLiteral("1") + repeated(")", depth)
           + QStringLiteral(" FROM DUAL");
}

// Each accepted block that runs this adds one row, which lets the test count at the end how many
// blocks took effect.
const QString kInsert = QStringLiteral("INSERT INTO KORVA_PEC.TR_NIVEL (ID) VALUES (1);");

// The outer BEGIN comes on top of depth, so depth 2 gives three BEGINs and three ENDs around the
// insert. The test expects this text to pass at depth kMaxNesting. In conditions() too, depth
// counts only what lies inside the outer block.
QString blocks(int depth)
{
    return QStringLiteral("BEGIN ") + repeated("BEGIN ", depth) + kInsert + repeated(" END;", depth)
           + QStringLiteral(" END;");
}

QString conditions(int depth)
{
    return QStringLiteral("BEGIN ") + repeated("IF 1 = 1 THEN ", depth) + kInsert + repeated(" END IF;", depth)
           + QStringLiteral(" END;");
}

QString filter(int depth)
{
    return repeated("(", depth) + QStringLiteral("A = 1") + repeated(")", depth);
}

// One kind of nesting: text builds it at a given depth, use hands it to the parser concerned, and
// refusal is a part of the message expected past the limit.
struct NestingCase
{
    const char* what;
    std::function<QString(int)> text;
    std::function<void(Database&, const QString&)> use;
    const char* refusal;
};

void execute(Database& db, const QString& sql)
{
    db.Execute(sql);
}

// The parentheses and the filter are only parsed, while the two block cases are executed and so
// write to the table.
const NestingCase kCases[] = {
    {"parentheses", parentheses, [](Database&, const QString& sql) { SqlTranslator::translate(sql); },
     "mais de 100 níveis de parênteses"},
    {"BEGIN", blocks, execute, "mais de 100 níveis de BEGIN, IF ou FOR"},
    {"IF", conditions, execute, "mais de 100 níveis de BEGIN, IF ou FOR"},
    {"dataset filter", filter, [](Database&, const QString& text) { FilterExpression::parse(text); },
     "mais de 100 níveis"},
};

} // namespace

class NestingLimitTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral(R"(CREATE TABLE "KORVA_PEC.TR_NIVEL" (ID INTEGER))"));
    }
};

TEST_F(NestingLimitTest, PastTheLimitIsRefusedAtOnceAndUpToItWorks)
{
    for (const NestingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The first depth is one past the limit, to pin the boundary; the large ones would show a
        // parser that recurses through the whole text before refusing it.
        for (const int depth : {kMaxNesting + 1, 2'000, 20'000, 100'000}) {
            SCOPED_TRACE(depth);
            // Built before the clock starts, so only the refusal is timed.
            const QString text = c.text(depth);
            QElapsedTimer clock;
            clock.start();
            try {
                c.use(db, text);
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_THAT(e.message().toStdString(), HasSubstr(c.refusal));
            }
            if (depth <= 2'000) { // deeper texts take longer just to read, without ever nesting deeper
                EXPECT_LT(clock.elapsed(), 1000);
            }
        }
        EXPECT_NO_THROW(c.use(db, c.text(kMaxNesting)));
    }
    // Being exact, the count also shows that none of the refused blocks inserted a row.
    EXPECT_EQ(rowCount(QStringLiteral("KORVA_PEC.TR_NIVEL")), 2); // the BEGIN and the IF block at the limit
    // SQLite itself refuses parentheses a little less deep; well under the limit they run.
    EXPECT_EQ(scalar(parentheses(40)).toInt(), 1);
}

// A long flat chain must neither trip the limit nor exhaust the stack, in parsing or in matching.
// The terms compare constants and name no field, so the query needs no open rows; the true ANDs
// decide the result whatever the final false OR adds.
TEST_F(NestingLimitTest, ALongChainOfConditionsIsNotNesting)
{
    QStringList terms(200'000, QStringLiteral("1 = 1"));
    const auto expr = FilterExpression::parse(terms.join(QStringLiteral(" AND ")) + QStringLiteral(" OR 1 = 2"));
    Query q(&db);
    EXPECT_TRUE(expr->matches(q));
}
