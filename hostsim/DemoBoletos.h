// The demo's boletos: bar code and typable line of a few titles, one per bank.
#pragma once

#include <QTextStream>

/// Prints each demo title's bank, our number, bar code and typable line; false when one fails.
bool imprimeBoletosDemo(QTextStream& out);
