// The records of the HSBC CNAB 240 payment remittance (bank 399, 240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace Hsbc {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoD;
extern const RecordSpec kSegmentoJ;
/// The batch trailer of credits and of boletos (modalities "30" and "31" end it differently).
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerLoteBoletos;
extern const RecordSpec kTrailerArquivo;

/// Every record kind above.
std::span<const RecordSpec* const> allRecords();

/// Modalities "30" and "31": boletos paid by their bar code, one segment J per item.
bool modalidadeBoleto(const QString& modalidade);

} // namespace Hsbc
