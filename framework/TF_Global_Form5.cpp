/*
 * Builds the second-generation top tool bar, including its separator panel, and publishes the
 * widgets as members that derived windows use after this constructor returns.
 */
#include "framework/TF_Global_Form5.h"

#include "framework/FormToolBar.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TF_Global_Form5::CreateControls()
{
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    Panel_ToolBar = bar.Panel_ToolBar;
    Panel_TopToolBar = bar.Panel_TopToolBar;
    ToolBar1 = bar.ToolBar1;
    Panel_Separator_1 = bar.Panel_Separator_1;
    Bevel_Panel = bar.Bevel_Panel;
}
