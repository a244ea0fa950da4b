// The show routine: the server/workstation clock check of modal shows and who frees the window.
#include "tests/host/LibraryTest.h"

#include "dbserver/ServerClock.h"
#include "host/library/ApplicationOwned.h"
#include "host/library/LibraryLifecycle.h"
#include "host/library/MostraFormulario.h"
#include "platform/core/Clock.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
const QString kClockWarning = u"Data/hora do servidor é muito diferente do computador local."_s;
const QDateTime kServerNow(QDate(2024, 3, 15), QTime(14, 0));

/// A window that tells whether it was shown and destroyed, and closes itself once shown modally.
class ProbeWindow : public QDialog
{
public:
    // The zero timer can fire only when an event loop runs, as it does during a modal show, and
    // done() then ends that show. A modeless show in these tests runs no loop afterwards, so the
    // window stays open.
    ProbeWindow(bool& shown, bool& destroyed) : m_shown(shown), m_destroyed(destroyed)
    {
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                done(QDialog::Accepted);
        });
    }
    ~ProbeWindow() override { m_destroyed = true; }

protected:
    void showEvent(QShowEvent* e) override
    {
        m_shown = true;
        QDialog::showEvent(e);
    }

private:
    // The flags belong to the test because the window may be gone when they are read; they must
    // outlive it, since the destructor writes one.
    bool& m_shown;
    bool& m_destroyed;
};
} // namespace

class MostraFormularioTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Reading the server clock needs a connected database, so the test's handle is lent to the
        // module here.
        module().Database1.AdoptHandle(handle);
        setServerClockForTesting(&server);
        setClockForTesting(&local);
    }
    void TearDown() override
    {
        // The clocks are members of this fixture, so the global pointers to them are cleared
        // before it is destroyed.
        setServerClockForTesting(nullptr);
        setClockForTesting(nullptr);
        LibraryTest::TearDown();
    }

    // Both clocks start at 14:00, so the difference is zero until a test moves the local one.
    FixedClock server{kServerNow};
    FixedClock local{kServerNow};
};

TEST_F(MostraFormularioTest, ModalShowIsRefusedOnlyBeyondThreeHoursEitherWay)
{
    struct Case
    {
        const char* name;
        // Negative means the server is ahead: -10740 puts the local clock at 11:01 against the
        // server's 14:00.
        qint64 localMinusServerSecs;
        bool opens;
    };
    // The limit itself is allowed: a difference of 10800 seconds opens the window and 10801
    // refuses it, in either direction.
    constexpr Case kCases[] = {
        {.name = "server 2h59 ahead", .localMinusServerSecs = -(2 * 3600 + 59 * 60), .opens = true},
        {.name = "server 3h ahead", .localMinusServerSecs = -3 * 3600, .opens = true},
        {.name = "server 3h behind", .localMinusServerSecs = 3 * 3600, .opens = true},
        {.name = "server 3h01 behind", .localMinusServerSecs = 3 * 3600 + 60, .opens = false},
        {.name = "server 3h01 ahead", .localMinusServerSecs = -(3 * 3600 + 60), .opens = false},
        {.name = "server 3h and 1s ahead", .localMinusServerSecs = -(3 * 3600 + 1), .opens = false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        local.set(kServerNow.addSecs(c.localMinusServerSecs));
        // An answer is queued only where a warning is due, because TearDown fails on unused
        // answers.
        if (!c.opens)
            dialogs->queue(DialogButton::Ok);
        // The list of shown dialogs grows over the cases, so each one is compared with its own
        // starting count.
        const qsizetype before = dialogs->shown().size();
        bool shown = false;
        bool destroyed = false;

        MostraFormulario(new ProbeWindow(shown, destroyed), true);

        EXPECT_EQ(shown, c.opens);
        // A modal window is freed whether it was shown or refused, so the caller must not touch it
        // afterwards.
        EXPECT_TRUE(destroyed);
        if (c.opens) {
            EXPECT_EQ(dialogs->shown().size(), before);
        } else {
            ASSERT_EQ(dialogs->shown().size(), before + 1);
            EXPECT_EQ(dialogs->shown().last().text, kClockWarning);
            EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
            EXPECT_EQ(dialogs->shown().last().buttons, DialogButtons{DialogButton::Ok});
        }
    }
}

TEST_F(MostraFormularioTest, ModelessShowIsNeverRefusedAndKeepsTheWindow)
{
    // 10860 seconds apart, which would refuse a modal show.
    local.set(kServerNow.addSecs(3 * 3600 + 60));
    bool shown = false;
    bool destroyed = false;
    auto* window = new ProbeWindow(shown, destroyed);

    MostraFormulario(window, false);

    EXPECT_TRUE(shown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(ApplicationOwned::owns(window));
    Library::Unload(); // as when the library is unloaded
    EXPECT_TRUE(destroyed);
}

TEST_F(MostraFormularioTest, UnreadableServerClockRaisesBeforeShowing)
{
    // Without a handle the server clock cannot be read, and the error comes for modeless shows
    // too.
    module().Database1.ReleaseHandle();
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        bool shown = false;
        bool destroyed = false;
        QPointer<ProbeWindow> window = new ProbeWindow(shown, destroyed);

        EXPECT_THROW(MostraFormulario(window, modal), KorvaError);

        EXPECT_FALSE(shown);
        EXPECT_TRUE(ApplicationOwned::owns(window)); // left to the application object
        // Deleted inside the loop body, while the flags its destructor writes to still exist.
        delete window.data();
    }
}
