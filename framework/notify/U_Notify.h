// Queuing of e-mail notifications and the checks and texts around it; usable without the window.
#pragma once

#include "framework/notify/TNotificacoes.h"

#include <QString>

/// The mail type (TIPO_MAIL) of a notification process: "FI" (1), "CP" (2), otherwise "PE".
QString TipoMailProcesso(double idProcesso);
/// Whether the process preloads recipient addresses (only processes with a type of their own).
bool ProcessoTemTipoMail(double idProcesso);
/// The name of a mail type as the address search lists it.
QString NomeTipoMail(const QString& tipo);
/// The same names as an SQL expression over coluna (a column or expression of the caller's, never user text).
QString NomeTipoMailSql(const QString& coluna);

/// Every tag's variavel (case-insensitive) replaced by its valor, tags in order.
QString SubstituiVariavelMensagem(const TEntidade::Tags& tags, const QString& texto);
/// Size of a file in bytes; -1 when it is not found.
qint64 TamanhoArquivoBytes(const QString& arquivo);
QString getTamanhoArquivoFormatado(const QString& caminho);
QString FormataTamanhoArquivo(qint64 bytes);
bool ValidaEmail(const QString& texto);

/// Warns about the first notification lacking message, sender, subject or a valid address.
bool validarListaDeEmail(const TListaNotificacoes& lista);
/// Remembers every new recipient address in KORVA_VEN.ENTIDADE_EMAIL; never fails.
void GravaEmailsEntidade(const TListaNotificacoes& lista);
/// Queues every notification with its attachments; the outcome of the last one written.
bool notificar(TListaNotificacoes& lista);
