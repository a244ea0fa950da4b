/*
 * Checks how a title becomes its 44-digit bar code, its typable line and the drawn image. Title
 * tests change a property and read CodigoBarra() again, because each read computes the code from
 * the current values. Expectations index the code by position: 0-2 bank, 3 currency, 4 general
 * check digit, 5-8 due-date factor, 9-18 value in cents, 19-43 the bank's free field. The
 * TkqCobCodBar tests at the end need no title; they build the code object from plain text.
 */
#include "SampleTitle.h"

#include "boleto/TkqTitulo.h"
#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"
#include "framework/text/ConversionError.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

// The bank's published example: agency 0057, account 12345, carteira 109, our-number 12345678.
std::unique_ptr<TkqTitulo> itauExample()
{
    auto t = sampleTitle(QStringLiteral("341"));
    t->Cedente.ContaBancaria().CodigoAgencia = QStringLiteral("0057");
    t->Cedente.ContaBancaria().NumeroConta = QStringLiteral("12345");
    t->Carteira = QStringLiteral("109");
    t->NossoNumero = QStringLiteral("12345678");
    // The date lies 9795 days after the base date 07/10/1997, which gives the 9795 at positions 5
    // to 8 of the expected code.
    t->DataVencimento = QDateTime(QDate(2024, 8, 1), QTime(0, 0));
    t->ValorDocumento = *Currency::parse(u"123.45");
    return t;
}

TEST(CodigoBarra, BuildsTheItauExample)
{
    const auto t = itauExample();
    const TkqCobCodBar codigo = t->CodigoBarra();
    // From position 19 the free field reads 109, 12345678, digit 0, 0057, 12345, digit 7 and 000,
    // so two swapped title fields would show here. The 8 at index 4 is the general digit over the
    // other 43.
    EXPECT_EQ(codigo.Codigo, u"34198979500000123451091234567800057123457000");
    EXPECT_EQ(codigo.LinhaDigitavel(), u"34191.09123 34567.800056 71234.570001 8 97950000012345");
    EXPECT_EQ(t->DigitoNossoNumero(), u"0");
    EXPECT_TRUE(ValidaCodigoBarras(codigo.Codigo));
}

TEST(CodigoBarra, WritesTheValueInCentsWithTenDigits)
{
    struct Case
    {
        const char16_t* valor;
        const char16_t* campo;
    } const cases[] = {
        {u"0.01", u"0000000001"},
        {u"1234.5", u"0000123450"},
        {u"0", u"0000000000"},
        {u"99999999.99", u"9999999999"},
        {u"0.005", u"0000000001"}, // half a cent rounds up
    };
    auto t = itauExample();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.valor).toStdString());
        t->ValorDocumento = *Currency::parse(c.valor);
        const QString codigo = t->CodigoBarra().Codigo;
        EXPECT_EQ(codigo.mid(9, 10), QStringView(c.campo));
        EXPECT_TRUE(ValidaCodigoBarras(codigo));
    }
}

// Returns the code, or the message of the KorvaError raised, so a test can compare one string.
// When an expected refusal does not happen, the failed comparison prints the code that was built.
QString mensagemCodigo(const TkqTitulo& t)
{
    try {
        return t.CodigoBarra().Codigo;
    } catch (const KorvaError& e) {
        return e.message();
    }
}

// Ten digits hold at most 9999999999 cents. The limit applies after rounding: 99999999.995 becomes
// 100000000.00, is refused, and the message shows the rounded figure.
TEST(CodigoBarra, RefusesAValueOfElevenDigitsOfCents)
{
    auto t = itauExample();
    struct Case
    {
        const char16_t* valor;
        const char* mensagem;
    } const cases[] = {
        {u"100000000", "Valor do documento R$ 100.000.000,00 acima do limite do código de barras (R$ 99.999.999,99)"},
        {u"99999999.995", "Valor do documento R$ 100.000.000,00 acima do limite do código de barras (R$ 99.999.999,99)"},
        {u"1234567890.12",
         "Valor do documento R$ 1.234.567.890,12 acima do limite do código de barras (R$ 99.999.999,99)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        t->ValorDocumento = *Currency::parse(c.valor);
        EXPECT_EQ(mensagemCodigo(*t), QString::fromUtf8(c.mensagem));
    }
}

TEST(CodigoBarra, WritesFactorZeroWithoutADueDateAndRefusesOneBeforeTheBaseDate)
{
    auto t = itauExample();
    // No due date: an invalid date or the zero date a null field reads as.
    for (const QDateTime& semData : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0))}) {
        t->DataVencimento = semData;
        const TkqCobCodBar codigo = t->CodigoBarra();
        ASSERT_EQ(codigo.Codigo.size(), 44);
        EXPECT_EQ(codigo.Codigo.mid(5, 4), u"0000");
        EXPECT_TRUE(ValidaCodigoBarras(codigo.Codigo));
        const QString linha = codigo.LinhaDigitavel();
        EXPECT_TRUE(linha.endsWith(u" 00000000012345")) << linha.toStdString();
        EXPECT_TRUE(ValidaLinhaDigitavel(QString(linha).remove(u'.').remove(u' ')));
    }
    // The base date itself is factor 0; the day before has none.
    t->DataVencimento = QDateTime(QDate(1997, 10, 7), QTime(0, 0));
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(5, 4), u"0000");
    for (const QDate antes : {QDate(1997, 10, 6), QDate(2000, 1, 1).addYears(-10), QDate(1900, 1, 1)}) {
        // Noon on 06/10/1997 is only twelve hours before the base date, so the refusal must go by
        // calendar day. 01/01/1900 is two days after the zero date, yet it counts as a real date
        // and is refused.
        t->DataVencimento = QDateTime(antes, QTime(12, 0));
        EXPECT_EQ(mensagemCodigo(*t),
                  QStringLiteral("Vencimento %1 anterior a 07/10/1997: o código de barras não pode ser gerado")
                      .arg(antes.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // The factor still restarts at 1000 after 9999.
    t->DataVencimento = QDateTime(QDate(2025, 2, 22), QTime(0, 0));
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(5, 4), u"1000");
}

TEST(CodigoBarra, WritesAGeneralDigitOfZeroAsOne)
{
    // Search the amounts of the example for one whose modulo-11 digit is 0.
    auto t = itauExample();
    for (int cents = 1; cents < 200; ++cents) {
        t->ValorDocumento = Currency::fromCents(cents);
        const QString codigo = t->CodigoBarra().Codigo;
        // The general digit covers the 43 characters around it, so index 4 is cut out before it is
        // computed again.
        const QString semDigito = codigo.left(4) + codigo.mid(5);
        if (DigitoMod11Cobranca(semDigito, 9, false) == u"0") {
            EXPECT_EQ(codigo[4], u'1');
            EXPECT_TRUE(ValidaCodigoBarras(codigo));
            return;
        }
    }
    // Reached only when none of the amounts from 1 to 199 cents gives a 0; otherwise the test
    // would pass without checking anything.
    FAIL() << "no amount with a general digit of 0";
}

TEST(CodigoBarra, EveryReadBuildsAFreshCodeFromTheCurrentProperties)
{
    auto t = itauExample();
    const TkqCobCodBar antes = t->CodigoBarra();
    t->NossoNumero = QStringLiteral("87654321");
    const TkqCobCodBar depois = t->CodigoBarra();
    EXPECT_EQ(antes.Codigo, u"34198979500000123451091234567800057123457000");
    EXPECT_NE(depois.Codigo, antes.Codigo);
    EXPECT_EQ(depois.Codigo.mid(22, 8), u"87654321");
}

TEST(CodigoBarra, SetsTheAsbaceKeyForBank021Only)
{
    auto t = sampleTitle(QStringLiteral("021"));
    t->ChaveASBACE = QStringLiteral("antiga");
    const QString codigo = t->CodigoBarra().Codigo;
    // Reading the code changes the title: for bank 021 the 25-digit free field replaces whatever
    // ChaveASBACE held. For 341, below, the same read empties it.
    EXPECT_EQ(t->ChaveASBACE, codigo.mid(19));
    EXPECT_EQ(t->ChaveASBACE.size(), 25);

    t->Cedente.ContaBancaria().Banco.SetCodigo(QStringLiteral("341"));
    t->CodigoBarra();
    EXPECT_TRUE(t->ChaveASBACE.isEmpty());
}

// Boletos of 229 are built as 237, down to the first three digits. The bank name is not
// redirected, so Nome() still looks for 229 and throws.
TEST(CodigoBarra, ReadsBank229WithTheRulesOf237)
{
    auto t229 = sampleTitle(QStringLiteral("229"));
    auto t237 = sampleTitle(QStringLiteral("237"));
    const QString codigo = t229->CodigoBarra().Codigo;
    EXPECT_TRUE(codigo.startsWith(u"237"));
    EXPECT_EQ(codigo, t237->CodigoBarra().Codigo);
    EXPECT_EQ(t229->DigitoNossoNumero(), t237->DigitoNossoNumero());
    try {
        t229->Cedente.ContaBancaria().Banco.Nome();
        FAIL();
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco 229 não está disponível"));
    }
}

// An empty bank code is reported as 000, an unknown one as it stands, and both reads must give the
// same message.
TEST(CodigoBarra, ReportsABankWithoutRules)
{
    struct Case
    {
        const char* banco;
        const char* classe;
    } const cases[] = {{"999", "999"}, {"", "000"}, {"ABC", "ABC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banco);
        auto t = sampleTitle(QString::fromLatin1(c.banco));
        const QString esperado = QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(QLatin1String(c.classe));
        try {
            t->CodigoBarra();
            ADD_FAILURE() << "CodigoBarra did not throw";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), esperado);
        }
        try {
            t->DigitoNossoNumero();
            ADD_FAILURE() << "DigitoNossoNumero did not throw";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), esperado);
        }
    }
}

TEST(CodigoBarra, LetsTheRuleConversionErrorThrough)
{
    auto t = itauExample();
    t->NossoNumero = QStringLiteral("1234A678");
    EXPECT_THROW(t->CodigoBarra(), ConversionError);
    EXPECT_THROW(t->DigitoNossoNumero(), ConversionError);
}

// With no free field the first group is just 3419. Its modulo-10 digit is 9 (9 + 1 + 8 + 3 = 21,
// 30 - 21 = 9), hence 34199 and nothing after the dot.
TEST(TkqCobCodBar, TypableLineOfAShortOrInvalidCode)
{
    EXPECT_THROW(TkqCobCodBar(QStringLiteral("341X")).LinhaDigitavel(), ConversionError);
    // A short code gives short groups rather than failing.
    EXPECT_TRUE(TkqCobCodBar(QStringLiteral("3419")).LinhaDigitavel().startsWith(u"34199. "));
}

TEST(TkqCobCodBar, InterleavesTwoOfFive)
{
    // Start 0000, one digit pair, stop 100. Digit 1 is 10001 and digit 2 is 01001; taking their
    // elements in turn gives 1001000011. A lone 0 is padded to the pair 00.
    EXPECT_EQ(TkqCobCodBar::PadraoBarras(u"12"), u"00001001000011100");
    EXPECT_EQ(TkqCobCodBar::PadraoBarras(u"0"), u"00000000111100100");
    EXPECT_EQ(TkqCobCodBar::PadraoBarras(u"1A"), u"Erro");
    EXPECT_EQ(TkqCobCodBar::PadraoBarras(u""), u"0000100");
    const QString p = TkqCobCodBar(QStringLiteral("34198979500000123451091234567800057123457000")).PadraoBarras();
    // 44 digits make 22 pairs of 10 elements, plus 4 for start and 3 for stop: 227. Each digit has
    // two wide elements and the stop pattern one: 88 + 1 = 89.
    EXPECT_EQ(p.size(), 227);
    EXPECT_EQ(p.count(u'1'), 89);
}

TEST(TkqCobCodBar, DrawsBarsNarrowOnePixelWideThree)
{
    const QImage image = TkqCobCodBar(QStringLiteral("34198979500000123451091234567800057123457000")).Imagem();
    // 138 narrow elements of one pixel and 89 wide ones of three give 138 + 267 = 405.
    EXPECT_EQ(image.size(), QSize(405, 50));
    // Start pattern 0000: black, white, black, white, one pixel each.
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(0, 0), black);
    EXPECT_EQ(image.pixel(1, 49), white);
    EXPECT_EQ(image.pixel(2, 25), black);
    EXPECT_EQ(image.pixel(3, 25), white);
    // Stop pattern 100: a wide black bar, then a narrow white and a narrow black one.
    EXPECT_EQ(image.pixel(400, 10), black);
    EXPECT_EQ(image.pixel(402, 10), black);
    EXPECT_EQ(image.pixel(403, 10), white);
    EXPECT_EQ(image.pixel(404, 10), black);
}

TEST(TkqCobCodBar, ShowsErroForAnInvalidCode)
{
    const QImage image = TkqCobCodBar(QStringLiteral("12X4")).Imagem();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.height(), 50);
    // Any pixel that is not white will do, so the check does not depend on the font or on where
    // the text lands.
    bool anyInk = false;
    for (int x = 0; x < image.width() && !anyInk; ++x)
        for (int y = 0; y < image.height() && !anyInk; ++y)
            anyInk = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(anyInk);
}

} // namespace
