/*
 * Turns a slip written as JSON into a TkqTitulo and gives back the calculated numbers and printed
 * texts as JSON, optionally writing the PDF too. Reading is driven by tables: leObjeto looks up
 * each key in a list of Campo entries, whose function converts and stores the value, and nested
 * objects go through leObjeto again. An unknown key or a value of the wrong kind throws a
 * KorvaError with the dotted path, such as Cedente.ContaBancaria.Banco.Codigo. CalculaBoletoJson
 * reads the title first, takes its check digit and bar code, and then has the bank's rule rewrite
 * the printed texts.
 */
#include "boleto/BoletoJson.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"
#include "boleto/kqCobranca.h"
#include "platform/core/Errors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <iterator>
#include <span>
#include <string_view>

namespace {

/// motivo, when given, says what is wrong with a value that reads well.
[[noreturn]] void valorInvalido(const QString& caminho, const QJsonValue& v, const char* motivo = nullptr)
{
    // A QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the two brackets are cut off again: ["abc"] becomes "abc", quotes included.
    const QByteArray texto = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    QString mensagem = QStringLiteral("Valor inválido para %1: %2").arg(caminho, QString::fromUtf8(texto));
    if (motivo)
        mensagem += QStringLiteral(" (%1)").arg(QString::fromUtf8(motivo));
    throw KorvaError(mensagem);
}

// Numbers are refused, not converted, so a code such as "0123" has to come as text and keeps its
// leading zero.
QString texto(const QJsonValue& v, const QString& caminho)
{
    if (!v.isString())
        valorInvalido(caminho, v);
    return v.toString();
}

// Accepts a plain day of 10 characters (2024-05-31) or a day with time of 19
// (2024-05-31T10:30:00). Null gives an invalid QDateTime, which is how a caller clears a date.
QDateTime dataHora(const QJsonValue& v, const QString& caminho)
{
    if (v.isNull())
        return QDateTime();
    const QString s = texto(v, caminho);
    // The length picks the form. A 10-character text that is no real day, such as 2024-02-30,
    // falls through to the error at the end, and so does a time with a zone or fractions of a
    // second, because it is longer than 19.
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d.startOfDay(); // a day whose midnight a daylight-saving change skipped still counts
    } else if (const QDateTime dt = QDateTime::fromString(s, Qt::ISODate); dt.isValid() && s.size() == 19) {
        return dt;
    }
    valorInvalido(caminho, v);
}

// An amount is money: whole cents and never below zero. The model keeps four decimals for the bank
// rules' own arithmetic; what a caller writes is taken only when it says exactly what is charged.
Currency confereValor(const Currency& c, const QString& caminho, const QJsonValue& v)
{
    if (c.units() < 0)
        valorInvalido(caminho, v, "o valor deve ser positivo");
    // Units are ten-thousandths, so a cent is 100 of them: 1.50 is 15000 units and passes, while
    // 1.505 is 15050 and leaves 50, so it is refused. Zero passes both checks.
    if (c.units() % 100 != 0)
        valorInvalido(caminho, v, "no máximo duas casas decimais");
    return c;
}

// Takes an amount as text or as a number, and both end in Currency::parse and confereValor. Text
// that does not parse is not a number either, so it drops to the error at the end.
Currency valor(const QJsonValue& v, const QString& caminho)
{
    if (v.isString())
        if (const auto c = Currency::parse(v.toString()))
            return confereValor(*c, caminho, v);
    if (v.isDouble() && std::isfinite(v.toDouble()) && std::abs(v.toDouble()) < 1e14) {
        // The shortest decimal text that reads back as the same double is the number as it was
        // written (1234567.89, not 1234567.8899999999): read that text as the string form is read,
        // so every amount written with at most four decimals is taken exactly.
        char buffer[64];
        const auto [fim, erro] = std::to_chars(std::begin(buffer), std::end(buffer), v.toDouble(), std::chars_format::fixed);
        // A tiny number such as 1e-300 needs more than 64 characters in fixed notation; to_chars
        // then reports an error and the value is refused. The buffer has no terminating zero,
        // hence the explicit length.
        if (erro == std::errc())
            if (const auto c = Currency::parse(QString::fromLatin1(buffer, fim - buffer)))
                return confereValor(*c, caminho, v);
    }
    valorInvalido(caminho, v);
}

int inteiro(const QJsonValue& v, const QString& caminho)
{
    // The default of 0.5 is returned for anything that is not a number, so such a value fails the
    // whole-number test as well.
    const double d = v.toDouble(0.5);
    // 3.0 is accepted and 3.5 is not. The bound of 2e9 lies below the largest 32-bit int,
    // 2147483647, which keeps the conversion below within range.
    if (!v.isDouble() || d != std::trunc(d) || std::abs(d) > 2e9)
        valorInvalido(caminho, v);
    return int(d);
}

// Takes true and false alone; 0, 1 and "true" are refused.
bool booleano(const QJsonValue& v, const QString& caminho)
{
    if (!v.isBool())
        valorInvalido(caminho, v);
    return v.toBool();
}

// One entry that is not text rejects the whole list; the error gives the list's path and the
// offending entry. An empty array gives an empty list.
QStringList linhas(const QJsonValue& v, const QString& caminho)
{
    if (!v.isArray())
        valorInvalido(caminho, v);
    QStringList out;
    for (const QJsonValue& linha : v.toArray())
        out << texto(linha, caminho);
    return out;
}

// The position of the name becomes the enumerator's value, so the list must follow the enum's
// order, counted from zero without gaps. The comparison is case-sensitive, and an unknown name is
// an error, never a default.
template <typename E>
E enumeracao(std::span<const std::string_view> nomes, const QJsonValue& v, const QString& caminho)
{
    const QString s = texto(v, caminho);
    for (std::size_t i = 0; i < nomes.size(); ++i)
        if (s == QLatin1String(nomes[i].data(), qsizetype(nomes[i].size())))
            return E(i);
    valorInvalido(caminho, v);
}

// One key of an object: how its value is read into the model.
template <typename T>
struct Campo
{
    const char* chave;
    // A plain function pointer, so both the campo templates below and lambdas without captures fit
    // in the tables.
    void (*le)(T& alvo, const QJsonValue& v, const QString& caminho);
};

// Declared ahead of its definition because the lambdas in the tables call it for nested objects.
template <typename T>
void leObjeto(T& alvo, const QJsonValue& v, const QString& caminho, std::span<const Campo<T>> campos);

// M is a pointer to the member to fill. The type of alvo is deduced from the table the function is
// put in, so one template serves the address, account, person and title alike.
template <auto M>
void campoTexto(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    alvo.*M = texto(v, caminho);
}
template <auto M>
void campoData(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    alvo.*M = dataHora(v, caminho);
}
template <auto M>
void campoValor(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    alvo.*M = valor(v, caminho);
}
template <auto M>
void campoInteiro(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    alvo.*M = inteiro(v, caminho);
}
template <auto M>
void campoBooleano(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    alvo.*M = booleano(v, caminho);
}
// The enum type is taken from the member itself, so an entry has to pair a member with the name
// list of that same enum; nothing here checks that the two belong together.
template <auto M, const auto& Nomes>
void campoEnum(auto& alvo, const QJsonValue& v, const QString& caminho)
{
    using E = std::remove_cvref_t<decltype(alvo.*M)>;
    alvo.*M = enumeracao<E>(Nomes, v, caminho);
}

// A bank's code is one to three digits; the model would keep the last three of a longer one.
QString codigoBanco(const QJsonValue& v, const QString& caminho)
{
    const QString codigo = texto(v, caminho);
    static const QRegularExpression kCodigo(QStringLiteral("^[0-9]{1,3}$"));
    if (!kCodigo.match(codigo).hasMatch())
        valorInvalido(caminho, v, "o código do banco tem de um a três dígitos");
    return codigo;
}

// Has a reader of its own because two shapes are allowed, and both pass through codigoBanco.
void banco(TkqContaBancaria& conta, const QJsonValue& v, const QString& caminho)
{
    // The bank nests as the model does ({"Codigo": "341"}); its code alone is accepted too.
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Checks for stray keys by hand, since this object has no Campo table and leObjeto never
        // sees it.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != QLatin1String("Codigo"))
                throw KorvaError(QStringLiteral("Chave desconhecida no boleto: %1.%2").arg(caminho, it.key()));
        // If Codigo is absent, value() gives an undefined value, which texto refuses; an empty
        // object is therefore an error and does not leave the bank unset.
        conta.Banco.SetCodigo(codigoBanco(o.value(QLatin1String("Codigo")), caminho + QLatin1String(".Codigo")));
        return;
    }
    conta.Banco.SetCodigo(codigoBanco(v, caminho));
}

const Campo<TkqEndereco> kEndereco[] = {
    {"Rua", &campoTexto<&TkqEndereco::Rua>},
    {"Numero", &campoTexto<&TkqEndereco::Numero>},
    {"Complemento", &campoTexto<&TkqEndereco::Complemento>},
    {"Bairro", &campoTexto<&TkqEndereco::Bairro>},
    {"Cidade", &campoTexto<&TkqEndereco::Cidade>},
    {"Estado", [](TkqEndereco& e, const QJsonValue& v, const QString& c) { e.Estado = texto(v, c); }},
    {"CEP", [](TkqEndereco& e, const QJsonValue& v, const QString& c) { e.CEP = texto(v, c); }},
    {"EMail", &campoTexto<&TkqEndereco::EMail>},
};

const Campo<TkqContaBancaria> kConta[] = {
    {"Banco", &banco},
    {"CodigoAgencia", &campoTexto<&TkqContaBancaria::CodigoAgencia>},
    {"DigitoAgencia", &campoTexto<&TkqContaBancaria::DigitoAgencia>},
    {"PostoAgencia", &campoTexto<&TkqContaBancaria::PostoAgencia>},
    {"NumeroConta", &campoTexto<&TkqContaBancaria::NumeroConta>},
    {"DigitoConta", &campoTexto<&TkqContaBancaria::DigitoConta>},
    {"BancoCorrespondente", &campoTexto<&TkqContaBancaria::BancoCorrespondente>},
    {"CodigoAgenciaCorrespondente", &campoTexto<&TkqContaBancaria::CodigoAgenciaCorrespondente>},
    {"DigitoAgenciaCorrespondente", &campoTexto<&TkqContaBancaria::DigitoAgenciaCorrespondente>},
    {"NumeroContaCorrespondente", &campoTexto<&TkqContaBancaria::NumeroContaCorrespondente>},
    {"DigitoContaCorrespondente", &campoTexto<&TkqContaBancaria::DigitoContaCorrespondente>},
    {"CIP", &campoTexto<&TkqContaBancaria::CIP>},
    {"NomeCliente", &campoTexto<&TkqContaBancaria::NomeCliente>},
    {"TipoConta", &campoTexto<&TkqContaBancaria::TipoConta>},
    {"UsoBanco", &campoTexto<&TkqContaBancaria::UsoBanco>},
    {"TipoContrato", &campoTexto<&TkqContaBancaria::TipoContrato>},
    {"NumeroContrato", &campoTexto<&TkqContaBancaria::NumeroContrato>},
    {"DigitoContrato", &campoTexto<&TkqContaBancaria::DigitoContrato>},
    {"ImprimirDigitoBoleto", &campoInteiro<&TkqContaBancaria::ImprimirDigitoBoleto>},
    {"NossoNumeroRegraPadrao", &campoInteiro<&TkqContaBancaria::NossoNumeroRegraPadrao>},
    {"BoletoResponsabilidade", &campoTexto<&TkqContaBancaria::BoletoResponsabilidade>},
};

// The address and account entries hand their part of the person to leObjeto along with its own
// table, so those two tables must stand above this one.
const Campo<TkqPessoa> kPessoa[] = {
    {"TipoInscricao", &campoEnum<&TkqPessoa::TipoInscricao, kNomesTipoInscricao>},
    {"NumeroCPFCGC", &campoTexto<&TkqPessoa::NumeroCPFCGC>},
    {"Nome", &campoTexto<&TkqPessoa::Nome>},
    {"EnderecoCedente", &campoTexto<&TkqPessoa::EnderecoCedente>},
    {"RazaoSocial", &campoTexto<&TkqPessoa::RazaoSocial>},
    {"Endereco", [](TkqPessoa& p, const QJsonValue& v, const QString& c) { leObjeto<TkqEndereco>(p.Endereco(), v, c, kEndereco); }},
    {"ContaBancaria",
     [](TkqPessoa& p, const QJsonValue& v, const QString& c) { leObjeto<TkqContaBancaria>(p.ContaBancaria(), v, c, kConta); }},
};

// The beneficiary's own keys; the others are those of any person.
const Campo<TkqCedente> kCedente[] = {
    {"CodigoConvenio", &campoTexto<&TkqCedente::CodigoConvenio>},
    {"IdentificacaoEmpresa", &campoTexto<&TkqCedente::IdentificacaoEmpresa>},
    {"CodigoEmpresaBanco", &campoTexto<&TkqCedente::CodigoEmpresaBanco>},
    {"CodigoCedente", &campoTexto<&TkqCedente::CodigoCedente>},
    {"DigitoCodigoCedente", &campoTexto<&TkqCedente::DigitoCodigoCedente>},
    {"LinhaDigitavelRecibPagador", &campoTexto<&TkqCedente::LinhaDigitavelRecibPagador>},
    {"Cedente7posicoes", &campoBooleano<&TkqCedente::Cedente7posicoes>},
};

// The keys accepted at the top level. A new field needs an entry here whose reader suits the
// member's type; until then its key is rejected as unknown. The payer and the guarantor share the
// table for persons, while the beneficiary has its own.
const Campo<TkqTitulo> kTitulo[] = {
    {"TipoOcorrencia", &campoEnum<&TkqTitulo::TipoOcorrencia, kNomesTipoOcorrencia>},
    {"OcorrenciaOriginal", &campoTexto<&TkqTitulo::OcorrenciaOriginal>},
    {"MotivoRejeicaoComando", &campoTexto<&TkqTitulo::MotivoRejeicaoComando>},
    {"LocalPagamento", &campoTexto<&TkqTitulo::LocalPagamento>},
    {"Cedente", [](TkqTitulo& t, const QJsonValue& v, const QString& c) { leObjeto<TkqCedente>(t.Cedente, v, c, kCedente); }},
    {"Sacado", [](TkqTitulo& t, const QJsonValue& v, const QString& c) { leObjeto<TkqPessoa>(t.Sacado, v, c, kPessoa); }},
    {"SacadoAvalista",
     [](TkqTitulo& t, const QJsonValue& v, const QString& c) { leObjeto<TkqPessoa>(t.SacadoAvalista(), v, c, kPessoa); }},
    {"SeuNumero", &campoTexto<&TkqTitulo::SeuNumero>},
    {"NossoNumero", &campoTexto<&TkqTitulo::NossoNumero>},
    {"NumeroDocumento", &campoTexto<&TkqTitulo::NumeroDocumento>},
    {"Carteira", &campoTexto<&TkqTitulo::Carteira>},
    {"AceiteDocumento", &campoEnum<&TkqTitulo::AceiteDocumento, kNomesAceiteDocumento>},
    {"ImprimeComprovanteEntrega", &campoEnum<&TkqTitulo::ImprimeComprovanteEntrega, kNomesImprimeComprovanteEntrega>},
    {"ImprimeFichaRegistro", &campoEnum<&TkqTitulo::ImprimeFichaRegistro, kNomesImprimeFichaRegistro>},
    {"EspecieDocumento", &campoEnum<&TkqTitulo::EspecieDocumento, kNomesEspecieDocumento>},
    {"DataProcessamento", &campoData<&TkqTitulo::DataProcessamento>},
    {"DataDocumento", &campoData<&TkqTitulo::DataDocumento>},
    {"DataVencimento", &campoData<&TkqTitulo::DataVencimento>},
    {"DataOcorrencia", &campoData<&TkqTitulo::DataOcorrencia>},
    {"DataCredito", &campoData<&TkqTitulo::DataCredito>},
    {"DataAbatimento", &campoData<&TkqTitulo::DataAbatimento>},
    {"DataDesconto", &campoData<&TkqTitulo::DataDesconto>},
    {"DataMoraJuros", &campoData<&TkqTitulo::DataMoraJuros>},
    {"DataProtesto", &campoData<&TkqTitulo::DataProtesto>},
    {"DataBaixa", &campoData<&TkqTitulo::DataBaixa>},
    {"ValorDocumento", &campoValor<&TkqTitulo::ValorDocumento>},
    {"ValorDespesaCobranca", &campoValor<&TkqTitulo::ValorDespesaCobranca>},
    {"ValorAbatimento", &campoValor<&TkqTitulo::ValorAbatimento>},
    {"ValorDesconto", &campoValor<&TkqTitulo::ValorDesconto>},
    {"ValorMoraJuros", &campoValor<&TkqTitulo::ValorMoraJuros>},
    {"ValorIOF", &campoValor<&TkqTitulo::ValorIOF>},
    {"ValorOutrasDespesas", &campoValor<&TkqTitulo::ValorOutrasDespesas>},
    {"ValorOutrosCreditos", &campoValor<&TkqTitulo::ValorOutrosCreditos>},
    {"Instrucoes", [](TkqTitulo& t, const QJsonValue& v, const QString& c) { t.Instrucoes = linhas(v, c); }},
    {"EmissaoBoleto", &campoEnum<&TkqTitulo::EmissaoBoleto, kNomesEmissaoBoleto>},
    {"DescontoAbatimento", &campoValor<&TkqTitulo::DescontoAbatimento>},
    {"ValorCobrado", &campoValor<&TkqTitulo::ValorCobrado>},
    {"Parcela", &campoTexto<&TkqTitulo::Parcela>},
    {"TipoIdentificadorBoleto", &campoInteiro<&TkqTitulo::TipoIdentificadorBoleto>},
    {"CobrancaRegistrada", &campoInteiro<&TkqTitulo::CobrancaRegistrada>},
    {"DataJuliana", &campoTexto<&TkqTitulo::DataJuliana>},
    {"GeraObsevacaoPadraoVariaveis", &campoInteiro<&TkqTitulo::GeraObsevacaoPadraoVariaveis>},
};

// Returns the first entry with exactly this key, or null when there is none. The pointer refers
// into the table, which lives as long as the program.
template <typename T>
const Campo<T>* procura(std::span<const Campo<T>> campos, const QString& chave)
{
    for (const Campo<T>& c : campos)
        if (chave == QLatin1String(c.chave))
            return &c;
    return nullptr;
}

QString junta(const QString& caminho, const QString& chave)
{
    // The outermost object has an empty path, so its keys appear without a leading dot: Cedente,
    // then Cedente.Nome.
    return caminho.isEmpty() ? chave : caminho + u'.' + chave;
}

// Writes straight into alvo, so keys read before an error stay stored, and members whose keys are
// absent keep the value they had. QJsonObject yields its keys sorted, not as written, so no reader
// may count on another key having come first.
template <typename T>
void leObjeto(T& alvo, const QJsonValue& v, const QString& caminho, std::span<const Campo<T>> campos)
{
    if (!v.isObject())
        valorInvalido(caminho, v);
    const QJsonObject obj = v.toObject();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString c = junta(caminho, it.key());
        if (const Campo<T>* campo = procura(campos, it.key())) {
            campo->le(alvo, it.value(), c);
            continue;
        }
        // The beneficiary is also a person, so a key missing from its own table is looked up among
        // those of a person; without this step Cedente.Nome would be rejected. Its own table is
        // searched first and would win if a key stood in both.
        if constexpr (std::is_same_v<T, TkqCedente>) {
            // The type is spelled out because it cannot be deduced when an array is converted to a
            // span.
            if (const Campo<TkqPessoa>* campo = procura<TkqPessoa>(kPessoa, it.key())) {
                campo->le(alvo, it.value(), c);
                continue;
            }
        }
        throw KorvaError(QStringLiteral("Chave desconhecida no boleto: %1").arg(c));
    }
}

// The printed texts as the generic layout sets them before the bank rewrites them.
TextosBoleto textosPadrao(const TkqTitulo& t, const QString& digitoNossoNumero)
{
    const auto& conta = t.Cedente.ContaBancaria();
    TextosBoleto x;
    // Bank 399 prints the beneficiary's code alone. For others the branch goes in front: branch
    // 1234 and code 56789 give 1234/56789.
    x.AAgenciaCodigoCedente = conta.Banco.Codigo() == u"399" ? t.Cedente.CodigoCedente.text()
                                                              : conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    // The check digit is added after a hyphen when the account's setting is exactly 1; other
    // values print the number bare.
    x.ANossoNumero = conta.ImprimirDigitoBoleto == 1 ? t.NossoNumero + u'-' + digitoNossoNumero : t.NossoNumero.text();
    x.ACarteira = t.Carteira;
    return x;
}

} // namespace

// Fills the title passed in and does not reset it first, so start from a fresh one unless older
// values are meant to remain. On an exception the title may be partly filled.
void LeTituloJson(const QByteArray& json, TkqTitulo& titulo)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw KorvaError(QStringLiteral("JSON do boleto inválido: %1 (posição %2)").arg(erro.errorString()).arg(erro.offset));
    if (!doc.isObject())
        throw KorvaError(QStringLiteral("JSON do boleto inválido: o boleto deve ser um objeto"));
    // The empty path marks the outermost object.
    leObjeto<TkqTitulo>(titulo, doc.object(), QString(), kTitulo);
}

QJsonObject CalculaBoletoJson(const QByteArray& json)
{
    TkqTitulo titulo;
    LeTituloJson(json, titulo);

    // A reference into titulo, valid while titulo lives.
    const TkqBanco& banco = titulo.Cedente.ContaBancaria().Banco;
    const QString dv = titulo.DigitoNossoNumero();
    const TkqCobCodBar codigo = titulo.CodigoBarra();
    // The default texts have to be in place before the bank's rule runs, since it receives them to
    // rewrite. textosPadrao sets three of them and leaves the type of document and the bank-use
    // text untouched.
    TextosBoleto textos = textosPadrao(titulo, dv);
    FormatarBoletoDoBanco(titulo, textos);

    QJsonObject out;
    out[QStringLiteral("Banco")] = CodigoClasseBanco(banco.Codigo());
    out[QStringLiteral("DigitoBanco")] = banco.Digito();
    // A bank without a registered rule gets null here in place of a name, so the key is present
    // either way.
    out[QStringLiteral("NomeBanco")] =
        findBankRuleForCode(CodigoClasseBanco(banco.Codigo())) ? QJsonValue(banco.Nome()) : QJsonValue(QJsonValue::Null);
    out[QStringLiteral("DigitoNossoNumero")] = dv;
    // The 44-digit code starts with bank (3), currency (1) and check digit (1), which puts the
    // due-date factor at index 5. Its 4 digits and the 10 of the amount follow, so the bank's free
    // field starts at 19.
    out[QStringLiteral("FatorVencimento")] = codigo.Codigo.mid(5, 4); // as the code carries it: 0000 without a due date
    out[QStringLiteral("CodigoBarra")] = codigo.Codigo;
    out[QStringLiteral("CampoLivre")] = codigo.Codigo.mid(19);
    out[QStringLiteral("LinhaDigitavel")] = codigo.LinhaDigitavel();
    out[QStringLiteral("ChaveASBACE")] = titulo.ChaveASBACE.text();
    out[QStringLiteral("AgenciaCodigoCedente")] = textos.AAgenciaCodigoCedente;
    out[QStringLiteral("NossoNumeroImpresso")] = textos.ANossoNumero;
    out[QStringLiteral("Carteira")] = textos.ACarteira;
    out[QStringLiteral("EspecieDocumento")] = textos.AEspecieDocumento;
    out[QStringLiteral("UsoBanco")] = textos.AUsoBanco;
    return out;
}

namespace {
// The name "-" means standard input, which is read to its end. A file that cannot be opened throws
// with the system's reason.
QByteArray leArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    const bool aberto = caminho == u"-" ? arquivo.open(stdin, QIODevice::ReadOnly) : arquivo.open(QIODevice::ReadOnly);
    if (!aberto)
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}
} // namespace

QByteArray CalculaBoletoJsonArquivo(const QString& caminho)
{
    return QJsonDocument(CalculaBoletoJson(leArquivo(caminho))).toJson(QJsonDocument::Indented);
}

// Returns the same JSON as CalculaBoletoJsonArquivo and writes the PDF to the path in pdf as well.
QByteArray GravaBoletoPdfJsonArquivo(const QString& caminho, const QString& pdf)
{
    // Read once and used twice: with "-" a second read of standard input would find nothing left.
    const QByteArray json = leArquivo(caminho);
    // Calculating first means that input which is refused throws before any PDF is written.
    const QByteArray resultado = QJsonDocument(CalculaBoletoJson(json)).toJson(QJsonDocument::Indented);
    // CalculaBoletoJson keeps its title to itself, so the same text is read again into one for the
    // PDF.
    TkqTitulo titulo;
    LeTituloJson(json, titulo);
    const TkqTitulo* titulos[] = {&titulo};
    GravaBoletosPDF(titulos, pdf);
    return resultado;
}
