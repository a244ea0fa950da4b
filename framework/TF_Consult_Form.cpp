/*
 * Adds the consult buttons and a print dialog to the first-generation window, leaving their click
 * handling to descendants.
 */
#include "framework/TF_Consult_Form.h"

#include "framework/FormToolBar.h"
#include "platform/ui/SpeedButton.h"

#include <QPrintDialog>

TF_Consult_Form::TF_Consult_Form(QWidget* parent) : TF_Single_Form(parent)
{
    CreateControls();
}

void TF_Consult_Form::CreateControls()
{
    // Adds maximizing to the flags already set. Qt hides a visible window when its flags change,
    // so this belongs in construction.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    constexpr auto gen = FormGeneration::First;
    addToolDivider(ToolBar1);
    b_legenda = addToolButton(ToolBar1, gen, QStringLiteral("&Legenda"), {});
    // Starts hidden, like b_grafico: a window that offers a legend must show the button itself.
    b_legenda->hide();
    b_grafico = addToolButton(ToolBar1, gen, QStringLiteral("&Gráfico"), QStringLiteral("Exibe gráfico"));
    b_grafico->hide();
    b_detalhe = addToolButton(ToolBar1, gen, QStringLiteral("&Detalhes"), QStringLiteral("Exibe detalhes"));
    b_imprime = addToolButton(ToolBar1, gen, QStringLiteral("&Imprime"), QStringLiteral("Imprime os dados"));
    PrintDialog1 = new QPrintDialog(this);
}
