// The demo step of the receipts window's settled tab, run through the windows' handlers with scripted
// answers.
#pragma once

class QString;
class QTextStream;
struct sqlite3;

namespace DemoRecebimentosLiquidados {

/// On the demo's own company 99 and client 9990: titles 9990 to 9995 (DEMO-LIQ-1 to 6) received
/// today through the receipts window (one "A Vista", three in one bank movement, two by post-dated
/// cheques); then the settled tab over the month lists the lines, DEMO-LIQ-3 is taken out of the bank
/// movement and the cheque line of DEMO-LIQ-5 is cancelled. Prints the lines and rows and draws the tab
/// into pasta. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoRecebimentosLiquidados
