// The share of the accumulated gross revenue that a simplified DARF pays, as its tax segments write it.
#pragma once

#include <QString>

/// valor / receita x 10000, rounded to the nearest whole number with a half to the even neighbour,
/// zero-filled to largura (a longer number keeps its digits). Raises when receita is 0, so that no
/// record is written without it.
QString PercentualReceitaBruta(double valor, double receita, int largura);
