// The text page: positions, page breaks and the outputs (plain file, ESC/P, painter, preview).
#include "platform/core/Errors.h"
#include "platform/textprint/EscPWriter.h"
#include "platform/textprint/TRDprint.h"
#include "platform/textprint/TextFileWriter.h"
#include "platform/textprint/TextPagePainter.h"
#include "platform/textprint/TextPrintPreview.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// Two pages of 5 lines by 20 columns.
TextDocument twoPages()
{
    // The page size is set before Abrir. The 5 lines matter to the full-page output, which pads
    // each page to that height.
    TRDprint rd;
    rd.TamanhoQteLinhas = 5;
    rd.TamanhoQteColunas = 20;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("ABC"));
    rd.Imp(1, 10, QStringLiteral("X"));
    rd.ImpF(3, 5, QStringLiteral("Março"), TextStyle::negrito);
    rd.Novapagina();
    rd.Imp(2, 3, QStringLiteral("fim"));
    rd.Fechar();
    return rd.documento();
}

} // namespace

TEST(TextFileWriter, WritesLinesAtTheirColumnsWithFormFeedsBetweenPages)
{
    struct Case
    {
        const char* name;
        TextFileWriter::Options options;
        QByteArray expected;
    };
    const Case cases[] = {
        // A dot-matrix printer on its own code page prints a Latin-1 accented letter as another symbol.
        {"default: plain letters", {}, "ABC      X\r\n\r\n    Marco\r\n\f\r\n  fim\r\n"},
        {"Latin-1 when asked", {.charset = TextCharset::Latin1}, "ABC      X\r\n\r\n    Mar\xE7o\r\n\f\r\n  fim\r\n"},
        {"full pages, no form feed",
         {.lineEnd = "\n", .formFeeds = false, .fullPages = true, .charset = TextCharset::Ascii},
         "ABC      X\n\n    Marco\n\n\n\n  fim\n\n\n\n"},
    };
    const TextDocument doc = twoPages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFileWriter::render(doc, c.options), c.expected);
    }
}

TEST(TextFileWriter, LaterTextOverwritesAndRightAlignedTextEndsBeforeItsColumn)
{
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("0123456789"));
    // Replaces just the cells it covers: columns 4 and 5 held "3" and "4", and the rest of the
    // line stays.
    rd.Imp(1, 4, QStringLiteral("ab"));
    const QString valor = QStringLiteral("1.234,50");
    rd.Imp(6, 81 - valor.size(), valor); // printed from K - L, so it ends in column K - 1
    const QStringList lines = rd.documento().pageLines(0);

    EXPECT_EQ(lines.value(0), QStringLiteral("012ab56789"));
    // The value has 8 characters, so it starts at 81 - 8 = 73 and fills columns 73 to 80, with
    // blanks before it.
    EXPECT_EQ(lines.value(5).size(), 80);
    EXPECT_TRUE(lines.value(5).endsWith(valor));
}

TEST(TextFileWriter, WritesTheFileAndReportsOneThatCannotBeWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dup.txt"));
    TRDprint rd;
    // The destination is called by Fechar, so the file is there to read only after the job is
    // closed.
    rd.Destino = TextFileWriter::destination(path, {});
    rd.Abrir();
    rd.Imp(1, 2, QStringLiteral("x"));
    rd.Fechar();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(" x\r\n"));

    // The folder "nada" does not exist, so the file cannot be created. The document is still
    // available after Fechar.
    EXPECT_THROW(TextFileWriter::write(rd.documento(), dir.filePath(QStringLiteral("nada/Dup.txt")), {}), KorvaError);
}

TEST(EscPWriter, SwitchesStylesAroundTheirTextAndPositionsAfterCondensedText)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteLPP = LinesPerInch::Oito;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("AB"));
    rd.ImpF(1, 5, QStringLiteral("C"), TextStyle::negrito);
    rd.ImpF(3, 1, QStringLiteral("xyz"), TextStyle::comp17);
    rd.Imp(3, 5, QStringLiteral("Ç"));
    rd.Novapagina();
    rd.ImpF(1, 2, QStringLiteral("v"), TextStyle::negrito | TextStyle::comp20);

    // Literals are split after \x1b where the next letter is a hex digit, such as C, E or F, since
    // the compiler would otherwise read it as part of the escape. The condensed line is built with
    // an explicit length of 17 because it contains a zero byte, at which a plain C string would
    // end. On the last line comp20 selects 12 cpi condensed, and bold is switched off before the
    // pitch is restored.
    const QByteArray expected = QByteArray("\x1b@"     // reset
                                           "\x1b" "0"  // 8 lines per inch
                                           "\x1b" "C\x18" // 24 lines per page
                                           "\x1bP\x12") // 10 cpi, not condensed
                                + "AB  \x1b" "EC\x1b" "F\r\n"
                                + "\r\n"
                                // 3 condensed characters end mid-cell, so the next text goes by
                                // absolute position (column 5 is 4 x 6/60 inch = 24 units), and
                                // its accent is dropped for the printer's own code page.
                                + QByteArray("\x1bP\x0fxyz\x1bP\x12\x1b$\x18\x00" "C\r\n\f", 17)
                                + " \x1bM\x0f\x1b" "Ev\x1b" "F\x1bP\x12\r\n\f";
    // On a mismatch both sides are dumped in hex, as the control bytes would not be readable as
    // text.
    const QByteArray actual = EscPWriter::render(rd.documento(), {});
    EXPECT_EQ(actual, expected) << actual.toHex(' ').constData() << "\n" << expected.toHex(' ').constData();
}

// Lines and columns count from 1, so 0 is refused for either one even while a job is open.
TEST(TRDprint, RefusesPrintingOutsideAJobOrThePage)
{
    TRDprint rd;
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), KorvaError);
    EXPECT_THROW(rd.Novapagina(), KorvaError);
    rd.Abrir();
    EXPECT_THROW(rd.Imp(0, 1, QStringLiteral("x")), KorvaError);
    EXPECT_THROW(rd.Imp(1, 0, QStringLiteral("x")), KorvaError);
}

TEST(TRDprint, SetupAnswersFromItsDialogAndFecharHandsTheJobOnWithItsLastSettings)
{
    TRDprint rd;
    int setups = 0;
    // Answers true on the first call and false on the second, so the two Setup results show that
    // the handler's answer is passed through.
    rd.OnSetup = [&](TRDprint&) { return ++setups == 1; };
    std::vector<TextDocument> sent;
    rd.Destino = [&](const TextDocument& d) { sent.push_back(d); };

    rd.TamanhoQteColunas = 80;
    rd.Abrir();
    EXPECT_TRUE(rd.Setup());
    rd.TamanhoQteColunas = 240; // set again after the dialog, as the cheque run does
    // Column 161 lies beyond the 80 columns in force when the job was opened, but within the 240
    // set since.
    rd.Imp(1, 161, QStringLiteral("cheque 3"));
    rd.Fechar();
    EXPECT_FALSE(rd.Setup());
    rd.Fechar(); // nothing open: nothing sent

    ASSERT_EQ(sent.size(), 1u);
    // The width is the one set after Abrir and Setup, so the document handed on carries the
    // settings as they stood at Fechar.
    EXPECT_EQ(sent[0].colunas, 240);
    EXPECT_EQ(sent[0].pageCount(), 1);
    EXPECT_FALSE(rd.Aberto());
}

TEST(TextPagePainter, DrawsEachTextInItsCell)
{
    TRDprint rd;
    rd.Abrir();
    rd.Imp(3, 11, QStringLiteral("W")); // 10 cells of 1/10 inch, 2 lines of 1/6 inch
    QImage image(300, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937); // 100 dpi
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    QPainter p(&image);
    TextPagePainter::paintPage(p, rd.documento(), 0, QPointF(0, 0), 100);
    p.end();

    // Grows into the smallest rectangle around the dark pixels. Grey levels of 128 and above, such
    // as faint smoothing at the edges, are left out.
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isNull());
    EXPECT_GE(inked.left(), 99);
    EXPECT_LE(inked.right(), 112);
    EXPECT_GE(inked.top(), 33);
    EXPECT_LE(inked.bottom(), 52);
}

TEST(TextPrintPreview, ShowsOnePageAtATime)
{
    TextPrintPreview preview;
    preview.setDocument(twoPages());

    // The preview keeps the accent that the default plain file drops, and it leaves out the unused
    // lines at the end of the page.
    EXPECT_EQ(preview.pageText(), QStringLiteral("ABC      X\n\n    Março"));
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1 de 2"));
    preview.B_Proxima->click();
    EXPECT_EQ(preview.pageText(), QStringLiteral("\n  fim"));
    preview.B_Ultima->click();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.B_Primeira->click();
    EXPECT_EQ(preview.currentPage(), 1);
}
