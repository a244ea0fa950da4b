/*
 * Shows a finished document one page at a time, with controls for paging, zoom, printing and PDF.
 * setDocument takes the document over and gives the page view a pointer to it. Navigation goes
 * through setPage and scale changes through applyZoom; both refresh the status through
 * updateStatus. The zoom mode decides whether a resize computes the scale again.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPageView.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Must stay ascending: zoomIn takes the first larger step and zoomOut walks the list backwards.
constexpr int kZoomSteps[] = {10, 25, 50, 75, 100, 150, 200, 300};

QToolButton* button(QWidget* parent, QLayout* layout, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

} // namespace

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    // Comes after CreateControls because it writes to the status label created there.
    updateStatus();
}

void ReportPreview::fitWindowToScreen(QWidget& window, const QSize& preferred)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // With no screen at all the preferred size counts as the room, so the plain resize below is
    // taken.
    const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(), preferred);
    if (room.width() >= preferred.width() && room.height() >= preferred.height()) {
        window.resize(preferred);
        return;
    }
    // Each dimension is cut on its own: 1000x800 on an available 1366x728 becomes 1000x728 before
    // the window is maximized.
    window.resize(preferred.boundedTo(room.size()));
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void ReportPreview::CreateControls()
{
    auto* bar = new QHBoxLayout;
    B_Imprime = button(this, bar, QStringLiteral("Imprime"), QStringLiteral("Imprimir o relatório"));
    B_SalvaPdf = button(this, bar, QStringLiteral("PDF"), QStringLiteral("Salvar em PDF"));
    B_Primeira = button(this, bar, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = button(this, bar, QStringLiteral("<"), QStringLiteral("Página anterior"));
    E_Pagina = new QSpinBox(this);
    E_Pagina->setToolTip(QStringLiteral("Ir para a página ..."));
    E_Pagina->setAlignment(Qt::AlignCenter);
    bar->addWidget(E_Pagina);
    B_Proxima = button(this, bar, QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = button(this, bar, QStringLiteral(">|"), QStringLiteral("Última página"));
    B_ZoomMenos = button(this, bar, QStringLiteral("-"), QStringLiteral("Diminuir zoom"));
    B_ZoomMais = button(this, bar, QStringLiteral("+"), QStringLiteral("Aumentar zoom"));
    B_Largura = button(this, bar, QStringLiteral("Largura"), QStringLiteral("Largura da Página"));
    B_PaginaInteira = button(this, bar, QStringLiteral("Inteira"), QStringLiteral("Página Inteira"));
    bar->addStretch();

    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    // The view was created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    L_Status = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(L_Status);

    connect(B_Primeira, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(B_Anterior, &QToolButton::clicked, this, [this] { priorPage(); });
    connect(B_Proxima, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(B_Ultima, &QToolButton::clicked, this, [this] { lastPage(); });
    // editingFinished waits for Enter or loss of focus, so typing 12 does not jump to page 1 on
    // the way.
    connect(E_Pagina, &QSpinBox::editingFinished, this, [this] { setPage(E_Pagina->value()); });
    connect(B_ZoomMais, &QToolButton::clicked, this, [this] { zoomIn(); });
    connect(B_ZoomMenos, &QToolButton::clicked, this, [this] { zoomOut(); });
    connect(B_Largura, &QToolButton::clicked, this, [this] { fitWidth(); });
    connect(B_PaginaInteira, &QToolButton::clicked, this, [this] { fitPage(); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { print(); });
    connect(B_SalvaPdf, &QToolButton::clicked, this, [this] { savePdf(); });
}

void ReportPreview::setDocument(ReportDocument document)
{
    m_document = std::move(document);
    // The view points at this object's own member, so its address stays the same between
    // documents; the call is still needed to return the view to its first page and resize it.
    m_view->setDocument(&m_document);
    E_Pagina->setRange(pageCount() > 0 ? 1 : 0, pageCount());
    // Page 0 matches no real page, so setPage(1) does not stop at its same-page check. An empty
    // document stays at 0.
    m_page = 0;
    setPage(1);
    applyZoom();
    updateStatus();
}

void ReportPreview::setPage(int page)
{
    if (pageCount() == 0)
        return;
    // Clamping lets priorPage and nextPage pass a number beyond either end: nextPage on page 5 of
    // 5 asks for 6, gets 5 and stops at the check below.
    page = std::clamp(page, 1, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    m_view->setPageIndex(page - 1);
    // setValue does not raise editingFinished, so this does not call back into setPage.
    E_Pagina->setValue(page);
    m_scroll->verticalScrollBar()->setValue(0);
    updateStatus();
    emit pageChanged(page);
}

double ReportPreview::screenPxPerMm() const
{
    // At 96 dpi this is 96 / 25.4, about 3.78 pixels per millimetre.
    return logicalDpiX() / kMmPerInch;
}

int ReportPreview::zoomPercent() const
{
    // Worked out from the view's actual scale rather than m_percent, so it is also right in the
    // two fitting modes.
    return qRound(m_view->scale() / screenPxPerMm() * 100.0);
}

void ReportPreview::setZoomPercent(int percent)
{
    // Leaves any fitting mode, so later resizes keep the chosen percentage.
    m_zoomMode = ZoomMode::Percent;
    m_percent = std::clamp(percent, 5, 800);
    applyZoom();
}

void ReportPreview::zoomIn()
{
    // Starts from the percentage on screen: a fitted 83% goes to 100, and 100 goes to 150. From
    // 300 up no step is larger and nothing changes.
    const int current = zoomPercent();
    for (int step : kZoomSteps)
        if (step > current) {
            setZoomPercent(step);
            return;
        }
}

void ReportPreview::zoomOut()
{
    // The mirror of zoomIn: 83% goes to 75, and at 10 or below nothing changes.
    const int current = zoomPercent();
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < current) {
            setZoomPercent(*it);
            return;
        }
}

void ReportPreview::fitWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    applyZoom();
}

void ReportPreview::fitPage()
{
    m_zoomMode = ZoomMode::WholePage;
    applyZoom();
}

void ReportPreview::applyZoom()
{
    const QSizeF page = m_document.pageSize;
    // The 20 pixels cover the view's 8-pixel border on both sides and leave 4 spare.
    const QSize room = m_scroll->viewport()->size() - QSize(20, 20);
    double scale = screenPxPerMm() * m_percent / 100.0;
    // The floor of 50 pixels keeps the scale positive when the viewport is tiny. A room of 800
    // pixels for a 210 mm page gives about 3.81 pixels per millimetre.
    if (m_zoomMode == ZoomMode::PageWidth)
        scale = std::max(room.width(), 50) / page.width();
    else if (m_zoomMode == ZoomMode::WholePage)
        scale = std::min(std::max(room.width(), 50) / page.width(), std::max(room.height(), 50) / page.height());
    m_view->setScale(scale);
    updateStatus();
}

void ReportPreview::updateStatus()
{
    const QString status = pageCount() == 0
                               ? QStringLiteral("Nenhuma página")
                               : QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount());
    // Also called on each zoom change; comparing first means statusChanged is emitted only when
    // the text differs.
    if (L_Status->text() == status)
        return;
    L_Status->setText(status);
    emit statusChanged(status);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fixed percentage does not depend on the window's size.
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Until the first showing the scroll area has not been laid out, so a zoom that follows its
    // size was computed for a placeholder viewport: compute it again now that it is real.
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

void ReportPreview::print()
{
    // A handler replaces the printer dialog altogether.
    if (OnPrint) {
        OnPrint(m_document);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // The upper bound stays at least 1, so an empty document still gives a valid range.
    dialog.setMinMax(1, std::max(pageCount(), 1));
    if (dialog.exec() == QDialog::Accepted)
        m_document.print(printer);
}

bool ReportPreview::savePdf()
{
    // The document's title becomes the suggested file name.
    const QString suggested = (m_document.title.isEmpty() ? QStringLiteral("Relatorio") : m_document.title)
                              + QStringLiteral(".pdf");
    const auto path = SaveFileName(QStringLiteral("Salvar PDF"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (!path)
        return false;
    m_document.writePdf(*path);
    return true;
}
