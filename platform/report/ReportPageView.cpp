/*
 * Draws the current page of a document it does not own, centred on nothing but a fixed border.
 * Page size in millimetres times the scale gives the widget's size, so a new document or scale
 * resizes it, while a new index only repaints.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/ReportDocument.h"

#include <QPainter>

namespace {
constexpr int kBorder = 8;
}

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::gray);
    setPalette(pal);
}

void ReportPageView::setDocument(const ReportDocument* document)
{
    // Only the pointer is kept: the document must outlive its use here.
    m_document = document;
    m_index = 0;
    resize(sizeHint());
    update();
}

void ReportPageView::setPageIndex(int index)
{
    m_index = index;
    update();
}

void ReportPageView::setScale(double pxPerMm)
{
    m_scale = pxPerMm;
    resize(sizeHint());
    update();
}

QSize ReportPageView::pagePixels() const
{
    if (!m_document)
        return {};
    return QSize(qRound(m_document->pageSize.width() * m_scale), qRound(m_document->pageSize.height() * m_scale));
}

QSize ReportPageView::sizeHint() const
{
    return pagePixels() + QSize(2 * kBorder, 2 * kBorder);
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    // setPageIndex stores any index; out-of-range ones are caught here and leave the grey
    // background.
    if (!m_document || m_index < 0 || m_index >= m_document->pageCount())
        return;
    QPainter p(this);
    const QRectF page(QPointF(kBorder, kBorder), QSizeF(pagePixels()));
    p.fillRect(page.translated(3, 3), Qt::darkGray);
    p.fillRect(page, Qt::white);
    m_document->paintPage(p, m_index, page);
}
