// Merging PDF files into one, with the qpdf library.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Merges the PDF files of arquivos, all pages of each in list order, into the user's
/// temporary folder + destino (replacing a file of that name) and sets caminho to that
/// path. A missing or unreadable input raises KorvaError naming the file, as does an empty
/// list or a failed write. On failure caminho is left as it was and no half-written result
/// exists: the result is written under a temporary name and renamed when complete.
void JuntaPDF(const QStringList& arquivos, const QString& destino, QString& caminho);

/// The same merge kept in memory, for a caller that writes the result where and how it must;
/// nome names the result in error messages.
QByteArray JuntaPDFEmMemoria(const QStringList& arquivos, const QString& nome);
