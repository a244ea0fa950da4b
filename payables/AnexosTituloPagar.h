// Attachments of a payable title: storing a file with its row, and opening a stored one safely.
#pragma once

#include <QByteArray>
#include <QString>

class Database;

struct AnexoTitulo
{
    /// 0 for a new attachment: the save takes the next value of the sequence.
    qint64 id = 0;
    qint64 sequencialTitulo = 0;
    QString descricao;
    /// The file's name without folder.
    QString nomeArquivo;
};

/// The name a stored file may take on disk: base name only, without separators, "..", or control
/// characters; "anexo" when nothing usable is left.
QString NomeArquivoSeguro(const QString& nomeArmazenado);

/// True for programs, scripts and launchers, by name or by content: they are never handed to the desktop.
bool ArquivoExecutavel(const QString& nome, const QByteArray& conteudo);

/// The message of a missing mandatory field (file name first, then description); empty when both are set.
QString FaltaCampoAnexo(const QString& nomeArquivo, const QString& descricao);

/// The whole file; raises KorvaError "Não foi possível ler o arquivo ..." when it cannot be read.
QByteArray LeArquivoAnexo(const QString& caminho);

/// Sets the stored content of an attachment row (inside the caller's transaction, if any).
void GravaConteudoAnexo(Database& db, qint64 idAnexo, const QByteArray& conteudo);

/// Stores the row and, when arquivoAnexado is set, the file's content, all in one transaction (joining
/// the caller's). The file is read before anything is written, so an unreadable file stores nothing.
/// The mandatory-field errors are raised as KorvaError with the window's texts. Returns the row's key.
qint64 GravaAnexoTitulo(Database& db, AnexoTitulo anexo, const QString& arquivoAnexado);

/// Writes the attachment's content into the private temporary folder and opens it with the desktop;
/// an executable is written (without execute rights) but not opened, and a warning says so.
/// Returns the written path, empty when the attachment does not exist.
QString AbreAnexoTitulo(Database& db, qint64 idAnexo);

/// The same for a goods-receipt note's own attachment.
QString AbreAnexoNotaEntrada(Database& db, qint64 idAnexo);
