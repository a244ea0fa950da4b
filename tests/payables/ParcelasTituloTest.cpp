// Installments: numbering and due dates as tables, the cost split, and the series generated as one
// unit (a duplicate halfway leaves nothing).
#include "payables/ParcelasTitulo.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "tests/payables/TituloPagarTest.h"

#include <gtest/gtest.h>

using namespace ParcelasTitulo;

// The number splits at the first dash or slash into a base, a numeric part and an optional suffix,
// and comes back as base-part/suffix. So 123/1-3 has part 1 and suffix 3, and its successor reads
// 123-2/3. With no separator the whole text is the part and the base stays empty, hence the
// leading dash in -5522. A part that is not a number starts the series at 1, or at 2 for a
// contract, where the source title already counts as the first.
TEST(ParcelasTitulo, NumerosDasParcelas)
{
    struct Caso
    {
        const char* numero;
        bool contrato;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"123-1", false, {u"123-2"_s, u"123-3"_s}},
        {"123/1-3", false, {u"123-2/3"_s, u"123-3/3"_s}},
        {"5521", false, {u"-5522"_s, u"-5523"_s}},
        {"NF-A", false, {u"NF-1"_s, u"NF-2"_s}},
        {"NF-A", true, {u"NF-2"_s, u"NF-3"_s}},
        {"7/", false, {u"7-2"_s, u"7-3"_s}},        // empty part counts as 1
        {"8- 4 -X", false, {u"8-5/X"_s, u"8-6/X"_s}}, // part trimmed, suffix kept as stored
    };
    for (const Caso& c : casos) {
        const Numeracao n = divideNumero(QString::fromLatin1(c.numero), c.contrato);
        EXPECT_EQ(QStringList({numeroParcela(n, n.primeiro), numeroParcela(n, n.primeiro + 1)}), c.esperados) << c.numero;
    }
}

// DiaFixo takes the day from the start date and clamps it to the month's length, so 31 January
// gives 28 February and then 31 March again. Stepping from the clamped date would stay on the
// 28th. ProjecaoDias counts real days: 31 January plus 30 is 2 March.
TEST(ParcelasTitulo, Vencimentos)
{
    struct Caso
    {
        RegraVencimento regra;
        QDate inicio;
        QList<QDate> esperados;
    };
    const Caso casos[] = {
        {RegraVencimento::DiaFixo, QDate(2026, 1, 31), {QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30)}},
        {RegraVencimento::DiaFixo, QDate(2028, 1, 31), {QDate(2028, 2, 29), QDate(2028, 3, 31), QDate(2028, 4, 30)}},
        {RegraVencimento::DiaFixo, QDate(2026, 1, 15), {QDate(2026, 2, 15), QDate(2026, 3, 15), QDate(2026, 4, 15)}},
        {RegraVencimento::DiaFixo, QDate(2026, 1, 30), {QDate(2026, 2, 28), QDate(2026, 3, 30), QDate(2026, 4, 30)}},
        {RegraVencimento::ProjecaoDias, QDate(2026, 1, 31), {QDate(2026, 3, 2), QDate(2026, 4, 1), QDate(2026, 5, 1)}},
        {RegraVencimento::DataFixa, QDate(2026, 1, 31), {QDate(2026, 1, 31), QDate(2026, 1, 31), QDate(2026, 1, 31)}},
    };
    for (const Caso& c : casos) {
        QList<QDate> datas;
        QDate d = c.inicio;
        // Each result is fed back as the previous due date, while the start date is passed
        // unchanged beside it.
        for (int i = 1; i <= 3; ++i)
            datas.append(d = vencimento(c.regra, c.inicio, d, i, 30));
        // Three rows share the same start date, so the rule is printed too to identify the failing
        // one.
        EXPECT_EQ(datas, c.esperados) << c.inicio.toString(Qt::ISODate).toStdString() << int(c.regra);
    }
}

TEST(ParcelasTitulo, CustosCopiadosSomamOValorDaParcela)
{
    EXPECT_EQ(valoresCusto({60.0, 40.0}, 100.0), (QList<double>{60.0, 40.0}));
    // Every line but the last is copied as it is, and the last takes the remainder: 400 - 60 =
    // 340.
    EXPECT_EQ(valoresCusto({60.0, 40.0}, 400.0), (QList<double>{60.0, 340.0}));
    // The comparison is exact, and plain subtraction in doubles does not give precisely 0.4 here,
    // so the remainder has to be rounded.
    EXPECT_EQ(valoresCusto({0.1, 0.2, 0.3}, 0.7), (QList<double>{0.1, 0.2, 0.4}));
    EXPECT_EQ(valoresCusto({90.0, 10.0}, 50.0), (QList<double>{90.0, -40.0})); // the last line may turn negative
    EXPECT_TRUE(valoresCusto({}, 50.0).isEmpty());
    // Contract of 1.000,00 on a title of 300,00 in three: 300,00 then 400,00 for the last.
    EXPECT_DOUBLE_EQ(valorParcela(300, 1, 3, true, 1000), 300);
    // The source title is the first of the three, so index 2 is the last one generated: 1000 - 2 ×
    // 300 = 400.
    EXPECT_DOUBLE_EQ(valorParcela(300, 2, 3, true, 1000), 400);
    EXPECT_DOUBLE_EQ(valorParcela(300, 3, 3, false, 0), 300);
}

// Source title 50 is worth 300 and its two cost lines, 200 and 100, add up to it. The row counts
// and sums in the tests below depend on these figures.
class GeracaoParcelasTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        titulo({.chave = 50, .numero = u"123-1"_s, .valor = 300});
        // Only the first element names std::pair; the list's type is deduced from it and the
        // second converts to it.
        for (const auto& [id, valor] : {std::pair{901, 200.0}, {902, 100.0}})
            exec(u"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_EMPENHO, VALOR) VALUES (:I, 50, 7, :V)"_s,
                 {{u"I"_s, id}, {u"V"_s, valor}});
    }

    Pedido pedido(int parcelas) const
    {
        Pedido p;
        p.titulo = 50;
        p.parcelas = parcelas;
        p.inicio = QDate(2026, 1, 31);
        p.regra = RegraVencimento::DiaFixo;
        return p;
    }

    // Counts the whole table, source title included, so 1 means that nothing was generated.
    int titulos() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"_s).toInt(); }
    int linhasCusto() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s).toInt(); }
};

TEST_F(GeracaoParcelasTest, SerieComCustosSomandoCadaParcela)
{
    const Resultado r = gera(pedido(3));
    EXPECT_EQ(r.geradas, 3);
    EXPECT_EQ(r.numero, u"123-4"_s);
    EXPECT_EQ(scalar(u"SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                     {{u"K"_s, r.ultimo}}),
              u"123-4"_s);
    // Leaves out the source title and counts those whose value equals the sum of their own cost
    // lines.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR <> 50 AND "
                     "T.VALOR = (SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C "
                     "WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"_s)
                  .toInt(),
              3);
    // The two source lines stay, and each of the three new titles gets its own copy of both.
    EXPECT_EQ(linhasCusto(), 2 + 3 * 2);
    for (const QDate& d : {QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30)})
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_VENCIMENTO = :D"_s, {{u"D"_s, d}}).toInt(), 1)
            << d.toString(Qt::ISODate).toStdString();
}

// Three installments yield two new titles, 123-2 and 123-3, because the source title is the first.
// The last is worth 400, so its costs become 200 and 200 instead of 200 and 100.
TEST_F(GeracaoParcelasTest, ContratoGeraDoisTitulosOUltimoComADiferenca)
{
    Pedido p = pedido(3);
    p.contrato = true;
    p.valorContrato = 1000;
    EXPECT_EQ(gera(p).geradas, 2);
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '123-3'"_s).toDouble(), 400.0);
    EXPECT_EQ(scalar(u"SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C JOIN KORVA_FIN.TITULO_PAGAR T "
                     "ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR WHERE T.NUMERO_TITULO = '123-3'"_s)
                  .toDouble(),
              400.0);
}

// More installments than the contract holds left the last one at 0 or below (300,00 × 5 on 1.000,00
// gave -200,00): refused, nothing generated.
TEST_F(GeracaoParcelasTest, ContratoQueNaoComportaAsParcelasNaoGeraNada)
{
    // The second pair is the boundary: 900 - 3 × 300 leaves exactly 0 for the last installment,
    // which is refused just like a negative value.
    for (const auto& [parcelas, contrato] : {std::pair{5, 1000.0}, {4, 900.0}}) {
        SCOPED_TRACE(parcelas);
        Pedido p = pedido(parcelas);
        p.contrato = true;
        p.valorContrato = contrato;
        // The answer is queued before the call because the refusal shows a dialog before it
        // throws.
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(gera(p), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().value(dialogs->shownTexts().size() - 1),
                  u"A quantidade de parcelas excede o valor do contrato! Verifique a quantidade de parcelas."_s);
        EXPECT_EQ(titulos(), 1);
        EXPECT_EQ(linhasCusto(), 2);
    }
}

TEST_F(GeracaoParcelasTest, DuplicadoNaTerceiraNaoDeixaNada)
{
    // Takes the third number of the series, so 123-2 and 123-3 are free and the clash comes only
    // at the end. This title has no cost lines, which is why two are still expected below.
    titulo({.chave = 60, .numero = u"123-4"_s});
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(gera(pedido(3)), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"_s);
    EXPECT_EQ(titulos(), 2);
    EXPECT_EQ(linhasCusto(), 2);
}

// When the caller already holds a transaction, the series joins it and leaves the commit to the
// caller: it is still open after the call, and rolling it back removes the new titles and their
// costs.
TEST_F(GeracaoParcelasTest, DentroDaTransacaoDeQuemChamaNaoGrava)
{
    DataBase().StartTransaction();
    gera(pedido(2));
    EXPECT_TRUE(DataBase().InTransaction());
    DataBase().Rollback();
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(linhasCusto(), 2);
}
