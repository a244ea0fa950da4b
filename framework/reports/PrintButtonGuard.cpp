/*
 * Runs a button's handler behind a flag owned by the caller; the local object's destructor lowers
 * that flag on every way out.
 */
#include "framework/reports/PrintButtonGuard.h"

#include <QWidget>

void runPrintButton(QWidget* window, bool& busy, const std::function<void(QObject* Sender)>& handler, QObject* sender)
{
    if (QWidget* focused = window->focusWidget())
        focused->clearFocus();
    if (busy)
        return;
    busy = true;
    struct Release
    {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy};
    if (handler)
        handler(sender);
}
