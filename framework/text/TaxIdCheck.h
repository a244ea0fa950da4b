// Check digits of the Brazilian taxpayer numbers: CPF (people) and CNPJ (companies).
#pragma once

#include <QStringView>

// Both accept the number bare or formatted ("123.456.789-09", "11.222.333/0001-81"): dots,
// dashes, slashes and blanks are ignored, any other character makes the number invalid.
// Extra digits are accepted only as leading zeros, so a CPF kept zero-filled in a 14-digit
// column still checks; a number with fewer digits is invalid, and so is one whose digits
// are all the same (they pass the arithmetic but are never issued).

bool ValidaCPF(QStringView cpf);
bool ValidaCNPJ(QStringView cnpj);
