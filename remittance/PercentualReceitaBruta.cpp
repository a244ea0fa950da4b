#include "remittance/PercentualReceitaBruta.h"

#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <cmath>

QString PercentualReceitaBruta(double valor, double receita, int largura)
{
    if (receita == 0.0)
        throw KorvaError(QStringLiteral("Receita bruta acumulada não informada para o DARF simples."));
    // The default rounding mode rounds halves to the even neighbour.
    const double percentual = std::nearbyint(valor / receita * 10000.0);
    if (!std::isfinite(percentual))
        throw KorvaError(QStringLiteral("Percentual da receita bruta inválido."));
    return CompletaZeros(QString::number(static_cast<long long>(percentual)), largura);
}

QString PercentualReceitaBrutaItem(const RecordContext& ctx, Num valor, Arredondamento arredondamento)
{
    const double receita = ctx.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat();
    if (receita == 0.0)
        throw KorvaError(QStringLiteral("Receita bruta acumulada não informada."));
    const double percentual = ctx[valor] / receita * 10000.0;
    // NumeroInteiro rounds halves away from zero; the default rounding mode takes them to the even neighbour.
    return CompletaZeros(NumeroInteiro(arredondamento == Arredondamento::MeioParaPar ? std::nearbyint(percentual) : percentual), 7);
}
