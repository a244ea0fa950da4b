// Base of the print-options windows: a tool bar with Visualiza, Imprime and Sair. A descendant puts
// its option controls under the tool bar (in the window's layout) and overrides B_VisualizaClick and
// B_ImprimeClick, or assigns EventoVisualizaFilho/EventoImprimeFilho; both run behind a guard that
// ignores a second press while one is still running.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrintDialog;
class QPrinter;
class QVBoxLayout;
class SpeedButton;
class ToolBar;

class TF_Print_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    /// A guarded button's handler is running.
    bool BotaoClicado = false;
    /// What the guarded buttons run; they start as calls of B_VisualizaClick and B_ImprimeClick.
    std::function<void(QObject* Sender)> EventoVisualizaFilho;
    std::function<void(QObject* Sender)> EventoImprimeFilho;

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Visualiza = nullptr;
    SpeedButton* B_Imprime = nullptr;
    QWidget* ToolButton1 = nullptr;
    SpeedButton* B_Sair = nullptr;
    /// Items without handlers of their own; a descendant wires what it needs.
    QMenu* PopupMenu1 = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    /// Created on first use by B_ConfiguraClick, with page numbers enabled.
    QPrintDialog* PrintDialog1 = nullptr;
    /// The printer PrintDialog1 configures.
    QPrinter& Printer();
    /// The window's layout, under the tool bar: option controls go here.
    QVBoxLayout* optionsLayout() const { return m_layout; }

    void ExecutaVisualizacao(QObject* Sender);
    void ExecutaImpressao(QObject* Sender);

    virtual void FormShow();
    void B_SairClick();
    /// Runs the printer dialog (for descendants that add a B_Configura button).
    void B_ConfiguraClick();

protected:
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);

    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();

    QVBoxLayout* m_layout = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};
