// The set-up dialog of a serial reader's port: port, speed, data bits, stop bits, parity and flow
// control. It edits a copy of the settings; the caller applies them, nothing is stored.
#pragma once

#include "framework/Form.h"
#include "platform/serial/LeitorSerial.h"

class QComboBox;
class QLabel;
class SpeedButton;

class TF_Configura_Porta_Serial : public Form
{
    Q_OBJECT
public:
    explicit TF_Configura_Porta_Serial(const ConfiguracaoPorta& configuracao, QWidget* parent = nullptr);

    QComboBox* CB_Porta = nullptr;
    QLabel* L_Dispositivo = nullptr;
    QComboBox* CB_Velocidade = nullptr;
    QComboBox* CB_BitsDados = nullptr;
    QComboBox* CB_BitsParada = nullptr;
    QComboBox* CB_Paridade = nullptr;
    QComboBox* CB_Fluxo = nullptr;
    SpeedButton* B_OK = nullptr;
    SpeedButton* B_Cancela = nullptr;

    /// The settings as the dialog shows them.
    ConfiguracaoPorta configuracao() const;

private:
    void mostraDispositivo();
    ConfiguracaoPorta m_inicial;
};
