/*
 * Routes exceptions to one application-wide handler and counts them for the watches alive at the
 * time. The watches form a linked list from the innermost outwards, and a failure is added to each
 * of them.
 */
#include "platform/ui/ExceptionGuard.h"

#include "platform/ui/ExceptionWatch.h"

#include "platform/core/Errors.h"

#include <QtGlobal>

namespace {
ApplicationExceptionHandler& installed()
{
    static ApplicationExceptionHandler handler;
    return handler;
}

ExceptionWatch*& innermostWatch()
{
    static ExceptionWatch* watch = nullptr;
    return watch;
}
} // namespace

ExceptionWatch::ExceptionWatch() : m_outer(innermostWatch())
{
    innermostWatch() = this;
}

ExceptionWatch::~ExceptionWatch()
{
    // Relies on watches ending in reverse order of creation, as locals do; any other order would
    // leave the list pointing at a destroyed watch.
    innermostWatch() = m_outer;
}

void ExceptionWatch::noteFailure()
{
    for (ExceptionWatch* w = innermostWatch(); w; w = w->m_outer)
        ++w->m_failures;
}

void setApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    installed() = std::move(handler);
}

bool hasApplicationExceptionHandler()
{
    return static_cast<bool>(installed());
}

QString exceptionMessage(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const KorvaError& k) {
        return k.message();
    } catch (const std::exception& s) {
        return QString::fromUtf8(s.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void handleApplicationException(std::exception_ptr e) noexcept
{
    try {
        // The inner try only singles out SilentAbort; the empty catch-all lets everything else
        // continue below.
        try {
            std::rethrow_exception(e);
        } catch (const SilentAbort&) {
            return;
        } catch (...) {
        }
        // Counted before the handler runs, so a handler that throws does not lose the failure.
        ExceptionWatch::noteFailure();
        if (installed())
            installed()(e);
        else
            qWarning("Exceção não tratada: %s", qUtf8Printable(exceptionMessage(e)));
    } catch (...) {
        // The handler itself failed (for instance a dialog nobody answered); nothing is left to report to.
        qWarning("Falha no tratamento de exceção: %s", qUtf8Printable(exceptionMessage(std::current_exception())));
    }
}
