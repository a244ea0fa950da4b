// Base of the small option dialogs (period choice, copy and print options): OK and Cancela on a tool
// bar, both closing with the cancel result; descendants do their work in their own OK handler and
// call this one afterwards.
#pragma once

#include "framework/Form.h"

class EnterAsTab;
class SpeedButton;
class ToolBar;

class TFilter : public Form
{
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_OK = nullptr;
    SpeedButton* B_Cancela = nullptr;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    /// Enter moves to the next control; in a data grid to the next column; a memo keeps Enter.
    EnterAsTab* KeyPreview = nullptr;

private:
    void CreateControls();
};
