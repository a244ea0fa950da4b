/*
 * Gives the second-generation window its exit button, exit action and Enter key handling. The
 * action clicks the button, whose handler closes the window, so there is a single exit path.
 */
#include "framework/TF_Single_Form5.h"

#include "framework/FormToolBar.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCoreApplication>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    CreateControls();
    FormCreate();
}

void TF_Single_Form5::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    const ExitControls exit = createExitControls(*this, ToolBar1, FormGeneration::Second,
                                                 QStringLiteral("Fechar a tela"), 65, QStringLiteral("&Sair"));
    B_Sair = exit.B_Sair;
    PopupMenu3 = exit.PopupMenu3;
    Sair1 = exit.Sair1;
    connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));
    connect(Sair1, &QAction::triggered, this, guarded(this, &TF_Single_Form5::Sair1Click));
    // Unlike the first-generation window, a memo keeps Enter here, so users can type new lines in
    // it.
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->Click();
}

void TF_Single_Form5::FormCreate()
{
    // Pending events are dispatched before any derived constructor body runs, so handlers
    // triggered here can't rely on controls that a descendant creates.
    QCoreApplication::processEvents();
}
