// F3 in a search box: a widget shortcut of the box that presses its search button only while the
// button can be pressed, or runs the box's own search.
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the F3 action that AtalhoPesquisaF3 attaches to a search box, given either a button to
// press or a function to run. The tests fetch that action from the box and trigger it directly,
// then count the clicks or searches. The lookup returns null unless the box has exactly one
// action, so a missing shortcut and a doubled one both stop the test.
QAction* f3De(QWidget* caixa)
{
    const QList<QAction*> acoes = caixa->actions();
    return acoes.size() == 1 ? acoes.first() : nullptr;
}

TEST(AtalhoPesquisaF3, PressesTheButtonOnlyWhileItCanBePressed)
{
    struct Caso
    {
        const char* what;
        bool enabled;
        bool visible;
        int clicks;
    } const casos[] = {
        {"enabled and shown", true, true, 1},
        {"disabled", false, true, 0},
        {"hidden", true, false, 0},
    };
    for (const Caso& c : casos) {
        QWidget janela;
        // The box and the button get the window as their parent through the layout, so they are
        // deleted with it at the end of each round.
        auto* caixa = new QLineEdit;
        auto* botao = new SpeedButton(u"..."_s);
        auto* linha = new QHBoxLayout(&janela);
        linha->addWidget(caixa);
        linha->addWidget(botao);
        AtalhoPesquisaF3(caixa, botao);
        UiDriver::activate(&janela);
        botao->setEnabled(c.enabled);
        botao->setVisible(c.visible);
        int clicks = 0;
        QObject::connect(botao, &SpeedButton::clicked, [&clicks] { ++clicks; });
        QAction* f3 = f3De(caixa);
        ASSERT_NE(f3, nullptr) << c.what;
        EXPECT_EQ(f3->shortcut(), QKeySequence(Qt::Key_F3)) << c.what;
        EXPECT_EQ(f3->shortcutContext(), Qt::WidgetShortcut) << c.what << ": F3 elsewhere is not this box's";
        // Triggering the action bypasses the keyboard and focus, which is why the key and its
        // context are checked separately above.
        f3->trigger();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST(AtalhoPesquisaF3, RunsTheBoxsOwnSearchEvenWithoutAButton)
{
    QWidget janela;
    auto* caixa = new QLineEdit(&janela);
    int buscas = 0;
    AtalhoPesquisaF3(caixa, [&buscas] { ++buscas; });
    QAction* f3 = f3De(caixa);
    ASSERT_NE(f3, nullptr);
    f3->trigger();
    f3->trigger();
    EXPECT_EQ(buscas, 2);
}

} // namespace
