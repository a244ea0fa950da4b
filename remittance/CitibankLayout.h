// The records of the Citibank payment remittance: PAY (600 positions) and TRL (100 positions).
#pragma once

#include "remittance/RecordLayout.h"

namespace Citibank {

extern const RecordSpec kPay;
extern const RecordSpec kTrl;

/// Every record kind above, for the checks that walk all tables.
std::span<const RecordSpec* const> allRecords();

inline constexpr Num kNumeroRegistro = Num::RegistroLote;
inline constexpr Num kTotalGerado = Num::ValorLote;

} // namespace Citibank
