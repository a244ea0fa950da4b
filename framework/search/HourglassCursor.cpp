/*
 * Pushes a wait cursor on construction and pops it on destruction, but only where a QApplication
 * is running.
 */
#include "framework/search/HourglassCursor.h"

#include <QApplication>

HourglassCursor::HourglassCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

HourglassCursor::~HourglassCursor()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
}
