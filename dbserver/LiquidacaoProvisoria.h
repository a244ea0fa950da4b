// Dropping a provisional liquidation of receivable titles (see PkgLiquidacaoTitulo.cpp).
#pragma once

#include "dbserver/RoutineContext.h"

/// Deletes the items, payment-type rows, title rows and header of liquidation id; nothing for 0, an
/// unknown key, a posted transaction or an offsetting's. Runs in the caller's transaction.
void cancelaTransacaoProvisoria(const RoutineContext& ctx, qint64 id);
