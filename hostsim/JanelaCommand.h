// korva-host janela NOME [BANCO] [--titulo K] [--captura ARQUIVO.png]: opens a window of the library by its class
// name (the library's window registry) or one of the four window entry points by its exported name.
#pragma once

#include <QStringList>

struct HostOptions;

/// Takes "--captura ARQUIVO" or "--captura=ARQUIVO" out of args; empty when absent.
QString takeCapturaOption(QStringList& args);
/// Exit 0 shown, 1 an entry point the library does not export (or a failure), 2 an unknown name.
/// --titulo K: the receivable title the library's register is opened on for the boleto windows (the
/// first one charged by a bank by default).
int cmdJanela(const QStringList& args, const HostOptions& options, const QString& captura);
