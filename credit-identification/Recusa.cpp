/*
 * Both overloads end in Abort(), so no statement after a call to them runs.
 */
#include "credit-identification/Recusa.h"

#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"

void Recusa(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

void Recusa(const char* texto)
{
    Recusa(QString::fromUtf8(texto));
}
