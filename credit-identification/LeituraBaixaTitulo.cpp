/*
 * Copies named columns of a query's current row into the plain structures of the settlement
 * calculation; it neither opens nor moves the query, so the caller must have it on the right row.
 */
#include "credit-identification/LeituraBaixaTitulo.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

SlotsBaixa SlotsDosParametros(Query& parametros)
{
    // Only exactly 1 sets a flag; 0 or 2 leaves it false.
    const auto flag = [&parametros](const char* nome) { return parametros.FieldByName(QLatin1String(nome)).AsInteger() == 1; };
    SlotsBaixa flags;
    flags.multa1 = flag("MULTA1");
    flags.mora1 = flag("MORA1");
    flags.multa2 = flag("MULTA2");
    flags.mora2 = flag("MORA2");
    flags.descontoAte1 = flag("DESCONTO_ATE1");
    flags.abatimento1 = flag("ABATIMENTO1");
    flags.descontoAte2 = flag("DESCONTO_ATE2");
    flags.abatimento2 = flag("ABATIMENTO2");
    return flags;
}

ValoresTituloBaixa ValoresDoTitulo(Query& titulo)
{
    const auto v = [&titulo](const char* nome) { return titulo.FieldByName(QLatin1String(nome)).AsFloat(); };
    ValoresTituloBaixa valores;
    valores.valorAberto = v("VALOR_ABERTO");
    valores.valorAtualizado = v("VALOR_ATUALIZADO");
    valores.valorMulta = v("VALOR_MULTA");
    valores.valorMora = v("VALOR_MORA");
    valores.desconto = v("DESCONTO");
    valores.abatimento = v("ABATIMENTO");
    // Can be negative: in kTituloSelecionado a base date ten days before the original due date
    // gives -10.
    valores.diasAtraso = static_cast<int>(titulo.FieldByName(QStringLiteral("DIAS_ATRASO")).AsInteger());
    const Field& dataDesconto = titulo.FieldByName(QStringLiteral("DATA_DESCONTO"));
    // A null leaves the date at its default, which stands for no discount date.
    if (!dataDesconto.IsNull())
        valores.dataDesconto = dataDesconto.AsDateTime().date();
    return valores;
}
