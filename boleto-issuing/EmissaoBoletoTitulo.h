// How the windows that issue a title's boleto open the boleto issue dialog: the real dialog, unless a
// test puts a fake opening in its place.
#pragma once

#include <functional>

class QWidget;

/// Creates the issue dialog owned by dono, gives it the title, enables its value option when asked,
/// shows it modally and releases it.
using AberturaEmissaoBoleto = std::function<void(QWidget* dono, double titulo, bool habilitaOpcaoValorDocumento)>;

/// Replaces the opening (an empty one restores the real dialog).
void setAberturaEmissaoBoleto(AberturaEmissaoBoleto abertura);
/// Opens the dialog for the title, modally.
void AbreEmissaoBoleto(QWidget* dono, double titulo, bool habilitaOpcaoValorDocumento);
