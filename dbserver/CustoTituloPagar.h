// Rewrites the cost distribution lines (KORVA_FIN.CUSTO_TITULO_PAGAR) of a payable title.
#pragma once

#include <QList>
#include <QVariant>

struct RoutineContext;

namespace CustoTituloPagar {

struct Linha
{
    QVariant empenho;
    QVariant objetoCusto;
    double peso = 0; // share of the total, in any unit
};

/// The title's VALOR; raises ORA-20001 when there is no such title.
double valorTitulo(const RoutineContext& ctx, qint64 titulo);
/// Replaces every line of the title by one line per entry, the total split in proportion to the
/// weights, each rounded to the cent and the last one taking what rounding left over. No entries:
/// the title keeps its lines.
void reescreve(const RoutineContext& ctx, qint64 titulo, const QList<Linha>& linhas, double total);

} // namespace CustoTituloPagar
