// The paid titles of the payment window in the demo (keys 9771 to 9779): three titles written off
// through the window (two in one movement, one by a numbered cheque), the paid list, an account
// modified, the two-title movement cancelled title by title and the cheque exchanged; pictures of
// the tab and of both cheque dialogs beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// False when a step failed.
bool executaTitulosPagosDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
