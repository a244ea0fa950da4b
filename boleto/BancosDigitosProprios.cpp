// Banks 422, 453, 748 and 756: our-number digits with weights of their own.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"

#include <array>

using namespace regra;

namespace {

// --- 422: Z1(our-number:8, 9)

void dv422(const TkqTitulo& t, FieldBuffer& out)
{
    // The number is brought to eight positions before the sum, so the digit covers the same text
    // that the bar code and the printed number show.
    FieldBuffer nn;
    nn.fixo(t.NossoNumero, 8);
    out.digit(kq::mod11ZeroUm(nn.view(), 9));
}

// 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 positions between the fixed "7" and "2". The digit after the
// account is the beneficiary code's, not the account's.
void campoLivre422(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    out << u'7';
    out.fixo(c.CodigoAgencia, 5).fixo(c.NumeroConta, 8).fixo(t.Cedente.DigitoCodigoCedente, 1).fixo(t.NossoNumero, 8);
    dv422(t, out);
    out << u'2';
}

void formatar422(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 5) + u'/' + campo(ced.CodigoCedente, 8) + u'-'
                            + campo(ced.DigitoCodigoCedente, 1);
    // dvTexto takes the digit from dv422 itself, so the print cannot drift from the bar code.
    x.ANossoNumero = campo(t.NossoNumero, 8) + u'-' + dvTexto(&dv422, t);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 453: weights 0, 1, 9, 7, 3 ... over agency, contract and our-number

void dv453(const TkqTitulo& t, FieldBuffer& out)
{
    // 4 + 2 + 7 + 1 + 7 = 21 positions. The weights go by position, so the order and width of the
    // parts are part of the rule: moving one changes the digit.
    const auto& c = t.Cedente.ContaBancaria();
    FieldBuffer x;
    x.fixo(c.CodigoAgencia, 4).fixo(c.TipoContrato, 2).fixo(c.NumeroContrato, 7).fixo(c.DigitoContrato, 1);
    x.fixo(t.NossoNumero, 7);
    // The outer remainder handles a sum of 0, which would otherwise give 10 and not fit one
    // position; a 3 gives 7.
    out.digit((10 - kq::pesos1973(x.view())) % 10);
}

// 1 + 3 + 2 + 7 + 1 + 7 + 1 + 3 = 25 positions. The agency takes three here but four in the
// digit's sum, so the digit cannot be worked out from this text alone.
void campoLivre453(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    out << u'0';
    out.fixo(c.CodigoAgencia, 3).fixo(c.TipoContrato, 2).fixo(c.NumeroContrato, 7).fixo(c.DigitoContrato, 1);
    out.fixo(t.NossoNumero, 7);
    dv453(t, out);
    out << u"000";
}

// The first text is made of the account's type, number and digit, while the digit and the free
// field rest on the contract; the carteira is printed as a fixed "CV", whatever the title holds.
void formatar453(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u' ' + campo(c.TipoConta, 2) + u'.' + campo(c.NumeroConta, 7)
                            + u'-' + c.DigitoConta;
    x.ANossoNumero = campo(t.NossoNumero, 7) + u'-' + dvTexto(&dv453, t);
    x.ACarteira = QStringLiteral("CV");
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = campo(c.UsoBanco, 10);
}

// --- 748: agency, post and beneficiary code (the account when the code is all zeros)

void appendCodigo748(const TkqTitulo& t, FieldBuffer& out)
{
    // The code is laid out in a buffer of its own so that the test sees the five positions that
    // would go out, not what out already holds. Without the clear, the account would follow the
    // five zeros instead of taking their place.
    FieldBuffer k;
    k.fixo(t.Cedente.CodigoCedente, 5);
    if (k.view() == u"00000") {
        k.clear();
        k.fixo(t.Cedente.ContaBancaria().NumeroConta, 5);
    }
    out << k;
}

// 4 + 2 + 5 + 8 = 19 positions. Sharing appendCodigo748 with the free field keeps both on the same
// code when the account stands in for it.
int digito748(const TkqTitulo& t)
{
    const auto& c = t.Cedente.ContaBancaria();
    FieldBuffer x;
    x.fixo(c.CodigoAgencia, 4).fixo(c.PostoAgencia, 2);
    appendCodigo748(t, x);
    x.fixo(t.NossoNumero, 8);
    return kq::mod11(x.view(), 9);
}

void dv748(const TkqTitulo& t, FieldBuffer& out)
{
    out.digit(digito748(t));
}

void campoLivre748(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    // The field is built apart from out because its last digit is a modulo 11 over these 24
    // positions: 1 + 1 + 9 + 4 + 2 + 5 + 2. With that digit it reaches 25.
    FieldBuffer s;
    s << (t.CobrancaRegistrada == 1 ? u'1' : u'3');
    s.fixo(t.Carteira, 1);
    FieldBuffer nn;
    // Number and digit are joined first and then fitted to nine, so an our-number of eight
    // positions and its digit fill the space exactly.
    nn << t.NossoNumero;
    nn.digit(digito748(t));
    s.fixo(nn.view(), 9).fixo(c.CodigoAgencia, 4).fixo(c.PostoAgencia, 2);
    appendCodigo748(t, s);
    s << u"10";
    out << s;
    out.digit(kq::mod11(s.view(), 9));
}

void formatar748(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'.' + c.PostoAgencia + u'.' + campo(t.Cedente.CodigoCedente, 5);
    // The eight positions are split two and six: 24200001 prints as "24/200001-" and the digit.
    x.ANossoNumero = campo(t.NossoNumero.text().left(2), 2) + u'/' + campo(t.NossoNumero.text().mid(2, 6), 6) + u'-'
                   + digito(digito748(t));
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    usoBancoSeInformado(c.UsoBanco, 7, x.AUsoBanco);
}

// --- 756: weights 3, 1, 9, 7 from the left over agency, client and our-number

int DigitoPesos3197(QStringView agencia, QStringView cliente, QStringView nossoNumero)
{
    // The weights start at the first position on the left and repeat every four, so the three
    // parts need their full widths: a missing leading zero would shift each weight after it.
    static constexpr int kPesos[] = {3, 1, 9, 7};
    FieldBuffer x;
    x.fixo(agencia, 4).fixo(cliente, 10).fixo(nossoNumero, 7);
    int sum = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        sum += kq::valorDigito(x.view()[i]) * kPesos[i % 4];
    const int r = sum % 11;
    // Remainders 0 and 1 both give 0, since 11 - r would need two positions. Agency 0001, client
    // 0000000001 and number 0000002 sum to 7 + 1 + 6 = 14, remainder 3, digit 8.
    return r > 1 ? 11 - r : 0;
}

void dv756(const TkqTitulo& t, FieldBuffer& out)
{
    // Nine positions of code and one for its digit make the ten that the client takes in the sum.
    FieldBuffer cliente;
    cliente.fixo(t.Cedente.CodigoCedente, 9).fixo(t.Cedente.DigitoCodigoCedente, 1);
    FieldBuffer agencia;
    agencia.fixo(t.Cedente.ContaBancaria().CodigoAgencia, 4);
    FieldBuffer nn;
    nn.fixo(t.NossoNumero, 7);
    out.digit(DigitoPesos3197(agencia.view(), cliente.view(), nn.view()));
}

// 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 = 25 positions; the carteira stands twice, one wide and then two.
// Leading zeros are dropped from the code before it is fitted to six, whereas dv756 works on the
// code at nine.
void campoLivre756(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(t.Carteira, 1).fixo(c.CodigoAgencia, 4).fixo(t.Carteira, 2);
    out.fixo(SemZerosAEsquerda(t.Cedente.CodigoCedente), 6).fixo(t.Cedente.DigitoCodigoCedente, 1);
    out.fixo(t.NossoNumero, 7);
    dv756(t, out);
    out.fixoEsquerda(t.Parcela, 3, u'0');
}

void formatar756(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(SemZerosAEsquerda(t.Cedente.CodigoCedente), 6)
                            + t.Cedente.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.NossoNumero, 7);
    // The account's setting decides on the printed digit alone; the free field carries it either
    // way.
    if (c.ImprimirDigitoBoleto == 1)
        x.ANossoNumero += u'-' + dvTexto(&dv756, t);
    x.ACarteira = campo(t.Carteira, 1);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// The width in LarguraNossoNumero is the one the bank's digit function fixes the our-number to (8,
// 7, 8, 7), so the two have to be changed together.
constexpr std::array kBancos = {
    BankRule{.codigo = u"422",
             .GetNomeBanco = u"Banco Safra",
             .CalcularDigitoNossoNumero = &dv422,
             .GetCampoLivreCodigoBarra = &campoLivre422,
             .FormatarBoleto = &formatar422,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<8>},
    BankRule{.codigo = u"453",
             .GetNomeBanco = u"BANCO RURAL",
             .CalcularDigitoNossoNumero = &dv453,
             .GetCampoLivreCodigoBarra = &campoLivre453,
             .FormatarBoleto = &formatar453,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<7>},
    BankRule{.codigo = u"748",
             .GetNomeBanco = u"SICREDI",
             .CalcularDigitoNossoNumero = &dv748,
             .GetCampoLivreCodigoBarra = &campoLivre748,
             .FormatarBoleto = &formatar748,
             .GerarRemessa = &RemessaVazia,
             .LerRetorno = &RetornoVazio,
             .LarguraNossoNumero = &largura<8>},
    BankRule{.codigo = u"756",
             .GetNomeBanco = u"SICOOB",
             .CalcularDigitoNossoNumero = &dv756,
             .GetCampoLivreCodigoBarra = &campoLivre756,
             .FormatarBoleto = &formatar756,
             .GerarRemessa = &RemessaVazia,
             .LerRetorno = &RetornoVazio,
             .LarguraNossoNumero = &largura<7>},
};

} // namespace

// The span points into static storage and needs no release.
std::span<const BankRule> BancosDigitosProprios()
{
    return kBancos;
}
