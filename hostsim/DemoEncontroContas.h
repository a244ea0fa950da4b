// Offsetting in the demo (keys 9720 to 9730): a supplier that is also a customer pays its payable
// title with two of its receivables through a write-off of kind 'CD'; the rows it wrote, the paid
// list and its detail printed; pictures of the dialog in kind 'CD' and of the chooser.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// False when a step failed.
bool executaEncontroContasDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
