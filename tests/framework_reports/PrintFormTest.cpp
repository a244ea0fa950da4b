// The guarded Visualiza and Imprime buttons of both print-window generations.
#include "ReportsTest.h"

#include "framework/TF_Global_Form.h"
#include "framework/TF_Global_Form5.h"
#include "framework/reports/TF_Print_Form.h"
#include "framework/reports/TF_Print_Form5.h"
#include "platform/core/Errors.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/testing/UiDriver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {
// A descendant whose handlers press the buttons again while they run, as an impatient user would
// while a modal preview is open.
template <class Base>
class Impaciente : public Base
{
public:
    Impaciente()
    {
        // The edit gives the form something that can hold the focus. Adding it to the layout of a
        // form makes it a child, which the form then deletes.
        Edit = new QLineEdit;
        this->optionsLayout()->addWidget(Edit);
    }
    QLineEdit* Edit;
    QStringList calls;
    bool focusWasCleared = false;
    bool fail = false;

protected:
    void B_VisualizaClick(QObject* Sender) override { run(QStringLiteral("Visualiza"), Sender); }
    void B_ImprimeClick(QObject* Sender) override { run(QStringLiteral("Imprime"), Sender); }

private:
    // Both buttons are pressed again from inside the handler. If the form let these presses
    // through, run would call itself without end; with the guard, calls gains one entry per
    // outside press. The exception comes last, so the nested presses have been tried by then.
    void run(const QString& name, QObject* Sender)
    {
        calls << name + (Sender == this->B_Visualiza ? QStringLiteral("/B_Visualiza") : QStringLiteral("/B_Imprime"));
        // Read before the nested presses, so it tells what the form did with the focus before
        // calling the handler.
        focusWasCleared = !Edit->hasFocus();
        this->B_Visualiza->Click();
        this->B_Imprime->Click();
        if (fail)
            throw KorvaError(QStringLiteral("falhou"));
    }
};
} // namespace

template <class Form>
class PrintForm : public ReportsTest
{
protected:
    void TearDown() override
    {
        // The handler is global to the application and may refer to locals of a finished test, so
        // it is cleared before the next one.
        setApplicationExceptionHandler({});
        ReportsTest::TearDown();
    }
};
using PrintForms = ::testing::Types<TF_Print_Form, TF_Print_Form5>;
// Each typed test below runs once per generation, so both must keep the same button behaviour.
TYPED_TEST_SUITE(PrintForm, PrintForms);

TYPED_TEST(PrintForm, SecondPressWhileAHandlerRunsIsIgnored)
{
    Impaciente<TypeParam> form;
    UiDriver::activate(&form);
    // The edit must really have the focus here, otherwise focusWasCleared would come out true
    // without the form having done anything.
    ASSERT_TRUE(UiDriver::focus(form.Edit));

    UiDriver::click(form.B_Visualiza);
    EXPECT_THAT(form.calls, ElementsAre("Visualiza/B_Visualiza"));
    EXPECT_TRUE(form.focusWasCleared);
    EXPECT_FALSE(form.BotaoClicado);

    // The other button answers again after the first handler has returned, so the guard lasts only
    // as long as a handler runs.
    UiDriver::click(form.B_Imprime);
    EXPECT_THAT(form.calls, ElementsAre("Visualiza/B_Visualiza", "Imprime/B_Imprime"));
}

TYPED_TEST(PrintForm, FailingHandlerReleasesTheGuardAndReachesTheApplicationHandler)
{
    QStringList reported;
    setApplicationExceptionHandler([&](std::exception_ptr e) { reported << exceptionMessage(e); });
    Impaciente<TypeParam> form;
    form.show();
    form.fail = true;
    form.B_Visualiza->Click();
    // The exception does not leave Click; it arrives at the application handler exactly once.
    EXPECT_THAT(reported, ElementsAre("falhou"));
    EXPECT_FALSE(form.BotaoClicado);

    form.fail = false;
    form.B_Visualiza->Click();
    // One entry from the failing press and one from this press: a guard left set by the exception
    // would have kept the count at 1.
    EXPECT_EQ(form.calls.size(), 2);
}

TYPED_TEST(PrintForm, DescendantMayBindOneHandlerToBothButtons)
{
    Impaciente<TypeParam> form;
    form.show();
    QStringList senders;
    form.EventoImprimeFilho = [&](QObject* Sender) { senders << Sender->objectName(); };
    // The function object is copied, yet both copies refer to the same senders list, so the order
    // of presses is kept.
    form.EventoVisualizaFilho = form.EventoImprimeFilho;
    form.B_Visualiza->setObjectName(QStringLiteral("B_Visualiza"));
    form.B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    form.B_Imprime->Click();
    form.B_Visualiza->Click();
    EXPECT_THAT(senders, ElementsAre("B_Imprime", "B_Visualiza"));
    // With the event handlers assigned, the overridden click methods are not run at all.
    EXPECT_TRUE(form.calls.isEmpty());
}

TYPED_TEST(PrintForm, ExitCloses)
{
    TypeParam form;
    form.show();
    UiDriver::click(form.B_Sair);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ReportsTest, PrintWindowsSitOnTheirGenerationsRootAndEnterFollowsIt)
{
    TF_Print_Form primeira;
    TF_Print_Form5 segunda;
    EXPECT_NE(qobject_cast<TF_Global_Form*>(&primeira), nullptr);
    EXPECT_NE(qobject_cast<TF_Global_Form5*>(&segunda), nullptr);
    EXPECT_EQ(primeira.Caption(), u"Relatorio"_s);
    EXPECT_EQ(segunda.Caption(), u"Relatorio"_s);
    // The hidden buttons of the second generation are placed before the divider and the exit.
    segunda.B_Exportar->show();
    segunda.show();
    segunda.ToolBar1->arrange();
    EXPECT_LT(segunda.B_Imprime->x(), segunda.B_Exportar->x());
    EXPECT_LT(segunda.B_Exportar->x(), segunda.ToolButton1->x());
    EXPECT_LT(segunda.ToolButton1->x(), segunda.B_Sair->x());

    // Enter in a memo: the first generation moves on, the second makes a new line.
    const struct
    {
        QWidget* form;
        QVBoxLayout* options;
        bool newLine;
    } kCases[] = {{&primeira, primeira.optionsLayout(), false}, {&segunda, segunda.optionsLayout(), true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.form->objectName().toStdString());
        auto* memo = new QPlainTextEdit;
        auto* depois = new QLineEdit;
        c.options->addWidget(memo);
        c.options->addWidget(depois);
        UiDriver::activate(c.form);
        UiDriver::typeInto(memo, u"a"_s, false);
        UiDriver::pressEnter(memo);
        EXPECT_EQ(memo->toPlainText().contains(QLatin1Char('\n')), c.newLine);
        // The two outcomes exclude each other: either the memo gains a line and keeps the focus,
        // or the focus moves to the next edit and the text stays as typed.
        EXPECT_EQ(depois->hasFocus(), !c.newLine);
    }
}
