// Banks 707, 246, 212, 604, 643 and 224: one digit and one free field, six ways of printing them.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"

#include <array>

using namespace regra;

namespace {

// M10(agency:4 + carteira:3 + our-number:10)
int digitoNossoNumero(const TkqTitulo& t)
{
    // 4 + 3 + 10 = 17 positions go under the modulo 10. The agreement is not among them, though
    // campoLivre carries it, so a change of agreement leaves the digit as it was.
    FieldBuffer x;
    x.fixo(t.Cedente.ContaBancaria().CodigoAgencia, 4).fixo(t.Carteira, 3).fixo(t.NossoNumero, 10);
    return kq::mod10(x.view());
}

// Gives the digit the signature BankRule asks for; the formatters call digitoNossoNumero directly,
// so the printed digit and the one in the bar code come from the same sum.
void dv(const TkqTitulo& t, FieldBuffer& out)
{
    out.digit(digitoNossoNumero(t));
}

// agency:4 + carteira:3 + agreement:7 + our-number:10 + DV
void campoLivre(const TkqTitulo& t, FieldBuffer& out)
{
    // 4 + 3 + 7 + 10 + 1 = 25 positions, the full length of the free field in a boleto bar code; a
    // change to one width has to be made up in another.
    out.fixo(t.Cedente.ContaBancaria().CodigoAgencia, 4)
        .fixo(t.Carteira, 3)
        .fixo(t.Cedente.CodigoConvenio, 7)
        .fixo(t.NossoNumero, 10)
        .digit(digitoNossoNumero(t));
}

// carteira:3 + "/" + our-number:10, the tail every printed our-number of the family shares.
QString carteiraNossoNumero(const TkqTitulo& t)
{
    return campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero, 10);
}

// The fields that do not differ within the family; AUsoBanco stays with the formatters because
// some trim it and others copy it as it is.
void textosComuns(const TkqTitulo& t, TextosBoleto& x)
{
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
}

// With agency 0001, agency digit 9, carteira 121 and our-number 0000000123, the our-number prints
// as "00019/121/0000000123-" and the digit: the hyphen between agency and its digit appears in the
// agency text but not here.
void formatar707(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
                            + campo(ced.CodigoCedente, 7) + u'-' + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(c.CodigoAgencia, 4) + c.DigitoAgencia + u'/' + carteiraNossoNumero(t) + u'-'
                   + digito(digitoNossoNumero(t));
    textosComuns(t, x);
    x.AUsoBanco = c.UsoBanco;
}

// 246 and 212 print the same.
void formatar246(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    // The agency is five wide in this text and four in the our-number below, where its digit
    // follows as one position of its own.
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 5) + u'/' + campo(ced.CodigoCedente, 8) + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' + carteiraNossoNumero(t) + u'-'
                   + digito(digitoNossoNumero(t));
    textosComuns(t, x);
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// formatar246 has to run first: it fills the whole of x, and the agency text is then overwritten
// with one where the agency is four wide and followed by its digit. In the other order the 246
// text would win.
void formatar604(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    formatar246(t, x);
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/'
                            + campo(ced.CodigoCedente, 8) + campo(ced.DigitoCodigoCedente, 1);
}

void formatar643(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 7);
    // No hyphen here: the digit follows the tenth position of the our-number directly, and the
    // agency goes without its own digit.
    x.ANossoNumero = campo(c.CodigoAgencia, 4) + u'/' + carteiraNossoNumero(t) + digito(digitoNossoNumero(t));
    textosComuns(t, x);
    x.AUsoBanco = c.UsoBanco;
}

void formatar224(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(ced.CodigoCedente, 9) + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(c.CodigoAgencia, 4) + u'/' + carteiraNossoNumero(t) + u'-' + digito(digitoNossoNumero(t));
    textosComuns(t, x);
    x.AUsoBanco = c.UsoBanco;
}

// What the six banks share. Code, name and formatter are left unset, so this value is no usable
// rule until banco has filled them in.
constexpr BankRule kFamilia{
    .CalcularDigitoNossoNumero = &dv,
    .GetCampoLivreCodigoBarra = &campoLivre,
    .GerarRemessa = &RemessaIndisponivel,
    .LerRetorno = &RetornoIndisponivel,
    .LarguraNossoNumero = &largura<10>,
};

// Works on a copy of kFamilia, and being constexpr lets the table be built at compile time.
constexpr BankRule banco(QStringView codigo, QStringView nome, BankRule::Formatter formatar, bool arquivosVazios)
{
    BankRule b = kFamilia;
    b.codigo = codigo;
    b.GetNomeBanco = nome;
    b.FormatarBoleto = formatar;
    // Remittance and return are switched together, so a bank has either both empty handlers or
    // both unavailable ones.
    if (arquivosVazios) {
        b.GerarRemessa = &RemessaVazia;
        b.LerRetorno = &RetornoVazio;
    }
    return b;
}

constexpr std::array kBancos = {
    banco(u"707", u"DAYCOVAL", &formatar707, true),
    banco(u"246", u"ABC do Brasil", &formatar246, false),
    banco(u"212", u" Banco Original S/A", &formatar246, false),
    banco(u"604", u"BANCO INDUSTRIAL DO BRASIL", &formatar604, false),
    banco(u"643", u"Banco Pine S/A", &formatar643, false),
    banco(u"224", u"BANCO FIBRA", &formatar224, true),
};

} // namespace

// The span looks into the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const BankRule> BancosAgenciaCarteira()
{
    return kBancos;
}
