// One suite for every registered bank: whatever the bank's free field, the bar code and the
// typable line must satisfy the collection standard's own checks.
#include "SampleTitle.h"

#include "boleto/BankRuleRegistry.h"
#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The parameter is a pointer to a registry entry, not a copy, so the rules must stay alive while
// the tests run. A newly registered bank is covered without a change here.
class EveryBank : public ::testing::TestWithParam<const BankRule*>
{
};

QString digitsOnly(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

TEST_P(EveryBank, BarCodeAndTypableLinePassTheStandardChecks)
{
    const BankRule& banco = *GetParam();
    // Seeding with the bank code makes each bank draw the same 200 titles on every run with the
    // same standard library, so a failure can be repeated.
    std::mt19937 rng(uint32_t(banco.codigo.toString().toInt()));
    // Every bank says how wide its our-number is; the numbers drawn here fit it.
    ASSERT_NE(banco.LarguraNossoNumero, nullptr);
    // The width must be at least 1, or the distribution would get an upper bound below its lower
    // one.
    std::uniform_int_distribution<int> len(1, std::min(8, banco.LarguraNossoNumero(*sampleTitle(banco.codigo.toString()))));
    std::uniform_int_distribution<int> digit(0, 9);
    // Day 0 is 03/07/2000, factor 1000. Day 8999 reaches 9999 and day 9000 starts again at 1000,
    // so the range covers both sides of the restart and ends at factor 4000.
    std::uniform_int_distribution<int> days(0, 12000);
    std::uniform_int_distribution<qint64> cents(1, 9'999'999'999);

    for (int i = 0; i < 200; ++i) {
        auto t = sampleTitle(banco.codigo.toString());
        QString nn;
        for (int k = len(rng); k > 0; --k)
            nn += QChar(u'0' + digit(rng));
        t->NossoNumero = nn;
        t->ValorDocumento = Currency::fromCents(cents(rng));
        t->DataVencimento = QDateTime(QDate(2000, 7, 3).addDays(days(rng)), QTime(0, 0));
        SCOPED_TRACE(nn.toStdString());

        const TkqCobCodBar codigo = t->CodigoBarra();
        const QString& c = codigo.Codigo;
        ASSERT_EQ(c.size(), 44) << c.toStdString();
        EXPECT_EQ(digitsOnly(c), c);
        EXPECT_TRUE(c.startsWith(banco.codigo.toString() + u'9'));
        EXPECT_EQ(c.mid(5, 4), FatorDeVencimento(t->DataVencimento));
        EXPECT_EQ(c.mid(9, 10), QStringLiteral("%1").arg(t->ValorDocumento.cents(), 10, 10, QLatin1Char('0')));
        EXPECT_TRUE(ValidaCodigoBarras(c));
        EXPECT_EQ(DigitoCodigoBarras(c), c[4].unicode() - u'0');

        const QString linha = codigo.LinhaDigitavel();
        // 47 digits, 3 dots and 4 spaces. This is asserted, not expected, because the fixed
        // indexes below need the full length.
        ASSERT_EQ(linha.size(), 54);
        for (int p : {5, 17, 30})
            EXPECT_EQ(linha[p], u'.');
        for (int p : {11, 24, 37, 39})
            EXPECT_EQ(linha[p], u' ');
        const QString digitos = digitsOnly(linha);
        // Check digits of the three groups sit at 9, 20 and 31, the general digit at 32, and
        // factor and value fill 33 to 46. The comparison with the free field below skips those
        // three.
        ASSERT_EQ(digitos.size(), 47);
        EXPECT_TRUE(ValidaLinhaDigitavel(digitos));
        EXPECT_EQ(digitos[32], c[4]);
        EXPECT_EQ(digitos.mid(33), c.mid(5, 14));
        // The line carries the whole code: bank, currency and the free field around its digits.
        EXPECT_EQ(digitos.left(4) + digitos.mid(4, 5) + digitos.mid(10, 10) + digitos.mid(21, 10),
                  c.left(4) + c.mid(19));

        const QString dv = t->DigitoNossoNumero();
        EXPECT_FALSE(dv.isEmpty());
    }
}

TEST_P(EveryBank, FreeFieldIsTwentyFiveDigitsAndTheNameIsPublished)
{
    const BankRule& banco = *GetParam();
    auto t = sampleTitle(banco.codigo.toString());
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19).size(), 25);
    EXPECT_EQ(t->Cedente.ContaBancaria().Banco.Nome(), banco.GetNomeBanco->toString());
    EXPECT_EQ(banco.nomeClasse(), QStringLiteral("TkqBanco") + banco.codigo.toString());
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryBank, ::testing::ValuesIn(registeredBankRules().begin(), registeredBankRules().end()),
                         [](const ::testing::TestParamInfo<const BankRule*>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so two rules with the same code would clash.
                             return "Banco" + info.param->codigo.toString().toStdString();
                         });

} // namespace
