/*
 * Sets up the first-generation print window. The texts in kLook go to the shared base class, the
 * constructor then builds the context menu, and FormShow sets the two print buttons by the user's
 * rights.
 */
#include "framework/reports/TF_Print_Form.h"

#include "framework/shell/ShellRoutines.h"
#include "platform/ui/SpeedButton.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {
const PrintFormLook kLook{
    .objectName = QStringLiteral("F_Print_Form"),
    .generation = FormGeneration::First,
    .visualizaHint = QStringLiteral("Exibe o relatório no vídeo"),
    .imprimeHint = QStringLiteral("Imprime o relatório"),
    .sairHint = QStringLiteral("Fecha a tela"),
    .hiddenButtons = {},
    .memoKeepsEnter = false,
};
} // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent) : PrintFormBase<TF_Global_Form>(kLook, parent)
{
    CreateControls();
}

void TF_Print_Form::CreateControls()
{
    // The window is the menu's parent, so Qt deletes the menu and its actions with it.
    PopupMenu1 = new QMenu(this);
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TF_Print_Form::FormShow()
{
    // Both buttons ask for the same "print" right, under the object name held at that moment.
    B_Imprime->setEnabled(PermiteAcaoFormulario(objectName(), QStringLiteral("print")));
    B_Visualiza->setEnabled(PermiteAcaoFormulario(objectName(), QStringLiteral("print")));
}

void TF_Print_Form::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, so the menu must outlive this call.
    PopupMenu1->popup(event->globalPos());
}
