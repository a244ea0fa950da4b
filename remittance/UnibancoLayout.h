// The records of the Unibanco 320-position payment remittance.
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

namespace Unibanco {

extern const RecordSpec kHeader;
extern const RecordSpec kDetalhe01;
extern const RecordSpec kDetalhe02;
extern const RecordSpec kDetalhe03;
extern const RecordSpec kDetalhe04;
extern const RecordSpec kDetalhe05;
extern const RecordSpec kDetalhe06;
extern const RecordSpec kDetalhe07;
extern const RecordSpec kDetalhe30;
extern const RecordSpec kDetalhe31;
extern const RecordSpec kTrailer;

/// Every record kind above, for the checks that walk all tables.
std::span<const RecordSpec* const> allRecords();
/// The detail of a modality; null for a modality the layout does not know.
const RecordSpec* detalheDaModalidade(const QString& modalidade);

/// The record counter and the file's total; the item's amount is Num::Valor.
inline constexpr Num kContador = Num::RegistroLote;
inline constexpr Num kTotalGerado = Num::ValorLote;

} // namespace Unibanco
