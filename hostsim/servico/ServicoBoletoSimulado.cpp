/*
 * Plays a boleto registration service over plain HTTP, driven entirely by Qt signals, so the
 * owning thread needs a running event loop. Bytes from each socket collect in that socket's
 * buffer; complete requests are cut off its front, recorded, and answered according to the public
 * fields a test has set beforehand. A forced status is looked at first, then the token, then the
 * route. Answers leave through a single function that writes them and closes the connection.
 */
#include "hostsim/servico/ServicoBoletoSimulado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// A code not listed here still goes out with its own number; a forced 500 gives the status line
// "HTTP/1.1 500 Error".
QByteArray razao(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    default: return "Error";
    }
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

ServicoBoletoSimulado::ServicoBoletoSimulado(QString tokenEsperado, QObject* parent)
    : QObject(parent), m_token(std::move(tokenEsperado)), m_servidor(new QTcpServer(this))
{
    // The download has something to give without any setup; a caller may put other bytes in this
    // field later.
    pdf = pdfSimples(u"Boleto do servico simulado"_s);
    connect(m_servidor, &QTcpServer::newConnection, this, [this] { novaConexao(); });
}

ServicoBoletoSimulado::~ServicoBoletoSimulado() = default;

bool ServicoBoletoSimulado::escuta(quint16 porta)
{
    return m_servidor->listen(QHostAddress::LocalHost, porta);
}

// The port really bound, which matters after asking for port 0. It is 0 while the server is not
// listening, so escuta() must have succeeded before this or endereco() is used.
quint16 ServicoBoletoSimulado::porta() const
{
    return m_servidor->serverPort();
}

QString ServicoBoletoSimulado::endereco() const
{
    return u"http://127.0.0.1:%1"_s.arg(porta());
}

void ServicoBoletoSimulado::novaConexao()
{
    // One newConnection signal can stand for several waiting clients, so the queue is emptied each
    // time.
    while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { leDados(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // The buffer is keyed by the socket's address, so it has to go with the socket: a
            // later socket at the same address would otherwise start with old bytes. The socket is
            // emitting this signal, hence deleteLater() and not a direct delete.
            m_buffers.remove(s);
            s->deleteLater();
        });
    }
}

// TCP may deliver a request in pieces or several at once. Whatever is incomplete stays in the
// buffer and is parsed again from its start at the next readyRead.
void ServicoBoletoSimulado::leDados(QTcpSocket* s)
{
    QByteArray& b = m_buffers[s];
    b += s->readAll();
    for (;;) {
        const qsizetype fim = b.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line; the trimmed() calls
        // below take it off.
        const QList<QByteArray> linhas = b.left(fim).split('\n');
        Pedido p;
        const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
        p.metodo = QString::fromLatin1(inicio.value(0));
        p.caminho = QString::fromLatin1(inicio.value(1));
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const qsizetype dois = linhas[i].indexOf(':');
            if (dois > 0)
                p.cabecalhos.insert(linhas[i].left(dois).trimmed().toLower(), linhas[i].mid(dois + 1).trimmed());
        }
        const qsizetype tamanho = p.cabecalhos.value("content-length", "0").toLongLong();
        // The 4 is the length of the blank-line mark. With headers ending at 100 and a
        // Content-Length of 20, nothing is taken until 124 bytes are there. A request without that
        // header counts as having no body.
        if (b.size() < fim + 4 + tamanho)
            return;
        p.corpo = b.mid(fim + 4, tamanho);
        // Exactly one request is removed, so bytes of a following one remain for the next turn of
        // the loop.
        b.remove(0, fim + 4 + tamanho);
        m_pedidos << p;
        atende(s, p);
    }
}

void ServicoBoletoSimulado::atende(QTcpSocket* s, const Pedido& p)
{
    const QString rota = p.metodo + u' ' + p.caminho.section(u'?', 0, 0);
    int status = 200;
    // Keys are tried in sorted order and the first that begins the route wins, so "POST
    // /api/v1/boletos" also catches the print request. Erasing invalidates the iterator, which is
    // why the loop must end right there.
    for (auto it = statusForcado.begin(); it != statusForcado.end(); ++it) {
        if (rota.startsWith(it.key())) {
            status = it.value();
            statusForcado.erase(it);
            break;
        }
    }
    // A forced error takes precedence over the token check. A request without the header compares
    // as empty and gets 401 when a token is expected.
    if (status == 200 && !m_token.isEmpty() && p.cabecalhos.value("token-sh") != m_token.toLatin1())
        status = 401;
    // The status is captured by reference, so the 404 set in the last branch is what gets sent and
    // reported.
    const auto fim = [&](const QByteArray& corpo, const QByteArray& tipo = "application/json; charset=utf-8") {
        responde(s, status, corpo, tipo);
        if (aoAtender)
            aoAtender(p, status);
    };
    if (status != 200) {
        fim(json({{u"_status"_s, u"erro"_s}, {u"_mensagem"_s, u"Requisição recusada (%1)"_s.arg(status)}}));
        return;
    }
    // The body is not examined: a request gets one id however many boletos it carries. Refused
    // registrations also answer 200, with the failure inside "_dados", and do not advance the
    // counter.
    if (rota == u"POST /api/v1/boletos/lote"_s) {
        QJsonObject dados;
        if (registro == Registro::ComId)
            dados = {{u"_sucesso"_s, QJsonArray{QJsonObject{{u"idintegracao"_s, u"ID-%1"_s.arg(m_proximoId++)},
                                                             {u"situacao"_s, u"SALVO"_s}}}},
                     {u"_falha"_s, QJsonArray{}}};
        else if (registro == Registro::SucessoVazio)
            dados = {{u"_sucesso"_s, QJsonArray{}}, {u"_falha"_s, QJsonArray{}}};
        else
            dados = {{u"_sucesso"_s, QJsonArray{}},
                     {u"_falha"_s, QJsonArray{QJsonObject{
                                       {u"_erro"_s, QJsonObject{{u"erros"_s, QJsonObject{{u"SacadoCPFCNPJ"_s,
                                                                                           u"CPF/CNPJ inválido"_s}}}}}}}}};
        fim(json({{u"_status"_s, u"sucesso"_s}, {u"_dados"_s, dados}}));
    } else if (rota == u"GET /api/v1/boletos"_s) {
        const QUrlQuery consulta(p.caminho.section(u'?', 1));
        QString ids = consulta.queryItemValue(u"IdIntegracao"_s);
        if (ids.isEmpty())
            ids = consulta.queryItemValue(u"idIntegracao"_s);
        QJsonArray dados;
        if (!situacaoVazia) {
            // Ids are not checked against those handed out; "ID-1,,X" gives two entries, both
            // "REGISTRADO" unless set otherwise.
            for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) {
                const QString situacao = situacoes.value(id, u"REGISTRADO"_s);
                QJsonObject o{{u"idintegracao"_s, id}, {u"situacao"_s, situacao}};
                // A failed print reply carries no reason, so with impressaoFalha set the status
                // query supplies it, even for a registered boleto.
                if (situacao.toUpper() == u"FALHA"_s || situacao.toUpper() == u"REJEITADO"_s || impressaoFalha)
                    o.insert(u"motivo"_s, motivoFalha);
                dados.append(o);
            }
        }
        fim(json({{u"_status"_s, u"sucesso"_s}, {u"_dados"_s, dados}}));
    } else if (rota == u"POST /api/v1/boletos/impressao/lote"_s) {
        if (impressaoFalha)
            fim(json({{u"_status"_s, u"erro"_s}, {u"_dados"_s, QJsonObject{{u"situacao"_s, u"FALHA"_s}}}}));
        else
            fim(json({{u"_status"_s, u"sucesso"_s},
                      {u"_dados"_s, QJsonObject{{u"protocolo"_s, u"PROT-%1"_s.arg(m_proximoProtocolo++)}}}}));
    } else if (rota.startsWith(u"GET /api/v1/boletos/impressao/lote/"_s)) {
        // Whatever protocol follows the prefix, the same PDF is returned.
        fim(pdf, "application/pdf");
    } else {
        status = 404;
        fim(json({{u"_status"_s, u"erro"_s}, {u"_mensagem"_s, u"Endereço desconhecido"_s}}));
    }
}

void ServicoBoletoSimulado::responde(QTcpSocket* s, int status, const QByteArray& corpo, const QByteArray& tipo)
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + razao(status) + "\r\nContent-Type: " + tipo
                   + "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
    s->write(r);
    // Qt sends the bytes still waiting to be written before it closes the socket.
    s->disconnectFromHost();
}

QByteArray ServicoBoletoSimulado::pdfSimples(const QString& texto)
{
    // One page with one line of text; the offsets of the cross-reference table are computed as written.
    QByteArray t = texto.toLatin1();
    // The backslash goes first; done last, it would double the ones just put before the
    // parentheses. "a(b" becomes "a\(b".
    t.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray conteudo = "BT /F1 14 Tf 60 760 Td (" + t + ") Tj ET";
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        // The offset is noted before the object is appended: the first is 9, the length of the
        // header line.
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list, so five objects make a table of six.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, the space before the line feed included; offset 9 is
    // written "0000000009 00000 n ".
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
