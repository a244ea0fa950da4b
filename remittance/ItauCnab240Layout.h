// The records of Itau's CNAB 240 payment remittance (bank 341, 240 positions each): headers, credits,
// PIX, boletos and trailers. The tax and utility segments are in ItauCnab240Tributos.h.
#pragma once

#include "remittance/RecordLayout.h"

#include <span>

namespace ItauCnab240 {

/// Numbers of the run kept in the record context besides the shared ones.
inline constexpr Num kDeducoesIpvaLote = Num::Extra1;
inline constexpr Num kAcrescimosTributosLote = Num::Extra2;

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoAPix;   // modality 45: account block "009" and blanks
extern const RecordSpec kSegmentoAOutro; // payee at another bank
extern const RecordSpec kSegmentoAItau;  // payee at Itau
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoJ;
extern const RecordSpec kSegmentoJ52Sacador;
extern const RecordSpec kSegmentoJ52Pix;
extern const RecordSpec kTrailerLote;   // tags AB, J, J52 and none
extern const RecordSpec kTrailerLoteO;
extern const RecordSpec kTrailerLoteN;  // N2, N3, N5
extern const RecordSpec kTrailerLoteN1;
extern const RecordSpec kTrailerLoteIpva;
extern const RecordSpec kTrailerArquivo;

std::span<const RecordSpec* const> allRecords();

} // namespace ItauCnab240
