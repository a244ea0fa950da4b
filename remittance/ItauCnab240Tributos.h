// Itau CNAB 240 segments of bills and taxes: O (paid by bar code), N (paid without) and the tax
// variant of segment B that follows every N.
#pragma once

#include "remittance/RecordLayout.h"

#include <QString>

#include <span>

namespace ItauCnab240 {

extern const RecordSpec kSegmentoO;
extern const RecordSpec kSegmentoN17;     // GPS, tax code 01
extern const RecordSpec kSegmentoN16;     // DARF, 02
extern const RecordSpec kSegmentoN18;     // DARF simples, 03
extern const RecordSpec kSegmentoN22;     // GARE-SP ICMS, 05
extern const RecordSpec kSegmentoNIpvaDpvat; // IPVA 07 and DPVAT 08
extern const RecordSpec kSegmentoBTributo;

std::span<const RecordSpec* const> recordsTributos();

/// The segment N of a batch modality, with the batch trailer's tag; null for a modality without one.
const RecordSpec* segmentoN(const QString& modalidade, QString* tag = nullptr);

} // namespace ItauCnab240
