/*
 * Registers boletos with a web service over HTTP and brings them back as PDFs, stored in the
 * database or written as one batch file. Registration turns the dataset rows into JSON, with
 * amounts in reais, posts the titles one at a time and stores the id the service returns. Printing
 * needs that id: it asks for the boleto's status, requests the print, takes a protocol from the
 * answer, waits a fixed time and downloads the PDF by that protocol. Requests go through
 * THTTPWSBoleto, which reads its settings on construction and throws ErroHTTPWSBoleto from status
 * 400 up. The datasets are walked in place, so the caller's current row moves.
 */
#include "boleto-issuing/ClienteWSBoleto.h"

#include "boleto-issuing/FMXUtils.h"
#include "boleto-issuing/TF_eDocImpressaoBoletoSql.h"
#include "boleto-issuing/UDeDadosParaJSON.h"
#include "boleto-issuing/WSBoletoSql.h"
#include "framework/routines/Cotacao.h"
#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/OutputFile.h"
#include "platform/core/SecretSetting.h"
#include "platform/core/Wait.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Paths joined to a configured base address. The first three go with EnderecoServico; the last
// goes with EnderecoImpressao and ends in a slash because the protocol is appended to it.
constexpr auto kCaminhoLote = "/api/v1/boletos/lote";
constexpr auto kCaminhoSituacao = "/api/v1/boletos";
constexpr auto kCaminhoSolicitaImpressao = "/api/v1/boletos/impressao/lote";
constexpr auto kCaminhoBaixaImpressao = "/api/v1/boletos/impressao/lote/";

// Reads one setting from the database by name. A missing row gives an empty string, not an error,
// so the code that uses the value decides whether it is required.
QString configuracao(const char* nome)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(SqlWSBoleto::kConfiguracao));
    q.ParamByName(u"NAME"_s).setAsString(QString::fromLatin1(nome));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

bool enderecoLocal(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress endereco(host);
    return !endereco.isNull() && endereco.isLoopback();
}

// Gives a fixed text for the error, so that the address in Qt's own error string is not shown.
// Codes without a text of their own show their number: UnknownNetworkError gives "erro de rede
// 99".
QString falhaRede(QNetworkReply::NetworkError erro)
{
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError: return u"conexão recusada"_s;
    case QNetworkReply::HostNotFoundError: return u"endereço não encontrado"_s;
    case QNetworkReply::RemoteHostClosedError: return u"conexão encerrada pelo serviço"_s;
    case QNetworkReply::SslHandshakeFailedError: return u"certificado ou conexão segura recusados"_s;
    default: return u"erro de rede %1"_s.arg(int(erro));
    }
}

// Parses a service answer that must be a JSON object. An empty body, broken JSON or a top-level
// array throws KorvaError, which the handlers for ErroHTTPWSBoleto in this code do not catch.
QJsonObject leObjeto(const QString& texto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(TFMXUtils::ReplaceHexToString(texto).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw KorvaError(u"A resposta do serviço de boletos não é um objeto JSON válido."_s);
    return doc.object();
}

// For status answers, where _dados is an array. In the registration and print answers it is an
// object, read by the functions further down. A missing _dados, or one of another type, gives an
// empty array, which callers treat as nothing found.
QJsonArray dadosArray(const QJsonObject& resposta)
{
    return resposta.value(u"_dados"_s).toArray();
}

// Boletos the service failed or refused have nothing to print.
bool situacaoImprimivel(const QString& situacao)
{
    const QString s = situacao.toUpper();
    return s != u"FALHA"_s && s != u"REJEITADO"_s;
}

void aviso(const QString& texto)
{
    MessageDlg(texto, DialogKind::Warning, {DialogButton::Ok});
}

void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
}

// Shows the general warning, then the service's reason, and leaves through Abort. Control does not
// come back to the caller's loop, so the rows after the failed one are not processed.
[[noreturn]] void falhaImpressao(const QString& motivo)
{
    aviso(u"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."_s);
    erro(motivo);
    Abort();
}

// Runs a query with the title as its one parameter and returns a column of the first row, counted
// from 0; no row gives an empty string. The column argument lets one query serve two tags:
// kClienteAgenteTitulo gives the client in column 0 and the agent in column 1.
QString textoLookup(const char* sql, const QString& parametro, double titulo, int coluna = 0)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(sql));
    q.ParamByName(parametro).setAsFloat(titulo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(coluna).AsString();
}

// The current row with its amounts in reais: a title in another currency at the quotation of dataBase, as
// the boleto engine converts it; a day without that quotation refuses the title.
LinhaColunas emReais(const DataSet& dados, const QDate& dataBase)
{
    // Keys are upper case, so a lookup such as VALOR does not depend on how the database spells
    // the column.
    LinhaColunas linha;
    for (int i = 0; i < dados.FieldCount(); ++i)
        linha.insert(dados.Fields(i).FieldName.toUpper(), dados.Fields(i).Value());
    // A title already in the national currency returns before FatorCotacao is called, so it needs
    // no quotation for the day.
    const qint64 indice = dados.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    const qint64 nacional = dados.FieldByName(u"MOEDA_NACIONAL"_s).AsInteger();
    if (indice == nacional)
        return linha;
    // The request carries no daily interest: how it is computed makes no difference here.
    return LinhaEmReais(linha, FatorCotacao(indice, nacional, dataBase), QString());
}

// montantes: the row with its amounts in reais.
QString observacaoComTags(const DataSet& linha, const LinhaColunas& montantes, Query& obs)
{
    // The query object is shared by all titles of a run, so it is closed before its parameters
    // change and reopened for this row's account and bank.
    obs.Close();
    obs.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(linha.FindField(u"SEQ_CONTA_CORRENTE_DEFAULT"_s)->Value());
    obs.ParamByName(u"BANCO"_s).setValue(linha.FindField(u"CODIGO_BANCO"_s)->Value());
    obs.Open();
    QString texto = obs.IsEmpty() ? QString() : obs.FindField(u"OBSERVACAO_BOLETO"_s)->AsString();
    const double titulo = linha.FindField(u"SEQUENCIAL_TITULO_RECEBER"_s)->AsFloat();
    // Replaces a tag in the text, matched exactly, including case. The value comes as a function
    // so that its lookup runs only when the tag is present; a text without tags costs no further
    // query.
    const auto troca = [&](const QString& tag, const std::function<QString()>& valor) {
        if (!texto.contains(tag))
            return;
        try {
            texto.replace(tag, valor());
        } catch (const std::exception&) {
            // A lookup that fails leaves the text as it was.
        }
    };
    // Amounts come from the converted row, not from the dataset, so a title in another currency
    // shows reais in its messages. A missing column reads as 0.
    const auto numero = [&](const char* coluna) { return montantes.value(QString::fromLatin1(coluna)).toDouble(); };
    troca(u"<numero nota>"_s, [&] { return textoLookup(SqlImpressaoBoleto::kNumeroNota, u"TITULO"_s, titulo); });
    troca(u"<numero pedido>"_s, [&] { return textoLookup(SqlImpressaoBoleto::kNumeroPedido, u"TITULO"_s, titulo); });
    troca(u"<codigo cliente>"_s, [&] { return textoLookup(SqlWSBoleto::kClienteAgenteTitulo, u"TITULO"_s, titulo, 0); });
    troca(u"<codigo agente>"_s, [&] { return textoLookup(SqlWSBoleto::kClienteAgenteTitulo, u"TITULO"_s, titulo, 1); });
    // Zero or a negative amount removes the tag and leaves no sentence about the discount; the
    // protest days below follow the same rule.
    troca(u"<valor abatimento>"_s, [&] {
        const double abatimento = numero("DESCONTO_ABATIMENTO");
        return abatimento > 0 ? u" Conceder Abatimento de R$"_s + DisplayFormat::formatFloat(u",0.00"_s, abatimento)
                                    + u" sobre o Valor do Título"_s
                              : QString();
    });
    troca(u"<valor_multa>"_s, [&] { return DisplayFormat::formatFloat(u"####0.00"_s, numero("VALOR_MULTA")); });
    troca(u"<dias protesto>"_s, [&] {
        const double dias = numero("DIAS_PROTESTO");
        return dias > 0 ? u"Sujeito a Protesto após "_s + DisplayFormat::floatToStr(dias) + u" dias do Vencimento"_s
                        : QString();
    });
    return texto;
}

} // namespace

// Returns the token from the setting kToken or the file setting kTokenArquivo. When neither gives
// one it throws, and the message names the two settings without any value.
QString TokenWSBoleto()
{
    using namespace ConfiguracaoWSBoleto;
    if (const auto token = secretSetting(kToken, kTokenArquivo))
        return *token;
    throw KorvaError(u"O token do serviço de boletos não está configurado (%1 ou %2)."_s.arg(
        QString::fromLatin1(kToken), QString::fromLatin1(kTokenArquivo)));
}

// Settings and network access of one client. The values are read once in the constructor, so a
// setting changed later takes effect in the next client created.
struct THTTPWSBoleto::Impl
{
    QString servico;
    QString impressao;
    QByteArray cnpjSH;
    QByteArray token;
    QByteArray cnpjCedente;
    // Milliseconds. This value stands unless the constructor finds a whole number of seconds above
    // 0.
    int tempoLimiteMs = 60000;
    QNetworkAccessManager rede;

    // Checks the base address at each use, not on construction, so a client that registers titles
    // works without a print address. It must have a host and an http or https scheme, with http
    // accepted for local hosts alone. nomeConfiguracao only serves to name the setting in the
    // error messages.
    QString endereco(const QString& base, const char* nomeConfiguracao, const QString& caminho) const
    {
        const QString nome = QString::fromLatin1(nomeConfiguracao);
        if (base.isEmpty())
            throw KorvaError(u"O endereço do serviço de boletos não está configurado (%1)."_s.arg(nome));
        const QUrl url(base);
        const QString esquema = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (esquema != u"https"_s && esquema != u"http"_s))
            throw KorvaError(u"O endereço do serviço de boletos em %1 não é válido."_s.arg(nome));
        // The token and the CNPJs go in the headers: plain HTTP would show them to anyone on the way.
        if (esquema == u"http"_s && !enderecoLocal(url))
            throw KorvaError(
                u"O endereço do serviço de boletos em %1 usa http sem criptografia; use https."_s.arg(nome));
        // Plain joining: the paths begin with a slash, so the configured base is expected without
        // one at its end.
        return base + caminho;
    }

    // One body in two forms: the raw bytes for PDFs, which decoding to text would damage, and the
    // decoded text for JSON.
    struct Resposta
    {
        QByteArray corpo;
        QString texto;
    };

    // Sends one request and waits for its end: GET when corpo is null, POST otherwise. status is
    // set before the check for 400 and above, so it also holds the code when ErroHTTPWSBoleto is
    // thrown; a failure without an HTTP answer leaves it as it was.
    Resposta envia(const QString& url, const QByteArray* corpo, int& status)
    {
        const QUrl destino(url);
        QNetworkRequest pedido(destino);
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        pedido.setRawHeader("cnpj-sh", cnpjSH);
        pedido.setRawHeader("token-sh", token);
        pedido.setRawHeader("cnpj-cedente", cnpjCedente);
        // A redirect could carry the headers elsewhere, over plain HTTP too: none is followed.
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Qt aborts the request when no data moves for this long, so a slow download that keeps
        // receiving is not cut off. The abort arrives below as a cancelled operation.
        pedido.setTransferTimeout(tempoLimiteMs);
        // Set for each request because the manager is reused: a local destination goes direct,
        // while others get the application's default proxy.
        rede.setProxy(enderecoLocal(destino) ? QNetworkProxy(QNetworkProxy::NoProxy) : QNetworkProxy());
        // deleteLater is the deleter, so the reply is released through the event loop on each way
        // out, exceptions included.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> resposta(
            corpo ? rede.post(pedido, *corpo) : rede.get(pedido), [](QNetworkReply* r) { r->deleteLater(); });
        // The check comes first because a reply that has already finished would not emit finished
        // again, and the loop would not end. User input is held back while waiting, so the user
        // cannot start the same action twice; other events still run.
        if (!resposta->isFinished()) {
            QEventLoop espera;
            QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
            espera.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const QVariant codigo = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status code means that no HTTP answer arrived: a timeout or a network failure.
        // Answers with an error status pass this test and are handled further down.
        if (!codigo.isValid()) {
            if (resposta->error() == QNetworkReply::OperationCanceledError
                || resposta->error() == QNetworkReply::TimeoutError)
                throw KorvaError(u"O serviço de boletos não respondeu em %1 s."_s.arg(tempoLimiteMs / 1000));
            // The reply's own text names the address: the settings stay out of messages and logs.
            throw KorvaError(u"Falha de comunicação com o serviço de boletos (%1)."_s.arg(falhaRede(resposta->error())));
        }
        status = codigo.toInt();
        Resposta r;
        r.corpo = resposta->readAll();
        const QString tipo = resposta->header(QNetworkRequest::ContentTypeHeader).toString();
        // Takes the charset from the content type: in application/json; charset="ISO-8859-1" the
        // text after the 8 characters of charset= is cut at the next semicolon and loses its
        // quotes, leaving ISO-8859-1. Without a charset, or with one Qt cannot decode, the body is
        // read as UTF-8.
        const qsizetype at = tipo.indexOf(u"charset="_s, 0, Qt::CaseInsensitive);
        const QByteArray charset =
            at >= 0 ? tipo.mid(at + 8).section(u';', 0, 0).remove(u'"').trimmed().toLatin1() : QByteArray("UTF-8");
        QStringDecoder decodificador(charset.constData());
        r.texto = decodificador.isValid() ? decodificador.decode(r.corpo) : QString::fromUtf8(r.corpo);
        if (status >= 400)
            throw ErroHTTPWSBoleto(status, r.texto);
        return r;
    }
};

// Throws when the token is missing, so a routine that creates its client first stops before it
// sends or changes anything.
THTTPWSBoleto::THTTPWSBoleto() : d(std::make_unique<Impl>())
{
    using namespace ConfiguracaoWSBoleto;
    d->servico = configuracao(kEnderecoServico);
    d->impressao = configuracao(kEnderecoImpressao);
    d->cnpjSH = configuracao(kCnpjSoftwareHouse).toLatin1();
    d->cnpjCedente = configuracao(kCnpjCedente).toLatin1();
    d->token = TokenWSBoleto().toLatin1();
    bool ok = false;
    // Seconds in the setting, milliseconds in the field: 30 becomes 30000. An empty, non-numeric,
    // zero or negative setting keeps the default.
    const int segundos = configuracao(kTempoLimite).toInt(&ok);
    if (ok && segundos > 0)
        d->tempoLimiteMs = segundos * 1000;
}

THTTPWSBoleto::~THTTPWSBoleto() = default;

QString THTTPWSBoleto::EnderecoServico(const QString& caminho) const
{
    return d->endereco(d->servico, ConfiguracaoWSBoleto::kEnderecoServico, caminho);
}

QString THTTPWSBoleto::EnderecoImpressao(const QString& caminho) const
{
    return d->endereco(d->impressao, ConfiguracaoWSBoleto::kEnderecoImpressao, caminho);
}

QString THTTPWSBoleto::Get(const QString& url)
{
    return d->envia(url, nullptr, ResponseCode).texto;
}

// Returns the body undecoded, as the PDF downloads need it.
QByteArray THTTPWSBoleto::GetBytes(const QString& url)
{
    return d->envia(url, nullptr, ResponseCode).corpo;
}

QString THTTPWSBoleto::Post(const QString& url, const QString& corpo)
{
    // Bodies travel in Latin-1, the single-byte code page the service is sent.
    const QByteArray bytes = corpo.toLatin1();
    // The pointer, not the content, selects POST, so an empty body is still posted.
    return d->envia(url, &bytes, ResponseCode).texto;
}

std::unique_ptr<THTTPWSBoleto> CriaHTTPWSBoleto()
{
    return std::make_unique<THTTPWSBoleto>();
}

// The answer counts as a success when _dados._sucesso has at least one entry. A missing or
// differently shaped part reads as an empty array and so gives ERRO.
QString SituacaoInclusaoWSBoleto(const QJsonObject& resposta)
{
    const QJsonArray sucesso = resposta.value(u"_dados"_s).toObject().value(u"_sucesso"_s).toArray();
    return sucesso.isEmpty() ? u"ERRO"_s : u"SUCESSO"_s;
}

QString IdIntegracaoWSBoleto(const QJsonObject& resposta)
{
    // Missing parts of the path do not throw: Qt gives an undefined value for them, and the id
    // ends up empty. The id may come as a string or as a number; 1234 and "1234" both give 1234.
    const QJsonValue id =
        resposta.value(u"_dados"_s).toObject().value(u"_sucesso"_s).toArray().at(0).toObject().value(u"idintegracao"_s);
    return id.isString() ? id.toString() : id.toVariant().toString();
}

// Takes the error object of the first failed entry and returns it as readable text, without the
// braces of the JSON.
QString MensagemErroWSBoleto(const QJsonObject& resposta)
{
    const QJsonValue erros = resposta.value(u"_dados"_s)
                                 .toObject()
                                 .value(u"_falha"_s)
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value(u"_erro"_s)
                                 .toObject()
                                 .value(u"erros"_s);
    const QString texto = TFMXUtils::ReplaceHexToString(TextoJSON(erros.toObject()));
    // The escapes give bytes; the service's texts are UTF-8 in them.
    auto decodificador = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Declared as QString because the decoding happens on this conversion; with auto, hasError
    // would be asked before anything was decoded. The bytes C3 A9 become é, while a lone E9 is
    // invalid UTF-8 and keeps the text as it was.
    QString utf8 = decodificador.decode(texto.toLatin1());
    if (decodificador.hasError())
        utf8 = texto;
    return utf8.remove(u'{').remove(u'}');
}

// The protocol identifies the requested print in the download address. Like the id, it may come as
// a string or a number, and is empty when absent.
QString ProtocoloImpressaoWSBoleto(const QJsonObject& resposta)
{
    const QJsonValue p = resposta.value(u"_dados"_s).toObject().value(u"protocolo"_s);
    return p.isString() ? p.toString() : p.toVariant().toString();
}

// Splits the note into at most 8 lines, each ending at a period and cut to 70 characters before
// the accents are removed. What follows the last period is not included: "Multa de 2%. Juros ao
// dia" gives the single line "Multa de 2%.". Line breaks are dropped first and do not separate
// lines.
QStringList LinhasMensagemWSBoleto(QString observacao)
{
    QStringList linhas;
    if (observacao.trimmed().isEmpty())
        return linhas;
    observacao.remove(u'\r').remove(u'\n');
    for (int i = 0; i < 8; ++i) {
        const qsizetype ponto = observacao.indexOf(u'.');
        if (ponto < 0)
            break;
        const QString linha = TFMXUtils::RemoveAcento(observacao.left(ponto + 1).trimmed().left(70));
        // Removes the whole sentence, including what the 70-character cut left out, so the
        // remainder does not start the next line.
        observacao.remove(0, ponto + 1);
        if (!linha.isEmpty())
            linhas << linha;
    }
    return linhas;
}

// Uses the DATA_BASE of the row itself for the quotation, unlike ImprimeBoletoWSBoleto, which
// receives one date for all rows.
LinhaColunas BoletoEmReaisWSBoleto(const DataSet& Q_Parametros)
{
    return emReais(Q_Parametros, Q_Parametros.FieldByName(u"DATA_BASE"_s).AsDateTime().date());
}

// Builds one array entry per row, in dataset order and with none left out; RegistraBoletosWSBoleto
// relies on this to pair entries with rows. The dataset is left at its end.
QString MontaJSONTituloWSBoleto(DataSet& Q_Parametros, Query& Q_Obs_Banco)
{
    QJsonArray titulos;
    for (Q_Parametros.First(); !Q_Parametros.Eof(); Q_Parametros.Next()) {
        const LinhaColunas titulo = BoletoEmReaisWSBoleto(Q_Parametros);
        QJsonObject o = JSONRegistroDeDados(Q_Parametros, ListaCamposTitulo(), titulo);
        const QStringList linhas = LinhasMensagemWSBoleto(observacaoComTags(Q_Parametros, titulo, Q_Obs_Banco));
        // Keys are numbered from 01 with two digits: the first line goes to TituloMensagem01 and
        // an eighth to TituloMensagem08.
        for (qsizetype i = 0; i < linhas.size(); ++i)
            o.insert(u"TituloMensagem%1"_s.arg(i + 1, 2, 10, QChar(u'0')), linhas.at(i));
        titulos.append(o);
    }
    return TFMXUtils::ReplaceHexToString(TextoJSON(titulos));
}

QString MontaJSONImpressaoWSBoleto(const DataSet& dados, const QStringList& ids)
{
    return TextoJSON(JSONImpressaoDeDados(dados, ListaCamposImpressao(), ids));
}

// Accepts a null log and then does nothing. The text is escaped, so a < or & in a service message
// appears as written instead of being read as markup.
void EscreveLogWSBoleto(QTextEdit* log, const QString& texto, const QColor& cor)
{
    if (!log)
        return;
    log->append(u"<b><span style=\"color:%1\">%2</span></b>"_s.arg(cor.name(), texto.toHtmlEscaped()));
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
}

// Sends the titles one by one, so a title the service refuses does not hold back the others. A
// network failure or an unreadable answer is not caught here and ends the run; ids stored up to
// that point were already written.
void RegistraBoletosWSBoleto(DataSet& Q_Parametros, Query& Q_Obs_Banco, QTextEdit* log)
{
    auto http = CriaHTTPWSBoleto();
    const QString url = http->EnderecoServico(QString::fromLatin1(kCaminhoLote));
    // All titles are converted and assembled before the first request, so a missing quotation for
    // one of them stops the run with nothing sent.
    const QString texto = MontaJSONTituloWSBoleto(Q_Parametros, Q_Obs_Banco);
    QJsonParseError erroLeitura{};
    const QJsonDocument lido = QJsonDocument::fromJson(texto.toUtf8(), &erroLeitura);
    if (erroLeitura.error != QJsonParseError::NoError || !lido.isArray())
        throw KorvaError(u"Os dados dos boletos não formam um JSON válido: %1"_s.arg(erroLeitura.errorString()));
    const QJsonArray titulos = lido.array();
    QStringList erros;
    QStringList sucessos;
    // Building the JSON left the dataset at its end. From here the array and the dataset advance
    // together: the third entry belongs to the third row, whose number and keys are used below.
    Q_Parametros.First();
    for (const QJsonValue& titulo : titulos) {
        const QString nossoNumero = Q_Parametros.FindField(u"NUMERO_TITULO_BANCO"_s)->AsString();
        try {
            // The service receives an array even for one title, hence the brackets around the
            // object.
            const QString corpo = TFMXUtils::ReplaceHexToString(u"["_s + TextoJSON(titulo.toObject()) + u"]"_s);
            const QJsonObject resposta = leObjeto(http->Post(url, corpo));
            if (http->ResponseCode == 200) {
                if (SituacaoInclusaoWSBoleto(resposta) == u"SUCESSO"_s) {
                    // Stores the id with the title at once, before the next one is sent, so a
                    // later failure does not lose it.
                    GravaIntegracaoWSBoleto(
                        IdIntegracaoWSBoleto(resposta),
                        Q_Parametros.FindField(u"SEQUENCIAL_TITULO_RECEBER"_s)->AsInteger(),
                        TipoRemessaConta(Q_Parametros.FindField(u"SEQ_CONTA_CORRENTE_DEFAULT"_s)->Value()));
                    sucessos << u"Boleto com título nosso número "_s + nossoNumero + u" foi incluído."_s;
                } else {
                    erros << u"Ocorreu um erro:"_s + MensagemErroWSBoleto(resposta);
                }
            }
        } catch (const ErroHTTPWSBoleto& e) {
            if (e.ErrorCode == 400) {
                if (log) {
                    erros << u"Boleto com o título nosso número "_s + nossoNumero + u" não foi incluído. "_s
                          << u"Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
                             u"Número. Campos Obrigatórios. "_s;
                } else {
                    ShowMessage(e.message());
                }
                aviso(u" Boleto "_s + nossoNumero + u" não Gerado, Verifique os campos Cedente Conta Número, "_s
                      + u"Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."_s);
            } else if (e.ErrorCode == 403) {
                if (log) {
                    erros << u"Boleto com título nosso número "_s + nossoNumero + u" não foi incluído."_s
                          << u"Número do Banco, Conta e/ou Dígito Verificador Inválidos. "_s;
                } else {
                    aviso(u" Boleto "_s + nossoNumero
                          + u" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "_s);
                }
            }
            // Other error statuses leave this title without an id; the next one is sent.
        }
        // Outside the try, so the row also advances after a refused title; otherwise the following
        // ids would be stored with the wrong titles.
        Q_Parametros.Next();
    }
    // Written after the loop, errors first and then successes, so the log does not follow the
    // order in which the titles were sent.
    for (const QString& linha : std::as_const(erros))
        EscreveLogWSBoleto(log, linha, QColor(Qt::red));
    for (const QString& linha : std::as_const(sucessos))
        EscreveLogWSBoleto(log, linha, QColor(Qt::darkGreen));
}

// Handles the titles one by one. Rows without an id, or whose id the service does not know, are
// skipped; a boleto in a failed state ends the whole run through falhaImpressao. HTTP errors are
// not caught and reach the caller.
void ImprimeBoletoWSBoleto(DataSet& Q_Solicita, const QDate& dataBase, const QString& sistemaOrigem,
                           const QString& tipo, const QString& justificativa)
{
    auto http = CriaHTTPWSBoleto();
    auto download = CriaHTTPWSBoleto();
    // These two kinds store the PDF in the database, and only they need the amount in reais.
    const bool grava = tipo == u"TITULOS_RECEBER"_s || tipo == u"E-DOC"_s;
    for (Q_Solicita.First(); !Q_Solicita.Eof(); Q_Solicita.Next()) {
        const Field* campoId = Q_Solicita.FindField(u"ID_INTEGRACAO_PLUGBOLETO"_s);
        if (!campoId || campoId->IsNull())
            continue;
        const QString id = campoId->AsString();
        // In reais before any request: a title refused for want of a quotation asks the service nothing.
        const double valor = grava ? emReais(Q_Solicita, dataBase).value(u"VALOR"_s).toDouble() : 0.0;
        const QString situacaoUrl = http->EnderecoServico(QString::fromLatin1(kCaminhoSituacao));
        const QJsonArray dados = dadosArray(leObjeto(http->Get(situacaoUrl + u"?IdIntegracao="_s + id)));
        if (dados.isEmpty())
            continue;
        const QJsonObject situacao = dados.at(0).toObject();
        if (!situacaoImprimivel(situacao.value(u"situacao"_s).toString()))
            falhaImpressao(situacao.value(u"motivo"_s).toString());
        const QString resposta = http->Post(http->EnderecoServico(QString::fromLatin1(kCaminhoSolicitaImpressao)),
                                            MontaJSONImpressaoWSBoleto(Q_Solicita, {id}));
        // The print answer is searched as text before it is parsed; on a failure the reason is
        // fetched with a second status request.
        if (resposta.contains(u"FALHA"_s)) {
            const QJsonArray falha = dadosArray(leObjeto(http->Get(situacaoUrl + u"?idIntegracao="_s + id)));
            falhaImpressao(falha.at(0).toObject().value(u"motivo"_s).toString());
        }
        const QString protocolo = ProtocoloImpressaoWSBoleto(leObjeto(resposta));
        // Time for the service to produce the PDF. The download is tried once afterwards, with no
        // polling.
        waiter().wait(5s);
        const QByteArray pdf =
            download->GetBytes(download->EnderecoImpressao(QString::fromLatin1(kCaminhoBaixaImpressao) + protocolo));
        if (!grava)
            continue;
        const double titulo = Q_Solicita.FindField(u"SEQUENCIAL_TITULO_RECEBER"_s)->AsFloat();
        // An E-DOC title that already has a stored boleto keeps it; TITULOS_RECEBER goes on to
        // store the new one.
        if (tipo == u"E-DOC"_s && !NaoExisteBoletoGravado(titulo))
            continue;
        TDadosBoleto dadosBoleto;
        dadosBoleto.sequencialTitulo = titulo;
        dadosBoleto.valorBoleto = valor;
        dadosBoleto.arquivoBoleto = pdf;
        // The date is the clock's current day, not dataBase: id 123 on 5 March 2024 gives
        // pb_05-03-2024_123.pdf.
        dadosBoleto.nomeArquivo = u"pb_%1_%2.pdf"_s.arg(localClock().now().date().toString(u"dd-MM-yyyy"_s), id);
        GravaBoletoWSBoleto(dadosBoleto, sistemaOrigem, justificativa);
    }
}

// Prints the whole dataset as one PDF and returns its path, or an empty string when there was
// nothing to print. Unlike ImprimeBoletoWSBoleto, it leaves out refused boletos and carries on
// with the rest.
QString ImprimeLoteWSBoleto(Query& Q_Solicita, const QString& modo, QTextEdit* log, const QString& pasta)
{
    // The program's folder is often not writable: the batch goes to the process's private temporary
    // folder (owner-only, removed at library exit), never the shared one where another user of the
    // machine could read it or plant a link under its fixed name.
    const QString destino = QDir(pasta.isEmpty() ? PastaTemporariaPrivada() : pasta)
                                .filePath(QString::fromLatin1(kArquivoLoteWSBoleto));
    auto http = CriaHTTPWSBoleto();
    try {
        // Reopened to read the ids as they are now, including any stored since the dataset was
        // first opened.
        Q_Solicita.Close();
        Q_Solicita.Open();
        QStringList ids;
        for (Q_Solicita.First(); !Q_Solicita.Eof(); Q_Solicita.Next()) {
            const Field* campo = Q_Solicita.FindField(u"ID_INTEGRACAO_PLUGBOLETO"_s);
            if (campo && !campo->IsNull())
                ids << TFMXUtils::ReplaceCommaText(campo->AsString());
        }
        // The loop ended past the last row; the print request further down is built from this
        // dataset.
        Q_Solicita.First();
        if (ids.isEmpty())
            return {};
        const QJsonArray dados = dadosArray(leObjeto(
            http->Get(http->EnderecoServico(QString::fromLatin1(kCaminhoSituacao)) + u"?IdIntegracao="_s + ids.join(u','))));
        if (dados.isEmpty())
            EscreveLogWSBoleto(log, u"Não foi possível solicitar os Boletos"_s, QColor(Qt::red));
        QStringList aceitos;
        // Keeps the ids the service reports as printable: of three boletos with one REJEITADO, two
        // go into the request. An empty answer therefore also ends at the return below.
        for (const QJsonValue& v : dados) {
            const QJsonObject o = v.toObject();
            if (situacaoImprimivel(o.value(u"situacao"_s).toString()))
                aceitos << o.value(u"idintegracao"_s).toVariant().toString();
        }
        if (aceitos.isEmpty())
            return {};
        const QString resposta = http->Post(http->EnderecoServico(QString::fromLatin1(kCaminhoSolicitaImpressao)),
                                            MontaJSONImpressaoWSBoleto(Q_Solicita, aceitos));
        const QString protocolo = ProtocoloImpressaoWSBoleto(leObjeto(resposta));
        waiter().wait(6s);
        const QByteArray pdf =
            http->GetBytes(http->EnderecoImpressao(QString::fromLatin1(kCaminhoBaixaImpressao) + protocolo));
        // The file name is fixed, so a new batch replaces the previous one in the same folder.
        // Removal comes after the download, and a failed request leaves the older file in place.
        QFile::remove(destino);
        OutputFile arquivo(destino);
        if (!arquivo.writeAll(pdf))
            throw KorvaError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(destino, arquivo.errorString()));
        // Any other mode just writes the file and leaves its use to the caller.
        if (modo == u"Print"_s)
            desktopShell().print(destino);
        else if (modo == u"Open"_s)
            desktopShell().open(destino);
        return destino;
    } catch (const ErroHTTPWSBoleto& e) {
        // These statuses warn the user and abort. Other HTTP errors return an empty path, which
        // the caller cannot tell from a batch with nothing to print.
        if (e.ErrorCode == 400 || e.ErrorCode == 401 || e.ErrorCode == 403 || e.ErrorCode == 404) {
            aviso(u"Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "_s);
            Abort();
        }
        return {};
    }
}

// Records the service's id for the title together with the account's remittance type. The print
// routines skip rows whose ID_INTEGRACAO_PLUGBOLETO is null.
void GravaIntegracaoWSBoleto(const QString& id, qint64 titulo, const QString& tipoRemessa)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(SqlWSBoleto::kGravaIntegracao));
    q.ParamByName(u"ID_INTEGRACAO_PLUGBOLETO"_s).setAsString(id);
    q.ParamByName(u"TIPO_REMESSA"_s).setAsString(tipoRemessa);
    q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsInteger(titulo);
    q.ExecSQL();
}

// Inserts the PDF as a blob, passing it through a file in a temporary folder. Failures are shown
// to the user and not thrown again, so a caller printing several titles goes on to the next.
void GravaBoletoWSBoleto(const TDadosBoleto& dados, const QString& sistemaOrigem, const QString& justificativa)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(dados.nomeArquivo);
    try {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados.arquivoBoleto) != dados.arquivoBoleto.size())
            throw KorvaError(u"Não foi possível gravar o arquivo %1."_s.arg(caminho));
        // Closed before the file is read back: writes are buffered, and the second handle could
        // otherwise see an incomplete PDF.
        arquivo.close();
        const bool conhecido = sistemaOrigem == u"FINANCEIRO"_s || sistemaOrigem == u"GESTAO_VENDAS"_s;
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(SqlWSBoleto::kInsereBoleto));
        q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(dados.sequencialTitulo);
        q.ParamByName(u"NOME_ARQUIVO"_s).setAsString(dados.nomeArquivo);
        QFile gravado(caminho);
        if (!gravado.open(QIODevice::ReadOnly))
            throw KorvaError(u"Não foi possível ler o arquivo %1."_s.arg(caminho));
        q.ParamByName(u"BOLETO_IMPRESSO"_s).setAsBlob(gravado.readAll());
        // FINANCEIRO is stored as M and GESTAO_VENDAS as A. For other systems both the origin and
        // the justification are stored empty.
        q.ParamByName(u"ORIGEM"_s)
            .setAsString(sistemaOrigem == u"FINANCEIRO"_s ? u"M"_s
                         : sistemaOrigem == u"GESTAO_VENDAS"_s ? u"A"_s
                                                                : QString());
        q.ParamByName(u"VALOR_BOLETO"_s).setAsFloat(dados.valorBoleto);
        q.ParamByName(u"JUSTIFICATIVA"_s).setAsString(conhecido ? justificativa : QString());
        q.ExecSQL();
    } catch (const std::exception& e) {
        QFile::remove(caminho);
        // KorvaError carries its message as a QString, which keeps the accents; other exceptions
        // offer only the 8-bit text of what().
        const auto* k = dynamic_cast<const KorvaError*>(&e);
        ShowMessage(k ? k->message() : QString::fromLocal8Bit(e.what()));
        return;
    }
    QFile::remove(caminho);
}

// Returns an empty string when the query finds no row for the account, and RegistraBoletosWSBoleto
// stores that as it is.
QString TipoRemessaConta(const QVariant& conta)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(SqlWSBoleto::kTipoRemessaConta));
    q.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(conta);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// True when the query's first column is 0 for this title. ImprimeBoletoWSBoleto asks this for
// E-DOC titles just before storing.
bool NaoExisteBoletoGravado(double titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(SqlImpressaoBoleto::kExisteBoleto));
    q.ParamByName(u"SEQ_BOLETO"_s).setAsFloat(titulo);
    q.Open();
    return q.Fields(0).AsInteger() == 0;
}
