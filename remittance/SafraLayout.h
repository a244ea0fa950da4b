// The records of the Safra supplier-payment remittance (400 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

namespace Safra {

extern const RecordSpec kHeader;
extern const RecordSpec kDetalheTransferencia;
extern const RecordSpec kDetalheCheque;
extern const RecordSpec kDetalheBoleto;
extern const RecordSpec kTrailer;

/// Every record kind above, for the checks that walk all tables.
std::span<const RecordSpec* const> allRecords();

inline constexpr Num kNumeroRegistro = Num::RegistroLote;
inline constexpr Num kTotalGerado = Num::ValorLote;
inline constexpr Num kAcrescimosBoletos = Num::Extra1;
inline constexpr Num kDeducoesBoletos = Num::Extra2;

enum class Tipo { Transferencia, Cheque, Boleto };
/// The kind of payment a modality names: a part of "CC, DOC, TED" a transfer, a part of "CHQ" a
/// cheque, anything else (an empty modality included) a boleto.
Tipo tipoPagamento(const QString& modalidade);

} // namespace Safra
