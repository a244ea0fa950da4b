// Second-generation base of the small option dialogs: OK and Cancela first take the focus away from
// the control being typed in (so it commits its text and runs its exit handler), then close with the
// OK or cancel result.
#pragma once

#include "framework/Form.h"

#include <QHash>

#include <functional>

class EnterAsTab;
class SpeedButton;
class ToolBar;

class TFilter5 : public Form
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr; // OK
    SpeedButton* SpeedButton1 = nullptr; // Cancela
    /// Exit handlers of the dialog's edits, run when the focus leaves them through OK or Cancela.
    QHash<QWidget*, std::function<void(QWidget*)>> OnExit;

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

protected:
    /// Enter moves to the next control (memos included); in a data grid to the next column.
    EnterAsTab* KeyPreview = nullptr;

private:
    void CreateControls();
    void semControleAtivo();
};
