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

// Builds listings from grids over small in-memory data and checks the printed result. A grid goes
// through CriaRelatorio, which fills the bands; Prepare then lays the bands out into a
// ReportDocument. Some tests read the finished document as text lines, others look straight at the
// band items, which exist before Prepare is called. The fixture opens three customers for the
// shared grid, so each test only has to add columns before building.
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
        // Only lines of page 1 are taken, so a header repeated on a later page would not list its
        // titles twice. The title is what stands between the first two apostrophes of the line, so
        // a caption that itself holds an apostrophe would come out cut short.
        QStringList out;
        for (const QString& line : linesOf(doc, QStringLiteral("ColumnHeaderBand1")))
            if (line.startsWith(QStringLiteral("p1 ")))
                out << line.section(QLatin1Char('\''), 1, 1);
        return out;
    }
};

// Leaving gaps between columns aside, three columns of 300 px take 238.1 mm. A fourth would reach
// 317.5 mm and the 200 px one 291.0 mm, both past 277, but the 90 px one ends at about 261.9 mm. A
// column that does not fit is skipped without ending the list.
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
    // A one-column listing over the same data stays portrait and gives the reference positions
    // that the landscape footer is compared with further down.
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
    // Apelido directly after Limite shows that the space of the skipped columns is given to the
    // next one that fits.
    EXPECT_THAT(titles(doc), ElementsAre("Nome", "Código", "Limite", "Apelido"));
    // Values are checked as well as titles, because a column could lose its title and still print
    // its data.
    EXPECT_THAT(allTexts(doc), Contains(QStringLiteral("30")));         // CODIGO of the third row
    EXPECT_THAT(allTexts(doc), Not(Contains(QStringLiteral("02/03/2024"))));          // CADASTRO left out
    EXPECT_THAT(allTexts(doc), Not(Contains(QStringLiteral("01/03/2024 08:01:00")))); // VISITA left out
    // Every kept column still ends inside the landscape band.
    for (const auto& item : wide.DetailBand1->items())
        EXPECT_LE(item->right(), wide.DetailBand1->width());

    EXPECT_EQ(narrow.Orientation, PageOrientation::Portrait);
    // The right-hand footer texts move with the wider page: 328 px at 96 per inch is 328 * 25.4 /
    // 96 = 86.78 mm. The tolerance absorbs the rounding of that figure.
    for (const QString& text : {QStringLiteral("Emissão:"), QStringLiteral("05/03/2024 14:07:09"),
                                QStringLiteral("Página:"), QStringLiteral("1")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_NEAR(xOf(doc, text) - xOf(portrait, text), 86.78, 0.01); // 328 px
    }
    // The product name does not move, so the footer is not shifted as a whole.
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
        // The listing classes take different arguments in CriaRelatorio, so each case wraps its
        // own call and hands back the common base, which the loop can then treat alike.
        std::function<std::unique_ptr<TF_Relatorio_Default>(DBGrid&)> build;
        bool printsHidden;
    };
    // The returned lambda runs only later, in the loop, when this parameter no longer exists; kind
    // must therefore be captured by value.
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
        // The logo source is asked for during Prepare, so it has to be replaced before that call.
        report->FonteLogotipo = [] { return std::nullopt; };
        const ReportDocument doc = report->Prepare();
        // Contains compares whole texts, so the 20 inside a year such as 2024 does not count as
        // the hidden column's value.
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
    // The two kinds differ in NOME and VISITA, which the table view sets to the right. CODIGO
    // stays right and CADASTRO left in both, so a date and a date with time are told apart only by
    // the table view.
    const Case cases[] = {
        {TF_Listagem5::GridKind::DataGrid, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft},
        {TF_Listagem5::GridKind::TableView, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TF_Listagem5 report;
        report.CriaRelatorio(&grid, c.kind);
        std::map<QString, Qt::Alignment> data;
        // The cast picks out the items bound to a field and passes over anything else in the band.
        // The mask drops the vertical flags, which would otherwise spoil the comparison.
        for (const auto& item : report.DetailBand1->items())
            if (auto* text = dynamic_cast<ReportDBText*>(item.get()))
                data[text->DataField] = text->Alignment & Qt::AlignHorizontal_Mask;
        // Reading a missing key from the map yields an alignment without flags, which equals none
        // of the expected values, so a field that was not printed fails here too.
        EXPECT_EQ(data[QStringLiteral("NOME")], c.nome);
        EXPECT_EQ(data[QStringLiteral("CODIGO")], c.codigo);
        EXPECT_EQ(data[QStringLiteral("CADASTRO")], c.cadastro);
        EXPECT_EQ(data[QStringLiteral("VISITA")], c.visita);
        // The first title has to stand as its column does, and the first column is NOME.
        auto* title = dynamic_cast<ReportLabel*>(report.ColumnHeaderBand1->items().front().get());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Alignment & Qt::AlignHorizontal_Mask, c.nome);
    }
}

// Narrow columns of the kinds a browse grid lists: a code, a long name, a document number and an
// amount with the grid's mask. Read through the text rendering's spans, no two texts of a row
// touch, the long ones are clipped to their column, titles stand as their column does, and the
// amount prints with the grid's format.
TEST_F(Listagem, ColumnsKeepApartClipToTheirWidthAndPrintTheGridsFormat)
{
    // The sample pairs a row with long values and a row with short ones. The company name is far
    // too long for its 90 px column, about 23.8 mm, so clipping must happen there.
    MemoryDataSet rows({{.name = QStringLiteral("SEQUENCIAL"), .type = FieldType::Integer},
                        {.name = QStringLiteral("EMPRESA"), .type = FieldType::String},
                        {.name = QStringLiteral("TITULO"), .type = FieldType::String},
                        {.name = QStringLiteral("VALOR"), .type = FieldType::Float}},
                       {{500, QStringLiteral("Distribuidora São João Ltda"), QStringLiteral("12-3/45678"), 1200.0},
                        {7, QStringLiteral("Cedente"), QStringLiteral("NF1"), 410.5}});
    rows.Open();
    // The data source and the grid keep pointers to these locals, so they are declared before the
    // reports that read them and outlive them.
    DataSource rowsSource(&rows);
    DBGrid listed;
    listed.setDataSource(&rowsSource);
    listed.addColumns({{.field = QStringLiteral("SEQUENCIAL"), .caption = QStringLiteral("Sequencial"), .width = 45},
                       {.field = QStringLiteral("EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 90},
                       {.field = QStringLiteral("TITULO"), .caption = QStringLiteral("Título"), .width = 40},
                       {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 70,
                        .displayFormat = QStringLiteral("#,##0.00")}});

    struct Span
    {
        double left, right;
        QString text;
    };
    // The texts of each row of a band, left to right.
    const auto rowsOf = [](const ReportDocument& doc, const QString& band) {
        // The key joins the page word with the line's third word, so texts of one printed row
        // gather under one key. The map sorts keys as text, not as numbers; the indexes into the
        // rows below depend on that order.
        std::map<QString, std::vector<Span>> out;
        for (const QString& line : doc.toText(true, ReportDocument::TextPlace::Span).split(u'\n', Qt::SkipEmptyParts)) {
            // Splitting at spaces is good only for the leading words. The printed text may hold
            // spaces itself, so it is cut from the whole line between apostrophes instead.
            const QStringList parts = line.split(u' ');
            if (parts.value(1) != band)
                continue;
            // The first two characters of the word are dropped and the rest is split at the two
            // dots: 10..33.5 gives left 10 and right 33.5.
            const QString x = parts.value(3).mid(2);
            out[parts.value(0) + parts.value(2)].push_back(
                {x.section(QStringLiteral(".."), 0, 0).toDouble(), x.section(QStringLiteral(".."), 1, 1).toDouble(),
                 line.section(u'\'', 1, 1)});
        }
        return out;
    };

    TF_Listagem first;
    first.CriaRelatorio(&listed);
    TF_Listagem5 second;
    second.CriaRelatorio(&listed, TF_Listagem5::GridKind::DataGrid);
    // The list type is spelled out because the two addresses have different pointer types, from
    // which no common one would be deduced.
    for (TF_Relatorio_Default* report : std::initializer_list<TF_Relatorio_Default*>{&first, &second}) {
        SCOPED_TRACE(report->Name.toStdString());
        report->FonteLogotipo = [] { return std::nullopt; };
        const ReportDocument doc = report->Prepare();
        const auto header = rowsOf(doc, QStringLiteral("ColumnHeaderBand1"));
        const auto detail = rowsOf(doc, QStringLiteral("DetailBand1"));
        // These stop the test at once, since the code after them takes the first header row and
        // indexes two detail rows.
        ASSERT_EQ(header.size(), 1u);
        ASSERT_EQ(detail.size(), 2u);
        std::vector<std::vector<Span>> all{header.begin()->second};
        for (const auto& [y, row] : detail)
            all.push_back(row);
        for (const auto& row : all) {
            ASSERT_EQ(row.size(), 4u);
            // Starts at 1 because each text is measured against its left neighbour; the header row
            // is held to the same gap as the data.
            for (size_t c = 1; c < row.size(); ++c)
                EXPECT_GE(row[c].left - row[c - 1].right, 1.0)
                    << row[c - 1].text.toStdString() << " | " << row[c].text.toStdString();
        }
        const std::vector<Span>& title = all[0];
        const std::vector<Span>& big = all[1];
        // The mask writes the comma for thousands and the point for decimals, while the printed
        // amount has them the other way round: 1200.0 becomes 1.200,00.
        EXPECT_EQ(big[3].text, QStringLiteral("1.200,00"));
        EXPECT_EQ(all[2][3].text, QStringLiteral("410,50"));
        EXPECT_EQ(big[0].text, QStringLiteral("500"));
        // Clipping must cut from the end, so what is printed is a beginning of the name. The full
        // name has 27 characters, and fewer than that proves something was cut.
        EXPECT_TRUE(QStringLiteral("Distribuidora São João Ltda").startsWith(big[1].text));
        EXPECT_LT(big[1].text.size(), 27);
        EXPECT_EQ(title[1].text, QStringLiteral("Empresa"));
        // The amount's title ends where the amounts end.
        EXPECT_DOUBLE_EQ(title[3].right, big[3].right);
    }
}

// The grid does have a column, so the empty bands come from the missing data source and not from
// an empty column list.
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
