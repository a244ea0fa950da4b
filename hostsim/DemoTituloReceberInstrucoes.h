// The demo step for a receivable title's approval request and collection instructions, through the
// detail window's buttons with scripted answers.
#pragma once

class QString;
class QTextStream;
struct sqlite3;

namespace DemoTituloReceberInstrucoes {

/// Over demo titles 9901 (sent to approval, its report stored, then returned to editing) and 9902
/// (a discount instruction that locks the discount, then an abatement), made for it with the
/// receivables demo's client; prints the rows written and draws the windows into pasta. False when a
/// step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoTituloReceberInstrucoes
