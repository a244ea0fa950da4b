/*
 * Works out what a payable title costs on a given day in two steps: ValoresDoTitulo copies the
 * current row into a plain struct, and CalculaValorLiquidoHoje computes from that struct and the
 * date alone. The calculation therefore needs no dataset and reads no clock.
 */
#include "payables/ValorLiquidoTitulo.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

ValoresTitulo ValoresDoTitulo(const Query& titulo)
{
    const auto f = [&titulo](const char* nome) -> Field& { return titulo.FieldByName(QLatin1String(nome)); };
    // A null date reads as the zero date; it means "none" here.
    const auto dia = [&f](const char* nome) {
        const Field& d = f(nome);
        return d.IsNull() ? QDate() : d.AsDateTime().date();
    };
    ValoresTitulo v;
    v.valor = f("VALOR").AsFloat();
    v.abatimento = f("ABATIMENTO").AsFloat();
    v.multa = f("MULTA").AsFloat();
    v.moraDiaria = f("MORA_DIARIA").AsFloat();
    v.valorJuros = f("VALOR_JUROS").AsFloat();
    v.desconto = f("DESCONTO").AsFloat();
    v.tipoDesconto = f("DESC_TIPO_DESCONTO").AsString();
    v.dataDesconto = dia("DATA_DESCONTO");
    v.descontoDiario = f("DESCONTO_DIARIO").AsFloat();
    v.taxaBoleto = f("TAXA_BOLETO").AsFloat();
    v.vencimentoOriginal = dia("DATA_VENCIMENTO_ORIGINAL");
    v.baixa = dia("DATA_BAIXA");
    return v;
}

double CalculaValorLiquidoHoje(const ValoresTitulo& t, const QDate& hoje)
{
    if (t.baixa.isValid())
        return 0;
    const double base = t.abatimento > 0 ? t.valor - t.abatimento : t.valor;
    const QDate d = t.vencimentoOriginal;
    QDate r = d;
    // Due Saturday the 1st: on Monday the 3rd r becomes the 3rd and nothing is overdue, while on
    // Tuesday the 4th r stays the 1st and three days of interest count.
    if (d.isValid() && hoje.dayOfWeek() == Qt::Monday) {
        if (d.dayOfWeek() == Qt::Saturday)
            r = d.addDays(2);
        else if (d.dayOfWeek() == Qt::Sunday)
            r = d.addDays(1);
    }
    const bool vencido = d.isValid() && hoje > r;
    const double multa = vencido && t.multa > 0 ? t.multa : 0;
    const double juros = vencido && t.moraDiaria > 0 ? double(r.daysTo(hoje)) * t.moraDiaria : 0;
    const double jurosFixos = t.valorJuros > 0 ? t.valorJuros : 0;
    const double bruto = base + multa + juros + jurosFixos;
    double desconto = 0;
    // The discount date itself still counts. A percentage applies to the full value, not to base:
    // 5% of 1000 gives 50 even with an abatement of 100.
    if (t.dataDesconto.isValid() && t.dataDesconto >= hoje && t.desconto > 0)
        desconto = t.tipoDesconto == QLatin1String("%") ? t.desconto / 100 * t.valor : t.desconto;
    // Counted to the due date itself, not to the weekend's Monday.
    const double descontoDiario =
        d.isValid() && d > hoje && t.descontoDiario > 0 ? t.descontoDiario * double(hoje.daysTo(d)) : 0;
    double liquido = 0;
    // With bruto 900, a discount of 50 and daily discounts totalling 20, an abated title gives
    // 850, not 830.
    if (t.abatimento <= 0)
        liquido = bruto - desconto - descontoDiario;
    else // with an abatement the two discounts never add up
        liquido = desconto > 0 ? bruto - desconto : bruto - descontoDiario;
    // Added last, so no discount percentage or overdue charge is computed on it.
    return liquido + t.taxaBoleto;
}
