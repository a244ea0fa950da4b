/*
 * Derives the typable line, the bar pattern and the picture from Codigo, each anew on every call,
 * so a changed code shows at once. The picture is painted from the pattern text, in which even
 * positions are bars and odd ones are spaces. Bad input takes two paths: the typable line throws,
 * while the pattern becomes a marker word that the picture code checks for before it measures
 * anything.
 */
#include "boleto/TkqCobCodBar.h"

#include "boleto/FieldBuffer.h"
#include "boleto/kqCobranca.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <array>

namespace {

// Indexed by the digit itself. Each entry has exactly two wide elements out of five, so every pair
// of digits takes the same width: 4 x 3 + 6 x 1 = 18 pixels.
constexpr std::array<const char16_t*, 10> kPadroes = {
    u"00110", u"10001", u"01001", u"11000", u"00101", u"10100", u"01100", u"00011", u"10010", u"01010",
};
constexpr int kAltura = 50;
constexpr int kLarguraEstreita = 1;
constexpr int kLarguraLarga = 3;
constexpr int kLarguraErro = 30;
const QString kErro = QStringLiteral("Erro");

} // namespace

QString TkqCobCodBar::LinhaDigitavel() const
{
    const QStringView c(Codigo);
    // Positions are 1-based as in the collection standard; a short code gives short groups.
    const auto pos = [c](int first, int last) { return c.mid(first - 1, last - first + 1); };
    FieldBuffer g1;
    g1 << pos(1, 4) << pos(20, 24);
    // The digit is worked out over the nine characters present so far and becomes the tenth.
    g1.digit(kq::mod10(g1.view()));
    const QStringView g2 = pos(25, 34);
    const QStringView g3 = pos(35, 44);
    const int d2 = kq::mod10(g2);
    const int d3 = kq::mod10(g3);

    // Taken after the digit was added, so the part behind the dot ends with it. The other two
    // groups hold ten characters and get their digit separately.
    const QStringView v1 = g1.view();
    FieldBuffer linha;
    linha << v1.left(5) << u'.' << v1.mid(5) << u' ';
    linha << g2.left(5) << u'.' << g2.mid(5);
    linha.digit(d2) << u' ';
    linha << g3.left(5) << u'.' << g3.mid(5);
    // The last two groups carry no added digit. With 44 digits the lengths are 12 + 13 + 13 + 2 +
    // 14 = 54.
    linha.digit(d3) << u' ' << pos(5, 5) << u' ' << pos(6, 19);
    return linha.toString();
}

QString TkqCobCodBar::PadraoBarras() const
{
    return PadraoBarras(Codigo);
}

QString TkqCobCodBar::PadraoBarras(QStringView codigo)
{
    // An empty code passes this test and yields just the start and stop patterns, "0000100".
    for (QChar c : codigo)
        if (c < u'0' || c > u'9')
            return kErro;
    const bool odd = codigo.size() % 2 != 0;
    const qsizetype digits = codigo.size() + (odd ? 1 : 0);
    QString result;
    result.reserve(4 + digits * 5 + 3);
    result += u"0000";
    // With an odd count, place 0 is the added zero and the rest move up by one: "123" is read as
    // 0, 1, 2, 3.
    const auto digitAt = [&](qsizetype i) {
        if (odd)
            return i == 0 ? 0 : codigo[i - 1].unicode() - u'0';
        return codigo[i].unicode() - u'0';
    };
    // The first digit of a pair sets the bars and the second the spaces between them: "01" mixes
    // 00110 and 10001 into "0100101001".
    for (qsizetype i = 0; i + 1 < digits; i += 2) {
        const char16_t* bar = kPadroes[std::size_t(digitAt(i))];
        const char16_t* space = kPadroes[std::size_t(digitAt(i + 1))];
        for (int k = 0; k < 5; ++k) {
            result += QChar(bar[k]);
            result += QChar(space[k]);
        }
    }
    result += u"100";
    return result;
}

QImage TkqCobCodBar::Imagem() const
{
    const QString padrao = PadraoBarras();
    // A real pattern holds only 0 and 1, so it can't be mistaken for the marker.
    if (padrao == kErro) {
        // The element widths of "Erro" add up to nothing; the picture is made wide enough
        // for the word so that it can be seen. Text needs fonts, hence a GUI application.
        const bool fonts = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        const int largura = fonts ? QFontMetrics(QFont()).horizontalAdvance(kErro) + 2 : kLarguraErro;
        QImage image(largura, kAltura, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (fonts) {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, image.width(), image.height()), Qt::AlignLeft | Qt::AlignTop, kErro);
        }
        return image;
    }
    // For 44 digits this gives 4 + 22 x 18 + 5 = 405 pixels.
    int largura = 0;
    for (QChar e : padrao)
        largura += e == u'1' ? kLarguraLarga : kLarguraEstreita;
    QImage image(largura, kAltura, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the loop below paints only the bars.
    image.fill(Qt::white);
    int x = 0;
    for (qsizetype j = 0; j < padrao.size(); ++j) {
        const int w = padrao[j] == u'1' ? kLarguraLarga : kLarguraEstreita;
        if (j % 2 == 0)
            for (int y = 0; y < kAltura; ++y)
                for (int k = 0; k < w; ++k)
                    image.setPixel(x + k, y, qRgb(0, 0, 0));
        x += w;
    }
    return image;
}
