// The guarded Visualiza and Imprime buttons of both print-window generations.
#include "ReportsTest.h"

#include "framework/reports/TF_Print_Form.h"
#include "framework/reports/TF_Print_Form5.h"
#include "platform/core/Errors.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gmock/gmock.h>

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
    void run(const QString& name, QObject* Sender)
    {
        calls << name + (Sender == this->B_Visualiza ? QStringLiteral("/B_Visualiza") : QStringLiteral("/B_Imprime"));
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
        setApplicationExceptionHandler({});
        ReportsTest::TearDown();
    }
};
using PrintForms = ::testing::Types<TF_Print_Form, TF_Print_Form5>;
TYPED_TEST_SUITE(PrintForm, PrintForms);

TYPED_TEST(PrintForm, SecondPressWhileAHandlerRunsIsIgnored)
{
    Impaciente<TypeParam> form;
    UiDriver::activate(&form);
    ASSERT_TRUE(UiDriver::focus(form.Edit));

    UiDriver::click(form.B_Visualiza);
    EXPECT_THAT(form.calls, ElementsAre("Visualiza/B_Visualiza"));
    EXPECT_TRUE(form.focusWasCleared);
    EXPECT_FALSE(form.BotaoClicado);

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
    EXPECT_THAT(reported, ElementsAre("falhou"));
    EXPECT_FALSE(form.BotaoClicado);

    form.fail = false;
    form.B_Visualiza->Click();
    EXPECT_EQ(form.calls.size(), 2);
}

TYPED_TEST(PrintForm, DescendantMayBindOneHandlerToBothButtons)
{
    Impaciente<TypeParam> form;
    form.show();
    QStringList senders;
    form.EventoImprimeFilho = [&](QObject* Sender) { senders << Sender->objectName(); };
    form.EventoVisualizaFilho = form.EventoImprimeFilho;
    form.B_Visualiza->setObjectName(QStringLiteral("B_Visualiza"));
    form.B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    form.B_Imprime->Click();
    form.B_Visualiza->Click();
    EXPECT_THAT(senders, ElementsAre("B_Imprime", "B_Visualiza"));
    EXPECT_TRUE(form.calls.isEmpty());
}
