#include "framework/reports/TF_Print_Form.h"

#include "framework/reports/PrintButtonGuard.h"
#include "framework/shell/ShellRoutines.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 87;

SpeedButton* toolButton(ToolBar* bar, const QString& caption, const QString& hint)
{
    auto* button = new SpeedButton(caption);
    button->setHint(hint);
    button->setFixedWidth(kButtonWidth);
    bar->addControl(button);
    return button;
}
} // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    CreateControls();
    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    EnterAsTab::install(this, {.memoKeepsEnter = false});
}

TF_Print_Form::~TF_Print_Form()
{
    // The dialog refers to the printer, which goes first.
    delete PrintDialog1;
}

void TF_Print_Form::CreateControls()
{
    setWindowTitle(QStringLiteral("Relatorio"));
    ToolBar1 = new ToolBar(this);
    B_Visualiza = toolButton(ToolBar1, QStringLiteral("&Visualiza"), QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = toolButton(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    ToolButton1 = ToolBar1->addSeparator();
    B_Sair = toolButton(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));

    PopupMenu1 = new QMenu(this);
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(ToolBar1);
    // A single border: the window keeps the size its controls ask for.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(B_Visualiza, &SpeedButton::clicked, this, guarded([this] { ExecutaVisualizacao(B_Visualiza); }));
    connect(B_Imprime, &SpeedButton::clicked, this, guarded([this] { ExecutaImpressao(B_Imprime); }));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Print_Form::B_SairClick));
}

QPrinter& TF_Print_Form::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void TF_Print_Form::ExecutaVisualizacao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoVisualizaFilho, Sender);
}

void TF_Print_Form::ExecutaImpressao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoImprimeFilho, Sender);
}

void TF_Print_Form::FormShow()
{
    B_Imprime->setEnabled(PermiteAcaoFormulario(objectName(), QStringLiteral("print")));
    B_Visualiza->setEnabled(PermiteAcaoFormulario(objectName(), QStringLiteral("print")));
}

void TF_Print_Form::B_SairClick()
{
    close();
}

void TF_Print_Form::B_ConfiguraClick()
{
    if (!PrintDialog1) {
        PrintDialog1 = new QPrintDialog(&Printer(), this);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    PrintDialog1->exec();
}

void TF_Print_Form::B_VisualizaClick(QObject* /*Sender*/) {}

void TF_Print_Form::B_ImprimeClick(QObject* /*Sender*/) {}

void TF_Print_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_Print_Form::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}
