/*
 * Builds a dialog with an OK and a cancel button and ends it with the matching modal result. Both
 * click handlers go through semControleAtivo before setting the result, so text still being typed
 * is dealt with while the dialog is open.
 */
#include "framework/TFilter5.h"

#include "framework/FormToolBar.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

TFilter5::TFilter5(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TFilter5::CreateControls()
{
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("Filter5"));
    ToolBar1 = bar.ToolBar1;
    SpeedButton2 = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&OK"), QString());
    SpeedButton1 = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Cancela"), QString());
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = false, .gridAdvancesColumn = true});
}

void TFilter5::semControleAtivo()
{
    // The control is kept in a local because focusWidget() no longer returns it once clearFocus
    // has run.
    QWidget* active = focusWidget();
    if (!active)
        return;
    DataAwareControl::commitFocused(this);
    active->clearFocus();
    // A control without an entry yields an empty function, which the test skips. The handler runs
    // last, after the commit and the loss of focus.
    if (const auto handler = OnExit.value(active))
        handler(active);
}

void TFilter5::SpeedButton2Click()
{
    semControleAtivo();
    setModalResult(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    semControleAtivo();
    setModalResult(QDialog::Rejected);
}
