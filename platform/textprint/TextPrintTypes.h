// Page settings and font styles of the dot-matrix text page, named as the printing calls use them.
#pragma once

#include <QFlags>

/// Line spacing (TamanhoQteLPP).
enum class LinesPerInch { Seis = 6, Oito = 8 };

/// Default pitch in characters per inch (FonteTamanhoPadrao).
enum class Pitch { S10cpp = 10, S12cpp = 12, S15cpp = 15, S17cpp = 17, S20cpp = 20 };

/// Font styles of ImpF.
enum class TextStyle : unsigned {
    negrito = 0x01,
    italico = 0x02,
    sublinhado = 0x04,
    /// Double width.
    expandido = 0x08,
    comp12 = 0x10,
    comp17 = 0x20,
    comp20 = 0x40,
};
Q_DECLARE_FLAGS(TextStyles, TextStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextStyles)

/// Characters per inch of the pitch (17 cpi is the printers' condensed 10 cpi: 17.14).
double charactersPerInch(Pitch pitch);
/// Characters per inch of a text in these styles on a page of that default pitch.
double charactersPerInch(Pitch defaultPitch, TextStyles styles);
