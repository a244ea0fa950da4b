/*
 * Cleans texts character by character, either by replacing or by dropping. RemoveAcentos maps each
 * character through a table built at compile time, while the other filters share keepOnly and
 * differ only in their test. The fixed-width number functions first reduce the text to its digits
 * and then write them right-aligned after zeros. Since RemoveAcentos turns "Ç" into "C" and
 * RemoveCaracteres drops it, the order of the two matters: "Ação" ends as "Acao" or as "Aao".
 */
#include "framework/text/TextFilters.h"

#include <algorithm>
#include <array>

namespace {

// Every character in from is replaced by the single character to, so a text keeps its length.
struct Transliteration
{
    std::u16string_view from;
    char16_t to;
};

// Bank files take Latin-1 without accents. The Windows-1252 extras (Œ, Š, ƒ, the dagger ...)
// appear because texts pasted from office programs carry them.
constexpr Transliteration kTransliterations[] = {
    {.from = u"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", .to = u' '},
    {.from = u"ÀÁÂÃÄÅÆ", .to = u'A'},
    {.from = u"àáâãäåæ¦ª", .to = u'a'},
    {.from = u"Ç", .to = u'C'},
    {.from = u"ç¢", .to = u'c'},
    {.from = u"Ð", .to = u'D'},
    {.from = u"ÈÉÊË", .to = u'E'},
    {.from = u"èéêë", .to = u'e'},
    {.from = u"ÌÍÎÏ¡", .to = u'I'},
    {.from = u"ìíîï", .to = u'i'},
    {.from = u"Ñ", .to = u'N'},
    {.from = u"ñ", .to = u'n'},
    {.from = u"ÒÓÔÕÖØ", .to = u'O'},
    {.from = u"òóôõöø§°º", .to = u'o'},
    {.from = u"ÙÚÛ", .to = u'U'},
    {.from = u"ùúûµ", .to = u'u'},
    {.from = u"ÝŸ", .to = u'Y'},
    {.from = u"ýÿ¥", .to = u'y'},
    {.from = u"ß", .to = u'b'},
    {.from = u"²", .to = u'2'},
    {.from = u"³", .to = u'3'},
    {.from = u"Œ", .to = u'R'},
    {.from = u"œŠ", .to = u'S'},
    {.from = u"Ž", .to = u'Z'},
    {.from = u"ž", .to = u'z'},
    {.from = u"ƒ", .to = u'f'},
};

// Latin-1 goes through a direct table; the few characters above it are looked up in the list.
constexpr std::array<char16_t, 256> buildLatin1Table()
{
    // Starts with each code mapped to itself, so unlisted characters pass unchanged. Listed
    // characters above 255 are left out here, as they would index past the table; transliterate
    // searches for them.
    std::array<char16_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<char16_t>(c);
    for (const Transliteration& t : kTransliterations)
        for (char16_t c : t.from)
            if (c < 256)
                table[c] = t.to;
    return table;
}

constexpr std::array<char16_t, 256> kLatin1 = buildLatin1Table();

char16_t transliterate(char16_t c)
{
    if (c < 256)
        return kLatin1[c];
    for (const Transliteration& t : kTransliterations)
        if (t.from.find(c) != std::u16string_view::npos)
            return t.to;
    return c;
}

// Compares the range directly because QChar::isDigit also accepts digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

template<typename Keep>
QString keepOnly(const QString& texto, Keep keep)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if (keep(c))
            out.append(c);
    return out;
}

QString digitsAsNumber(const QString& texto, int width)
{
    const QString digits = SomenteNumeros(texto);
    // Up to 15 digits the number is exact: its digits without the leading zeros.
    if (digits.size() <= 15) {
        qsizetype lead = 0;
        while (lead < digits.size() && digits.at(lead) == u'0')
            ++lead;
        // At least one place is kept, so a text with no digits or only zeros still gives zeros.
        const qsizetype size = std::max<qsizetype>(digits.size() - lead, 1);
        // width is a minimum: twelve significant digits written with width 8 keep all twelve.
        QString written(std::max<qsizetype>(size, width), u'0');
        // Copies against the right edge: "0012" with width 8 puts 1 and 2 at positions 6 and 7,
        // giving "00000012".
        for (qsizetype k = lead; k < digits.size(); ++k)
            written[written.size() - (digits.size() - k)] = digits.at(k);
        return written;
    }
    const double value = digits.isEmpty() ? 0.0 : digits.toDouble();
    const QString written = QString::number(value, 'f', 0);
    // A long run made mostly of leading zeros can shrink below width as a number, so it is padded
    // again.
    return written.size() < width ? QString(width - written.size(), u'0') + written : written;
}

} // namespace

QString RemoveAcentos(const QString& texto)
{
    QString out = texto;
    for (QChar& c : out)
        c = QChar(transliterate(c.unicode()));
    return out;
}

QString RemoveCaracteres(const QString& texto)
{
    static constexpr std::u16string_view kDropped = u"!:<>?Çç";
    return keepOnly(texto, [](QChar c) { return kDropped.find(c.unicode()) == std::u16string_view::npos; });
}

QString SomenteNumeros(const QString& texto)
{
    return keepOnly(texto, isAsciiDigit);
}

QString SomenteDigitos(const QString& texto)
{
    return SomenteNumeros(texto);
}

QString SomenteAlfanumericos(const QString& texto)
{
    return keepOnly(texto, isAsciiAlnum);
}

QString Numero15Digitos(const QString& texto)
{
    return digitsAsNumber(texto, 15);
}

QString Numero8Digitos(const QString& texto)
{
    return digitsAsNumber(texto, 8);
}
