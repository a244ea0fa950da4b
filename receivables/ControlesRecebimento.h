// The small widgets the receipt and liquidation dialogs build their boxes from.
#pragma once

#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace ControlesRecebimento {

inline QLabel* rotulo(const QString& t, int largura = 0)
{
    auto* l = new QLabel(t);
    if (largura)
        l->setMinimumWidth(largura);
    return l;
}

/// Controls side by side at their natural widths, the rest of the line left empty.
inline QWidget* linha(std::initializer_list<QWidget*> ws)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget* c : ws)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

/// The "..." search button beside a box; F3 in the box clicks it.
inline SpeedButton* pesquisa()
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, 22);
    b->setHint(QStringLiteral("Pesquisa (F3)"));
    return b;
}

} // namespace ControlesRecebimento
