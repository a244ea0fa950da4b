// Small pieces the bank registry's windows share: their texts are UTF-8 literals, and their record
// dialogs build edits bound to one data source.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"

#include <QString>

namespace ControlesBanco {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

/// An edit of `campo` on `ds`, `largura` pixels wide.
inline DBEdit* editCampo(DataSource* ds, const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(s(campo));
    e->setFixedWidth(largura);
    return e;
}

} // namespace ControlesBanco
