// The host's dataset of titles for the invoice boletos: the open titles of the invoices under key 0
// of the IN-clause table, with the bank number the user chose for the first boleto.
#pragma once

#include <QString>

class Query;

/// Sets the statement of q; primeiro is an expression of the statement (a parameter by default)
/// giving numero_primeiro_boleto on each row.
void preparaTitulosNotaSaida(Query& q, const QString& primeiro = QStringLiteral(":numero_primeiro_boleto"));
