/*
 * Collects bytes from a serial port and cuts them into text packets. Abre applies the settings and
 * opens the port; from then on readyRead drives le, which appends to m_buffer, and separaPacotes
 * emits the complete packets and keeps the rest for the next read. Conectado follows the opens and
 * closes made through Abre and Fecha.
 */
#include "platform/serial/LeitorSerial.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/core/Errors.h"

ConfiguracaoPorta ConfiguracaoDosParametros(ConfiguracaoPorta c, const QString& porta, int bitsSegundo, int bitsDados,
                                            double bitsParada, const QString& paridade, const QString& controleFluxo)
{
    c.porta = porta;
    // Another speed leaves what c came with: 115200 over the default settings stays at 9600.
    for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
        if (bitsSegundo == v)
            c.velocidade = v;
    switch (bitsDados) {
    case 5: c.bitsDados = QSerialPort::Data5; break;
    case 6: c.bitsDados = QSerialPort::Data6; break;
    case 7: c.bitsDados = QSerialPort::Data7; break;
    case 8: c.bitsDados = QSerialPort::Data8; break;
    default: break;
    }
    c.bitsParada = bitsParada == 1.0   ? QSerialPort::OneStop
                   : bitsParada == 1.5 ? QSerialPort::OneAndHalfStop
                                       : QSerialPort::TwoStop;
    if (paridade == u"Nenhum")
        c.paridade = QSerialPort::NoParity;
    else if (paridade == u"Par")
        c.paridade = QSerialPort::EvenParity;
    else if (paridade == QStringLiteral("Ímpar"))
        c.paridade = QSerialPort::OddParity;
    else if (paridade == u"Marca")
        c.paridade = QSerialPort::MarkParity;
    else
        c.paridade = QSerialPort::SpaceParity;
    if (controleFluxo == u"Nenhum")
        c.fluxo = QSerialPort::NoFlowControl;
    else if (controleFluxo == u"Hardware")
        c.fluxo = QSerialPort::HardwareControl;
    else if (controleFluxo == u"Software")
        c.fluxo = QSerialPort::SoftwareControl;
    return c;
}

LeitorSerial::LeitorSerial(QObject* parent) : QObject(parent)
{
    connect(&m_porta, &QSerialPort::readyRead, this, &LeitorSerial::le);
}

LeitorSerial::~LeitorSerial()
{
    // Closes directly rather than through Fecha, so Conectado is not emitted during destruction.
    m_porta.close();
}

void LeitorSerial::Abre()
{
    // Reopening first reports a disconnection if the port was open. The settings are applied only
    // in this method, so later changes to configuracao wait for the next Abre.
    Fecha();
    m_porta.setPortName(ConfiguracaoEstacao::CaminhoPorta(configuracao.porta));
    m_porta.setBaudRate(configuracao.velocidade);
    m_porta.setDataBits(configuracao.bitsDados);
    m_porta.setStopBits(configuracao.bitsParada);
    m_porta.setParity(configuracao.paridade);
    m_porta.setFlowControl(configuracao.fluxo);
    m_buffer.clear();
    if (!m_porta.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("%1: %2").arg(m_porta.portName(), m_porta.errorString()));
    // The control lines can be set only on an open port, so this follows open.
    m_porta.setDataTerminalReady(false);
    // RTS belongs to the port itself under hardware flow control.
    if (configuracao.fluxo != QSerialPort::HardwareControl)
        m_porta.setRequestToSend(false);
    emit Conectado(true);
}

void LeitorSerial::Fecha()
{
    if (!m_porta.isOpen())
        return;
    m_porta.close();
    emit Conectado(false);
}

bool LeitorSerial::Aberto() const
{
    return m_porta.isOpen();
}

void LeitorSerial::le()
{
    m_buffer += m_porta.readAll();
    separaPacotes();
}

void LeitorSerial::separaPacotes()
{
    // One read may bring several packets or part of one. Without a start string, "12\r\n34\r"
    // emits "12" and keeps "34\r" until more arrives.
    for (;;) {
        qsizetype de = 0;
        if (!inicioPacote.isEmpty()) {
            const qsizetype inicio = m_buffer.indexOf(inicioPacote);
            if (inicio < 0) {
                // Only the start string's first bytes, cut by the read, can still begin a packet.
                m_buffer = m_buffer.right(inicioPacote.size() - 1);
                return;
            }
            m_buffer.remove(0, inicio);
            de = inicioPacote.size();
        }
        // With start "#", "xx#12\r\n" has become "#12\r\n" by now: de is 1, fim is 3 and the
        // packet is "12".
        const qsizetype fim = m_buffer.indexOf(fimPacote, de);
        if (fim < 0)
            return;
        const QByteArray pacote = m_buffer.mid(de, fim - de);
        // Removed before the signal, so a receiver that reopens the port finds the packet already
        // consumed.
        m_buffer.remove(0, fim + fimPacote.size());
        emit Pacote(QString::fromLatin1(pacote));
    }
}
