/*
 * Shows a window owned by the application object and, for a modal show, compares the two clocks,
 * waits for the window to close and deletes it. Ownership is passed on before the server's clock
 * is read, so an exception from that read leaves the window with an owner.
 */
#include "host/library/MostraFormulario.h"

#include "framework/routines/Sessao.h"
#include "host/library/ApplicationOwned.h"
#include "platform/core/Clock.h"
#include "platform/core/DateValue.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace {
constexpr qint64 kMaxDifferenceMs = 3 * 3600 * 1000; // 0.125 day

/// Quits its loop when the watched window is hidden or closed.
class CloseWatcher : public QObject
{
public:
    CloseWatcher(QWidget* window, QEventLoop& loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            m_loop.quit();
        // The event is only observed; returning true would keep the hide or close from the window
        // itself.
        return false;
    }

private:
    QEventLoop& m_loop;
};

// The sign does not matter: a server ahead or behind by 10800000 ms agrees, by 10800001 ms it
// disagrees.
bool clocksDisagree(const QDateTime& server, const QDateTime& local)
{
    // In whole milliseconds, so that exactly 0.125 day still passes.
    const qint64 diff = std::llround((DateValue::toJulian(server) - DateValue::toJulian(local)) * 86400000.0);
    return diff > kMaxDifferenceMs || diff < -kMaxDifferenceMs;
}

void showModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    // Handlers run by show() may close or delete the window. A quit sent before exec() is lost, so
    // the loop starts only if the window still exists and is visible.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    CloseWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard && window->isVisible())
        loop.exec(QEventLoop::DialogExec);
}
} // namespace

void MostraFormulario(QWidget* window, bool modal)
{
    // Until shown and freed, the window belongs to the application object, as if created by it.
    ApplicationOwned::adopt(window);
    const QDateTime server = DataHoraServidor();
    const QDateTime local = localClock().now();
    if (!modal) {
        window->show();
        return;
    }

    // Cleanup runs on the clock refusal, on a normal close and on an exception; the pointer turns
    // null if the window was deleted meanwhile, and deleting null does nothing.
    QPointer<QWidget> guard(window);
    struct FreeOnReturn
    {
        QPointer<QWidget>& w;
        ~FreeOnReturn()
        {
            ApplicationOwned::release(w);
            delete w.data();
        }
    } freeOnReturn{guard};

    if (clocksDisagree(server, local)) {
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    showModal(window);
}
