#include "tests/framework/FrameworkTest.h"

#include "host/LibraryGlobals.h"

#include <QApplication>
#include <QWidget>
#include <QPointer>
#include <QTimer>

void FrameworkTest::SetUp()
{
    DbTest::SetUp();
    dialogs = std::make_unique<ScriptedDialogs>();
    module = std::make_unique<TDataModule_Library>();
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
}

void FrameworkTest::TearDown()
{
    EXPECT_TRUE(modalActionsDone()) << "a modal window that the test expected never opened";
    for (const QPointer<QTimer>& t : m_timers)
        delete t.data();
    setDataModule_Library(nullptr);
    module.reset();
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    dialogs.reset();
    DbTest::TearDown();
}

void FrameworkTest::whenModal(std::function<void(QWidget*)> action)
{
    ++m_pending;
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The window already up when the action is given is not the next one: code that spins the
    // event loop before its own window opens (a constructor's processEvents) would otherwise hand
    // the action the wrong window and leave the awaited one open for ever.
    QPointer<QWidget> anterior = QApplication::activeModalWidget();
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, anterior, action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (anterior && modal != anterior)
            anterior = nullptr;
        if (!modal || !modal->isVisible() || modal == anterior)
            return;
        poll->stop();
        poll->deleteLater();
        --m_pending;
        action(modal);
    });
    m_timers.emplace_back(poll);
    poll->start();
}

void FrameworkTest::refuseModal()
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    // A window some whenModal still waits for is expected, not refused: which of the two polls
    // fires first must not decide the test.
    QObject::connect(poll, &QTimer::timeout, poll, [this] {
        if (m_pending > 0)
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    m_timers.emplace_back(poll);
    poll->start();
}
