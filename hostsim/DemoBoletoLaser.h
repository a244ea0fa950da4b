// The demo's third-party component and laser paths of the boleto engine: a run whose second title's
// species hands its boletos to the component (not installed here), and the laser path for one invoice.
#pragma once

#include <QStringList>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoBoletoLaser {

/// A species that uses the third-party component, three titles for the run and one invoice with two
/// titles for the laser path.
QStringList seed(sqlite3* db);
/// Runs both; the laser boletos go to pasta/laser as PDFs and the first preview page to
/// pasta/laser-visualizacao.png. False when a step did not end as it should.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoBoletoLaser
