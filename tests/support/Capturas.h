// Off-screen pictures of windows, for people to look at what a test opened. With KORVA_CAPTURAS
// naming a folder, each capture writes NAME.png there; unset, nothing is written.
#pragma once

#include <QString>

class QWidget;

namespace Capturas {

/// The folder named by KORVA_CAPTURAS (created when missing); empty when the variable is unset.
QString pasta();
/// Lays the window out, paints it and writes it as NAME.png. Returns the file written, or empty.
QString captura(QWidget& janela, const QString& nome);

} // namespace Capturas
