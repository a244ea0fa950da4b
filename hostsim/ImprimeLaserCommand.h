// korva-host imprime BANCO --laser: the boleto engine's laser path for the listed invoices.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct HostOptions;
struct sqlite3;

/// Lists --notas under key 9, clicks the engine's hidden laser button, writes each boleto as a PDF in
/// --dir (and the first previewed page as captura, when given) and prints the our-numbers drawn.
void executaImpressaoLaser(sqlite3* handle, KorvaLibrary& library, const HostOptions& options, const QString& captura,
                           QTextStream& out);
