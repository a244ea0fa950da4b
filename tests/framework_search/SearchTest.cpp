/*
 * Seeds the client table and lets a test drive a dialog whose Open call blocks. whenShown goes
 * before Open: its zero-delay timer fires once the dialog's event loop runs, and a watchdog
 * rejects a dialog left open. Teardown drops the watchdog first, then requires that no unscripted
 * box appeared and no queued answer is left.
 */
#include "tests/framework_search/SearchTest.h"

#include <QApplication>

void SearchTest::SetUp()
{
    DbTest::SetUp();
    dialogs = std::make_unique<ScriptedDialogs>();
    int code = 1;
    for (const char* name : kNomesClientes) {
        // Odd codes become J and even ones F, so the five clients split into 1, 3, 5 and 2, 4.
        exec(QStringLiteral("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA) "
                            "VALUES (:c, :n, :t)"),
             {{QStringLiteral("c"), code}, {QStringLiteral("n"), QString::fromUtf8(name)},
              {QStringLiteral("t"), code % 2 ? QStringLiteral("J") : QStringLiteral("F")}});
        ++code;
    }
}

void SearchTest::TearDown()
{
    m_watchdog.reset();
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    dialogs.reset();
    DbTest::TearDown();
}

void SearchTest::whenShown(QDialog& dialog, std::function<void()> action)
{
    QTimer::singleShot(0, &dialog, [&dialog, action = std::move(action)] {
        EXPECT_TRUE(dialog.isVisible()) << "the dialog is not shown";
        action();
    });
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setSingleShot(true);
    QObject::connect(m_watchdog.get(), &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog was left open";
        dialog.reject();
    });
    m_watchdog->start(10000);
}
