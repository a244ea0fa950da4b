// The cheques of a cheque payment type: the value a new cheque proposes, the checks before a cheque is
// saved, and the agency looked up by both its bank and its code.
#include "tests/liquidation/ItensLiquidacaoTest.h"

#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "platform/ui/SpeedButton.h"

namespace {

// The tests below drive the cheque dialog through adiciona, which hands each step both the dialog
// and the query row being edited. A step has to end by saving, or by cancelling the row and
// closing the dialog, because the dialog is modal.
class LiquidacaoCheques : public ItensLiquidacao
{
protected:
    /// "Adiciona" of the cheque panel; naJanela acts on the dialog (and saves or leaves it).
    void adiciona(const std::function<void(TF_Liquidacao_Titulo_Detalhe_Cheque&, Query&)>& naJanela)
    {
        // The action is registered before the click because the dialog is modal. The ASSERT inside
        // leaves only this lambda, so with a wrong window naJanela is skipped and the test itself
        // goes on.
        whenModal([this, naJanela](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
            ASSERT_NE(d, nullptr);
            naJanela(*d, *editor->Q_Transacao_Recebimento_Cheque);
        });
        editor->b_adicionaChequeClick();
    }
    /// A cheque of valor (the proposal when null) read from its CMC-7 line, saved.
    void cheque(const QString& cmc7, QVariant valor = QVariant())
    {
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& c) {
            d.ComDataPacket1Packet(cmc7);
            // A null valor leaves the field alone, so the amount proposed by the dialog is what
            // gets saved.
            if (!valor.isNull())
                c.FieldByName(u"VALOR"_s).setValue(valor);
            d.B_Grava->Click();
        });
    }
    static QString linha(int banco, int agencia, int numero)
    {
        // Zero padding keeps each part at a fixed width: linha(341, 29, 77) gives
        // 3410029<0180000077>5722003654011. The last block is constant, so cheques from here
        // differ only by bank, agency and number.
        return u"%1%2<0180%3>5722003654011"_s.arg(banco, 3, 10, QChar(u'0'))
            .arg(agencia, 4, 10, QChar(u'0'))
            .arg(numero, 6, 10, QChar(u'0'));
    }
};

TEST_F(LiquidacaoCheques, ANewChequeCoversTheRestOfTheValueAndTheChange)
{
    struct Caso
    {
        double valor, troco;
        QList<double> anteriores;
        double proposto;
    };
    // The proposal is valor plus troco less the cheques already entered: 100 + 20 = 120, 300 - 200
    // = 100, and 300 + 50 - 200 = 150.
    const Caso casos[] = {{100, 20, {}, 120}, {300, 0, {100, 100}, 100}, {300, 50, {100, 100}, 150}};
    // Declared outside the loop so that no two cheques in this test carry the same number.
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valor << " troco " << c.troco);
        abre({13});
        valorTipo(2, c.valor, 0);
        vaiParaTipo(2);
        for (double v : c.anteriores)
            cheque(linha(341, 29, numero++), v);
        // The change is set only after the earlier cheques are saved, so the proposal must be
        // worked out from the current amounts when the dialog opens.
        valorTipo(2, c.valor, c.troco);
        // Starts at 0, which no case expects, so the comparison after the dialog also fails if the
        // step never ran.
        double proposto = 0;
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& q) {
            proposto = q.FieldByName(u"VALOR"_s).AsFloat();
            EXPECT_EQ(q.FieldByName(u"CODIGO_ESPECIE"_s).AsString(), u"CH"_s);
            EXPECT_EQ(q.FieldByName(u"DATA_EMISSAO"_s).AsDateTime().date(), QDate(2026, 12, 10));
            EXPECT_EQ(q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).AsDateTime().date(), QDate(2026, 12, 10));
            // Only the proposal matters here, so the new row is dropped before the dialog closes.
            q.Cancel();
            d.close();
        });
        EXPECT_DOUBLE_EQ(proposto, c.proposto);
        EXPECT_TRUE(modalActionsDone());
        editor->close();
        editor.reset();
    }
}

TEST_F(LiquidacaoCheques, RefusedChequesAreNotWritten)
{
    // Another customer's cheque of the company, its numbers written without leading zeros.
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
         "NUMERO_CONTA, NUMERO_CHEQUE, CODIGO_CLIENTE, VALOR) VALUES (1, 1, 341, '29', '365401', '77', 99, 10)"_s);
    struct Caso
    {
        const char* nome;
        const char* ramo;
        QString cmc7;
        double valor;
        QVariant emitente;
        const char* mensagem; // null: saved
    };
    // The value check works on the rounded amount, so 0.004 is refused just like 0.00. An issuer
    // of 0 counts as missing, but only under ESCO. The registered cheque is matched whoever its
    // customer is, while the same agency, account and number at bank 237 is accepted.
    const Caso casos[] = {
        {"zero", "FRIGORIFICO", linha(341, 29, 1), 0.00, QVariant(), "O valor do cheque tem que ser maior que zero!"},
        {"rounds to zero", "FRIGORIFICO", linha(341, 29, 1), 0.004, QVariant(), "O valor do cheque tem que ser maior que zero!"},
        {"ESCO without issuer", "ESCO", linha(341, 29, 2), 50, 0, "O emitente deve ser preenchido !"},
        {"already registered", "FRIGORIFICO", linha(341, 29, 77), 50, QVariant(),
         "Atenção! Ja existe um Cheque cadastrado para este mesmo Banco, Agência, Conta e Número Cheque! Por favor, verifique."},
        {"ESCO with issuer", "ESCO", linha(341, 29, 3), 50, 7, nullptr},
        {"no issuer elsewhere", "FRIGORIFICO", linha(341, 29, 4), 50, QVariant(), nullptr},
        {"same number, another bank", "FRIGORIFICO", linha(237, 29, 77), 50, QVariant(), nullptr},
    };
    abre({13});
    valorTipo(2, 1000);
    vaiParaTipo(2);
    // Rows pile up across the cases, so this running total stays at 0 through the four refusals
    // and then goes to 1, 2 and 3.
    int gravados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The line of business decides whether an issuer is required, so it is set before the
        // dialog opens. Without a WHERE it applies to every company row.
        exec(u"UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = :r"_s, {{u"r"_s, QString::fromUtf8(c.ramo)}});
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& q) {
            d.ComDataPacket1Packet(c.cmc7);
            q.FieldByName(u"VALOR"_s).setAsFloat(c.valor);
            q.FieldByName(u"CODIGO_CLIENTE_EMITENTE"_s).setValue(c.emitente);
            if (c.mensagem) {
                // The answer to the message is queued before the click that brings the message up.
                dialogs->queue(DialogButton::Ok);
                d.B_Grava->Click();
                EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open with the typed values";
                // A refusal does not close the dialog, so the step has to discard the row and
                // close it before the next case.
                q.Cancel();
                d.close();
            } else {
                d.B_Grava->Click();
                ++gravados;
            }
        });
        EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), gravados);
    }
    EXPECT_TRUE(modalActionsDone());
}

// The bank and the agency are both bound: an empty bank code is a cheque of no known agency, not a
// broken statement, and the code of another bank's agency is not taken.
TEST_F(LiquidacaoCheques, TheAgencyIsFoundByBankAndCodeOrLeftEmpty)
{
    struct Caso
    {
        QVariant banco;
        QString agencia;
        QVariant sequencial;
    };
    // Agency 0029 belongs to bank 341 here, so 341/0029 finds 77 while 237/0029 finds nothing. An
    // unknown or missing code still saves the cheque, with the agency reference left null.
    const Caso casos[] = {{341, u"0029"_s, 77}, {237, u"30"_s, 78}, {237, u"0029"_s, QVariant()},
                          {341, u"0555"_s, QVariant()}, {QVariant(), u"0029"_s, QVariant()}, {341, QString(), QVariant()}};
    abre({13});
    valorTipo(2, 1000);
    vaiParaTipo(2);
    int numero = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco.toString().toStdString() << "/" << c.agencia.toStdString());
        // The fields are filled directly because linha takes plain integers and cannot express a
        // missing bank or agency.
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Cheque& d, Query& q) {
            q.FieldByName(u"CODIGO_BANCO"_s).setValue(c.banco);
            // An empty agencia in the table is stored as null, not as an empty string.
            q.FieldByName(u"CODIGO_AGENCIA"_s).setValue(c.agencia.isEmpty() ? QVariant() : QVariant(c.agencia));
            q.FieldByName(u"NUMERO_CONTA"_s).setAsString(u"1234"_s);
            q.FieldByName(u"NUMERO_CHEQUE"_s).setAsString(QString::number(numero++));
            q.FieldByName(u"VALOR"_s).setAsFloat(10);
            d.B_Grava->Click();
        });
        // Descending id puts the cheque just saved first, so each case reads its own row.
        EXPECT_EQ(scalar(u"SELECT SEQUENCIAL_AGENCIA FROM KORVA_FIN.TRANSACAO_RECEBIMENTO ORDER BY ID_TRANSACAO_RECEBIMENTO DESC"_s),
                  c.sequencial);
    }
    // No message may have appeared in any case. This matters for the cases expecting null, where a
    // refused save would leave the previous row, also null, to be read instead.
    EXPECT_TRUE(dialogs->shown().isEmpty());
    EXPECT_TRUE(modalActionsDone());
}

} // namespace
