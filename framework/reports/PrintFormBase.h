// What both generations of print-options windows share on top of their root window: Visualiza and
// Imprime behind a guard that ignores a second press while one runs, the exit button, the printer
// set-up and Enter acting as Tab. A generation differs only in the texts and the hidden buttons of
// PrintFormLook.
#pragma once

#include "framework/FormToolBar.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class EnterAsTab;
class QObject;
class QPrintDialog;
class QPrinter;
class QVBoxLayout;
class QWidget;
class SpeedButton;

struct PrintFormButtonText
{
    QString caption;
    QString hint;
};

struct PrintFormLook
{
    QString objectName;
    FormGeneration generation = FormGeneration::First;
    QString visualizaHint;
    QString imprimeHint;
    QString sairHint;
    /// Created hidden between Imprime and the divider, for descendants to show.
    QList<PrintFormButtonText> hiddenButtons;
    /// Enter in a memo makes a new line instead of moving on.
    bool memoKeepsEnter = false;
};

template <class Root>
class PrintFormBase : public Root
{
public:
    ~PrintFormBase() override;

    /// A guarded button's handler is running.
    bool BotaoClicado = false;
    /// What the guarded buttons run; they start as calls of B_VisualizaClick and B_ImprimeClick.
    std::function<void(QObject* Sender)> EventoVisualizaFilho;
    std::function<void(QObject* Sender)> EventoImprimeFilho;

    SpeedButton* B_Visualiza = nullptr;
    SpeedButton* B_Imprime = nullptr;
    QWidget* ToolButton1 = nullptr;
    SpeedButton* B_Sair = nullptr;
    /// Created on first use by B_ConfiguraClick, with page numbers enabled.
    QPrintDialog* PrintDialog1 = nullptr;
    /// The printer PrintDialog1 configures.
    QPrinter& Printer();
    /// Under the tool bar: option controls go here.
    QVBoxLayout* optionsLayout() const { return m_options; }

    void ExecutaVisualizacao(QObject* Sender);
    void ExecutaImpressao(QObject* Sender);

    /// Closes the window.
    virtual void B_SairClick();
    /// Runs the printer dialog (for descendants that add a B_Configura button).
    void B_ConfiguraClick();
    /// Lets pending window messages be processed, then puts the guards in place.
    void FormCreate();

protected:
    PrintFormBase(const PrintFormLook& look, QWidget* parent);

    virtual void B_VisualizaClick(QObject* /*Sender*/) {}
    virtual void B_ImprimeClick(QObject* /*Sender*/) {}

    /// The buttons of PrintFormLook::hiddenButtons, in that order.
    QList<SpeedButton*> m_hiddenButtons;
    EnterAsTab* KeyPreview = nullptr;

private:
    SpeedButton* addButton(const QString& caption, const QString& hint);

    FormGeneration m_generation;
    QVBoxLayout* m_options = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};
