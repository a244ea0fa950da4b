/*
 * Adds the exit button, its menu action and the Enter key handling to the first-generation window.
 * Both exit routes end in the virtual B_SairClick, so an override serves the button and the menu
 * alike.
 */
#include "framework/TF_Single_Form.h"

#include "framework/FormToolBar.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCoreApplication>

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent)
{
    CreateControls();
    FormCreate();
}

void TF_Single_Form::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    const ExitControls exit = createExitControls(*this, ToolBar1, FormGeneration::First,
                                                 QStringLiteral("Cerra la pantalla"), 80, QStringLiteral("&Salir"));
    B_Sair = exit.B_Sair;
    PopupMenu3 = exit.PopupMenu3;
    Sair1 = exit.Sair1;
    connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));
    connect(Sair1, &QAction::triggered, this, guarded(this, &TF_Single_Form::Sair1Click));
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = false, .gridAdvancesColumn = true});
}

void TF_Single_Form::Sair1Click()
{
    // Goes through the button's click instead of closing directly, so the handler connected to
    // B_Sair runs.
    B_Sair->Click();
}

void TF_Single_Form::FormCreate()
{
    // Runs inside the base constructor, so events handled here meet a window whose derived part
    // isn't constructed yet.
    QCoreApplication::processEvents();
}
