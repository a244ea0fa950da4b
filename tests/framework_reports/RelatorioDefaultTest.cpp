// The report bases: the footer on every page, the title, printing when empty, and the company logo.
#include "ReportsTest.h"

#include "framework/reports/TF_Listagem.h"
#include "framework/reports/TF_Listagem5.h"
#include "platform/report/ReportLabel.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Checks what the report bases add to any report: footer, title, the treatment of empty data and
// the company logo. The footer is tested through real listings split over several pages, the rest
// through bare bases with few or no bands. The logo comes from the replaceable FonteLogotipo,
// called during Prepare, so tests swap it for one that counts calls, gives nothing or throws. Both
// generations are run side by side where their results are meant to agree or to differ in a known
// way.
class RelatorioDefault : public ReportsTest
{
protected:
    /// A listing of count customers whose rows start a new page every `perPage` rows.
    template <class Listing>
    std::unique_ptr<Listing> listing(int count, int perPage)
    {
        openCustomers(count);
        grid.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 200}});
        auto report = std::make_unique<Listing>();
        report->FonteLogotipo = [] { return std::nullopt; };
        report->CriaRelatorio(&grid);
        report->DetailBand1->BeforePrint = [this, perPage](ReportBand& band, bool&) {
            // With perPage 2, records 3 and 5 start a page, since (3 - 1) % 2 and (5 - 1) % 2 are
            // 0. Record 1 would match too, so it is excluded by the first test. perPage must not
            // be zero.
            band.ForceNewPage = customers->RecNo() > 1 && (customers->RecNo() - 1) % perPage == 0;
        };
        return report;
    }
    static QImage logo(Qt::GlobalColor color)
    {
        // A plain one-colour image is enough, because QImage compares by content: two separate
        // calls with the same colour give equal pictures.
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
};

TEST_F(RelatorioDefault, FooterOnEveryPageWithIssueTimeAndPageNumber)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<TF_Relatorio_Default>()> build;
        QString product;
    };
    // The product texts differ by the leading space of the second generation, and Contains
    // compares whole texts, so the space matters.
    const Case cases[] = {
        {"TF_Listagem", [this] { return std::unique_ptr<TF_Relatorio_Default>(listing<TF_Listagem>(5, 2)); },
         QStringLiteral("KORVA - Sistemas Corporativos")},
        {"TF_Listagem5", [this] { return std::unique_ptr<TF_Relatorio_Default>(listing<TF_Listagem5>(5, 2)); },
         QStringLiteral(" KORVA - Sistemas Corporativos")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = c.build();
        report->QRLabel1->Caption = QStringLiteral("Listagem Clientes");
        const ReportDocument doc = report->Prepare();
        // Five customers at two a page fill pages of 2, 2 and 1 rows.
        ASSERT_EQ(doc.pageCount(), 3);
        for (int p = 0; p < doc.pageCount(); ++p) {
            SCOPED_TRACE(p);
            const QStringList texts = doc.pageTexts(p);
            EXPECT_THAT(texts, Contains(QStringLiteral("Listagem Clientes")));
            EXPECT_THAT(texts, Contains(c.product));
            EXPECT_THAT(texts, Contains(QStringLiteral("Emissão:")));
            EXPECT_THAT(texts, Contains(QStringLiteral("05/03/2024 14:07:09")));
            EXPECT_THAT(texts, Contains(QStringLiteral("Página:")));
            EXPECT_THAT(texts, Contains(QString::number(p + 1)));
        }
        // The last customer on the last page shows that the breaks fell where they were asked for.
        EXPECT_THAT(doc.pageTexts(2), Contains(QStringLiteral("Cliente 5")));
    }
}

TEST_F(RelatorioDefault, TitleDefaultsAndEmptyReports)
{
    openCustomers(0);
    TF_Relatorio_Default first;
    first.FonteLogotipo = [] { return std::nullopt; };
    first.DataSet = customers.get();
    first.addBand(BandType::Detail, 5);
    TF_Relatorio_Default5 second;
    second.FonteLogotipo = [] { return std::nullopt; };
    second.DataSet = customers.get();
    second.addBand(BandType::Detail, 5);

    // On empty data the first generation produces no page at all, while the second still prints
    // one page with its default title.
    EXPECT_EQ(first.Prepare().pageCount(), 0);
    const ReportDocument doc = second.Prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.title, QStringLiteral("Visualização"));
    EXPECT_THAT(doc.pageTexts(0), Contains(QStringLiteral("Título do Relatório")));
}

TEST_F(RelatorioDefault, LogoIsLoadedOncePerReport)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<TF_Relatorio_Default>()> build;
    };
    const Case cases[] = {
        {"first generation", [] { return std::make_unique<TF_Relatorio_Default>(); }},
        {"second generation", [] { return std::unique_ptr<TF_Relatorio_Default>(std::make_unique<TF_Relatorio_Default5>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = c.build();
        int calls = 0;
        report->FonteLogotipo = [&] {
            ++calls;
            return std::optional<QImage>(logo(Qt::red));
        };
        // The first result is dropped on purpose; the second run must reuse the loaded picture
        // without asking the source again.
        report->Prepare();
        const ReportDocument again = report->Prepare();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(report->QRImage1->Picture, logo(Qt::red));
        int printedLogos = 0;
        // Each comparison adds 0 or 1, so this counts the logos on the first page. Exactly one
        // shows that the second run neither lost the picture nor placed it twice.
        for (const PlacedItem& item : again.pages.front().items)
            printedLogos += item.kind == PlacedItem::Image && item.image == logo(Qt::red);
        EXPECT_EQ(printedLogos, 1);
    }
}

TEST_F(RelatorioDefault, LogoFailuresKeepThePictureAndADisabledImageIsLeftAlone)
{
    TF_Relatorio_Default failing;
    failing.QRImage1->Picture = logo(Qt::blue);
    // The return type is written out because a body that only throws would otherwise be taken to
    // return void. Prepare must absorb the exception and leave the blue picture in place.
    failing.FonteLogotipo = []() -> std::optional<QImage> { throw std::runtime_error("sem banco"); };
    failing.Prepare();
    EXPECT_EQ(failing.QRImage1->Picture, logo(Qt::blue));

    TF_Relatorio_Default none;
    none.QRImage1->Picture = logo(Qt::blue);
    // An empty result counts as having no logo to offer and does not wipe the picture already set.
    none.FonteLogotipo = [] { return std::nullopt; };
    none.Prepare();
    EXPECT_EQ(none.QRImage1->Picture, logo(Qt::blue));

    TF_Relatorio_Default disabled;
    // Disabling the image switches off the loading itself, so the source is not even called.
    disabled.QRImage1->Enabled = false;
    int calls = 0;
    disabled.FonteLogotipo = [&] {
        ++calls;
        return std::optional<QImage>(logo(Qt::red));
    };
    disabled.Prepare();
    EXPECT_EQ(calls, 0);
}
