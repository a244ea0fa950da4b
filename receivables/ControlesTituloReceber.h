// The data controls and small widgets the receivable-title detail window builds its tabs from. The
// data controls are made unbound: the window binds them to the register's title later.
#pragma once

#include "platform/ui/CamposDB.h"

#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QString>

namespace ControlesTituloReceber {

inline QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

inline DBEdit* edit(const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataField(s(campo));
    e->setFixedWidth(largura);
    return e;
}

inline DBText* texto(const char* campo, int largura)
{
    auto* t = new DBText;
    t->setDataField(s(campo));
    t->setMinimumWidth(largura);
    t->setFixedHeight(24);
    t->setFrameShape(QFrame::StyledPanel);
    return t;
}

inline DBDateEdit* dataEdit(const char* campo)
{
    auto* d = new DBDateEdit;
    d->setDataField(s(campo));
    d->setFixedWidth(100);
    return d;
}

inline SpeedButton* pesquisa()
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, 24);
    b->setHint(QStringLiteral("Pesquisa (F3)"));
    return b;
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

} // namespace ControlesTituloReceber
