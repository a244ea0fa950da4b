/*
 * Lets the user edit serial port settings in a dialog. The constructor fills each list with labels
 * that carry the numeric setting as item data and selects the one matching the given settings;
 * configuracao() later reads that data back over a copy of them. The port is the exception: its
 * editable text is the value itself, and each change of it refreshes the device label. The buttons
 * only set the modal result, so reading the settings back is left to the caller.
 */
#include "framework/TF_Configura_Porta_Serial.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

// Selects the item whose data equals valor. The value is compared as an int because the lists
// store their data as int; a value with no item leaves the selection as it is.
template <class T>
void escolhe(QComboBox* c, T valor)
{
    const int i = c->findData(QVariant::fromValue(static_cast<int>(valor)));
    if (i >= 0)
        c->setCurrentIndex(i);
}

// Turns the current item's data back into the setting's own type, which is deduced from padrao. An
// index of -1 means nothing is selected, and padrao is returned.
template <class T>
T lido(const QComboBox* c, T padrao)
{
    return c->currentIndex() < 0 ? padrao : static_cast<T>(c->currentData().toInt());
}

} // namespace

TF_Configura_Porta_Serial::TF_Configura_Porta_Serial(const ConfiguracaoPorta& configuracao, QWidget* parent)
    : Form(parent), m_inicial(configuracao)
{
    setCaption(QStringLiteral("Configuração da Porta Serial"));
    auto* corpo = new QWidget;
    auto* f = new QFormLayout(corpo);
    f->setContentsMargins(12, 12, 12, 6);
    f->setHorizontalSpacing(10);

    // The settings name ports as "COMn"; the workstation settings say which device each one is.
    CB_Porta = new QComboBox;
    CB_Porta->setEditable(true);
    CB_Porta->setMinimumWidth(180);
    QStringList portas;
    for (int n = 1; n <= 8; ++n)
        portas << QStringLiteral("COM%1").arg(n);
    // Ports present on the machine follow the COM1 to COM8 names, listed by their system path.
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        portas << p.systemLocation();
    // Keeps a configured name that is in neither group selectable: a setting of "COM12" on a
    // machine that does not list it goes to the top.
    if (!portas.contains(configuracao.porta))
        portas.prepend(configuracao.porta);
    CB_Porta->addItems(portas);
    CB_Porta->setCurrentText(configuracao.porta);
    L_Dispositivo = new QLabel;
    f->addRow(QStringLiteral("Porta"), CB_Porta);
    f->addRow(QStringLiteral("Dispositivo"), L_Dispositivo);

    CB_Velocidade = new QComboBox;
    for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
        CB_Velocidade->addItem(QString::number(v), v);
    escolhe(CB_Velocidade, configuracao.velocidade);
    f->addRow(QStringLiteral("Bits por segundo"), CB_Velocidade);

    CB_BitsDados = new QComboBox;
    // Only the first element names std::pair; it fixes the element type that the bare braces after
    // it convert to.
    for (auto [texto, v] : {std::pair{"5", QSerialPort::Data5}, {"6", QSerialPort::Data6}, {"7", QSerialPort::Data7},
                            {"8", QSerialPort::Data8}})
        CB_BitsDados->addItem(QString::fromLatin1(texto), static_cast<int>(v));
    escolhe(CB_BitsDados, configuracao.bitsDados);
    f->addRow(QStringLiteral("Bits de dados"), CB_BitsDados);

    CB_BitsParada = new QComboBox;
    for (auto [texto, v] : {std::pair{"1", QSerialPort::OneStop}, {"1,5", QSerialPort::OneAndHalfStop},
                            {"2", QSerialPort::TwoStop}})
        CB_BitsParada->addItem(QString::fromLatin1(texto), static_cast<int>(v));
    escolhe(CB_BitsParada, configuracao.bitsParada);
    f->addRow(QStringLiteral("Bits de parada"), CB_BitsParada);

    CB_Paridade = new QComboBox;
    // Two of these labels have accents, hence fromUtf8 below where the other lists use fromLatin1.
    for (auto [texto, v] : {std::pair{"Nenhum", QSerialPort::NoParity}, {"Par", QSerialPort::EvenParity},
                            {"Ímpar", QSerialPort::OddParity}, {"Marca", QSerialPort::MarkParity},
                            {"Espaço", QSerialPort::SpaceParity}})
        CB_Paridade->addItem(QString::fromUtf8(texto), static_cast<int>(v));
    escolhe(CB_Paridade, configuracao.paridade);
    f->addRow(QStringLiteral("Paridade"), CB_Paridade);

    CB_Fluxo = new QComboBox;
    for (auto [texto, v] : {std::pair{"Nenhum", QSerialPort::NoFlowControl}, {"Hardware", QSerialPort::HardwareControl},
                            {"Software", QSerialPort::SoftwareControl}})
        CB_Fluxo->addItem(QString::fromLatin1(texto), static_cast<int>(v));
    escolhe(CB_Fluxo, configuracao.fluxo);
    f->addRow(QStringLiteral("Controle de fluxo"), CB_Fluxo);

    B_OK = new SpeedButton(QStringLiteral("&OK"));
    B_Cancela = new SpeedButton(QStringLiteral("&Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 6, 12, 12);
    botoes->addStretch(1);
    for (SpeedButton* b : {B_OK, B_Cancela}) {
        b->setFixedSize(90, 26);
        botoes->addWidget(b);
    }
    ClientLayout()->addWidget(corpo);
    ClientLayout()->addLayout(botoes);
    connect(B_OK, &QAbstractButton::clicked, this, [this] { setModalResult(QDialog::Accepted); });
    connect(B_Cancela, &QAbstractButton::clicked, this, [this] { setModalResult(QDialog::Rejected); });
    // Connected after the list is filled, so filling it does not trigger the label; the direct
    // call that follows sets the first text.
    connect(CB_Porta, &QComboBox::currentTextChanged, this, [this] { mostraDispositivo(); });
    mostraDispositivo();
}

void TF_Configura_Porta_Serial::mostraDispositivo()
{
    // Trimmed just as in configuracao(), so the label describes the same name that the caller will
    // receive.
    L_Dispositivo->setText(ConfiguracaoEstacao::CaminhoPorta(CB_Porta->currentText().trimmed()));
}

ConfiguracaoPorta TF_Configura_Porta_Serial::configuracao() const
{
    // Starting from the initial settings keeps whatever the dialog does not show, and gives each
    // lido call its fallback.
    ConfiguracaoPorta c = m_inicial;
    c.porta = CB_Porta->currentText().trimmed();
    c.velocidade = lido(CB_Velocidade, c.velocidade);
    c.bitsDados = lido(CB_BitsDados, c.bitsDados);
    c.bitsParada = lido(CB_BitsParada, c.bitsParada);
    c.paridade = lido(CB_Paridade, c.paridade);
    c.fluxo = lido(CB_Fluxo, c.fluxo);
    return c;
}
