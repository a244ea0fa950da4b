#include "payments/ValoresLinhaTitulo.h"

#include "platform/core/Centavos.h"

namespace ValoresLinhaTitulo {

double Liquido(double bruto, double acrescimo1, double acrescimo2, double desconto1, double desconto2)
{
    return Centavos(bruto + acrescimo1 + acrescimo2 - (desconto1 + desconto2));
}

Valores Calcula(const Titulo& t, const std::array<Slot, 2>& distribuicao, const Opcoes& o)
{
    Valores v;
    // The open value is VALOR less the abatement less what was paid: a gross taken from it holds no
    // abatement to take off again. Only a gross taken from VALOR itself still holds it.
    const bool brutoDoValor = t.valorAberto == 0;
    v.bruto = Centavos(brutoDoValor ? t.valor * o.taxaValor : t.valorAberto * o.taxa);
    v.bruto2 = v.bruto;

    const double r = o.taxa;
    const double despesas = t.despesas * r;
    const double juros = t.juros * r;
    const double multa = t.multa * r;
    const double mora = t.mora * r;
    const double abatimento = t.abatimento * r;
    const double diario = t.descontoDiario * r;
    const double taxaBoleto = o.jurosComDespesas ? 0.0 : t.taxaBoleto * r;
    // What joins the expenses in the "outros" slots.
    const double comDespesas = o.jurosComDespesas ? juros : taxaBoleto;
    // The fixed early discount is stored in the title's currency like every other component, so it
    // is converted too (with one currency the factor is 1 and nothing changes).
    const double descontoFixo = t.desconto * r;

    for (int i = 0; i < 2; ++i) {
        const Slot& s = distribuicao[static_cast<size_t>(i)];
        double& a = v.acrescimo[static_cast<size_t>(i)];
        if ((despesas != 0 || comDespesas != 0) && s.outros)
            a += despesas + comDespesas;
    }
    if (t.diasAtraso > 0)
        for (int i = 0; i < 2; ++i) {
            const Slot& s = distribuicao[static_cast<size_t>(i)];
            if (s.multa)
                v.acrescimo[static_cast<size_t>(i)] += multa;
            if (s.mora)
                v.acrescimo[static_cast<size_t>(i)] += mora;
        }
    if (juros != 0 && !o.jurosComDespesas)
        for (int i = 0; i < 2; ++i)
            if (distribuicao[static_cast<size_t>(i)].mora)
                v.acrescimo[static_cast<size_t>(i)] += juros;

    if (abatimento > 0 && brutoDoValor)
        for (int i = 0; i < 2; ++i)
            if (distribuicao[static_cast<size_t>(i)].abatimento)
                v.desconto[static_cast<size_t>(i)] += abatimento;
    const bool comReferencia = o.referencia.isValid();
    if (comReferencia && t.dataDesconto.isValid() && o.referencia <= t.dataDesconto)
        for (int i = 0; i < 2; ++i) {
            if (!distribuicao[static_cast<size_t>(i)].descontoAte)
                continue;
            double& d = v.desconto[static_cast<size_t>(i)];
            if (t.tipoDesconto == QLatin1String("P"))
                d += t.desconto / 100.0 * v.bruto;
            else if (o.descontoFixo == DescontoFixo::Substitui)
                d = descontoFixo;
            else
                d += descontoFixo;
        }
    if (comReferencia && t.vencimentoOriginal.isValid() && o.referencia <= t.vencimentoOriginal
        && t.descontoDiario > 0) {
        const double dias = static_cast<double>(o.referencia.daysTo(t.vencimentoOriginal));
        for (int i = 0; i < 2; ++i)
            if (distribuicao[static_cast<size_t>(i)].descontoDiario)
                v.desconto[static_cast<size_t>(i)] += dias * diario;
    }
    // Each component is whole cents, so that the net is their exact sum and the receipts, the
    // paid list and the bank movement add up to the same cents.
    for (int i = 0; i < 2; ++i) {
        v.acrescimo[static_cast<size_t>(i)] = Centavos(v.acrescimo[static_cast<size_t>(i)]);
        v.desconto[static_cast<size_t>(i)] = Centavos(v.desconto[static_cast<size_t>(i)]);
    }
    v.liquido = Liquido(v.bruto, v.acrescimo[0], v.acrescimo[1], v.desconto[0], v.desconto[1]);
    return v;
}

} // namespace ValoresLinhaTitulo
