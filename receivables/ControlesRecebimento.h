// The small widgets the receipt dialogs (bank and post-dated cheque) build their boxes from.
#pragma once

#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QString>

namespace ControlesRecebimento {

inline QLabel* rotulo(const QString& t, int largura = 0)
{
    auto* l = new QLabel(t);
    if (largura)
        l->setMinimumWidth(largura);
    return l;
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
