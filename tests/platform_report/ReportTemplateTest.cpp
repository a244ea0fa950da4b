// A report read from its stored text form: what each statement places, and the refusals that name
// the line.
#include "ReportTest.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportTemplate.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// Loads report layouts from text statements and checks what a readable one prints and how an
// unreadable one is reported. The first test inserts rows, opens the query, loads the layout
// against it and prepares the report, then reads the pages back as texts and as a drawing listing.
// The second loads one bad layout after another and compares the exception's message. Rows must be
// inserted before openSales, because that call runs the query the report reads.
TEST_F(ReportTest, TemplatePrintsItsTextsAndFieldsOncePerRow)
{
    insert({{"S", "A", "Alfa", 1234.5}, {"N", "B", "Beta Gama Delta Épsilon", 7}});
    openSales();
    report.PaperSize = QSizeF(180, 180);
    loadReportTemplate(report, QStringLiteral("# recibo\n"
                                              "fonte Arial 12 negrito\n"
                                              "texto 10 10 160 \"RECIBO \"\"A\"\"\" centro\n"
                                              "\n"
                                              "fonte Arial 9\n"
                                              "campo 10 20 60 NOME quebra 12\n"
                                              "campo 120 20 50 VALOR mascara \"#,##0.00\" direita\n"
                                              "linha 10 40 160\n"
                                              "caixa 5 5 170 170\n"),
                       &sales);
    const ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.pageCount(), 2) << "the detail band fills the page";
    EXPECT_EQ(doc.pageSize, QSizeF(180, 180));
    // A doubled quote inside a quoted text stands for one quote, and the mask #,##0.00 gives
    // 1234.5 as 1.234,50, with Brazilian separators.
    EXPECT_THAT(doc.pageTexts(0), ElementsAre(QStringLiteral("RECIBO \"A\""), QStringLiteral("Alfa"), QStringLiteral("1.234,50")));
    EXPECT_THAT(doc.pageTexts(1), ElementsAre(QStringLiteral("RECIBO \"A\""), QStringLiteral("Beta Gama Delta Épsilon"),
                                              QStringLiteral("7,00")));
    const QString desenho = doc.toText();
    EXPECT_TRUE(desenho.contains(QStringLiteral("p1 Detail y=10.0 x=10.0 'RECIBO \"A\"'"))) << desenho.toStdString();
    // The third number of linha is a length, not an end position: 10 + 160 puts the end at x=170.
    EXPECT_TRUE(desenho.contains(QStringLiteral("p1 Detail y=40.0 x=10.0 line to x=170.0 y=40.0"))) << desenho.toStdString();
    EXPECT_TRUE(desenho.contains(QStringLiteral("p1 Detail y=5.0 x=5.0 rect w=170.0 h=170.0"))) << desenho.toStdString();
}

TEST_F(ReportTest, TemplateRefusesWhatItCannotReadNamingTheLine)
{
    // No rows are inserted, yet the open query still has its columns, which is what the unknown
    // field PRECO is checked against.
    openSales();
    const struct
    {
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"texto 1 1 10 \"a\"\nretangulo 1 1 2 2", "linha 2: instrução desconhecida \"retangulo\""},
        {"campo 1 1 10 PRECO", "linha 1: campo inexistente \"PRECO\""},
        {"texto 1 1 x \"a\"", "linha 1: \"x\" não é um número"},
        {"# só\ncampo 1 1 10", "linha 2: faltam valores em \"campo\""},
        {"texto 1 1 10 \"aberto", "linha 1: aspas sem fechamento"},
        {"fonte Arial 9 sublinhado", "linha 1: opção desconhecida \"sublinhado\""},
        {"campo 1 1 10 NOME quebra x", "linha 1: \"x\" não é um número"},
    };
    for (const auto& c : casos) {
        Report r;
        try {
            loadReportTemplate(r, QString::fromUtf8(c.texto), &sales);
            // Without this, a layout that loads without throwing would let its case pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Modelo de relatório inválido, ") + QString::fromUtf8(c.mensagem)) << c.texto;
        }
    }
}
