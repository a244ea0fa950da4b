#include "platform/ui/CamposDB.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"

#include <QString>

DBEdit* novoDBEdit(DataSource* ds, const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(campo));
    e->setFixedWidth(largura);
    return e;
}

DBText* novoDBText(DataSource* ds, const char* campo, int largura, QFrame::Shape moldura)
{
    auto* t = new DBText;
    t->setDataSource(ds);
    t->setDataField(QString::fromUtf8(campo));
    if (largura > 0)
        t->setMinimumWidth(largura);
    t->setFrameShape(moldura);
    return t;
}
