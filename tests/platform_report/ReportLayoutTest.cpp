// The banded layout: rows in order, page breaks, groups with totals, skipped bands, sub-details
// and copies, checked through the text rendering.
#include "ReportTest.h"

#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"
#include "platform/report/ReportSum.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Positions in the rendering are millimetres from the sheet's corner, margins included. The first
// row is at y=30, that is 10 of margin plus 20 of page header, and an item placed at 10 in its
// band shows x=20.
TEST_F(ReportTest, DetailPrintsEveryRowInOrderWithDisplayFormats)
{
    insert({{"S", "A", "Alfa", 1234.5}, {"S", "A", "Beta", 0.07}, {"N", "B", "Gama", -20}});
    openSales();
    // The format is set on the field, not on the report item. Its comma and point stand for the
    // thousands and decimal separators, which come out in the Brazilian way: 1234.5 prints as
    // '1.234,50'.
    sales.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
    report.addBand(BandType::PageHeader, 20)->addLabel(0, 5, 100, 6, QStringLiteral("Vendas"));
    ReportBand* detail = report.addBand(BandType::Detail, 5);
    detail->addDBText(10, 0, 60, 5, &sales, QStringLiteral("NOME"));
    detail->addDBText(80, 0, 30, 5, &sales, QStringLiteral("VALOR"));
    // The date gets its format from the item's own `Mask` instead of from the field.
    detail->addDBText(120, 0, 30, 5, &sales, QStringLiteral("DATA"))->Mask = QStringLiteral("dd/mm/yy");

    const ReportDocument doc = report.Prepare();

    EXPECT_THAT(linesOf(doc, QStringLiteral("Detail")),
                ElementsAre(QStringLiteral("p1 Detail y=30.0 x=20.0 'Alfa'"),
                            QStringLiteral("p1 Detail y=30.0 x=90.0 '1.234,50'"),
                            QStringLiteral("p1 Detail y=30.0 x=130.0 '02/03/24'"),
                            QStringLiteral("p1 Detail y=35.0 x=20.0 'Beta'"),
                            QStringLiteral("p1 Detail y=35.0 x=90.0 '0,07'"),
                            QStringLiteral("p1 Detail y=35.0 x=130.0 '03/03/24'"),
                            QStringLiteral("p1 Detail y=40.0 x=20.0 'Gama'"),
                            QStringLiteral("p1 Detail y=40.0 x=90.0 '-20,00'"),
                            QStringLiteral("p1 Detail y=40.0 x=130.0 '04/03/24'")));
}

// A 100 mm page with 10 mm margins, header and footer leaves room for six 10 mm rows.
class PagedReport : public ReportTest
{
protected:
    /// A fresh report over `rows` new rows.
    std::unique_ptr<Report> build(int rows)
    {
        // The dataset is closed before its rows are replaced and opened again afterwards, so a
        // test can call `build` several times and each report sees only its own rows.
        sales.Close();
        exec(QStringLiteral("DELETE FROM VENDA"));
        // Goes back to zero together with the emptied table, so the numbering of the new rows does
        // not continue from the previous call.
        lastId = 0;
        insertNumbered(rows);
        openSales();
        auto r = std::make_unique<Report>();
        // The report keeps the address of the fixture's dataset. A later `build` changes the rows
        // under an earlier report, so prepare each one before building the next.
        r->DataSet = &sales;
        r->PaperSize = QSizeF(100, 100);
        r->addBand(BandType::PageHeader, 10)->addLabel(0, 0, 50, 5, QStringLiteral("Relação"));
        r->addBand(BandType::Detail, 10)->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
        // The footer has a fixed place at the bottom: 100 less 10 of margin less its own 10 puts
        // it at y=80, whatever number of rows is above it.
        ReportBand* footer = r->addBand(BandType::PageFooter, 10);
        footer->addSysData(ReportSysData::PageNumber, 0, 0, 30, 5, QStringLiteral("Página: "));
        // The first page already has to show the final count, 'de 2', so this text can be settled
        // only when all pages are laid out.
        footer->addSysData(ReportSysData::PageCount, 40, 0, 30, 5, QStringLiteral("de "));
        return r;
    }
};

TEST_F(PagedReport, BreaksPagesWhenARowDoesNotFit)
{
    struct Case
    {
        int rows;
        int pages;
    };
    // An empty dataset still prints its (single) page; a row that fits exactly does not break.
    constexpr Case kCases[] = {{0, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}};
    // The body runs from y=20 to y=80. The sixth row ends exactly at 80 and stays on the page; the
    // seventh would end at 90 and opens page 2. In the same way 12 rows fill two pages and the
    // 13th needs a third.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rows);
        const ReportDocument doc = build(c.rows)->Prepare();
        EXPECT_EQ(doc.pageCount(), c.pages);
        EXPECT_EQ(linesOf(doc, QStringLiteral("Detail")).size(), c.rows);
    }
}

TEST_F(PagedReport, RepeatsPageHeaderAndFooterWithPageNumbers)
{
    const ReportDocument doc = build(8)->Prepare();

    // Stops the test here if the count is wrong, since every expectation below names pages 1 and
    // 2.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_THAT(linesOf(doc, QStringLiteral("PageHeader")),
                ElementsAre(QStringLiteral("p1 PageHeader y=10.0 x=10.0 'Relação'"),
                            QStringLiteral("p2 PageHeader y=10.0 x=10.0 'Relação'")));
    EXPECT_THAT(linesOf(doc, QStringLiteral("PageFooter")),
                ElementsAre(QStringLiteral("p1 PageFooter y=80.0 x=10.0 'Página: 1'"),
                            QStringLiteral("p1 PageFooter y=80.0 x=50.0 'de 2'"),
                            QStringLiteral("p2 PageFooter y=80.0 x=10.0 'Página: 2'"),
                            QStringLiteral("p2 PageFooter y=80.0 x=50.0 'de 2'")));
    // The seventh row opens page 2 right under its header.
    EXPECT_THAT(linesOf(doc, QStringLiteral("Detail")).mid(5, 2),
                ElementsAre(QStringLiteral("p1 Detail y=70.0 x=10.0 'Item 6'"),
                            QStringLiteral("p2 Detail y=20.0 x=10.0 'Item 7'")));
}

TEST_F(PagedReport, FirstHeaderAndLastFooterCanBeLeftOut)
{
    auto paged = build(8);
    // Without its header the first page starts its rows at y=10 and has room for seven, up to the
    // footer at 80. The eighth goes to page 2, which is the last page: it has the header but no
    // footer.
    paged->FirstPageHeader = false;
    paged->LastPageFooter = false;
    const ReportDocument doc = paged->Prepare();

    EXPECT_THAT(linesOf(doc, QStringLiteral("PageHeader")), ElementsAre(QStringLiteral("p2 PageHeader y=10.0 x=10.0 'Relação'")));
    EXPECT_THAT(linesOf(doc, QStringLiteral("PageFooter")),
                ElementsAre(QStringLiteral("p1 PageFooter y=80.0 x=10.0 'Página: 1'"),
                            QStringLiteral("p1 PageFooter y=80.0 x=50.0 'de 2'")));
    EXPECT_EQ(linesOf(doc, QStringLiteral("Detail")).first(), QStringLiteral("p1 Detail y=10.0 x=10.0 'Item 1'"));
}

// Six sales in two nested groups: region S with clients A and B, region N with client C. The outer
// header is added before the inner one, and each footer is tied to the header it closes. The
// subclasses' tests may still change the bands before they call `Prepare`.
class GroupedReport : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        insert({{"S", "A", "a1", 10},
                {"S", "A", "a2", 20},
                {"S", "B", "b1", 5},
                {"N", "C", "c1", 1},
                {"N", "C", "c2", 2},
                {"N", "C", "c3", 3}});
        openSales();
        // The outer group keys on an expression, the inner one on a field.
        regiao = report.addGroupHeader(5, {}, QStringLiteral("Regiao"));
        // Evaluated against the row that is current when the report asks for the key, so it must
        // read from `sales` at that moment and not keep a value.
        regiao->GroupExpression = [this] { return sales.FieldByName(QStringLiteral("REGIAO")).Value(); };
        regiao->addDBText(0, 0, 50, 5, &sales, QStringLiteral("REGIAO"));
        cliente = report.addGroupHeader(5, QStringLiteral("CLIENTE"), QStringLiteral("Cliente"));
        cliente->addDBText(0, 0, 50, 5, &sales, QStringLiteral("CLIENTE"));
        report.addBand(BandType::Detail, 5, QStringLiteral("Item"))->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
        // The footer receives the header band itself, and that link decides which change of key
        // prints it and resets its sum.
        ReportBand* totalCliente = report.addGroupFooter(cliente, 5, QStringLiteral("TotalCliente"));
        // Shows which row is current when the footer prints: after a2 it must still say 'A',
        // although the next row belongs to B.
        totalCliente->addDBText(0, 0, 20, 5, &sales, QStringLiteral("CLIENTE"));
        totalCliente->addSum(20, 0, 30, 5, &sales, QStringLiteral("VALOR"));
        ReportBand* totalRegiao = report.addGroupFooter(regiao, 5, QStringLiteral("TotalRegiao"));
        totalRegiao->addSum(20, 0, 30, 5, &sales, QStringLiteral("VALOR"));
        // Three sums read the same field but each keeps its own total: 30, 5 and 6 by client, 35
        // and 6 by region, 41 for the whole report.
        report.addBand(BandType::Summary, 5, QStringLiteral("Geral"))->addSum(20, 0, 30, 5, &sales, QStringLiteral("VALOR"));
    }

    ReportBand* regiao = nullptr;
    ReportBand* cliente = nullptr;
};

// A change of region also closes the client inside it, even when only the outer key is looked at.
// After b1 come B's footer with 5,00 and then the region's with 35,00, before the headers N and C.
// The last row closes both levels in the same order, ahead of the summary.
TEST_F(GroupedReport, HeadersAndFootersFrameEachGroupWithItsTotals)
{
    const ReportDocument doc = report.Prepare();

    // Footers print while the group's last row is current, inner before outer.
    EXPECT_THAT(allTexts(doc),
                ElementsAreArray({"S",    "A",     "a1", "a2", "A",     "30,00", "B",  "b1", "B",
                                  "5,00", "35,00", "N",  "C",  "c1",    "c2",    "c3", "C",  "6,00",
                                  "6,00", "41,00"}));
}

TEST_F(GroupedReport, ForceNewPageStartsEachGroupOnItsOwnPage)
{
    // The flag is on the outer header only, so client B does not break inside region S. The count
    // of two pages also shows that the first group does not leave an empty page before it.
    regiao->ForceNewPage = true;
    const ReportDocument doc = report.Prepare();

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageTexts(0).first(), QStringLiteral("S"));
    EXPECT_EQ(doc.pageTexts(1).first(), QStringLiteral("N"));
}

// The skipped row must leave no trace: its child band is missing too, a3 follows at 19 (10 + 5 +
// 4) right after the first note, and the total is 10 + 30 = 40 without the 99.
TEST_F(ReportTest, BeforePrintSkipsABandWithoutSpaceOrTotal)
{
    insert({{"S", "A", "a1", 10}, {"S", "A", "cancelada", 99}, {"S", "A", "a3", 30}});
    openSales();
    ReportBand* detail = report.addBand(BandType::Detail, 5);
    detail->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
    // Called for each row with `sales` already on it. The answer goes back through the `PrintBand`
    // reference.
    detail->BeforePrint = [this](ReportBand&, bool& PrintBand) {
        PrintBand = sales.FieldByName(QStringLiteral("NOME")).AsString() != QStringLiteral("cancelada");
    };
    // A child band prints right below its parent and shares its fate: when `BeforePrint` refuses
    // the parent, the child is not printed either.
    detail->addChild(4, QStringLiteral("Obs"))->addLabel(5, 0, 40, 4, QStringLiteral("obs"));
    report.addBand(BandType::Summary, 5)->addSum(0, 0, 30, 5, &sales, QStringLiteral("VALOR"));

    const ReportDocument doc = report.Prepare();

    EXPECT_THAT(doc.toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                ElementsAre(QStringLiteral("p1 Detail y=10.0 x=10.0 'a1'"),
                            QStringLiteral("p1 Obs y=15.0 x=15.0 'obs'"),
                            QStringLiteral("p1 Detail y=19.0 x=10.0 'a3'"),
                            QStringLiteral("p1 Obs y=24.0 x=15.0 'obs'"),
                            QStringLiteral("p1 Summary y=28.0 x=10.0 '40,00'")));
}

// Rows with their notes start at 10, 25 and 40, and the body ends at 50. The third row fits
// exactly, but row and note need 15 mm where only 10 are left. `mid(4)` skips the four lines of
// the first two rows.
TEST_F(ReportTest, KeepTogetherMovesABandWithItsChildrenToTheNextPage)
{
    insertNumbered(3);
    openSales();
    report.PaperSize = QSizeF(100, 60); // 40 mm of body: a row and its note take 15 mm
    ReportBand* detail = report.addBand(BandType::Detail, 10);
    detail->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
    detail->addChild(5, QStringLiteral("Nota"))->addLabel(0, 0, 30, 5, QStringLiteral("nota"));

    // Alone, the third row still fits and only its note moves on.
    EXPECT_THAT(report.Prepare().toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(4),
                ElementsAre(QStringLiteral("p1 Detail y=40.0 x=10.0 'Item 3'"), QStringLiteral("p2 Nota y=10.0 x=10.0 'nota'")));
    // The same report is prepared a second time. The changed property takes effect, and the
    // dataset is read again from its first row.
    detail->KeepTogether = true;
    EXPECT_THAT(report.Prepare().toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(4),
                ElementsAre(QStringLiteral("p2 Detail y=10.0 x=10.0 'Item 3'"), QStringLiteral("p2 Nota y=20.0 x=10.0 'nota'")));
}

// Group B needs 5 + 2 x 5 + 5 = 20 mm from y=35 and would end at 55, past the body's end at 50. On
// page 2 it takes 10 to 30, C takes 30 to 45, and the summary fills the last 5 mm exactly.
TEST_F(ReportTest, KeepGroupTogetherStartsAGroupThatWouldRunOverOnANewPage)
{
    // 40 mm of body: group A (5 + 3 x 5 + 5 = 25 mm) fits; group B (20 mm) would run over at 25 mm.
    insert({{"S", "A", "a1", 1}, {"S", "A", "a2", 2}, {"S", "A", "a3", 3}, {"S", "B", "b1", 10}, {"S", "B", "b2", 20},
            {"S", "C", "c1", 100}});
    openSales();
    report.PaperSize = QSizeF(100, 60);
    ReportBand* grupo = report.addGroupHeader(5, QStringLiteral("CLIENTE"), QStringLiteral("Grupo"));
    grupo->addDBText(0, 0, 20, 5, &sales, QStringLiteral("CLIENTE"));
    report.addBand(BandType::Detail, 5)->addDBText(0, 0, 20, 5, &sales, QStringLiteral("NOME"));
    report.addGroupFooter(grupo, 5, QStringLiteral("Rodape"))->addSum(0, 0, 20, 5, &sales, QStringLiteral("VALOR"));
    ReportSum* geral = report.addBand(BandType::Summary, 5)->addSum(0, 0, 20, 5, &sales, QStringLiteral("VALOR"));
    // The total is not cleared after it prints, yet the second run below must still show 6 + 30 +
    // 100 = 136,00. A new `Prepare` therefore has to start its sums from zero and not add to those
    // of the previous run.
    geral->ResetAfterPrint = false;

    // Each call prepares the report anew, so a flag changed between two calls shows in the next
    // result.
    const auto linhas = [&] { return report.Prepare().toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts); };
    // Group A takes the first five lines: header, three rows and footer. `value` gives an empty
    // string if the list is shorter, so the test fails here instead of reading past the end.
    EXPECT_EQ(linhas().value(5), QStringLiteral("p1 Grupo y=35.0 x=10.0 'B'")) << "without the flag the group breaks";
    grupo->KeepGroupTogether = true;
    EXPECT_THAT(linhas().mid(5),
                ElementsAre(QStringLiteral("p2 Grupo y=10.0 x=10.0 'B'"), QStringLiteral("p2 Detail y=15.0 x=10.0 'b1'"),
                            QStringLiteral("p2 Detail y=20.0 x=10.0 'b2'"), QStringLiteral("p2 Rodape y=25.0 x=10.0 '30,00'"),
                            QStringLiteral("p2 Grupo y=30.0 x=10.0 'C'"), QStringLiteral("p2 Detail y=35.0 x=10.0 'c1'"),
                            QStringLiteral("p2 Rodape y=40.0 x=10.0 '100,00'"), QStringLiteral("p2 Summary y=45.0 x=10.0 '136,00'")));
}

// Two master rows, of which only a1 has instalments. The sub-detail has a dataset of its own,
// which must be read again for each master row.
TEST_F(ReportTest, SubDetailPrintsTheDetailRowsOfEachMasterRow)
{
    insert({{"S", "A", "a1", 10}, {"S", "B", "b1", 20}});
    openSales();
    exec(QStringLiteral("CREATE TABLE PARCELA (VENDA_ID NUMBER(10), NUMERO NUMBER(3))"));
    exec(QStringLiteral("INSERT INTO PARCELA VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO PARCELA VALUES (1, 2)"));
    DataSource master(&sales);
    Query parcelas;
    parcelas.setDatabase(&db);
    parcelas.SQL.setText(QStringLiteral("SELECT NUMERO FROM PARCELA WHERE VENDA_ID = :ID ORDER BY NUMERO"));
    // The link to the master fills `:ID` from the current row of `sales`. Without it the query
    // would not know which sale's instalments to return.
    parcelas.setDataSource(&master);
    ReportBand* detail = report.addBand(BandType::Detail, 5);
    detail->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
    // The report is a fixture member and outlives the local query it points to here, so it must
    // not be prepared after this test's body ends.
    ReportBand* sub = report.addSubDetail(detail, &parcelas, 4, QStringLiteral("Parcela"));
    sub->addDBText(10, 0, 20, 4, &parcelas, QStringLiteral("NUMERO"));
    // This header belongs to the sub-detail, not to the master row: it prints once before the
    // first instalment, and not at all when there is none.
    report.addSubDetailHeader(sub, 4, QStringLiteral("Parcelas"))->addLabel(10, 0, 20, 4, QStringLiteral("Parcelas:"));

    const QStringList texts = allTexts(report.Prepare());

    // b1 has no instalment: neither rows nor their header.
    EXPECT_THAT(texts, ElementsAre("a1", "Parcelas:", "1", "2", "b1"));
}

TEST_F(ReportTest, SectionsWithoutDataPrintOnceAndSkippedOnesMoveTheRestUp)
{
    // A boleto: a receipt that may be left out, sections linked to it, and the compensation part.
    ReportBand* entrega = report.addBand(BandType::Title, 50, QStringLiteral("Entrega"));
    entrega->addLabel(0, 0, 50, 5, QStringLiteral("Comprovante de Entrega"));
    // Captured by reference below, so changing it between two runs changes what the same band
    // answers.
    bool imprimeEntrega = false;
    entrega->BeforePrint = [&](ReportBand&, bool& PrintBand) { PrintBand = imprimeEntrega; };
    // A sub-detail without a dataset prints once. Unlike a child band, it still prints when
    // `BeforePrint` refuses the band it hangs from: 'Recibo' moves up to y=10 in the first run.
    report.addSubDetail(entrega, nullptr, 90, QStringLiteral("Recibo"))->addLabel(0, 0, 50, 5, QStringLiteral("Recibo do Pagador"));
    ReportBand* ficha = report.addSubDetail(entrega, nullptr, 80, QStringLiteral("Ficha"));
    ficha->addLabel(0, 0, 50, 5, QStringLiteral("Ficha de Registro"));
    // A disabled band takes no space, so in the first run the summary follows the receipt at 10 +
    // 90 = 100.
    ficha->Enabled = false;
    report.addBand(BandType::Summary, 90, QStringLiteral("Compensacao"))->addLabel(0, 0, 50, 5, QStringLiteral("Ficha de Compensação"));

    EXPECT_THAT(report.Prepare().toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                ElementsAre(QStringLiteral("p1 Recibo y=10.0 x=10.0 'Recibo do Pagador'"),
                            QStringLiteral("p1 Compensacao y=100.0 x=10.0 'Ficha de Compensação'")));

    // With every section printed, the summary starts at 10 + 50 + 90 + 80 = 230.
    imprimeEntrega = true;
    ficha->Enabled = true;
    EXPECT_THAT(linesOf(report.Prepare(), QStringLiteral("Compensacao")),
                ElementsAre(QStringLiteral("p1 Compensacao y=230.0 x=10.0 'Ficha de Compensação'")));
}

// The 100 mm between the margins are split into two areas of 50 mm, from 10 to 60 and from 60 to
// 110. Each copy has its footer at the bottom of its own area, at 55 and 105, and both carry the
// same page number.
TEST_F(ReportTest, CopiesPerPageRepeatsTheLayoutDownTheSheet)
{
    report.CopiesPerPage = 2;
    report.PaperSize = QSizeF(100, 120);
    report.addBand(BandType::Detail, 20)->addLabel(0, 0, 40, 5, QStringLiteral("Recibo"));
    report.addBand(BandType::PageFooter, 5)->addSysData(ReportSysData::PageNumber, 0, 0, 30, 5, QStringLiteral("Página: "));

    EXPECT_THAT(report.Prepare().toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                ElementsAre(QStringLiteral("p1 Detail y=10.0 x=10.0 'Recibo'"),
                            QStringLiteral("p1 PageFooter y=55.0 x=10.0 'Página: 1'"),
                            QStringLiteral("p1 Detail y=60.0 x=10.0 'Recibo'"),
                            QStringLiteral("p1 PageFooter y=105.0 x=10.0 'Página: 1'")));
}

TEST_F(ReportTest, StretchingTextGrowsItsBandAndPushesTheNextDown)
{
    insert({{"S", "A", "a1", 1}, {"S", "A", "a2", 2}});
    openSales();
    ReportBand* detail = report.addBand(BandType::Detail, 5);
    detail->addDBText(0, 0, 50, 5, &sales, QStringLiteral("NOME"));
    ReportMemo* memo = detail->addMemo(60, 0, 40, 5, {QStringLiteral("linha 1"), QStringLiteral("linha 2"), QStringLiteral("linha 3")});
    // Three lines do not fit in the memo's 5 mm, so the memo grows, the band grows with it, and
    // the next row starts lower.
    memo->AutoStretch = true;
    ReportLabel* title = report.addBand(BandType::Title, 10)->addLabel(0, 0, 30, 6, QStringLiteral("Título do Relatório"));
    // Aligned to the band instead of to its own position, the 30 mm label ends at the right
    // margin: 210 - 10 - 30 gives x=170, and the left of 0 passed above no longer counts.
    title->AlignToBand = true;
    title->Alignment = Qt::AlignRight | Qt::AlignTop;

    const ReportDocument doc = report.Prepare();

    EXPECT_EQ(linesOf(doc, QStringLiteral("Title")).first(), QStringLiteral("p1 Title y=10.0 x=170.0 'Título do Relatório'"));
    const QStringList rows = linesOf(doc, QStringLiteral("Detail"));
    // Two lines per row, the name and the memo, so `rows[2]` is the name in the second row.
    ASSERT_EQ(rows.size(), 4);
    // The third word of the line is its position, such as 'y=25.0'; `mid(2)` drops the 'y='.
    const double second = rows[2].section(QLatin1Char(' '), 2, 2).mid(2).toDouble();
    // The first row starts at 20, after 10 of margin and 10 of title. A 10-point line is about 3.5
    // mm high, so the second row must lie beyond 30.5; a band that did not grow would put it at
    // 25.
    EXPECT_GT(second, 20.0 + 3 * 3.5) << "three 10-point lines need more than the band's 5 mm";
}
