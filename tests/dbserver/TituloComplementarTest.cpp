// The database side of complementary and substitute boletos: what the new title copies and clears,
// the calls refused with nothing written (a missing due date among them), and the undo refused while the new title has a boleto.
#include "dbserver/ServerClock.h"
#include "tests/support/DbTest.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Each test starts from title 1, worth 1000 with a rebate of 100, and from a clock fixed at
// 20/05/2025, so the values, dates and keys of a new title are known beforehand.
class TituloComplementar : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The server clock is pointed at a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        setServerClockForTesting(&relogio);
        // With the last value at 1000 the next title gets 1001, the key that the tests below use
        // to find it.
        exec(u"update sys.sequences set last_value = 1000 where name = 'KORVA_FIN.SQ_TITULO_RECEBER'"_s);
        // Bank, correspondent account, boleto number and typed line are filled in on purpose, so
        // that a copy which wrongly carried them over would be seen.
        exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, "
             "codigo_cliente, codigo_representante, codigo_banco, banco_correspondente, seq_conta_correspondente, "
             "data_emissao, data_vencimento, valor, abatimento, observacao, numero_titulo_banco, "
             "linha_digitavel_boleto) values (1, 1, 'N-1', 77, 7, 237, 341, 10, to_date('01/03/2025', 'dd/mm/yyyy'), "
             "to_date('01/06/2025', 'dd/mm/yyyy'), 1000, 100, 'Pedido 55', 4711, '34191')"_s);
    }
    void TearDown() override
    {
        // Done before the base TearDown and while relogio still exists; otherwise the clock would
        // keep a pointer to a destroyed object.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }
    // Calls the procedure with the parts the tests vary as binds and the rest fixed. The 500 is
    // not what the tests read back as the value: with process S they expect 900 or 850, worked out
    // from the source title.
    void gera(const QVariant& origem, const QString& processo = u"C"_s, const QString& tipo = u"VT"_s,
              const QVariant& vencimento = QDate(2025, 6, 15))
    {
        exec(u"BEGIN korva_fin.pkg_titulo_receber.gera_titulo_complementar(:o, 'N-2', 500, 3, 341, 10, "
             ":v, :p, :t); END;"_s,
             {{u"o"_s, origem}, {u"v"_s, vencimento}, {u"p"_s, processo}, {u"t"_s, tipo}});
    }
    // Its date is the issue date expected on the new title.
    FixedClock relogio{QDateTime(QDate(2025, 5, 20), QTime(9, 0))};
};

// The value is the 1000 of the source less its rebate of 100. As the rebate is already taken off,
// the new title carries 900 and a rebate of 0. Issue date comes from the clock, due date from the
// call, and the last column links back to title 1.
TEST_F(TituloComplementar, TheNewTitleCopiesTheSourceButNotItsBoletoNorItsSettlement)
{
    gera(1, u"S"_s, u"VA"_s);
    EXPECT_EQ(rows(u"select numero_titulo, codigo_cliente, codigo_representante, observacao, codigo_banco, "
                   "banco_correspondente, seq_conta_correspondente, to_char(data_emissao, 'dd/mm/yyyy'), "
                   "to_char(data_vencimento_original, 'dd/mm/yyyy'), valor, abatimento, numero_titulo_banco, "
                   "linha_digitavel_boleto, data_baixa, sequencial_titulo_anterior "
                   "from korva_fin.titulo_receber where sequencial_titulo_receber = 1001"_s),
              (QList<QVariantList>{{u"N-2"_s, 77, 7, u"Pedido 55"_s, 341, QVariant(), QVariant(), u"20/05/2025"_s,
                                    u"15/06/2025"_s, 900.0, 0, QVariant(), QVariant(), QVariant(), 1}}));
    // Without a conversion write-off type the receipt has none.
    EXPECT_EQ(rows(u"select codigo_tipo_baixa, valor_bruto, sequencial_recebimento_fatura from korva_fin.recebimento_fatura"_s),
              (QList<QVariantList>{{QVariant(), 900.0, 1}}));
}

// What the source went through stays with it: an updated value has the discount already off (the
// new title offered it again), and nobody received anything on the new title yet.
TEST_F(TituloComplementar, TheNewTitleTakesNeitherTheUsedDiscountNorTheSourcesReceipts)
{
    // The discount runs until 30/05/2025, ten days after the fixed clock, so it still applies when
    // the new title is made.
    exec(u"update korva_fin.titulo_receber set desconto = 5, data_desconto = to_date('30/05/2025', 'dd/mm/yyyy'), "
         "valor_recebido = 400 where sequencial_titulo_receber = 1"_s);
    // VT takes the discount off: 1000 - 100 - 5% of 1000 = 850, and the new title has none left.
    // VA leaves it out of the value, 1000 - 100 = 900, and passes the 5 on. In neither case is the
    // 400 received subtracted.
    const struct
    {
        const char* tipo;
        double valor;
        QVariant desconto;
    } casos[] = {{"VT", 850.0, QVariant()}, {"VA", 900.0, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        gera(1, u"S"_s, QString::fromLatin1(c.tipo));
        EXPECT_EQ(rows(u"select valor, desconto, valor_recebido from korva_fin.titulo_receber "
                       "where sequencial_titulo_anterior = 1"_s),
                  (QList<QVariantList>{{c.valor, c.desconto, QVariant()}}));
        // Undone in each round, so that the next case starts from an open source and the query
        // above finds a single new title.
        exec(u"BEGIN korva_fin.pkg_titulo_receber.exclui_titulo_complementar(1); END;"_s);
    }
}

TEST_F(TituloComplementar, RefusedCallsWriteNothing)
{
    struct Caso
    {
        const char* nome;
        QVariant origem;
        QString processo;
        QString tipo;
        QString mensagem;
        // The default lets the cases above leave the date out; only the one about a missing date
        // sets it.
        QVariant vencimento = QDate(2025, 6, 15);
    };
    // Title 2 is paid in full by the receipt inserted next, 300 against 300, which leaves nothing
    // open to convert.
    exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, abatimento) "
         "values (2, 77, 300, 0)"_s);
    exec(u"insert into korva_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, valor_bruto) "
         "values (50, 2, to_date('02/05/2025', 'dd/mm/yyyy'), 300)"_s);
    const Caso casos[] = {
        {"unknown title", 99, u"C"_s, u"VT"_s, u"Título a receber 99 não encontrado"_s},
        {"nothing open", 2, u"C"_s, u"VT"_s, u"não tem valor em aberto"_s},
        {"unknown process", 1, u"X"_s, u"VT"_s, u"Processo de boleto inválido"_s},
        {"unknown value kind", 1, u"C"_s, u"VX"_s, u"Tipo de valor inválido"_s},
        // Its boleto would print no due date (a null read as day zero, 30/12/1899).
        {"no due date", 1, u"C"_s, u"VT"_s, u"Informe a data de vencimento do novo título."_s, QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            gera(c.origem, c.processo, c.tipo, c.vencimento);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // Only a part of the text is compared, so the exception may carry more around the
            // message.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.mensagem)) << e.what();
        }
        // The counts are those from before the loop: titles 1 and 2, no conversion item, and
        // receipt 50. Checking them in each round ties a leftover row to the case that wrote it.
        EXPECT_EQ(scalar(u"select count(*) from korva_fin.titulo_receber"_s), 2);
        EXPECT_EQ(scalar(u"select count(*) from korva_fin.item_conversao_receber"_s), 0);
        EXPECT_EQ(scalar(u"select count(*) from korva_fin.recebimento_fatura"_s), 1);
    }
}

// The boleto row is attached to 1001, the title just made, and not to the source.
TEST_F(TituloComplementar, UndoIsRefusedWhileTheNewTitleHasABoleto)
{
    gera(1);
    exec(u"insert into korva_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) "
         "values (1, 1001)"_s);
    EXPECT_ANY_THROW(exec(u"BEGIN korva_fin.pkg_titulo_receber.exclui_titulo_complementar(1); END;"_s));
    // A refusal must not leave the undo half done: both titles and the conversion are still there,
    // and the source is still written off.
    EXPECT_EQ(scalar(u"select count(*) from korva_fin.titulo_receber"_s), 2);
    EXPECT_EQ(scalar(u"select count(*) from korva_fin.conversao_titulo_receber"_s), 1);
    EXPECT_FALSE(scalar(u"select data_baixa from korva_fin.titulo_receber where sequencial_titulo_receber = 1"_s).isNull());
}

} // namespace
