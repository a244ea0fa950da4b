/*
 * Checks the texts a bank's rule prints on the boleto: agency and assignor code, our-number,
 * carteira, document kind and bank use. The caller fills a TextosBoleto with defaults, and
 * FormatarBoletoDoBanco overwrites the fields its bank cares about and leaves the others. The main
 * test runs a table of banks and title variations through that call. The other two cover a blank
 * bank-use text, which also needs a fixed clock, and bank 229, which prints like 237.
 */
#include "SampleTitle.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/kqCobranca.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

using Ajuste = void (*)(TkqTitulo&);

// Does nothing; it lets rows without a variation be called like the others, with no null check.
void nada(TkqTitulo&) {}

// Printed texts; nullptr means the rule leaves the caller's default.
struct PrintCase
{
    const char* caso;
    const char* banco;
    // Runs after the bank and UsoBanco are set and just before formatting, so a row can override
    // anything in the sample title.
    Ajuste ajusta;
    const char* agenciaCedente;
    const char* nossoNumero;
    const char* carteira;
    // An empty string and nullptr differ: empty means the rule erased the caller's text, as for
    // 275, while nullptr means it left the text alone, as for 745.
    const char* especie;
    // Shows how each rule treats the blanks in " 12 ": kept as they are for 237, trimmed to 12 for
    // 341, trimmed and filled with zeros to seven places for 748 or to ten for 453.
    const char* usoBanco;
};

// The sample title with UsoBanco " 12 " (blanks on both sides), by hand from each bank's layout.
const PrintCase kCases[] = {
    {"001", "001", nada, "1234-5/01234567-8", "00000000012345678", "09", "DM", "12"},
    {"001 with digit", "001", [](TkqTitulo& t) { t.Cedente.ContaBancaria().ImprimirDigitoBoleto = 1; },
     "1234-5/01234567-8", "00000000012345678-9", "09", "DM", "12"},
    {"004", "004", nada, "1234-5/1234567-8", "2345678-7", "09", "DM", "12"},
    {"021", "021", nada, "1234/00001234567-8", "12345678-90", "09", "DM", "12"},
    {"033", "033", nada, "1234/1234567", "000012345678-9", "009", "DM", "12"},
    {"033 long code", "033", [](TkqTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("12345678"); },
     "1234/012345678", "000012345678-9", "009", "DM", "12"},
    {"094", "094", nada, "1234-5/1234567-8", "0012345678-6", "09", "DM", "0000012"},
    {"104", "104", nada, "1234/234567-8", "00000000012345678-9", "09", "RC", "12"},
    {"104 seven positions", "104",
     [](TkqTitulo& t) {
         // With this flag 104 prints the code as 1234567 without a digit, where the plain row has
         // 234567-8. The one-character carteira is filled with a blank to "1 ", and edWarrant has
         // no printed kind, so that text becomes empty.
         t.Cedente.Cedente7posicoes = true;
         t.Carteira = QStringLiteral("1");
         t.EspecieDocumento = edWarrant;
     },
     "1234/1234567", "00000000012345678-9", "1 ", "", "12"},
    {"212", "212", nada, "01234/012345678", "12345/009/0012345678-9", "009", "DM", "12"},
    {"224", "224", nada, "1234/0012345678", "1234/009/0012345678-9", "009", "DM", " 12 "},
    {"237", "237", nada, "1234-5/1234567-8", "09/00012345678-8", "09", "DM", " 12 "},
    {"237 standard rule", "237", [](TkqTitulo& t) { t.Cedente.ContaBancaria().NossoNumeroRegraPadrao = 1; },
     "1234-5/1234567-8", "009/1234/2345678-8", "009", "DM", "0000012"},
    {"237 ten-character code", "237", [](TkqTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("1234567890"); },
     "1234-5/1234567890-8", "09/00012345678-8", "09", "DM", " 12 "},
    {"237 three-character code", "237", [](TkqTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("123"); },
     "1234-5/0000123-8", "09/00012345678-8", "09", "DM", " 12 "},
    {"246", "246", nada, "01234/012345678", "12345/009/0012345678-9", "009", "DM", "12"},
    {"275", "275", nada, "1234/0012345-6", "000000012345678-7", "9", "", "12"},
    {"329", "329", nada, "1234/1234567-8", "00012345678-8", "009", "DM", "0000012"},
    {"341", "341", nada, "1234/34567-8", "009/12345678-6", "009", "DM", "12"},
    {"347", "347", nada, "1234.1234567.6", "0000012345678", "09", "05", "12"},
    {"356", "356", nada, "1234/0012345-9", "2345678", "09", "DM", "12"},
    {"399", "399", nada, "1234/12345-06", "0012345678-5", nullptr, "", "12"},
    {"399 account of 637", "399",
     [](TkqTitulo& t) { t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("637"); }, "1234/012345-6",
     "0012345678-5", nullptr, "", "12"},
    {"399 collection 2", "399", [](TkqTitulo& t) { t.CobrancaRegistrada = 2; }, nullptr, nullptr, nullptr, "",
     nullptr},
    {"409", "409", nada, "1234-5/234567-8", "1/00123456789/2", "09 ", "DM", "12"},
    {"422", "422", nada, "01234/01234567-8", "12345678-9", "09", "DM", "12"},
    {"453", "453", nada, "1234 01.0012345-6", "2345678-7", "CV", "DM", "0000000012"},
    {"457", "457", nada, "1234-5/1234567-8", "09/00012345678-8", "09", "DM", " 12 "},
    {"479", "479", nada, "1234/1234567", "      12345678-9", "09 ", "DM", "12"},
    {"604", "604", nada, "12345/012345678", "12345/009/0012345678-9", "009", "DM", "12"},
    {"643", "643", nada, "1234/1234567", "1234/009/00123456789", "009", "DM", " 12 "},
    {"653", "653", nada, "1234/001234567-8", "12345678", "009", "DM", "12"},
    {"707", "707", nada, "1234-5/1234567-8", "12345/009/0012345678-9", "009", "DM", " 12 "},
    {"745", "745", nada, "1234/001234567", "0012345678-9", nullptr, nullptr, "12"},
    {"745 mercantile", "745", [](TkqTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
     "1234/001234567", "0012345678-9", nullptr, "DMI", "12"},
    {"748", "748", nada, "1234.02.34567", "12/345678-7", "009", "DM", "0000012"},
    {"756", "756", nada, "1234/2345678", "2345678", "9", "DM", "12"},
    {"756 with digit", "756", [](TkqTitulo& t) { t.Cedente.ContaBancaria().ImprimirDigitoBoleto = 1; },
     "1234/2345678", "2345678-1", "9", "DM", "12"},
};

TEST(FormatarBoleto, RewritesThePrintedTextsOfEachBank)
{
    for (const PrintCase& c : kCases) {
        SCOPED_TRACE(c.caso);
        auto t = sampleTitle(QString::fromLatin1(c.banco));
        t->Cedente.ContaBancaria().UsoBanco = QStringLiteral(" 12 ");
        c.ajusta(*t);
        // Each field starts with its own marker, so a text the rule did not touch can be told from
        // one it wrote, and from one written to the wrong field.
        TextosBoleto x{.AAgenciaCodigoCedente = QStringLiteral("AG"),
                       .ANossoNumero = QStringLiteral("NN"),
                       .ACarteira = QStringLiteral("CART"),
                       .AEspecieDocumento = QStringLiteral("ESP"),
                       .AUsoBanco = QStringLiteral("USO")};
        ASSERT_TRUE(FormatarBoletoDoBanco(*t, x));
        const auto expect = [](const QString& valor, const char* esperado, const char* padrao) {
            EXPECT_EQ(valor, QString::fromUtf8(esperado ? esperado : padrao));
        };
        expect(x.AAgenciaCodigoCedente, c.agenciaCedente, "AG");
        expect(x.ANossoNumero, c.nossoNumero, "NN");
        expect(x.ACarteira, c.carteira, "CART");
        expect(x.AEspecieDocumento, c.especie, "ESP");
        expect(x.AUsoBanco, c.usoBanco, "USO");
    }
}

// A UsoBanco of blanks only has three outcomes: 748, 329 and 094 keep the caller's USO, 237 with a
// correspondent bank prints CIP130, and 341 writes an empty text.
TEST(FormatarBoleto, BlankBankUseKeepsTheCallersTextOrGivesCip130)
{
    struct Case
    {
        const char* banco;
        const char* correspondente;
        const char* uso;
    } const cases[] = {
        {"748", "", "USO"}, {"329", "", "USO"}, {"094", "", "USO"}, {"237", "422", "CIP130"}, {"341", "", ""},
    };
    FixedClock clock(QDateTime(QDate(2031, 1, 15), QTime(10, 0)));
    // The clock is a local object handed over by address, so it has to be taken out again before
    // the test returns. The checks in between are EXPECTs, which do not leave the function when
    // they fail.
    setClockForTesting(&clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banco);
        auto t = sampleTitle(QString::fromLatin1(c.banco));
        t->Cedente.ContaBancaria().UsoBanco = QStringLiteral("   ");
        t->Cedente.ContaBancaria().BancoCorrespondente = QString::fromLatin1(c.correspondente);
        TextosBoleto x{.AUsoBanco = QStringLiteral("USO")};
        FormatarBoletoDoBanco(*t, x);
        EXPECT_EQ(x.AUsoBanco, QLatin1String(c.uso));
    }
    auto t = sampleTitle(QStringLiteral("237"));
    t->Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("422");
    TextosBoleto x;
    FormatarBoletoDoBanco(*t, x);
    // With a correspondent bank, 237 prints carteira 09, the two-digit year from the fixed clock
    // (2031 gives 31) and the our-number. One digit computed from 12345678 alone follows, then a
    // dash and the title's own our-number digit.
    EXPECT_EQ(x.ANossoNumero, QStringLiteral("09/31" "12345678") + DigitoMod11ZeroUm(u"12345678", 9, false) + u'-'
                                  + t->DigitoNossoNumero());
    EXPECT_EQ(x.ACarteira, u"09");
    setClockForTesting(nullptr);
}

// Compares the two banks' results with each other instead of fixed texts, so a change to the
// layout of 237 must carry over to 229.
TEST(FormatarBoleto, Bank229PrintsWithTheRulesOf237)
{
    auto t229 = sampleTitle(QStringLiteral("229"));
    auto t237 = sampleTitle(QStringLiteral("237"));
    TextosBoleto a;
    TextosBoleto b;
    ASSERT_TRUE(FormatarBoletoDoBanco(*t229, a));
    FormatarBoletoDoBanco(*t237, b);
    EXPECT_EQ(a.AAgenciaCodigoCedente, b.AAgenciaCodigoCedente);
    EXPECT_EQ(a.ANossoNumero, b.ANossoNumero);
}

} // namespace
