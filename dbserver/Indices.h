// Currency index values: the national currency is worth 1, any other index its latest value.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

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
/// Units of index to per unit of index from at the rates of that day (1 when the two are the same).
/// A posting must not guess: a missing rate raises ORA-20001 naming the index and the day.
double fator(const RoutineContext& ctx, qint64 from, qint64 to, const QDate& day);
/// An amount of a receipt or payment row (in its currency moeda) in the title's currency: at the rate
/// the row recorded (cotacao: units of moeda per unit of the title's currency) when it recorded one,
/// else at the rates of the row's day. estrito: a missing rate raises instead of counting 1.
double naMoedaDoTitulo(const RoutineContext& ctx, double amount, qint64 moeda, const QVariant& cotacao, qint64 moedaTitulo,
                       const QDate& day, bool estrito);

} // namespace Indices
