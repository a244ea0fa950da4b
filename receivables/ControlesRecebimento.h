// The small widgets the receipt and liquidation dialogs build their boxes from.
#pragma once

#include "platform/ui/CamposDB.h"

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
    return linhaDeControles(ws);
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
