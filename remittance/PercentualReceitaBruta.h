// The share of the accumulated gross revenue that a simplified DARF pays, as its tax segments write it.
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

struct RecordContext;

/// valor / receita x 10000, rounded to the nearest whole number with a half to the even neighbour,
/// zero-filled to largura (a longer number keeps its digits). Raises when receita is 0, so that no
/// record is written without it.
QString PercentualReceitaBruta(double valor, double receita, int largura);

/// How a bank brings the share to a whole number.
enum class Arredondamento { MeioParaLonge, MeioParaPar };

/// The seven-digit share of the CNAB 240 tax segments that write it this way: the record's amount
/// valor over the item's VALOR_RECEITA_BRUTA_ACUMULADA x 10000. Raises "Receita bruta acumulada
/// não informada." when the revenue is 0.
QString PercentualReceitaBrutaItem(const RecordContext& ctx, Num valor, Arredondamento arredondamento);

/// The same, as a record field's hook.
template <Num valor, Arredondamento arredondamento>
QString percentualReceitaBrutaItem(const RecordContext& ctx)
{
    return PercentualReceitaBrutaItem(ctx, valor, arredondamento);
}
