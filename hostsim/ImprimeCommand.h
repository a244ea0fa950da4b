// korva-host imprime: the host's invoice printing, through the invoice-boleto and duplicata entry
// points, with the jobs going to text files or, as ESC/P, to a device.
#pragma once

#include <QStringList>

class KorvaLibrary;
class QTextStream;
struct HostOptions;
struct sqlite3;

/// Runs the entry point options.rotina on the invoices (--notas) or titles (--titulos); prints the
/// titles changed and the files written. captura: PNG of the last job's first page, or empty.
void executaImpressao(sqlite3* db, KorvaLibrary& library, const HostOptions& options, const QString& captura,
                      QTextStream& out);

int cmdImprime(const QStringList& args, const HostOptions& options, const QString& captura);
