// How the windows that issue a title's boleto open the boleto issue dialog. The dialog registers its
// opening here, so that its callers need not include it, and tests put a fake in its place.
#pragma once

#include <functional>

class QWidget;

/// Creates the issue dialog owned by dono, gives it the title, enables its value option when asked,
/// shows it modally and releases it.
using AberturaEmissaoBoleto = std::function<void(QWidget* dono, double titulo, bool habilitaOpcaoValorDocumento)>;

/// Replaces the registered opening (an empty one unregisters it).
void setAberturaEmissaoBoleto(AberturaEmissaoBoleto abertura);
/// Opens the dialog through the registered opening; KorvaError when none is registered.
void AbreEmissaoBoleto(QWidget* dono, double titulo, bool habilitaOpcaoValorDocumento);
