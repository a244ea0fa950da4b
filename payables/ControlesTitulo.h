// The small widgets both title detail windows (payable and receivable) build their tabs from.
#pragma once

#include "platform/ui/CamposDB.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QString>

#include <initializer_list>

namespace ControlesTitulo {

inline QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

/// The "..." search button of a field, answering F3.
inline SpeedButton* pesquisa()
{
    return botaoDePesquisa(QStringLiteral("Pesquisa (F3)"), 24);
}

inline QLabel* rotulo(const char* t, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(s(t));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Puts the widgets in a row, left to right, and the rest of the row empty.
inline QWidget* linha(std::initializer_list<QWidget*> widgets)
{
    return linhaDeControles(widgets);
}

} // namespace ControlesTitulo
