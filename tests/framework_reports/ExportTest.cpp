// Exports of the print windows: the typed spreadsheet, the automation-layout spreadsheet, the PDF
// of a listing, the export window and opening the written spreadsheet.
#include "ReportsTest.h"
#include "XlsxSheet.h"

#include "framework/reports/AbrePlanilha.h"
#include "framework/reports/TF_Listagem5.h"
#include "framework/reports/TF_Print_Form5.h"
#include "framework/reports/TF_RelatorioExportar.h"
#include "platform/report/ReportLabel.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {
const QString kVisualizar = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kErroArquivo =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kSobrescrever = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// A file that can't be opened reads as empty, so a comparison with expected content fails instead
// of passing by accident.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Gives each test three customers, a temporary folder and the print form. Only two fields get a
// display label, so the titles show both cases: a label where there is one and the field name
// elsewhere.
class Export : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        openCustomers(3);
        customers->FieldByName(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome do Cliente");
        customers->FieldByName(QStringLiteral("CODIGO")).DisplayLabel = QStringLiteral("Código");
        // A null amount on the second row.
        customers->setRecNo(2);
        // Record numbers count from 1 and the titles take the first sheet row, so the cleared
        // amount of record 2 belongs in cell C3.
        customers->Edit();
        customers->FieldByName(QStringLiteral("LIMITE")).Clear();
        customers->Post();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TF_Print_Form5 form;
};

TEST_F(Export, TypedSpreadsheetHasTitlesFromDisplayNamesAndCellsOfTheFieldTypes)
{
    // No declines to view the spreadsheet, which is why the shell must have opened nothing.
    dialogs.queue(DialogButton::No);
    form.exportar_excel2(customers.get(), path(QStringLiteral("clientes.xlsx")));

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, kVisualizar);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_THAT(shell.opened, IsEmpty());

    const auto sheet = XlsxSheet::read(path(QStringLiteral("clientes.xlsx")));
    ASSERT_TRUE(sheet);
    EXPECT_THAT(sheet->sheetNames, ElementsAre("Relatório"));
    // A missing cell comes back as a default XlsxCell, so a wrong export shows up as a failed
    // comparison and not as an exception from at().
    auto cell = [&](const char* ref) { return sheet->cells.count(QString::fromLatin1(ref)) ? sheet->cells.at(QString::fromLatin1(ref)) : XlsxCell{}; };
    const QStringList titles = {cell("A1").text, cell("B1").text, cell("C1").text, cell("D1").text, cell("E1").text};
    // The last three titles are plain field names, as those fields were given no label.
    EXPECT_THAT(titles, ElementsAre("Nome do Cliente", "Código", "LIMITE", "CADASTRO", "VISITA"));

    EXPECT_EQ(cell("A2").kind, XlsxCell::Text);
    EXPECT_EQ(cell("A2").text, QStringLiteral("Cliente 1"));
    EXPECT_EQ(cell("B2").kind, XlsxCell::Number);
    // Numbers and dates are compared by cell kind as well as by value, since a number written as
    // text would look the same but could not be summed or sorted.
    EXPECT_EQ(cell("B2").number, 10);
    EXPECT_EQ(cell("C2").kind, XlsxCell::Number);
    EXPECT_EQ(cell("C2").number, 1.5);
    EXPECT_EQ(cell("D2").kind, XlsxCell::Date);
    EXPECT_EQ(cell("D2").date, QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(cell("E2").kind, XlsxCell::Date);
    // The time of day must survive the export: this value is 08:01, while the date in D2 has
    // midnight.
    EXPECT_EQ(cell("E2").date, QDateTime(QDate(2024, 3, 1), QTime(8, 1)));
    EXPECT_EQ(sheet->cells.count(QStringLiteral("C3")), 0u); // null stays blank
    EXPECT_EQ(cell("A4").text, QStringLiteral("Cliente 3"));
    // Titles plus three records end at row 4, so row 5 must be empty.
    EXPECT_EQ(sheet->cells.count(QStringLiteral("A5")), 0u);
}

TEST_F(Export, TypedSpreadsheetOpensWithTheDesktopWhenAskedAndReportsAnyFailureInOneMessage)
{
    dialogs.queue(DialogButton::Yes);
    form.exportar_excel2(customers.get(), path(QStringLiteral("abrir.xlsx")));
    EXPECT_THAT(shell.opened, ElementsAre(path(QStringLiteral("abrir.xlsx"))));

    dialogs.queue(DialogButton::Ok);
    // The parent folder does not exist, so the file can't be written. The single queued answer is
    // for the error message, and the question about viewing must not follow.
    const QString missingFolder = path(QStringLiteral("nao/existe/clientes.xlsx"));
    form.exportar_excel2(customers.get(), missingFolder);
    EXPECT_EQ(dialogs.shown().last().text, kErroArquivo);
    EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Information);
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Export, AutomationLayoutReadsTypesFromTextAndWidensColumns)
{
    const QString file = path(QStringLiteral("automacao.xlsx"));
    dialogs.queue(DialogButton::Ok);
    // The dataset has five fields and the 4 limits the export to the first four columns.
    form.exportar_excel(customers.get(), file, 4);
    // The file is new, so no overwrite question comes first, and this layout does not offer to
    // open the result.
    EXPECT_THAT(dialogs.shownTexts(), ElementsAre(kExportado));

    const auto sheet = XlsxSheet::read(file);
    ASSERT_TRUE(sheet);
    auto cell = [&](const char* ref) { return sheet->cells.count(QString::fromLatin1(ref)) ? sheet->cells.at(QString::fromLatin1(ref)) : XlsxCell{}; };
    EXPECT_EQ(cell("A1").text, QStringLiteral("Nome do Cliente"));
    EXPECT_EQ(cell("A2").text, QStringLiteral("Cliente 1"));
    EXPECT_EQ(cell("B2").kind, XlsxCell::Number);
    EXPECT_EQ(cell("C2").kind, XlsxCell::Number);
    EXPECT_EQ(cell("C2").number, 1.5);
    EXPECT_EQ(cell("D2").kind, XlsxCell::Date);
    EXPECT_EQ(sheet->cells.count(QStringLiteral("E1")), 0u); // four columns asked
    // "Nome do Cliente" (15) widens to 18, "Cliente 1" no further; "Código" fits the default width.
    ASSERT_EQ(sheet->columnWidths.count(0), 1u);
    EXPECT_NEAR(sheet->columnWidths.at(0), 18, 1);
    EXPECT_EQ(sheet->columnWidths.count(1), 0u);
}

// Puts old content in both targets, so that a declined export can be told from one that wrote
// something. The PDF is then exported again with the overwrite accepted.
TEST_F(Export, DecliningTheOverwriteQuestionLeavesTheFileUntouched)
{
    const QString xlsx = path(QStringLiteral("existente.xlsx"));
    const QString pdf = path(QStringLiteral("existente.pdf"));
    for (const QString& file : {xlsx, pdf}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    TF_Listagem5 report;
    // A logo source that yields nothing keeps the report independent of any image.
    report.FonteLogotipo = [] { return std::nullopt; };
    report.CriaRelatorio(&grid);

    dialogs.queue(DialogButton::No);
    form.exportar_excel(customers.get(), xlsx, 0);
    dialogs.queue(DialogButton::No);
    form.exportar_pdf(&report, pdf);
    EXPECT_EQ(bytesOf(xlsx), QByteArray("antigo"));
    EXPECT_EQ(bytesOf(pdf), QByteArray("antigo"));
    // Exactly one question for each export: declining ends it without a success message.
    EXPECT_THAT(dialogs.shownTexts(), ElementsAre(kSobrescrever, kSobrescrever));

    dialogs.queue(DialogButton::Yes);
    dialogs.queue(DialogButton::Ok);
    form.exportar_pdf(&report, pdf);
    // The PDF signature at the start proves that the old content was replaced.
    EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF"));
    EXPECT_EQ(dialogs.shownTexts().last(), kExportado);
}

TEST_F(Export, EmptyQueryInAutomationLayoutGivesNoTitles)
{
    // The dataset has a column but no records. In this layout even the title row is left out, so
    // the sheet holds no cell at all.
    MemoryDataSet empty({{.name = QStringLiteral("NOME")}}, std::vector<QVariantList>{});
    empty.Open();
    dialogs.queue(DialogButton::Ok);
    form.exportar_excel(&empty, path(QStringLiteral("vazio.xlsx")), 0);
    const auto sheet = XlsxSheet::read(path(QStringLiteral("vazio.xlsx")));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->cells.empty());
}

TEST_F(Export, ExportWindowWritesTheChosenFormatAndAddsPdfOnlyWhenMissing)
{
    // Reopened with 60 customers so that the listing runs over to a second page, which the page
    // count below relies on.
    customers->Close();
    openCustomers(60);
    grid.addColumns({{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 200},
                     {.field = QStringLiteral("CODIGO"), .caption = QStringLiteral("Código"), .width = 80}});
    TF_Listagem5 report;
    report.FonteLogotipo = [] { return std::nullopt; };
    report.CriaRelatorio(&grid);
    report.QRLabel1->Caption = QStringLiteral("Listagem de Clientes");

    TF_RelatorioExportar window;
    // The window gets both sources before any export: the dataset and the report prepared above.
    window.Q_Registro = customers.get();
    window.ppRelatorio = &report;
    window.show();
    EXPECT_EQ(window.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));

    // Empty path: a message, nothing written.
    dialogs.queue(DialogButton::Ok);
    window.B_LocalizaClick();
    EXPECT_EQ(dialogs.shownTexts().last(),
              QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
    // Checks the folder itself, so a file written under some default name would be noticed too.
    EXPECT_THAT(QDir(dir.path()).entryList(QDir::Files), IsEmpty());

    struct Case
    {
        QString typed;
        QString written;
    };
    // The extension is added only when missing, and the check ignores case: "lista" becomes
    // "lista.pdf", while "MAIUSC.PDF" stays as it is and does not become "MAIUSC.PDF.pdf".
    const Case cases[] = {{QStringLiteral("lista"), QStringLiteral("lista.pdf")},
                          {QStringLiteral("outra.pdf"), QStringLiteral("outra.pdf")},
                          {QStringLiteral("MAIUSC.PDF"), QStringLiteral("MAIUSC.PDF")}};
    window.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.queue(DialogButton::Ok);
        window.caminho->setText(path(c.typed));
        window.B_LocalizaClick();
        EXPECT_EQ(dialogs.shownTexts().last(), kExportado);
        EXPECT_TRUE(QFile::exists(path(c.written)));
    }
    // Three exports must leave exactly three files, which rules out a stray copy under a second
    // name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    const QString pdf = path(QStringLiteral("lista.pdf"));
    QPDF reader;
    // qpdf parses the file, so a damaged PDF fails here. The converted path is a temporary that
    // lives until the call ends.
    reader.processFile(pdf.toLocal8Bit().constData());
    EXPECT_EQ(reader.getAllPages().size(), 2u);
    // The text itself, read back by poppler's pdftotext.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool fails the test and does not skip it, so the text checks can't drop out
    // unnoticed.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is not installed";
    QProcess p;
    // The final dash sends the text to standard output, so no extra file appears in the folder.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string text = QString::fromUtf8(p.readAllStandardOutput()).toStdString();
    EXPECT_THAT(text, HasSubstr("Listagem de Clientes"));
    EXPECT_THAT(text, HasSubstr("KORVA - Sistemas Corporativos"));
    // The last customer proves that the listing runs to the end of the data and not just to the
    // end of the first page.
    EXPECT_THAT(text, HasSubstr("Cliente 60"));
    EXPECT_THAT(text, HasSubstr("Página:"));
    EXPECT_THAT(text, HasSubstr("05/03/2024 14:07:09"));

    // The spreadsheet export asks whether to view the file, and No closes that question.
    dialogs.queue(DialogButton::No);
    window.cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
    window.caminho->setText(path(QStringLiteral("planilha.xlsx")));
    window.B_LocalizaClick();
    const auto sheet = XlsxSheet::read(path(QStringLiteral("planilha.xlsx")));
    ASSERT_TRUE(sheet);
    // Titles take row 1, so customer 60 is found in row 61.
    EXPECT_EQ(sheet->cells.at(QStringLiteral("A61")).text, QStringLiteral("Cliente 60"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Export, SaveDialogFillsThePath)
{
    TF_RelatorioExportar window;
    dialogs.queueFileName(path(QStringLiteral("escolhido.xlsx")));
    window.b_arquivoClick();
    EXPECT_EQ(window.caminho->text(), path(QStringLiteral("escolhido.xlsx")));
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    // The window starts on Excel, so the save dialog proposes that format's extension.
    EXPECT_EQ(dialogs.fileDialogs()[0].defaultExt, QStringLiteral("xlsx"));

    // An empty optional plays the user cancelling the dialog, after which the path chosen before
    // must remain.
    dialogs.queueFileName(std::nullopt);
    window.b_arquivoClick();
    EXPECT_EQ(window.caminho->text(), path(QStringLiteral("escolhido.xlsx")));
}

TEST_F(Export, OpeningAMissingSpreadsheetWarns)
{
    dialogs.queue(DialogButton::Ok);
    // The file was never created. The expected outcome is a single warning, with nothing passed to
    // the desktop shell.
    AbrePlanilha(nullptr, path(QStringLiteral("nao_existe.xlsx")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                     "Verifique se algum destes softwares estão instalado!"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Warning);
    EXPECT_THAT(shell.opened, IsEmpty());
}
