// Payment modalities in the demo: a credit in account typed into the payment modality window of a
// payable title, as a clerk types it, then the payment item the host's payment screen adds and the
// Itaú remittance written from it.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the row saved and the segment A written; false when a step failed.
bool executaModalidadesDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
