// The bar code of a printed boleto as vector bars: every element of the interleaved 2 of 5
// pattern becomes a filled rectangle, so that a PDF keeps exact widths at any resolution.
#pragma once

#include "platform/report/ReportItem.h"

#include <QString>

class BoletoCodigoBarras : public ReportItem
{
public:
    /// The 44 digits; PadraoBarras is drawn from them.
    QString Codigo;
    /// 1 wide, 0 narrow, bars first; "Erro" prints the word instead of bars.
    QString Padrao;

    /// Padrao afresh from Codigo (what the compensation section does before it prints).
    void Repinta();

    /// The pattern's width in narrow elements (a wide one counts as three).
    static int modulos(const QString& padrao);
    void place(const ReportContext& context, std::vector<PlacedItem>& out) const override;
};
