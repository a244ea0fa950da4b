/*
 * Totals one title row by filling two addition slots and two deduction slots by precedence, so
 * some amounts are left out when others are present. Only rows of TIPO "D" are worked out; the
 * rest return zeros.
 */
#include "remittance/AcrescimosDeducoes.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"

#include <cmath>

AcrescimosDeducoes calculaAcrescimosDeducoes(const DataSet& item, QDate dataPagamento, QDate hoje)
{
    const auto f = [&](const char* name) -> const Field& { return item.FieldByName(QString::fromLatin1(name)); };
    const auto value = [&](const char* name) { return f(name).IsNull() ? 0.0 : f(name).AsFloat(); };
    if (f("TIPO").AsString() != QLatin1String("D"))
        return {};

    double a1 = value("DESPESAS");
    double a2 = 0;
    if (std::llround(value("DIAS_ATRASO")) > 0) {
        // Expenses take the first slot and leave one for the fine or, without a fine, the
        // interest. Late with fine 5 and interest 3, a title adds 8; with expenses of 10 as well
        // it adds 15.
        if (a1 == 0) {
            a1 = value("MULTA");
            a2 = value("VALOR_MORA");
        } else if (value("MULTA") > 0) {
            a2 = value("MULTA");
        } else if (value("MORA_DIARIA") > 0) {
            a2 = value("VALOR_MORA");
        }
    }

    const double bruto = value("VALOR_BRUTO");
    const double descontoInformado = value("DESCONTO");
    // Type P is a percentage of the gross value: 2 on 1500 gives 30.
    const double desconto = f("TIPO_DESCONTO").AsString() == QLatin1String("P") ? descontoInformado / 100.0 * bruto
                                                                                : descontoInformado;
    const bool descontoValido = dateOf(f("DATA_DESCONTO1")) >= dataPagamento;
    const QDate vencimento = dateOf(f("DATA_VENCIMENTO_ORIGINAL"));
    const bool antecipacao = vencimento >= dataPagamento && value("DESCONTO_DIARIO") > 0;
    const double descontoAntecipacao = antecipacao ? value("DESCONTO_DIARIO") * static_cast<double>(hoje.daysTo(vencimento)) : 0.0;

    double d1 = value("ABATIMENTO") > 0 ? value("ABATIMENTO") : 0.0;
    double d2 = 0;
    // Without a rebate both discounts add up; with one, a single discount joins it, the dated one
    // first.
    if (d1 == 0) {
        if (descontoValido)
            d1 = desconto;
        if (antecipacao)
            d2 = descontoAntecipacao;
    } else if (descontoValido && descontoInformado > 0) {
        d2 = desconto;
    } else if (antecipacao) {
        d2 = descontoAntecipacao;
    }
    return {a1 + a2, d1 + d2};
}
