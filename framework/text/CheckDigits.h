// Modulo-10 and modulo-11 check digits of account, agency and document numbers.
#pragma once

#include <QString>
#include <QStringView>

/// Check digit of numero in base 10 (weights 2, 1 from the right, digits of each product
/// summed) or 11 (weights 2 to 9 from the right); non-digits are skipped without using a
/// weight. Any other base gives 0. Never fails on content.
int DigitoModulo(QStringView numero, int base);

/// Modulo-11 digit with the weights 2, 7, 6, 5, 4, 3, 2 over numero zero-filled to seven
/// characters: "0" for a remainder of 0 or 1, otherwise 11 - remainder ("1" to "9").
/// Only the first seven characters count. Throws ConversionError on a character that is not
/// a digit.
QString DigitoModulo11Peso7(QStringView numero);
