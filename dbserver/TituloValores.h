// The amounts of a payable or receivable title at a date: settled, open and updated.
#pragma once

#include "dbserver/ReadMemo.h"

#include <QDate>

#include <optional>

struct RoutineContext;

namespace TituloValores {

/// Where a kind of title and its settlements live.
struct Tabelas
{
    /// VALOR, ABATIMENTO, DATA_BAIXA, CODIGO_INDICE of a title, then its charges: MULTA, MORA_DIARIA,
    /// VALOR_JUROS, DESCONTO, ... of a payable title (atualizadoPagar); MULTA, MORA_DIARIA, DESCONTO,
    /// DATA_DESCONTO, DATA_VENCIMENTO of a receivable one.
    ReadMemo::Keyed titulo;
    /// DATA, VALOR_BRUTO and the settlement currency (null: the title's) of every settlement of a title.
    ReadMemo::Keyed liquidacoes;
};
extern const Tabelas kPagar;
extern const Tabelas kReceber;

/// Gross amount settled up to the day (inclusive), in currency indice (the title's when not
/// given), each settlement converted at the rates of its own day. Nothing when there is no title.
std::optional<double> liquidado(const RoutineContext& ctx, const Tabelas& t, qint64 titulo, const QDate& ate,
                                std::optional<qint64> indice = std::nullopt);
/// VALOR − ABATIMENTO − the amount settled up to the day, never below 0; 0 once settled by then.
/// In the title's currency, or in the national currency at that day's rate when emNacional.
std::optional<double> aberto(const RoutineContext& ctx, const Tabelas& t, qint64 titulo, const QDate& em,
                             bool emNacional = false);
/// The amount a payable title costs when paid on that day (see the rule in the source).
std::optional<double> atualizadoPagar(const RoutineContext& ctx, qint64 titulo, const QDate& em);
/// Net amount of every payment of a payable title (bank payments and payment rows); 0 when none.
double pagoPagar(const RoutineContext& ctx, qint64 titulo);

} // namespace TituloValores
