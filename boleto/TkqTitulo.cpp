#include "boleto/TkqTitulo.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/FieldBuffer.h"
#include "boleto/PreenchimentoBoleto.h"
#include "boleto/kqCobranca.h"
#include "platform/core/Errors.h"

#include <QLocale>

namespace {

// The our-number against a field of largura digits; codigo is the bank's class code.
void confereLargura(const TkqTitulo& t, int largura, QStringView codigo)
{
    QStringView numero = t.NossoNumero.view().trimmed();
    while (numero.startsWith(u'0'))
        numero = numero.mid(1);
    if (numero.size() > largura)
        throw KorvaError(QStringLiteral("O nosso número %1 tem %2 dígitos, mais do que os %3 que o banco %4 aceita.")
                             .arg(t.NossoNumero.text().trimmed())
                             .arg(numero.size())
                             .arg(largura)
                             .arg(codigo));
}

void confereLargura(const BankRule& rule, const TkqTitulo& t, QStringView codigo)
{
    if (rule.LarguraNossoNumero)
        confereLargura(t, rule.LarguraNossoNumero(t), codigo);
}

} // namespace

TkqTitulo::TkqTitulo(QObject* AOwner)
    : QObject(AOwner), LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

void TkqTitulo::Assign(const TkqTitulo& ATitulo)
{
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    m_sacadoAvalista.copia(ATitulo.m_sacadoAvalista);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
    DescontoAbatimento = ATitulo.DescontoAbatimento;
    ValorCobrado = ATitulo.ValorCobrado;
    Parcela = ATitulo.Parcela;
    TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
    CobrancaRegistrada = ATitulo.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

QString TkqTitulo::CalcularDigitoNossoNumero() const
{
    FieldBuffer c;
    const BankRule& rule = RegraBoletoDoTitulo(*this, c);
    if (!rule.CalcularDigitoNossoNumero)
        throw KorvaError(
            QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível").arg(c.view()));
    confereLargura(rule, *this, c.view());
    FieldBuffer dv;
    rule.CalcularDigitoNossoNumero(*this, dv);
    return dv.toString();
}

TkqCobCodBar TkqTitulo::CodigoBarra() const
{
    FieldBuffer s;
    const BankRule& rule = RegraBoletoDoTitulo(*this, s);   // S starts with B, 229 read as 237
    if (!rule.GetCampoLivreCodigoBarra)
        throw KorvaError(
            QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível").arg(s.view()));
    confereLargura(rule, *this, s.view());
    s << u'9';

    // A title without a due date carries factor 0000, as the collection standard writes it; a
    // date before the factor's base date has no factor at all, and the last four digits of a
    // negative count would pass for a real date of another year.
    const bool semVencimento =
        !DataVencimento.isValid() || DataVencimento == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    if (semVencimento) {
        s << u"0000";
    } else {
        if (DataVencimento.date() < QDate(1997, 10, 7))
            throw KorvaError(QStringLiteral("Vencimento %1 anterior a 07/10/1997: o código de barras não pode ser gerado")
                                 .arg(DataVencimento.date().toString(QStringLiteral("dd/MM/yyyy"))));
        FieldBuffer fator;
        fator.number(kq::fatorVencimento(DataVencimento));
        s.fixo(fator.view(), 4);
    }

    const qint64 cents = ValorDocumento.cents();
    // The value field holds ten digits of cents: an eleventh would shift the free field.
    if (cents > 9999999999LL)
        throw KorvaError(QStringLiteral("Valor do documento R$ %1 acima do limite do código de barras (R$ 99.999.999,99)")
                             .arg(FormataValorBoleto(ValorDocumento)));
    if (cents < 0)
        s << u'-';
    s.zeroPadded(cents < 0 ? -cents : cents, 10);

    const qsizetype livreInicio = s.size();
    rule.GetCampoLivreCodigoBarra(*this, s);
    if (Cedente.ContaBancaria().Banco.Codigo() == u"021")
        ChaveASBACE = s.view().mid(livreInicio).toString();
    else
        ChaveASBACE.clear();

    int d = kq::mod11(s.view(), 9);
    if (d == 0)
        d = 1;
    FieldBuffer codigo;
    codigo << s.view().left(4);
    codigo.digit(d) << s.view().mid(4);
    return TkqCobCodBar(codigo.toString());
}

void TkqTitulo::ConfereLarguraNossoNumero() const
{
    FieldBuffer c;
    CodigoClasseBoleto(Cedente.ContaBancaria().Banco.Codigo(), c);
    if (const BankRule* rule = findBankRuleForCode(c.view()))
        confereLargura(*rule, *this, c.view());
}

void TkqTitulo::ConfereLarguraNossoNumero(int largura) const
{
    FieldBuffer c;
    CodigoClasseBoleto(Cedente.ContaBancaria().Banco.Codigo(), c);
    confereLargura(*this, largura, c.view());
}

QString TkqTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    double soma = 0;
    for (const QString* v : {&Valor1, &Valor2, &Valor3}) {
        bool ok = false;
        soma += locale.toDouble(*v, &ok);
        if (!ok)
            throw KorvaError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(*v));
    }
    return locale.toString(soma, 'g', 15);
}
