// The data controls and small widgets the payable-title detail window builds its tabs from.
#pragma once

#include "payables/ControlesTitulo.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QString>

namespace ControlesTituloPagar {

using ControlesTitulo::linha;
using ControlesTitulo::pesquisa;
using ControlesTitulo::rotulo;
using ControlesTitulo::s;

inline DBDateEdit* dataEdit(DataSource* ds, const char* campo)
{
    auto* d = new DBDateEdit;
    d->setDataSource(ds);
    d->setDataField(s(campo));
    d->setFixedWidth(90);
    return d;
}

// A menu item that clicks its button, only while the button can be clicked.
inline QAction* itemMenu(QWidget* alvo, QMenu* menu, const char* texto, const QKeySequence& tecla, SpeedButton* botao)
{
    QAction* a = menu->addAction(s(texto));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    alvo->addAction(a);
    if (botao)
        QObject::connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled() && botao->isVisible())
                botao->Click();
        });
    return a;
}
} // namespace ControlesTituloPagar
