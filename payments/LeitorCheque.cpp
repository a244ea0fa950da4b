/*
 * Turns readings of a serial cheque reader, or codes typed by hand, into the one signal Pacote,
 * and finds the current account a cheque belongs to. The port starts with fixed settings, which
 * ConfiguraLeitor replaces when the workstation's parameter row has type S; the query it opens
 * stays open because TipoLeitor answers from it. The two free functions at the end do not touch
 * the reader: they take a packet's text, look the account up by bank and agency, and pass its
 * number to a callback.
 */
#include "payments/LeitorCheque.h"

#include "framework/TF_Configura_Porta_Serial.h"
#include "framework/shell/Workstation.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lamp.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSqlParametroPerifericos = R"(SELECT /*PRG #6018 */ *
  FROM KORVA_PCP.PARAMETRO_BALANCA
 WHERE codigo_empresa = :codigo_empresa
   AND estacao = :estacao)";

// Several accounts may share a bank and agency: the active one with the lowest key is taken, so the
// same cheque always selects the same account.
constexpr auto kSqlContaCheque = R"(SELECT /*PRG# 3740*/ c.numero_conta
  FROM korva_fin.conta_corrente c, korva_fin.agencia a
 WHERE c.sequencial_agencia = a.sequencial_agencia
   AND a.codigo_banco = :banco
   AND a.codigo_agencia = :agencia
 ORDER BY decode(c.ativa, 'S', 0, 1), c.sequencial_conta_corrente)";

} // namespace

ConfiguracaoPorta ConfiguracaoInicialLeitorCheque()
{
    ConfiguracaoPorta c;
    c.porta = u"COM2"_s;
    c.velocidade = 2400;
    c.bitsDados = QSerialPort::Data7;
    c.paridade = QSerialPort::NoParity;
    c.bitsParada = QSerialPort::OneStop;
    c.fluxo = QSerialPort::NoFlowControl;
    return c;
}

LeitorCheque::LeitorCheque(QWidget* janela) : QObject(janela), m_janela(janela)
{
    ComPort = new LeitorSerial(this);
    ComPort->configuracao = ConfiguracaoInicialLeitorCheque();
    // Framed from the start, so that a port opened by hand ("&Leitor") reads cheques too.
    ComPort->inicioPacote = QByteArrayLiteral("\x02<");
    ComPort->fimPacote = QByteArrayLiteral(":\x03");
    ComLed1 = new Lamp(janela);
    ComLed1->setToolTip(u"Leitor Desativado"_s);
    // The lamp follows the port's own signal, so it is right whether ConfiguraLeitor or
    // B_PortaClick opened or closed the port.
    connect(ComPort, &LeitorSerial::Conectado, this, [this](bool ligado) {
        ComLed1->setLigada(ligado);
        ComLed1->setToolTip(ligado ? u"Leitor Ativado"_s : u"Leitor Desativado"_s);
    });
    connect(ComPort, &LeitorSerial::Pacote, this, [this](const QString& texto) {
        // A reading meant for another window (the reader is shared by the user's desk) is not ours.
        if (m_janela->isActiveWindow())
            emit Pacote(texto);
    });
    // Only prepared here: until ConfiguraLeitor opens it, TipoLeitor finds it inactive and returns
    // an empty string.
    Q_ParametroPerifericos = std::make_unique<Query>(&DataBase());
    Q_ParametroPerifericos->SQL.setText(QString::fromUtf8(kSqlParametroPerifericos));
}

// Defined here and not in the header, where Query is only forward-declared: unique_ptr needs the
// complete type to delete it.
LeitorCheque::~LeitorCheque() = default;

void LeitorCheque::ConfiguraLeitor(const QVariant& codigoEmpresa)
{
    try {
        Query& p = *Q_ParametroPerifericos;
        p.Close();
        p.ParamByName(u"codigo_empresa"_s).setValue(codigoEmpresa);
        p.ParamByName(u"estacao"_s).setAsString(NomeEstacao().toUpper());
        p.Open();
        // This return leaves the query open, so TipoLeitor can still report a type other than S.
        // IsEmpty comes first because without a row there is no field value to test.
        if (p.IsEmpty() || p.FieldByName(u"TIPO_LEITOR"_s).AsString() != u"S")
            return;
        // Closed before the settings change, so that Abre below opens the port with the new ones
        // even if it was already in use.
        ComPort->Fecha();
        ComPort->configuracao = ConfiguracaoDosParametros(
            ComPort->configuracao, p.FieldByName(u"PORTA_LEITOR"_s).AsString(),
            int(p.FieldByName(u"BITS_SEGUNDOS_LEITOR"_s).AsInteger()), int(p.FieldByName(u"BITS_DADOS_LEITOR"_s).AsInteger()),
            p.FieldByName(u"BITS_PARADA_LEITOR"_s).AsFloat(), p.FieldByName(u"PARIDADE_LEITOR"_s).AsString(),
            p.FieldByName(u"CONTROLE_FLUXO_LEITOR"_s).AsString());
        ComPort->inicioPacote = QByteArrayLiteral("\x02<");
        ComPort->fimPacote = QByteArrayLiteral(":\x03");
        ComPort->Abre();
    } catch (...) {
        MessageDlg(u"Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                   "parâmetros ou no botão \"Leitor\" desta Tela!"_s,
                   DialogKind::Error, {DialogButton::Ok});
    }
}

QString LeitorCheque::TipoLeitor() const
{
    const Query& p = *Q_ParametroPerifericos;
    return p.Active() && !p.IsEmpty() ? p.FieldByName(u"TIPO_LEITOR"_s).AsString() : QString();
}

void LeitorCheque::B_PortaClick()
{
    try {
        ComPort->Fecha();
        TF_Configura_Porta_Serial dialogo(ComPort->configuracao, m_janela);
        if (dialogo.ShowModal() == QDialog::Accepted)
            ComPort->configuracao = dialogo.configuracao();
        // Outside the accepted branch on purpose: a cancelled dialog keeps the old settings, but
        // the port closed above still has to be opened again.
        if (!ComPort->Aberto())
            ComPort->Abre();
    } catch (...) {
        // The window goes on without the reader, as after a failed set-up.
    }
}

void LeitorCheque::b_CodBarManualClick()
{
    // A typed code skips the active-window test that serial readings pass through. Blank input is
    // dropped; anything else is emitted untrimmed.
    const QString codigo = InputBox(u"Código de Barras - Manual"_s, u"Código de Barras"_s, QString());
    if (!codigo.trimmed().isEmpty())
        emit Pacote(codigo);
}

std::optional<QString> ContaCorrenteDoCheque(const QString& pacote)
{
    bool numero = false;
    // A packet starting with 0010042 gives bank 1 and agency "0042": the bank is compared as a
    // number, the agency as text that keeps its zeros. An empty packet fails the conversion and
    // raises.
    const int banco = pacote.left(3).toInt(&numero);
    if (!numero)
        throw KorvaError(u"'%1' não é um código de banco válido"_s.arg(pacote.left(3)));
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlContaCheque));
    q.ParamByName(u"banco"_s).setAsInteger(banco);
    q.ParamByName(u"agencia"_s).setAsString(pacote.mid(3, 4));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // The decode only sorts, it does not filter: when no account of the agency is active, the
    // inactive one with the lowest key is returned.
    return q.Fields(0).AsString();
}

void LeituraChequeBaixa(const QString& pacote, const std::function<void(const QString& numeroConta)>& aplica)
{
    try {
        const std::optional<QString> conta = ContaCorrenteDoCheque(pacote);
        if (!conta) {
            MessageBox(u"Conta Corrente não encontrada."_s, u".:: Advertência ::."_s, MB_OK + MB_ICONWARNING);
            return;
        }
        aplica(*conta);
    } catch (const SilentAbort&) {
        // An abort raised inside aplica must reach the caller unchanged; the handler below would
        // turn it into an error message, as it does with a bank code that is not numeric.
        throw;
    } catch (...) {
        MessageDlg(u"Erro na leitura do cheque!"_s, DialogKind::Error, {DialogButton::Ok});
    }
}
