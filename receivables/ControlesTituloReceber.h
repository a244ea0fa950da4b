// The data controls and small widgets the receivable-title detail window builds its tabs from. The
// data controls are made unbound: the window binds them to the register's title later.
#pragma once

#include "payables/ControlesTitulo.h"
#include "platform/ui/CamposDB.h"

#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QString>

namespace ControlesTituloReceber {

using ControlesTitulo::linha;
using ControlesTitulo::pesquisa;
using ControlesTitulo::rotulo;
using ControlesTitulo::s;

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

} // namespace ControlesTituloReceber
