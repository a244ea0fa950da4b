/*
 * Checks filters that rewrite text one character at a time or keep just some classes of
 * characters, and the naming of months and splitting of date-times into numbers. RemoveAcentos is
 * held to the length of its input, whereas the other filters shorten the text. Numero15Digitos and
 * Numero8Digitos go on to pad the digits with zeros on the left.
 */
#include "framework/text/DateText.h"
#include "framework/text/TextFilters.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    const char16_t* in;
    const char16_t* out;
};

const FilterCase kAcentos[] = {
    {u"Ação São João", u"Acao Sao Joao"},
    {u"ÀÁÂÃÄÅÆ àáâãäåæ", u"AAAAAAA aaaaaaa"},
    {u"ÇçÑñÐß", u"CcNnDb"},
    {u"ÈÉÊË èéêë ÌÍÎÏ ìíîï", u"EEEE eeee IIII iiii"},
    {u"ÒÓÔÕÖØ òóôõöø ÙÚÛ ùúû ÝŸ ýÿ", u"OOOOOO oooooo UUU uuu YY yy"},
    {u"1ª 2º 3° §4 ²³ µ ¢ ¥ ¦ ¡", u"1a 2o 3o o4 23 u c y a I"},
    {u"ŒœŠŽžƒ", u"RSSZzf"},
    // Quotes and listed symbols become blanks, keeping the length.
    {u"D'Ávila \"X\" £¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", u"D Avila  X                  "},
    // Not in the table: kept as they are.
    {u"Müller Ü ð × « » ® ´ · ¨ \u00A0 \u201C š", u"Müller Ü ð × « » ® ´ · ¨ \u00A0 \u201C š"},
    {u"Plain ASCII *-/09 ~`", u"Plain ASCII *-/09 ~`"},
    {u"", u""},
};

TEST(TextFilters, RemoveAcentosTransliteratesOneForOne)
{
    for (const FilterCase& c : kAcentos) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        const QString out = RemoveAcentos(in);
        EXPECT_EQ(out, QString::fromUtf16(c.out));
        // One character gives exactly one, so Æ becomes A and not AE; a replacement of two letters
        // would shift what follows it.
        EXPECT_EQ(out.size(), in.size());
    }
}

TEST(TextFilters, RemovesAndKeepsCharacterClasses)
{
    // ç is dropped along with the punctuation, while á and ã stay, so this does not stand in for
    // RemoveAcentos.
    EXPECT_EQ(RemoveCaracteres(QStringLiteral("Olá! Ação: <a>?ç")), QStringLiteral("Olá Aão a"));
    // The last character is an Arabic-Indic three; only 0 to 9 count as digits.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("12.345-6/7a٣")), QStringLiteral("1234567"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral(" 0-1 ")), QStringLiteral("01"));
    EXPECT_EQ(SomenteAlfanumericos(QStringLiteral("Ab-1 ç_Z9")), QStringLiteral("Ab1Z9"));
}

TEST(TextFilters, NumeroDigitosReadsTheDigitsAsOneNumber)
{
    EXPECT_EQ(Numero15Digitos(QStringLiteral("12.345.678/0001-90")), QStringLiteral("012345678000190"));
    EXPECT_EQ(Numero15Digitos(QStringLiteral("abc")), QStringLiteral("000000000000000"));
    EXPECT_EQ(Numero15Digitos(QStringLiteral("999999999999999")), QStringLiteral("999999999999999"));
    EXPECT_EQ(Numero8Digitos(QStringLiteral("")), QStringLiteral("00000000"));
    EXPECT_EQ(Numero8Digitos(QStringLiteral("00-123")), QStringLiteral("00000123"));
    // The width is a minimum: ten digits come back whole, so a caller with a fixed column must
    // limit the input.
    EXPECT_EQ(Numero8Digitos(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
}

TEST(DateText, NamesMonthsAndSplitsDateTimes)
{
    EXPECT_EQ(NomeMes(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(NomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(NomeMes(12), QStringLiteral("Dezembro"));
    // Months outside 1 to 12 give an empty name rather than an error.
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());

    // No two parts share a value, so a swapped pair would show.
    const DataHoraDecomposta d = DecompoeDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 23);
    EXPECT_EQ(d.Minuto, 59);
    EXPECT_EQ(d.Segundo, 58);
    EXPECT_EQ(d.Milissegundo, 123);
}

} // namespace
