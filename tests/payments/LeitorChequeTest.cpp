// The serial cheque reader of the write-off over a pseudo-terminal: framing, the active-window rule,
// the settings of the workstation's row, the lamp, the manual code, and the account a cheque selects.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_Configura_Porta_Serial.h"
#include "framework/shell/Workstation.h"
#include "payments/LeitorCheque.h"
#include "platform/core/Errors.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Plays the serial device: the test writes on the master end, and the reader opens the slave end
// by its path in caminho. Both descriptors belong to this struct and are closed with it.
struct Pty
{
    Pty()
    {
        char nome[128] = {};
        // When openpty fails, caminho stays empty. The tests that need the port assert on that
        // first, before they touch the descriptors.
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0) {
            caminho = QString::fromLocal8Bit(nome);
            termios t{};
            tcgetattr(escravo, &t);
            // Raw mode is needed for the packets to pass unchanged. In the terminal's usual mode
            // input waits for a newline, which no packet has, and the closing 0x03 would be taken
            // as Ctrl-C.
            cfmakeraw(&t);
            tcsetattr(escravo, TCSANOW, &t);
        }
    }
    ~Pty()
    {
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    void escreve(const QByteArray& dados) const
    {
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
    }
    // Line settings belong to the terminal, not to a descriptor, so the rate the reader sets
    // through its own opening can be read back here through escravo.
    speed_t velocidade() const
    {
        termios t{};
        tcgetattr(escravo, &t);
        return cfgetospeed(&t);
    }
    int mestre = -1, escravo = -1;
    QString caminho;
};

/// Lets the events run until the condition holds (or a short while passes).
bool espera(const std::function<bool()>& condicao, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    // Pumps events instead of sleeping, because the readings and window activations waited for
    // here are delivered through the event loop. A slice handles events for at most 20 ms before
    // the condition is tested again.
    while (!condicao() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Tested once more, so a condition met by the very last events still counts; false means the
    // time ran out.
    return condicao();
}

// Bank 341, agency 1234, cheque 000123, account 0000012345.
const QByteArray kCheque = "34112345<0180001235>600000123455";

// Gives a test its own workstation file, a pseudo-terminal behind COM3, bank accounts and an
// active window. The usual order is parametro to write the row, then configura to build a reader
// from it, then escreve to send bytes and espera to let them arrive in pacotes.
class LeitorChequeTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        // Maps COM3 to the slave path, so a row or dialog naming COM3 reaches the pseudo-terminal.
        // The QSettings object is a temporary: it writes the file when it is destroyed at the end
        // of this statement, before any reader looks for it.
        QSettings(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat).setValue(u"portas/COM3"_s, pty.caminho);
        // Two accounts of one agency (an inactive one with a lower key), one agency with only an inactive one.
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA) "
             "VALUES (341, 1234, 2), (341, 1, 1), (1, 1234, 3)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, ATIVA) "
             "VALUES (12, 2, '3333', 'S'), (10, 2, '1111', 'N'), (11, 2, '2222', 'S'), (20, 1, '4444', 'N'), "
             "(30, 3, '5555', 'S')"_s);
        janela.resize(200, 100);
        janela.show();
        ativa(&janela);
    }

    void TearDown() override
    {
        // The reader goes while janela, the widget it was built on, still exists; janela dies
        // later with the fixture. In a test that made no reader this deletes null, which does
        // nothing.
        delete leitor;
        qunsetenv("KORVA_ESTACAO_INI");
        FrameworkTest::TearDown();
    }

    void ativa(QWidget* w)
    {
        QApplication::setActiveWindow(w);
        // Activation may arrive through events, so it is waited for. Going on too early would make
        // the reader drop packets meant for this window.
        ASSERT_TRUE(espera([w] { return w->isActiveWindow(); }));
    }

    // Replaces the whole table with one row, for company 1 and this workstation's name in upper
    // case. Company 1 is also what configura asks for. A null tipo is a valid case and stands for
    // a row without a reader type.
    void parametro(const QVariant& tipo, const QVariant& velocidade, const QString& porta = u"COM3"_s)
    {
        exec(u"DELETE FROM KORVA_PCP.PARAMETRO_BALANCA"_s);
        exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
             "VALUES (1, :E, :T, :P, :V, 8, 1, 'Nenhum', 'Nenhum')"_s,
             {{u"E"_s, NomeEstacao().toUpper()}, {u"T"_s, tipo}, {u"P"_s, porta}, {u"V"_s, velocidade}});
    }

    /// A new reader on janela, set up from the row; its packets collected.
    void configura()
    {
        // The previous reader must go first: two of them on one terminal would compete for the
        // same bytes, and both would add to pacotes.
        delete leitor;
        leitor = new LeitorCheque(&janela);
        pacotes.clear();
        // Connected before the port is opened, so no packet can be emitted unheard.
        QObject::connect(leitor, &LeitorCheque::Pacote, [this](const QString& p) { pacotes << p; });
        leitor->ConfiguraLeitor(1);
    }

    QTemporaryDir pasta;
    Pty pty;
    QWidget janela;
    LeitorCheque* leitor = nullptr;
    QStringList pacotes;
};

// On the wire a reading is 0x02 and "<", the text, then ":" and 0x03; Pacote carries the text
// alone. The cheque has a "<" of its own in the middle, which must not be taken for a new start.
TEST_F(LeitorChequeTest, PacketsAreCutByTheirFramingAndReachOnlyTheActiveWindow)
{
    ASSERT_FALSE(pty.caminho.isEmpty());
    parametro(u"S"_s, 9600);
    configura();
    ASSERT_TRUE(leitor->ComPort->Aberto());
    EXPECT_TRUE(leitor->ComLed1->Ligada());
    EXPECT_EQ(leitor->ComLed1->toolTip(), u"Leitor Ativado"_s);

    // A packet over two writes, with noise before it.
    pty.escreve("ru\x02" "<" + kCheque.left(13));
    // The first write stopped after "34112345<0180", with no end mark, so nothing may be emitted
    // until this rest completes the text. The "ru" before the 0x02 is dropped.
    pty.escreve(kCheque.mid(13) + ":\x03");
    ASSERT_TRUE(espera([&] { return !pacotes.isEmpty(); }));
    EXPECT_EQ(pacotes, QStringList{QString::fromLatin1(kCheque)});

    // Two packets in one read.
    pacotes.clear();
    pty.escreve("\x02<00112345<0180001235>600000123455:\x03\x02<" + kCheque + ":\x03");
    ASSERT_TRUE(espera([&] { return pacotes.size() == 2; }));
    EXPECT_EQ(pacotes, (QStringList{u"00112345<0180001235>600000123455"_s, QString::fromLatin1(kCheque)}));

    // While another window is active the reading is not this window's.
    QWidget outra;
    outra.resize(100, 100);
    outra.show();
    ativa(&outra);
    pacotes.clear();
    pty.escreve("\x02<" + kCheque + ":\x03");
    // Here running out of time is the expected result, so it is not asserted. The 400 ms also let
    // the reader take the bytes in while the other window is active; left unread, they would be
    // delivered once janela is active again.
    espera([&] { return !pacotes.isEmpty(); }, 400);
    EXPECT_TRUE(pacotes.isEmpty());
    ativa(&janela);
    // A different and shorter text, so anything kept from the ignored cheque would show in the
    // comparison.
    pty.escreve("\x02<99912345:\x03");
    ASSERT_TRUE(espera([&] { return !pacotes.isEmpty(); }));
    EXPECT_EQ(pacotes, QStringList{u"99912345"_s}) << "the ignored reading does not linger in the buffer";

    leitor->ComPort->Fecha();
    EXPECT_FALSE(leitor->ComLed1->Ligada());
    EXPECT_EQ(leitor->ComLed1->toolTip(), u"Leitor Desativado"_s);
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

// Type S opens the port, while N or null leaves it closed. The terminal keeps its rate between
// passes, so neighbouring open cases expect different ones (9600, 2400, 38400): a reader that set
// nothing would be caught.
TEST_F(LeitorChequeTest, TheWorkstationRowSetsThePortUp)
{
    ASSERT_FALSE(pty.caminho.isEmpty());
    struct Caso
    {
        QVariant tipo, velocidade;
        bool aberta;
        speed_t esperada;
    } casos[] = {{u"S"_s, 9600, true, B9600},
                 {u"S"_s, 115200, true, B2400},  // not a rate of the list: the reader's own stays
                 {u"S"_s, 38400, true, B38400},
                 {u"N"_s, 9600, false, 0},
                 {QVariant(), 9600, false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo.toString().toStdString() << " " << c.velocidade.toInt());
        parametro(c.tipo, c.velocidade);
        configura();
        EXPECT_EQ(leitor->ComPort->Aberto(), c.aberta);
        EXPECT_EQ(leitor->ComLed1->toolTip(), c.aberta ? u"Leitor Ativado"_s : u"Leitor Desativado"_s);
        // With the port closed the terminal still holds the rate of an earlier pass, so comparing
        // it would prove nothing.
        if (c.aberta) {
            EXPECT_EQ(pty.velocidade(), c.esperada);
        }
    }
    // No row for this workstation: closed, and nothing said.
    exec(u"DELETE FROM KORVA_PCP.PARAMETRO_BALANCA"_s);
    configura();
    EXPECT_FALSE(leitor->ComPort->Aberto());
    EXPECT_TRUE(dialogs->shown().isEmpty());

    // A port that does not open: said once, the window goes on without the reader.
    parametro(u"S"_s, 9600, pasta.filePath(u"nao-existe"_s));
    // The answer is queued beforehand because the error dialog comes up inside ConfiguraLeitor. No
    // dialog had been shown up to here, so a count of 1 below means it was said once.
    dialogs->queue(DialogButton::Ok);
    configura();
    EXPECT_FALSE(leitor->ComPort->Aberto());
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
    EXPECT_EQ(dialogs->shown().last().text,
              u"Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
              "parâmetros ou no botão \"Leitor\" desta Tela!"_s);
}

TEST_F(LeitorChequeTest, TheSetUpButtonReopensThePortWithTheSettingsChosen)
{
    ASSERT_FALSE(pty.caminho.isEmpty());
    // No row for this workstation: the port is opened by hand, and reads cheques all the same.
    configura();
    ASSERT_FALSE(leitor->ComPort->Aberto());
    // Registered before the click, since B_PortaClick runs the dialog modally. The action must
    // close it, here through B_OK, or the click would not return. The values checked first, COM2,
    // 2400 and 7, are what the dialog offers when there is no row.
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<TF_Configura_Porta_Serial*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->CB_Porta->currentText(), u"COM2"_s);
        EXPECT_EQ(d->CB_Velocidade->currentText(), u"2400"_s);
        EXPECT_EQ(d->CB_BitsDados->currentText(), u"7"_s);
        d->CB_Porta->setCurrentText(u"COM3"_s);
        // Chosen by the item's data, the numeric rate, so the test does not depend on how the list
        // words it.
        d->CB_Velocidade->setCurrentIndex(d->CB_Velocidade->findData(19200));
        d->B_OK->click();
    });
    leitor->B_PortaClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(leitor->ComPort->Aberto());
    EXPECT_EQ(pty.velocidade(), B19200);
    EXPECT_EQ(leitor->ComLed1->toolTip(), u"Leitor Ativado"_s);
    ativa(&janela);  // back from the dialog
    pty.escreve("\x02<" + kCheque + ":\x03");
    ASSERT_TRUE(espera([&] { return !pacotes.isEmpty(); }));
    EXPECT_EQ(pacotes, QStringList{QString::fromLatin1(kCheque)});

    // A port that does not open leaves the reader closed, silently.
    whenModal([this](QWidget* w) {
        auto* d = static_cast<TF_Configura_Porta_Serial*>(w);
        // A path that is no item of the list: setCurrentText takes it only while the combo box is
        // editable.
        d->CB_Porta->setCurrentText(pasta.filePath(u"nao-existe"_s));
        d->B_OK->click();
    });
    leitor->B_PortaClick();
    // The port was open on COM3 before this click, so a failed reopening must also leave the old
    // connection closed. Unlike ConfiguraLeitor, the button shows no error.
    EXPECT_FALSE(leitor->ComPort->Aberto());
    EXPECT_EQ(leitor->ComLed1->toolTip(), u"Leitor Desativado"_s);
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(LeitorChequeTest, AManualCodeIsHandledAsAPacketUntrimmed)
{
    leitor = new LeitorCheque(&janela);
    QObject::connect(leitor, &LeitorCheque::Pacote, [this](const QString& p) { pacotes << p; });
    // Two answers for the two clicks that follow: a box holding only spaces, and a cancelled one,
    // which is the empty optional.
    for (const std::optional<QString>& resposta : {std::optional<QString>(u"   "_s), std::optional<QString>()})
        dialogs->queueInput(resposta);
    leitor->b_CodBarManualClick();
    leitor->b_CodBarManualClick();
    EXPECT_TRUE(pacotes.isEmpty()) << "a blank or cancelled box does nothing";

    dialogs->queueInput(u" 34112345 "_s);
    leitor->b_CodBarManualClick();
    // The spaces around the text survive: blankness decides whether the code is handled, but the
    // packet carries it as typed.
    EXPECT_EQ(pacotes, QStringList{u" 34112345 "_s});
    ASSERT_EQ(dialogs->inputs().size(), 3);
    EXPECT_EQ(dialogs->inputs().last().caption, u"Código de Barras - Manual"_s);
    EXPECT_EQ(dialogs->inputs().last().prompt, u"Código de Barras"_s);
    EXPECT_EQ(dialogs->inputs().last().value, QString());
}

// The first three digits are the bank and the next four the agency, both compared as numbers:
// "34100015" gives bank 341 and agency 1, whose account is 4444. Agency 1234 exists in banks 341
// and 1, so the bank must take part in the search.
TEST_F(LeitorChequeTest, TheChequeSelectsTheAccountOfItsBankAndAgency)
{
    struct Caso
    {
        QString pacote;
        QString conta;     // handed to the dialog; empty when none
        QString mensagem;  // shown; empty when none
    } casos[] = {
        {QString::fromLatin1(kCheque), u"2222"_s, {}},  // shared: the active one with the lowest key
        {u"00112345<0180001235>600000123455"_s, u"5555"_s, {}},
        {u"34100015<0180001235>600000123455"_s, u"4444"_s, {}},  // the only one, though inactive
        {u"34199995<0180001235>600000123455"_s, {}, u"Conta Corrente não encontrada."_s},
        {u"3X112345<0180001235>600000123455"_s, {}, u"Erro na leitura do cheque!"_s},
        {QString(), {}, u"Erro na leitura do cheque!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pacote.toStdString());
        // Shown dialogs pile up over the cases; the count taken here lets the check look at this
        // case's alone.
        const qsizetype antes = dialogs->shown().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        QString conta;
        LeituraChequeBaixa(c.pacote, [&](const QString& numero) { conta = numero; });
        EXPECT_EQ(conta, c.conta);
        const auto mostradas = dialogs->shown().mid(antes);
        ASSERT_EQ(mostradas.size(), c.mensagem.isEmpty() ? 0 : 1);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(mostradas[0].text, c.mensagem);
            // The two refusals differ in kind: an agency without an account gives a warning, a
            // text that cannot be read gives an error.
            if (c.mensagem.startsWith(u"Conta")) {
                EXPECT_EQ(mostradas[0].caption, u".:: Advertência ::."_s);
            } else {
                EXPECT_EQ(mostradas[0].kind, DialogKind::Error);
            }
        }
    }

    // The account's own checks refusing it are the account field's; any other failure is a bad reading.
    dialogs->queue(DialogButton::Ok);
    LeituraChequeBaixa(QString::fromLatin1(kCheque), [](const QString&) { throw KorvaError(u"falhou"_s); });
    EXPECT_EQ(dialogs->shown().last().text, u"Erro na leitura do cheque!"_s);
    // SilentAbort has to pass through to the caller, while the KorvaError above was caught and
    // turned into the message. A handler that caught both alike would break this.
    EXPECT_THROW(LeituraChequeBaixa(QString::fromLatin1(kCheque), [](const QString&) { throw SilentAbort(); }),
                 SilentAbort);
}

} // namespace
