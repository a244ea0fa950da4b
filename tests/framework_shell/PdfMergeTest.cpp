/*
 * Merges small PDFs written on the spot and checks page order, error texts and what is left on
 * disk. Each input page has its own paper size, so the page widths read back through QPDF show
 * which page landed where. The fixture points TMPDIR at a directory of its own, where JuntaPDF
 * puts the result under the name it is given. Failures are raised as KorvaError, and the tests
 * then check that neither the caller's path nor an earlier result has changed.
 */
#include "framework/shell/PdfMerge.h"

#include "platform/core/Errors.h"
#include "tests/framework_shell/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
// Page widths in points tell the inputs' pages apart in the merged file.
constexpr int kA5 = 420;
constexpr int kA4 = 595;
// 8.5 inches at 72 points each.
constexpr int kLetter = 612;

void writePdf(const QString& path, const QList<QPageSize::PageSizeId>& pages)
{
    QPdfWriter writer(path);
    // The first size has to be set before the painter starts, because starting it opens the first
    // page. Later sizes are likewise set before newPage, as they apply from the next page on. The
    // list must not be empty.
    writer.setPageSize(QPageSize(pages.first()));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(pages.at(i)));
            writer.newPage();
        }
        painter.drawText(100, 100, QStringLiteral("Página %1").arg(i + 1));
    }
}

std::vector<int> pageWidths(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<int> widths;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        // Media boxes can hold fractions, so the width is rounded to the nearest point before it
        // is compared with the constants.
        widths.push_back(int(std::lround(box.urx - box.llx)));
    }
    return widths;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JuntaPDFTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inputs.isValid() && temp.isValid());
        writePdf(first, {QPageSize::A5});
        writePdf(second, {QPageSize::A4, QPageSize::Letter});
        // This input exists but is not a PDF, which separates the unreadable case from the missing
        // one.
        QFile broken(brokenFile);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("isto nao e um PDF\n");
    }

    QTemporaryDir inputs;
    QTemporaryDir temp;
    // Must stay below temp: it reads temp's path when built, and being destroyed first it restores
    // TMPDIR before the directory is removed.
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp.path())};
    const QString first = inputs.filePath(QStringLiteral("Tit1.pdf"));
    const QString second = inputs.filePath(QStringLiteral("Tit 2.pdf"));
    const QString brokenFile = inputs.filePath(QStringLiteral("quebrado.pdf"));
    const QString result = temp.filePath(QStringLiteral("Merge.pdf"));
};
} // namespace

TEST_F(JuntaPDFTest, MergesEveryPageInTheOrderOfTheList)
{
    QString caminho;
    JuntaPDF({first, second}, QStringLiteral("Merge.pdf"), caminho);
    EXPECT_EQ(caminho, result);
    EXPECT_THAT(pageWidths(caminho), ElementsAre(kA5, kA4, kLetter));

    // The same name again replaces the earlier result.
    JuntaPDF({second, first, second}, QStringLiteral("Merge.pdf"), caminho);
    // The second input brings A4 and Letter, the first A5, so second, first, second gives five
    // pages. An input may appear more than once.
    EXPECT_THAT(pageWidths(caminho), ElementsAre(kA4, kLetter, kA5, kA4, kLetter));
}

TEST_F(JuntaPDFTest, RaisesNamingTheBadInputAndLeavesNoResult)
{
    struct Case
    {
        QString bad;
        const char* message;
    };
    const Case cases[] = {
        {.bad = inputs.filePath(QStringLiteral("nao-existe.pdf")), .message = "Arquivo PDF não encontrado: "},
        {.bad = brokenFile, .message = "Não foi possível ler o arquivo PDF "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad.toStdString());
        // A known starting value shows that a failed call leaves the output argument as it was.
        QString caminho = QStringLiteral("anterior");
        try {
            JuntaPDF({first, c.bad}, QStringLiteral("Merge.pdf"), caminho);
            ADD_FAILURE() << "no error raised";
        } catch (const KorvaError& e) {
            // The message must end its fixed part with the full path of the bad input, not of the
            // good one before it.
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message + c.bad.toStdString()));
        }
        EXPECT_EQ(caminho, QStringLiteral("anterior"));
        EXPECT_FALSE(QFile::exists(result));
    }
}

TEST_F(JuntaPDFTest, AFailedMergeKeepsTheEarlierResultWhole)
{
    QString caminho;
    JuntaPDF({first}, QStringLiteral("Merge.pdf"), caminho);
    // Kept as bytes, so the comparison below would notice a rewritten file as well as a missing
    // one.
    const QByteArray earlier = contents(result);

    // Fails on the second input, after a good one, and must still not touch the result. An empty
    // list is an error too, not an empty PDF.
    EXPECT_THROW(JuntaPDF({second, brokenFile}, QStringLiteral("Merge.pdf"), caminho), KorvaError);
    EXPECT_THROW(JuntaPDF({}, QStringLiteral("Merge.pdf"), caminho), KorvaError);
    EXPECT_EQ(contents(result), earlier);
    EXPECT_EQ(temp.path(), QFileInfo(result).path());
    // Nothing but the earlier result may remain, so a failed merge must also clear away any
    // working file it made there.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("Merge.pdf")});
}
