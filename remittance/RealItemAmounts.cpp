/*
 * Splits an item's gross amount into additions and deductions and works back to its face value.
 * Each side adds up at most two amounts, chosen by lateness and by dates compared with the payment
 * date. A transfer returns early with face equal to gross. Gross 100 with only a rebate of 10
 * gives a face value of 110.
 */
#include "remittance/RealItemAmounts.h"

RealItemAmounts realItemAmounts(const RealItemInput& in)
{
    RealItemAmounts out;
    out.valorFace = in.valorBruto;
    if (!in.titulo)
        return out;

    double a1 = 0;
    double a2 = 0;
    if (in.despesas != 0)
        a1 = in.despesas;
    if (in.diasAtraso > 0) {
        // Without expenses, fine and interest both count. With them only one more amount fits, and
        // the fine goes before the interest.
        if (a1 == 0) {
            a1 = in.multa;
            a2 = in.valorMora;
        } else if (in.multa > 0) {
            a2 = in.multa;
        } else if (in.moraDiaria > 0) {
            a2 = in.valorMora;
        }
    }

    const auto onOrAfterPayment = [&](const QDate& d) { return d.isValid() && d >= in.dataPagamento; };
    const double desconto = in.tipoDesconto == QLatin1String("P") ? in.desconto / 100.0 * in.valorBruto : in.desconto;
    const double descontoDiario = onOrAfterPayment(in.vencimentoOriginal) && in.descontoDiario > 0
                                      ? in.descontoDiario * static_cast<double>(in.hoje.daysTo(in.vencimentoOriginal))
                                      : 0.0;
    double d1 = 0;
    double d2 = 0;
    if (in.abatimento > 0)
        d1 = in.abatimento;
    if (d1 == 0) {
        if (onOrAfterPayment(in.dataDesconto))
            d1 = desconto;
        d2 = descontoDiario;
    } else if (onOrAfterPayment(in.dataDesconto) && in.desconto > 0) {
        d2 = desconto;
    } else {
        d2 = descontoDiario;
    }

    out.acrescimos = a1 + a2;
    out.deducoes = d1 + d2;
    out.valorFace = in.valorBruto - out.acrescimos + out.deducoes;
    return out;
}
