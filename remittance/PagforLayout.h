// The records of the Bradesco PAGFOR payment remittance (500 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

namespace Pagfor {

extern const RecordSpec kHeader;
extern const RecordSpec kDetalhe;
extern const RecordSpec kTrailer;

/// Every record kind above, for the checks that walk all tables.
std::span<const RecordSpec* const> allRecords();

/// The record numbers and totals the records read.
inline constexpr Num kNumeroRegistro = Num::RegistroLote;
inline constexpr Num kQtdeDetalhesMais2 = Num::QtdeRegistrosLote;
inline constexpr Num kTotalGerado = Num::ValorLote;

/// The modalities the detail record knows; any other would leave the record short.
bool modalidadeConhecida(const QString& modalidade);
/// The first 10 characters of the title number without its first "-" and then its first "/".
QString digitosNumeroTitulo(const QString& numeroTitulo);

} // namespace Pagfor
