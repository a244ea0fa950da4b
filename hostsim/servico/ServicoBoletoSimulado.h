// korva-host plays the outside boleto registration service on this machine: a small HTTP server on the
// loopback address that answers the four addresses the client uses, as the client reads them, and records
// every request. Tests and the demo drive the client against it; `korva-host servico-boleto` runs it for a
// person.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

class ServicoBoletoSimulado : public QObject
{
public:
    struct Pedido
    {
        QString metodo;
        QString caminho; // with the query, as sent
        QMap<QByteArray, QByteArray> cabecalhos; // names in lower case
        QByteArray corpo;
    };

    /// How the next registration is answered.
    enum class Registro { ComId, SucessoVazio, Erro };

    /// tokenEsperado: when not empty, a request with another "token-sh" is answered 401.
    explicit ServicoBoletoSimulado(QString tokenEsperado = {}, QObject* parent = nullptr);
    ~ServicoBoletoSimulado() override;

    /// Listens on 127.0.0.1 (port 0: any free port); false when the port is taken.
    bool escuta(quint16 porta = 0);
    quint16 porta() const;
    /// "http://127.0.0.1:PORT": both the service and the print base.
    QString endereco() const;

    const QList<Pedido>& pedidos() const { return m_pedidos; }
    void limpaPedidos() { m_pedidos.clear(); }

    /// Registration answers: with an id ("ID-" and a counter), an empty "_sucesso", or a "_falha".
    Registro registro = Registro::ComId;
    /// The status of every boleto in status queries ("REGISTRADO" unless set per id) and its reason.
    QMap<QString, QString> situacoes;
    QString motivoFalha = QStringLiteral("Título rejeitado pelo banco: CEP do pagador inválido");
    /// Status queries answer an empty "_dados".
    bool situacaoVazia = false;
    /// The print request answers with "FALHA".
    bool impressaoFalha = false;
    /// The PDF the download gives.
    QByteArray pdf;
    /// An error status (400, 401, 403, 404 ...) for the next request whose "METHOD path" (without the
    /// query) starts with the key; used once.
    QMap<QString, int> statusForcado;
    /// Called after each request is recorded (the korva-host command prints it).
    std::function<void(const Pedido&, int status)> aoAtender;

    /// A small valid PDF of one page with the text given.
    static QByteArray pdfSimples(const QString& texto);

private:
    void novaConexao();
    void leDados(QTcpSocket* s);
    void atende(QTcpSocket* s, const Pedido& p);
    void responde(QTcpSocket* s, int status, const QByteArray& corpo, const QByteArray& tipo);

    QString m_token;
    QTcpServer* m_servidor;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<Pedido> m_pedidos;
    int m_proximoId = 1;
    int m_proximoProtocolo = 1;
};
