#include "platform/ui/DataAwareControl.h"

#include <QApplication>
#include <QWidget>

void DataAwareControl::commitFocused(QWidget* window)
{
    // The focus may sit on an inner part of a compound control (the edit of a combo box).
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (window && w->window() != window->window())
            return;
        if (auto* control = dynamic_cast<DataAwareControl*>(w)) {
            control->UpdateRecord();
            return;
        }
        if (w->isWindow())
            return;
    }
}
