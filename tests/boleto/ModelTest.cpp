/*
 * Checks the data model behind a boleto: bank code and name, title defaults, enumeration values,
 * Assign, address fields and the Texto string type. Assign gets the most attention, because it
 * copies the boleto's content but leaves some of the target's own data, such as its Tag, object
 * name and correspondent account, untouched. Parts like the guarantor can be read before anything
 * was written to them, and the last test ties that to Assign, which must empty what the source
 * lacks.
 */
#include "SampleTitle.h"

#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// SetCodigo trims, turns letters to capitals, fills with zeros to three places and keeps the last
// three characters of a longer code: 1234 becomes 234. A code of zeros counts as no bank. Writing
// 341 first proves that an empty result really replaces the old code.
TEST(TkqBanco, NormalisesTheCodeOnWrite)
{
    struct Case
    {
        const char* escrito;
        const char* guardado;
    } const cases[] = {
        {"1", "001"}, {" 237 ", "237"}, {"1234", "234"}, {"0", ""}, {"000", ""}, {"", ""}, {"abc", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escrito);
        TkqBanco b;
        b.SetCodigo(QStringLiteral("341"));
        b.SetCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(b.Codigo(), QLatin1String(c.guardado));
    }
}

// Weights 2, 3 and 4 run from the right. For 237 the sum is 14 + 9 + 8 = 31, the remainder 9 and
// the digit 11 - 9 = 2. For 104 the sum 12 leaves 1, and the resulting 10 is written as 0. An
// empty code has no digit.
TEST(TkqBanco, DigitIsModulo11OfTheCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"}, {"033", "7"}, {"399", "9"}, {"", ""},
    };
    for (const auto& [codigo, digito] : cases) {
        SCOPED_TRACE(codigo);
        TkqBanco b;
        b.SetCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(b.Digito(), QLatin1String(digito));
    }
}

// The name is taken exactly as the rule gives it, including the leading blank of 212. Bank 229
// throws here although its boletos are built with the rules of 237, and an empty code is reported
// as 000.
TEST(TkqBanco, NameComesFromTheRuleClass)
{
    TkqBanco b;
    b.SetCodigo(QStringLiteral("212"));
    EXPECT_EQ(b.Nome(), QStringLiteral(" Banco Original S/A"));
    b.SetCodigo(QStringLiteral("341"));
    EXPECT_EQ(b.Nome(), QStringLiteral("Banco Itaú S.A."));

    const std::pair<const char*, const char*> semClasse[] = {{"", "000"}, {"229", "229"}, {"999", "999"}};
    for (const auto& [codigo, classe] : semClasse) {
        SCOPED_TRACE(codigo);
        b.SetCodigo(QString::fromLatin1(codigo));
        try {
            b.Nome();
            ADD_FAILURE() << "Nome did not throw";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O banco %1 não está disponível").arg(QLatin1String(classe)));
        }
    }
}

TEST(TkqTitulo, StartsWithTheDefaults)
{
    const TkqTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_EQ(t.ValorDocumento, Currency());
}

// Pins the numeric values, so inserting or moving an enumerator fails here. kNomesEspecieDocumento
// is indexed by the enumeration and must keep the same order.
TEST(TkqTitulo, EnumerationsKeepTheirOrder)
{
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(edRecibo), 27);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(kNomesEspecieDocumento[edDuplicataMercantialIndicacao], "edDuplicataMercantialIndicacao");
    EXPECT_EQ(int(ebBancoNaoReemite), 3);
    EXPECT_EQ(int(tmOutro), 4);
    EXPECT_EQ(int(laOutro), 2);
}

// The source gets a distinct value in the fields of both groups, so each check can tell a copied
// field from a kept one. A new title property belongs in one of the two groups.
TEST(TkqTitulo, AssignCopiesTheBoletoAndLeavesTheTargetsOwnData)
{
    auto origem = sampleTitle(QStringLiteral("341"));
    origem->Instrucoes = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    origem->DataJuliana = QStringLiteral("1111");
    origem->ChaveASBACE = QStringLiteral("chave origem");
    origem->Tag = 7;
    origem->setObjectName(QStringLiteral("origem"));
    origem->ValorMoraJuros = Currency::fromCents(33);
    origem->DataProtesto = QDateTime(QDate(2024, 9, 1), QTime(0, 0));
    origem->GeraObsevacaoPadraoVariaveis = 1;
    origem->Sacado.Nome = QStringLiteral("Pagador");
    origem->Sacado.Endereco().Cidade = QStringLiteral("Curitiba");
    auto& contaOrigem = origem->Cedente.ContaBancaria();
    contaOrigem.BancoCorrespondente = QStringLiteral("422");
    contaOrigem.CodigoAgenciaCorrespondente = QStringLiteral("1");
    contaOrigem.DigitoAgenciaCorrespondente = QStringLiteral("2");
    contaOrigem.NumeroContaCorrespondente = QStringLiteral("3");
    contaOrigem.DigitoContaCorrespondente = QStringLiteral("4");
    contaOrigem.CIP = QStringLiteral("130");
    contaOrigem.BoletoResponsabilidade = QStringLiteral("S");
    contaOrigem.ImprimirDigitoBoleto = 1;
    contaOrigem.NossoNumeroRegraPadrao = 1;
    origem->Cedente.IdentificacaoEmpresa = QStringLiteral("ID origem");
    origem->Cedente.CodigoEmpresaBanco = QStringLiteral("EMP origem");
    origem->Cedente.Cedente7posicoes = true;

    // These values differ from the source's, so a field that Assign should leave alone cannot pass
    // by chance.
    TkqTitulo destino;
    destino.DataJuliana = QStringLiteral("2222");
    destino.ChaveASBACE = QStringLiteral("chave destino");
    destino.Tag = 9;
    destino.setObjectName(QStringLiteral("destino"));
    destino.Cedente.IdentificacaoEmpresa = QStringLiteral("ID destino");
    destino.Cedente.CodigoEmpresaBanco = QStringLiteral("EMP destino");
    destino.Cedente.ContaBancaria().CIP = QStringLiteral("999");

    destino.Assign(*origem);

    // Copied.
    EXPECT_EQ(destino.NossoNumero, origem->NossoNumero);
    EXPECT_EQ(destino.Instrucoes, origem->Instrucoes);
    EXPECT_EQ(destino.ValorMoraJuros, Currency::fromCents(33));
    EXPECT_EQ(destino.DataProtesto, origem->DataProtesto);
    EXPECT_EQ(destino.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(destino.Sacado.Nome, QStringLiteral("Pagador"));
    EXPECT_EQ(destino.Sacado.Endereco().Cidade, QStringLiteral("Curitiba"));
    EXPECT_EQ(destino.Cedente.ContaBancaria().Banco.Codigo(), u"341");
    EXPECT_EQ(destino.Cedente.ContaBancaria().CodigoAgencia, u"1234");
    EXPECT_TRUE(destino.Cedente.Cedente7posicoes);
    // Equal codes show in one step that the fields feeding the bar code arrived. For bank 341 this
    // read also empties ChaveASBACE on both titles.
    EXPECT_EQ(destino.CodigoBarra().Codigo, origem->CodigoBarra().Codigo);
    // Left as they were.
    EXPECT_EQ(destino.DataJuliana, u"2222");
    EXPECT_EQ(destino.Tag, 9);
    EXPECT_EQ(destino.objectName(), u"destino");
    EXPECT_EQ(destino.Cedente.IdentificacaoEmpresa, u"ID destino");
    EXPECT_EQ(destino.Cedente.CodigoEmpresaBanco, u"EMP destino");
    // Within the account, bank, agency and number are copied, while the correspondent data, CIP
    // and the two print switches stay with the target.
    const auto& conta = destino.Cedente.ContaBancaria();
    EXPECT_TRUE(conta.BancoCorrespondente.isEmpty());
    EXPECT_TRUE(conta.CodigoAgenciaCorrespondente.isEmpty());
    EXPECT_TRUE(conta.DigitoAgenciaCorrespondente.isEmpty());
    EXPECT_TRUE(conta.NumeroContaCorrespondente.isEmpty());
    EXPECT_TRUE(conta.DigitoContaCorrespondente.isEmpty());
    EXPECT_EQ(conta.CIP, u"999");
    EXPECT_TRUE(conta.BoletoResponsabilidade.isEmpty());
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);
}

// QStringList shares its data until one side writes. Both appending to linhas and changing its
// first line must leave the title's list alone.
TEST(TkqTitulo, InstructionLinesAreTheTitlesOwn)
{
    TkqTitulo t;
    QStringList linhas{QStringLiteral("a")};
    t.Instrucoes = linhas;
    linhas << QStringLiteral("b");
    linhas[0] = QStringLiteral("x");
    EXPECT_EQ(t.Instrucoes, QStringList{QStringLiteral("a")});
}

// The limit is applied on writing: two characters for the state and eight for the postal code. The
// hyphen counts, so 12345-678 loses its last digit.
TEST(TkqEndereco, CutsStateAndPostalCode)
{
    TkqEndereco e;
    e.Estado = QStringLiteral("SPX");
    e.CEP = QStringLiteral("12345-678");
    EXPECT_EQ(e.Estado.text(), u"SP");
    EXPECT_EQ(e.CEP.text(), u"12345-67");
    TkqEndereco copia;
    copia.Assign(e);
    EXPECT_EQ(copia.CEP.text(), u"12345-67");
}

// The numbers arrive as text with a dot as decimal separator; text that is not a number raises
// KorvaError.
TEST(TkqTitulo, ModuloHsbcAddsThreeNumbers)
{
    const TkqTitulo t;
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("0.25")), u"3.75");
    EXPECT_THROW(t.ModuloHsbc(QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("0")), KorvaError);
}

// A title given an owner follows QObject ownership: it is created on the heap and deleted with its
// parent. QPointer turns null when that happens, so no deleted object is read.
TEST(TkqTitulo, TheOwnerFreesTheTitle)
{
    auto owner = std::make_unique<QObject>();
    QPointer<TkqTitulo> t = new TkqTitulo(owner.get());
    owner.reset();
    EXPECT_TRUE(t.isNull());
}

// Text never written reads as null, while an assigned empty string is empty but not null;
// isEmpty() is true for both, so code that needs the difference must ask isNull().
TEST(Texto, KeepsNullEmptyAndTextApartAndCopiesStayTheirOwn)
{
    const Texto nunca;
    const Texto vazio = QStringLiteral("");
    const Texto texto = QStringLiteral("Agropecuária São João");
    EXPECT_TRUE(nunca.text().isNull());
    EXPECT_TRUE(nunca.isEmpty());
    EXPECT_FALSE(vazio.text().isNull());
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_FALSE(vazio.isNull());
    EXPECT_EQ(texto.text(), u"Agropecuária São João");
    EXPECT_EQ(texto.size(), 21);
    // Reads one position past the view on purpose: the stored characters must end in a zero, so
    // data() can be used as a terminated string. The size of 21 does not count it.
    EXPECT_EQ(texto.view().data()[texto.size()], u'\0');

    Texto copia = texto;
    EXPECT_EQ(copia.view().data(), texto.view().data()) << "a copy shares the characters";
    copia = QStringLiteral("outro");
    EXPECT_EQ(texto, u"Agropecuária São João");
    EXPECT_EQ(copia, u"outro");
    Texto movido = std::move(copia);
    EXPECT_EQ(movido, u"outro");
    const Texto& mesmo = movido;
    // This is a self-assignment through a reference. An operator that released its old characters
    // before taking the new ones would lose the text here.
    movido = mesmo;
    EXPECT_EQ(movido, u"outro");
    movido.clear();
    EXPECT_TRUE(movido.isNull());
}

TEST(TkqTitulo, UnwrittenPartsReadEmptyAndAssignClearsWhatTheSourceLacks)
{
    // A const title can only be read, so asking for its guarantor, address or account must yield
    // an empty part instead of creating one.
    const TkqTitulo nova;
    EXPECT_TRUE(nova.SacadoAvalista().Nome.isNull());
    EXPECT_TRUE(nova.Sacado.Endereco().Cidade.isNull());
    EXPECT_TRUE(nova.Cedente.ContaBancaria().Banco.Codigo().isEmpty());

    TkqTitulo comAvalista;
    comAvalista.SacadoAvalista().Nome = QStringLiteral("Avalista");
    comAvalista.SacadoAvalista().Endereco().Cidade = QStringLiteral("Chapecó");
    comAvalista.Sacado.ContaBancaria().NumeroConta = QStringLiteral("123");
    comAvalista.Cedente.ContaBancaria().CIP = QStringLiteral("130");

    TkqTitulo destino;
    destino.Assign(comAvalista);
    EXPECT_EQ(destino.SacadoAvalista().Nome, u"Avalista");
    EXPECT_EQ(destino.SacadoAvalista().Endereco().Cidade, u"Chapecó");
    EXPECT_EQ(destino.Sacado.ContaBancaria().NumeroConta, u"123");

    // A source that never had a guarantor, address or account empties the target's, as a new one
    // would; the account's correspondent data stays the target's own either way.
    destino.Assign(nova);
    EXPECT_TRUE(destino.SacadoAvalista().Nome.isEmpty());
    EXPECT_TRUE(destino.SacadoAvalista().Endereco().Cidade.isEmpty());
    EXPECT_TRUE(destino.Sacado.ContaBancaria().NumeroConta.isEmpty());
    // Here the target already has an account with a CIP, and assigning from a title without one
    // must not remove it.
    comAvalista.Assign(nova);
    EXPECT_EQ(comAvalista.Cedente.ContaBancaria().CIP, u"130");
    EXPECT_TRUE(nova.SacadoAvalista().Nome.isNull()) << "reading never writes the shared empty part";
}

} // namespace
