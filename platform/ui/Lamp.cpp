/*
 * Paints a round light from one stored boolean; setting the value it already has neither repaints
 * nor emits, so two lamps connected to each other settle.
 */
#include "platform/ui/Lamp.h"

#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setFixedSize(16, 16);
}

void Lamp::setLigada(bool ligada)
{
    if (ligada == m_ligada)
        return;
    m_ligada = ligada;
    update();
    emit Change(ligada);
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(m_ligada ? QColor(0, 200, 0) : QColor(90, 40, 40));
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
}
