// Check digits of the 44-digit boleto bar code and of its 47-digit typable line (FEBRABAN).
#pragma once

#include <QString>
#include <QStringView>

/// The general check digit (1 to 9) that position 5 of the bar code should carry. The text is
/// trimmed of blanks, cut to 44 and completed with "0"; a non-digit counts as 0. Never fails.
int DigitoCodigoBarras(QStringView codigo);

/// True when position 5 equals the recomputed general check digit. Positions missing at the
/// end count as 0 and only the first 44 characters are read. Throws ConversionError on a
/// non-digit or on a text shorter than five characters.
bool ValidaCodigoBarras(QStringView codigo);

/// True when positions 10, 21 and 32 hold the modulo-10 digits of the first three fields;
/// the rest of the line is not checked. Positions missing at the end count as 0; only the
/// first 47 characters are read. Throws ConversionError on a non-digit, or when a field that
/// matched so far needs a check-digit position beyond the end of the text.
bool ValidaLinhaDigitavel(QStringView linha);

/// The 44-digit bar code a 47-digit typable line stands for: bank and currency, the general check
/// digit, due factor and amount, then the free field without the three field check digits. No
/// check is made; a shorter line gives a shorter code.
QString LinhaDigitavelParaCodigoBarras(QStringView linha);
