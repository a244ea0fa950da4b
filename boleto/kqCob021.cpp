// Bank 021: a two-digit our-number digit and the ASBACE key as free field.
#include "boleto/kqCob021.h"

#include "boleto/BankTables.h"
#include "boleto/RuleText.h"

#include <array>

using namespace regra;

int DigitoMod10Asbace(QStringView s)
{
    // Subtracting 9 from a two-digit product is the sum of its digits: the standard modulo 10.
    return kq::mod10(s);
}

int SegundoDigitoAsbace(QStringView s, int& d1)
{
    FieldBuffer x;
    x << s;
    x.digit(d1);
    int r = kq::restoMod11(x.view(), 7);
    while (r == 1) {
        d1 = (d1 + 1) % 10;
        x.clear();
        x << s;
        x.digit(d1);
        r = kq::restoMod11(x.view(), 7);
    }
    return r > 1 ? 11 - r : 0;
}

namespace {

void appendDuploDigito(QStringView s, FieldBuffer& out)
{
    int d1 = DigitoMod10Asbace(s);
    const int d2 = SegundoDigitoAsbace(s, d1);
    out.digit(d1).digit(d2);
}

// d1 = M11(our-number:8, 9), d2 = M11(our-number:8 + d1, 10)
void dv(const TkqTitulo& t, FieldBuffer& out)
{
    FieldBuffer x;
    x.fixo(t.NossoNumero, 8);
    const int d1 = kq::mod11(x.view(), 9);
    x.digit(d1);
    out.digit(d1).digit(kq::mod11(x.view(), 10));
}

// our-number:8 + (account's first eleven characters + account digit):11 + "4" + "021" + the key digits
void campoLivre(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    FieldBuffer s;
    s.fixo(t.NossoNumero, 8).fixo(c.NumeroConta.text().left(11) + c.DigitoConta, 11) << u"4021";
    out << s;
    appendDuploDigito(s.view(), out);
}

void formatar(const TkqTitulo& t, TextosBoleto& x)
{
    const auto& c = t.Cedente.ContaBancaria();
    const auto& ced = t.Cedente;
    FieldBuffer d;
    dv(t, d);
    x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(ced.CodigoCedente, 11) + u'-'
                            + ced.DigitoCodigoCedente;
    x.ANossoNumero = campo(t.NossoNumero, 8) + u'-' + d.toString();
    x.ACarteira = campo(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

constexpr std::array kBancos = {
    BankRule{.codigo = u"021",
             .GetNomeBanco = u"BANESTES",
             .CalcularDigitoNossoNumero = &dv,
             .GetCampoLivreCodigoBarra = &campoLivre,
             .FormatarBoleto = &formatar,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura<8>},
};

} // namespace

QString DuploDigitoAsbace(QStringView s)
{
    FieldBuffer b;
    appendDuploDigito(s, b);
    return b.toString();
}

std::span<const BankRule> BancoBanestes()
{
    return kBancos;
}
