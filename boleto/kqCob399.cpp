// Bank 399: registered collection with a weights-up-to-7 digit; unregistered with the Julian date.
#include "boleto/kqCob399.h"

#include "boleto/BankTables.h"
#include "boleto/RuleText.h"

#include <array>

using namespace regra;

int DataJuliano(const QDateTime& DT)
{
    const QDate d = DT.date();
    return d.dayOfYear() * 10 + d.year() % 10;
}

namespace {

void dv(const TkqTitulo& t, FieldBuffer& out)
{
    if (t.CobrancaRegistrada != 0) {
        FieldBuffer nn;
        nn.fixo(t.NossoNumero, 10);
        out.digit(kq::mod11(nn.view(), 7));
    } else {
        out.digit(kq::mod11(t.NossoNumero, 9));
    }
}

// The account as the registered free field and the printed beneficiary carry it.
bool contaSeisDigitos(const TkqContaBancaria& c)
{
    return c.BancoCorrespondente == u"637" && c.DigitoConta.size() == 1;
}

void campoLivre(const TkqTitulo& t, FieldBuffer& out)
{
    const auto& c = t.Cedente.ContaBancaria();
    if (t.CobrancaRegistrada == 0) {
        // A our-number of fewer than three characters leaves only zeros here.
        out.fixo(t.Cedente.CodigoCedente, 7).fixo(t.NossoNumero.text().left(qMax<qsizetype>(t.NossoNumero.text().size() - 3, 0)), 13);
        out.fixo(t.DataJuliana, 4) << u'2';
        return;
    }
    const qsizetype inicio = out.size();
    out.fixo(t.NossoNumero, 10);
    out.digit(kq::mod11(out.view().mid(inicio, 10), 7));
    out.fixo(c.CodigoAgencia, 4);
    if (c.BancoCorrespondente != u"637")
        out.fixo(c.NumeroConta, 5).fixo(c.DigitoConta, 2);
    else if (contaSeisDigitos(c))
        out.fixo(c.NumeroConta, 6) << c.DigitoConta;
    else
        out.fixo(c.NumeroConta, 5) << c.DigitoConta;
    out << u"001";
}

// Ten digits registered; unregistered, the thirteen of the free field and the three it leaves off.
int largura399(const TkqTitulo& t)
{
    return t.CobrancaRegistrada != 0 ? 10 : 16;
}

void formatar(const TkqTitulo& t, TextosBoleto& x)
{
    x.AEspecieDocumento.clear();
    if (t.CobrancaRegistrada != 1)
        return;
    const auto& c = t.Cedente.ContaBancaria();
    if (contaSeisDigitos(c))
        x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 6) + u'-' + c.DigitoConta;
    else
        x.AAgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 5) + u'-'
                                + campo(c.DigitoConta, 2);
    FieldBuffer d;
    dv(t, d);
    x.ANossoNumero = campo(t.NossoNumero, 10) + u'-' + d.toString();
    x.AUsoBanco = TrimTotal(c.UsoBanco);
}

constexpr std::array kBancos = {
    BankRule{.codigo = u"399",
             .GetNomeBanco = u"HSBC",
             .CalcularDigitoNossoNumero = &dv,
             .GetCampoLivreCodigoBarra = &campoLivre,
             .FormatarBoleto = &formatar,
             .GerarRemessa = &RemessaIndisponivel,
             .LerRetorno = &RetornoIndisponivel,
             .LarguraNossoNumero = &largura399},
};

} // namespace

std::span<const BankRule> BancoHsbc()
{
    return kBancos;
}
