// korva-host retorno: the host's return window on a bank's return file, read through the bank's
// return entry point; the grid's rows are printed as tab-separated text.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct HostOptions;
struct sqlite3;

/// Runs ex_processar_retorno_<banco> on arquivo and prints the grid, the mode, the caption and
/// whether the process button is enabled. Returns the number of rows read.
int executaRetorno(sqlite3* db, KorvaLibrary& library, const QString& banco, const QString& arquivo, QTextStream& out);

int cmdRetorno(const QStringList& args, const HostOptions& options);
