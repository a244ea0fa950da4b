// The amounts of a received pre-dated cheque (KORVA_FIN.CHEQUE_PRE), shared by KORVA_FIN.PKG_CHEQUE_PRE
// and the routines that settle cheques.
#pragma once

#include <QDate>

#include <optional>

struct RoutineContext;

namespace ChequePre {

/// What is still open of the cheque on the day (every movement when no day is given); nullopt for an
/// unknown cheque. See PkgChequePre.cpp.
std::optional<double> aberto(const RoutineContext& ctx, qint64 cheque, const std::optional<QDate>& em);

} // namespace ChequePre
