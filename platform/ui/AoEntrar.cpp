/*
 * Watches a widget's focus through an event filter that is the widget's own child, so nobody else
 * has to delete it.
 */
#include "platform/ui/AoEntrar.h"

#include <QEvent>

namespace {

class FiltroEntrada : public QObject
{
public:
    FiltroEntrada(QWidget* w, std::function<void()> handler) : QObject(w), m_handler(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_handler();
        // Returning false lets the widget still handle the event, after the handler has run.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void aoEntrar(QWidget* w, std::function<void()> handler)
{
    w->installEventFilter(new FiltroEntrada(w, std::move(handler)));
}
