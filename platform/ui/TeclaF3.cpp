/*
 * Makes the action a child of the field, so both are deleted together.
 */
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

QAction* TeclaF3(QWidget* campo)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    return f3;
}
