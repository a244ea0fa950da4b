// The banks' marks on the printed boletos: plain text marks drawn here, once per bank, so that
// no artwork has to be shipped.
#pragma once

#include <QImage>
#include <QStringView>

/// The mark of the bank (three-digit code), 136 x 30 layout pixels drawn at four times that
/// resolution; a blank picture for a bank without a mark. Needs a GUI application (fonts).
QImage LogoBanco(QStringView codigo);
