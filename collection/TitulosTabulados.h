// The titles of a read return as tab-separated text, as "korva-host cobranca retorno" prints them.
#pragma once

#include <QString>

class TkqCobranca;

/// A header line, then one line per title: our-number, your-number, occurrence code text,
/// occurrence date, rejection reason, due date, document amount, amount received, fees, discount,
/// interest, credit date and the payer's name. Texts trimmed, dates "dd/mm/yyyy" (empty when not given), amounts "1234.56".
QString TitulosTabulados(const TkqCobranca& cobranca);
