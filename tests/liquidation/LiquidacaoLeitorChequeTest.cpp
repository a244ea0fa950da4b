// The cheque dialog's CMC-7 reader: a serial reader on a pseudo-terminal (framing, the active-window
// rule, the stop bits of the workstation's row), and the length rule of the bar-code field.
#include "tests/liquidation/ItensLiquidacaoTest.h"

#include "framework/shell/Workstation.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "payments/LeitorCheque.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/PseudoTerminal.h"

#include <QApplication>

namespace {

// Checks the path from the workstation's reader row to the cheque's fields. leitor writes the row
// and must run before dialogo, because the dialog configures and opens its port from it on
// showing. The callback receives the dialog and the editor's Q_Transacao_Recebimento_Cheque, where
// a reading lands. Type S reads from a serial port and locks the bank fields, while type L types
// into the bar-code field, which is then checked on exit.
class LiquidacaoLeitorCheque : public ItensLiquidacao
{
protected:
    void SetUp() override
    {
        ItensLiquidacao::SetUp();
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1"_s);
    }
    // Replaces whatever rows exist, so one row describes the reader. paradas is a variant because
    // 1.5 is a legal number of stop bits, and porta stays empty for a reader that types.
    void leitor(const QString& tipo, const QVariant& paradas = 1, const QString& porta = QString())
    {
        exec(u"DELETE FROM KORVA_PCP.PARAMETRO_BALANCA"_s);
        exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
             "VALUES (1, :E, :T, :P, 9600, 8, :S, 'Nenhum', 'Nenhum')"_s,
             {{u"E"_s, NomeEstacao().toUpper()}, {u"T"_s, tipo}, {u"P"_s, porta}, {u"S"_s, paradas}});
    }
    /// Opens the cheque dialog on a new cheque of a 1.000,00 cheque type; naJanela acts on it.
    void dialogo(const std::function<void(TF_Liquidacao_Titulo_Detalhe_Cheque&, Query&)>& naJanela)
    {
        abre({13});
        valorTipo(2, 1000);
        vaiParaTipo(2);
        whenModal([this, naJanela](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
            ASSERT_NE(d, nullptr);
            Query& q = *editor->Q_Transacao_Recebimento_Cheque;
            naJanela(*d, q);
            if (d->isVisible()) {
                // A cheque not yet saved is cancelled before the close, so a test that just
                // inspects the dialog leaves no half-filled row behind. A test that saves has
                // already closed the dialog and skips this.
                if (q.State() == dsInsert)
                    q.Cancel();
                d->close();
            }
        });
        editor->b_adicionaChequeClick();
        EXPECT_TRUE(modalActionsDone());
    }
};

TEST_F(LiquidacaoLeitorCheque, TheSerialReaderFillsTheChequeOnlyWhileTheDialogIsActive)
{
    PseudoTerminal pty;
    ASSERT_FALSE(pty.caminho.isEmpty());
    leitor(u"S"_s, 1, pty.caminho);
    // A frame is byte 02, "<", the line, ":" and byte 03.
    const auto quadro = [](const QByteArray& linha) { return "\x02<" + linha + ":\x03"; };
    dialogo([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& q) {
        ASSERT_TRUE(d.Leitor->ComPort->Aberto());
        EXPECT_EQ(d.Leitor->ComLed1->toolTip(), u"Leitor Ativado"_s);
        EXPECT_TRUE(d.dbBanco->isReadOnly()) << "the reader fills the bank data";
        EXPECT_TRUE(d.dbCodigoBarra->isReadOnly());
        EXPECT_TRUE(d.b_codigoBarra->isEnabled());
        QApplication::setActiveWindow(&d);
        // Activation reaches the window through the event loop, and a reading sent before it would
        // be ignored, so the test waits for it.
        ASSERT_TRUE(esperaEventos([&d] { return d.isActiveWindow(); }));

        // The line with its separators, cut by the port in two reads, noise before it.
        const QByteArray pacote = quadro("34100296<0180000255>722003654011");
        // The first write ends inside the frame, after "34100296<0", so the reader has to keep
        // this piece until the rest arrives.
        pty.escreve("xx" + pacote.left(12));
        pty.escreve(pacote.mid(12));
        ASSERT_TRUE(esperaEventos([&] { return q.FieldByName(u"NUMERO_CHEQUE"_s).AsString() == u"000025"_s; }));
        EXPECT_EQ(q.FieldByName(u"CODIGO_BANCO"_s).AsInteger(), 341);
        EXPECT_EQ(q.FieldByName(u"NOME_BANCO"_s).AsString(), u"Itaú"_s);
        EXPECT_EQ(q.FieldByName(u"CODIGO_AGENCIA"_s).AsString(), u"0029"_s);
        EXPECT_EQ(q.FieldByName(u"NUMERO_CONTA"_s).AsString(), u"365401"_s);
        EXPECT_EQ(q.FieldByName(u"CODIGO_BARRA"_s).AsString(), u"341002960180000255722003654011"_s);

        // Another window active: the reading is not the dialog's.
        QWidget outra;
        outra.resize(100, 100);
        outra.show();
        QApplication::setActiveWindow(&outra);
        ASSERT_TRUE(esperaEventos([&] { return outra.isActiveWindow(); }));
        pty.escreve(quadro("34100296<0180000999>722003654011"));
        // This waits for a change that must not come, so running out of time is the good outcome
        // and the result is ignored. Had the frame been accepted, the number would have become
        // 000099.
        esperaEventos([&] { return q.FieldByName(u"NUMERO_CHEQUE"_s).AsString() != u"000025"_s; }, 400);
        EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000025"_s);
        d.B_Grava->Click();
    });
    // Neither the reader nor the test filled in VALOR: the 1.000,00 is what the dialog proposed
    // from the payment type.
    EXPECT_EQ(rows(u"SELECT CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, SEQUENCIAL_AGENCIA, VALOR "
                   "FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s),
              (QList<QVariantList>{{341, u"0029"_s, u"365401"_s, u"000025"_s, 77, 1000.0}}));
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(LiquidacaoLeitorCheque, TheStopBitsOfTheRowReachThePort)
{
    struct Caso
    {
        QVariant paradas;
        QSerialPort::StopBits esperado;
    };
    // A value of 3, which is not a number of stop bits, ends up as two.
    const Caso casos[] = {{1, QSerialPort::OneStop},
                          {1.5, QSerialPort::OneAndHalfStop},
                          {2, QSerialPort::TwoStop},
                          {3, QSerialPort::TwoStop}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paradas.toString().toStdString());
        // A new terminal for each case, so the stop-bit flag cannot be left over from the one
        // before.
        PseudoTerminal pty;
        leitor(u"S"_s, c.paradas, pty.caminho);
        dialogo([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query&) {
            EXPECT_EQ(d.Leitor->ComPort->configuracao.bitsParada, c.esperado);
            ASSERT_TRUE(d.Leitor->ComPort->Aberto());
            // A terminal knows one or two stop bits only.
            if (c.esperado != QSerialPort::OneAndHalfStop) {
                // CSTOPB set means two stop bits and clear means one, so this checks the port
                // itself and not just the configuration held by the reader.
                EXPECT_EQ(bool(pty.atributos().c_cflag & CSTOPB), c.esperado == QSerialPort::TwoStop);
            }
        });
        editor->close();
        editor.reset();
    }
}

TEST_F(LiquidacaoLeitorCheque, ATypedLineMustHave30CharactersOrNone)
{
    leitor(u"L"_s);
    struct Caso
    {
        QString texto;
        bool aceito;
    };
    // Separators do not count: 8 + 10 + 11 = 29 and 8 + 10 + 13 = 31 are refused, 8 + 10 + 12 = 30
    // is accepted. The full line comes last because the checks after the loop read what it left in
    // the fields.
    const Caso casos[] = {{u"34100296<0180000255>72200365401"_s, false},   // 29 without separators
                          {u"34100296<0180000255>7220036540111"_s, false}, // 31
                          {QString(), true},
                          {u"34100296<0180000255>722003654011"_s, true}};
    dialogo([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& q) {
        EXPECT_FALSE(d.dbCodigoBarra->isReadOnly()) << "a reader that types writes into the field";
        EXPECT_FALSE(d.b_codigoBarra->isEnabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            // The empty case is stored as null, as in a field that was never filled.
            q.FieldByName(u"CODIGO_BARRA"_s).setValue(c.texto.isEmpty() ? QVariant() : QVariant(c.texto));
            if (c.aceito) {
                EXPECT_NO_THROW(d.dbCodigoBarraExit());
            } else {
                dialogs->queue(DialogButton::Ok);
                EXPECT_THROW(d.dbCodigoBarraExit(), SilentAbort);
                EXPECT_EQ(dialogs->shownTexts().last(), u"Quantidade de caracteres inválida para o código de barras !"_s);
            }
        }
        // Leaving the field strips the separators and takes the cheque's data from the line, with
        // the same result as a serial reading.
        EXPECT_EQ(q.FieldByName(u"CODIGO_BARRA"_s).AsString(), u"341002960180000255722003654011"_s);
        EXPECT_EQ(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString(), u"000025"_s);
    });
}

} // namespace
