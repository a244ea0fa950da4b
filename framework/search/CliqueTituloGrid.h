// Sorts any grid over a query by a click on a column title.
#pragma once

#include <QString>

class DBGrid;
class GridColumn;

/// Orders the grid's query by the clicked column: ascending, or descending when that ascending order
/// is already in force. Only the statement's own ORDER BY is replaced (one inside a sub-query, a
/// literal or a comment is left alone), so its conditions and parameter values stay. When the
/// ordered statement fails, shows "Erro no filtro!" and puts the old statement back. Nothing happens
/// when the grid's dataset is not a query.
void CliqueTituloGrid(DBGrid& grid, const GridColumn* coluna);

/// The statement ordered by the column as above; raises DbError for a text that does not parse.
QString OrdenaPorColuna(const QString& sql, const QString& coluna);
