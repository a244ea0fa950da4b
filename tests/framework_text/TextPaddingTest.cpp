/*
 * Checks padding, trimming, cutting and position-based editing of text. The padding routines share
 * one signature, which lets a single table hold a pointer to each and one loop call them. A width
 * is a target and not a guarantee: outer blanks can leave the result narrower, and in the table
 * just the routines with Corta in their name shorten text that is too long.
 */
#include "framework/text/TextPadding.h"

#include <gtest/gtest.h>

namespace {

struct PadCase
{
    const char* label;
    QString (*routine)(const QString&, int);
    const char16_t* texto;
    int largura;
    const char16_t* expected;
};

// AlinhaEsquerda of "abc  " in 6 adds 6 - 5 = 1 blank to "abc", giving 4 characters. Centraliza of
// 3 in 8 puts (8 - 3) / 2 = 2 blanks in front and none behind.
const PadCase kPadCases[] = {
    // Filler counts the untrimmed text, so outer blanks make the result shorter than the width.
    {"AlinhaDireita leading blank", AlinhaDireita, u" abc", 5, u" abc"},
    {"AlinhaDireita plain", AlinhaDireita, u"abc", 5, u"  abc"},
    {"AlinhaDireita never cuts", AlinhaDireita, u"abcdef", 3, u"abcdef"},
    {"AlinhaDireitaCorta cuts trimmed", AlinhaDireitaCorta, u"  abcdef ", 4, u"abcd"},
    {"AlinhaDireitaCorta fits", AlinhaDireitaCorta, u"ab", 4, u"  ab"},
    {"AlinhaEsquerda plain", AlinhaEsquerda, u"abc", 5, u"abc  "},
    {"AlinhaEsquerda trailing blanks", AlinhaEsquerda, u"abc  ", 6, u"abc "},
    {"AlinhaEsquerdaCorta 12 to 10", AlinhaEsquerdaCorta, u"abcdefghijkl", 10, u"abcdefghij"},
    {"AlinhaEsquerdaCorta fits", AlinhaEsquerdaCorta, u"ab", 4, u"ab  "},
    {"Centraliza 3 in 8", Centraliza, u"abc", 8, u"  abc"},
    {"Centraliza negative filler", Centraliza, u"abcdef", 3, u"abcdef"},
    {"ZerosEsquerda", ZerosEsquerda, u"42", 5, u"00042"},
    {"ZerosEsquerda trims after counting", ZerosEsquerda, u" 42", 5, u"0042"},
    {"CompletaZeros keeps blanks", CompletaZeros, u" 42", 5, u"00 42"},
    {"CompletaZeros never cuts", CompletaZeros, u"123", 2, u"123"},
    {"CompletaEspacos", CompletaEspacos, u"ab", 4, u"ab  "},
    {"CompletaEspacos never cuts", CompletaEspacos, u"abcdef", 4, u"abcdef"},
};

TEST(TextPadding, PadsAndCutsFromTheUntrimmedLength)
{
    for (const PadCase& c : kPadCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.routine(QString::fromUtf16(c.texto), c.largura), QString::fromUtf16(c.expected));
    }
}

TEST(TextPadding, TrimsBlanksOnlyNotOtherWhiteSpace)
{
    EXPECT_EQ(TrimEsquerda(QStringLiteral("   x")), QStringLiteral("x"));
    EXPECT_EQ(TrimDireita(QStringLiteral(" x  ")), QStringLiteral(" x"));
    // The outermost characters are a tab and a line feed, so the blanks inside them are out of
    // reach.
    EXPECT_EQ(TrimTotal(QStringLiteral("\t x \n")), QStringLiteral("\t x \n"));
    EXPECT_EQ(TrimTotal(QStringLiteral("  x y  ")), QStringLiteral("x y"));
    // The tab is text like any other: two characters in 3 leave room for one blank.
    EXPECT_EQ(AlinhaDireita(QStringLiteral("\tx"), 3), QStringLiteral(" \tx"));
}

TEST(TextPadding, RepeatsNothingForZeroOrNegativeCounts)
{
    EXPECT_EQ(ReplicaCaracter(u'*', 3), QStringLiteral("***"));
    EXPECT_EQ(ReplicaCaracter(u'*', -1), QString());
    EXPECT_EQ(ReplicaTexto(QStringLiteral(" *"), 2), QStringLiteral(" * *"));
    EXPECT_EQ(ReplicaTexto(QStringLiteral(" *"), 0), QString());
    EXPECT_EQ(Espacos(2), QStringLiteral("  "));
    EXPECT_EQ(Espacos(-5), QString());
}

TEST(TextPadding, ReplacesAndDeletesByOneBasedPosition)
{
    EXPECT_EQ(TrocaCaracter(QStringLiteral("1.234.567"), u'.', u','), QStringLiteral("1,234,567"));
    EXPECT_EQ(ApagaTrecho(QStringLiteral("abcdef"), 2, 3), QStringLiteral("aef"));
    // A count running past the end deletes up to the end; a start of 0 or beyond the last
    // character deletes nothing.
    EXPECT_EQ(ApagaTrecho(QStringLiteral("abcdef"), 5, 10), QStringLiteral("abcd"));
    EXPECT_EQ(ApagaTrecho(QStringLiteral("abcdef"), 0, 2), QStringLiteral("abcdef"));
    EXPECT_EQ(ApagaTrecho(QStringLiteral("abcdef"), 7, 1), QStringLiteral("abcdef"));
}

} // namespace
