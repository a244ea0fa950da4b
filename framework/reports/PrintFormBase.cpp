/*
 * Builds the print-options window over either of two root classes. The constructor fills the tool
 * bar in display order, connects the buttons and ends with FormCreate. A click on Visualiza or
 * Imprime passes through ExecutaVisualizacao or ExecutaImpressao to runPrintButton, which calls
 * the matching Evento function. Both share BotaoClicado, so a running preview also holds back
 * printing, and the reverse.
 */
#include "framework/reports/PrintFormBase.h"

#include "framework/TF_Global_Form.h"
#include "framework/TF_Global_Form5.h"
#include "framework/reports/PrintButtonGuard.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 87;
} // namespace

template <class Root>
PrintFormBase<Root>::PrintFormBase(const PrintFormLook& look, QWidget* parent)
    : Root(parent), m_generation(look.generation)
{
    this->setObjectName(look.objectName);
    this->setCaption(QStringLiteral("Relatorio"));
    B_Visualiza = addButton(QStringLiteral("&Visualiza"), look.visualizaHint);
    B_Imprime = addButton(QStringLiteral("&Imprime"), look.imprimeHint);
    for (const PrintFormButtonText& text : look.hiddenButtons) {
        SpeedButton* button = addButton(text.caption, text.hint);
        button->hide();
        m_hiddenButtons << button;
    }
    ToolButton1 = addToolDivider(this->ToolBar1);
    B_Sair = addButton(QStringLiteral("&Sair"), look.sairHint);

    m_options = new QVBoxLayout;
    this->ClientLayout()->addLayout(m_options);
    // A single border: the window keeps the size its controls ask for.
    this->ClientLayout()->setSizeConstraint(QLayout::SetFixedSize);

    QObject::connect(B_Visualiza, &SpeedButton::clicked, this, guarded([this] { ExecutaVisualizacao(B_Visualiza); }));
    QObject::connect(B_Imprime, &SpeedButton::clicked, this, guarded([this] { ExecutaImpressao(B_Imprime); }));
    QObject::connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = look.memoKeepsEnter, .gridAdvancesColumn = true});
    FormCreate();
}

template <class Root>
PrintFormBase<Root>::~PrintFormBase()
{
    // The dialog refers to the printer, which goes first.
    delete PrintDialog1;
}

template <class Root>
SpeedButton* PrintFormBase<Root>::addButton(const QString& caption, const QString& hint)
{
    return addToolButton(this->ToolBar1, m_generation, caption, hint, kButtonWidth);
}

template <class Root>
void PrintFormBase<Root>::FormCreate()
{
    // The Evento functions are still empty here and runPrintButton skips an empty handler, so a
    // Visualiza or Imprime click delivered by this call runs nothing.
    QCoreApplication::processEvents();
    // Virtual calls through the lambdas: they reach the descendant's handlers once it is built.
    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    BotaoClicado = false;
}

template <class Root>
QPrinter& PrintFormBase<Root>::Printer()
{
    // Later calls return the same object, so what the user sets in PrintDialog1 applies to
    // whatever a descendant prints through Printer().
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

template <class Root>
void PrintFormBase<Root>::ExecutaVisualizacao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoVisualizaFilho, Sender);
}

template <class Root>
void PrintFormBase<Root>::ExecutaImpressao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoImprimeFilho, Sender);
}

template <class Root>
void PrintFormBase<Root>::B_SairClick()
{
    this->close();
}

template <class Root>
void PrintFormBase<Root>::B_ConfiguraClick()
{
    if (!PrintDialog1) {
        // The dialog keeps a pointer to the printer, so m_printer must not be replaced while the
        // dialog exists.
        PrintDialog1 = new QPrintDialog(&Printer(), this);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    PrintDialog1->exec();
}

// The member bodies live in this .cpp, so only the roots instantiated here link; a window over
// another root needs its own line.
template class PrintFormBase<TF_Global_Form>;
template class PrintFormBase<TF_Global_Form5>;
