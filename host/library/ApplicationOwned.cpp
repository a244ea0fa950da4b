#include "host/library/ApplicationOwned.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace ApplicationOwned {

namespace {
// Never destroyed: the library's unload runs after the process's static destructors, and must still
// find the list (empty or not) intact.
QList<QPointer<QWidget>>& windows()
{
    static auto* list = new QList<QPointer<QWidget>>;
    return *list;
}
} // namespace

void adopt(QWidget* window)
{
    windows().removeAll(nullptr);
    if (!owns(window))
        windows().append(window);
}

void release(QWidget* window)
{
    windows().removeAll(window);
}

bool owns(const QWidget* window)
{
    for (const auto& w : windows())
        if (w == window)
            return true;
    return false;
}

void destroyAll()
{
    auto list = std::exchange(windows(), {});
    if (!QCoreApplication::instance())
        return;
    for (const auto& w : list)
        delete w.data();
}

} // namespace ApplicationOwned
