// The demo's invoices with open titles, and the seven invoice-print entry points run on them.
#pragma once

#include <QStringList>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoImpressao {

/// Two invoices of a client, three open titles with generated duplicatas, their observation rows.
QStringList seed(sqlite3* db);
/// Runs the seven entry points, their jobs going to pasta; false when one failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoImpressao
