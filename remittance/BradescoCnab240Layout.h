// The records of Bradesco's CNAB 240 payment remittance (bank 237, 240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace BradescoCnab240 {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;    // credits and transfers: the payee's bank, agency and account
extern const RecordSpec kSegmentoAPix; // PIX: the account block blank, the PIX data at 178-217
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoBPix;
extern const RecordSpec kSegmentoJ;    // bar code, or 44 zeros for PIX
extern const RecordSpec kSegmentoJ52;  // drawer of the boleto
extern const RecordSpec kSegmentoJ52Pix45;
extern const RecordSpec kSegmentoJ52Pix47;
extern const RecordSpec kSegmentoO;
extern const RecordSpec kSegmentoW;
extern const RecordSpec kSegmentoN16;
extern const RecordSpec kSegmentoN17;
extern const RecordSpec kSegmentoN18;
extern const RecordSpec kSegmentoN21;
extern const RecordSpec kSegmentoN22a24;
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerArquivo;

std::span<const RecordSpec* const> allRecords();

/// The batch header's layout version of a batch modality; empty when the bank has no batch of it.
QString versaoLeiauteLote(const QString& modalidade);
/// The clearing code of segment A (positions 018-020).
QString camaraCentralizadora(const QString& modalidade, double bancoFavorecido);

} // namespace BradescoCnab240
