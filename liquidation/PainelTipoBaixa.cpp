/*
 * Maps a payment type's kind to its editor panel and compares amounts in whole cents.
 */
#include "liquidation/PainelTipoBaixa.h"

#include <QtGlobal>

PainelTipoBaixa PainelDoTipo(const QString& tipo, int recebimentoGraos)
{
    // Case and surrounding blanks are ignored, so " cd " still matches "CD".
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("B"))
        return PainelTipoBaixa::Banco;
    if (t == QLatin1String("C"))
        return PainelTipoBaixa::Cheques;
    if (t == QLatin1String("V") || t == QLatin1String("P"))
        return PainelTipoBaixa::Titulos;
    // A "D" without the grain flag matches no later test and ends as Nenhum.
    if (t == QLatin1String("D") && recebimentoGraos == 1)
        return PainelTipoBaixa::Graos;
    if (t == QLatin1String("R"))
        return PainelTipoBaixa::Retencao;
    if (t == QLatin1String("N"))
        return PainelTipoBaixa::Cancelamento;
    if (t == QLatin1String("CD"))
        return PainelTipoBaixa::TitulosPagar;
    return PainelTipoBaixa::Nenhum;
}

bool MesmoValorEmCentavos(double a, double b)
{
    // 10.10 + 20.20 and 30.30 both round to 3030.
    return qRound64(a * 100) == qRound64(b * 100);
}
