// The records of the Banco do Brasil CNAB 240 payment remittance (240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace BrasilCnab240 {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;
/// Segment A of a batch of modality "03": no agency digit.
extern const RecordSpec kSegmentoA03;
/// Segment A of a batch of modality "10": no favoured bank, agency nor account.
extern const RecordSpec kSegmentoA10;
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoJ;
extern const RecordSpec kSegmentoJ52;
extern const RecordSpec kSegmentoO;
extern const RecordSpec kSegmentoW;
extern const RecordSpec kSegmentoN16;
extern const RecordSpec kSegmentoN17;
extern const RecordSpec kSegmentoN18;
extern const RecordSpec kSegmentoN21;
/// Modalities "22", "23" and "24".
extern const RecordSpec kSegmentoN22;
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerArquivo;

std::span<const RecordSpec* const> allRecords();

/// The tax segment N of a batch modality; null when the modality has none.
const RecordSpec* segmentoN(const QString& modalidade);

/// Clearing code of segment A (positions 18-20) from the item's bank, modality, code and amounts.
QString camaraCompensacao(double bancoFornecedor, const QString& modalidade, const QString& codigo,
                          double valorDocumento, double valorBruto);

} // namespace BrasilCnab240
