// The remittance inconsistency log: one committed row per inconsistency found in an item.
#pragma once

#include <QString>

class Database;

/// Inserts one row into KORVA_FIN.LOG_REMESSA_PAGFOR and commits it at once, so that it survives
/// whatever the run does later. sequencial is the title key (0 for a transfer), codigo the supplier.
void GravaLogRemessaPagfor(Database& db, const QString& mensagem, double sequencial, double codigo);
