/*
 * Works out what is added to and deducted from one item, from plain values alone. calcula leaves
 * both totals at zero for a transfer; for a title, lateness and existing expenses decide the
 * additions, and the payment date, tested through onOrAfter, decides which discounts still count.
 */
#include "remittance/ItauValoresItem.h"

namespace {
// A missing date reads as a day before any payment.
bool onOrAfter(const QDate& d, const QDate& pagamento)
{
    return d.isValid() && pagamento.isValid() && d >= pagamento;
}
} // namespace

ItauValoresItem ItauValoresItem::calcula(const Entrada& e)
{
    ItauValoresItem v;
    if (!e.titulo)
        return v;

    // Expense and late charge: when late, an item without expenses carries the fine as its expense.
    double despesa = e.despesas != 0 ? e.despesas : 0;
    double encargo = 0;
    if (e.diasAtraso > 0) {
        if (despesa == 0) {
            despesa = e.multa;
            encargo = e.valorMora;
        } else {
            // Beside existing expenses only one charge counts: expenses 10, fine 5 and interest 3
            // give 15, not 18.
            encargo = e.multa > 0 ? e.multa : e.moraDiaria > 0 ? e.valorMora : 0;
        }
    }

    double abatimento = e.abatimento > 0 ? e.abatimento : 0;
    const double descontoItem = e.tipoDesconto == QLatin1String("P") ? e.valorBruto * e.desconto / 100.0 : e.desconto;
    const double descontoDiario =
        e.vencimentoOriginal.isValid() && e.hoje.isValid()
            ? e.descontoDiario * static_cast<double>(e.hoje.daysTo(e.vencimentoOriginal))
            : 0;
    const bool ateVencimento = onOrAfter(e.vencimentoOriginal, e.pagamento);
    double desconto = 0;
    if (abatimento != 0) {
        if (onOrAfter(e.dataDesconto, e.pagamento) && e.desconto > 0)
            desconto = descontoItem;
        else if (ateVencimento && e.descontoDiario > 0)
            desconto = descontoDiario;
    } else {
        if (onOrAfter(e.dataDesconto, e.pagamento))
            abatimento = descontoItem;
        // From the due date on, the day count is zero or negative, hence the test on today. Both
        // discounts may add up here, unlike in the branch above.
        if (ateVencimento && e.descontoDiario > 0 && e.hoje < e.vencimentoOriginal)
            desconto = descontoDiario;
    }
    v.acrescimos = despesa + encargo;
    v.deducoes = abatimento + desconto;
    return v;
}
