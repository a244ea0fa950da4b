/*
 * Checks how text is turned into a usable file name and how numeric folder ids map to paths.
 */
#include "framework/shell/Folders.h"

#include <gtest/gtest.h>

TEST(NomeArquivoValido, ReplacesOnlyCharactersAFileNameCannotHold)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Nine characters each become one hyphen, so the length stays the same; accents, blanks, dots
    // and parentheses pass unchanged, and empty text stays empty.
    const Case cases[] = {
        {.text = "NF 10/2024:A", .expected = "NF 10-2024-A"},
        {.text = "a\"b*c/d:e<f>g?h\\i|j", .expected = "a-b-c-d-e-f-g-h-i-j"},
        {.text = "Título nº 5 (ação).pdf", .expected = "Título nº 5 (ação).pdf"},
        {.text = "", .expected = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NomeArquivoValido(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(PastaEspecial, MapsKnownIdsAndIsEmptyForOthers)
{
    EXPECT_FALSE(PastaEspecial(CSIDL_PERSONAL).isEmpty());
    EXPECT_FALSE(PastaEspecial(CSIDL_PROFILE).isEmpty());
    EXPECT_EQ(PastaEspecial(CSIDL_COMMON_APPDATA), PastaDadosComuns());
    EXPECT_EQ(PastaEspecial(CSIDL_SYSTEM), PastaSistema());
    // Ids outside the mapping, negative ones included, give an empty path, so callers must test
    // for that.
    EXPECT_TRUE(PastaEspecial(0x7FFF).isEmpty());
    EXPECT_TRUE(PastaEspecial(-1).isEmpty());
}
