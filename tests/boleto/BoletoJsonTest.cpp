/*
 * Exercises the JSON entry points, which take a title as JSON text or as a file and return the
 * computed bar code, typable line and printed fields. Nearly all the tests start from the one good
 * title kItau and swap a fragment of its text, so a changed result points to that fragment. Errors
 * surface as KorvaError, and mensagemDe turns them into text so that exact messages can be
 * compared.
 */
#include "boleto/BoletoJson.h"

#include "platform/core/Errors.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests edit this by replacing exact fragments, spaces included. A fragment that no longer matches
// leaves the JSON unchanged, so rewording a line here means updating the replacements that quote
// it. Fragments must also be unique, which is why the payer's name is matched together with its
// value.
const QByteArray kItau = R"({
    "NossoNumero": "12345678",
    "Carteira": "109",
    "DataVencimento": "2024-08-01",
    "ValorDocumento": "123.45",
    "EspecieDocumento": "edDuplicataMercantil",
    "Instrucoes": ["Não receber após o vencimento"],
    "Cedente": {
        "Nome": "Frigorífico Exemplo",
        "CodigoCedente": "12345",
        "DigitoCodigoCedente": "6",
        "ContaBancaria": {"Banco": "341", "CodigoAgencia": "0057", "NumeroConta": "12345", "UsoBanco": " "}
    },
    "Sacado": {"Nome": "Cliente", "TipoInscricao": "tiPessoaJuridica", "Endereco": {"Estado": "PR"}}
})";

// Returns the message of the refusal, or a marker that matches no expected message when the title
// is accepted, so a missing error appears as a readable text difference. Exceptions of unrelated
// types pass through and fail the test.
QString mensagemDe(const QByteArray& json)
{
    try {
        CalculaBoletoJson(json);
    } catch (const KorvaError& e) {
        return e.message();
    }
    return QStringLiteral("(nada lançado)");
}

TEST(BoletoJson, ComputesTheBoletoOfAGoodTitle)
{
    const QJsonObject out = CalculaBoletoJson(kItau);
    EXPECT_EQ(out[u"Banco"].toString(), u"341");
    EXPECT_EQ(out[u"DigitoBanco"].toString(), u"7");
    EXPECT_EQ(out[u"NomeBanco"].toString(), QStringLiteral("Banco Itaú S.A."));
    EXPECT_EQ(out[u"DigitoNossoNumero"].toString(), u"0");
    EXPECT_EQ(out[u"FatorVencimento"].toString(), u"9795");
    // In pieces: bank 341, currency 9, check digit 8, factor 9795, amount 0000012345 in cents,
    // then the 25 characters of the free field.
    EXPECT_EQ(out[u"CodigoBarra"].toString(), u"34198979500000123451091234567800057123457000");
    EXPECT_EQ(out[u"CampoLivre"].toString(), u"1091234567800057123457000");
    // The same data regrouped: 341, 9 and the free field's first five characters with check digit
    // 3, its next ten with 6, its last ten with 1, then the bar code's check digit 8, the factor
    // and the amount.
    EXPECT_EQ(out[u"LinhaDigitavel"].toString(), u"34191.09123 34567.800056 71234.570001 8 97950000012345");
    EXPECT_EQ(out[u"ChaveASBACE"].toString(), u"");
    EXPECT_EQ(out[u"AgenciaCodigoCedente"].toString(), u"0057/12345-6");
    EXPECT_EQ(out[u"NossoNumeroImpresso"].toString(), u"109/12345678-0");
    EXPECT_EQ(out[u"Carteira"].toString(), u"109");
    EXPECT_EQ(out[u"EspecieDocumento"].toString(), u"DM");
    // The input holds a single blank, and the expected output is empty.
    EXPECT_EQ(out[u"UsoBanco"].toString(), u"");
}

TEST(BoletoJson, AcceptsNumbersForAmountsAndKeepsBank229Nameless)
{
    QByteArray json = kItau;
    json.replace(R"("ValorDocumento": "123.45")", R"("ValorDocumento": 123.45)");
    EXPECT_EQ(CalculaBoletoJson(json)[u"CodigoBarra"].toString(), u"34198979500000123451091234567800057123457000");

    json.replace(R"("Banco": "341")", R"("Banco": "229")");
    const QJsonObject out = CalculaBoletoJson(json);
    // isNull is true for a JSON null but not for an absent key, so NomeBanco must be present and
    // null. The bar code, in turn, begins with 237.
    EXPECT_TRUE(out[u"NomeBanco"].isNull());
    EXPECT_TRUE(out[u"CodigoBarra"].toString().startsWith(u"237"));
}

TEST(BoletoJson, TakesEveryNumberThatIsAWholeNumberOfCents)
{
    // Amounts such as 1234567.89 are not exact doubles; each must still read as its cents.
    const auto comNumero = [](const QByteArray& numero) {
        QByteArray json = kItau;
        json.replace(R"("ValorDocumento": "123.45")", "\"ValorDocumento\": " + numero);
        // Characters 9 to 18 of the bar code are the amount in cents, padded to ten digits.
        return CalculaBoletoJson(json)[u"CodigoBarra"].toString().mid(9, 10);
    };
    // 9999999999 fills the ten-digit field, while 2147483647 and 4294967296 lie at the limits of
    // 32-bit integers.
    for (qint64 cents : {123456789LL, 9999999999LL, 100LL, 1LL, 7LL, 2147483647LL, 4294967296LL}) {
        // Builds the decimal text from whole numbers, so the test brings in no rounding of its
        // own: 7 cents becomes 0.07.
        const QByteArray numero = QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
        SCOPED_TRACE(numero.toStdString());
        EXPECT_EQ(comNumero(numero), QString::number(cents).rightJustified(10, u'0'));
    }
    // A sweep over the whole field, from cents to tens of millions.
    for (qint64 cents = 1; cents < 9999999999LL; cents = cents * 21 / 20 + 1) {
        // The loop grows cents by about 5% a step; the added 1 keeps it moving while the division
        // rounds the growth away, as in 1, 2, 3.
        const QByteArray numero = QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
        ASSERT_EQ(comNumero(numero), QString::number(cents).rightJustified(10, u'0')) << numero.toStdString();
    }
    EXPECT_EQ(comNumero("1e3"), u"0000100000");
    EXPECT_EQ(comNumero("0.5E1"), u"0000000500");
    // More precision than a cent is refused instead of rounded. The replacement works on a copy,
    // so kItau stays intact.
    EXPECT_EQ(mensagemDe(QByteArray(kItau).replace(R"("123.45")", "1234567.89123")), u"Valor inválido para ValorDocumento: 1234567.89123");
}

TEST(BoletoJson, NamesAnUnknownKeyWithItsPath)
{
    // A misspelt key must be refused by name, not ignored. Nested keys carry their path, such as
    // Sacado.Endereco.UF, and a top-level key stands alone.
    struct Case
    {
        QByteArray de;
        QByteArray para;
        const char* chave;
    } const cases[] = {
        {R"("Carteira")", R"("Carteria")", "Carteria"},
        {R"("CodigoAgencia")", R"("Agencia")", "Cedente.ContaBancaria.Agencia"},
        {R"("Estado")", R"("UF")", "Sacado.Endereco.UF"},
        // A beneficiary-only key is unknown for the payer.
        {R"("Nome": "Cliente")", R"("CodigoCedente": "1")", "Sacado.CodigoCedente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chave);
        QByteArray json = kItau;
        json.replace(c.de, c.para);
        EXPECT_EQ(mensagemDe(json), QStringLiteral("Chave desconhecida no boleto: %1").arg(QLatin1String(c.chave)));
    }
}

TEST(BoletoJson, RejectsAMalformedValue)
{
    // The message repeats the value as JSON: text keeps its quotes, numbers and true have none.
    // Types are strict too, since an our-number given as a JSON number is refused even though its
    // digits are valid.
    struct Case
    {
        QByteArray de;
        QByteArray para;
        const char* mensagem;
    } const cases[] = {
        {R"("2024-08-01")", R"("2024-13-01")", R"(Valor inválido para DataVencimento: "2024-13-01")"},
        {R"("2024-08-01")", R"("01/08/2024")", R"(Valor inválido para DataVencimento: "01/08/2024")"},
        {R"("123.45")", R"("123,45")", R"(Valor inválido para ValorDocumento: "123,45")"},
        {R"("123.45")", R"(123.456789)", R"(Valor inválido para ValorDocumento: 123.456789)"},
        {R"("123.45")", R"(true)", R"(Valor inválido para ValorDocumento: true)"},
        {R"("edDuplicataMercantil")", R"("DM")", R"(Valor inválido para EspecieDocumento: "DM")"},
        {R"("NossoNumero": "12345678")", R"("NossoNumero": 12345678)", R"(Valor inválido para NossoNumero: 12345678)"},
        {R"("Sacado": {)", R"("CobrancaRegistrada": 1.5, "Sacado": {)", R"(Valor inválido para CobrancaRegistrada: 1.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        QByteArray json = kItau;
        json.replace(c.de, c.para);
        EXPECT_EQ(mensagemDe(json), QString::fromUtf8(c.mensagem));
    }
}

TEST(BoletoJson, RejectsTextThatIsNotAnObject)
{
    // Only the start is compared, because the parser's own description follows it. "[1]" is
    // well-formed JSON, so it gets past the parser and is refused for not being an object.
    EXPECT_TRUE(mensagemDe("{\"NossoNumero\": ").startsWith(u"JSON do boleto inválido: "));
    EXPECT_EQ(mensagemDe("[1]"), QStringLiteral("JSON do boleto inválido: o boleto deve ser um objeto"));
}

TEST(BoletoJson, LetsTheEnginesErrorsThrough)
{
    QByteArray json = kItau;
    json.replace(R"("Banco": "341")", R"("Banco": "999")");
    // The text is the engine's, with no prefix about JSON or about the key that held the bank.
    EXPECT_EQ(mensagemDe(json), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
}

TEST(BoletoJson, RefusesAnOurNumberWiderThanTheBanksField)
{
    // Itaú takes eight digits: 123456789012 would print and bar-code as 56789012.
    QByteArray json = kItau;
    json.replace(R"("NossoNumero": "12345678")", R"("NossoNumero": "123456789012")");
    EXPECT_EQ(mensagemDe(json),
              QStringLiteral("O nosso número 123456789012 tem 12 dígitos, mais do que os 8 que o banco 341 aceita."));
}

TEST(BoletoJson, ReadsTheCommandsFile)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("titulo.json"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kItau);
    // Closing flushes the buffered bytes, so the whole title is on disk before the next call opens
    // the file by its path.
    f.close();
    const QJsonObject out = QJsonDocument::fromJson(CalculaBoletoJsonArquivo(caminho)).object();
    EXPECT_EQ(out[u"LinhaDigitavel"].toString(), u"34191.09123 34567.800056 71234.570001 8 97950000012345");
    EXPECT_THROW(CalculaBoletoJsonArquivo(dir.filePath(QStringLiteral("falta.json"))), KorvaError);
}

} // namespace

TEST(BoletoJson, ReadsTheBankNestedAsTheModelNestsIt)
{
    // The bank is an object with a Codigo here and plain text in kItau, and both must give the
    // same bar code. The account digit 7 is given here and left out there, again with no
    // difference in the result.
    const QByteArray json = R"({"Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "0057",
        "NumeroConta": "12345", "DigitoConta": "7"}}, "Carteira": "109", "NossoNumero": "12345678",
        "DataVencimento": "2024-08-01", "ValorDocumento": "123.45"})";
    const QJsonObject out = CalculaBoletoJson(json);
    EXPECT_EQ(out[u"CodigoBarra"].toString(), u"34198979500000123451091234567800057123457000");
    EXPECT_EQ(out[u"LinhaDigitavel"].toString(), u"34191.09123 34567.800056 71234.570001 8 97950000012345");

    QByteArray wrong = json;
    // The nested object is checked for unknown keys like the levels above it, and its path gains
    // one more step.
    wrong.replace(R"({"Codigo": "341"})", R"({"Codigo": "341", "Nome": "x"})");
    try {
        CalculaBoletoJson(wrong);
        FAIL() << "an unknown key inside the bank must be refused";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Chave desconhecida no boleto: Cedente.ContaBancaria.Banco.Nome");
    }
}
