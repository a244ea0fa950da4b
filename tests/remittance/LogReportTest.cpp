// The inconsistency report on the report engine: what each page prints and where, and the PDF a
// console run writes.
#include "platform/report/ReportLabel.h"
#include "remittance/EngineLogReport.h"
#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"
#include "tests/remittance/RemittanceTest.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::Contains;

// Checks the inconsistency report three ways: the text and position of what it prints, how a long
// log breaks over pages, and the PDF that a console run leaves on disk. SetUp stores one payment
// with one title item, logRow adds log rows, and filled builds a report with its captions set by
// hand. The first two tests read the document that Prepare returns, while the last opens the query
// itself and hands the report to EngineLogReport. In each test the log rows go in before the
// report is prepared or opened.
class LogReportTest : public RemittanceTest
{
protected:
    void SetUp() override
    {
        RemittanceTest::SetUp();
        seedAccounts();
        addPayment(1);
        addTitleItem(1, 1, {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"VALOR"_s, 100.0}});
    }

    void logRow(int titulo, int fornecedor, const QString& observacao)
    {
        insert("KORVA_FIN.LOG_REMESSA_PAGFOR", {{u"SEQUENCIAL_TITULO_PAGAR"_s, titulo}, {u"CODIGO_FORNECEDOR"_s, fornecedor},
                                                {u"OBSERVACAO"_s, observacao}});
    }

    // The logo source answers nullopt, so the tests need no image. The three captions are plain
    // values set here, and the expected lines below repeat them word for word.
    std::unique_ptr<TF_Relatorio_Log_Remessa_Pagfor> filled()
    {
        auto r = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>(db);
        r->FonteLogotipo = [] { return std::nullopt; };
        r->QRLabelEmpresa->Caption = u"Empresa: Frigorífico Modelo Ltda"_s;
        r->QRLabelNumeroPagamento->Caption = u"Número Pagamento: 1"_s;
        r->QRLabelDataPagamento->Caption = u"Data Pagamento: 10/03/2025"_s;
        return r;
    }
};

TEST_F(LogReportTest, PrintsTheHeaderCaptionsAndOneLinePerLogRowInPlace)
{
    logRow(1001, 500, u"Código banco fornecedor incorreto!"_s);
    logRow(0, 2, u"Título já está liquidado!"_s); // a transfer's row: no title, no name
    // The temporary report is destroyed at the end of this statement, and the document is still
    // read afterwards, so it must not depend on the report.
    const ReportDocument doc = filled()->Prepare();

    ASSERT_EQ(doc.pageCount(), 1);
    // Each printed text is one line: page, band, y, x and the text in quotes. The check below
    // looks for whole lines anywhere in the list, so it fixes positions but not the order of
    // printing.
    const QStringList lines = doc.toText(true).split(u'\n', Qt::SkipEmptyParts);
    const QString expected[] = {
        u"p1 QRBand2 y=15.0 x=55.0 'Inconsistências Arquivo Remessa Pag-For'"_s,
        u"p1 QRBand2 y=31.0 x=10.0 'Empresa: Frigorífico Modelo Ltda'"_s,
        u"p1 QRBand2 y=36.0 x=10.0 'Número Pagamento: 1'"_s,
        u"p1 QRBand2 y=41.0 x=10.0 'Data Pagamento: 10/03/2025'"_s,
        u"p1 QRBandCabecalho y=47.5 x=10.0 'Chave'"_s,
        u"p1 QRBandCabecalho y=47.5 x=33.0 'Título'"_s,
        u"p1 QRBandCabecalho y=47.5 x=64.0 'Fornecedor'"_s,
        u"p1 QRBandCabecalho y=47.5 x=138.0 'Observação'"_s,
        u"p1 QRBandDetalhe y=54.0 x=10.0 '1001'"_s,
        u"p1 QRBandDetalhe y=54.0 x=33.0 'NF1'"_s,
        u"p1 QRBandDetalhe y=54.0 x=64.0 '500'"_s,
        u"p1 QRBandDetalhe y=54.0 x=86.0 'Distribuidora São João Ltda'"_s,
        u"p1 QRBandDetalhe y=54.0 x=138.0 'Código banco fornecedor incorreto!'"_s,
        u"p1 QRBandDetalhe y=59.0 x=10.0 '0'"_s,
        u"p1 QRBandDetalhe y=59.0 x=33.0 ''"_s,
        u"p1 QRBandDetalhe y=59.0 x=64.0 '2'"_s,
        u"p1 QRBandDetalhe y=59.0 x=86.0 ''"_s,
        u"p1 QRBandDetalhe y=59.0 x=138.0 'Título já está liquidado!'"_s,
        u"p1 QRBand4 y=281.0 x=10.0 'KORVA - Sistemas Corporativos'"_s,
        u"p1 QRBand4 y=281.0 x=110.0 'Emissão:'"_s,
        u"p1 QRBand4 y=281.0 x=126.0 '05/03/2025 10:20:30'"_s,
        u"p1 QRBand4 y=281.0 x=166.0 'Página:'"_s,
    };
    for (const QString& line : expected)
        EXPECT_THAT(lines, Contains(line));
    // A line holding this component name would mean that the name was printed where a value from
    // the database belongs.
    const auto it = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"QRDBText"_s); });
    EXPECT_EQ(it, lines.end());
}

TEST_F(LogReportTest, LongLogsGoOnNewPagesWithHeaderAndCaptionsAgain)
{
    // Detail rows start at y=54.0 and take 5.0 each, and the footer stands at 281.0, so at most 45
    // fit on a page. Sixty rows therefore need a second page, but not a third.
    for (int i = 0; i < 60; ++i)
        logRow(1001, 500, u"Linha %1"_s.arg(i + 1));
    const ReportDocument doc = filled()->Prepare();

    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = doc.pageTexts(p);
        EXPECT_THAT(texts, Contains(u"Inconsistências Arquivo Remessa Pag-For"_s));
        EXPECT_THAT(texts, Contains(u"Número Pagamento: 1"_s));
        EXPECT_THAT(texts, Contains(u"Observação"_s));
        EXPECT_THAT(texts, Contains(QString::number(p + 1)));
    }
    EXPECT_THAT(doc.pageTexts(1), Contains(u"Linha 60"_s));
    // A row lost or printed twice at the page break would move this sum away from 60.
    EXPECT_EQ(doc.pageTexts(0).filter(u"Linha "_s).size() + doc.pageTexts(1).filter(u"Linha "_s).size(), 60);
}

TEST_F(LogReportTest, AConsoleRunWritesThePdfIntoTheReportsFolder)
{
    logRow(1001, 500, u"Código banco fornecedor incorreto!"_s);
    QTemporaryDir reports;
    // The variable must be set before preview runs, and it is cleared right after so that later
    // tests in the same process do not write into this temporary folder.
    qputenv("KORVA_RELATORIOS", QFile::encodeName(reports.path()));
    auto report = filled();
    report->Q_Relatorio.Open();
    EngineLogReport().preview(*report);
    qunsetenv("KORVA_RELATORIOS");

    const QStringList files = QDir(reports.path()).entryList({u"Inconsistencias_Remessa_*.pdf"_s}, QDir::Files);
    // The size is asserted, not just expected, because files[0] is read next.
    ASSERT_EQ(files.size(), 1);
    QFile pdf(reports.filePath(files[0]));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}
