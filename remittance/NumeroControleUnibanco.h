// The control number of the Unibanco 320-position detail records.
#pragma once

#include <QString>

/// (favoured data + amount in cents) x operation type, exactly (no floating point: the operands
/// reach 19 digits), written with at least 18 digits; of a longer result the 18 digits before its
/// last one. Each operand is a decimal number text (an optional sign, then digits); any other text
/// raises KorvaError, as the database would.
QString NumeroControleUnibanco(const QString& dadosFavorecido, const QString& valor, const QString& tipoOperacao);
