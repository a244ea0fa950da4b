// The base of the list windows: a grid over a query, new/alter/delete/filter/print/exit with the
// user's rights applied, title-click sorting and the refresh of one cached row by its key.
#pragma once

#include "framework/Form.h"

class DBGrid;
class GridColumn;
class Query;
class QAction;
class QMenu;
class SpeedButton;
class ToolBar;

/// Sorts the grid's query ascending by the column's field (statement cut at its ORDER BY marker, or
/// wrapped as a subquery).
void CliqueTituloEntryGrid(DBGrid* Grid, GridColumn* Column);
/// Puts the database values into table's current row, read through sql (table's statement, or the one
/// it was opened from) filtered by the key column pChaveUnica: nothing is written, the row has no
/// pending change afterwards and the other rows keep theirs. A row being edited is posted first with
/// nothing able to write it. Does nothing when the key is no longer found.
void AtualizaLinhaDoBanco(Query& table, const QString& sql, const QString& pChaveUnica);

class TF_EntryGrid2 : public Form
{
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    Query* MainTableFiltro = nullptr;
    /// The grid the listing is built from; descendants set it before calling B_PrintClick.
    DBGrid* Grid = nullptr;
    /// Alternative sources of the listing: a table view (every column) and a banded view.
    DBGrid* cxGridTV = nullptr;
    DBGrid* cxGridBandTV = nullptr;
    Query* MainTable = nullptr;
    QString Log_Korva;

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Novo = nullptr;
    SpeedButton* B_Altera = nullptr;
    SpeedButton* B_Exclui = nullptr;
    SpeedButton* B_Filtro = nullptr;
    SpeedButton* B_Print = nullptr;
    SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Permisses1 = nullptr;

    void SetMaintableFiltro(Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    /// Applies the last filter again, hidden, with Condicao as the extra condition.
    void AplicaFiltro(const QString& Condicao);
    /// Reloads the current row of MainTable from the database by its unique key, without writing;
    /// the cached changes of the other rows stay pending.
    void AtualizaValueFields(const QString& pChaveUnica);

    void FormShow() override;
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    /// The filter builder on MainTableFiltro; the query reopens only when the statement or one of
    /// its values changed.
    virtual void B_FiltroClick();
    /// The listing of Grid (or of a grid view), previewed.
    virtual void B_PrintClick();
    virtual void B_SairClick();
    /// Title-click sorting that toggles between ascending and descending.
    void OnCliqueTitulo(DBGrid* grid, GridColumn* Column);

private:
    void CreateControls();
    void filtra(const QString& condicaoExtra, bool oculto);
};
