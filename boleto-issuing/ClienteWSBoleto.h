// Client of the outside boleto registration service (accounts with remittance type "PM" or "PA"): registers
// titles, keeps the service's integration id, fetches the boleto PDFs of one title or of a batch and stores
// or hands them on. Each call makes its own HTTP clients and blocks until the service answers.
#pragma once

#include "boleto-issuing/PreenchimentoBoletoTitulo.h"
#include "platform/core/Errors.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DataSet;
class Query;
class QColor;
class QTextEdit;

/// Names of the installation's settings in SYS.SETTINGS.
namespace ConfiguracaoWSBoleto {
inline constexpr auto kEnderecoServico = "BOLETO_WS_ENDERECO";
inline constexpr auto kEnderecoImpressao = "BOLETO_WS_ENDERECO_IMPRESSAO";
inline constexpr auto kCnpjSoftwareHouse = "BOLETO_WS_CNPJ_SH";
inline constexpr auto kCnpjCedente = "BOLETO_WS_CNPJ_CEDENTE";
inline constexpr auto kTempoLimite = "BOLETO_WS_TEMPO_LIMITE";
/// The access token comes from the environment, never from the database.
inline constexpr auto kToken = "KORVA_BOLETO_WS_TOKEN";
inline constexpr auto kTokenArquivo = "KORVA_BOLETO_WS_TOKEN_FILE";
} // namespace ConfiguracaoWSBoleto

/// The service's access token: KORVA_BOLETO_WS_TOKEN, else the first line of the file named by
/// KORVA_BOLETO_WS_TOKEN_FILE (refused when other users may read it); KorvaError when neither is set.
QString TokenWSBoleto();

/// An answer of the service with an HTTP error status; message() is the text of the answer.
class ErroHTTPWSBoleto : public KorvaError
{
public:
    ErroHTTPWSBoleto(int status, const QString& texto) : KorvaError(texto), ErrorCode(status) {}
    int ErrorCode;
};

/// HTTP client of the service: the content type and the three identification headers on every request;
/// addresses from the settings, plain HTTP only to this machine; a time limit on every answer.
class THTTPWSBoleto
{
public:
    THTTPWSBoleto();
    ~THTTPWSBoleto();
    THTTPWSBoleto(const THTTPWSBoleto&) = delete;
    THTTPWSBoleto& operator=(const THTTPWSBoleto&) = delete;

    /// Service base + caminho, and print base + caminho; refused (KorvaError naming the setting) when the
    /// setting is empty or a plain-HTTP address away from this machine.
    QString EnderecoServico(const QString& caminho) const;
    QString EnderecoImpressao(const QString& caminho) const;

    /// The answer's text in the character set it declares; ErroHTTPWSBoleto on an error status,
    /// KorvaError when there is no answer (network failure, time limit).
    QString Get(const QString& url);
    QByteArray GetBytes(const QString& url);
    QString Post(const QString& url, const QString& corpo);

    int ResponseCode = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

std::unique_ptr<THTTPWSBoleto> CriaHTTPWSBoleto();

/// One fetched boleto.
struct TDadosBoleto
{
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

/// Response readers.
QString SituacaoInclusaoWSBoleto(const QJsonObject& resposta);
QString IdIntegracaoWSBoleto(const QJsonObject& resposta);
QString MensagemErroWSBoleto(const QJsonObject& resposta);
QString ProtocoloImpressaoWSBoleto(const QJsonObject& resposta);

/// The up to eight message lines of an observation with its tags already replaced: sentence by sentence
/// up to each full stop, trimmed, cut to 70 characters, without accents; the text after the last stop is
/// not sent.
QStringList LinhasMensagemWSBoleto(QString observacao);
/// The current row of the boleto data set with its amounts in reais, the currency boletos bill: a title in
/// another currency at the quotation of the row's DATA_BASE, as the boleto engine converts it. A day
/// without that quotation refuses the title (KorvaError).
LinhaColunas BoletoEmReaisWSBoleto(const DataSet& Q_Parametros);
/// The registration array of every row of the boleto data set (observation reopened per row), with the
/// service's escapes turned into single-byte characters. Every row is converted before a request can go:
/// one refused title sends none.
QString MontaJSONTituloWSBoleto(DataSet& Q_Parametros, Query& Q_Obs_Banco);
/// The print request of the current row: its print type and the ids.
QString MontaJSONImpressaoWSBoleto(const DataSet& dados, const QStringList& ids);

/// Appends a bold line in the colour to the log control and focuses it.
void EscreveLogWSBoleto(QTextEdit* log, const QString& texto, const QColor& cor);

void RegistraBoletosWSBoleto(DataSet& Q_Parametros, Query& Q_Obs_Banco, QTextEdit* log = nullptr);
/// tipo "TITULOS_RECEBER" stores every fetched boleto; "E-DOC" only for titles without a stored boleto.
/// dataBase: the day of the registration's quotation, which stores the value of a title in another
/// currency in reais.
void ImprimeBoletoWSBoleto(DataSet& Q_Solicita, const QDate& dataBase, const QString& sistemaOrigem,
                           const QString& tipo, const QString& justificativa);
/// modo "Open" or "Print"; without a folder the file goes to the user's temporary folder. Returns the file.
QString ImprimeLoteWSBoleto(Query& Q_Solicita, const QString& modo, QTextEdit* log = nullptr,
                            const QString& pasta = {});
void GravaIntegracaoWSBoleto(const QString& id, qint64 titulo, const QString& tipoRemessa);
void GravaBoletoWSBoleto(const TDadosBoleto& dados, const QString& sistemaOrigem, const QString& justificativa);
QString TipoRemessaConta(const QVariant& conta);
bool NaoExisteBoletoGravado(double titulo);

/// The name of the batch file the batch print writes.
inline constexpr auto kArquivoLoteWSBoleto = "LoteBoletosServico.pdf";
