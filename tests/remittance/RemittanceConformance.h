// Checks every remittance layout's files must pass: record length, CR LF ends, Latin-1 text only,
// and (CNAB 240) the trailers' counts and totals agreeing with the records.
#pragma once

#include <QByteArray>

/// Every line recordLength characters, each ended by CR LF, no byte outside printable Latin-1.
void expectConformingFile(const QByteArray& file, int recordLength);
/// expectConformingFile for 240 plus: batch trailers count their batch's records and sum the
/// amounts of its details, the file trailer counts batches and records.
void expectConformingCnab240(const QByteArray& file);
