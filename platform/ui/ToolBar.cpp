/*
 * Lays its direct children in a row, taking their order from their present x positions rather than
 * from a list. It filters the events of added controls and arranges again when one is shown or
 * hidden.
 */
#include "platform/ui/ToolBar.h"

#include <QEvent>

#include <algorithm>

ToolBar::ToolBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(26);
}

void ToolBar::addControl(QWidget* control)
{
    int right = 0;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != control && !w->isHidden())
            right = std::max(right, w->geometry().right() + 1);
    control->setParent(this);
    // setParent hides the control and moves it to the corner, so the move and the show must follow
    // it.
    control->move(right, 0);
    control->installEventFilter(this);
    control->show();
    arrange();
}

QWidget* ToolBar::addSeparator(int width)
{
    auto* gap = new QWidget;
    gap->setFixedSize(width, height());
    addControl(gap);
    return gap;
}

void ToolBar::arrange()
{
    QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Hiding B in A, B, C moves C to B's x; on that tie the stable sort keeps the child order, so
    // B returns before C.
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    int left = 0;
    for (QWidget* w : controls) {
        if (w->isHidden())
            continue;
        w->move(left, 0);
        left += w->width();
    }
    updateGeometry();
}

QSize ToolBar::sizeHint() const
{
    int right = 0;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            right = std::max(right, w->geometry().right() + 1);
    return {right, height()};
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        && watched->parent() == this)
        arrange();
    return QWidget::eventFilter(watched, event);
}
