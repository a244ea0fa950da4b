// Which detail panel of the liquidation editor belongs to a payment type's kind.
#pragma once

#include <QString>

enum class PainelTipoBaixa {
    Nenhum,       // F, and D without grain
    Banco,        // B: the bank receipt
    Cheques,      // C
    Titulos,      // V and P: new titles
    Graos,        // D with the grain flag
    Retencao,     // R: the retention receipt
    Cancelamento, // N: the cancellation notes
    TitulosPagar, // CD: payables to offset
};

/// The panel of kind tipo (one or two letters); recebimentoGraos is the type's grain flag.
PainelTipoBaixa PainelDoTipo(const QString& tipo, int recebimentoGraos);

/// Whether two amounts are equal to the cent: sums of doubles (10.10 + 20.20) carry binary noise.
bool MesmoValorEmCentavos(double a, double b);
