// Second-generation consult window: the search button, the consult buttons, a print dialog, and
// sorting a grid by a click on a column title.
#pragma once

#include "framework/TF_Single_Form5.h"

class DBGrid;
class GridColumn;
class QPrintDialog;

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    SpeedButton* B_Localiza = nullptr;
    SpeedButton* b_detalhe = nullptr;
    SpeedButton* b_imprime = nullptr;
    SpeedButton* b_grafico = nullptr;
    QPrintDialog* PrintDialog1 = nullptr;

    /// Takes the focus from the active control, so that an edit being typed in commits its text;
    /// descendants call it first, then search.
    virtual void B_LocalizaClick();
    /// Sorts the grid that shows Column by its field (a grid of this window over a Query).
    /// Descendants call it from their grids' TitleClick.
    void CliqueTitulo(GridColumn* Column);
    void CliqueTitulo(DBGrid* grid, GridColumn* Column);

private:
    void CreateControls();
};
