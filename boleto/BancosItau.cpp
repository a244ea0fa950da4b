// Bank 341: modulo 10 over agency, account, carteira and our-number.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"

#include <array>

using namespace regra;

namespace {

// M10(agency:4 + account:5 + carteira:3 + our-number:8)
int digitoNossoNumero(const TkqTitulo& t)
{
    // 4 + 5 + 3 + 8 = 20 positions, in an order that differs from the free field's, where the
    // carteira comes first; the sum therefore needs its own buffer.
    const auto& c = t.Cedente.ContaBancaria();
    FieldBuffer x;
    x.fixo(c.CodigoAgencia, 4).fixo(c.NumeroConta, 5).fixo(t.Carteira, 3).fixo(t.NossoNumero, 8);
    return kq::mod10(x.view());
}

void dv(const TkqTitulo& t, FieldBuffer& out)
{
    out.digit(digitoNossoNumero(t));
}

// carteira:3 + our-number:8 + DV + agency:4 + account:5 + M10(agency:4 + account:5) + "000"
void campoLivre(const TkqTitulo& t, FieldBuffer& out)
{
    // 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25 positions with two check digits.
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(t.Carteira, 3).fixo(t.NossoNumero, 8).digit(digitoNossoNumero(t));
    // Marks where agency and account begin, so that the second digit covers those nine positions
    // and nothing before them. With an empty out the mark is 12.
    const qsizetype agenciaConta = out.size();
    out.fixo(c.CodigoAgencia, 4).fixo(c.NumeroConta, 5);
    out.digit(kq::mod10(out.view().mid(agenciaConta))) << u"000";
}

void formatar(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    // This text shows the beneficiary code and its digit, while both check digits are taken over
    // the account number.
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(ced.CodigoCedente, 5) + u'-'
                            + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero, 8) + u'-' + digito(digitoNossoNumero(t));
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// The CNAB 400 remittance and return of 341 are written by the collection file component.
constexpr std::array kBancos = {
    BankRule{
        .codigo = u"341",
        .GetNomeBanco = u"Banco Itaú S.A.",
        .CalcularDigitoNossoNumero = &dv,
        .GetCampoLivreCodigoBarra = &campoLivre,
        .FormatarBoleto = &formatar,
        .LarguraNossoNumero = &largura<8>,
    },
};

} // namespace

// The span refers to static data, which outlives the callers.
std::span<const BankRule> BancosItau()
{
    return kBancos;
}
