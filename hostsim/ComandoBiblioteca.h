// How a korva-host command runs the library over a database file.
#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

class KorvaLibrary;
struct HostOptions;
struct sqlite3;

/// Opens banco, hands the session off, binds the library to it (DBSync), runs corpo and releases the
/// library (LibExit); corpo's result is the command's exit code.
int executaComBiblioteca(const QString& banco, const HostOptions& options,
                         const std::function<int(sqlite3* db, KorvaLibrary& library, QTextStream& out)>& corpo);
