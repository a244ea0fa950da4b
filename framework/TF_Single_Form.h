// First-generation window with the exit button, the exit menu on Esc and Enter acting as Tab.
#pragma once

#include "framework/TF_Global_Form.h"

class EnterAsTab;
class QAction;
class QMenu;
class SpeedButton;

class TF_Single_Form : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

    SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    /// Clicks B_Sair, so that a descendant's own exit handling runs.
    void Sair1Click();
    /// Lets pending window messages be processed; runs at creation.
    void FormCreate();

protected:
    /// Enter moves to the next control; in a data grid to the next column. A memo gets no new line.
    EnterAsTab* KeyPreview = nullptr;

private:
    void CreateControls();
};
