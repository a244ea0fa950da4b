// Banks 275, 356, 347 and 653: modulo-10 digits over our-number, agency and account.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"
#include "boleto/SiglasDocumento.h"

#include <array>

using namespace regra;

namespace {

// M10(our-number:nn + agency:4 + account:7), 275 and 356 (account) or 347 (beneficiary code).
int digitoNossoNumeroAgenciaConta(const TkqTitulo& t, int nn, const QString& conta)
{
    // The caller picks the width of the our-number and what fills the last seven positions, which
    // lets one sum serve three banks: 15 + 4 + 7 = 26 positions for dvReal, 13 + 4 + 7 = 24 in the
    // free fields of 356 and 347.
    FieldBuffer x;
    x.fixo(t.NossoNumero, nn).fixo(t.Cedente.ContaBancaria().CodigoAgencia, 4).fixo(conta, 7);
    return kq::mod10(x.view());
}

void dvReal(const TkqTitulo& t, FieldBuffer& out)
{
    out.digit(digitoNossoNumeroAgenciaConta(t, 15, t.Cedente.ContaBancaria().NumeroConta));
}

// --- 275: the account digit stands where 356 has its modulo-10 digit.

void campoLivre275(const TkqTitulo& t, FieldBuffer& out)
{
    // 4 + 7 + 1 + 13 = 25 positions. No modulo-10 digit goes in, so the digit of dvReal is seen in
    // print but not in the bar code.
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(c.CodigoAgencia, 4).fixo(c.NumeroConta, 7).fixo(c.DigitoConta, 1).fixo(t.NossoNumero, 13);
}

void formatar275(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 7) + u'-' + c.DigitoConta;
    x.ANossoNumero = campo(t.NossoNumero, 15) + u'-' + digito(digitoNossoNumeroAgenciaConta(t, 15, c.NumeroConta));
    x.ACarteira = campo(t.Carteira, 1);
    // This bank prints no document kind; clearing the field also removes what x may have held
    // before.
    x.AEspecieDocumento.clear();
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 356

void campoLivre356(const TkqTitulo& t, FieldBuffer& out)
{
    // 4 + 7 + 1 + 13 = 25 positions. The digit stands between account and our-number although it
    // covers both and the agency.
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(c.CodigoAgencia, 4).fixo(c.NumeroConta, 7);
    out.digit(digitoNossoNumeroAgenciaConta(t, 13, c.NumeroConta));
    out.fixo(t.NossoNumero, 13);
}

void formatar356(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    // What follows the hyphen is the modulo-10 digit over our-number, agency and account, not the
    // account's own DigitoConta. It changes from title to title.
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 7) + u'-'
                            + digito(digitoNossoNumeroAgenciaConta(t, 7, c.NumeroConta));
    x.ANossoNumero = campo(t.NossoNumero, 7);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 347

void dv347(const TkqTitulo& t, FieldBuffer& out)
{
    // Carteira and six positions of our-number under a modulo 11, with neither agency nor
    // beneficiary code. This is the digit the rule hands out; the free field and the printed text
    // carry the modulo-10 one instead.
    FieldBuffer x;
    x.fixo(t.Carteira, 2).fixo(t.NossoNumero, 6);
    out.digit(kq::mod11(x.view(), 9));
}

// The layout of 356 with the beneficiary code in place of the account, in the field as well as in
// the digit: 4 + 7 + 1 + 13 = 25.
void campoLivre347(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(c.CodigoAgencia, 4).fixo(t.Cedente.CodigoCedente, 7);
    out.digit(digitoNossoNumeroAgenciaConta(t, 13, t.Cedente.CodigoCedente));
    out.fixo(t.NossoNumero, 13);
}

void formatar347(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    // The digit is asked for with the same width and code as in campoLivre347, so print and bar
    // code show the same one. It closes this text; the our-number below goes without a digit.
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'.' + campo(t.Cedente.CodigoCedente, 7) + u'.'
                            + digito(digitoNossoNumeroAgenciaConta(t, 13, t.Cedente.CodigoCedente));
    x.ANossoNumero = campo(t.NossoNumero, 13);
    x.ACarteira = campoEsquerda(t.Carteira, 2);
    // The kind comes from the title through a table of this bank, where the other three have a
    // fixed or empty text.
    x.AEspecieDocumento = EspecieDocumento347(t.EspecieDocumento);
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 653

void dv653(const TkqTitulo& t, FieldBuffer& out)
{
    // The our-number alone decides the digit, so titles with equal numbers share it whatever their
    // agency or carteira.
    FieldBuffer x;
    x.fixo(t.NossoNumero, 8);
    out.digit(kq::mod10(x.view()));
}

// 5 + 8 + 8 + 4 = 25 positions. CodigoEmpresaBanco identifies the beneficiary here; agency,
// account and the digit of dv653 are left out.
void campoLivre653(const TkqTitulo& t, FieldBuffer& out)
{
    (out << u"30000").fixo(t.NossoNumero, 8).fixo(t.Cedente.CodigoEmpresaBanco, 8) << u"0000";
}

void formatar653(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 9) + u'-'
                            + t.Cedente.DigitoCodigoCedente;
    // Printed bare: the digit of dv653 is not added, so whoever needs it has to call the rule's
    // digit function.
    x.ANossoNumero = campo(t.NossoNumero, 8);
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// 275 and 356 share dvReal and differ in free field and print. 13 is the width of the our-number
// in the free fields of the first three; 653 takes 8.
constexpr std::array kBancos = {
    BankRule{.codigo = u"275",
             .GetNomeBanco = u"Banco Real S.A.",
             .CalcularDigitoNossoNumero = &dvReal,
             .GetCampoLivreCodigoBarra = &campoLivre275,
             .FormatarBoleto = &formatar275,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<13>},
    BankRule{.codigo = u"356",
             .GetNomeBanco = u"Banco Real ABN AMRO",
             .CalcularDigitoNossoNumero = &dvReal,
             .GetCampoLivreCodigoBarra = &campoLivre356,
             .FormatarBoleto = &formatar356,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<13>},
    BankRule{.codigo = u"347",
             .GetNomeBanco = u"SUDAMERIS",
             .CalcularDigitoNossoNumero = &dv347,
             .GetCampoLivreCodigoBarra = &campoLivre347,
             .FormatarBoleto = &formatar347,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<13>},
    // The CNAB 400 files of 653 are written by the collection file component.
    BankRule{.codigo = u"653",
             .GetNomeBanco = u"Banco Indusval S. A. - Voiter",
             .CalcularDigitoNossoNumero = &dv653,
             .GetCampoLivreCodigoBarra = &campoLivre653,
             .FormatarBoleto = &formatar653,
             .LarguraNossoNumero = &largura<8>},
};

} // namespace

// The span covers a constant table, so callers may keep it.
std::span<const BankRule> BancosModulo10()
{
    return kBancos;
}
