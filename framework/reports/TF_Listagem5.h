// Second-generation listing of a grid. The grid is read as one of three kinds, as the browse windows
// hold it: a data grid (every column, hidden ones too), a table view (every column) or a banded table
// view (visible columns only); alignment follows each column's field type.
#pragma once

#include "framework/reports/TF_Relatorio_Default5.h"

class DBGrid;

class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    enum class GridKind { DataGrid, TableView, BandedTableView };

    TF_Listagem5();

    ReportBand* ColumnHeaderBand1 = nullptr;
    ReportBand* DetailBand1 = nullptr;

    /// A grid without a dataset adds nothing.
    void CriaRelatorio(DBGrid* Grid, GridKind kind = GridKind::DataGrid);
};
