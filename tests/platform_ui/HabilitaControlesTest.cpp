// Switching a window's controls between editable and read-only, and ordering tool-bar buttons by tag.
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the helpers that switch controls between editable and read-only, for a whole window, a
// single control or a tree of containers, and the one that lines up tool-bar buttons by tag. Text
// controls become read-only but stay enabled, while buttons and check boxes are disabled. This
// subclass adds nothing to QLineEdit and shows that the single-control helper goes by the exact
// class. As it has no Q_OBJECT, its meta-object still reports QLineEdit, so only the C++ type
// tells the two apart.
class DerivedEdit : public QLineEdit
{
};

QColor background(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

TEST(HabilitaControles, EditsOnAPanelBecomeReadOnlyAndStayEnabledWhileButtonsAreDisabled)
{
    QWidget window;
    auto* panel = new Panel(&window);
    auto* nome = new DBEdit(panel);
    auto* codigo = new QLineEdit(panel);
    auto* valor = new DBCalcEdit(panel);
    auto* novo = new SpeedButton(u"&Novo"_s, panel);
    auto* ok = new QPushButton(u"OK"_s, &window);
    auto* ativo = new QCheckBox(u"Ativo"_s, &window);

    HabilitaControles(&window, false);
    // The cast gives both elements the same type, which the braced list needs to be deduced.
    for (QLineEdit* e : {static_cast<QLineEdit*>(nome), codigo}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(e->isEnabled());
    }
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(ativo->isEnabled());
    EXPECT_TRUE(valor->isEnabled() && !valor->isReadOnly()) << "the editor suite's calc edit is left alone";

    HabilitaControles(&window, true);
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_TRUE(novo->isEnabled() && ok->isEnabled() && ativo->isEnabled());
}

TEST(HabilitaEdicao, ActsOnlyOnTheExactClasses)
{
    QWidget window;
    auto* plain = new QLineEdit(&window);
    auto* derived = new DerivedEdit;
    derived->setParent(&window);
    auto* memo = new QPlainTextEdit(&window);
    const QColor before = background(derived);

    for (QWidget* w : std::initializer_list<QWidget*>{plain, derived, memo})
        HabilitaEdicao(w, false);
    EXPECT_TRUE(plain->isReadOnly());
    // ClickFocus takes the edit out of the tab order but still lets a click focus it.
    EXPECT_EQ(plain->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(background(plain), QColor::fromRgb(kMenuColor));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->focusPolicy(), Qt::StrongFocus) << "memos keep their tab stop";
    EXPECT_FALSE(derived->isReadOnly());
    EXPECT_EQ(derived->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(background(derived), before);

    // Disabled by hand first, to show that switching editing on also enables the control.
    plain->setEnabled(false);
    HabilitaEdicao(plain, true);
    EXPECT_TRUE(plain->isEnabled() && !plain->isReadOnly());
    EXPECT_EQ(plain->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(background(plain), QColor(Qt::white));
}

TEST(HabilitaEdicaoContainer, WalksContainersOfSeveralControlsOnly)
{
    QWidget window;
    auto* header = new Panel(&window);
    auto* nome = new QLineEdit(header);
    auto* situacao = new DBRadioGroup(u"Situação"_s, header);
    auto* ok = new QPushButton(u"OK"_s, header);
    // This panel holds one child, against three in the header, and that decides whether the walk
    // goes into it.
    auto* lonely = new Panel(&window);
    auto* alone = new QLineEdit(lonely);

    HabilitaEdicaoContainer(&window, false);
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(situacao->ReadOnly());
    EXPECT_TRUE(situacao->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(alone->isReadOnly()) << "a panel with a single control is handled as a control";
}

TEST(OrdenaBotoesBarra, PlacesVisibleButtonsByTagAndLeavesHiddenOnesAlone)
{
    ToolBar bar;
    SpeedButton* buttons[3];
    // Added in the order 2, 0, 1, so a result in tag order cannot come from the order of
    // insertion.
    for (int tag : {2, 0, 1}) {
        auto* b = new SpeedButton(u"B%1"_s.arg(tag));
        b->Tag = tag;
        bar.addControl(b);
        buttons[tag] = b;
    }
    buttons[1]->hide();
    buttons[1]->move(500, 0);
    buttons[0]->setFixedWidth(90);

    OrdenaBotoesBarra(&bar);
    EXPECT_EQ(buttons[0]->x(), 0);
    // Button 0 is 90 wide and the hidden button 1 takes no room, so button 2 starts at 90.
    EXPECT_EQ(buttons[2]->x(), 90);
    EXPECT_EQ(buttons[1]->x(), 500);
}

} // namespace
