/*
 * Builds the first-generation top tool bar through createFormToolBar and keeps the returned
 * widgets in public members, so derived windows can add buttons to ToolBar1.
 */
#include "framework/TF_Global_Form.h"

#include "framework/FormToolBar.h"

TF_Global_Form::TF_Global_Form(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TF_Global_Form::CreateControls()
{
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::First);
    Panel_ToolBar = bar.Panel_ToolBar;
    Panel_TopToolBar = bar.Panel_TopToolBar;
    ToolBar1 = bar.ToolBar1;
    Bevel_Panel = bar.Bevel_Panel;
}

void TF_Global_Form::B_SairClick()
{
    close();
}
