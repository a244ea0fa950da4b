/*
 * Fills a TkqTitulo from the title, agency and beneficiary rows and works out the texts that are
 * stored with the boleto. NovoModeloBoleto gives the starting values, and PreencheBoletoTitulo
 * replaces many of them in numbered steps whose order matters, because later steps test or
 * override what earlier ones set. TrocaTagsObservacao expands the observation template during that
 * filling, and its flags decide whether the abatement is stated again as a deduction. LinhaEmReais
 * converts a title row's amounts and returns a row of the same shape.
 */
#include "boleto-issuing/PreenchimentoBoletoTitulo.h"

#include "boleto/TkqTitulo.h"
#include "framework/shell/Folders.h"
#include "framework/text/TextFilters.h"
#include "platform/core/Centavos.h"
#include "platform/core/Clock.h"
#include "platform/db/DisplayFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Typed access to a row by column name. It holds a reference, so the row must outlive it; a
// temporary row serves only within the same expression. Names are looked up in upper case, so the
// row's keys must be upper case. A missing column reads as null, empty text or zero.
class Colunas
{
public:
    explicit Colunas(const LinhaColunas& linha) : m_linha(linha) {}
    QVariant v(const QString& nome) const { return m_linha.value(nome.toUpper()); }
    // Empty text counts as null, so callers can fall back to a default for both alike.
    bool nulo(const QString& nome) const
    {
        const QVariant x = v(nome);
        return x.isNull() || (x.typeId() == QMetaType::QString && x.toString().isEmpty());
    }
    QString s(const QString& nome) const
    {
        const QVariant x = v(nome);
        if (x.typeId() == QMetaType::Double) {
            const double d = x.toDouble();
            // A whole number goes through an integer so that 341.0 reads "341" and a large code
            // does not turn into exponent notation. From 1e15 up, or with a fraction, QVariant's
            // own text is used.
            if (d == std::floor(d) && std::abs(d) < 1e15)
                return QString::number(static_cast<qint64>(d));
        }
        return x.toString();
    }
    double n(const QString& nome) const { return v(nome).toDouble(); }
    // Rounds to the nearest integer instead of truncating; a null or non-numeric value gives 0.
    int i(const QString& nome) const { return static_cast<int>(std::llround(n(nome))); }
    QDateTime d(const QString& nome) const
    {
        const QVariant x = v(nome);
        // A date without a time becomes the start of that day.
        if (x.typeId() == QMetaType::QDate)
            return x.toDate().startOfDay();
        return x.toDateTime();
    }

private:
    const LinhaColunas& m_linha;
};

QString formato(const QString& mascara, double valor)
{
    return DisplayFormat::formatFloat(mascara, valor);
}

// A number as text, in its shortest form and with the decimal comma ("2", "2,5").
QString numeroTexto(double v)
{
    // Fifteen significant digits hide the binary noise of a double, so 0.1 + 0.2 reads "0,3".
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

Currency moeda(double v)
{
    return Currency::fromDouble(v);
}

void adiciona(TkqTitulo& m, const QString& linha)
{
    // The list is copied, extended and assigned back whole, so the change takes effect through the
    // assignment.
    QStringList l = m.Instrucoes;
    l << linha;
    m.Instrucoes = l;
}

} // namespace

// Returns a converted copy and leaves the given row alone. With a factor of 5.4321, a VALOR_TITULO
// of 100 becomes 543.21, and a DESCONTO of 2.5 then gives a VALOR_DESCONTO of 13.58. The
// percentages themselves are not converted.
LinhaColunas LinhaEmReais(const LinhaColunas& linha, double fator, const QString& calculoMora)
{
    const Colunas q(linha);
    LinhaColunas r = linha;
    const auto converte = [&](const QString& nome) {
        // A null column stays null instead of becoming zero.
        if (!q.nulo(nome))
            r[nome] = Centavos(q.n(nome) * fator);
    };
    converte(u"VALOR"_s);
    converte(u"VALOR_TITULO"_s);
    converte(u"DESCONTO_ABATIMENTO"_s);
    // Under METODO_C the daily interest is a percentage, which PreencheBoletoTitulo applies to the
    // value, so the exchange factor must not touch it.
    if (calculoMora != u"METODO_C")
        converte(u"MORA_DIARIA"_s);
    // The selection's percentages of the document value, taken of it in reais: rounding the title's
    // amount first and converting it after could miss by a cent or two.
    const double documento = r.value(u"VALOR_TITULO"_s).toDouble();
    // The amount is recomputed only where the row already had one; the percentage alone does not
    // create it.
    for (const auto& [valor, percentual] : {std::pair{u"VALOR_DESCONTO"_s, u"DESCONTO"_s},
                                           std::pair{u"VALOR_MULTA"_s, u"MULTA"_s}}) {
        if (!q.nulo(valor))
            r[valor] = Centavos(documento * q.n(percentual) / 100.0);
    }
    return r;
}

// Starting values for a new model. PreencheBoletoTitulo does not touch TipoOcorrencia,
// EmissaoBoleto, ImprimeFichaRegistro or the beneficiary's TipoInscricao, so what is set here for
// those is what remains after it. EspecieDocumento stays edRecibo unless the title's species or
// the billing method changes it.
std::unique_ptr<TkqTitulo> NovoModeloBoleto()
{
    auto m = std::make_unique<TkqTitulo>();
    m->TipoOcorrencia = toRemessaRegistrar;
    m->LocalPagamento = u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s;
    m->Cedente.TipoInscricao = tiPessoaFisica;
    m->Sacado.TipoInscricao = tiPessoaFisica;
    m->SacadoAvalista().TipoInscricao = tiPessoaFisica;
    m->Cedente.ContaBancaria().ImprimirDigitoBoleto = 0;
    m->Cedente.ContaBancaria().NossoNumeroRegraPadrao = 0;
    m->Cedente.Cedente7posicoes = false;
    m->AceiteDocumento = adNao;
    m->ImprimeComprovanteEntrega = aNao;
    m->ImprimeFichaRegistro = tNao;
    m->EspecieDocumento = edRecibo;
    m->EmissaoBoleto = ebClienteEmite;
    m->TipoIdentificadorBoleto = 4;
    m->CobrancaRegistrada = 1;
    return m;
}

// Reduces a document number to digits, drops its leading zeros and pads it to 14. A CPF such as
// "123.456.789-09" becomes "00012345678909", and a CNPJ stored with an extra leading zero loses
// it. Text without a digit gives a fixed run of zeros.
QString FormataDocumentoAvalista(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (digitos.isEmpty())
        return u"000000000000000"_s;
    // The last digit is kept even when it is zero, so the text never becomes empty here.
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    // Padding does not cut: more than 14 significant digits come back whole.
    return digitos.rightJustified(14, u'0');
}

// Splits the observation into sentences and returns exactly eight lines. "Multa 2%. Protesto em 5
// dias." gives "Multa 2%.", "Protesto em 5 dias." and six empty lines. Only text that ends in a
// period makes a line, and a period inside a number splits there too.
QStringList LinhasInstrucaoObservacao(const QString& observacao)
{
    QString resto = observacao;
    // Line breaks are removed without a space in their place, so they do not separate words or
    // lines.
    resto.remove(u'\r');
    resto.remove(u'\n');
    QStringList linhas;
    for (int i = 0; i < 8; ++i) {
        const int p = resto.indexOf(u'.');
        if (p < 0) {
            linhas << QString();
            continue;
        }
        // The period stays with its sentence; the spaces go before the cut at 70 characters, so
        // they do not use up the width.
        linhas << resto.left(p + 1).trimmed().left(70);
        resto.remove(0, p + 1);
    }
    return linhas;
}

// Replaces the tags one after another, each on the text left by the previous ones. With gerar
// equal to 1, the abatement and protest tags become whole phrases; otherwise they become bare
// values. Matching is case-sensitive and includes the angle brackets, so <multa> does not match
// inside <valor multa>.
ObservacaoBoleto TrocaTagsObservacao(const QString& observacao, const LinhaColunas& linha, int gerar, int opcaoValor,
                                     const std::function<QString(double)>& numeroNota,
                                     const std::function<QString(double)>& numeroPedido)
{
    const Colunas q(linha);
    ObservacaoBoleto r;
    r.texto = observacao;
    const double titulo = q.n(u"SEQUENCIAL_TITULO_RECEBER"_s);
    const double abatimento = q.n(u"DESCONTO_ABATIMENTO"_s);
    const double diasProtesto = q.n(u"DIAS_PROTESTO"_s);
    // The value is worked out only when the tag is present, which spares the invoice and order
    // lookups for templates that do not use them. It is also worked out before the text changes,
    // so an exception leaves the tag in place.
    const auto troca = [&](const QString& tag, const std::function<QString()>& valorTag) {
        if (!r.texto.contains(tag))
            return;
        try {
            r.texto.replace(tag, valorTag());
        } catch (const std::exception&) {
            // A lookup that fails leaves the text as it was before this tag.
        }
    };
    // Without a lookup function the tag is replaced by nothing.
    troca(u"<numero nota>"_s, [&] { return numeroNota ? numeroNota(titulo) : QString(); });
    troca(u"<numero pedido>"_s, [&] { return numeroPedido ? numeroPedido(titulo) : QString(); });
    troca(u"<codigo cliente>"_s, [&] { return q.s(u"CODIGO_CLIENTE"_s); });
    troca(u"<codigo agente>"_s, [&] { return q.s(u"CODIGO_REPRESENTANTE"_s); });
    // Must be read before the replacement, which removes the tag. It is 1 even when the tag turns
    // into empty text, and PreencheBoletoTitulo then leaves the abatement out of the deduction
    // field.
    r.ObservacaoValorAbatimento = r.texto.contains(u"<valor abatimento>"_s) ? 1 : 0;
    troca(u"<valor abatimento>"_s, [&] {
        if (gerar != 1)
            return formato(u",0.00"_s, abatimento);
        // The phrase appears only for a positive abatement on a boleto of the title's own value;
        // in other cases the tag disappears.
        if (abatimento > 0 && opcaoValor == 0)
            return u" Conceder Abatimento de R$"_s + formato(u",0.00"_s, abatimento) + u" sobre o Valor do Título"_s;
        return QString();
    });
    troca(u"<valor_multa>"_s, [&] { return formato(u"####0.00"_s, q.n(u"VALOR_MULTA"_s)); });
    r.ObservacaoDiasProtesto = r.texto.contains(u"<dias protesto>"_s) ? 1 : 0;
    troca(u"<dias protesto>"_s, [&] {
        const QString dias = numeroTexto(diasProtesto);
        if (gerar != 1)
            return dias;
        // With 5 days the phrase is "Sujeito a Protesto após 5 dias do Vencimento"; zero days
        // removes the tag.
        return diasProtesto > 0 ? u"Sujeito a Protesto após "_s + dias + u" dias do Vencimento"_s : QString();
    });
    troca(u"<valor multa>"_s, [&] { return formato(u"####0.00"_s, q.n(u"VALOR_MULTA"_s)); });
    troca(u"<multa>"_s, [&] { return formato(u"####0.00"_s, q.n(u"MULTA"_s)); });
    troca(u"<percentual multa>"_s, [&] { return formato(u"####0.00"_s, q.n(u"MULTA"_s)); });
    troca(u"<valor mora diaria>"_s, [&] { return formato(u"####0.00"_s, q.n(u"MORA_DIARIA"_s)); });
    troca(u"<percentual mora diaria>"_s, [&] { return formato(u"####0.00"_s, q.n(u"PERCENTUAL_MORA_DIARIA"_s)); });
    troca(u"<valor desconto>"_s, [&] { return formato(u"####0.00"_s, q.n(u"VALOR_DESCONTO"_s)); });
    troca(u"<percentual desconto>"_s, [&] { return formato(u"####0.00"_s, q.n(u"DESCONTO"_s)); });
    troca(u"<data desconto>"_s, [&] {
        return q.nulo(u"DATA_DESCONTO"_s) ? QString() : q.d(u"DATA_DESCONTO"_s).date().toString(u"dd/MM/yyyy"_s);
    });
    troca(u"<data protesto>"_s, [&] {
        if (q.nulo(u"DATA_PROTESTO"_s))
            return QString();
        // The column is read as day/month/year text. Anything else throws, troca catches it, and
        // the tag stays in the observation.
        const QDate d = QDate::fromString(q.s(u"DATA_PROTESTO"_s), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw std::runtime_error("data de protesto ilegível");
        return d.toString(u"dd/MM/yyyy"_s);
    });
    return r;
}

// Fills the model and returns what the caller needs besides it. It reads the rows in e through
// references, so they must stay alive and unchanged during the call. The laser path skips several
// bank rules and returns before the typed line and instruction lines are worked out.
ResultadoPreenchimento PreencheBoletoTitulo(TkqTitulo& m, const EntradaPreenchimento& e)
{
    const Colunas q(e.titulo);
    const Colunas ag(e.agencia);
    const Colunas ced(e.cedente);
    // The bank rules below test this code from the caller, while the account's bank code in step 4
    // comes from the title row.
    const int banco = static_cast<int>(std::llround(e.Codigo_Banco));
    // Option 2 charges an amount already updated with interest, fine and deductions, so discount,
    // daily interest and most fine instructions are withheld from it.
    const bool opcaoNao2 = e.OpcaoValor != 2;
    ResultadoPreenchimento r;

    // 1. Bank 001: the agreement is the head of the our-number.
    if (banco == 1)
        m.Cedente.CodigoConvenio = e.NumeroBoletoTitulo.left(e.NumeroBoletoTitulo.size() == 17 ? 7 : 6);
    // 2.
    if (!q.nulo(u"LOCAL_PAGAMENTO"_s))
        m.LocalPagamento = q.s(u"LOCAL_PAGAMENTO"_s);
    else if (banco == 341)
        m.LocalPagamento = u"APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"_s;
    else
        m.LocalPagamento = q.s(u"CIDADE"_s);
    m.Cedente.LinhaDigitavelRecibPagador = q.s(u"LINHA_DIGITAVEL_RECIB_PAGADOR"_s);
    // 3.
    m.DataVencimento = q.d(u"DATA_VENCIMENTO"_s);
    m.DataJuliana = q.s(u"VENCIMENTO_JULIANO"_s);
    m.Parcela = q.s(u"PARCELA"_s);
    m.TipoIdentificadorBoleto = q.i(u"TIPO_IDENTIFICADOR_BOLETO"_s);
    m.CobrancaRegistrada = q.i(u"COBRANCA_REGISTRADA"_s);
    // 4.
    const int codigoBanco = q.i(u"CODIGO_BANCO"_s);
    // Banks 107 and 741 go out under code 237; tests on banco still see the caller's own code.
    m.Cedente.ContaBancaria().Banco.SetCodigo(codigoBanco == 107 || codigoBanco == 741 ? u"237"_s
                                                                                     : q.s(u"CODIGO_BANCO"_s));
    // 5.
    m.Cedente.Nome = !q.nulo(u"NOME_CEDENTE"_s) ? q.s(u"NOME_CEDENTE"_s) : ced.s(u"CEDENTE"_s);
    // Comes after the general rule because it replaces the name just chosen.
    if (banco == 604 && !e.laser)
        m.Cedente.Nome = q.s(u"NOME_BENEFICIARIO"_s);
    if (q.i(u"IMPRIME_ENDERECO_CEDENTE"_s) == 1)
        m.Cedente.EnderecoCedente = q.s(u"ENDERECO_CEDENTE"_s);
    m.Cedente.IdentificacaoEmpresa = q.s(u"IDENTIFICACAO_EMPRESA_COBRANCA"_s);
    m.Cedente.CodigoEmpresaBanco = q.s(u"CODIGO_EMPRESA_BANCO"_s);
    // 6. Beneficiary code.
    const auto formatado = [&](const QString& coluna, int digitos) {
        // Pads with zeros on the left: 12345 in nine positions gives "000012345". A longer code is
        // not cut.
        return QString::number(std::llround(q.n(coluna))).rightJustified(digitos, u'0');
    };
    if (banco == 707 && !e.laser) {
        m.Cedente.CodigoCedente = formatado(u"CODIGO_CEDENTE_DAYCOVAL"_s, 9);
        m.Cedente.DigitoCodigoCedente = q.s(u"DIGITO_CEDENTE_DAYCOVAL"_s);
        m.Cedente.CodigoConvenio = q.s(u"OPERACAO_DAYCOVAL"_s);
    } else if (banco == 224 && !e.laser) {
        m.Cedente.CodigoCedente = formatado(u"CODIGO_CEDENTE"_s, 9);
        m.Cedente.DigitoCodigoCedente = q.s(u"DIGITO_CEDENTE"_s);
        m.Cedente.CodigoConvenio = q.s(u"OPERACAO_DAYCOVAL"_s);
    } else {
        // For bank 33 outside the laser path, a code of up to seven characters is padded to seven,
        // so 123456 becomes "0123456"; a longer one is padded to nine.
        const bool curto = banco == 33 && !e.laser && q.s(u"CODIGO_CEDENTE"_s).size() <= 7;
        m.Cedente.CodigoCedente = formatado(u"CODIGO_CEDENTE"_s, curto ? 7 : 9);
        m.Cedente.DigitoCodigoCedente = q.s(u"DIGITO_CEDENTE"_s);
        // Bank 001 keeps the agreement taken from the head of its our-number.
        if (banco != 1)
            m.Cedente.CodigoConvenio = q.s(u"CODIGO_EMPRESA_BANCO"_s);
    }
    // 7.
    m.Cedente.Cedente7posicoes = banco == 104 && !e.laser && q.s(u"CODIGO_CEDENTE"_s).size() == 7;
    // 8. Account.
    TkqContaBancaria& conta = m.Cedente.ContaBancaria();
    conta.NumeroConta = q.s(u"CONTA_CORRENTE_DEFAULT"_s);
    conta.DigitoConta = q.s(u"DIGITO_CONTA_CORRENTE_DEFAULT"_s);
    conta.TipoConta = q.s(u"TIPO_CONTA"_s);
    // Passing the value through Colunas makes a numeric 320.0 read "320", which step 11 compares
    // as text. The temporary row lasts until the end of this statement, as the reference requires.
    conta.BancoCorrespondente = e.Banco_Correspondente.isNull() ? QString() : Colunas({{u"B"_s, e.Banco_Correspondente}}).s(u"B"_s);
    conta.UsoBanco = q.s(u"USO_BANCO_COBRANCA"_s);
    conta.ImprimirDigitoBoleto = q.i(u"IMPRIME_DIGITO_VERIFICADOR"_s);
    conta.CIP = q.s(u"CIP"_s);
    conta.NossoNumeroRegraPadrao = q.i(u"NOSSO_NUMERO_REGRA_PADRAO"_s);
    conta.BoletoResponsabilidade = q.nulo(u"BOLETO_RESPONSABILIDADE"_s) ? u"B"_s : q.s(u"BOLETO_RESPONSABILIDADE"_s);
    // 9.
    m.AceiteDocumento = q.s(u"ACEITE_COBRANCA"_s) == u"S" ? adSim : adNao;
    // 10.
    if (banco == 246 || banco == 643)
        m.Cedente.CodigoConvenio = q.s(u"CODIGO_CONVENIO_PAGAMENTO"_s);
    if (banco == 453) {
        const QString id = q.s(u"IDENTIFICACAO_EMPRESA_COBRANCA"_s);
        // The contract is cut from fixed positions counted from zero. In "00001234567890" the type
        // is "12", the number "3456789" and the digit "0". A shorter text gives short or empty
        // pieces.
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    // 11. A correspondent 320 issues for the company itself.
    const bool correspondente320 = conta.BancoCorrespondente == u"320";
    if (correspondente320) {
        m.Cedente.RazaoSocial = ced.s(u"CEDENTE"_s);
        m.Cedente.NumeroCPFCGC = Numero15Digitos(ced.s(u"CGC"_s));
        m.Cedente.Endereco().Rua = ced.s(u"ENDERECO"_s);
        m.Cedente.Endereco().CEP = SomenteDigitos(ced.s(u"CEP"_s)).left(8);
        m.Cedente.Endereco().Bairro = ced.s(u"BAIRRO"_s);
        m.Cedente.Endereco().Cidade = ced.s(u"CIDADE"_s);
        m.Cedente.Endereco().Estado = ced.s(u"UF"_s).left(2);
    }
    // 12.
    if (conta.Banco.Codigo() == u"399" && q.i(u"COBRANCA_REGISTRADA"_s) == 0) {
        // Comes after step 11, so for an unregistered title of bank 399 this street replaces the
        // one set there.
        m.Cedente.Endereco().Rua = q.s(u"ENDERECO_CEDENTE"_s);
        m.Cedente.Endereco().Complemento = q.s(u"COMPLEMENTO_CEDENTE"_s);
    }
    // 13. Agencies.
    conta.CodigoAgencia = ag.s(u"CODIGO_AGENCIA_DEFAULT"_s);
    conta.DigitoAgencia = ag.s(u"DIGITO_AGENCIA_DEFAULT"_s);
    conta.CodigoAgenciaCorrespondente = ag.s(u"CODIGO_AGENCIA_CORRESPONDENTE"_s);
    conta.DigitoAgenciaCorrespondente = ag.s(u"DIGITO_AGENCIA_CORRESPONDENTE"_s);
    conta.NumeroContaCorrespondente = ag.s(u"NUMERO_CONTA_CORRESPONDENTE"_s);
    conta.DigitoContaCorrespondente = ag.s(u"DIGITO_CONTA_CORRESPONDENTE"_s);
    conta.PostoAgencia = ag.s(u"POSTO_AGENCIA"_s);
    r.V_PostoAgencia = ag.s(u"POSTO_AGENCIA"_s);
    // Six parts in a fixed order; an empty one keeps its place between the bars, so a reader can
    // split by position.
    r.V_DadosAgenciaBoleto = QStringList{ag.s(u"CODIGO_AGENCIA_DEFAULT"_s), ag.s(u"DIGITO_AGENCIA_DEFAULT"_s),
                                         ag.s(u"CODIGO_AGENCIA_CORRESPONDENTE"_s),
                                         ag.s(u"DIGITO_AGENCIA_CORRESPONDENTE"_s),
                                         ag.s(u"NUMERO_CONTA_CORRESPONDENTE"_s),
                                         ag.s(u"DIGITO_CONTA_CORRESPONDENTE"_s)}
                                 .join(u'|');
    // 14.
    m.DataDocumento = q.d(u"DATA_EMISSAO"_s);
    m.NumeroDocumento = NomeArquivoValido(q.s(u"NUMERO_TITULO"_s));
    m.DataProcessamento = localClock().now();
    m.NossoNumero = e.NumeroBoletoTitulo;
    // 15. Wallet: the first row that holds.
    const bool semImpressao = q.nulo(u"CARTEIRA_IMPRESSAO"_s);
    const int registrada = q.i(u"COBRANCA_REGISTRADA"_s);
    const int tipoCarteira = q.i(u"TIPO_COBRANCA_CARTEIRA"_s);
    // Without CARTEIRA_IMPRESSAO the bank decides, and the row's CARTEIRA is the last resort. Bank
    // 741 gets "19" in both branches, so the printed wallet of the row cannot change it.
    if (semImpressao) {
        if (banco == 453)
            m.Carteira = u"CS-46"_s;
        else if (banco == 422 && e.Metodo_Faturamento == u"METODO_H")
            m.Carteira = u"02"_s;
        else if (banco == 399)
            m.Carteira = registrada == 1 ? u"CSB"_s : u"CNR"_s;
        else if (banco == 741)
            m.Carteira = u"19"_s;
        else
            m.Carteira = q.s(u"CARTEIRA"_s);
    } else if (banco == 741) {
        m.Carteira = u"19"_s;
    } else if (banco == 399 && registrada == 1 && tipoCarteira == 0) {
        // Bank 399 takes its fixed wallets here only when TIPO_COBRANCA_CARTEIRA is 0; another
        // type uses the printed wallet of the row.
        m.Carteira = u"CSB"_s;
    } else if (banco == 399 && registrada == 0 && tipoCarteira == 0) {
        m.Carteira = u"CNR"_s;
    } else {
        m.Carteira = q.s(u"CARTEIRA_IMPRESSAO"_s);
    }
    // 16. Amounts.
    const double valor = q.n(u"VALOR"_s);
    m.ValorDocumento = moeda(valor);
    const QString& metodo = e.Metodo_Faturamento;
    if (opcaoNao2) {
        // These three methods state the discount as an abatement, and only METODO_E gives it a
        // date. The other methods state it as a discount with its limit date.
        if (metodo == u"METODO_C" || metodo == u"METODO_H" || metodo == u"METODO_E") {
            m.ValorAbatimento = moeda(q.n(u"VALOR_DESCONTO"_s));
            if (metodo == u"METODO_E")
                m.DataAbatimento = q.d(u"DATA_DESCONTO"_s);
        } else {
            m.DataDesconto = q.d(u"DATA_DESCONTO"_s);
            m.ValorDesconto = moeda(q.n(u"VALOR_DESCONTO"_s));
        }
        // Under METODO_C the column is a percentage per day: 0.2 on a value of 1500 gives 3.00.
        // Otherwise it is already an amount.
        m.ValorMoraJuros = moeda(e.Calculo_Mora == u"METODO_C" ? q.n(u"MORA_DIARIA"_s) / 100.0 * valor
                                                                : q.n(u"MORA_DIARIA"_s));
    }
    // 17.
    m.GeraObsevacaoPadraoVariaveis = 0;
    // Emptied first because the steps below only append; a reused model would otherwise keep the
    // lines of its previous title.
    m.Instrucoes = QStringList();
    // 18. Observation template of the account or bank.
    QString observacao;
    bool temObservacao = false;
    // The template is looked up for the correspondent bank when there is one, and otherwise for
    // the title's bank. Without a lookup function the row is empty and no observation is added.
    const LinhaColunas obsLinha =
        e.observacaoBanco ? e.observacaoBanco(conta.BancoCorrespondente.isEmpty() ? e.Codigo_Banco
                                                                                  : conta.BancoCorrespondente.text().toDouble(),
                                              q.v(u"SEQ_CONTA_CORRENTE_DEFAULT"_s))
                          : LinhaColunas();
    const Colunas obs(obsLinha);
    if (!obs.nulo(u"OBSERVACAO_BOLETO"_s)) {
        if (!correspondente320)
            adiciona(m, u"  "_s);
        m.GeraObsevacaoPadraoVariaveis = obs.i(u"GERAR_OBS_PADRAO_VARIAVEIS"_s);
        const ObservacaoBoleto trocada = TrocaTagsObservacao(obs.s(u"OBSERVACAO_BOLETO"_s), e.titulo,
                                                             m.GeraObsevacaoPadraoVariaveis, e.OpcaoValor,
                                                             e.numeroNota, e.numeroPedido);
        observacao = trocada.texto;
        r.ObservacaoValorAbatimento = trocada.ObservacaoValorAbatimento;
        r.ObservacaoDiasProtesto = trocada.ObservacaoDiasProtesto;
        adiciona(m, observacao);
        // Marks that a template was found, even if its text ended up blank; the fixed lines of
        // METODO_E are then left out.
        temObservacao = true;
    }
    // Returns the template as stored, with its tags unreplaced.
    r.V_ObservacaoBoleto = obs.s(u"OBSERVACAO_BOLETO"_s);
    // 19.
    const QString especie = q.s(u"ESPECIE_BOLETO"_s).trimmed();
    // Another species leaves the model's current one, and the billing methods below may still
    // replace it with edFatura.
    if (especie == u"DM")
        m.EspecieDocumento = edDuplicataMercantil;
    else if (especie == u"DMI")
        m.EspecieDocumento = edDuplicataMercantialIndicacao;
    // 20. Fixed instructions by billing method.
    const QString multa = numeroTexto(q.n(u"MULTA"_s));
    if (metodo == u"METODO_B" && q.i(u"EMPRESA_LOCAL"_s) == 1) {
        adiciona(m, u"  "_s);
        if (!e.laser) {
            // Exactly 300 falls under the 20-day line; only a larger value gets 5 days.
            adiciona(m, valor > 300 ? u"PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"_s
                                    : u"PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"_s);
            adiciona(m, u"  "_s);
        }
        adiciona(m, u"C.N.P.J./CEDENTE - "_s + ced.s(u"CGC"_s));
        adiciona(m, u"  "_s);
        // These two blank lines take the place of the spacer and the observation, so the customer
        // and invoice line keeps its position in the list.
        if (!temObservacao) {
            adiciona(m, u"  "_s);
            adiciona(m, u"  "_s);
        }
        adiciona(m, u"("_s + q.s(u"CODIGO_CLIENTE_REPRESENTANTE"_s) + u") (NF: "_s
                        + QString::number(std::llround(q.n(u"NOTA_SAIDA"_s))) + u")"_s);
    } else if (metodo == u"METODO_E" && !temObservacao) {
        // Bank 453 is tested before the correspondent, so it gets these lines even when the
        // correspondent is 320. Any other bank with correspondent 320 gets no fixed lines from
        // this method.
        if (banco == 453) {
            m.EspecieDocumento = edFatura;
            if (opcaoNao2)
                adiciona(m, u"Apos o vencimento cobrar "_s + multa + u"%"_s);
            adiciona(m, u"Sujeito a protesto apos 05 dias do vencimento"_s);
        } else if (!correspondente320 && e.laser) {
            // The laser path warns of protest before the payment-order line, and for bank 001 too.
            m.EspecieDocumento = edFatura;
            adiciona(m, u"Apos o vencimento cobrar "_s + multa + u"%"_s);
            if (r.ObservacaoDiasProtesto == 0)
                adiciona(m, u"Sujeito a protesto apos 03 dias do vencimento"_s);
            adiciona(m, u"***Ordem de pagamento nao quita o boleto***"_s);
        } else if (!correspondente320) {
            m.EspecieDocumento = edFatura;
            // Outside the laser path, bank 001 gets the species but none of the fixed lines.
            if (banco != 1) {
                if (opcaoNao2)
                    adiciona(m, u"Apos o vencimento cobrar "_s + multa + u"%"_s);
                adiciona(m, u"***Ordem de pagamento nao quita o boleto***"_s);
                if (r.ObservacaoDiasProtesto == 0)
                    adiciona(m, u"Sujeito a protesto apos 03 dias do vencimento"_s);
            }
        }
    } else if (metodo == u"METODO_H" && banco == 107) {
        m.EspecieDocumento = edFatura;
        // MULTA is the species' percentage: the line states the amount it comes to on the title.
        if (opcaoNao2)
            adiciona(m, u"Após o vencimento cobrar R$"_s
                            + formato(u",0.00"_s, Centavos(q.n(u"MULTA"_s) * valor / 100.0))
                            + u" diários, referentes a mora."_s);
        adiciona(m, u"Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."_s);
    }
    // 21.
    if (e.OpcaoValor == 2 && !e.laser) {
        // Appended after the billing method's lines, so the warning closes the instruction list.
        adiciona(m, u"ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO."_s);
        adiciona(m, u"VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."_s);
    }
    // 22. Payer.
    m.Sacado.Nome = q.s(u"NOME_CLIENTE"_s);
    // Only "F" marks a person, whose number is kept as the row has it; another value, or none, is
    // treated as a company.
    if (q.s(u"TIPO_INSCRICAO"_s) == u"F") {
        m.Sacado.TipoInscricao = tiPessoaFisica;
        m.Sacado.NumeroCPFCGC = q.s(u"CNPJ_CLIENTE"_s);
    } else {
        m.Sacado.TipoInscricao = tiPessoaJuridica;
        m.Sacado.NumeroCPFCGC = Numero15Digitos(q.s(u"CNPJ_CLIENTE"_s));
    }
    m.Sacado.Endereco().Rua = q.s(u"ENDERECO"_s);
    // The column may hold the CEP with its hyphen ("75900-000"): its eight digits are the CEP.
    m.Sacado.Endereco().CEP = SomenteDigitos(q.s(u"CEP"_s)).left(8);
    m.Sacado.Endereco().Bairro = q.s(u"BAIRRO"_s);
    m.Sacado.Endereco().Cidade = q.s(u"CIDADE"_s);
    m.Sacado.Endereco().Estado = q.s(u"UF"_s).left(2);
    // 23. Only a boleto of the title's value states the abatement as a deduction: the open and the
    // updated values have it off already, and the bank would take it off again.
    m.DescontoAbatimento = Colunas({{u"X"_s, e.descontoAbatimentoBoleto}}).i(u"X"_s) == 1 && r.ObservacaoValorAbatimento == 0
                                   && e.OpcaoValor == 0
                               ? moeda(q.n(u"DESCONTO_ABATIMENTO"_s))
                               : Currency();
    // 24. Guarantor.
    if (!e.Banco_Correspondente.isNull() || q.i(u"IMPRIME_SACADOR_AVALISTA"_s) == 1) {
        m.SacadoAvalista().Nome = q.s(u"SACADOR_AVALISTA"_s);
        // The guarantor's own number comes first; when it is empty the title row's CNPJ column
        // takes its place.
        m.SacadoAvalista().NumeroCPFCGC = !q.s(u"SACADOR_AVALISTA_CNPJ"_s).isEmpty()
                                            ? FormataDocumentoAvalista(q.s(u"SACADOR_AVALISTA_CNPJ"_s))
                                            : FormataDocumentoAvalista(q.s(u"CNPJ"_s));
    }
    // 25.
    if (e.imprimeComprovanteEntrega)
        m.ImprimeComprovanteEntrega = e.imprimeComprovanteEntrega->toInt() == 1 ? aSim : aNao;
    // 26. The laser path prints at once: nothing is stored, so nothing is worked out for it.
    if (e.laser)
        return r;
    // A typed line encodes the bank, the due date and the amount, so it is requested only after
    // the steps that set them. Its dots and spaces are dropped below, leaving the digits.
    const QString impressa = m.CodigoBarra().LinhaDigitavel();
    for (const QChar c : impressa)
        if (c.isDigit())
            r.linhaDigitavel += c;
    r.localPagamento = m.LocalPagamento.text().left(70);
    // 27.
    if (!observacao.trimmed().isEmpty()) {
        // A non-blank observation supplies these lines alone; the fixed instructions stay in the
        // model's list and are not copied here.
        r.linhasInstrucao = LinhasInstrucaoObservacao(observacao);
    } else {
        // Without an observation the first eight instructions are used, cut at 70 characters, and
        // missing ones become empty, so both branches return eight lines.
        for (int i = 0; i < 8; ++i)
            r.linhasInstrucao << (i < m.Instrucoes.size() ? m.Instrucoes.at(i).left(70) : QString());
    }
    return r;
}
