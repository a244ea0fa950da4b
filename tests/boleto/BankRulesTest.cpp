/*
 * Checks the bank-specific arithmetic behind a boleto: the check digit of the our-number and the
 * 25-character free field that ends the bar code. Most expectations sit in tables, and verifica
 * turns a row into a title by taking sampleTitle for the bank, applying a shared change and then
 * the row's own, and comparing what the title computes. The other tests cover cases such as
 * choices driven by the clock, by a correspondent bank or by registration, and refusals raised as
 * exceptions. A few call the digit routines directly, so a wrong routine can be told from a wrong
 * layout.
 */
#include "SampleTitle.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/kqCob021.h"
#include "boleto/kqCob399.h"
#include "boleto/kqCobranca.h"
#include "framework/text/ConversionError.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Ajuste = void (*)(TkqTitulo&);

// A row says that sampleTitle(banco), once changed by ajusta, must give digito and campoLivre. A
// null in either of those two skips its comparison, so a row may pin down the digit, the free
// field or both.
struct RuleCase
{
    const char* caso;
    const char* banco;
    // A plain function pointer, so the lambdas in the tables must capture nothing; the values a
    // row needs are written inside its lambda.
    Ajuste ajusta;
    const char* digito;
    const char* campoLivre;
};

// Serves as "no change", which lets verifica call both of its adjusters without testing them for
// null.
void nada(TkqTitulo&) {}

// The 237 family's digit of X: "P" for a remainder of 1.
QString digitoP(const QString& x)
{
    // With true as the last argument the routine hands back the remainder itself, and the
    // conversion to a digit is done here. Our-number 2 in carteira 09 gives 2*2 + 9*7 = 67,
    // remainder 1, so P; our-number 7 gives 14 + 63 = 77, remainder 0, so 0.
    const int r = DigitoMod11Cobranca(x, 7, true).toInt();
    return r == 1 ? QStringLiteral("P") : QString::number(r > 1 ? 11 - r : 0);
}

TkqContaBancaria& conta(TkqTitulo& t)
{
    return t.Cedente.ContaBancaria();
}

// The examples the banks' manuals give, each on the data it names.
const RuleCase kExemplos[] = {
    {"341 manual", "341",
     [](TkqTitulo& t) {
         // The expected field in pieces: carteira 109, our-number 12345678, its digit 0, agency
         // 0057, account 12345, account digit 7, then 000. The our-number digit is a modulo 10
         // over agency, account, carteira and our-number: doubling alternate digits from the right
         // gives a sum of 80, hence 0.
         conta(t).CodigoAgencia = QStringLiteral("0057");
         t.Carteira = QStringLiteral("109");
     },
     "0", "1091234567800057123457000"},
    {"237 carteira 19 our-number 2", "237",
     [](TkqTitulo& t) {
         // The carteira takes part in the digit: 2*2 + 9*7 + 1*2 = 69, remainder 3, digit 11 - 3 =
         // 8. The same our-number in the sample's carteira 09 gives P in the next row.
         t.Carteira = QStringLiteral("19");
         t.NossoNumero = QStringLiteral("2");
     },
     "8", nullptr},
    {"237 remainder 1 gives P", "237",
     [](TkqTitulo& t) { t.NossoNumero = QStringLiteral("2"); }, "P", nullptr},
    {"237 remainder 0", "237", [](TkqTitulo& t) { t.NossoNumero = QStringLiteral("7"); }, "0", nullptr},
    {"237 free field", "237", [](TkqTitulo& t) { t.NossoNumero = QStringLiteral("12345"); }, nullptr,
     "1234090000001234500123450"},
    {"021 manual", "021",
     [](TkqTitulo& t) {
         // The field is our-number 12345678, the account with its digit padded to eleven
         // (00012345678), 4, the bank 021 and two closing check digits, 03. The our-number's own
         // check, 90, has two digits as well and does not appear in the field.
         conta(t).NumeroConta = QStringLiteral("1234567");
         conta(t).DigitoConta = QStringLiteral("8");
     },
     "90", "1234567800012345678402103"},
    {"104 manual", "104",
     [](TkqTitulo& t) {
         // The seventeen our-number digits are not copied in one run. After 1234567 come digits 3
         // to 5 (000), the first digit (1), digits 6 to 8 (000), the second digit (4), the last
         // nine (000000123) and a closing check digit.
         t.Cedente.CodigoCedente = QStringLiteral("123456");
         t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
         t.NossoNumero = QStringLiteral("14000000000000123");
     },
     "1", "1234567000100040000001231"},
    {"001 seven-character agreement", "001",
     [](TkqTitulo& t) {
         // Sixteen digits go into a seventeen-digit slot, so a zero is put in front: 000000,
         // 01234567000000001, then carteira 17.
         t.NossoNumero = QStringLiteral("1234567000000001");
         t.Carteira = QStringLiteral("17");
     },
     "1", "0000000123456700000000117"},
    {"748 manual", "748",
     [](TkqTitulo& t) {
         // After the leading 11 the field reads our-number 24200001, its digit 0, agency 0100,
         // post 02, beneficiary 12345, then 108. A post left out or not two digits wide would
         // shift what follows it.
         conta(t).CodigoAgencia = QStringLiteral("0100");
         conta(t).PostoAgencia = QStringLiteral("02");
         t.Cedente.CodigoCedente = QStringLiteral("12345");
         t.NossoNumero = QStringLiteral("24200001");
         t.Carteira = QStringLiteral("1");
     },
     "0", "1124200001001000212345108"},
    {"756 manual", "756",
     [](TkqTitulo& t) {
         // Reads as carteira 1, agency 3069, 01, beneficiary code with its digit 1234567,
         // our-number 0000001 with its digit 1, and installment 001.
         conta(t).CodigoAgencia = QStringLiteral("3069");
         t.Cedente.CodigoCedente = QStringLiteral("123456");
         t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
         t.NossoNumero = QStringLiteral("1");
         t.Carteira = QStringLiteral("1");
         t.Parcela = QStringLiteral("001");
     },
     "1", "1306901123456700000011001"},
    {"453 manual", "453", [](TkqTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); }, "6", nullptr},
    {"422 manual", "422", nada, "9", nullptr},
    {"399 manual", "399", [](TkqTitulo& t) { t.NossoNumero = QStringLiteral("1234567890"); }, "3", nullptr},
};

// Agency 1234, carteira 121, agreement 1234567, our-number 12345: the same for the whole family.
const RuleCase kAgenciaCarteira[] = {
    {"707", "707", nada, "5", "1234121123456700000123455"},
    {"246", "246", nada, "5", "1234121123456700000123455"},
    {"212", "212", nada, "5", "1234121123456700000123455"},
    {"604", "604", nada, "5", "1234121123456700000123455"},
    {"643", "643", nada, "5", "1234121123456700000123455"},
    {"224", "224", nada, "5", "1234121123456700000123455"},
};

// Every bank on the sample title, worked out by hand from the banks' layouts.
const RuleCase kAmostra[] = {
    {"001", "001", nada, "9", "0000000000000001234567809"},
    {"004", "004", nada, "7", "1234001234562345678709000"},
    {"021", "021", nada, "90", "1234567800000123456402158"},
    {"033", "033", nada, "9", "9123456700001234567890009"},
    {"094", "094", nada, "6", "0000012345670012345678093"},
    {"104", "104", nada, "9", "2345678000000000123456783"},
    {"237", "237", nada, "8", "1234090001234567800123450"},
    {"275", "275", nada, "7", "1234001234560000012345678"},
    {"329", "329", nada, "8", "1234090001234567800123450"},
    {"341", "341", nada, "6", "0091234567861234123451000"},
    {"347", "347", nada, "6", "1234123456760000012345678"},
    {"356", "356", nada, "7", "1234001234570000012345678"},
    {"399", "399", nada, "5", "0012345678512341234506001"},
    {"409", "409", nada, "9", "0424080112345001234567892"},
    {"422", "422", nada, "9", "7012340001234581234567892"},
    {"453", "453", nada, "7", "0234011234567823456787000"},
    {"457", "457", nada, "8", "1234090001234567800123450"},
    {"479", "479", nada, "9", "0012345670000001234567898"},
    {"653", "653", nada, "2", "3000012345678123456780000"},
    {"707", "707", nada, "9", "1234009123456700123456789"},
    {"745", "745", nada, "9", "3009001234567000123456789"},
    {"748", "748", nada, "7", "1912345678712340234567104"},
    {"756", "756", nada, "1", "9123409234567823456781100"},
};

// The shared change runs before the row's own, so a row can override what its family sets.
void verifica(const RuleCase& c, void (*base)(TkqTitulo&) = nada)
{
    SCOPED_TRACE(c.caso);
    auto t = sampleTitle(QString::fromLatin1(c.banco));
    base(*t);
    c.ajusta(*t);
    if (c.digito) {
        EXPECT_EQ(t->DigitoNossoNumero(), QLatin1String(c.digito));
    }
    if (c.campoLivre) {
        // The bar code has 44 characters: bank (3), currency (1), check digit (1), due-date factor
        // (4) and amount (10) come first, so the free field starts at index 19.
        const QString codigo = t->CodigoBarra().Codigo;
        EXPECT_EQ(codigo.mid(19), QLatin1String(c.campoLivre));
        EXPECT_TRUE(codigo.startsWith(QLatin1String(c.banco)));
    }
}

TEST(BankRules, MatchTheManualsExamples)
{
    for (const RuleCase& c : kExemplos)
        verifica(c);
}

TEST(BankRules, AgencyCarteiraFamilyAgrees)
{
    for (const RuleCase& c : kAgenciaCarteira) {
        // Sets the carteira and our-number common to the family, so the rows need no adjuster. The
        // expected field is then 1234, 121, 1234567, 0000012345 and the digit 5.
        verifica(c, [](TkqTitulo& t) {
            t.Carteira = QStringLiteral("121");
            t.NossoNumero = QStringLiteral("12345");
        });
    }
}

TEST(BankRules, ComputeTheSampleTitleOfEveryBank)
{
    for (const RuleCase& c : kAmostra)
        verifica(c);
}

TEST(BankRules, Bank453WeightsGiveFour)
{
    EXPECT_EQ(DigitoPesos1973(u"123401123456781234567"), u"4");
}

TEST(BankRules, Bank756WritesTheInstallmentLeftAligned)
{
    // An installment of 1 is filled with zeros on the right and closes the field as 100. A title
    // that means 001 must carry those three characters, as the manual's row does.
    auto t = sampleTitle(QStringLiteral("756"));
    t->Parcela = QStringLiteral("1");
    EXPECT_TRUE(t->CodigoBarra().Codigo.endsWith(u"100"));
}

TEST(BankRules, Bank033PicksTheOurNumberForm)
{
    // Free field of 033: positions 8 to 19 hold the our-number padded to twelve and position 20
    // its digit. Eight digits and seven digits are tried because they are the two sides of the
    // choice of form.
    auto t = sampleTitle(QStringLiteral("033"));
    t->NossoNumero = QStringLiteral("12345678");
    const QString longo = t->CodigoBarra().Codigo.mid(19);
    EXPECT_EQ(longo.mid(8, 12), u"000012345678");
    t->NossoNumero = QStringLiteral("1234567");
    const QString curto = t->CodigoBarra().Codigo.mid(19);
    EXPECT_EQ(curto.mid(8, 12), u"000001234567");
    EXPECT_EQ(curto.mid(20, 1), DigitoMod11Cobranca(u"1234567", 9, false));
    EXPECT_EQ(longo.mid(20, 1), DigitoMod11Cobranca(u"000012345678", 9, false));
}

TEST(BankRules, Bank399RegisteredAndUnregistered)
{
    auto t = sampleTitle(QStringLiteral("399"));
    t->NossoNumero = QStringLiteral("1234567890");
    const QString registrado = t->CodigoBarra().Codigo.mid(19);
    // Any registered value used here must give one field: 2 has to match what the sample title
    // started with, and the value 0 below switches to the other layout.
    t->CobrancaRegistrada = 2;
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19), registrado);
    EXPECT_EQ(t->DigitoNossoNumero(), u"3");

    t->CobrancaRegistrada = 0;
    t->NossoNumero = QStringLiteral("1234567890123");
    // The last three our-number digits stay out of the field: 1234567890123 leaves 1234567890,
    // padded to 0001234567890. Next, 2134 is day 213 of a year ending in 4, and 2 closes the
    // field. The check digit below still covers the thirteen digits.
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19), u"1234567" u"0001234567890" u"2134" u"2");
    EXPECT_EQ(t->DigitoNossoNumero(), DigitoMod11Cobranca(u"1234567890123", 9, false));
    t->NossoNumero = QStringLiteral("12");
    // With two digits nothing is left once the last three are dropped, so the thirteen positions
    // are zeros.
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19, 20), u"1234567" u"0000000000000");
}

TEST(BankRules, Bank399JulianDateIsDayOfYearAndYearDigit)
{
    // The result is a number, day of year times ten plus the last digit of the year: 1 * 10 + 4 =
    // 14, without the leading zeros of 0014, and 366 * 10 + 4 = 3664. Code that prints it in a
    // fixed width has to pad it.
    EXPECT_EQ(DataJuliano(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), 14);
    EXPECT_EQ(DataJuliano(QDateTime(QDate(2024, 12, 31), QTime(0, 0))), 3664);
}

TEST(BankRules, Bank237WithCorrespondent422UsesTodaysYear)
{
    // The clock says 2031 while the due date below is in 2024, so a field built from the wrong one
    // of the two shows up at once.
    FixedClock clock(QDateTime(QDate(2031, 1, 15), QTime(10, 0)));
    setClockForTesting(&clock);
    auto t = sampleTitle(QStringLiteral("237"));
    conta(*t).BancoCorrespondente = QStringLiteral("422");
    t->DataVencimento = QDateTime(QDate(2024, 8, 1), QTime(0, 0));
    // Through 422 the eleven our-number positions are made up of the two-digit year, eight
    // our-number digits and this extra digit, which is worked out before the final digit because
    // it is part of that digit's input.
    const QString z1 = DigitoMod11ZeroUm(u"12345678", 9, false);
    const QString x = QStringLiteral("09" "31" "12345678") + z1;
    EXPECT_EQ(t->DigitoNossoNumero(), digitoP(x));
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19), QStringLiteral("1234" "09" "31" "12345678") + z1 + QStringLiteral("0012345" "0"));
    clock.set(QDateTime(QDate(2032, 1, 15), QTime(10, 0)));
    // Index 25 is 19 plus four agency and two carteira characters, which is where the year begins.
    // The title is unchanged, so the bar code must read the clock again on this call.
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(25, 2), u"32");
    // Must come before clock goes out of scope, since the pointer registered above refers to this
    // stack frame.
    setClockForTesting(nullptr);
}

TEST(BankRules, Bank237CorrespondentsChooseTheFreeField)
{
    auto t = sampleTitle(QStringLiteral("237"));
    const std::pair<const char*, const char*> cases[] = {
        {"", "1234" "09" "00012345678" "0012345" "0"},
        {"229", "1234" "09" "00012345678" "1234567" "0"},
        {"707", "1234" "09" "00012345678" "1234567" "0"},
        {"320", "1234" "09" "00012345678" "0012345" "0"},
    };
    // A short account makes the cases distinguishable: it prints as 0012345, whereas
    // correspondents 229 and 707 put 1234567 in the same seven positions.
    conta(*t).NumeroConta = QStringLiteral("12345");
    for (const auto& [correspondente, campo] : cases) {
        SCOPED_TRACE(correspondente);
        conta(*t).BancoCorrespondente = QString::fromLatin1(correspondente);
        EXPECT_EQ(t->CodigoBarra().Codigo.mid(19), QLatin1String(campo));
    }
    // With 320 the digit reads the correspondent agency instead of two our-number positions.
    conta(*t).BancoCorrespondente = QStringLiteral("320");
    // Carteira 09, agency 77 and nine our-number digits feed the digit, still thirteen in total.
    // This is why 320 accepts nine our-number digits where plain 237 accepts eleven.
    conta(*t).CodigoAgenciaCorrespondente = QStringLiteral("77");
    EXPECT_EQ(t->DigitoNossoNumero(), digitoP(QStringLiteral("09" "77" "012345678")));
}

TEST(BankRules, ANonDigitReachingADigitRoutineFails)
{
    for (const char* banco : {"001", "237", "341", "748", "756"}) {
        SCOPED_TRACE(banco);
        auto t = sampleTitle(QString::fromLatin1(banco));
        t->NossoNumero = QStringLiteral("12A4567");
        EXPECT_THROW(t->CodigoBarra(), ConversionError);
    }
}

// Each bank's rules keep the last digits of a field: an our-number wider than the bank's field
// would be cut, and two titles could share a bar code. The model refuses it, for the bar code and
// for the check digit alike; the widest number that fits passes, leading zeros aside.
TEST(BankRules, OurNumberWiderThanTheBanksFieldIsRefused)
{
    struct Caso
    {
        const char* caso;
        const char* banco;
        // Widest our-number accepted, in digits, not counting leading zeros.
        int largura;
        Ajuste ajusta;
    };
    const Caso casos[] = {
        {"001 seven-character agreement", "001", 17, nada},
        {"001 six-character agreement", "001", 11, [](TkqTitulo& t) { t.Cedente.CodigoConvenio = QStringLiteral("123456"); }},
        {"004", "004", 7, nada},
        {"021", "021", 8, nada},
        {"033", "033", 12, nada},
        {"094", "094", 10, nada},
        {"104", "104", 17, nada},
        {"237", "237", 11, nada},
        {"237 through 320", "237", 9, [](TkqTitulo& t) { conta(t).BancoCorrespondente = QStringLiteral("320"); }},
        {"237 through 422", "237", 8, [](TkqTitulo& t) { conta(t).BancoCorrespondente = QStringLiteral("422"); }},
        {"229 read as 237", "229", 11, nada},
        {"275", "275", 13, nada},
        {"329", "329", 11, nada},
        {"341", "341", 8, nada},
        {"347", "347", 13, nada},
        {"356", "356", 13, nada},
        {"399 registered", "399", 10, nada},
        {"399 unregistered", "399", 16, [](TkqTitulo& t) { t.CobrancaRegistrada = 0; }},
        {"409", "409", 10, nada},
        {"422", "422", 8, nada},
        {"453", "453", 7, nada},
        {"457", "457", 11, nada},
        {"479", "479", 14, nada},
        {"653", "653", 8, nada},
        {"707 and its family", "707", 10, nada},
        {"745", "745", 11, nada},
        {"748", "748", 8, nada},
        {"756", "756", 7, nada},
    };
    // Eighteen digits, because the widest field is 17 and the test needs one more. It starts with
    // 9, so no digit of a prefix is lost as a leading zero.
    const QString digitos = QStringLiteral("987654321098765432");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        auto t = sampleTitle(QString::fromLatin1(c.banco));
        c.ajusta(*t);
        // For 341, width 8, this is 098765432: nine characters but eight significant digits, so it
        // passes. The 987654321 assigned below has nine and is refused.
        t->NossoNumero = u'0' + digitos.left(c.largura);
        EXPECT_NO_THROW(t->CodigoBarra());
        EXPECT_NO_THROW(t->DigitoNossoNumero());
        t->NossoNumero = digitos.left(c.largura + 1);
        // The message names the bank whose rules were applied, so a title of bank 229 is reported
        // as 237.
        const QString mensagem = QStringLiteral("O nosso número %1 tem %2 dígitos, mais do que os %3 que o banco %4 aceita.")
                                     .arg(digitos.left(c.largura + 1))
                                     .arg(c.largura + 1)
                                     .arg(c.largura)
                                     .arg(QLatin1String(c.banco) == u"229" ? QStringLiteral("237") : QLatin1String(c.banco));
        for (const auto& chamada : {std::function<void()>([&] { t->CodigoBarra(); }),
                                    std::function<void()>([&] { t->DigitoNossoNumero(); })}) {
            try {
                chamada();
                ADD_FAILURE() << "no refusal";
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message(), mensagem);
            }
        }
    }
}

TEST(AsbaceKey, RaisesTheFirstDigitWhileTheRemainderIsOne)
{
    // Find a key whose first modulo-11 remainder is 1 and check the documented correction.
    for (int n = 0; n < 2000; ++n) {
        // Zero-padded to 23 digits, the length of the key before its two check digits.
        const QString s = QStringLiteral("%1").arg(n, 23, 10, QLatin1Char('0'));
        int d1 = DigitoMod10Asbace(s);
        // Kept apart because SegundoDigitoAsbace may change d1 through its argument.
        const int primeiro = d1;
        if (DigitoMod11Cobranca(s + QString::number(d1), 7, true) != u"1")
            continue;
        // The 021 row of kAmostra takes this path. Its key has first digit 4 and a weighted sum of
        // 309, remainder 1; raised to 5, the sum is 311, remainder 3, and the second digit is 11 -
        // 3 = 8, hence the ending 58.
        const int d2 = SegundoDigitoAsbace(s, d1);
        // The raise wraps from 9 to 0. One step is enough: the digit has weight 2, so the
        // remainder goes from 1 to 3, or to 5 on the wrap.
        EXPECT_EQ(d1, (primeiro + 1) % 10);
        EXPECT_NE(DigitoMod11Cobranca(s + QString::number(d1), 7, true), u"1");
        EXPECT_EQ(DuploDigitoAsbace(s), QString::number(d1) + QString::number(d2));
        return;
    }
    FAIL() << "no key with remainder 1";
}

} // namespace
