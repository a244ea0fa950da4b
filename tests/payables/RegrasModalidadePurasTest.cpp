// The pure rules of the modality window: the bar-code split by a field map and the PIX key rules.
#include "payables/modality/RegrasPix.h"
#include "payables/modality/SeparaCodigoBarras.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A boleto bar code: bank 341, currency 9, check digit 1, factor 1016, amount 0000012345, free field.
const QString kCodigo = u"341"_s + u"9"_s + u"1"_s + u"1016"_s + u"0000012345"_s + u"1234567890123456789012345"_s;

// Splits the full 44-digit code and compares the values with the map's columns by index, so the
// result must keep the order in which each column name first appears in the map.
TEST(SeparaCodigoBarras, PiecesGoToTheirColumns)
{
    // Positions count from 1 and the pieces cover the code without gaps: the last one starts at 25
    // and takes 20 digits, ending at 44. CAMPO_LIVRE is given in two pieces to show that they are
    // joined.
    const MapaCodBar mapa({{.nome = u"CODIGO_BANCO"_s, .posicao = 1, .tamanho = 3},
                           {.nome = u"MOEDA"_s, .posicao = 4, .tamanho = 1},
                           {.nome = u"DIGITO_CODIGO_BARRA"_s, .posicao = 5, .tamanho = 1},
                           {.nome = u"FATOR_VENCIMENTO"_s, .posicao = 6, .tamanho = 4},
                           {.nome = u"VALOR_DOCUMENTO"_s, .posicao = 10, .tamanho = 10, .real = true},
                           {.nome = u"CAMPO_LIVRE"_s, .posicao = 20, .tamanho = 5},
                           {.nome = u"CAMPO_LIVRE"_s, .posicao = 25, .tamanho = 20}});
    ASSERT_EQ(kCodigo.size(), 44);
    const SeparacaoCodBar r = SeparaCodigoBarras(kCodigo, mapa);
    EXPECT_FALSE(r.curto);
    EXPECT_TRUE(r.erro.isEmpty());
    // This has to be fatal, because the loop below indexes both colunas and valores up to 5.
    ASSERT_EQ(mapa.colunas.size(), 6u) << "a column named twice is one column";
    // The amount piece 0000012345 is read with its last two digits as decimals, giving 123.45.
    // CAMPO_LIVRE expects digits 20 to 44 in one text, which is mid(19, 25) counted from 0.
    const QStringList esperados = {u"341"_s, u"9"_s, u"1"_s, u"1016"_s, u"123.45"_s, kCodigo.mid(19, 25)};
    for (qsizetype i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(r.valores[size_t(i)].toString(), esperados[i]) << mapa.colunas[size_t(i)].toStdString();
}

TEST(SeparaCodigoBarras, ShortTextsAndBadAmounts)
{
    const MapaCodBar mapa({{.nome = u"CODIGO_BANCO"_s, .posicao = 1, .tamanho = 3},
                           {.nome = u"VALOR_DOCUMENTO"_s, .posicao = 10, .tamanho = 10, .real = true},
                           {.nome = u"NOSSO_NUMERO"_s, .posicao = 20, .tamanho = 5}});
    // The furthest piece starts at 20 and is 5 long, so it ends at 20 + 5 - 1 = 24. A text shorter
    // than that is reported as curto, as with the 17 characters below.
    EXPECT_EQ(mapa.posicaoMaxima, 24);
    EXPECT_TRUE(SeparaCodigoBarras(u"34191016000001234"_s, mapa).curto);

    // At 27 characters this text is long enough, so the split starts. Positions 10 to 19 hold
    // 000ABC3451, which is no number: the bank before it is already filled, while NOSSO_NUMERO
    // after it is not.
    const SeparacaoCodBar r = SeparaCodigoBarras(u"341910160000ABC345123456789"_s, mapa);
    EXPECT_FALSE(r.erro.isEmpty()) << "a non-numeric amount is an error";
    EXPECT_EQ(r.valores[0].toString(), u"341"_s);
    EXPECT_TRUE(r.valores[2].isNull()) << "the columns after it stay cleared";

    // A later piece of a floating-point column follows its value written with at most two decimals.
    const MapaCodBar dois({{.nome = u"VALOR_DOCUMENTO"_s, .posicao = 1, .tamanho = 4, .real = true},
                           {.nome = u"VALOR_DOCUMENTO"_s, .posicao = 5, .tamanho = 1, .real = true}});
    // The first piece, 1200, becomes 12.00 and is written as 12; the second piece, 7, is then
    // appended as text, giving 127 rather than a sum.
    EXPECT_EQ(SeparaCodigoBarras(u"12007"_s, dois).valores[0].toString(), u"127"_s);
}

TEST(RegrasPix, KeyTypesLengthsTypingAndLeaving)
{
    struct Caso
    {
        QString tipo;
        int tamanho;
        bool letraAceita;
    } tipos[] = {{u"01"_s, 14, false}, {u"02"_s, 77, true}, {u"03"_s, 14, false}, {u"04"_s, 40, true},
                 {u"05"_s, 40, true}, {QString(), 40, true}};
    // An empty type behaves like 04 and 05 here: 40 characters, letters accepted. Digits are
    // accepted for each listed type.
    for (const Caso& c : tipos) {
        SCOPED_TRACE(c.tipo.toStdString());
        EXPECT_EQ(RegrasPix::TamanhoMaximoChave(c.tipo), c.tamanho);
        EXPECT_EQ(RegrasPix::TeclaAceita(c.tipo, u'a'), c.letraAceita);
        EXPECT_TRUE(RegrasPix::TeclaAceita(c.tipo, u'7'));
    }
    EXPECT_EQ(RegrasPix::PrefixaTelefone(u"01"_s, u"4"_s), u"+554"_s);
    // A text that already starts with the prefix comes back unchanged, so calling this again on
    // its own result adds nothing. Types other than 01, such as 03 below, get no prefix.
    EXPECT_EQ(RegrasPix::PrefixaTelefone(u"01"_s, u"+554"_s), u"+554"_s);
    EXPECT_EQ(RegrasPix::PrefixaTelefone(u"03"_s, u"4"_s), u"4"_s);

    const QString email = u"O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."_s;
    const QString cpf = u"Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."_s;
    struct Saida
    {
        QString tipo, chave, erro, guardada;
    } saidas[] = {
        {u"02"_s, u"contas.fornecedor.com"_s, email, {}},
        {u"02"_s, u"Contas@Fornecedor.com"_s, {}, u"Contas@Fornecedor.com"_s},
        {u"03"_s, u"123456789012"_s, cpf, {}},
        {u"03"_s, u"12345678901"_s, {}, u"12345678901"_s},
        {u"03"_s, u"12345678000190"_s, {}, u"12345678000190"_s},
        {u"03"_s, u"  "_s, {}, u"  "_s},
        {u"04"_s, u"9f1c2e4a-aaaa-bbbb"_s, {}, u"9f1c2e4a-aaaa-bbbb"_s},
        {u"05"_s, u"abc"_s, {}, u"ABC"_s},
    };
    // For type 03, 12 digits are refused while 11 and 14 pass, and a key of blanks passes and is
    // kept as it is. Type 05 is stored in upper case, but an e-mail keeps its case.
    for (const Saida& s : saidas) {
        SCOPED_TRACE(s.chave.toStdString());
        // No error is turned into an empty text, so one comparison covers both outcomes. The
        // stored key is checked just for accepted keys, since a refused one has no expected value.
        EXPECT_EQ(RegrasPix::ErroChave(s.tipo, s.chave).value_or(QString()), s.erro);
        if (s.erro.isEmpty()) {
            EXPECT_EQ(RegrasPix::ChaveAoSair(s.tipo, s.chave), s.guardada);
        }
    }
}

} // namespace
