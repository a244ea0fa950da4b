/*
 * Keeps one guarded pointer to the current data module, so a destroyed module reads as null and
 * DataBase throws KorvaError instead of dereferencing it.
 */
#include "host/LibraryGlobals.h"

#include "host/TDataModule_Library.h"
#include "platform/core/Errors.h"

#include <QPointer>

namespace {
QPointer<TDataModule_Library>& module()
{
    static QPointer<TDataModule_Library> m;
    return m;
}
} // namespace

TDataModule_Library* DataModule_Library()
{
    return module().data();
}

void setDataModule_Library(TDataModule_Library* m)
{
    module() = m;
}

Database& DataBase()
{
    if (!module())
        throw KorvaError(QStringLiteral("A biblioteca não foi inicializada."));
    return module()->Database1;
}
