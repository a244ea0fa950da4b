// korva-host gera-boletos: plays a caller of the boleto engine on a database.
#pragma once

#include <QString>
#include <QStringList>

class KorvaLibrary;
class QTextStream;
struct HostOptions;
struct sqlite3;

/// Lists the titles (key 10) or invoices (key 9) of the options, runs the engine, prints what the
/// shell was asked (copying each file to the options' --dir) and the stored rows the run added.
/// Returns the exit code: 0 generated (result True), 1 result False, 2 cancelled.
int executaGeracaoBoletos(sqlite3* handle, KorvaLibrary& library, const HostOptions& options, QTextStream& out);

int cmdGeraBoletos(const QStringList& args, const HostOptions& options);
