// Banks 237, 329, 457 and 094: modulo 11 with weights up to 7 over carteira and our-number, "P"
// for a remainder of 1. Only 237 knows correspondent banks.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"
#include "platform/core/Clock.h"

#include <array>

using namespace regra;

namespace {

// The digit of remainder r: "P" for 1, 11 - r above, "0" for 0.
QChar digitoP(int r)
{
    // 11 - 1 would be 10, which has no single digit, so the letter takes its place; 2 gives "9"
    // and 10 gives "1". Because of that letter the result is a QChar and not a number.
    if (r == 1)
        return u'P';
    return QChar(u'0' + (r > 1 ? 11 - r : 0));
}

// The two-digit year of today (not of any date of the title), for correspondent 422.
QString anoCorrente()
{
    // Read from the clock at each call, so the digit, the free field and the printed number agree
    // when they are built in the same year.
    return localClock().now().toString(QStringLiteral("yy"));
}

// YY + our-number:8 + Z1(our-number:8, 9): the our-number of correspondent 422.
void nossoNumero422(const TkqTitulo& t, FieldBuffer& out)
{
    // 2 + 8 + 1 = 11 positions, the length of an ordinary our-number, so the fields after it keep
    // their places. The number has its own buffer because its digit leaves out the year and
    // whatever out holds before it.
    FieldBuffer nn;
    nn.fixo(t.NossoNumero, 8);
    out << anoCorrente() << nn;
    out.digit(kq::mod11ZeroUm(nn.view(), 9));
}

// The width is a template argument so that each instance has the plain function signature BankRule
// stores: 11 for 329 and 457, 10 for 094.
template <int LarguraNossoNumero>
void dvSemCorrespondente(const TkqTitulo& t, FieldBuffer& out)
{
    FieldBuffer x;
    x.fixo(t.Carteira, 2).fixo(t.NossoNumero, LarguraNossoNumero);
    out << digitoP(kq::restoMod11(x.view(), 7));
}

void dv237(const TkqTitulo& t, FieldBuffer& out)
{
    // The three branches each put 11 positions after the carteira, so the weights fall on 13 in
    // every case: 2 + 9 for correspondent 320, 2 + 8 + 1 for 422, and a plain 11 for the rest, no
    // correspondent included.
    const auto& c = t.Cedente.ContaBancaria();
    FieldBuffer x;
    x.fixo(t.Carteira, 2);
    if (c.BancoCorrespondente == u"320")
        x.fixo(c.CodigoAgenciaCorrespondente, 2).fixo(t.NossoNumero, 9);
    else if (c.BancoCorrespondente == u"422")
        nossoNumero422(t, x);
    else
        x.fixo(t.NossoNumero, 11);
    out << digitoP(kq::restoMod11(x.view(), 7));
}

// Eleven digits; correspondent 320 puts its two-digit agency in front of nine, 422 takes eight.
int largura237(const TkqTitulo& t)
{
    // These are the widths dv237 takes from the title's own number in the matching branch; the two
    // choices have to stay in step.
    const QString& correspondente = t.Cedente.ContaBancaria().BancoCorrespondente;
    return correspondente == u"320" ? 9 : correspondente == u"422" ? 8 : 11;
}

// agency:4 + carteira:2 + our-number:11 + account:7 + "0"
void campoLivreAgenciaConta(const TkqTitulo& t, FieldBuffer& out)
{
    // 4 + 2 + 11 + 7 + 1 = 25 positions. The digit of the our-number is not among them, so a "P"
    // never reaches the bar code from here.
    const auto& c = t.Cedente.ContaBancaria();
    out.fixo(c.CodigoAgencia, 4).fixo(t.Carteira, 2).fixo(t.NossoNumero, 11).fixo(c.NumeroConta, 7) << u'0';
}

void campoLivre237(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    // For these two correspondents the beneficiary code takes the seven positions that otherwise
    // hold the account; the length stays 25.
    if (c.BancoCorrespondente == u"229" || c.BancoCorrespondente == u"707") {
        out.fixo(c.CodigoAgencia, 4).fixo(t.Carteira, 2).fixo(t.NossoNumero, 11).fixo(t.Cedente.CodigoCedente, 7)
            << u'0';
    } else if (c.BancoCorrespondente == u"422") {
        out.fixo(c.CodigoAgencia, 4).fixo(t.Carteira, 2);
        // Writes straight after agency and carteira and fills the 11 positions of the our-number,
        // so the account starts at the same place as in the other branches.
        nossoNumero422(t, out);
        out.fixo(c.NumeroConta, 7) << u'0';
    } else {
        campoLivreAgenciaConta(t, out);
    }
}

// beneficiary code:12 + our-number:10 + carteira:2 + "3"
void campoLivre094(const TkqTitulo& t, FieldBuffer& out)
{
    // 12 + 10 + 2 + 1 = 25 positions; agency and account do not appear, so the beneficiary code
    // alone tells whose title it is.
    out.fixo(t.Cedente.CodigoCedente, 12).fixo(t.NossoNumero, 10).fixo(t.Carteira, 2) << u'3';
}

// agency:4 + "-" + agency digit + "/" + beneficiary code:L + "-" + its digit
QString agenciaHifenCedente(const TkqTitulo& t)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    // The width of the beneficiary code comes from the code itself, so the text has no fixed
    // length. The agency digit is added as stored: when it is empty, the hyphen and the slash
    // stand side by side.
    return campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
         + campo(ced.CodigoCedente, larguraCedente(ced.CodigoCedente)) + u'-' + ced.DigitoCodigoCedente;
}

void formatar237(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    // Worked out once ahead of the branches, since dv237 makes its own choice by correspondent.
    const QString dv = dvTexto(&dv237, t);
    x.AAgenciaCodigoCedente = agenciaHifenCedente(t);
    // Both conditions are needed: an account with a correspondent does not get this layout even
    // with the setting at 1. The carteira is printed three wide here, though the digit is taken
    // over two.
    if (c.BancoCorrespondente.isEmpty() && c.NossoNumeroRegraPadrao == 1) {
        x.ANossoNumero = campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero.text().left(4), 4) + u'/'
                       + campo(t.NossoNumero, 7) + u'-' + dv;
        x.ACarteira = campo(t.Carteira, 3);
        usoBancoSeInformado(c.UsoBanco, 7, x.AUsoBanco);
    } else if (c.BancoCorrespondente == u"422") {
        FieldBuffer nn;
        nossoNumero422(t, nn);
        // Two check digits show here: the one nossoNumero422 puts in the eleventh position, and
        // after the hyphen the family's modulo 11 taken over carteira and those eleven.
        x.ANossoNumero = campo(t.Carteira, 2) + u'/' + nn.toString() + u'-' + dv;
        x.ACarteira = campo(t.Carteira, 2);
        // A blank text is replaced by a fixed one for this correspondent; the other branches have
        // no such default.
        x.AUsoBanco = emBranco(c.UsoBanco) ? QStringLiteral("CIP130") : TrimTotal(c.UsoBanco);
    } else {
        // Also reached without a correspondent when the setting is not 1.
        x.ANossoNumero = campo(t.Carteira, 2) + u'/' + campo(t.NossoNumero, 11) + u'-' + dv;
        x.ACarteira = campo(t.Carteira, 2);
        x.AUsoBanco = c.UsoBanco;
    }
    x.AEspecieDocumento = QStringLiteral("DM");
}

// Unlike agenciaHifenCedente, the agency is printed without its digit, which is why the text is
// put together here.
void formatar329(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/'
                            + campo(ced.CodigoCedente, larguraCedente(ced.CodigoCedente)) + u'-'
                            + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.NossoNumero.text().left(11), 11) + u'-' + dvTexto(&dvSemCorrespondente<11>, t);
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    usoBancoSeInformado(c.UsoBanco, 7, x.AUsoBanco);
}

void formatar457(const TkqTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = agenciaHifenCedente(t);
    x.ANossoNumero = campo(t.Carteira, 2) + u'/' + campo(t.NossoNumero, 11) + u'-'
                   + dvTexto(&dvSemCorrespondente<11>, t);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = t.Cedente.ContaBancaria().UsoBanco;
}

void formatar094(const TkqTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = agenciaHifenCedente(t);
    // The number is cut to its first ten characters, the width that the digit, the free field and
    // LarguraNossoNumero use for this bank.
    x.ANossoNumero = campo(t.NossoNumero.text().left(10), 10) + u'-' + dvTexto(&dvSemCorrespondente<10>, t);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    usoBancoSeInformado(t.Cedente.ContaBancaria().UsoBanco, 7, x.AUsoBanco);
}

// 237 alone needs a function for the width, as it depends on the title's account; for the others
// the number in largura has to equal the one in dvSemCorrespondente.
constexpr std::array kBancos = {
    BankRule{
        .codigo = u"237",
        .GetNomeBanco = u"BRADESCO S.A.",
        .CalcularDigitoNossoNumero = &dv237,
        .GetCampoLivreCodigoBarra = &campoLivre237,
        .FormatarBoleto = &formatar237,
        .GerarRemessa = &RemessaVazia,
        .LerRetorno = &RetornoVazio,
        .LarguraNossoNumero = &largura237,
    },
    BankRule{
        .codigo = u"329",
        .GetNomeBanco = u"QI SCD",
        .CalcularDigitoNossoNumero = &dvSemCorrespondente<11>,
        .GetCampoLivreCodigoBarra = &campoLivreAgenciaConta,
        .FormatarBoleto = &formatar329,
        .GerarRemessa = &RemessaVazia,
        .LerRetorno = &RetornoVazio,
        .LarguraNossoNumero = &largura<11>,
    },
    BankRule{
        .codigo = u"457",
        .GetNomeBanco = u"UY3",
        .CalcularDigitoNossoNumero = &dvSemCorrespondente<11>,
        .GetCampoLivreCodigoBarra = &campoLivreAgenciaConta,
        .FormatarBoleto = &formatar457,
        .GerarRemessa = &RemessaVazia,
        .LerRetorno = &RetornoVazio,
        .LarguraNossoNumero = &largura<11>,
    },
    BankRule{
        .codigo = u"094",
        .GetNomeBanco = u"Banco FINAXIS",
        .CalcularDigitoNossoNumero = &dvSemCorrespondente<10>,
        .GetCampoLivreCodigoBarra = &campoLivre094,
        .FormatarBoleto = &formatar094,
        .GerarRemessa = &RemessaVazia,
        .LerRetorno = &RetornoVazio,
        .LarguraNossoNumero = &largura<10>,
    },
};

} // namespace

// The span looks into the constant table above and remains valid throughout the run.
std::span<const BankRule> BancosFamilia237()
{
    return kBancos;
}
