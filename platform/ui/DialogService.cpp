/*
 * Decides which object answers dialog requests and announces dialogs before they open. A request
 * goes to the installed service or, without one, to a default that is built once from the
 * environment. The opening check is reached by two routes: direct calls to dialogOpening, and an
 * application-wide event filter that sees modal windows being shown. A dialog that takes both
 * routes runs the check twice.
 */
#include "platform/ui/DialogService.h"

#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
DialogService* g_installed = nullptr;
DialogOpeningCheck g_check;

// Modal windows open through QDialog::exec anywhere in the library: their show event is the one place
// they all pass.
class ModalWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Child widgets get show events too; only modal top-level windows count as dialogs.
            if (w->isWindow() && w->isModal())
                dialogOpening(w->windowTitle());
        }
        // False lets the show event go on to the window: the filter only observes.
        return false;
    }
};

DialogService& defaultService()
{
    // Built on the first call, so the environment variable is read once and later changes to it
    // have no effect.
    static const std::unique_ptr<DialogService> service = []() -> std::unique_ptr<DialogService> {
        if (qEnvironmentVariable("KORVA_DIALOGS") == QLatin1String("console"))
            return std::make_unique<ConsoleDialogs>(ConsoleDialogs::fromEnvironment());
        return std::make_unique<WidgetDialogs>();
    }();
    return *service;
}

struct ButtonInfo
{
    DialogButton button;
    const char* label;
};
constexpr ButtonInfo kButtons[] = {
    {.button = DialogButton::Ok, .label = "OK"},
    {.button = DialogButton::Cancel, .label = "Cancelar"},
    {.button = DialogButton::Abort, .label = "Abortar"},
    {.button = DialogButton::Retry, .label = "Repetir"},
    {.button = DialogButton::Ignore, .label = "Ignorar"},
    {.button = DialogButton::Yes, .label = "Sim"},
    {.button = DialogButton::No, .label = "Não"},
};
} // namespace

std::optional<QString> DialogService::input(const InputRequest&)
{
    return std::nullopt;
}

void DialogService::setClipboardText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString DialogService::clipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void setDialogOpeningCheck(DialogOpeningCheck check)
{
    static QPointer<ModalWatch> watch;
    g_check = std::move(check);
    // Without an application object the check is stored, but modal windows go unwatched until this
    // function is called again. The watch dies with the application; the QPointer then turns null,
    // so a later application can get a new one. Removing the check leaves the filter in place,
    // where it does nothing.
    if (g_check && !watch && QCoreApplication::instance()) {
        watch = new ModalWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
}

void dialogOpening(const QString& dialog)
{
    if (g_check)
        g_check(dialog);
}

DialogService& dialogService()
{
    return g_installed ? *g_installed : defaultService();
}

void setDialogService(DialogService* service)
{
    // The service must outlive its installation: pass nullptr before destroying it, or
    // dialogService() returns a dangling reference.
    g_installed = service;
}

DialogService* installedDialogService()
{
    return g_installed;
}

QString dialogCaption(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Information:
        return QStringLiteral("Informação");
    case DialogKind::Warning:
        return QStringLiteral("Aviso");
    case DialogKind::Error:
        return QStringLiteral("Erro");
    case DialogKind::Confirmation:
        return QStringLiteral("Confirmação");
    case DialogKind::Custom:
        break;
    }
    return QCoreApplication::applicationName();
}

QString buttonLabel(DialogButton button)
{
    // The labels are UTF-8 bytes, hence fromUtf8 for "Não". None is not in the table and gives an
    // empty string.
    for (const auto& b : kButtons)
        if (b.button == button)
            return QString::fromUtf8(b.label);
    return {};
}
