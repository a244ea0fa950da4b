/*
 * Builds a fixed-size dialog with OK and Cancela buttons on a first-generation tool bar. Each
 * button calls a virtual handler, so a descendant's override runs without connecting the button
 * again.
 */
#include "framework/TFilter.h"

#include "framework/FormToolBar.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

TFilter::TFilter(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TFilter::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::First);
    setCaption(QStringLiteral("Filter"));
    ToolBar1 = bar.ToolBar1;
    B_OK = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&OK"), QString(), 67);
    B_Cancela = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Cancela"), QString(), 67);
    // The tool bar has already widened a button whose glyph and caption need more than 67.
    B_OK->setFixedHeight(25);
    B_Cancela->setFixedHeight(25);
    connect(B_OK, &SpeedButton::clicked, this, guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &SpeedButton::clicked, this, guarded([this] { B_CancelaClick(); }));
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
}

void TFilter::B_OKClick()
{
    // Closing this way doesn't accept the dialog, so its result can't tell OK from Cancela. A
    // descendant has to record the user's choice itself before calling this handler.
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}
