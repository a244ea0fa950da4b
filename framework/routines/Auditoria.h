// The audit log KORVA.LOG_KORVA and the library-wide switch that enables it.
#pragma once

#include <QString>

/// False when the library loads; the browse windows and the payment window set it; never reset.
extern bool LogAuditoriaAtivo;

/// Writes one audit row (USER, SYSDATE, formulario, acao, log) when the configuration column
/// ativa_log_auditoria is 0, the session user is not the schema owner KORVA and LogAuditoriaAtivo
/// is on. Inside the caller's transaction the row joins it (and goes with a rollback); outside one
/// it is committed at once. A failure of the insert goes to the error window from the event loop
/// (after the caller's handler, and its transaction, ended) and the call returns; reading the
/// configuration or the user raises.
void GravaLogAuditoria(const QString& log, const QString& acao, const QString& formulario);
