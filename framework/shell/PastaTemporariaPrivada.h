// A temporary folder only this user can enter, created on first use and removed at library exit.
// Files taken out of the database for the desktop go here, never into the shared temporary folder.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

/// The folder's path (created with owner-only rights on first call); raises KorvaError when it cannot be made.
QString PastaTemporariaPrivada();
/// Removes the folder and everything in it; the next call to PastaTemporariaPrivada makes a new one.
void LiberaPastaTemporariaPrivada();

/// The last component of a stored or typed name, without what a file name cannot hold (control
/// characters, ':', leading dots and blanks, trailing dots and blanks), at most 200 characters;
/// padrao when nothing is left.
QString NomeArquivoSeguro(const QString& nome, const QString& padrao);

/// A file made anew in pasta and opened for writing, readable by its owner only. The name keeps only
/// its last component, without the characters a file name cannot hold; when it is taken, " (2)",
/// " (3)", ... go before the extension. Whatever already has a name (a file, a link) is never opened
/// nor followed. Raises KorvaError when no file can be made.
std::unique_ptr<QFile> CriaArquivoNovo(const QString& pasta, const QString& nome);
