// Base of the print-options windows: a tool bar with Visualiza, Imprime and Sair. A descendant puts
// its option controls into optionsLayout() and overrides B_VisualizaClick and B_ImprimeClick, or
// assigns EventoVisualizaFilho/EventoImprimeFilho; both run behind a guard that ignores a second
// press while one is still running.
#pragma once

#include "framework/TF_Global_Form.h"
#include "framework/reports/PrintFormBase.h"

// Built once, in PrintFormBase.cpp.
extern template class PrintFormBase<TF_Global_Form>;

class QAction;
class QMenu;

class TF_Print_Form : public PrintFormBase<TF_Global_Form>
{
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);

    /// Items without handlers of their own; a descendant wires what it needs.
    QMenu* PopupMenu1 = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    /// Enables Imprime and Visualiza as the user's rights for printing this window allow.
    void FormShow() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
};
