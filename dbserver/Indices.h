// Currency index values: the national currency is worth 1, any other index its latest value.
#pragma once

#include <QDate>

#include <optional>

struct RoutineContext;

namespace Indices {

/// The configuration's MOEDA_NACIONAL (index 1 when not configured).
qint64 nacional(const RoutineContext& ctx);
/// 1 for the national currency; else the latest KORVA_FIN.COTACAO_INDICE value on or before the
/// day; nothing when the index has no value yet.
std::optional<double> valor(const RoutineContext& ctx, qint64 indice, const QDate& day);
/// amount, in index from, expressed in index to at the rates of that day; unchanged when the two
/// are the same or a rate is unknown.
double converte(const RoutineContext& ctx, double amount, qint64 from, qint64 to, const QDate& day);

} // namespace Indices
