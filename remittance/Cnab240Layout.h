// The records of the generic FEBRABAN CNAB 240 payment remittance (240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

namespace Cnab240 {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoJ;
extern const RecordSpec kSegmentoJ52;
extern const RecordSpec kSegmentoO;
extern const RecordSpec kSegmentoW;
extern const RecordSpec kSegmentoN16;
extern const RecordSpec kSegmentoN17;
extern const RecordSpec kSegmentoN18;
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerArquivo;

/// Every record kind above, for the checks that walk all tables.
std::span<const RecordSpec* const> allRecords();

/// The batch header's layout version for a batch modality; empty when the modality has none.
QString versaoLeiauteLote(const QString& modalidade, int codigoBanco, const QString& versaoRegistro);

/// The item number the bank sends back in its return file: TIPO and the item key, trimmed.
QString numeroItem(const RecordContext& ctx);
/// The 44-digit bar code of segment J, from the stored fields or rebuilt from the title.
QString codigoBarrasSegmentoJ(const RecordContext& ctx);

} // namespace Cnab240
