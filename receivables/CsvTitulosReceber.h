// The CSV export of the receivable-title register: RFC 4180 fields separated by ",", quoted when they
// hold a separator, a quote or a line break, lines ended by CR LF, UTF-8 with a byte-order mark (so that
// spreadsheets read the accents).
#pragma once

#include <QString>

class DataSet;
class QIODevice;

namespace CsvTitulosReceber {

/// One field as RFC 4180 writes it.
QString Campo(const QString& texto);
/// The header and one line per row of the dataset, from the first; the dataset ends on its last row.
/// False, with the device's error, when a write fails.
bool Escreve(DataSet& titulos, QIODevice& saida, QString* erro);
/// Writes the file whole or not at all (QSaveFile): an existing file is replaced only once the new one
/// is complete. False with the reason when it could not be written.
bool Grava(DataSet& titulos, const QString& arquivo, QString* erro);

} // namespace CsvTitulosReceber
