// Listing of what a data grid shows: one column per visible grid column, built by CriaRelatorio.
// The caller sets QRLabel1's caption, previews the report and frees it.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

class DBGrid;

class TF_Listagem : public TF_Relatorio_Default
{
public:
    TF_Listagem();

    ReportBand* ColumnHeaderBand1 = nullptr;
    ReportBand* DetailBand1 = nullptr;

    /// Takes the grid's dataset and its visible columns; a grid without a dataset adds nothing.
    void CriaRelatorio(DBGrid* Grid);
};
