// The "Local" and "Empresa" selectors of the liquidation and cancellation windows: each a drop-down
// list over a company query (CODIGO_EMPRESA, RAZAO_SOCIAL), the query's current row always the one
// the list shows.
#pragma once

#include <QtGlobal>

class QComboBox;
class QHBoxLayout;
class Query;

namespace SeletorEmpresas {

/// "&Local" (label of width larguraRotulo) and its list, then "&Empresa" and its list, both lists of
/// width larguraLista, on a new row; the caller adds what follows and the row's stretch.
QHBoxLayout* CriaLinha(QComboBox*& local, QComboBox*& empresa, int larguraLista, int larguraRotulo);
/// The query reopened and its companies put in the list.
void Carrega(QComboBox* lista, Query* consulta);
/// Both on the company of that code; an unknown code leaves both on the first company.
void Posiciona(QComboBox* lista, Query* consulta, qint64 codigo);
/// The query follows the company chosen in the list.
void Segue(QComboBox* lista, Query* consulta);
/// The code of the query's current company; 0 while it is closed or empty.
qint64 Escolhida(const Query* consulta);

} // namespace SeletorEmpresas
