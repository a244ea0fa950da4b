// The preview window: the report is prepared once per showing, pages by buttons, keys and the page
// edit, zoom from the list, printing through the viewer, and the modal preview of the print window.
#include "ReportsTest.h"

#include "framework/reports/TF_Listagem5.h"
#include "framework/reports/TF_Preview.h"
#include "framework/reports/TF_Print_Form5.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// Drives the preview window over a listing of five customers, one to a page, so page numbers and
// customer numbers coincide. Showing the window makes it prepare the bound report and fill the
// viewer; buttons, keys and edits then act on the viewer, and the tests read the page and zoom
// back from it. A counter in the detail band's BeforePrint reveals how often the report was really
// prepared: each preparation adds five.
class Preview : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        openCustomers(5);
        grid.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 200}});
        report.FonteLogotipo = [] { return std::nullopt; };
        report.CriaRelatorio(&grid);
        // One customer per page.
        report.DetailBand1->BeforePrint = [this](ReportBand& band, bool&) {
            ++detailPrints;
            // Every record but the first asks for a new page, so five records give five pages.
            band.ForceNewPage = customers->RecNo() > 1;
        };
    }
    /// Shows the window with the report bound, as Execute does without the modal loop.
    void open()
    {
        // The report must be bound before the window is shown, because showing is what prepares
        // it.
        preview.Relatorio = &report;
        UiDriver::activate(&preview);
    }

    // Declared ahead of the window, which keeps a pointer to it, so the window is destroyed first.
    TF_Listagem5 report;
    int detailPrints = 0;
    TF_Preview preview;
};

TEST_F(Preview, OpeningPreparesTheReportOncePerShowing)
{
    open();
    EXPECT_TRUE(preview.Executed);
    EXPECT_EQ(preview.ppViewer1->pageCount(), 5);
    EXPECT_EQ(detailPrints, 5);
    EXPECT_EQ(preview.NumEdit1->Value(), 1);
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1 de 5"));
    EXPECT_EQ(preview.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));

    // Moving the focus about inside the open window must not prepare the report again, so the
    // count stays at 5.
    UiDriver::focus(preview.AdrockComboBox1);
    UiDriver::focus(preview.NumEdit1);
    EXPECT_EQ(detailPrints, 5);

    // Hiding ends the showing; the next one prepares afresh and brings the count from 5 to 10.
    preview.hide();
    open();
    EXPECT_EQ(detailPrints, 10);
}

TEST_F(Preview, ZoomFromTheListThenTypedPageKeepsTheZoom)
{
    open();
    preview.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
    EXPECT_EQ(preview.ppViewer1->zoomPercent(), 150);
    // Choosing a zoom hands the focus to the page edit, so a page can be typed straight away.
    EXPECT_TRUE(preview.NumEdit1->hasFocus());

    UiDriver::typeInto(preview.NumEdit1, QStringLiteral("3"), false);
    UiDriver::pressEnter(preview.NumEdit1);
    EXPECT_EQ(preview.ppViewer1->currentPage(), 3);
    EXPECT_EQ(preview.ppViewer1->zoomPercent(), 150);
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 3 de 5"));

    preview.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
    EXPECT_EQ(preview.ppViewer1->zoomPercent(), 100);
    preview.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
    // The mode is compared rather than a percentage, which would depend on the size of the window.
    EXPECT_EQ(preview.ppViewer1->zoomMode(), ReportPreview::ZoomMode::WholePage);
}

TEST_F(Preview, PageButtonsAndKeys)
{
    open();
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // Builds an action to be run later, so the key and modifiers are captured by value. Keys are
    // sent to the page edit, which shows that paging works while a child control has them.
    auto key = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [this, k, m] { UiDriver::pressKey(preview.NumEdit1, k, m); };
    };
    // With the whole page in view there is nothing to scroll: Page Down and Page Up change pages.
    preview.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
    // The steps form a chain, each starting on the page where the previous one ended: 5, 4, 1, 2,
    // 3, 2, 5, 1. Inserting or reordering steps changes the expected pages after them.
    const Step steps[] = {
        {"last", [this] { preview.SpeedButton6->Click(); }, 5},
        {"previous", [this] { preview.SpeedButton4->Click(); }, 4},
        {"first", [this] { preview.SpeedButton3->Click(); }, 1},
        {"next", [this] { preview.SpeedButton5->Click(); }, 2},
        {"Page Down at the bottom", key(Qt::Key_PageDown), 3},
        {"Page Up at the top", key(Qt::Key_PageUp), 2},
        {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier), 5},
        {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(preview.ppViewer1->currentPage(), s.page);
        EXPECT_EQ(preview.NumEdit1->Value(), s.page);
    }
}

TEST_F(Preview, ImprimePrintsThroughTheViewer)
{
    open();
    int printed = 0;
    // Replacing OnPrint catches the document in place of a printer; printed stays 0 if the button
    // never gets this far.
    preview.ppViewer1->OnPrint = [&](const ReportDocument& doc) { printed = doc.pageCount(); };
    preview.B_Imprime->Click();
    EXPECT_EQ(printed, 5);
}

TEST_F(Preview, PrintWindowPreviewRunsModallyAndReleasesTheWindow)
{
    TF_Print_Form5 form;
    // QPointer turns null when the window is deleted, which is how the end of the test sees that
    // it was released.
    QPointer<TF_Preview> shown;
    bool executed = false;
    // Waits for the modal window to prepare its report, then closes it as the user would.
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!shown)
            shown = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        // Tries are counted only once the window has been found. At 10 ms a poll, about two
        // seconds without a prepared report closes the window anyway, so the test fails instead of
        // hanging.
        if (shown && (shown->Executed || ++tries > 200)) {
            // Both the result and the timer are dealt with before the click, since the window may
            // be gone after it.
            executed = shown->Executed;
            poll.stop();
            shown->B_Sair->Click();
        }
    });
    // The timer has to run before Preview is called: that call returns only when the modal window
    // closes, and the polls fire inside its event loop.
    poll.start(10);
    form.Preview(&form, report);
    EXPECT_TRUE(executed);
    EXPECT_EQ(detailPrints, 5);
    EXPECT_TRUE(shown.isNull());
}
