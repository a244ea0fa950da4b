/*
 * Builds the tool buttons and two menus of a record dialog and wires those it handles itself.
 * Showing the window and clicking B_Novo both run the OnShow handler, while B_Grava gets no click
 * handler here. The menu actions for new and save click the matching button, so a descendant has
 * one place to attach its work.
 */
#include "framework/TCF_DetailGrid7.h"

#include "framework/FormToolBar.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QMenu>

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent) : TCF_Global_Form7(parent)
{
    setCaption(QStringLiteral("CF_DetailGrid7"));
    B_Novo = addToolButton(ToolBar1, FormGeneration::Third, QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"));
    B_Grava = addToolButton(ToolBar1, FormGeneration::Third, QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = addToolDivider(ToolBar1);
    B_Sair = addToolButton(ToolBar1, FormGeneration::Third, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    Detail_PopupMenu = new QMenu(this);
    // With onWindow the action also joins the window's own actions, so its shortcut works while
    // the menu is closed.
    const auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& key, bool onWindow) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(key);
        if (onWindow)
            addAction(a);
        return a;
    };
    Novo1 = item(Detail_PopupMenu, QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), true);
    Grava1 = item(Detail_PopupMenu, QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S), true);
    N1 = Detail_PopupMenu->addSeparator();
    Sair1 = item(Detail_PopupMenu, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4), true);
    Child_PopupMenu = new QMenu(this);
    // These three pass false and stay out of the window's own actions, unlike the Insert and
    // Ctrl+S entries above.
    Adiciona1 = item(Child_PopupMenu, QStringLiteral("&Adiciona"), QKeySequence(Qt::CTRL | Qt::Key_Insert), false);
    Modifica1 = item(Child_PopupMenu, QStringLiteral("&Modifica"), QKeySequence(Qt::CTRL | Qt::Key_Return), false);
    Exclui1 = item(Child_PopupMenu, QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), false);

    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TCF_DetailGrid7::B_NovoClick));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TCF_DetailGrid7::B_SairClick));
    connect(Novo1, &QAction::triggered, this, guarded([this] { B_Novo->Click(); }));
    // Goes through the button, so the handler a descendant connects to B_Grava serves the shortcut
    // too.
    connect(Grava1, &QAction::triggered, this, guarded([this] { B_Grava->Click(); }));
}

void TCF_DetailGrid7::B_NovoClick()
{
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (OnShow)
        OnShow();
}

void TCF_DetailGrid7::B_SairClick()
{
    close();
}

void TCF_DetailGrid7::FormShow()
{
    if (OnShow)
        OnShow();
}
