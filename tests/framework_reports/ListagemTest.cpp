// Listings built from a grid: landscape when a column overflows, columns left out, hidden columns,
// alignment by field type, and the footer of both report generations.
#include "ReportsTest.h"

#include "framework/reports/ListingColumns.h"
#include "framework/reports/TF_Listagem.h"
#include "framework/reports/TF_Listagem5.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::Contains;

class Listagem : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        openCustomers(3);
    }
    /// Column titles in the order the listing prints them.
    static QStringList titles(const ReportDocument& doc)
    {
        QStringList out;
        for (const QString& line : linesOf(doc, QStringLiteral("ColumnHeaderBand1")))
            if (line.startsWith(QStringLiteral("p1 ")))
                out << line.section(QLatin1Char('\''), 1, 1);
        return out;
    }
};

TEST_F(Listagem, TooWideForPortraitTurnsLandscapeAndLeavesOutWhatStillDoesNotFit)
{
    // 300 px is 79.4 mm: the third column overflows the 190 mm portrait band but fits the 277 mm
    // landscape one; the fourth and fifth overflow landscape too, yet the narrow last one still fits.
    grid.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 300},
                     {.field = QStringLiteral("CODIGO"), .caption = QStringLiteral("Código"), .width = 300},
                     {.field = QStringLiteral("LIMITE"), .caption = QStringLiteral("Limite"), .width = 300},
                     {.field = QStringLiteral("CADASTRO"), .caption = QStringLiteral("Cadastro"), .width = 300},
                     {.field = QStringLiteral("VISITA"), .caption = QStringLiteral("Visita"), .width = 200},
                     {.field = QStringLiteral("NOME"), .caption = QStringLiteral("Apelido"), .width = 90}});
    TF_Listagem narrow;
    narrow.FonteLogotipo = [] { return std::nullopt; };
    DBGrid small;
    small.setDataSource(&source);
    small.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 300}});
    narrow.CriaRelatorio(&small);
    const ReportDocument portrait = narrow.Prepare();

    TF_Listagem wide;
    wide.FonteLogotipo = [] { return std::nullopt; };
    wide.CriaRelatorio(&grid);
    const ReportDocument doc = wide.Prepare();

    EXPECT_EQ(wide.Orientation, PageOrientation::Landscape);
    EXPECT_DOUBLE_EQ(doc.pageSize.width(), 297.0);
    EXPECT_THAT(titles(doc), ElementsAre("Nome", "Código", "Limite", "Apelido"));
    EXPECT_THAT(allTexts(doc), Contains(QStringLiteral("30")));         // CODIGO of the third row
    EXPECT_THAT(allTexts(doc), Not(Contains(QStringLiteral("02/03/2024"))));          // CADASTRO left out
    EXPECT_THAT(allTexts(doc), Not(Contains(QStringLiteral("01/03/2024 08:01:00")))); // VISITA left out
    // Every kept column still ends inside the landscape band.
    for (const auto& item : wide.DetailBand1->items())
        EXPECT_LE(item->right(), wide.DetailBand1->width());

    EXPECT_EQ(narrow.Orientation, PageOrientation::Portrait);
    for (const QString& text : {QStringLiteral("Emissão:"), QStringLiteral("05/03/2024 14:07:09"),
                                QStringLiteral("Página:"), QStringLiteral("1")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_NEAR(xOf(doc, text) - xOf(portrait, text), 86.78, 0.01); // 328 px
    }
    EXPECT_DOUBLE_EQ(xOf(doc, QStringLiteral("KORVA - Sistemas Corporativos")),
                     xOf(portrait, QStringLiteral("KORVA - Sistemas Corporativos")));
}

TEST_F(Listagem, HiddenColumnIsPrintedOnlyBySecondGenerationDataGridAndTableView)
{
    grid.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 200},
                     {.field = QStringLiteral("CODIGO"), .caption = QStringLiteral("Código"), .width = 80,
                      .visible = false},
                     {.field = QStringLiteral("LIMITE"), .caption = QStringLiteral("Limite"), .width = 80}});
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<TF_Relatorio_Default>(DBGrid&)> build;
        bool printsHidden;
    };
    const auto listagem5 = [](TF_Listagem5::GridKind kind) {
        return [kind](DBGrid& g) {
            auto r = std::make_unique<TF_Listagem5>();
            r->CriaRelatorio(&g, kind);
            return std::unique_ptr<TF_Relatorio_Default>(std::move(r));
        };
    };
    const Case cases[] = {
        {"TF_Listagem",
         [](DBGrid& g) {
             auto r = std::make_unique<TF_Listagem>();
             r->CriaRelatorio(&g);
             return std::unique_ptr<TF_Relatorio_Default>(std::move(r));
         },
         false},
        {"TF_Listagem5 data grid", listagem5(TF_Listagem5::GridKind::DataGrid), true},
        {"TF_Listagem5 table view", listagem5(TF_Listagem5::GridKind::TableView), true},
        {"TF_Listagem5 banded view", listagem5(TF_Listagem5::GridKind::BandedTableView), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = c.build(grid);
        report->FonteLogotipo = [] { return std::nullopt; };
        const ReportDocument doc = report->Prepare();
        if (c.printsHidden) {
            EXPECT_THAT(titles(doc), ElementsAre("Nome", "Código", "Limite"));
            EXPECT_THAT(allTexts(doc), Contains(QStringLiteral("20")));
        } else {
            EXPECT_THAT(titles(doc), ElementsAre("Nome", "Limite"));
            EXPECT_THAT(allTexts(doc), Not(Contains(QStringLiteral("20"))));
        }
    }
}

TEST_F(Listagem, SecondGenerationAlignsByFieldTypeAndGridKind)
{
    grid.addColumns({{.field = QStringLiteral("NOME")},
                     {.field = QStringLiteral("CODIGO")},
                     {.field = QStringLiteral("CADASTRO")},
                     {.field = QStringLiteral("VISITA")}});
    struct Case
    {
        TF_Listagem5::GridKind kind;
        Qt::Alignment nome, codigo, cadastro, visita;
    };
    const Case cases[] = {
        {TF_Listagem5::GridKind::DataGrid, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft},
        {TF_Listagem5::GridKind::TableView, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TF_Listagem5 report;
        report.CriaRelatorio(&grid, c.kind);
        std::map<QString, Qt::Alignment> data;
        for (const auto& item : report.DetailBand1->items())
            if (auto* text = dynamic_cast<ReportDBText*>(item.get()))
                data[text->DataField] = text->Alignment & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(data[QStringLiteral("NOME")], c.nome);
        EXPECT_EQ(data[QStringLiteral("CODIGO")], c.codigo);
        EXPECT_EQ(data[QStringLiteral("CADASTRO")], c.cadastro);
        EXPECT_EQ(data[QStringLiteral("VISITA")], c.visita);
        auto* title = dynamic_cast<ReportLabel*>(report.ColumnHeaderBand1->items().front().get());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Alignment & Qt::AlignHorizontal_Mask, c.nome);
    }
}

TEST_F(Listagem, GridWithoutDataSetAddsNothing)
{
    DBGrid empty;
    empty.addColumns({{.field = QStringLiteral("NOME")}});
    TF_Listagem report;
    report.CriaRelatorio(&empty);
    EXPECT_EQ(report.DataSet, nullptr);
    EXPECT_TRUE(report.DetailBand1->items().empty());
    EXPECT_TRUE(report.ColumnHeaderBand1->items().empty());
}
