/*
 * Draws the caption over the frame and keeps the background colour in the palette.
 */
#include "platform/ui/Panel.h"

#include <QPainter>

Panel::Panel(QWidget* parent) : QFrame(parent)
{
}

void Panel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

QColor Panel::Color() const
{
    return palette().color(QPalette::Window);
}

void Panel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without this a child widget does not fill its background, and the parent's would show
    // instead of the colour.
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}
