// The credit register's analytic report in the demo, after the credit identification demos: the
// register on account 94520 (every status, the last month), "Imprime", "Analítico" printed to a PDF
// file beside the database.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

namespace DemoRelatorioIdentificacaoCredito {

/// Writes pasta/Identificacao_Creditos_Analitico.pdf and prints its path and the credits it lists;
/// false when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoRelatorioIdentificacaoCredito
