// The four printed layouts, each filled with the same title: what the report prints, the
// bar code's drawing, and a PDF whose bar code a reader decodes.
#include "BoletoPrint.h"

#include "boleto/BoletoCodigoBarras.h"
#include "boleto/BoletoLayout.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Each row pairs the title data that picks a layout with the values that layout must print, so one
// set of test bodies covers four designs.
struct LayoutCase
{
    const char* nome;
    const char* banco;
    // Goes into the title's CobrancaRegistrada and helps choose the layout: bank 399 gets
    // SemRegistro with 0 but Padrao with 1, so changing it can invalidate the rest of the row.
    int registrada;
    VarianteBoleto variante;
    const char* cedente;        // the beneficiary's caption
    const char* sacado;         // the payer's caption
    const char* agencia;
    const char* nossoNumero;    // "#" stands for the title's check digit
    const char* especie;
    const char* codigoBanco;
    const char* local;          // the compensation section's place-of-payment caption
    const char* logo;           // the compensation section's logo picture
    const char* nomeBanco;      // nullptr: the layout has no bank-name text
    // Left offset and total width of the bar code in pixels at 96 per inch, turned into
    // millimetres by the drawing test: 415 pixels are about 109.8 mm.
    double barrasX, barrasLargura;
};

// The first field also names the test instance, so it has to stay unique and hold only letters,
// digits or underscores.
const LayoutCase kLayouts[] = {
    {"TBoleto", "341", 1, VarianteBoleto::Padrao, "Beneficiário", "Pagador", "1234/34567-8", "009/12345678-#", "DM",
     "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "imgNomeBancoItau3", "", 0, 415},
    {"TBoleto021", "021", 1, VarianteBoleto::B021, "Beneficiário", "Pagador", "1234/00001234567-8", "12345678-#", "DM",
     "021-3", "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)",
     "imgNomeBancoBanestes3", nullptr, 0, 415},
    {"TBoleto104", "104", 1, VarianteBoleto::B104, "Beneficiário", "Pagador", "1234/234567-8", "00000000012345678-#",
     "RC", "104-0", "Local de Pagamento", "imgNomeBanco3", "", 21, 413},
    {"TBoletoSemRegistro", "399", 0, VarianteBoleto::SemRegistro, "Cedente", "Sacado", "1234567", "12345678", "",
     "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "imgNomeBanco03", "HSBC", 0, 389},
};

class Layouts : public ::testing::TestWithParam<LayoutCase>
{
protected:
    // Bank and registration are both set before the title is handed out, because CriaLayoutBoleto
    // reads its choice from the title; setting them after imprime would leave the old layout in
    // place.
    std::unique_ptr<TkqTitulo> titulo()
    {
        auto t = fullTitle(QString::fromLatin1(GetParam().banco));
        t->CobrancaRegistrada = GetParam().registrada;
        return t;
    }
    // Holds the clock fixed from before the test body until the fixture is destroyed, so dates
    // taken from the clock do not depend on the day of the run.
    RelogioFixo relogio;
};

TEST_P(Layouts, PrintsTheTitleOnItsBanksLayout)
{
    const LayoutCase& c = GetParam();
    auto t = titulo();
    const Impresso b = imprime(*t);
    // Stops here on a wrong variant, since every later expectation comes from the row of the
    // intended layout.
    ASSERT_EQ(b.layout->Variante, c.variante);
    EXPECT_EQ(b.layout->Relatorio.Name, QLatin1String(c.nome));
    ASSERT_EQ(b.doc.pageCount(), 1);

    // The digit comes from the title itself, so this test checks that it prints in the right
    // place, not that its calculation is right.
    const QString dv = t->DigitoNossoNumero();
    // The layout without registration appends the beneficiary's number to the name, after six
    // blanks and without punctuation, unlike the payer's formatted number below.
    const QString semRegistro = c.variante == VarianteBoleto::SemRegistro ? QStringLiteral("      CNPJ: 12345678000195") : QString();
    const struct
    {
        const char* nome;
        QString esperado;
    } kTextos[] = {
        {"txtLinhaDigitavel3", t->CodigoBarra().LinhaDigitavel()},
        {"txtCodigoBanco3", QString::fromUtf8(c.codigoBanco)},
        {"lblLocalPagamento3", QString::fromUtf8(c.local)},
        {"txtLocalPagamento3", QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")},
        {"lblNomeCedente3", QString::fromUtf8(c.cedente)},
        {"txtNomeCedente3", QStringLiteral("FRIGORÍFICO MODELO LTDA") + semRegistro},
        {"txtNomeCedente", QStringLiteral("FRIGORÍFICO MODELO LTDA") + semRegistro},
        {"lblSacado3", QString::fromUtf8(c.sacado)},
        {"txtAgenciaCodigoCedente3", QString::fromUtf8(c.agencia)},
        {"txtAgenciaCodigoCedente", QString::fromUtf8(c.agencia)},
        {"txtNossoNumero3", QString::fromUtf8(c.nossoNumero).replace(u'#', dv)},
        {"txtEspecieDocumento3", QString::fromUtf8(c.especie)},
        {"txtDataVencimento3", QStringLiteral("01/08/2024")},
        {"txtDataVencimento", QStringLiteral("01/08/2024")},
        {"txtDataDocumento3", QStringLiteral("01/07/2024")},
        {"txtNumeroDocumento3", QStringLiteral("NF-1001")},
        {"txtValorDocumento3", QStringLiteral("1.234,56")},
        {"txtValorDocumento", QStringLiteral("1.234,56")},
        {"txtSacadoNome3", QStringLiteral("AÇOUGUE SÃO JOÃO")},
        {"txtSacadoCPFCGC3", QStringLiteral("CNPJ: 98.765.432/0001-10")},
        {"txtSacadoRuaNumeroComplemento3", QStringLiteral("AVENIDA BRASIL, 1500   LOJA 2")},
        {"txtSacadoCEPBairroCidadeEstado3", QStringLiteral("13010-000    CENTRO    CAMPINAS    SP")},
        {"txtSacadoAvalistaNome3", QStringLiteral("GARANTIA FOMENTO")},
        {"txtSacadoAvalistaCPFCGC3", QStringLiteral("CNPJ: 11.222.333/0001-81")},
        {"txtInstrucoes3", QStringLiteral("Não receber após 30 dias.")},
        {"lblAutenticacao3", QStringLiteral("Autenticação mecânica - Ficha de Compensação")},
    };
    for (const auto& x : kTextos) {
        SCOPED_TRACE(x.nome);
        // A component that printed no text yields "<ausente>" here, so a missing one fails as a
        // readable mismatch and the loop goes on to the remaining names.
        EXPECT_EQ(b[QLatin1String(x.nome)], x.esperado);
    }
    // Sections off by default: no delivery receipt, no registration section.
    EXPECT_FALSE(b.texto(QStringLiteral("txtNossoNumero2")));
    EXPECT_FALSE(b.texto(QStringLiteral("txtNossoNumeroEntrega")));
    // The bank's mark covers the name box, and the name shows only where the layout keeps it.
    const PlacedItem* logo = b.item(QLatin1String(c.logo));
    // Must stop the test when the picture is missing, because the next lines dereference the
    // pointer.
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->kind, PlacedItem::Image);
    EXPECT_FALSE(logo->image.isNull());
    // A non-null name requires the text item to exist, since an absent one would compare as
    // "<ausente>"; nullptr requires that no such text was placed at all.
    if (c.nomeBanco)
        EXPECT_EQ(b[QStringLiteral("txtNomeBanco3")], QString::fromUtf8(c.nomeBanco));
    else
        EXPECT_FALSE(b.texto(QStringLiteral("txtNomeBanco3")));
}

TEST_P(Layouts, DrawsInterleaved2of5BarsOfTheStandardProportions)
{
    const LayoutCase& c = GetParam();
    auto t = titulo();
    const Impresso b = imprime(*t);
    std::vector<QRectF> barras;
    for (const PlacedItem& i : b.doc.pages.front().items)
        if (i.name == u"imgCodigoBarras3" && i.kind == PlacedItem::Rectangle)
            barras.push_back(i.rect);
    // 44 digits: start (2 bars), 22 pairs of 5 bars, stop (2 bars).
    ASSERT_EQ(barras.size(), 2u + 22 * 5 + 2);
    // Widths are compared in whole thousandths of a millimetre; raw doubles would let rounding
    // noise add extra entries to the set.
    std::set<int> larguras;
    for (const QRectF& r : barras)
        larguras.insert(qRound(r.width() * 1000));
    // The set is sorted, so with exactly two entries the first is the narrow width and the last
    // the wide one.
    ASSERT_EQ(larguras.size(), 2u);
    const double estreita = *larguras.begin() / 1000.0;
    // With wide bars three times the narrow, a digit takes 9 modules (three narrow, two wide), so
    // 44 digits plus a start of 4 and a stop of 5 make 405. Over 415 pixels, 109.8 mm, a module is
    // about 0.271 mm; over 389 pixels it is about 0.254 mm, still inside the range below.
    EXPECT_NEAR(*larguras.rbegin() / 1000.0, 3 * estreita, 0.002);
    // A reader's range: narrow elements about a quarter of a millimetre, bars 13 mm high.
    EXPECT_GT(estreita, 0.24);
    EXPECT_LT(estreita, 0.30);
    // The offset of 21 identifies the bank 104 row, whose bars are one pixel taller: 50 pixels are
    // 13.23 mm, 49 are 12.96 mm.
    EXPECT_NEAR(barras.front().height(), mmFromPixels96(c.barrasX == 21 ? 50 : 49), 0.01);
    const double inicio = mmFromPixels96(38 + c.barrasX);
    EXPECT_NEAR(barras.front().left(), inicio, 0.01);
    // The stop pattern ends in a bar, so the last rectangle's right edge is the end of the whole
    // code. This relies on the items being stored from left to right.
    EXPECT_NEAR(barras.back().right(), inicio + mmFromPixels96(c.barrasLargura) - 0, 0.01);
}

// The layouts ask for Arial; a wider fallback face pushes the typable line over the bank's code
// and past the frame. Measured here on a device of its own, in the face actually resolved.
TEST_P(Layouts, TypableLineAndBankNameFitTheirBoxesInAnArialMetricFace)
{
    auto t = titulo();
    t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1"); // the receipt's line too
    const Impresso b = imprime(*t);
    // Nothing is painted on this image; it only gives the font metrics a device of 1200 dots per
    // inch, fine enough that rounding to pixels hardly matters.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    // Counts the texts checked, so that renamed components cannot let the loop pass without
    // measuring anything.
    int measured = 0;
    for (const PlacedItem& i : b.doc.pages.front().items) {
        if (i.kind != PlacedItem::Text || i.text.isEmpty()
            || !(i.name.startsWith(u"txtLinhaDigitavel") || i.name.startsWith(u"txtNomeBanco")))
            continue;
        SCOPED_TRACE(i.name.toStdString());
        ++measured;
        // Liberation Sans has Arial's character widths; measuring another substitute face would
        // say nothing about the fit.
        ASSERT_EQ(QFontInfo(i.font).family(), QStringLiteral("Liberation Sans")) << "fonts-liberation is not installed";
        // The advance is in device pixels: 6000 of them would be 6000 * 25.4 / 1200 = 127 mm.
        const double mm = QFontMetricsF(i.font, &device).horizontalAdvance(i.text) * 25.4 / 1200;
        EXPECT_LE(mm, i.rect.width()) << i.text.toStdString();
    }
    EXPECT_GE(measured, 2); // the compensation section's line and the receipt's
}

// Renders the PDF at a scanner's resolution and reads the bar code back.
TEST_P(Layouts, PdfBarCodeDecodesToTheTitlesCode)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing tool fails the test instead of skipping it, so a machine without the tools cannot
    // report the decoding as passed.
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils, scripts/install-deps.sh) is not installed";
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools, scripts/install-deps.sh) is not installed";
    auto t = titulo();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
    // The array only borrows the title; t keeps ownership and outlives the call.
    const TkqTitulo* lista[] = {t.get()};
    GravaBoletosPDF(lista, pdf);

    QProcess render;
    // At 200 dots per inch a narrow bar of 0.27 mm covers about two pixels. The -singlefile option
    // keeps the page number out of the output name, which the reader below relies on to find
    // pagina.png.
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("pagina"))});
    // Also false when the program did not start or ran past a minute, so the exit code is read
    // only after a finished run.
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

    QProcess leitor;
    // The order matters: all symbologies are switched off first, then Interleaved 2 of 5 alone is
    // switched on. With --raw the output is the bare digits, without a type prefix.
    leitor.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                           QStringLiteral("-Si25.enable"), dir.filePath(QStringLiteral("pagina.png"))});
    ASSERT_TRUE(leitor.waitForFinished(60000));
    const QString lido = QString::fromLatin1(leitor.readAllStandardOutput()).trimmed();
    EXPECT_EQ(lido, t->CodigoBarra().Codigo);
}

INSTANTIATE_TEST_SUITE_P(Boleto, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.nome); });

// Banks 104 and 021 keep their own layouts even unregistered, and 341 stays on the standard one;
// among these cases only 399 with 0 leads to SemRegistro. The layout is created but not filled, so
// the plain sample title is enough.
TEST(LayoutChoice, FollowsBankAndRegistration)
{
    const struct
    {
        const char* banco;
        int registrada;
        VarianteBoleto variante;
    } kCases[] = {
        {"399", 0, VarianteBoleto::SemRegistro}, {"399", 1, VarianteBoleto::Padrao}, {"399", 2, VarianteBoleto::Padrao},
        {"104", 0, VarianteBoleto::B104},        {"021", 0, VarianteBoleto::B021},   {"341", 0, VarianteBoleto::Padrao},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.banco) + " " + std::to_string(c.registrada));
        auto t = sampleTitle(QString::fromLatin1(c.banco));
        t->CobrancaRegistrada = c.registrada;
        EXPECT_EQ(CriaLayoutBoleto(*t)->Variante, c.variante);
    }
}

} // namespace
