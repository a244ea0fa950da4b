// The routines' statement cache: one compiled statement per text, a second one while it is lent.
#include "platform/db/StatementCache.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

TEST(StatementCacheTest, ATextIsCompiledOnceAndLentToOneCallAtATime)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        StatementCache cache;
        sqlite3_stmt* first = nullptr;
        {
            auto outer = cache.take(db, "SELECT ?1 + 1");
            first = outer->handle();
            sqlite3_bind_int(first, 1, 41);
            ASSERT_TRUE(outer->step());
            // The same text asked again while the first is stepping: a statement of its own.
            auto inner = cache.take(db, "SELECT ?1 + 1");
            EXPECT_NE(inner->handle(), first);
            EXPECT_EQ(outer->value(0).toInt(), 42);
        }
        {
            // Given back reset and without its arguments.
            auto again = cache.take(db, "SELECT ?1 + 1");
            EXPECT_EQ(again->handle(), first);
            ASSERT_TRUE(again->step());
            EXPECT_TRUE(again->value(0).isNull());
        }
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), first);
        cache.clear();
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}
