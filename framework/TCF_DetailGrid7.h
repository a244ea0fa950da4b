// Third-generation record dialog frame: the buttons and menus only; saving is the descendant's.
#pragma once

#include "framework/TCF_Global_Form7.h"

#include <functional>

class QAction;
class QMenu;
class SpeedButton;

class TCF_DetailGrid7 : public TCF_Global_Form7
{
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);

    SpeedButton* B_Novo = nullptr;
    SpeedButton* B_Grava = nullptr;
    QFrame* Template_Separator2 = nullptr;
    SpeedButton* B_Sair = nullptr;
    QMenu* Detail_PopupMenu = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* Child_PopupMenu = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    /// The window's show handler, run again by B_Novo when set.
    std::function<void()> OnShow;

    void B_NovoClick();
    void B_SairClick();
    void FormShow() override;
};
