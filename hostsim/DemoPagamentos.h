// Sample electronic payments of the demonstration database: one payment with an item of every
// modality the generic CNAB 240 remittance writes.
#pragma once

#include <QStringList>

struct sqlite3;

namespace DemoPagamentos {

/// The key of the sample payment.
inline constexpr int kPagamento = 1;
/// Writes the sample rows; returns one line per thing written.
QStringList seed(sqlite3* db);

} // namespace DemoPagamentos
