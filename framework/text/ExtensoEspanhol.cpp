/*
 * Spells an amount in Spanish by cutting it into ever smaller parts. ExtensoEspanhol rounds to
 * whole cents or units, inteiro splits off billones and millones, ateMilhao splits off the
 * thousands, and ate999 and ate99 look the words up. The apocope flag travels down that path: it
 * is forced on before "mil", "millones" and "billones", and the last part takes the caller's
 * choice. The currency words from MoedaEspanhol also steer the rounding, since a currency with
 * blank cent words is counted in whole units.
 */
#include "framework/text/ExtensoEspanhol.h"

#include <array>
#include <cmath>

namespace {

// 0 to 29 are single words; before a noun "uno" and "veintiuno" lose their last letter.
constexpr std::array<const char16_t*, 30> kAte29 = {
    u"cero",       u"uno",        u"dos",         u"tres",       u"cuatro",     u"cinco",
    u"seis",       u"siete",      u"ocho",        u"nueve",      u"diez",       u"once",
    u"doce",       u"trece",      u"catorce",     u"quince",     u"dieciséis",  u"diecisiete",
    u"dieciocho",  u"diecinueve", u"veinte",      u"veintiuno",  u"veintidós",  u"veintitrés",
    u"veinticuatro", u"veinticinco", u"veintiséis", u"veintisiete", u"veintiocho", u"veintinueve",
};

// Indexed by the tens digit. The first three entries stay blank because ate99 takes numbers below
// 30 from kAte29.
constexpr std::array<const char16_t*, 10> kDezenas = {
    u"", u"", u"", u"treinta", u"cuarenta", u"cincuenta", u"sesenta", u"setenta", u"ochenta", u"noventa",
};

// Indexed by the hundreds digit. "ciento" serves 101 to 199, as ate999 answers exactly 100 by
// itself.
constexpr std::array<const char16_t*, 10> kCentenas = {
    u"",           u"ciento",   u"doscientos", u"trescientos", u"cuatrocientos",
    u"quinientos", u"seiscientos", u"setecientos", u"ochocientos", u"novecientos",
};

constexpr qint64 kMilhao = 1'000'000;
constexpr qint64 kBilhao = 1'000'000'000'000; // "billón": a million millions
// Below 10^15 the total in cents stays under 10^17 and fits a qint64, and the count of billones
// fits the int that ateMilhao takes.
constexpr qint64 kLimite = 1'000 * kBilhao;

// apocope: the words stand before a noun ("un", "veintiún").
QString ate99(int n, bool apocope)
{
    if (n < 30) {
        if (apocope && n == 1)
            return QStringLiteral("un");
        if (apocope && n == 21)
            return QStringLiteral("veintiún");
        return QString::fromUtf16(kAte29[n]);
    }
    QString out = QString::fromUtf16(kDezenas[n / 10]);
    // The recursive call gets 1 to 9 and ends in the table at once: 31 gives "treinta y un" before
    // a noun and "treinta y uno" alone, while 30 stops at "treinta".
    if (n % 10)
        out += QStringLiteral(" y ") + ate99(n % 10, apocope);
    return out;
}

// Takes 1 to 999; a larger n would index past kCentenas. Callers skip zero parts, which would
// otherwise come out as "cero".
QString ate999(int n, bool apocope)
{
    if (n == 100)
        return QStringLiteral("cien");
    if (n < 100)
        return ate99(n, apocope);
    QString out = QString::fromUtf16(kCentenas[n / 100]);
    if (n % 100)
        out += u' ' + ate99(n % 100, apocope);
    return out;
}

// Below a million: "mil", never "un mil"; "veintiún mil".
QString ateMilhao(int n, bool apocope)
{
    // For 21001 without a noun, milhares is 21 and resto 1, giving "veintiún mil uno": the
    // thousands always stand before "mil" and are shortened, the rest follows the caller's flag.
    const int milhares = n / 1000;
    const int resto = n % 1000;
    QString out;
    if (milhares == 1)
        out = QStringLiteral("mil");
    else if (milhares > 1)
        out = ate999(milhares, true) + QStringLiteral(" mil");
    if (resto) {
        if (!out.isEmpty())
            out += u' ';
        out += ate999(resto, apocope);
    }
    return out;
}

QString inteiro(qint64 n, bool apocope)
{
    // Zero has no non-zero part, so the steps below would leave the text empty.
    if (n == 0)
        return QString::fromUtf16(kAte29[0]);
    const qint64 bilhoes = n / kBilhao;
    // Counts up to 999999 millions, because 10^9 gets no word of its own: 2500000000 has 2500
    // millions and reads "dos mil quinientos millones".
    const int milhoes = int((n / kMilhao) % kMilhao);
    const int resto = int(n % kMilhao);
    QString out;
    const auto junta = [&out](const QString& parte) {
        if (!out.isEmpty())
            out += u' ';
        out += parte;
    };
    // One is written out here because the general branch would join "un" to the plural word.
    if (bilhoes)
        junta(bilhoes == 1 ? QStringLiteral("un billón") : ateMilhao(int(bilhoes), true) + QStringLiteral(" billones"));
    if (milhoes)
        junta(milhoes == 1 ? QStringLiteral("un millón") : ateMilhao(milhoes, true) + QStringLiteral(" millones"));
    // Only this part can touch the noun that follows, so only it uses the caller's apocope.
    if (resto)
        junta(ateMilhao(resto, apocope));
    return out;
}

} // namespace

QString ExtensoEspanhol(double valor, const ExtensoMoeda& moeda)
{
    const bool semCentavos = moeda.centavoSingular.isEmpty() && moeda.centavoPlural.isEmpty();
    // Must come before llround, which has no defined result for NaN, infinity or a value beyond
    // its range.
    if (!std::isfinite(valor) || std::fabs(valor) >= double(kLimite))
        return {};
    // The whole amount is rounded before it is split, so cents carry into units: 1.999 becomes 200
    // cents and reads as two units, not one unit and a hundred cents.
    const qint64 total = std::llround(std::fabs(valor) * (semCentavos ? 1.0 : 100.0));
    const qint64 unidades = semCentavos ? total : total / 100;
    const int centavos = semCentavos ? 0 : int(total % 100);

    QString out;
    // Zero still gets its words ("cero dólares"), but 0.05 skips the units and reads "cinco
    // centavos".
    if (unidades > 0 || centavos == 0) {
        const QString& nome = unidades == 1 ? moeda.singular : moeda.plural;
        // With a noun 21 becomes "veintiún dólares"; with a blank name nothing follows and it
        // stays "veintiuno".
        out = inteiro(unidades, !nome.isEmpty());
        // "un millón de guaraníes", but "un millón cien guaraníes".
        if (unidades >= kMilhao && unidades % kMilhao == 0 && !nome.isEmpty())
            out += QStringLiteral(" de");
        if (!nome.isEmpty())
            out += u' ' + nome;
    }
    if (centavos > 0) {
        if (!out.isEmpty())
            out += QStringLiteral(" con ");
        out += inteiro(centavos, true) + u' ' + (centavos == 1 ? moeda.centavoSingular : moeda.centavoPlural);
    }
    // Tests the rounded total, so -0.001 gives a plain zero without "menos".
    if (total > 0 && valor < 0)
        out.prepend(QStringLiteral("menos "));
    return out;
}

ExtensoMoeda MoedaEspanhol(const QString& cifra)
{
    // Makes the match ignore case and outer white space: " gs " finds the guaraní.
    const QString c = cifra.trimmed().toUpper();
    // The sign "₲" lies outside Latin-1, so it is compared as UTF-16 and not through
    // QLatin1String. The blank cent words returned here make ExtensoEspanhol round to units:
    // 1500.6 reads "mil quinientos un guaraníes".
    if (c == QLatin1String("GS") || c == QLatin1String("G$") || c == QStringView(u"₲") || c == QLatin1String("PYG"))
        return {.singular = QStringLiteral("guaraní"), .plural = QStringLiteral("guaraníes"), .centavoSingular = {}, .centavoPlural = {}};
    if (c == QLatin1String("US$") || c == QLatin1String("U$S") || c == QLatin1String("USD"))
        return {.singular = QStringLiteral("dólar"), .plural = QStringLiteral("dólares"),
                .centavoSingular = QStringLiteral("centavo"), .centavoPlural = QStringLiteral("centavos")};
    if (c == QLatin1String("R$"))
        return {.singular = QStringLiteral("real"), .plural = QStringLiteral("reales"),
                .centavoSingular = QStringLiteral("centavo"), .centavoPlural = QStringLiteral("centavos")};
    if (c == QStringView(u"€") || c == QLatin1String("EUR"))
        return {.singular = QStringLiteral("euro"), .plural = QStringLiteral("euros"),
                .centavoSingular = QStringLiteral("céntimo"), .centavoPlural = QStringLiteral("céntimos")};
    // The blank names keep the number unshortened, as in "veintiuno con cinco centavos".
    return {.singular = {}, .plural = {}, .centavoSingular = QStringLiteral("centavo"), .centavoPlural = QStringLiteral("centavos")};
}
