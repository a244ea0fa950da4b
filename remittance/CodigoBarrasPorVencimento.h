// The 44-digit bar code of a CNAB 240 segment J, for the layouts that take the due date from a
// column of their own choosing.
#pragma once

#include <QString>

struct RecordContext;

/// From the stored digit, due factor and VALOR_DOCUMENTO when VALOR_DOCUMENTO is not 0; otherwise
/// rebuilt from the title (the due factor of colunaVencimento and VALOR_BRUTO) with its general
/// check digit. Without accents, upper case, zeros on the left up to 44.
QString codigoBarrasPorVencimento(const RecordContext& ctx, const QString& colunaVencimento);
