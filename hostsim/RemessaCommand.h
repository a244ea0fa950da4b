// korva-host remessa: the host's send-to-bank run of one electronic payment through a bank's entry point.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct HostOptions;
struct sqlite3;

/// Exit codes: 0 the file was generated and the payment marked sent, 2 the run was cancelled,
/// 1 an error (also a file the written-file check rejected).
int executaRemessa(sqlite3* db, KorvaLibrary& library, const QString& banco, double pagamento, const QString& dir,
                   QTextStream& out);

int cmdRemessa(const QStringList& args, const HostOptions& options);
