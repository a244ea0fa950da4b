// Banks 001, 004, 033, 104, 409, 479 and 745: modulo-11 our-number digits, weights up to 9.
#include "boleto/BankTables.h"
#include "boleto/RuleText.h"
#include "boleto/SiglasDocumento.h"

#include <array>

using namespace regra;

namespace {

// M11(our-number:n, 9) as a composer, for the banks whose digit is no more than that.
template <int N>
void dvNossoNumero(const TkqTitulo& t, FieldBuffer& out)
{
    // The number goes through a buffer of its own because out may already hold other fields, and
    // the digit must cover just these N characters. With N = 7, the number 123 is weighed as
    // 0000123.
    FieldBuffer nn;
    nn.fixo(t.NossoNumero, N);
    out.digit(kq::mod11(nn.view(), 9));
}

// --- 001: seventeen-digit our-number with a seven-character agreement, else eleven.

int largura001(const TkqTitulo& t)
{
    // The digit, the free field and the printed text all ask here, so they agree on the width. The
    // length must be exactly seven: an agreement of six or eight characters gives eleven.
    return t.Cedente.CodigoConvenio.size() == 7 ? 17 : 11;
}

void dv001(const TkqTitulo& t, FieldBuffer& out)
{
    // A template argument cannot come from a run-time value, so each width needs its own branch; a
    // third width in largura001 would be weighed as eleven digits here.
    if (largura001(t) == 17)
        dvNossoNumero<17>(t, out);
    else
        dvNossoNumero<11>(t, out);
}

void campoLivre001(const TkqTitulo& t, FieldBuffer& out)
{
    // Both forms fill 25 characters: 6 zeros + 17 + 2, or 11 + 4 + 8 + 2. Agency and beneficiary
    // code have room in the short form alone.
    if (largura001(t) == 17)
        out << u"000000";
    out.fixo(t.NossoNumero, largura001(t));
    if (largura001(t) == 11)
        out.fixo(t.Cedente.ContaBancaria().CodigoAgencia, 4).fixo(t.Cedente.CodigoCedente, 8);
    out.fixo(t.Carteira, 2);
}

void formatar001(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + campo(ced.CodigoCedente, 8)
                            + u'-' + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.NossoNumero, largura001(t));
    if (c.ImprimirDigitoBoleto == 1)
        x.ANossoNumero += u'-' + dvTexto(&dv001, t);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 004

void campoLivre004(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    // 4 + 7 + 1 + 7, then the digit, 2 and 3 make 25. The digit is appended at the end of out, so
    // its call must directly follow the number.
    out.fixo(c.CodigoAgencia, 4).fixo(c.NumeroConta, 7).fixo(c.DigitoConta, 1).fixo(t.NossoNumero, 7);
    dvNossoNumero<7>(t, out);
    out.fixo(t.Carteira, 2) << u"000";
}

void formatar004(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + campo(ced.CodigoCedente, 7)
                            + u'-' + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.NossoNumero, 7) + u'-' + dvTexto(&dvNossoNumero<7>, t);
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 033: twelve-digit our-number when it has more than seven characters, else seven.

bool nossoNumeroLongo033(const TkqTitulo& t)
{
    // Characters are counted as stored, leading zeros included: 00001234 takes the long form, 1234
    // the short one.
    return t.NossoNumero.size() > 7;
}

void dv033(const TkqTitulo& t, FieldBuffer& out)
{
    if (nossoNumeroLongo033(t))
        dvNossoNumero<12>(t, out);
    else
        dvNossoNumero<7>(t, out);
}

void campoLivre033(const TkqTitulo& t, FieldBuffer& out)
{
    out << u'9';
    out.fixo(t.Cedente.CodigoCedente, 7);
    // The short form puts five zeros before its seven digits to fill the same twelve places, so
    // the digit and the carteira keep their positions: 1 + 7 + 12 + 1 + 1 + 3 = 25.
    if (nossoNumeroLongo033(t))
        out.fixo(t.NossoNumero, 12);
    else
        (out << u"00000").fixo(t.NossoNumero, 7);
    dv033(t, out);
    out << u'0';
    out.fixo(t.Carteira, 3);
}

void formatar033(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const QString& cedente = t.Cedente.CodigoCedente;
    // A beneficiary code of more than seven characters is printed at nine, although the free field
    // takes seven of it.
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(cedente, cedente.size() > 7 ? 9 : 7);
    x.ANossoNumero = campo(t.NossoNumero, nossoNumeroLongo033(t) ? 12 : 7) + u'-' + dvTexto(&dv033, t);
    x.ACarteira = campo(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 104: the our-number's digits interleaved with the beneficiary code, closed by modulo 11.

void campoLivre104(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& ced = t.Cedente;
    FieldBuffer n;
    n.fixo(t.NossoNumero, 17);
    const QStringView nn = n.view();
    // Marks where this field begins, so that the closing digit leaves out whatever out held before
    // the call.
    const qsizetype inicio = out.size();
    // Either branch writes seven characters, so the pieces of the number that follow do not move.
    if (ced.Cedente7posicoes)
        out.fixo(ced.CodigoCedente, 7);
    else
        out.fixo(ced.CodigoCedente, 6).fixo(ced.DigitoCodigoCedente, 1);
    // From 12345678901234567 the pieces are 345, 1, 678, 2 and 901234567, which use each of the
    // seventeen digits once. After the seven characters of the beneficiary code they make 24, and
    // the digit over all 24 is the 25th. It is not the digit that formatar104 prints, which covers
    // the number alone.
    out << nn.mid(2, 3) << nn.mid(0, 1) << nn.mid(5, 3) << nn.mid(1, 1) << nn.mid(8, 9);
    out.digit(kq::mod11(out.view().mid(inicio), 9));
}

void formatar104(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/'
                            + (ced.Cedente7posicoes ? campo(ced.CodigoCedente, 7)
                                                    : campo(ced.CodigoCedente, 6) + u'-' + ced.DigitoCodigoCedente);
    x.ANossoNumero = campo(t.NossoNumero, 17) + u'-' + dvTexto(&dvNossoNumero<17>, t);
    x.ACarteira = campoEsquerda(t.Carteira, 2);
    x.AEspecieDocumento = EspecieDocumento104(t.EspecieDocumento);
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 409

// M11("1" + our-number:10 + DV, 9)
int segundoDigito409(const TkqTitulo& t)
{
    FieldBuffer x;
    x << u'1';
    x.fixo(t.NossoNumero, 10);
    // The first digit must already be in x when the second is computed, since it is the last of
    // the twelve characters weighed.
    dvNossoNumero<10>(t, x);
    return kq::mod11(x.view(), 9);
}

void campoLivre409(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    // A title without a valid due date still has to fill the six date places: this fallback is
    // written as 991230.
    const QDate vencimento = t.DataVencimento.isValid() ? t.DataVencimento.date() : QDate(1899, 12, 30);
    out << u"04" << vencimento.toString(u"yyMMdd");
    // 2 + 6 + 4 + 1 + 10 and the two digits make 25.
    out.fixo(c.CodigoAgencia, 4).fixo(c.DigitoAgencia, 1).fixo(t.NossoNumero, 10);
    dvNossoNumero<10>(t, out);
    out.digit(segundoDigito409(t));
}

void formatar409(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    x.AAgenciaCodigoCedente = campoBrancos(c.CodigoAgencia, 4) + u'-' + campo(c.DigitoAgencia, 1) + u'/'
                            + campo(ced.CodigoCedente, 6) + u'-' + campo(ced.DigitoCodigoCedente, 1);
    // The printed 1/ shows the leading 1 that the second digit weighs; the free field does not
    // hold it.
    x.ANossoNumero = QStringLiteral("1/") + campo(t.NossoNumero, 10) + dvTexto(&dvNossoNumero<10>, t) + u'/'
                   + digito(segundoDigito409(t));
    x.ACarteira = campoEsquerda(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 479: the digit covers eight positions, the field carries fourteen.

void campoLivre479(const TkqTitulo& t, FieldBuffer& out)
{
    // 9 + 14, the digit and the closing 8 make 25. The digit weighs the last eight of the fourteen
    // places, so a change in the first six alters the bar code but not the digit.
    out.fixo(t.Cedente.CodigoCedente, 9).fixo(t.NossoNumero, 14);
    dvNossoNumero<8>(t, out);
    out << u'8';
}

void formatar479(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = c.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    x.ANossoNumero = campoBrancos(t.NossoNumero, 14) + u'-' + dvTexto(&dvNossoNumero<8>, t);
    x.ACarteira = campoEsquerda(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// --- 745

void campoLivre745(const TkqTitulo& t, FieldBuffer& out)
{
    out << u'3';
    // After the leading 3 come 3 + 9 + 11 and the digit, 25 in all. The agreement code passes
    // through TrimTotal here and in formatar745, so both cut their nine characters from the same
    // text.
    out.fixo(t.Carteira, 3).fixo(TrimTotal(t.Cedente.CodigoConvenio), 9).fixo(t.NossoNumero, 11);
    dvNossoNumero<11>(t, out);
}

void formatar745(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(TrimTotal(t.Cedente.CodigoConvenio), 9);
    x.ANossoNumero = campo(t.NossoNumero, 10) + u'-' + dvTexto(&dvNossoNumero<11>, t);
    // Any other kind of document keeps the text the caller filled in, and so does the carteira,
    // which this rule never sets.
    if (t.EspecieDocumento == edDuplicataMercantil)
        x.AEspecieDocumento = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        x.AEspecieDocumento = QStringLiteral("DMI");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

// Works on a copy of the record and overwrites both file routines, so a pointer given in the
// braces would be lost. It is constexpr so that the table below can be built at compile time.
constexpr BankRule semArquivos(BankRule b)
{
    b.GerarRemessa = &RemessaIndisponivel;
    b.LerRetorno = &RetornoIndisponivel;
    return b;
}

// The registry keeps the addresses of these elements, so the array must have static storage.
// LarguraNossoNumero is the widest number accepted, not always the width the digit weighs: 479
// accepts fourteen digits and weighs eight, and 033 states twelve even for titles that take the
// seven-digit form.
constexpr std::array kBancos = {
    semArquivos({.codigo = u"001",
                 .GetNomeBanco = u"Banco do Brasil SA",
                 .CalcularDigitoNossoNumero = &dv001,
                 .GetCampoLivreCodigoBarra = &campoLivre001,
                 .FormatarBoleto = &formatar001,
                 .LarguraNossoNumero = &largura001}),
    semArquivos({.codigo = u"004",
                 .GetNomeBanco = u"BANCO DO NORDESTE",
                 .CalcularDigitoNossoNumero = &dvNossoNumero<7>,
                 .GetCampoLivreCodigoBarra = &campoLivre004,
                 .FormatarBoleto = &formatar004,
                 .LarguraNossoNumero = &largura<7>}),
    semArquivos({.codigo = u"033",
                 .GetNomeBanco = u"Santander",
                 .CalcularDigitoNossoNumero = &dv033,
                 .GetCampoLivreCodigoBarra = &campoLivre033,
                 .FormatarBoleto = &formatar033,
                 .LarguraNossoNumero = &largura<12>}),
    // The CNAB 240 and 400 files of 104 are written by the collection file component.
    BankRule{.codigo = u"104",
             .GetNomeBanco = u"Caixa Econ. Federal",
             .CalcularDigitoNossoNumero = &dvNossoNumero<17>,
             .GetCampoLivreCodigoBarra = &campoLivre104,
             .FormatarBoleto = &formatar104,
             .LarguraNossoNumero = &largura<17>},
    semArquivos({.codigo = u"409",
                 .GetNomeBanco = u"UNIBANCO",
                 .CalcularDigitoNossoNumero = &dvNossoNumero<10>,
                 .GetCampoLivreCodigoBarra = &campoLivre409,
                 .FormatarBoleto = &formatar409,
                 .LarguraNossoNumero = &largura<10>}),
    semArquivos({.codigo = u"479",
                 .GetNomeBanco = u"Bank Boston",
                 .CalcularDigitoNossoNumero = &dvNossoNumero<8>,
                 .GetCampoLivreCodigoBarra = &campoLivre479,
                 .FormatarBoleto = &formatar479,
                 .LarguraNossoNumero = &largura<14>}),
    semArquivos({.codigo = u"745",
                 .GetNomeBanco = u"CITIBANK",
                 .CalcularDigitoNossoNumero = &dvNossoNumero<11>,
                 .GetCampoLivreCodigoBarra = &campoLivre745,
                 .FormatarBoleto = &formatar745,
                 .LarguraNossoNumero = &largura<11>}),
};

} // namespace

std::span<const BankRule> BancosModulo11()
{
    return kBancos;
}
