// The records of the Real (bank 356) CNAB 240 payment remittance (240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace RealCnab240 {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoJ;
extern const RecordSpec kSegmentoO;
extern const RecordSpec kSegmentoW;
extern const RecordSpec kSegmentoN16;
extern const RecordSpec kSegmentoN17;
extern const RecordSpec kSegmentoN18;
/// Modality "19": the tax's identification and blanks up to position 230.
extern const RecordSpec kSegmentoN19;
/// Modalities "22", "23" and "24".
extern const RecordSpec kSegmentoN22;
/// Modalities "25", "26" and "27".
extern const RecordSpec kSegmentoN25;
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerArquivo;

std::span<const RecordSpec* const> allRecords();

/// The tax segment N of a batch modality; null when the modality is not a tax.
const RecordSpec* segmentoN(const QString& modalidade);

/// The batch layout version: "010" for modality 11, 16 to 20 and 22 to 27, "030" for any other
/// number. Raises when the modality is not a whole number.
QString versaoLote(const QString& modalidade);

} // namespace RealCnab240
