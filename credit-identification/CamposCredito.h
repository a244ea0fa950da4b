// The data-bound edit and text the credit identification windows lay out field by field.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"

#include <QFrame>

namespace CamposCredito {

/// An edit of campo on ds, largura pixels wide.
inline DBEdit* edit(DataSource* ds, const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(QLatin1String(campo));
    e->setFixedWidth(largura);
    return e;
}

/// A framed read-only text of campo on ds, at least largura pixels wide.
inline DBText* texto(DataSource* ds, const char* campo, int largura)
{
    auto* t = new DBText;
    t->setDataSource(ds);
    t->setDataField(QLatin1String(campo));
    t->setMinimumWidth(largura);
    t->setFrameShape(QFrame::StyledPanel);
    return t;
}

} // namespace CamposCredito
