/*
 * Paints one row of outlined cells lined up with the grid's header sections, either one cell per
 * visible column or one per run of columns sharing a band. Nothing is cached: paintEvent asks the
 * header for positions and the model for texts each time, so the strip needs a repaint whenever
 * either changes.
 */
#include "platform/ui/DBGridStrip.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

DBGridStrip::DBGridStrip(Kind kind, DBGrid* grid) : QWidget(grid), m_kind(kind), m_grid(grid)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DBGridStrip::sizeHint() const
{
    return {100, fontMetrics().height() + 6};
}

// index is a band number for Bands but a logical column for Footers.
QString DBGridStrip::textOf(int index) const
{
    if (m_kind == Bands)
        return m_grid->Bands().value(index);
    return m_grid->model()->footerText(index);
}

void DBGridStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const QTableView* view = m_grid->View();
    const QHeaderView* header = view->horizontalHeader();
    // Section positions are relative to the header, which sits inside the view's frame.
    const int origin = mapFrom(m_grid, view->mapTo(m_grid, header->pos())).x();
    const DataSetTableModel* model = m_grid->model();
    p.setPen(palette().color(QPalette::Mid));

    auto cellRect = [&](int logical) {
        // drawRect paints its right and bottom lines one pixel outside the rectangle. height() - 1
        // keeps the bottom line visible, and a cell at x 80, 60 wide, ends on x 140, where its
        // neighbour starts.
        return QRect(origin + header->sectionViewportPosition(logical), 0, header->sectionSize(logical), height() - 1);
    };
    auto drawText = [&](const QRect& r, const QString& text, Qt::Alignment alignment) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(3, 0, -3, 0), int(alignment | Qt::AlignVCenter), text);
    };

    if (m_kind == Footers) {
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            // With no rows, index(0, logical) is invalid and data() returns nothing, so the footer
            // falls back to right alignment.
            const Qt::Alignment a = model->data(model->index(0, logical), Qt::TextAlignmentRole)
                                        .value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
            drawText(cellRect(logical), textOf(logical), a ? a : Qt::AlignRight);
        }
        return;
    }
    // Neighbouring visible columns of the same band share one caption.
    int band = -1;
    QRect span;
    // Columns with a negative band leave a gap without caption.
    auto flush = [&] {
        if (band >= 0 && span.isValid())
            drawText(span, textOf(band), Qt::AlignHCenter);
    };
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const int b = model->column(logical).Band();
        const QRect r = cellRect(logical);
        // Bands 0, 0, 1, 0 give three captions, as only adjacent columns merge; hidden ones do not
        // break a run.
        if (b == band && span.isValid()) {
            span = span.united(r);
            continue;
        }
        flush();
        band = b;
        span = r;
    }
    // A run is drawn when the next one starts, so the last needs its own flush.
    flush();
}
