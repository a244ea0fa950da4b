/*
 * Runs the modal preview window. Execute stores the report and enters the dialog's loop; showEvent
 * resets the state and gives NumEdit1 the focus, and that focus event loads the prepared report
 * into ppViewer1. NumEdit1 is also the keyboard centre: the event filter on it turns keys into
 * scrolling and page changes, which is why the zoom list hands the focus back to it. ppViewer1
 * reports page and status changes by signal, and these refresh NumEdit1 and L_Status.
 */
#include "framework/reports/TF_Preview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One scroll of Page Up / Page Down, in scroll increments.
constexpr int kPageScrollSteps = 10;

// AdrockComboBox1Change depends on this order: the first three entries are recognised by index,
// and every later one must be a whole number followed by a single % sign.
const QStringList kZoomItems = {
    QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
    QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
    QStringLiteral("100%"), QStringLiteral("150%"),
};

SpeedButton* toolButton(ToolBar* bar, const QString& caption, const QString& hint)
{
    auto* button = new SpeedButton(caption);
    button->setHint(hint);
    bar->addControl(button);
    return button;
}
} // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    CreateControls();
    CreateMenu();
}

void TF_Preview::CreateControls()
{
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);

    ToolBar1 = new ToolBar(this);
    B_Sair = toolButton(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = toolButton(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    ToolBar1->addSeparator();
    SpeedButton3 = toolButton(ToolBar1, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = toolButton(ToolBar1, QStringLiteral("<"), QStringLiteral("Página anterior"));
    SpeedButton5 = toolButton(ToolBar1, QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = toolButton(ToolBar1, QStringLiteral(">|"), QStringLiteral("Última página"));
    ToolBar1->addSeparator();
    Label1 = new QLabel(QStringLiteral("Paginação"));
    ToolBar1->addControl(Label1);
    NumEdit1 = new CurrencyEdit;
    NumEdit1->setDecimalPlaces(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    ToolBar1->addControl(NumEdit1);
    Label2 = new QLabel(QStringLiteral("Zoom"));
    ToolBar1->addControl(Label2);
    AdrockComboBox1 = new QComboBox;
    AdrockComboBox1->addItems(kZoomItems);
    ToolBar1->addControl(AdrockComboBox1);

    ppViewer1 = new ReportPreview(this);
    // This window has its own tool bar and status line.
    for (QWidget* own : std::initializer_list<QWidget*>{
             ppViewer1->B_Primeira, ppViewer1->B_Anterior, ppViewer1->B_Proxima, ppViewer1->B_Ultima,
             ppViewer1->E_Pagina, ppViewer1->B_ZoomMais, ppViewer1->B_ZoomMenos, ppViewer1->B_Largura,
             ppViewer1->B_PaginaInteira, ppViewer1->B_Imprime, ppViewer1->B_SalvaPdf, ppViewer1->L_Status})
        own->hide();
    // Starts with the viewer's current status text; after that, statusChanged keeps this label up
    // to date in place of the hidden one.
    L_Status = new QLabel(ppViewer1->L_Status->text(), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    // The stretch of 1 gives the viewer the spare height, while the bar and the status line keep
    // theirs.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Preview::B_SairClick));
    connect(B_Imprime, &SpeedButton::clicked, this, guarded(this, &TF_Preview::B_ImprimeClick));
    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Preview::SpeedButton3Click));
    connect(SpeedButton4, &SpeedButton::clicked, this, guarded(this, &TF_Preview::SpeedButton4Click));
    connect(SpeedButton5, &SpeedButton::clicked, this, guarded(this, &TF_Preview::SpeedButton5Click));
    connect(SpeedButton6, &SpeedButton::clicked, this, guarded(this, &TF_Preview::SpeedButton6Click));
    // Connected after addItems, because filling an empty combo box moves its index from -1 to 0
    // and would call the handler while the window is half built.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, guarded(this, &TF_Preview::AdrockComboBox1Change));
    connect(ppViewer1, &ReportPreview::pageChanged, this, guarded(this, &TF_Preview::ppViewer1PageChange));
    connect(ppViewer1, &ReportPreview::statusChanged, this, guarded(this, &TF_Preview::ppViewer1StatusChange));
    NumEdit1->installEventFilter(this);
}

void TF_Preview::CreateMenu()
{
    PopupMenu1 = new QMenu(this);
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // On the window too, so the shortcuts work without opening the menu.
    addActions(PopupMenu1->actions());
    // The menu entries press the buttons instead of calling the handlers, so both routes share the
    // guarded connections made in CreateControls.
    connect(Imprime1, &QAction::triggered, this, [this] { B_Imprime->Click(); });
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->Click(); });
}

void TF_Preview::Execute(Report& report)
{
    // Only the address is kept, so the report must outlive the modal loop below.
    Relatorio = &report;
    exec();
}

void TF_Preview::FormShow()
{
    // Each showing starts unprepared, so a window used again loads the newly bound report.
    Executed = false;
    // Without the blocker, a change of index would run AdrockComboBox1Change, which also moves the
    // focus. The fit is applied directly below because an index already at 0 would send no signal.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->fitWidth();
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; resetting then would lose the zoom and prepare the report again.
    if (event->spontaneous())
        return;
    // Must come before the focus change: FormShow clears Executed, and NumEdit1Enter does nothing
    // while it is still true from an earlier showing.
    FormShow();
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter()
{
    // The focus comes back here after each zoom choice, so the flag keeps the report from being
    // prepared again.
    if (Executed || !Relatorio)
        return;
    ppViewer1->setDocument(Relatorio->Prepare());
    // Set only after Prepare and setDocument succeed; if either raises, the next focus on the edit
    // tries again.
    Executed = true;
}

// Serves both the Enter key and leaving the edit, so a typed page takes effect either way.
void TF_Preview::irParaPagina()
{
    ppViewer1->setPage(static_cast<int>(NumEdit1->Value()));
    // A page out of range stays where it was: show where that is.
    NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::NumEdit1Exit()
{
    irParaPagina();
}

QScrollBar* TF_Preview::vertical() const
{
    return ppViewer1->scrollArea()->verticalScrollBar();
}

QScrollBar* TF_Preview::horizontal() const
{
    return ppViewer1->scrollArea()->horizontalScrollBar();
}

// The result becomes the event filter's answer: true keeps the key from the edit, so arrows, Home
// and End scroll the page and do not move the text cursor.
bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    QScrollBar* v = vertical();
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
        // Scrolls within the page first and changes page only from the very top. With a single
        // step of 20 a press moves 200, and the scroll bar stops at its minimum, so from 150 the
        // first press reaches the top and the second opens the previous page.
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - kPageScrollSteps * v->singleStep());
        } else if (ppViewer1->currentPage() > 1) {
            ppViewer1->priorPage();
            // The maximum is read after the page change and puts the view at the bottom, so
            // reading upwards continues where it left off.
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // When the whole page fits, minimum and maximum are equal and each press goes straight to
        // the next page.
        if (v->value() < v->maximum())
            v->setValue(v->value() + kPageScrollSteps * v->singleStep());
        else
            ppViewer1->nextPage(); // a new page starts at its top
        return true;
    case Qt::Key_Home:
        // With Ctrl the key moves through the document, without it only within the page shown.
        ctrl ? ppViewer1->firstPage() : v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        ctrl ? ppViewer1->lastPage() : v->setValue(v->maximum());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    case Qt::Key_Left:
        horizontal()->setValue(horizontal()->value() - horizontal()->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal()->setValue(horizontal()->value() + horizontal()->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::AdrockComboBox1Change()
{
    const int index = AdrockComboBox1->currentIndex();
    // An index of -1, no selection, matches no branch and leaves the zoom alone.
    if (index == 0) {
        ppViewer1->fitWidth();
    } else if (index == 1) {
        ppViewer1->fitPage();
    } else if (index == 2) {
        ppViewer1->setZoomPercent(100);
    } else if (index > 2) {
        QString percent = AdrockComboBox1->currentText();
        // Drops the % sign: "75%" becomes "75" and sets a zoom of 75.
        percent.chop(1);
        ppViewer1->setZoomPercent(percent.toInt());
    }
    // Gives the focus back so the page and scroll keys work again right after a zoom choice.
    NumEdit1->setFocus();
}

void TF_Preview::ppViewer1PageChange(int page)
{
    // Setting the value does not navigate, as irParaPagina runs only on Enter or on leaving the
    // edit, so viewer and edit cannot call each other in a loop.
    NumEdit1->setValue(page);
}

void TF_Preview::ppViewer1StatusChange(const QString& status)
{
    L_Status->setText(status);
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->print();
}

void TF_Preview::B_SairClick()
{
    close();
}

void TF_Preview::SpeedButton3Click()
{
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click()
{
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click()
{
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click()
{
    ppViewer1->lastPage();
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NumEdit1)
        return QDialog::eventFilter(watched, event);
    // The focus cases break out to the base call, so the edit still receives those events after
    // the handler has run.
    switch (event->type()) {
    case QEvent::FocusIn:
        guarded(this, &TF_Preview::NumEdit1Enter)();
        break;
    case QEvent::FocusOut:
        guarded(this, &TF_Preview::NumEdit1Exit)();
        break;
    case QEvent::ShortcutOverride: {
        // Ctrl+Z is the zoom list here, not the edit's undo.
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt offers a shortcut to the focused widget first, and accepting it would claim the key.
        // Ignoring the event and returning true stops the edit from doing so, which leaves Ctrl+Z
        // to the Zoom1 action.
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Consumed here, so Enter goes to the typed page and does not reach the dialog, where it
        // could press a default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded([this] { irParaPagina(); })();
            return true;
        }
        bool handled = false;
        guarded([&] { handled = NumEdit1KeyDown(key->key(), key->modifiers()); })();
        // False passes the key on to the edit, which is how digits still get typed.
        return handled;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns at once, unlike exec; the chosen entry arrives later through its triggered
    // signal.
    PopupMenu1->popup(event->globalPos());
}
