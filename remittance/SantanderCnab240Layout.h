// The records of the Santander CNAB 240 payment remittance (bank 033, 240 positions each).
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace Santander {

extern const RecordSpec kHeaderArquivo;
extern const RecordSpec kHeaderLote;
extern const RecordSpec kSegmentoA;
extern const RecordSpec kSegmentoB;
extern const RecordSpec kSegmentoI;
extern const RecordSpec kSegmentoJ;
extern const RecordSpec kSegmentoJ52;
extern const RecordSpec kSegmentoN16;
extern const RecordSpec kSegmentoN17;
extern const RecordSpec kSegmentoN18;
extern const RecordSpec kSegmentoN22a24;
extern const RecordSpec kSegmentoN25;
extern const RecordSpec kSegmentoN26;
extern const RecordSpec kSegmentoN27;
extern const RecordSpec kSegmentoO;
extern const RecordSpec kTrailerLote;
extern const RecordSpec kTrailerArquivo;

/// Every record kind above.
std::span<const RecordSpec* const> allRecords();

/// What a batch of one modality writes: its header's layout version and launch form, and the
/// segments of each item.
struct Lote
{
    enum class Segmentos { AB, I, JJ52, NB, O };
    const char* versao;
    const char* formaLancamento; // empty: the batch's modality
    Segmentos segmentos;
};

/// The batch of a modality, compared exactly as stored; null when the modality writes no record.
const Lote* loteDaModalidade(const QString& modalidade);
/// Segment N with the tax fields of a tax modality; null for any other modality.
const RecordSpec* segmentoN(const QString& modalidade);

} // namespace Santander
