// A reader on a serial port (bar-code and cheque readers, scales): the port settings, packets cut at a
// stop string, and the connection state for the windows' lamps.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

struct ConfiguracaoPorta
{
    /// The port name of the settings ("COM2") or a device path; mapped by the workstation settings.
    QString porta = QStringLiteral("COM2");
    qint32 velocidade = 9600;
    QSerialPort::DataBits bitsDados = QSerialPort::Data8;
    QSerialPort::StopBits bitsParada = QSerialPort::OneStop;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    QSerialPort::FlowControl fluxo = QSerialPort::HardwareControl;
};

/// The settings as the readers' settings rows give them; a value outside the lists keeps what base has.
ConfiguracaoPorta ConfiguracaoDosParametros(ConfiguracaoPorta base, const QString& porta, int bitsSegundo,
                                            int bitsDados, double bitsParada, const QString& paridade,
                                            const QString& controleFluxo);

class LeitorSerial : public QObject
{
    Q_OBJECT
public:
    explicit LeitorSerial(QObject* parent = nullptr);
    ~LeitorSerial() override;

    ConfiguracaoPorta configuracao;
    /// Packets start after this text, when there is one (bytes before it are dropped), and end at
    /// fimPacote; neither is part of the packet.
    QByteArray inicioPacote;
    QByteArray fimPacote = QByteArrayLiteral("\r\n");

    /// Opens the port with configuracao; raises KorvaError with the port's message when it cannot.
    void Abre();
    void Fecha();
    bool Aberto() const;

signals:
    /// A whole packet, without its stop string.
    void Pacote(const QString& texto);
    /// The connection state changed (the lamps follow it).
    void Conectado(bool ligado);

private:
    void le();
    void separaPacotes();
    QSerialPort m_porta;
    QByteArray m_buffer;
};
