// The demo's boletos: bar code and typable line of a few titles, one per bank, and their PDF.
#pragma once

#include <QString>
#include <QTextStream>

/// Prints each demo title's bank, our number, bar code and typable line, and with a pdf name
/// writes the boletos of all of them into that one PDF file; false when one fails.
bool imprimeBoletosDemo(QTextStream& out, const QString& pdf = {});
