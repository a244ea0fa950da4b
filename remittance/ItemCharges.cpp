/*
 * Computes the additions and deductions of the data set's current item, reading its columns by
 * name. Items whose TIPO is not "D" return at once with the totals of a new ItemCharges. For the
 * others the additions depend on lateness and existing expenses, and the deductions on the rebate
 * and the discount deadlines.
 */
#include "remittance/ItemCharges.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"

ItemCharges ItemCharges::of(const DataSet& itens, QDate pagamento, QDate hoje, bool diarioSoAntesDoVencimento)
{
    // The written return type keeps this a reference; a deduced one would copy the Field.
    const auto field = [&](const char* name) -> const Field& { return itens.FieldByName(QString::fromLatin1(name)); };
    const auto value = [&](const char* name) { return field(name).AsFloat(); };
    ItemCharges c;
    if (field("TIPO").AsString() != QLatin1String("D"))
        return c;

    // Expenses first; a late title adds its fine and interest beside them.
    double acrescimo1 = value("DESPESAS") != 0.0 ? value("DESPESAS") : 0.0;
    double acrescimo2 = 0;
    // The cast drops fractions, so 0.9 days is not late.
    if (static_cast<long long>(value("DIAS_ATRASO")) > 0) {
        if (acrescimo1 == 0.0) {
            acrescimo1 = value("MULTA");
            acrescimo2 = value("VALOR_MORA");
        } else if (value("MULTA") > 0) {
            acrescimo2 = value("MULTA");
        } else if (value("MORA_DIARIA") > 0) {
            acrescimo2 = value("VALOR_MORA");
        }
    }
    c.acrescimos = acrescimo1 + acrescimo2;

    const double valor = value("VALOR_BRUTO");
    const double desconto = field("TIPO_DESCONTO").AsString() == QLatin1String("P") ? valor * value("DESCONTO") / 100.0
                                                                                     : value("DESCONTO");
    const QDate vencimento = dateOf(field("DATA_VENCIMENTO_ORIGINAL"));
    // Two days before the due date, a daily discount of 1.50 gives 3.00.
    const double diario = value("DESCONTO_DIARIO") * static_cast<double>(hoje.daysTo(vencimento));
    const bool noPrazoDoDesconto = dateOf(field("DATA_DESCONTO1")) >= pagamento;
    const bool diarioVale = vencimento >= pagamento && value("DESCONTO_DIARIO") > 0;

    double deducao1 = value("ABATIMENTO") > 0 ? value("ABATIMENTO") : 0.0;
    double deducao2 = 0;
    if (deducao1 != 0.0) {
        if (noPrazoDoDesconto && value("DESCONTO") > 0)
            deducao2 = desconto;
        else if (diarioVale)
            deducao2 = diario;
    } else {
        if (noPrazoDoDesconto)
            deducao1 = desconto;
        // With the flag set, the daily discount ends once today reaches the due date; otherwise
        // the payment date alone decides.
        if (diarioVale && (!diarioSoAntesDoVencimento || hoje < vencimento))
            deducao2 = diario;
    }
    c.deducoes = deducao1 + deducao2;
    return c;
}
