/*
 * Checks how text is split at any of several delimiter characters, with line breaks removed.
 */
#include "framework/shell/TextSplit.h"

#include <gtest/gtest.h>

TEST(QuebraTexto, DropsLineBreaksAndKeepsEmptyParts)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        QStringList expected;
    };
    // Line breaks join what they separate: "ab\r\nc" becomes "abc". A trailing delimiter leaves an
    // empty last part, but text that is empty, or holds only line breaks, gives an empty list.
    const Case cases[] = {
        {.text = "ab\r\nc;d;e", .delimiters = ";", .expected = {"abc", "d", "e"}},
        {.text = "a\rb\nc\n\r;", .delimiters = ";", .expected = {"abc", ""}},
        {.text = "a;;b", .delimiters = ";", .expected = {"a", "", "b"}},
        {.text = "1|2;3", .delimiters = "|;", .expected = {"1", "2", "3"}},
        {.text = "sem delimitador", .delimiters = ";", .expected = {"sem delimitador"}},
        {.text = "", .delimiters = ";", .expected = {}},
        {.text = "\r\n", .delimiters = ";", .expected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuebraTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiters)), c.expected);
    }
}
