// The box-transfer demo: a central database file beside the demo database, attached as MASTER, and
// orders with shipped boxes in both files (keys 9540 to 9569, 9590 to 9599 and 9752 to 9760). The
// re-invoicing return of invoice 9590 carries the returned order's boxes over to its new order on the
// wizard's page 8, the new order's shipped quantities are typed in the manual window, and three boxes
// go to a central order by ">" and come back by "<<".
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoTransferenciaCaixas {

/// Attaches the central file (NOME-central.db beside the demo database NOME.db, named in the setting
/// MASTER_DATABASE so that every later connection attaches it too) and seeds in each file what it lacks.
void semeia(sqlite3* db);

/// Runs the transfers once per database and prints the boxes of each order in both files, the
/// label-control rows and the replication modes; the pictures go into pasta. False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoTransferenciaCaixas
