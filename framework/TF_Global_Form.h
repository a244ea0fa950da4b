// Root of the first generation of windows: the top tool bar and the exit handler.
#pragma once

#include "framework/Form.h"

class Panel;
class QFrame;
class ToolBar;

class TF_Global_Form : public Form
{
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

    /// Closes the window; descendants that override it call it last.
    virtual void B_SairClick();

private:
    void CreateControls();
};
