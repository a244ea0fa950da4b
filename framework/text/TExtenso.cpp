/*
 * Spells an amount in Portuguese. GetExtenso rounds it to centavos and splits it into reais and
 * centavos; inteiro cuts each number into groups of three digits, has grupo spell them and adds
 * the scale words. A TExtenso keeps its currency, value and finished text together, and both
 * setters spell the text again, so Text() matches the last value and currency set. GetExtenso
 * itself changes nothing and can spell other amounts with the same currency.
 */
#include "framework/text/TExtenso.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<const char16_t*, 20> kUnidades = {
    u"zero",     u"um",     u"dois",      u"três",      u"quatro",  u"cinco",   u"seis",
    u"sete",     u"oito",   u"nove",      u"dez",       u"onze",    u"doze",    u"treze",
    u"quatorze", u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove",
};

// Indexed by the tens digit; the first two are blank because grupo takes numbers below 20 from
// kUnidades.
constexpr std::array<const char16_t*, 10> kDezenas = {
    u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta", u"sessenta", u"setenta", u"oitenta", u"noventa",
};

// "cento" serves 101 to 199; exactly 100 is "cem" and is answered in grupo.
constexpr std::array<const char16_t*, 10> kCentenas = {
    u"",           u"cento",      u"duzentos",  u"trezentos",  u"quatrocentos",
    u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos", u"novecentos",
};

// The scale words of one group of digits; singular is used when the group is exactly 1.
struct Escala
{
    const char16_t* singular;
    const char16_t* plural;
};

// Index = group of three digits counted from the right.
constexpr std::array<Escala, 6> kEscalas = {{
    {.singular = u"", .plural = u""},
    {.singular = u"mil", .plural = u"mil"},
    {.singular = u"milhão", .plural = u"milhões"},
    {.singular = u"bilhão", .plural = u"bilhões"},
    {.singular = u"trilhão", .plural = u"trilhões"},
    {.singular = u"quatrilhão", .plural = u"quatrilhões"},
}};

// Counted in centavos, so 10^18 still fits a qint64. The reais then have at most 16 digits, which
// fill the six groups of kEscalas.
constexpr qint64 kLimiteCentavos = 1'000'000'000'000'000'000LL; // 10^16 reais

QString grupo(int n) // 1 to 999
{
    if (n == 100)
        return QStringLiteral("cem");
    QString out;
    // Puts "e" between the words inside a group: 345 gives "trezentos e quarenta e cinco".
    const auto junta = [&out](const char16_t* palavra) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += QString::fromUtf16(palavra);
    };
    if (n >= 100)
        junta(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        junta(kDezenas[resto / 10]);
        if (resto % 10)
            junta(kUnidades[resto % 10]);
    } else if (resto > 0) {
        junta(kUnidades[resto]);
    }
    return out;
}

// Groups are joined by ", ", except that the last one takes "e" when it is below one hundred
// or a round hundred: "mil e cem", "um milhão e duzentos mil", "mil, duzentos e dez".
QString inteiro(qint64 n)
{
    // Must return before the search for the lowest non-zero group, which would run past the array
    // if all groups were zero.
    if (n == 0)
        return QString::fromUtf16(kUnidades[0]);
    std::array<int, kEscalas.size()> grupos{};
    int ultimo = 0; // lowest non-zero group
    // Stores the lowest group first: 2000345 becomes 345, 0, 2.
    for (std::size_t i = 0; i < grupos.size() && n > 0; ++i, n /= 1000) {
        grupos[i] = int(n % 1000);
    }
    while (grupos[ultimo] == 0)
        ++ultimo;
    QString out;
    // Reads from the highest group down and skips zeros, so 2000345 gives "dois milhões, trezentos
    // e quarenta e cinco" and 1005 gives "mil e cinco".
    for (int i = int(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        if (!out.isEmpty())
            out += (i == ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        if (i == 1 && g == 1) {
            out += QString::fromUtf16(kEscalas[1].singular); // "mil", never "um mil"
            continue;
        }
        out += grupo(g);
        if (i > 0)
            out += u' ' + QString::fromUtf16(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
    }
    return out;
}

} // namespace

ExtensoMoeda ExtensoMoeda::Real()
{
    return {.singular = QStringLiteral("real"),
            .plural = QStringLiteral("reais"),
            .centavoSingular = QStringLiteral("centavo"),
            .centavoPlural = QStringLiteral("centavos")};
}

ExtensoMoeda ExtensoMoeda::Nenhuma()
{
    return {};
}

// m_moeda is declared before m_text and so is already set when GetExtenso reads it. With the
// default currency the text starts as "zero reais".
TExtenso::TExtenso(ExtensoMoeda moeda) : m_moeda(std::move(moeda)), m_text(GetExtenso(0.0))
{
}

void TExtenso::SetMoeda(const ExtensoMoeda& moeda)
{
    // The currency must be replaced first, since GetExtenso reads it while spelling the kept value
    // again.
    m_moeda = moeda;
    m_text = GetExtenso(m_value);
}

void TExtenso::SetValue(double value)
{
    m_value = value;
    m_text = GetExtenso(value);
}

QString TExtenso::GetExtenso(double valor) const
{
    // Guards llround below against NaN, infinity and totals outside the range that inteiro can
    // group.
    if (!std::isfinite(valor) || std::fabs(valor) * 100.0 >= double(kLimiteCentavos))
        return {};
    // Rounding before the split lets centavos carry: 1.999 becomes 200 centavos, hence "dois
    // reais".
    const qint64 total = std::llround(std::fabs(valor) * 100.0);
    const qint64 reais = total / 100;
    const int centavos = int(total % 100);

    QString out;
    // Keeps "zero reais" for nothing at all, but lets 0.05 read "cinco centavos" alone.
    if (reais > 0 || centavos == 0) {
        const QString& moeda = reais == 1 ? m_moeda.singular : m_moeda.plural;
        out = inteiro(reais);
        // "um milhão de reais", but "um milhão e cem reais"; no "de" before a blank word.
        if (reais >= 1'000'000 && reais % 1'000'000 == 0 && !moeda.isEmpty())
            out += QStringLiteral(" de");
        out += u' ' + moeda;
    }
    if (centavos > 0) {
        if (!out.isEmpty()) {
            // A blank currency word leaves a blank at the end; without this cut two blanks would
            // stand before "e".
            while (out.endsWith(u' '))
                out.chop(1);
            out += QStringLiteral(" e ");
        }
        out += inteiro(centavos) + u' ' + (centavos == 1 ? m_moeda.centavoSingular : m_moeda.centavoPlural);
    }
    // Uses the rounded total, so -0.001 does not become "menos zero reais".
    if (total > 0 && valor < 0)
        out.prepend(QStringLiteral("menos "));
    return out;
}
