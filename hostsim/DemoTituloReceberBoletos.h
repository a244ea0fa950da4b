// The register's boleto run in the demo: three marked titles (one settled, one of a portfolio species,
// one valid), the issue dialog answered, the inconsistencies and the stored PDF printed; then the
// newest boleto of the valid title e-mailed through the composer and the queued notification printed.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// false when a step failed. Files and pictures go to pasta.
bool executaBoletosTituloReceberDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
