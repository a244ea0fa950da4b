// Undoing a posted liquidation of receivable titles (see LiquidacaoCancelamento.cpp).
#pragma once

#include "dbserver/RoutineContext.h"

/// True when liquidation id was posted: a title line of it has effected rows.
bool transacaoEfetuada(const RoutineContext& ctx, qint64 id);

/// Undoes what the posting of liquidation id wrote and deletes the transaction; raises ORA-20001,
/// changing nothing, when something built on the posting since. Runs in the caller's transaction.
void cancelaTransacaoEfetuada(const RoutineContext& ctx, qint64 id);
