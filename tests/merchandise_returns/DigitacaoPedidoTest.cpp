// The re-invoiced order's entry window: adding the returned items, prices and limits, the grid's
// keys and totals, and what closing leaves in the database.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "tests/support/RawSql.h"

#include "framework/routines/ClausulaIn.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

using Janela = TF_DevolucaoDigitacaoPedido;

// Extends the return fixture with the master data an order needs: parameters, agent, client, price
// tables, payment terms and products. The entry window is modal, so tests act on it inside the
// function they pass to novoPedido and check the database there or afterwards. Messages collect in
// `dialogs` and exceptions in `erros`; both keep growing through a test.
class DigitacaoPedidoTest : public DevolucaoTest
{
protected:
    // The base SetUp comes first, because it creates order 100 and the items updated here.
    // refaturamento comes last, so that the return window and wizard start from the finished data.
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        // Exceptions that reach the application are collected as text, so a test can check a
        // failing click and carry on. The handler holds `this` and must be removed in TearDown.
        setApplicationExceptionHandler([this](std::exception_ptr e) { erros << exceptionMessage(e); });
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_CATEGORIA_PEDIDO, TABELA_PRECO_DESCENTRALIZADA, "
             "HABILITA_CRITERIO_FATURAMENTO) VALUES (1, 0, 0, 1)"_s);
        // Entity ids, entity codes and the agent's and client's own codes all differ (700, 7007
        // and 7; 500, 5005 and 50), so code that mixes them up finds no row.
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES "
             "(700, 7007, 'Agente Sete', 'Sete'), (500, 5005, 'Cliente A', 'Cli A')"_s);
        exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, VENDA_PADRAO) "
             "VALUES (7, 'Agente Sete', 700, 'N')"_s);
        exec(u"UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 500, SEQUENCIAL_REGIAO_VENDA = 1, SEQUENCIAL_SITUACAO_CLIENTE = 1, "
             "LIMITE_CREDITO = 1000 WHERE CODIGO_CLIENTE = 50"_s);
        exec(u"INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal')"_s);
        exec(u"INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Sul')"_s);
        // This link and the ones below tie client 50, category 1, price table 5 and collection
        // kind 4 to agent 7. They match the values cabecalho writes, so a change on one side needs
        // the same change on the other.
        exec(u"INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (50, 7)"_s);
        exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (1, 7)"_s);
        // Table 5 is the order's own. Table 6 matters only in the price test, which makes it the
        // base of table 5.
        exec(u"INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) "
             "VALUES (5, 5, 'Tabela Cinco', 1), (6, 6, 'Tabela Base', 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (5, 7)"_s);
        // Product 11 has a minimum of 10 and product 12 of 1. Tests that turn price checking on
        // rely on these, so their typed prices have to be revisited if the minimums change.
        exec(u"INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO) "
             "VALUES (5, 11, 12, 10), (5, 12, 9, 1), (5, 13, 2, 0), (5, 14, 2, 0)"_s);
        exec(u"INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
             "VALUES (3, 30, '30 dias')"_s);
        exec(u"INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (3, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (4, 'Boleto')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (4, 7)"_s);
        // 11 counted in boxes (net weight 10, gross 12), 12 weighed; 13 and 14 make up product 11.
        exec(u"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, PESO_BRUTO, PESO_LIQUIDO, "
             "PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (11, 1101, 'Picanha', 12, 10, 1), (12, 1201, 'Costela', 1, 1, 0), "
             "(13, 1301, 'Miolo', 1, 1, 1), (14, 1401, 'Capa', 1, 1, 0)"_s);
        // Product 12 gets no composition row, and the composition test depends on that for its
        // refusal.
        exec(u"INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (11, 13, 3), (11, 14, 4)"_s);
        // The price columns hold different amounts (11, 50 and 4.5), and 10 units stand against 2
        // boxes, so a copied item shows which column each value was taken from.
        exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE_CAIXAS = 2, VALOR_UNITARIO = 11, "
             "UNIDADE_MEDIDA_FATURAMENTO = 'CX', QUANTIDADE_FATURAMENTO = 2, VALOR_UNITARIO_FATURAMENTO = 50, "
             "VALOR_UNITARIO_TABELA = 4.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 1"_s);
        // Product 12 gets no billing unit, which is why its copy starts with price 0. Many tests
        // have to price it before they can close the window without a question.
        exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 8, VALOR_UNITARIO_TABELA = 7 "
             "WHERE SEQUENCIAL_ITEM_PEDIDO = 2"_s);
        // The item limit and price checking start switched off. A test that wants price checking
        // turns it on before it opens the window.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = 0, UTILIZA_TABELA_PRECO = 0"_s);
        // New item numbers must start above the fixture's items 1 and 2, or the first copied item
        // would collide with them.
        scalarOf(handle, u"UPDATE \"SYS.SEQUENCES\" SET LAST_VALUE = 100 WHERE NAME = 'KORVA_VEN.SQ_ITEM_PEDIDO'"_s);
        refaturamento(1);
    }
    void TearDown() override
    {
        // Removed before the base class takes the rest down, so that no late exception is sent to
        // a test object on its way out.
        setApplicationExceptionHandler({});
        DevolucaoTest::TearDown();
    }

    /// A return of that kind, recorded as return 77 with a carrier, plate and seal.
    void refaturamento(int tipo)
    {
        // novaDevolucao replaces both window and wizard, so the fields can be filled in only after
        // it. The romaneio test later expects this carrier, plate and seal in the stored load
        // list.
        novaDevolucao(tipo);
        devolucao->id_devolucao_pedido = 77;
        devolucao->sequencial_transportadora = 31;
        devolucao->placa_veiculo = u"ABC1D23"_s;
        devolucao->numero_lacre = u"L-9"_s;
    }

    /// Runs acao on the new order's window the wizard opens; acao must leave it closed.
    void novoPedido(const std::function<void(Janela&)>& acao)
    {
        // Registered before the click, because b_PedidoClick does not return until the window has
        // closed.
        whenModal([acao](QWidget* w) {
            auto* janela = qobject_cast<Janela*>(w);
            ASSERT_NE(janela, nullptr);
            acao(*janela);
        });
        assistente->b_PedidoClick();
        // Fails when the window never opened, in which case none of the checks inside acao would
        // have run.
        EXPECT_TRUE(modalActionsDone());
    }

    /// The header a valid order needs, as its exits would leave it.
    static void cabecalho(Janela& j)
    {
        // The fields are written straight into the dataset and no edit loses focus, so nothing is
        // looked up from anything else. Both the entity code and the own code of agent and client
        // must therefore be given.
        Query& p = j.Q_Pedido();
        const std::pair<const char*, QVariant> campos[] = {
            {"CODIGO_ENTIDADE_REPRESENTANTE", 7007}, {"CODIGO_REPRESENTANTE", 7}, {"CODIGO_ENTIDADE_CLIENTE", 5005},
            {"CODIGO_CLIENTE", 50}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"NUMERO_TABELA", 5},
            {"CODIGO_CONDICAO_PAGAMENTO", 30}, {"ID_ESPECIE_COBRANCA", 4}};
        for (const auto& [campo, valor] : campos)
            p.FieldByName(QLatin1String(campo)).setValue(valor);
    }

    /// The header filled and the returned items added.
    void adiciona(Janela& j)
    {
        cabecalho(j);
        j.b_adiciona->Click();
        // The add button turns disabled once all returned items are in, so its state tells whether
        // the copy worked. The assertion leaves only this helper; the calling test goes on after a
        // failure.
        ASSERT_FALSE(j.b_adiciona->isEnabled()) << "the items were added: " << erros.join(u'|').toStdString()
                                                << dialogs->shownTexts().join(u'|').toStdString();
    }

    // Returns false when the product is not in the list. An edit still open is cancelled first, so
    // a refused price does not come along to the next row; a caller that wants to keep what was
    // typed must post before moving.
    static bool vaiPara(Query& itens, int produto)
    {
        if (itens.State() == dsEdit)
            itens.Cancel();
        return itens.Locate(u"SEQUENCIAL_PRODUTO"_s, produto);
    }

    /// Types a unit price on the item of the product and posts it.
    static void preco(Janela& j, int produto, double valor)
    {
        Query& itens = *j.Q_Item_Pedido;
        ASSERT_TRUE(vaiPara(itens, produto));
        itens.Edit();
        itens.FieldByName(u"VALOR_UNITARIO"_s).setAsFloat(valor);
        // A refused post must not throw out of the test's function, so it runs under `guarded`,
        // and the test then looks at the dialogs or at `erros`.
        guarded([&itens] { itens.Post(); })();
    }

    // Number of the order the present wizard made. refaturamento replaces the wizard, so a test
    // that still needs the previous order's number has to use it before that call.
    QVariant pedido() const { return assistente->pedido; }

    // Reads the stored rows and not the grid, sorted by product so that the lists compare in a
    // fixed order. The expected lists in the tests follow this column order, so a new column means
    // changing them all.
    QList<QVariantList> itensGravados()
    {
        return rows(u"SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                    "PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_TABELA "
                    "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_PRODUTO"_s,
                    {{u"P"_s, pedido()}});
    }

    // The table name is put into the text because SQL cannot bind a name; the order number is
    // bound.
    QVariant conta(const QString& tabela)
    {
        return scalar(u"SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_PEDIDO = :P"_s.arg(tabela), {{u"P"_s, pedido()}});
    }

    QStringList erros;
};

TEST_F(DigitacaoPedidoTest, AddingCopiesTheReturnedItemsOnceWithOneLink)
{
    // Type 1 keeps the returned table values, 4.5 and 7, while type 0 leaves them NULL. Everything
    // else expected of the copied rows is the same for both.
    struct Caso
    {
        int tipo;
        QVariant tabela11, tabela12;
    } casos[] = {{1, 4.5, 7}, {0, QVariant(), QVariant()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The first order would make the second a same-day order of the client.
        exec(u"UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 60 WHERE SEQUENCIAL_PEDIDO = :P"_s, {{u"P"_s, pedido()}});
        refaturamento(c.tipo);
        novoPedido([&](Janela& j) {
            adiciona(j);
            // Units bring the box count, weighed rows their quantity; no billing unit, no price.
            EXPECT_EQ(itensGravados(), (QList<QVariantList>{{11, 2, 11, u"U"_s, u"B"_s, 1, 1, u"CX"_s, c.tabela11},
                                                           {12, 5, 0, u"P"_s, u"B"_s, 0, 1, QVariant(), c.tabela12}}));
            EXPECT_TRUE(j.b_Composicao->isEnabled());
            // Adding leaves the list in edit, so the user can type a price at once. It is also why
            // vaiPara has to cancel before it moves.
            EXPECT_EQ(j.Q_Item_Pedido->State(), dsEdit);
            // A second press after a deletion adds back only what is missing, and links only once.
            ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 12));
            // Deleting a returned item enables the add button again, since something is now
            // missing from the order.
            j.SpeedButton4->Click();
            EXPECT_TRUE(j.b_adiciona->isEnabled());
            j.b_adiciona->Click();
            EXPECT_EQ(itensGravados().size(), 2);
            EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 1);
            // The item added back comes in at price 0 again, and closing would ask about it if it
            // stayed so.
            preco(j, 12, 8);
            j.B_Sair->Click();
        });
        EXPECT_EQ(scalar(u"SELECT ID_DEVOLUCAO_PEDIDO FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P"_s,
                         {{u"P"_s, pedido()}}),
                  77);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, AddingThatFailsAtAnItemAddsNoneAndClosingLeavesNoItemBehind)
{
    // The trigger blocks only product 12, so the copy fails after product 11 has gone in. The
    // count of 0 below holds only if the whole copy is undone together.
    scalarOf(handle, u"CREATE TRIGGER item_preso BEFORE INSERT ON \"KORVA_VEN.ITEM_PEDIDO\" "
                     "WHEN NEW.SEQUENCIAL_PRODUTO = 12 BEGIN SELECT RAISE(ABORT, 'item preso'); END"_s);
    novoPedido([&](Janela& j) {
        // Presses the button directly, because adiciona asserts that the items were added.
        cabecalho(j);
        j.b_adiciona->Click();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(u"item preso"_s));
        EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 0) << "the first returned item stays out with the second";
        EXPECT_TRUE(j.b_adiciona->isEnabled());
        // No answer is queued: an order without items is deleted on closing without a question.
        j.B_Sair->Click();
    });
    scalarOf(handle, u"DROP TRIGGER item_preso"_s);
    // The order the close deleted leaves no item of its own behind.
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 0);
}

TEST_F(DigitacaoPedidoTest, DiscountsTheAgentNoLongerAllowsAreClearedAlsoWhenTheTabGoes)
{
    novoPedido([&](Janela& j) {
        cabecalho(j);
        // The permissions change while the window is open, so Visualiza_Descontos has to read the
        // agent again on each call and not keep what it saw before.
        exec(u"UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1 WHERE CODIGO_REPRESENTANTE = 7"_s);
        j.Visualiza_Descontos();
        EXPECT_TRUE(j.TS_Descontos->TabVisible());
        Query& p = j.Q_Pedido();
        p.FieldByName(u"DESCONTO_PROMOCIONAL"_s).setAsFloat(5);
        p.FieldByName(u"DESCONTO_DUPLICATA"_s).setAsFloat(2);
        // Another agent, allowed no discount: the tab goes, and with it what was typed there.
        exec(u"UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0, DESCONTO_CONCEDIDO = 0 WHERE CODIGO_REPRESENTANTE = 7"_s);
        j.Visualiza_Descontos();
        EXPECT_FALSE(j.TS_Descontos->TabVisible());
        // The special discount was not typed here, but it must be zero as well once the tab is
        // gone.
        for (const QString& campo : {u"DESCONTO_PROMOCIONAL"_s, u"DESCONTO_DUPLICATA"_s, u"DESCONTO_ESPECIAL"_s})
            EXPECT_EQ(p.FieldByName(campo).AsFloat(), 0) << campo.toStdString();
        // The header holds unsaved changes, so closing brings up the save question.
        dialogs->queue(DialogButton::No);
        j.B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, RoundingIsToTheCentWithTiesToEven)
{
    // 0.125 and 0.375 are exact in binary and so are true ties: 12.5 cents go to 12 and 37.5 to
    // 38, the even neighbour each time. -1.005 is stored slightly nearer to zero than written, so
    // it becomes -1.00 without being a tie.
    const std::pair<double, double> casos[] = {{10.004, 10.00}, {9.994, 9.99}, {0.125, 0.12}, {0.375, 0.38}, {-1.005, -1.0}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_DOUBLE_EQ(Janela::ArredondaValor(2, valor), esperado) << valor;
}

TEST_F(DigitacaoPedidoTest, PricesAreComparedRoundedWithTheTablesPrices)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1"_s);
    // Without a base table the minimum applies. With one, a released price comes first, then a
    // promotional price, then the base price, and 0 means not set. With 16 released and 14
    // promotional, 15.5 is refused against 16; with only 14, the price 14.004 passes.
    struct Caso
    {
        const char* nome;
        int base;            // the order's table derives from table 6
        double liberado, promocao;
        int produto;
        double unitario;
        QString recusa;      // empty: posted
    } casos[] = {
        {"minimum, rounded down to it", 0, 0, 0, 11, 10.004, {}},
        {"minimum, rounded below it", 0, 0, 0, 11, 9.994, u"Valor unitário não pode ser menor que 10,00 !"_s},
        {"base price without release or promotion", 6, 0, 0, 11, 15, u"Valor unitário não pode ser menor que 20,00 !"_s},
        {"promotional price refuses below it", 6, 0, 14, 11, 13.5, u"Valor unitário não pode ser menor que 14,00 !"_s},
        {"promotional price reached", 6, 0, 14, 11, 14.004, {}},
        {"released price refuses below it", 6, 16, 14, 11, 15.5, u"Valor unitário não pode ser menor que 16,00 !"_s},
        {"released price reached", 6, 16, 0, 11, 16, {}},
        {"at the base price", 6, 0, 0, 11, 20, {}},
        {"product missing in the base table", 6, 0, 0, 12, 50, u"O Produto 1201 não está informado na Tabela Base 6 .Verifique!"_s},
    };
    // Only product 11 gets a price in table 6. Product 12 is left out on purpose, which gives the
    // last case its message.
    exec(u"INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA) VALUES (6, 11, 20)"_s);
    novoPedido([&](Janela& j) {
        adiciona(j);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // A base of 0 in the case is written as NULL, meaning that table 5 derives from no
            // other.
            exec(u"UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = :B WHERE SEQUENCIAL_TABELA_PRECO = 5"_s,
                 {{u"B"_s, c.base ? QVariant(c.base) : QVariant()}});
            exec(u"UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_LIBERADO = :L, PRECO_PROMOCAO = :P WHERE SEQUENCIAL_TABELA_PRECO = 5"_s,
                 {{u"L"_s, c.liberado}, {u"P"_s, c.promocao}});
            // Dialogs pile up across the cases, so only those shown after this point belong to the
            // present one.
            const qsizetype antes = dialogs->shown().size();
            // An answer is queued only where a refusal is expected; the accepted cases must show
            // no message at all.
            if (!c.recusa.isEmpty())
                dialogs->queue(DialogButton::Ok);
            preco(j, c.produto, c.unitario);
            const QStringList vistos = dialogs->shownTexts().mid(antes);
            if (c.recusa.isEmpty()) {
                EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
                // Rounding serves the comparison only: 10.004 passes as 10.00 but is stored as it
                // was typed.
                EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                        "AND SEQUENCIAL_PRODUTO = :R"_s,
                                        {{u"P"_s, pedido()}, {u"R"_s, c.produto}})
                                     .toDouble(),
                                 c.unitario);
            } else {
                EXPECT_EQ(vistos, QStringList{c.recusa});
                // The row is left in edit on purpose; vaiPara in the next case cancels it.
                EXPECT_EQ(j.Q_Item_Pedido->State(), dsEdit) << "the refused row keeps what was typed";
                EXPECT_DOUBLE_EQ(j.Q_Item_Pedido->FieldByName(u"VALOR_UNITARIO"_s).AsFloat(), c.unitario);
            }
        }
        // Re-invoicing keeps the returned table value; the minimum is recorded beside it.
        EXPECT_EQ(rows(u"SELECT VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                       "SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = 11"_s,
                       {{u"P"_s, pedido()}}),
                  (QList<QVariantList>{{4.5, 10}}));
        // Product 12 still has price 0 and is missing from table 6. The base has to go first, or
        // the price of 8 that lets the window close quietly would be refused.
        exec(u"UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = NULL"_s);
        preco(j, 12, 8);
        j.B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, APostOnALaterRowLeavesTheListOnItWritingNoOtherRow)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1"_s);
    // A minimum of 5 makes the first price below, 4, a refusal and the second, 6, a success.
    exec(u"UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 5 WHERE SEQUENCIAL_PRODUTO = 12"_s);
    novoPedido([&](Janela& j) {
        adiciona(j);
        Query& itens = *j.Q_Item_Pedido;
        // The clerk types on the second row, is refused, and types again on the same row. The reopened
        // list must stand in edit on that row with its own values, not on the first row's.
        ASSERT_TRUE(vaiPara(itens, 12));
        itens.Edit();
        itens.FieldByName(u"VALOR_UNITARIO"_s).setAsFloat(4);
        dialogs->queue(DialogButton::Ok);
        guarded([&itens] { itens.Post(); })();
        EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Valor unitário não pode ser menor que 5,00 !"_s});
        // There is no move and no Edit between the refusal and this line: the second price must
        // land in the same edit, still open on product 12.
        itens.FieldByName(u"VALOR_UNITARIO"_s).setAsFloat(6);
        guarded([&itens] { itens.Post(); })();
        EXPECT_FALSE(itens.Modified());
        EXPECT_EQ(itens.FieldByName(u"SEQUENCIAL_PRODUTO"_s).AsInteger(), 12);
        // Product 11 still has a NULL minimum, which shows its row was not posted along with the
        // other; product 12 carries the 5 recorded by its own post.
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_MINIMO "
                       "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY 1"_s,
                       {{u"P"_s, pedido()}}),
                  (QList<QVariantList>{{11, 2, 11, u"U"_s, QVariant()}, {12, 5, 6, u"P"_s, 5}}));
        j.B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, ItemLimitRefusesOnlyMoreItemsThanAllowed)
{
    // `itens` is the order's total, with the two returned items included. Exactly the limit is
    // allowed, one more is refused, and a limit of 0 means none.
    struct Caso
    {
        int limite, itens;
        bool recusa;
    } casos[] = {{10, 10, false}, {10, 11, true}, {0, 11, false}, {2, 2, false}};
    novoPedido([&](Janela& j) {
        adiciona(j);
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.limite << " " << c.itens);
            // Products above 100 are fillers. They are removed before each case, so the count
            // always starts again from the two returned items.
            exec(u"DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO > 100"_s, {{u"P"_s, pedido()}});
            // Counting starts at 3 because products 11 and 12 are already there: a total of 10
            // inserts 8 fillers, and a total of 2 inserts none.
            for (int n = 3; n <= c.itens; ++n)
                exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                     "VALUES (:I, :P, :R)"_s,
                     {{u"I"_s, 1000 + n}, {u"P"_s, pedido()}, {u"R"_s, 100 + n}});
            j.LimiteItensPedido = c.limite;
            const qsizetype antes = dialogs->shown().size();
            if (c.recusa)
                dialogs->queue(DialogButton::Ok);
            // The limit is checked when an item is posted, so repricing an existing row is enough
            // to set it off.
            preco(j, 12, 7);
            EXPECT_EQ(dialogs->shownTexts().mid(antes),
                      c.recusa ? QStringList{u"Quantidade de itens maior que a quantidade permitida."_s} : QStringList{});
        }
        // The fillers have no price, so they are taken out before closing; only the two returned
        // items should be left for it to look at.
        exec(u"DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO > 100"_s, {{u"P"_s, pedido()}});
        j.LimiteItensPedido = 0;
        preco(j, 12, 7);
        j.B_Sair->Click();
    });
}

TEST_F(DigitacaoPedidoTest, CompositionReplacesTheItemByItsComponents)
{
    novoPedido([&](Janela& j) {
        adiciona(j);
        preco(j, 12, 8);
        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 12));
        // Product 12 has no components, so the button only shows a message and must leave the
        // items as they were.
        dialogs->queue(DialogButton::Ok);
        j.b_Composicao->Click();
        EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Este produto não possui composição!"_s});
        EXPECT_EQ(itensGravados().size(), 2) << "nothing deleted";

        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 11));
        j.b_Composicao->Click();
        // Components at quantity and price 0, in the unit kind of the returned list's current row.
        EXPECT_EQ(itensGravados(), (QList<QVariantList>{{12, 5, 8, u"P"_s, u"B"_s, 0, 1, QVariant(), 7},
                                                       {13, 0, 0, u"P"_s, u"B"_s, 1, QVariant(), QVariant(), QVariant()},
                                                       {14, 0, 0, u"P"_s, u"B"_s, 0, QVariant(), QVariant(), QVariant()}}));
        // Product 12 stays and 13 and 14 stand in place of 11, so the list on screen must have
        // been read again to count 3.
        EXPECT_EQ(j.Q_Item_Pedido->RecordCount(), 3);
        EXPECT_EQ(j.Q_Item_Pedido->State(), dsEdit);
        // One Yes for each of the two components, which are still at price 0 when the window
        // closes.
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Yes);
        j.B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, ACompositionFailingAtAComponentKeepsTheItem)
{
    // Only component 14 is blocked, so the other one can go in. Its absence below shows that the
    // replacement is undone as a whole, including the removal of product 11.
    scalarOf(handle, u"CREATE TRIGGER componente_preso BEFORE INSERT ON \"KORVA_VEN.ITEM_PEDIDO\" "
                     "WHEN NEW.SEQUENCIAL_PRODUTO = 14 BEGIN SELECT RAISE(ABORT, 'componente preso'); END"_s);
    novoPedido([&](Janela& j) {
        adiciona(j);
        preco(j, 12, 8);
        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 11));
        j.b_Composicao->Click();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(u"componente preso"_s));
        // The item stays, in the database and in the list, and no component stands in for part of it.
        EXPECT_EQ(itensGravados(), (QList<QVariantList>{{11, 2, 11, u"U"_s, u"B"_s, 1, 1, u"CX"_s, 4.5},
                                                       {12, 5, 8, u"P"_s, u"B"_s, 0, 1, QVariant(), 7}}));
        EXPECT_EQ(j.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_TRUE(vaiPara(*j.Q_Item_Pedido, 11));
        scalarOf(handle, u"DROP TRIGGER componente_preso"_s);
        // Both items have a price here, so closing needs no queued answer.
        j.B_Sair->Click();
    });
}

TEST_F(DigitacaoPedidoTest, UnitKeysAndTheTypedTotalMatchWhatIsStored)
{
    novoPedido([&](Janela& j) {
        adiciona(j);
        QTableView* grade = j.DBGrid1->View();
        // G, K and P give KG, N and U give UN, in either case. The 'x' comes after 'P' and must
        // leave KG as it is.
        const std::pair<char, const char*> teclas[] = {{'g', "KG"}, {'N', "UN"}, {'k', "KG"}, {'u', "UN"}, {'P', "KG"}, {'x', "KG"}};
        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 12));
        // RecNo counts from 1 and the grid's rows from 0. The unit keys are tried with the current
        // cell in column 4.
        j.DBGrid1->setCurrentCell(j.Q_Item_Pedido->RecNo() - 1, 4);
        j.Q_Item_Pedido->Edit();
        for (const auto& [tecla, unidade] : teclas) {
            // The key code is given in upper case and the text as typed, as a keyboard would
            // report them. sendEvent delivers at once, so the field can be read on the next line.
            QKeyEvent tecla1(QEvent::KeyPress, QChar::fromLatin1(tecla).toUpper().unicode(), Qt::NoModifier,
                             QString(QChar::fromLatin1(tecla)));
            QCoreApplication::sendEvent(grade, &tecla1);
            EXPECT_EQ(j.Q_Item_Pedido->FieldByName(u"TIPO_UNIDADE_MEDIDA"_s).AsString(), QLatin1String(unidade)) << tecla;
        }
        j.Q_Item_Pedido->FieldByName(u"VALOR_UNITARIO"_s).setAsFloat(8);
        guarded([&j] { j.Q_Item_Pedido->Post(); })();
        // The field shows KG or UN, but the table stores P or U; the last keys left KG, so P is
        // expected.
        EXPECT_EQ(scalar(u"SELECT TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = 12"_s,
                         {{u"P"_s, pedido()}}),
                  u"P"_s);

        // A unit item's total while typing is by net weight, as the stored one: 2 boxes x 10 kg x 3,25.
        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 11));
        const int linha = j.Q_Item_Pedido->RecNo() - 1;
        j.DBGrid1->setCurrentCell(linha, 5);
        j.Q_Item_Pedido->FieldByName(u"VALOR_UNITARIO"_s).setAsFloat(3.25);
        // Leaving the price cell is what works out the total before anything is posted.
        j.DBGrid1->setCurrentCell(linha, 6);
        const double digitado = j.Q_Item_Pedido->FieldByName(u"VALOR_TOTAL"_s).AsFloat();
        EXPECT_DOUBLE_EQ(digitado, 65);
        // After the post the total comes from the stored row, and it must equal the one shown
        // while typing.
        guarded([&j] { j.Q_Item_Pedido->Post(); })();
        ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, 11));
        EXPECT_DOUBLE_EQ(j.Q_Item_Pedido->FieldByName(u"VALOR_TOTAL"_s).AsFloat(), digitado);
        // "Valor Total Pedido" is the rows' totals added up (65 + 5 kg x 8), on a unit row as on a weighed one.
        for (const int produto : {11, 12}) {
            ASSERT_TRUE(vaiPara(*j.Q_Item_Pedido, produto));
            EXPECT_DOUBLE_EQ(j.Q_Item_Pedido->FieldByName(u"VALOR_TOTAL_GERAL"_s).AsFloat(), 105) << produto;
        }
        j.B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, ClosingWithoutItemsDeletesTheOrderAndItsLinkSilently)
{
    novoPedido([&](Janela& j) {
        adiciona(j);
        // Each click removes the current item, so the loop ends only if every deletion really
        // takes a row out of the list.
        while (!j.Q_Item_Pedido->IsEmpty())
            j.SpeedButton4->Click();
        j.B_Sair->Click();
    });
    EXPECT_TRUE(dialogs->shownTexts().isEmpty()) << dialogs->shownTexts().join(u'|').toStdString();
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 0);
}

TEST_F(DigitacaoPedidoTest, ZeroPricesAskForEachItemNoKeepsYesRemovesItemsLinkAndOrder)
{
    const QString pergunta =
        u"Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"_s;
    novoPedido([&](Janela& j) {
        adiciona(j);
        // Product 12 is already at 0 after adding, so both items are now unpriced and two
        // questions are possible.
        preco(j, 11, 0);
        // One answer is enough, because the first No ends the closing before the second item is
        // asked about.
        dialogs->queue(DialogButton::No);
        j.B_Sair->Click();
        EXPECT_TRUE(j.isVisible()) << "No keeps the window open";
        EXPECT_EQ(dialogs->shownTexts(), QStringList{pergunta});
        EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 2);
        // Closing starts over and asks again for both items, hence two answers. Together with the
        // earlier No that makes the three questions counted below.
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Yes);
        j.B_Sair->Click();
    });
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{pergunta, pergunta, pergunta}));
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 0);
}

TEST_F(DigitacaoPedidoTest, AFailingOrderDeletionLeavesItsItemsAndLink)
{
    // The trigger blocks the deletion of the order itself, so whatever was removed around it has
    // to come back.
    scalarOf(handle, u"CREATE TRIGGER pedido_preso BEFORE DELETE ON \"KORVA_VEN.PEDIDO\" "
                     "BEGIN SELECT RAISE(ABORT, 'pedido preso'); END"_s);
    novoPedido([&](Janela& j) {
        adiciona(j);
        // Only product 12 is unpriced, so there is one question.
        dialogs->queue(DialogButton::Yes);
        j.B_Sair->Click();
        EXPECT_TRUE(j.isVisible());
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(u"pedido preso"_s));
        // Both items and the link are still there, so the deletions form one unit: without that, a
        // failure would leave an order stripped of its items.
        EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 2);
        EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 1);
        scalarOf(handle, u"DROP TRIGGER pedido_preso"_s);
        // The failed attempt used up the first answer, and the second closing asks again.
        dialogs->queue(DialogButton::Yes);
        j.B_Sair->Click();
    });
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 0);
}

TEST_F(DigitacaoPedidoTest, CancelAtTheSaveQuestionKeepsWindowAndOrder)
{
    novoPedido([&](Janela& j) {
        adiciona(j);
        preco(j, 12, 8);
        // Both items have a price, so this change in the header is the only thing left to ask
        // about.
        j.Q_Pedido().FieldByName(u"OBSERVACAO"_s).setAsString(u"mudou"_s);
        dialogs->queue(DialogButton::Cancel);
        j.B_Sair->Click();
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Dados alterados. Deseja gravar o registro?"_s});
        EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 2);
        EXPECT_TRUE(scalar(u"SELECT OBSERVACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"_s, {{u"P"_s, pedido()}}).isNull());
        // No drops only the changed remark. The order and its items were stored earlier and stay,
        // as the counts below show.
        dialogs->queue(DialogButton::No);
        j.B_Sair->Click();
    });
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 1);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 2);
}

TEST_F(DigitacaoPedidoTest, SaveMakesTheRomaneioOfTheListedOrdersInOneGo)
{
    // The trigger fires only when an order receives its romaneio number. The romaneio can be
    // created and the failure comes afterwards, when it is assigned to the orders.
    scalarOf(handle, u"CREATE TRIGGER romaneio_preso BEFORE UPDATE OF SEQUENCIAL_ROMANEIO ON \"KORVA_VEN.PEDIDO\" "
                     "BEGIN SELECT RAISE(ABORT, 'romaneio preso'); END"_s);
    novoPedido([&](Janela& j) {
        adiciona(j);
        preco(j, 12, 8);
        j.Memo_Romaneio->setPlainText(u"Frágil"_s);
        // Puts order 400 in the list beside the new one. Both must end up with the same romaneio.
        InsereClausulaIn(0, 400.0);
        j.B_Grava->Click();
        // The failing update takes the romaneio with it; the window stays and a second try makes one.
        EXPECT_TRUE(j.isVisible());
        ASSERT_EQ(erros.size(), 1);
        // A romaneio left over here would belong to no order, and the second try would add
        // another.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"_s), 0);
        scalarOf(handle, u"DROP TRIGGER romaneio_preso"_s);
        // The second try goes through B_Sair and not B_Grava: after the failed save, closing still
        // has to make the romaneio.
        j.B_Sair->Click();
    });
    const QVariant romaneio = scalar(u"SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO"_s);
    // Plate, seal and carrier come from refaturamento, the remark from the memo and the region
    // from client 50. The departure date is compared within SQL with the order's issue date,
    // giving 1 when they match, so the test does not depend on the day it runs.
    EXPECT_EQ(rows(u"SELECT CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, "
                   "SEQUENCIAL_TRANSPORTADORA, LIBERADO, CASE WHEN DATA_SAIDA = (SELECT DATA_EMISSAO FROM KORVA_VEN.PEDIDO "
                   "WHERE SEQUENCIAL_PEDIDO = :P) THEN 1 END FROM KORVA_VEN.ROMANEIO"_s,
                   {{u"P"_s, pedido()}}),
              (QList<QVariantList>{{1, 1, u"KORVA"_s, u"Frágil"_s, u"ABC1D23"_s, u"L-9"_s, 31, 1, 1}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO "
                   "WHERE SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1"_s),
              (QList<QVariantList>{{pedido(), romaneio, 0}, {400, romaneio, 0}}));
}

TEST_F(DigitacaoPedidoTest, ASavedOrderThatClosingDeletesGetsNoRomaneio)
{
    // Saved with an unpriced item (and Yes to its question), or saved with every item taken out.
    for (const bool semItens : {false, true}) {
        SCOPED_TRACE(semItens);
        exec(u"UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 60 WHERE SEQUENCIAL_PEDIDO = :P"_s, {{u"P"_s, pedido()}});
        refaturamento(1);
        novoPedido([&](Janela& j) {
            adiciona(j);
            if (semItens) {
                while (!j.Q_Item_Pedido->IsEmpty())
                    j.SpeedButton4->Click();
            } else {
                // Product 12 was never priced, so saving brings up its question; with no items
                // left there is none to answer.
                dialogs->queue(DialogButton::Yes);
            }
            j.B_Grava->Click();
        });
        EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"_s), 0) << "a load list of no order";
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, AViewerOfAZeroPricedOrderWritesAndAsksNothing)
{
    novoPedido([&](Janela& j) {
        adiciona(j);
        preco(j, 12, 8);
        j.B_Grava->Click();
    });
    // The price is zeroed directly in the database after a normal save. In an entry window this
    // would bring up the question and delete the order; a viewer must do neither.
    exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = :P"_s, {{u"P"_s, pedido()}});
    exec(u"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1"_s);
    const qsizetype vistos = dialogs->shown().size();
    const QVariant romaneios = scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"_s);
    // Looked at from a wizard without a return window: the order's own company keys the parameters.
    TF_DevolucaoMercadoriaAssistente visor(nullptr);
    // Closed before the parameter changes and opened again, so the query stands on the stored
    // order.
    visor.Q_Pedido->Close();
    visor.Q_Pedido->ParamByName(u"SEQUENCIAL_PEDIDO"_s).setValue(pedido());
    visor.Q_Pedido->Open();
    whenModal([&](QWidget* w) {
        auto& j = *qobject_cast<Janela*>(w);
        EXPECT_TRUE(j.Panel_Equipe->isVisible());
        // The grid may be disabled or read-only; either one is enough to keep the viewer from
        // editing.
        EXPECT_FALSE(j.DBGrid1->isEnabled() && !j.DBGrid1->ReadOnly());
        EXPECT_TRUE(j.B_Sair->isEnabled());
        j.B_Sair->Click();
    });
    AbreDigitacaoPedido(&visor, false);
    EXPECT_TRUE(modalActionsDone());
    // No answer was queued, and the number of dialogs must be the same as before the window
    // opened.
    EXPECT_EQ(dialogs->shown().size(), vistos);
    EXPECT_EQ(conta(u"KORVA_VEN.PEDIDO"_s), 1);
    EXPECT_EQ(conta(u"KORVA_VEN.ITEM_PEDIDO"_s), 2);
    EXPECT_EQ(conta(u"KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"_s), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"_s), romaneios);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, ReturnButtonIsOfferedOnlyInHistory)
{
    novoPedido([&](Janela& j) {
        EXPECT_FALSE(j.b_devolucao->isVisible());
        adiciona(j);
        preco(j, 12, 8);
        j.B_Grava->Click();
    });
    TF_DevolucaoMercadoriaAssistente visor(nullptr);
    visor.Q_Pedido->ParamByName(u"SEQUENCIAL_PEDIDO"_s).setValue(pedido());
    visor.Q_Pedido->Open();
    const qsizetype vistos = dialogs->shown().size();
    // The detail itself, opened from here in history mode, is the approval detail's own test.
    for (const bool historico : {false, true}) {
        // A new window for each mode, because Historico_Pedido has to be set before Abre prepares
        // the buttons.
        Janela j(&visor, &visor);
        j.Historico_Pedido = historico;
        whenModal([&](QWidget*) {
            // isVisibleTo asks about the button relative to its window, so the answer does not
            // depend on the window being on screen.
            EXPECT_EQ(j.b_devolucao->isVisibleTo(&j), historico);
            EXPECT_EQ(j.b_devolucao->isEnabled(), historico);
            // The handler is called directly, since a click on a disabled button would not reach
            // it. In history mode it is left alone, because there it opens the detail window.
            if (!historico)
                j.b_devolucaoClick();
            j.B_Sair->Click();
        });
        j.Abre(false);
        EXPECT_TRUE(modalActionsDone());
    }
    EXPECT_EQ(dialogs->shown().size(), vistos) << "outside history the click opens and asks nothing";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace
