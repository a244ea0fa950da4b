/*
 * Adds search, detail, print and chart buttons to the second-generation window and sorts a grid's
 * query by a clicked column. A title click arrives with the column alone; the first CliqueTitulo
 * finds the grid that owns it and hands both to the second, which reaches the query through the
 * grid's data source.
 */
#include "framework/TF_Consult_Form5.h"

#include "framework/FormToolBar.h"
#include "framework/TitleClickSort.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QPrintDialog>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    CreateControls();
}

void TF_Consult_Form5::CreateControls()
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    constexpr auto gen = FormGeneration::Second;
    addToolDivider(ToolBar1);
    B_Localiza = addToolButton(ToolBar1, gen, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = addToolButton(ToolBar1, gen, QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = addToolButton(ToolBar1, gen, QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = addToolButton(ToolBar1, gen, QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->hide();
    PrintDialog1 = new QPrintDialog(this);
    // The lambda makes a virtual call at click time, so a descendant's override runs without a new
    // connection.
    connect(B_Localiza, &SpeedButton::clicked, this, guarded([this] { B_LocalizaClick(); }));
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget* active = focusWidget())
        active->clearFocus();
}

// Columns are matched by address, so two grids showing the same field are not confused. A column
// that belongs to no grid under this window is ignored.
void TF_Consult_Form5::CliqueTitulo(GridColumn* Column)
{
    for (DBGrid* grid : findChildren<DBGrid*>())
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (&grid->Columns(i) == Column) {
                CliqueTitulo(grid, Column);
                return;
            }
}

void TF_Consult_Form5::CliqueTitulo(DBGrid* grid, GridColumn* Column)
{
    // A grid without a source, a source without a dataset and a dataset of another type all give
    // null here, and so the same error.
    auto* query = grid->DataSource() ? dynamic_cast<Query*>(grid->DataSource()->DataSet()) : nullptr;
    if (!query)
        throw KorvaError(QStringLiteral("A grade não mostra uma consulta."));
    sortQueryByField(*query, Column->FieldName());
}
