// Numbers as the edits show and read them: ',' as decimal separator, '.' grouping thousands.
#pragma once

#include <QString>

namespace BrazilianNumber {

/// "1.234,50" with grouping, "1234,50" without; decimals places always shown.
QString format(double value, int decimals, bool grouping);
/// Reads "1.234,50", "1234,5", "1234.5" or "-15"; false when the text is not a number.
/// An empty text is not a number either.
bool parse(const QString& text, double* value);
/// Whether a typed character can belong to a number.
bool isNumberChar(QChar c);

} // namespace BrazilianNumber
