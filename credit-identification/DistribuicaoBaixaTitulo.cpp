#include "credit-identification/DistribuicaoBaixaTitulo.h"

#include <cmath>

namespace {

// Amounts come from database functions as doubles; a receipt holds cents, and a rest such as
// 1e-14 must not become an addition that then asks for a ledger account.
double centavos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

DistribuicaoBaixa DistribuiBaixaTitulo(const ValoresTituloBaixa& t, const SlotsBaixa& p, const QDate& dataCredito)
{
    double a1 = 0, a2 = 0;
    if (t.diasAtraso > 0) {
        a1 = (p.multa1 ? t.valorMulta : 0) + (p.mora1 ? t.valorMora : 0);
        a2 = (p.multa2 ? t.valorMulta : 0) + (p.mora2 ? t.valorMora : 0);
    }
    double d1 = 0, d2 = 0;
    // An empty discount date counts as before the credit.
    if (t.dataDesconto.isValid() && t.dataDesconto >= dataCredito) {
        d1 = p.descontoAte1 ? t.desconto / 100.0 * t.valorAberto : 0;
        d2 = p.descontoAte2 ? t.desconto / 100.0 * t.valorAberto : 0;
    }
    // The open value is VALOR less the abatement already: the abatement slots take nothing again
    // (taken off twice, it came back as an addition of the same amount to meet the updated value).
    a1 = centavos(a1);
    a2 = centavos(a2);
    d1 = centavos(d1);
    d2 = centavos(d2);

    const double calculado = t.valorAberto + a1 + a2 - d1 - d2;
    const double diferenca = centavos(std::fabs(t.valorAtualizado - calculado));
    const double extraAcrescimo = t.valorAtualizado > calculado ? diferenca : 0;
    const double extraDesconto = t.valorAtualizado > calculado ? 0 : diferenca;

    DistribuicaoBaixa r;
    r.valorBruto = t.valorAberto;
    r.valorLiquido = centavos(calculado + extraAcrescimo - extraDesconto);
    r.acrescimo1 = centavos(a1 + extraAcrescimo);
    r.acrescimo2 = a2;
    r.desconto1 = centavos(d1 + extraDesconto);
    r.desconto2 = d2;
    return r;
}
