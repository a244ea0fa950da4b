// The liquidation editor's alert of open advance credits and their list: shown once a payment type
// that asks for it is posted and the titles' customers have advance credits neither identified nor
// reversed; "&Detalhes" hands the current credit to the credit identification viewer.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"
#include "platform/ui/SpeedButton.h"
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include <QGroupBox>

namespace {

class AdiantamentosLiquidacao : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        EditorLiquidacao::SetUp();
        // Type 5 asks for the alert, type 4 does not.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, EXIBIR_ALERTA_ADIANTAMENTO) VALUES "
             "(4, 'Dinheiro', 'N', 1, 0), (5, 'Depósito', 'N', 1, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'Outro Cliente')"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA) "
             "VALUES (1, 1, '4455', 'Movimento')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Adiantamento de cliente')"_s);
        // 61 is the only open advance of client 7: 62 identified, 63 reversed, 64 undefined, 65 of client 8.
        struct Credito
        {
            int chave;
            const char* tipo;
            int cliente;
            QVariant identificado, estornado;
        };
        const QVariant dia = QDate(2026, 12, 3);
        for (const Credito& c : {Credito{61, "A", 7, {}, {}}, Credito{62, "A", 7, dia, {}}, Credito{63, "A", 7, {}, dia},
                                 Credito{64, "I", 7, {}, {}}, Credito{65, "A", 8, {}, {}}}) {
            exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
                 "VALOR, CODIGO_HISTORICO, DOCUMENTO) VALUES (:K, 1, :D, 250, 1, 'ADT-' || :K)"_s,
                 {{u"K"_s, c.chave}, {u"D"_s, QDate(2026, 12, 1)}});
            exec(u"INSERT INTO KORVA_FIN.CREDITO_INDEFINIDO (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, TIPO, "
                 "CODIGO_CLIENTE, DATA_IDENTIFICACAO, DATA_ESTORNO) VALUES (:K, :K, 250, :T, :C, :I, :E)"_s,
                 {{u"K"_s, c.chave}, {u"T"_s, QString::fromLatin1(c.tipo)}, {u"C"_s, c.cliente}, {u"I"_s, c.identificado},
                  {u"E"_s, c.estornado}});
        }
    }
    void TearDown() override
    {
        RegistraExibeCreditoAdiantamento({});
        EditorLiquidacao::TearDown();
    }
    void digita(int codigo, double v)
    {
        Query& t = *editor->Q_Transacao_Tipo_Baixa;
        ASSERT_TRUE(t.Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        t.Edit();
        t.FieldByName(u"VALOR"_s).setAsFloat(v);
        editor->GridTiposBaixaColExit();
    }
};

TEST_F(AdiantamentosLiquidacao, TheAlertFollowsThePaymentTypesAndTheCustomersOpenAdvances)
{
    TF_Liquidacao_Titulo_Detalhe& e = abre({11});
    EXPECT_TRUE(e.grpAdiantamentos->isHidden());
    digita(4, 40);
    EXPECT_TRUE(e.grpAdiantamentos->isHidden()); // no type asks for it
    digita(5, 60);
    EXPECT_FALSE(e.grpAdiantamentos->isHidden());
    ASSERT_NE(e.F_Adiantamento, nullptr);
    Query& lista = *e.F_Adiantamento->Q_Adiantamento;
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsInteger(), 61);
    EXPECT_EQ(lista.FieldByName(u"HISTORICO"_s).AsString(), u"Adiantamento de cliente"_s);

    // "&Detalhes" hands over the credit, its account and its movement's date.
    QList<QVariantList> exibidos;
    RegistraExibeCreditoAdiantamento([&](QWidget*, double credito, double conta, const QDate& data) {
        exibidos << QVariantList{credito, conta, data};
    });
    e.F_Adiantamento->b_detalhes->click();
    EXPECT_EQ(exibidos, (QList<QVariantList>{{61.0, 1.0, QDate(2026, 12, 1)}}));

    // Once identified, the customer has no open advance: the next post hides the alert.
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET DATA_IDENTIFICACAO = SYSDATE WHERE ID_CREDITO_INDEFINIDO = 61"_s);
    digita(5, 70);
    EXPECT_TRUE(e.grpAdiantamentos->isHidden());
    // The type that asked for it cleared: hidden whatever the credits.
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET DATA_IDENTIFICACAO = NULL"_s);
    digita(5, 0);
    EXPECT_TRUE(e.grpAdiantamentos->isHidden());
}

} // namespace
