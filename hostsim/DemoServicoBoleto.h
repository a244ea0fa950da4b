// The demo's title of an account registered through the outside boleto service: korva-host plays the
// service on the loopback address and the library registers, stores and opens the title's boleto.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoServicoBoleto {

/// Points the settings at a stand-in service of this run, registers and prints title 9301 of the "PM"
/// account as the issue dialog does, and prints the requests and the rows written; false when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoServicoBoleto
