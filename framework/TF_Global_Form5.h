// Root of the second generation of windows: the top tool bar with its separator panel; no handlers.
#pragma once

#include "framework/Form.h"

class Panel;
class QFrame;
class ToolBar;

class TF_Global_Form5 : public Form
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    Panel* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

private:
    void CreateControls();
};
