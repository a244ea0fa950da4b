/*
 * Runs a handler when an edit loses the focus. LigaSaida stores it in the dialog's OnExit under
 * the edit and installs a FiltroSaida, which looks it up again at each focus-out, so taking the
 * entry out switches it off.
 */
#include "payables/banks/SaidaCampo.h"

#include "framework/DetailGridBase.h"
#include "platform/ui/ExceptionGuard.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class FiltroSaida : public QObject
{
public:
    FiltroSaida(DetailGridBase& dialogo, QWidget* edit) : QObject(edit), m_dialogo(&dialogo), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The dialog's save takes the handler out while it runs it, so it never runs twice.
        if (watched == m_edit && event->type() == QEvent::FocusOut && m_dialogo && m_dialogo->OnExit.contains(m_edit)) {
            // A copy, so the handler survives a change to OnExit while it runs.
            const auto handler = m_dialogo->OnExit.value(m_edit);
            try {
                handler(m_edit);
            } catch (...) {
                // Qt does not support exceptions thrown out of event handlers, so they end here.
                handleApplicationException(std::current_exception());
            }
        }
        // False lets the edit still process its own focus-out.
        return false;
    }

private:
    QPointer<DetailGridBase> m_dialogo;
    QWidget* m_edit;
};
} // namespace

void LigaSaida(DetailGridBase& dialogo, QWidget* edit, std::function<void()> handler)
{
    dialogo.OnExit.insert(edit, [handler = std::move(handler)](QWidget*) { handler(); });
    edit->installEventFilter(new FiltroSaida(dialogo, edit));
}
