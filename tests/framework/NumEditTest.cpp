// The number edit as a user types into it: the Brazilian display, the sign and separator keys, the
// limit of decimal places and the range check on leaving.
#include "framework/TNumEdit.h"
#include "platform/ui/testing/UiDriver.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NumEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        UiDriver::activate(&window);
    }

    /// Types keys one by one into the focused edit, as the keyboard would.
    void type(const QString& keys)
    {
        for (const QChar c : keys)
            UiDriver::pressKey(edit, 0, Qt::NoModifier, QString(c));
    }
    void focusAt(int caret)
    {
        UiDriver::focus(edit);
        edit->setCursorPosition(caret);
    }

    QWidget window;
    TNumEdit* edit = new TNumEdit;
    QLineEdit* other = new QLineEdit;
};

TEST_F(NumEdit, ShowsThousandsSeparatorsOnlyWhenUnfocused)
{
    UiDriver::typeInto(edit, u"1234,5"_s);
    EXPECT_EQ(edit->TextoExibido(), u"1.234,50"_s);
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);

    UiDriver::focus(edit);
    EXPECT_EQ(edit->text(), u"1234,50"_s);
    EXPECT_EQ(edit->selectedText(), edit->text()) << "entering selects everything";

    edit->AtribuiSeparador(false);
    EXPECT_EQ(edit->TextoExibido(), u"1234,50"_s);
}

TEST_F(NumEdit, MinusTogglesTheSignAndKeepsTheCaretAtItsDigit)
{
    edit->setValue(15);
    focusAt(1); // between 1 and 5
    type(u"-"_s);
    EXPECT_EQ(edit->text(), u"-15,00"_s);
    EXPECT_EQ(edit->cursorPosition(), 2);
    type(u"-"_s);
    EXPECT_EQ(edit->text(), u"15,00"_s);
    EXPECT_EQ(edit->cursorPosition(), 1);

    edit->setValue(0);
    focusAt(1);
    type(u"-"_s);
    EXPECT_EQ(edit->text(), u"0,00"_s);
}

TEST_F(NumEdit, FiltersKeysAsAWellFormedNumber)
{
    struct Case
    {
        const char* what;
        double value;
        int decimals;
        int caret;
        const char* keys;
        const char* text;
        int caretAfter;
    };
    const Case kCases[] = {
        {"a second separator jumps behind the first", 12.5, 2, 1, ".", "12,50", 3},
        {"letters are refused", 12, 2, 2, "a", "12,00", 2},
        {"no separator without decimals", 12, 0, 2, ",", "12", 2},
        {"full decimals at the end refuse a digit", 12.34, 2, 5, "9", "12,34", 5},
        {"full decimals inside drop the last one", 12.34, 2, 3, "9", "12,93", 4},
        {"nothing before the sign", -5, 2, 0, "7", "-5,00", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        edit->setDecimals(c.decimals);
        edit->setValue(c.value);
        focusAt(c.caret);
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
    }
}

TEST_F(NumEdit, SeparatorTypedInDigitsKeepsAtMostTheDecimalPlaces)
{
    edit->setDecimals(2);
    UiDriver::focus(edit);
    edit->setText(u"12345"_s);
    edit->setCursorPosition(1);
    type(u"."_s);
    EXPECT_EQ(edit->text(), u"1,23"_s);
}

TEST_F(NumEdit, ReadsTheDigitsAndTheFirstSeparatorOnly)
{
    const struct
    {
        const char* text;
        double value;
    } kCases[] = {
        {"1.234,56", 1234.56}, {"12,3,4", 12.34}, {"a1b2", 12}, {"-15,00", -15}, {"-", 0}, {"", 0}, {"7-", 7},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TNumEdit::TextoParaValor(QString::fromUtf8(c.text)), c.value);
    }
}

TEST_F(NumEdit, OutOfRangeOnLeavingReportsAndKeepsTheFocus)
{
    edit->MinValue = 1;
    edit->MaxValue = 10;
    int avisos = 0;
    edit->OnOutOfRange = [&](TNumEdit& sender) {
        EXPECT_EQ(&sender, edit);
        ++avisos;
    };
    UiDriver::typeInto(edit, u"11"_s, false);
    UiDriver::focus(other);

    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());

    UiDriver::typeInto(edit, u"10"_s, false);
    UiDriver::focus(other);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(other->hasFocus());
}

} // namespace
