// A title indexed in dollars received through each road of the receipts window: the receipt is in
// reais at the day's quotation and says so, and the title is settled in dollars.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "platform/db/Database.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

namespace {

class RecebimentoMoedaEstrangeiraTest : public RecebimentoTituloTest
{
protected:
    enum class Via { Banco, Cheque, Direta };

    void SetUp() override
    {
        RecebimentoTituloTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar'), (3, 'Peso'), (4, 'Guarani')"_s);
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.12), (2, :A, 4.90), "
             "(4, :A, 0.00071)"_s,
             {{u"D"_s, kHoje}, {u"A"_s, kHoje.addDays(-30)}});
    }

    /// "&Baixar" over one title by the road; bruto, when given, is typed as the receipt's gross;
    /// enquanto runs while the receipt dialog is open (another user at work meanwhile).
    void recebe(Via via, int chave, QVariant bruto = {}, const std::function<void()>& enquanto = {})
    {
        abre();
        listaPorCliente(7);
        ASSERT_TRUE(vaiPara(chave));
        const auto digita = [&] {
            if (enquanto)
                enquanto();
            if (!bruto.isNull()) {
                Query& w = *janela->Q_Recebimento_Titulo;
                w.Edit();
                w.FieldByName(u"VALOR_BRUTO"_s).setValue(bruto);
                w.FieldByName(u"VALOR_LIQUIDO"_s).setValue(bruto);
                w.Post();
                w.ApplyUpdates();
                w.CommitUpdates();
            }
        };
        switch (via) {
        case Via::Banco:
            tipoBaixa(Banco);
            janela->Marca();
            janela->AbreBanco = [&] {
                digita();
                auto banco = CriaRecebimentoBanco(*janela, 0);
                banco->FormShow();
                banco->B_OKClick();
            };
            break;
        case Via::Cheque:
            tipoBaixa(Cheque);
            janela->Marca();
            janela->AbreCheque = [&] {
                digita();
                TF_Recebimento_Titulo_Cheque c(*janela, janela.get());
                c.operacao_cheque = u"N"_s;
                c.FormShow();
                whenModal([this](QWidget* w) {
                    auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
                    ASSERT_NE(d, nullptr);
                    Query& q = *janela->Q_Cheque_Pre;
                    d->ComDataPacket1Packet(u"34100296<0180000255>722003654011"_s);
                    q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
                    q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
                    d->B_Grava->Click();
                });
                c.SpeedButton1Click();
                c.B_OKClick();
            };
            break;
        case Via::Direta:
            tipoBaixa(AVista);
            janela->DetalheBaixaDireta = [&] {
                digita();
                return true;
            };
            break;
        }
        janela->b_baixarClick();
    }

    /// The receipt row of the title on its road: gross, net, currency, rate.
    QVariantList recebimento(Via via, int chave)
    {
        const QString tabela = via == Via::Banco    ? u"KORVA_FIN.RECEBIMENTO_TITULO"_s
                               : via == Via::Cheque ? u"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s
                                                    : u"KORVA_FIN.RECEBIMENTO_FATURA"_s;
        const auto r = rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "_s + tabela
                                + u" WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                            {{u"T"_s, chave}});
        return r.size() == 1 ? r.first() : QVariantList{r.size()};
    }
    /// What the title says after it: received (its currency), open (its currency), settled.
    QVariantList situacao(int chave)
    {
        return rows(u"SELECT VALOR_RECEBIDO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER), "
                    "DATA_BAIXA IS NOT NULL FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                    {{u"T"_s, chave}})
            .value(0);
    }
};

TEST_F(RecebimentoMoedaEstrangeiraTest, EachRoadReceivesInReaisAtTheDaysQuotationAndSettlesInDollars)
{
    struct Caso
    {
        const char* nome;
        Via via;
        int indice;
        double valor;
        QVariant bruto;                 // typed gross in reais; null takes what the window proposes
        double reais, cotacao;          // the receipt in reais and its rate
        double recebido, aberto;        // the title's received and open, in its currency
        bool baixado;
    };
    const Caso casos[] = {
        // US$ 1.000,00 at 5,12 (the day's, not the month's 4,90): R$ 5.120,00 proposed.
        {"banco", Via::Banco, 2, 1000, {}, 5120, 5.12, 1000, 0, true},
        {"cheque", Via::Cheque, 2, 1000, {}, 5120, 5.12, 1000, 0, true},
        {"baixa direta", Via::Direta, 2, 1000, {}, 5120, 5.12, 1000, 0, true},
        // R$ 2.560,00 pays half.
        {"banco, metade", Via::Banco, 2, 1000, 2560.0, 2560, 5.12, 500, 500, false},
        {"baixa direta, metade", Via::Direta, 2, 1000, 2560.0, 2560, 5.12, 500, 500, false},
        // ₲ 1.234.567 at 0,00071 is R$ 876,54 (876,5426): the 3,62 guaranis the cent leaves are no debt.
        {"guarani, resto do centavo", Via::Direta, 4, 1234567, {}, 876.54, 0.00071, 1234563.38, 0, true},
    };
    for (int k = 1; k <= static_cast<int>(std::size(casos)); ++k)
        titulo({.chave = k, .valor = casos[k - 1].valor, .indice = casos[k - 1].indice});
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        recebe(c.via, chave, c.bruto);
        EXPECT_EQ(recebimento(c.via, chave), (QVariantList{c.reais, c.reais, 1, c.cotacao}));
        EXPECT_EQ(situacao(chave), (QVariantList{c.recebido, c.aberto, c.baixado ? 1 : 0}));
        if (c.via == Via::Banco) {
            EXPECT_EQ(scalar(u"SELECT M.VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.RECEBIMENTO_TITULO R "
                             "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
                             "AND R.SEQUENCIAL_TITULO_RECEBER = :T"_s,
                             {{u"T"_s, chave}})
                          .toDouble(),
                      c.reais)
                << "the movement is in reais";
        }
        if (c.via == Via::Cheque) {
            EXPECT_EQ(scalar(u"SELECT C.VALOR FROM KORVA_FIN.CHEQUE_PRE C, KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L, "
                             "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE "
                             "AND L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE "
                             "AND R.SEQUENCIAL_TITULO_RECEBER = :T"_s,
                             {{u"T"_s, chave}})
                          .toDouble(),
                      c.reais)
                << "the cheque is in reais";
        }
        EXPECT_FALSE(db.InTransaction());
    }
}

// Mended: a receipt could take more than was open (a gross typed above it, or a second receipt above
// what the first left), and the title was over-received. The database refuses it on every road, in
// the title's currency through the row's rate: half a cent of reais is what a dollar receipt may leave.
TEST_F(RecebimentoMoedaEstrangeiraTest, AReceiptAboveTheOpenAmountIsRefusedOnEveryRoad)
{
    struct Caso
    {
        const char* nome;
        Via via;
        int indice;
        double valor, antes;  // the title and what a direct write-off received before
        double bruto;         // typed gross in reais
        bool aceito;
        double recebido;      // the title's received after it, in its currency
    };
    const Caso casos[] = {
        {"banco, um centavo a mais", Via::Banco, 1, 100, 0, 100.01, false, 0},
        {"cheque, um centavo a mais", Via::Cheque, 1, 100, 0, 100.01, false, 0},
        {"baixa direta, um centavo a mais", Via::Direta, 1, 100, 0, 100.01, false, 0},
        {"baixa direta, além do que o primeiro deixou", Via::Direta, 1, 100, 60, 40.01, false, 60},
        {"baixa direta, o que o primeiro deixou", Via::Direta, 1, 100, 60, 40, true, 100},
        // US$ 1.000,00 at 5,12: R$ 5.120,01 is 1.000,00195 dollars, above the half cent of reais.
        {"dólar, um centavo de real a mais", Via::Banco, 2, 1000, 0, 5120.01, false, 0},
        {"dólar, o valor exato", Via::Banco, 2, 1000, 0, 5120, true, 1000},
    };
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        titulo({.chave = chave, .valor = c.valor, .indice = c.indice});
        if (c.antes > 0)
            recebe(Via::Direta, chave, c.antes);
        try {
            recebe(c.via, chave, c.bruto);
            EXPECT_TRUE(c.aceito) << "over-received";
        } catch (const KorvaError& e) {
            EXPECT_FALSE(c.aceito) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"O valor recebido ultrapassa o valor em aberto do título R%1."_s.arg(chave)))
                << e.message().toStdString();
        }
        EXPECT_EQ(scalar(u"SELECT COALESCE(VALOR_RECEBIDO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                         {{u"T"_s, chave}})
                      .toDouble(),
                  c.recebido);
        if (!c.aceito) {
            EXPECT_EQ(recebimento(Via::Banco, chave), QVariantList{0});
            EXPECT_EQ(recebimento(Via::Cheque, chave), QVariantList{0});
            EXPECT_EQ(rows(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                           {{u"T"_s, chave}}),
                      (QList<QVariantList>{{c.antes > 0 ? 1 : 0}}));
            EXPECT_EQ(rows(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO M WHERE NOT EXISTS (SELECT 1 FROM "
                           "KORVA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)"_s),
                      (QList<QVariantList>{{0}}))
                << "no movement without its receipts";
        }
        EXPECT_FALSE(db.InTransaction());
    }
}

// A title whose approval another user withdrew while the receipt dialog was open is refused by the
// database on every road, and nothing of the receipt stays.
TEST_F(RecebimentoMoedaEstrangeiraTest, ATitleWhoseApprovalWasWithdrawnMeanwhileIsNotReceived)
{
    int chave = 0;
    for (Via via : {Via::Banco, Via::Cheque, Via::Direta}) {
        SCOPED_TRACE(static_cast<int>(via));
        ++chave;
        titulo({.chave = chave, .valor = 100});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
             {{u"T"_s, chave}});
        const auto reprova = [&] {
            exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_RECEBER = :T"_s,
                 {{u"T"_s, chave}});
        };
        try {
            recebe(via, chave, {}, reprova);
            ADD_FAILURE() << "received";
        } catch (const KorvaError& e) {
            EXPECT_TRUE(e.message().contains(u"O título R%1 não está aprovado"_s.arg(chave))) << e.message().toStdString();
        }
        const QVariantList depois = situacao(chave);
        EXPECT_EQ(depois.value(0).toDouble(), 0) << "received";
        EXPECT_EQ(depois.value(1).toDouble(), 100) << "open";
        EXPECT_FALSE(depois.value(2).toBool()) << "settled";
        EXPECT_EQ(recebimento(Via::Banco, chave), QVariantList{0});
        EXPECT_EQ(recebimento(Via::Cheque, chave), QVariantList{0});
        EXPECT_EQ(recebimento(Via::Direta, chave), QVariantList{0});
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO M WHERE NOT EXISTS (SELECT 1 FROM "
                       "KORVA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)"_s),
                  (QList<QVariantList>{{0}}))
            << "no movement without its receipts";
        EXPECT_FALSE(db.InTransaction());
    }
}

// A day without quotation for the title's index: refused with the index and the day named, and nothing
// written. A receipt written around the window is refused by the database the same way.
TEST_F(RecebimentoMoedaEstrangeiraTest, ADayWithoutQuotationIsRefused)
{
    titulo({.chave = 1, .valor = 1000, .indice = 3});
    try {
        recebe(Via::Direta, 1);
        ADD_FAILURE() << "received without a quotation";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Não há cotação do índice Peso (3) em 10/12/2026."_s);
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
    EXPECT_EQ(situacao(1), (QVariantList{QVariant(), 1000.0, 0}));

    try {
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, :D, 500, 500, 1)"_s,
             {{u"D"_s, kHoje}});
        ADD_FAILURE() << "the database took a receipt it cannot convert";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"Não há cotação do índice Peso (3) em 10/12/2026."_s)) << e.what();
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
}

} // namespace
