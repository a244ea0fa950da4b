/*
 * Checks the bank rule registry through its lookups and through the title and file calls that
 * depend on it. The first tests compare the built-in banks with a fixed list and try the code
 * lookups. A fixture then registers two partial rules, 990 and 991, to show what callers see when
 * a method is absent, and removes them again. The last tests cover a bank without a rule and banks
 * without collection files.
 */
#include "SampleTitle.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/FieldBuffer.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Only KorvaError is caught, so another exception type fails the test by itself. When nothing is
// thrown, the returned marker differs from the expected messages and the comparison shows it.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const KorvaError& e) {
        return e.message();
    }
    return QStringLiteral("(nada lançado)");
}

TEST(BankRegistry, HoldsTheTwentyEightBanksWithTheirNames)
{
    const std::map<QString, QString> esperado = {
        {"001", "Banco do Brasil SA"},  {"004", "BANCO DO NORDESTE"},
        {"021", "BANESTES"},            {"033", "Santander"},
        {"094", "Banco FINAXIS"},       {"104", "Caixa Econ. Federal"},
        {"212", " Banco Original S/A"}, {"224", "BANCO FIBRA"},
        {"237", "BRADESCO S.A."},       {"246", "ABC do Brasil"},
        {"275", "Banco Real S.A."},     {"329", "QI SCD"},
        {"341", "Banco Itaú S.A."},     {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"}, {"399", "HSBC"},
        {"409", "UNIBANCO"},            {"422", "Banco Safra"},
        {"453", "BANCO RURAL"},         {"457", "UY3"},
        {"479", "Bank Boston"},         {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"643", "Banco Pine S/A"},      {"653", "Banco Indusval S. A. - Voiter"},
        {"707", "DAYCOVAL"},            {"745", "CITIBANK"},
        {"748", "SICREDI"},             {"756", "SICOOB"},
    };
    std::map<QString, QString> registrado;
    // GetNomeBanco is dereferenced without a check, so every rule registered at this point needs a
    // name. The whole-map comparison below fails on a missing bank, an extra one or a changed
    // name.
    for (const BankRule* r : registeredBankRules()) {
        registrado[r->codigo.toString()] = r->GetNomeBanco->toString();
        EXPECT_EQ(findBankRuleClass(r->nomeClasse()), r);
        EXPECT_TRUE(r->CalcularDigitoNossoNumero && r->GetCampoLivreCodigoBarra && r->FormatarBoleto);
    }
    EXPECT_EQ(registrado, esperado);
    EXPECT_EQ(findBankRuleClass(u"TkqBanco341"), findBankRuleForCode(u"341"));
    // Bank 229 has no class of its own, and a class name without the Tkq prefix is not found
    // either.
    EXPECT_EQ(findBankRuleClass(u"TkqBanco229"), nullptr);
    EXPECT_EQ(findBankRuleClass(u"Banco341"), nullptr);
}

TEST(BankRegistry, LooksCodesUpAsThreeCharacterFields)
{
    // The code is trimmed and then padded on the left with zeros to three characters, so an empty
    // code becomes 000.
    EXPECT_EQ(CodigoClasseBanco(u"1"), u"001");
    EXPECT_EQ(CodigoClasseBanco(u""), u"000");
    EXPECT_EQ(CodigoClasseBanco(u" 33 "), u"033");
    FieldBuffer c;
    // Besides padding, this lookup sends 229 to class 237.
    CodigoClasseBoleto(u"229", c);
    EXPECT_EQ(c.view(), u"237");
    CodigoClasseBoleto(u"1", c);
    EXPECT_EQ(c.view(), u"001");
    EXPECT_EQ(NomeBancoDaClasse(u"1"), u"Banco do Brasil SA");
}

// A class of our own, published with only some of the methods.
void campoLivreZeros(const TkqTitulo&, FieldBuffer& out)
{
    // 25 digits, the length of the free field in a 44-digit bar code.
    out << u"0000000000000000000000000";
}

const BankRule kSemMetodos{.codigo = u"990", .GetNomeBanco = std::nullopt};
const BankRule kSoCampoLivre{
    .codigo = u"991",
    .GetNomeBanco = u"Teste",
    .GetCampoLivreCodigoBarra = &campoLivreZeros,
};

class RegisteredTestBanks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBankRule(kSemMetodos);
        registerBankRule(kSoCampoLivre);
    }
    // The other tests rely on this removal: rule 990 has no name, which the first test would
    // dereference, and either rule would be an extra entry in its list.
    void TearDown() override
    {
        unregisterBankRule(kSemMetodos);
        unregisterBankRule(kSoCampoLivre);
    }
};

TEST_F(RegisteredTestBanks, AMissingMethodIsReportedInTheCallersWords)
{
    auto t = sampleTitle(QStringLiteral("990"));
    EXPECT_EQ(mensagemDe([&] { t->Cedente.ContaBancaria().Banco.Nome(); }),
              QStringLiteral("O nome do banco 990 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { t->DigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 990 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { t->CodigoBarra(); }),
              QStringLiteral("A geração de código de barras para títulos do banco 990 não está disponível"));
    // Layout filling is optional: without FormatarBoleto the call returns false instead of
    // raising, and the caller's text is kept.
    TextosBoleto textos{.AAgenciaCodigoCedente = QStringLiteral("padrão")};
    EXPECT_FALSE(FormatarBoletoDoBanco(*t, textos));
    EXPECT_EQ(textos.AAgenciaCodigoCedente, u"padrão");
}

TEST_F(RegisteredTestBanks, AClassWithTheFreeFieldAloneMakesABarCode)
{
    auto t = sampleTitle(QStringLiteral("991"));
    // The free field follows the first 19 digits of the bar code, so mid(19) leaves exactly its
    // 25.
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19), u"0000000000000000000000000");
    EXPECT_EQ(t->Cedente.ContaBancaria().Banco.Nome(), u"Teste");
    EXPECT_EQ(mensagemDe([&] { t->CalcularDigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 991 não está disponível"));
}

TEST(BankRegistry, LayoutFillSkipsABankWithoutRules)
{
    // No rule is registered for 999, and the result is the same as for a rule without the method:
    // false, with the texts unchanged.
    auto t = sampleTitle(QStringLiteral("999"));
    TextosBoleto textos{.AAgenciaCodigoCedente = QStringLiteral("1234/1234567"),
                        .ANossoNumero = QStringLiteral("12345678"),
                        .ACarteira = QStringLiteral("09")};
    EXPECT_FALSE(FormatarBoletoDoBanco(*t, textos));
    EXPECT_EQ(textos.AAgenciaCodigoCedente, u"1234/1234567");
    EXPECT_EQ(textos.ANossoNumero, u"12345678");
    EXPECT_EQ(textos.ACarteira, u"09");
}

TEST(BankRegistry, CollectionFilesOfBanksWithoutThem)
{
    QStringList linhas;
    // The message joins the code and the registered name with " - ". The name of 212 itself begins
    // with a space, hence the two spaces in its text.
    const std::pair<const char*, const char*> remessa[] = {
        {"275", "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A."},
        {"246", "Geração de arquivo remessa não está disponível para o banco 246 - ABC do Brasil"},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A"},
    };
    for (const auto& [banco, texto] : remessa) {
        const BankRule* r = findBankRuleForCode(QString::fromLatin1(banco));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(mensagemDe([&] { r->GerarRemessa(*r, nullptr, linhas); }), QString::fromUtf8(texto));
    }
    const BankRule* r347 = findBankRuleForCode(u"347");
    EXPECT_EQ(mensagemDe([&] { r347->LerRetorno(*r347, nullptr, linhas); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 347 - SUDAMERIS"));

    // Banks whose routines are empty write nothing and say so with false.
    for (const char* banco : {"707", "237", "224", "329", "457", "094", "748", "756"}) {
        SCOPED_TRACE(banco);
        const BankRule* r = findBankRuleForCode(QString::fromLatin1(banco));
        EXPECT_FALSE(r->GerarRemessa(*r, nullptr, linhas));
        EXPECT_FALSE(r->LerRetorno(*r, nullptr, linhas));
        EXPECT_TRUE(linhas.isEmpty());
    }
    // The raising ones: every bank but those eight and the three with their own files.
    int indisponiveis = 0;
    // A bank counts only if both pointers are the raising functions. 28 registered less 8 less 3
    // gives 17, so adding a bank that raises, or giving one of these its own routine, changes the
    // number.
    for (const BankRule* r : registeredBankRules())
        if (r->GerarRemessa == &RemessaIndisponivel && r->LerRetorno == &RetornoIndisponivel)
            ++indisponiveis;
    EXPECT_EQ(indisponiveis, 17);
}

} // namespace
