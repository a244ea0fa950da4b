#include "credit-identification/RateioCreditos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

long long Centavos(double valor)
{
    // 1.005 is 1.00499999... as a double: the nudge lets the typed half cent round as typed.
    const double c = valor * 100.0;
    return std::llround(c + (c >= 0 ? 1e-7 : -1e-7));
}

namespace {

/// a / n rounded to the unit, a half away from zero (n > 0).
long long divide(long long a, long long n)
{
    const long long q = (2 * std::llabs(a) + n) / (2 * n);
    return a < 0 ? -q : q;
}

double reais(long long centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

struct Linha
{
    long long liquido = 0;
    std::array<long long, 4> slot{}; // addition 1, addition 2, discount 1, discount 2
    long long acrescimos() const { return slot[0] + slot[1]; }
};

} // namespace

std::optional<std::vector<ParcelaCredito>> RateiaCreditos(const SlotsRateio& totais, const std::vector<double>& liquidos)
{
    const auto n = static_cast<long long>(liquidos.size());
    if (n == 0)
        return std::vector<ParcelaCredito>{};
    const std::array<long long, 4> total{Centavos(totais.acrescimo1), Centavos(totais.acrescimo2), Centavos(totais.desconto1),
                                         Centavos(totais.desconto2)};
    std::array<long long, 4> parte{};
    for (int s = 0; s < 4; ++s)
        parte[s] = divide(total[s], n);

    std::vector<Linha> linhas(liquidos.size());
    std::array<long long, 2> sobra{}; // additions 1 and 2 still to place
    for (long long k = 0; k < n; ++k) {
        Linha& l = linhas[k];
        l.liquido = Centavos(liquidos[k]);
        const bool ultimo = k == n - 1;
        for (int s = 0; s < 4; ++s)
            l.slot[s] = ultimo ? total[s] - (n - 1) * parte[s] : parte[s];
        // The excess of earlier credits, spread evenly over this one and those after it.
        for (int s = 0; s < 2; ++s) {
            const long long vez = ultimo ? sobra[s] : divide(sobra[s], n - k);
            l.slot[s] += vez;
            sobra[s] -= vez;
        }
        if (l.acrescimos() <= l.liquido + l.slot[2] + l.slot[3])
            continue;
        std::array<long long, 2> cabe{};
        if (l.slot[1] != 0) {
            cabe[0] = std::min(l.slot[0], divide(l.liquido, 2));
            cabe[1] = std::min(l.slot[1], l.liquido - cabe[0]);
            cabe[0] = std::min(l.slot[0], l.liquido - cabe[1]);
        } else {
            cabe[0] = l.liquido;
        }
        for (int s = 0; s < 2; ++s) {
            sobra[s] += l.slot[s] - cabe[s];
            l.slot[s] = cabe[s];
        }
    }
    // The last credit could not carry its part: earlier credits with room take it back.
    for (long long k = n - 2; k >= 0 && (sobra[0] != 0 || sobra[1] != 0); --k) {
        Linha& l = linhas[k];
        for (int s = 0; s < 2; ++s) {
            const long long espaco = std::max(0LL, l.liquido - l.acrescimos());
            const long long vez = std::min(espaco, sobra[s]);
            l.slot[s] += vez;
            sobra[s] -= vez;
        }
    }
    if (sobra[0] != 0 || sobra[1] != 0)
        return std::nullopt;

    std::vector<ParcelaCredito> r;
    r.reserve(linhas.size());
    for (const Linha& l : linhas) {
        ParcelaCredito p;
        p.liquido = reais(l.liquido);
        p.bruto = reais(l.liquido + l.slot[2] + l.slot[3] - l.acrescimos());
        p.ajustes = {reais(l.slot[0]), reais(l.slot[1]), reais(l.slot[2]), reais(l.slot[3])};
        r.push_back(p);
    }
    return r;
}
