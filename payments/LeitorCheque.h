// The serial CMC-7 cheque reader of the write-off windows: the port set up from the device parameters
// of the company and workstation, its lamp, the port's set-up dialog and the manual entry of a code.
// The window that owns it places the lamp and its buttons and handles the packets.
#pragma once

#include "platform/serial/LeitorSerial.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Lamp;
class Query;
class QWidget;

class LeitorCheque : public QObject
{
    Q_OBJECT
public:
    /// janela owns the reader; a packet reaches Pacote only while janela is the active window.
    explicit LeitorCheque(QWidget* janela);
    ~LeitorCheque() override;

    LeitorSerial* ComPort = nullptr;
    /// Lit while the port is open; its hint says so. A child of janela, for the window to place.
    Lamp* ComLed1 = nullptr;
    std::unique_ptr<Query> Q_ParametroPerifericos;

    /// Sets up and opens the port from KORVA_PCP.PARAMETRO_BALANCA of the company and this workstation
    /// when its reader type is "S"; otherwise leaves it as it is. A port that does not open is reported.
    void ConfiguraLeitor(const QVariant& codigoEmpresa);
    /// TIPO_LEITOR of the parameters ConfiguraLeitor read ("S" serial, "L" typing); empty when none.
    QString TipoLeitor() const;
    /// "&Leitor": closes the port, shows its set-up dialog, opens it again; failures are swallowed.
    void B_PortaClick();
    /// "CodBar &Manual": a code typed in an input box is handled as a packet.
    void b_CodBarManualClick();

signals:
    /// One reading, without its framing, on the user-interface thread.
    void Pacote(const QString& texto);

private:
    QWidget* m_janela;
};

/// The reader's port settings before the workstation's parameters change them.
ConfiguracaoPorta ConfiguracaoInicialLeitorCheque();

/// NUMERO_CONTA of the account of a cheque's bank (characters 1 to 3 of the packet) and agency
/// (characters 4 to 7): when several accounts share them, the active one with the lowest key. None
/// when there is none; raises when the bank part is not a number.
std::optional<QString> ContaCorrenteDoCheque(const QString& pacote);

/// The write-off dialog's reading of one of the payer's own cheques: the account found is handed to
/// aplica (which puts it in the transaction as if typed); none found warns "Conta Corrente não
/// encontrada.", any failure shows "Erro na leitura do cheque!".
void LeituraChequeBaixa(const QString& pacote, const std::function<void(const QString& numeroConta)>& aplica);
