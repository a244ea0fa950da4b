/*
 * Makes a date edit bound to a field; it gets no parent here, so the caller must place it or own
 * it.
 */
#include "platform/ui/CampoDataDB.h"

#include "platform/ui/DBDateEdit.h"

#include <QString>

DBDateEdit* novoDBDateEdit(DataSource* ds, const char* campo, int largura)
{
    auto* d = new DBDateEdit;
    d->setDataField(QString::fromUtf8(campo));
    d->setDataSource(ds);
    d->setFixedWidth(largura);
    return d;
}
