// The lookups and exit checks of the re-invoiced order's header fields.
#include "merchandise-returns/PesquisasPedidoDevolucao.h"

#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/core/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/merchandise_returns/PedidoDevolucaoTest.h"

// Runs the lookups directly on the wizard's order query, with the window's part played by members:
// campos holds the settings, visualizar the permission, and focados records where the focus would
// go. The tests change campos after construction and expect the next call to follow, and they also
// read back what the checks write into it.
class PesquisasPedidoDevolucaoTest : public PedidoDevolucaoTest
{
protected:
    // Adds a second agent who differs from agent 7 in region and order form, so that a list or
    // check that ignores the region, the team or the agent gives a visibly different result.
    void SetUp() override
    {
        PedidoDevolucaoTest::SetUp();
        // Agent 8 (entity 7008) serves region 4 and client 60; both agents are in the user's team 5.
        for (const QString& sql : {
                 // Client 60 is linked to both agents but lies in region 4, while client 50
                 // belongs to agent 7 in region 3. Agent 7 therefore has one client in each
                 // region, which the region test relies on.
                 u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (1008, 7008, 'Agente Oito', 'Oito')"_s,
                 u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, VENDA_PADRAO) VALUES (8, 1008, 'B')"_s,
                 u"INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (4, 8)"_s,
                 u"INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, USER)"_s,
                 u"INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (60, 7), (60, 8)"_s,
                 u"UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 4 WHERE CODIGO_CLIENTE = 60"_s,
                 u"INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (5, 'EQ5', 'Equipe 5')"_s,
                 u"INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (5, USER)"_s,
                 u"INSERT INTO KORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (5, 7), (5, 8)"_s,
             })
            exec(sql);
        // The order must be in insert state before a test sets a field or runs an exit.
        novoPedido();
        pesquisas = std::make_unique<PesquisasPedidoDevolucao>(*assistente->Q_Pedido, nullptr, campos);
        // Read at each call, not copied, so a test can change the permission between two lookups.
        pesquisas->VisualizarPedidos = [this] { return visualizar; };
        // Keeps the column name instead of moving a focus, which lets the tests compare both the
        // target and the number of requests.
        pesquisas->Foca = [this](CampoPedido c) { focados << colunaDe(c); };
    }

    void TearDown() override
    {
        // The lookups work on the wizard's query, so they are released before the base fixture
        // takes its objects down.
        pesquisas.reset();
        PedidoDevolucaoTest::TearDown();
    }

    /// The first column of every row the lookup of a field lists, through the search dialog; the
    /// row at escolher (0-based, -1 for none) is chosen.
    QStringList lista(CampoPedido campo, int escolher = -1)
    {
        QStringList out;
        // The handler is registered before Pesquisa is called, because it has to act while the
        // dialog is open inside that call.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_PesquisaGlobal2*>(w);
            ASSERT_NE(d, nullptr);
            // The statement is kept so that a test can tell a bound value from one written into
            // the SQL.
            texto = d->Query.SQL.Text();
            // Column 0 is the one the lookup shows first, a code for agents but a description for
            // price tables, and the expected lists differ accordingly.
            for (d->Query.First(); !d->Query.Eof(); d->Query.Next())
                out << d->Query.Fields(0).AsString();
            if (escolher >= 0) {
                // The row is chosen only after the loop, which has left the query at its end. The
                // grid row is 0-based, as escolher is.
                d->DBGrid1->setCurrentCell(escolher, 0);
                d->B_OK->Click();
            } else {
                // The dialog is closed on this path as well, so that Pesquisa can return with
                // nothing chosen.
                d->B_Cancela->Click();
            }
        });
        pesquisas->Pesquisa(campo);
        return out;
    }

    CamposDigitacaoPedido campos;
    QVariant visualizar = 1;
    // Columns that were asked to take the focus, oldest first; it keeps growing until a test
    // clears it.
    QStringList focados;
    QString texto;
    std::unique_ptr<PesquisasPedidoDevolucao> pesquisas;
};

TEST_F(PesquisasPedidoDevolucaoTest, ATypedTeamCodeIsBoundAndMatchesNoTeam)
{
    // The quotes would turn the condition into one that is true for every team if the text were
    // pasted into the statement.
    const QString injetado = u"1' OR '1'='1"_s;
    // With this filter the agent is looked up by the team code and not by the region.
    campos.vFiltro_digitacao_pedido = u"E"_s;
    preenche();
    // The team's own code lists its agents; the injected one lists nothing.
    campo("CODIGO_EQUIPE_VENDA").setAsString(u"EQ5"_s);
    // The list is compared unsorted, so the order in which the lookup returns the agents counts
    // here.
    EXPECT_EQ(lista(CampoPedido::Representante), (QStringList{u"7007"_s, u"7008"_s}));
    campo("CODIGO_EQUIPE_VENDA").setAsString(injetado);
    EXPECT_EQ(lista(CampoPedido::Representante), QStringList{});
    // An empty list alone could have other causes; the statement's text shows that the typed code
    // is not part of it.
    EXPECT_FALSE(texto.contains(u"OR '1'"_s)) << texto.toStdString();

    // The agent's check refuses it as an unknown team, and sets nothing.
    campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(7008);
    // The two lookups above may have asked for the focus too, so only requests made by the exit
    // check are left to compare.
    focados.clear();
    dialogs->queue(DialogButton::Ok);
    // The check shows its message and then throws SilentAbort, which ends the exit without a
    // second message.
    EXPECT_THROW(pesquisas->Sai(CampoPedido::Representante), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{u"Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"_s});
    EXPECT_EQ(focados, QStringList{u"CODIGO_ENTIDADE_REPRESENTANTE"_s});
    // Entity 7008 stays typed, but the agent is still the 7 that preenche set: a refused exit does
    // not fill the dependent fields.
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE").AsInteger(), 7);
    EXPECT_EQ(rowCount(u"KORVA_VEN.EQUIPE_VENDA"_s), 1);

    // With the team's code the agent is taken, with his order form.
    campo("CODIGO_EQUIPE_VENDA").setAsString(u"EQ5"_s);
    // The same entity 7008 is accepted now that the team is real. It resolves to agent 8, whose
    // VENDA_PADRAO 'B' becomes the order form.
    pesquisas->Sai(CampoPedido::Representante);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE").AsInteger(), 8);
    EXPECT_EQ(campo("FORMA_PEDIDO").AsString(), u"B"_s);
}

TEST_F(PesquisasPedidoDevolucaoTest, ByRegionTheAgentAndClientListsKeepToTheOrdersRegion)
{
    struct Caso
    {
        const char* filtro;
        QVariant visualizar;
        int regiao;
        QStringList agentes;
        QStringList clientes; // of agent 7
    };
    // Under "R" only the agents and clients of the order's region are listed, with the same result
    // for permission 0 as for 1 because region 4 is one of the user's own. Under "E" the region
    // plays no part, so region 3 still gives both agents and both clients.
    for (const Caso& c : {
             Caso{"R", 1, 3, {u"7007"_s}, {u"5050"_s}},
             Caso{"R", 1, 4, {u"7008"_s}, {u"6060"_s}},
             Caso{"R", 0, 4, {u"7008"_s}, {u"6060"_s}},
             Caso{"E", 1, 3, {u"7007"_s, u"7008"_s}, {u"5050"_s, u"6060"_s}},
         }) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.filtro)).arg(c.visualizar.toInt()).arg(c.regiao).toStdString());
        campos.vFiltro_digitacao_pedido = QString::fromUtf8(c.filtro);
        visualizar = c.visualizar;
        campo("SEQUENCIAL_REGIAO_VENDA").setValue(c.regiao);
        // The client list depends on the order's agent. In region 4 agent 7 is not listed himself,
        // yet his client 60 is.
        campo("CODIGO_REPRESENTANTE").setValue(7);
        QStringList agentes = lista(CampoPedido::Representante);
        // Sorted because this test is about which rows are listed, not their order.
        agentes.sort();
        EXPECT_EQ(agentes, c.agentes);
        QStringList clientes = lista(CampoPedido::Cliente);
        clientes.sort();
        EXPECT_EQ(clientes, c.clientes);
    }
    // A user who sees only his own regions gets no agent of another's region.
    exec(u"UPDATE KORVA_FIN.REGIAO_USUARIO SET USUARIO = 'OUTRO' WHERE SEQUENCIAL_REGIAO_VENDA = 4"_s);
    campos.vFiltro_digitacao_pedido = u"R"_s;
    campo("SEQUENCIAL_REGIAO_VENDA").setValue(4);
    visualizar = 0;
    EXPECT_EQ(lista(CampoPedido::Representante), QStringList{});
    // A null permission has to restrict just as 0 does; treating it as unrestricted would show
    // agent 8 here.
    visualizar = QVariant(); // no permission row
    EXPECT_EQ(lista(CampoPedido::Representante), QStringList{});
    // With permission 1 the owner of the region no longer matters, so agent 8 is back although
    // region 4 still belongs to the other user.
    visualizar = 1;
    EXPECT_EQ(lista(CampoPedido::Representante), QStringList{u"7008"_s});
}

TEST_F(PesquisasPedidoDevolucaoTest, TheClientBringsDefaultsOnlyWhenItOffersOneCandidate)
{
    struct Caso
    {
        const char* oque;
        const char* prepara;
        QVariant condicao;
        QVariant especie;
        int especieCliente;
    };
    // In the first case situation 1 allows only condition 28, and of species 31 and 32 only 31 is
    // marked as default, so both fields are filled. The second case adds condition 35 and marks
    // both species: with two candidates each, both fields stay empty. In the third the client has
    // no species, and the flag in campos falls to 0.
    for (const Caso& c : {
             Caso{"one condition, one default species", "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE "
                                                        "(ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (31, 50, 1), (32, 50, 0)",
                  28, 31, 1},
             Caso{"two conditions, two default species",
                  "INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO) VALUES (21, 35);"
                  "INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (21, 1);"
                  "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (31, 50, 1), (32, 50, 1)",
                  QVariant(), QVariant(), 1},
             Caso{"no species of the client", "DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", 28, QVariant(), 0},
         }) {
        SCOPED_TRACE(c.oque);
        // Each case needs a fresh database, or the condition and species rows of the one before
        // would change the number of candidates. The framework's own SetUp and TearDown still run
        // around the whole test.
        TearDown();
        SetUp();
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'Carteira', 'CA'), "
             "(32, 'Cheque', 'CH')"_s);
        // The statements are run one by one, so the prepared text must not contain a semicolon
        // inside a value.
        for (const QString& s : QString::fromUtf8(c.prepara).split(u';'))
            exec(s);
        // A starting value that no case expects, so an exit that leaves the flag untouched fails
        // the comparison below.
        campos.especie_pagamento_cliente = 7;
        campo("CODIGO_REPRESENTANTE").setValue(7);
        campo("CODIGO_ENTIDADE_CLIENTE").setValue(5050);
        pesquisas->Sai(CampoPedido::Cliente);
        // The client code is looked up from the entity the user typed.
        EXPECT_EQ(campo("CODIGO_CLIENTE").AsInteger(), 50);
        EXPECT_EQ(campo("NOME_FANTASIA_CLIENTE").AsString(), u"Cliente A"_s);
        // Compared as text, so that a null field equals the null QVariant and the numeric type
        // does not matter.
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO").Value().toString(), c.condicao.toString());
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").Value().toString(), c.especie.toString());
        EXPECT_EQ(campos.especie_pagamento_cliente, c.especieCliente);
        EXPECT_TRUE(dialogs->shownTexts().isEmpty());
    }
}

TEST_F(PesquisasPedidoDevolucaoTest, ClientChecksUseTheLookedUpClientAndTheOrdersAgent)
{
    // Entity 6060 is client 60; as a number, 6060 is no client at all.
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES (60, SYSDATE, 'B')"_s);
    // Agent 7 is linked to client 60 at this point, so the block is what refuses the exit.
    campo("CODIGO_REPRESENTANTE").setValue(7);
    campo("CODIGO_ENTIDADE_CLIENTE").setValue(6060);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(pesquisas->Sai(CampoPedido::Cliente), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Não é possível realizar esta operação com um Cliente Bloqueado!"_s});

    exec(u"DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE"_s);
    // With the block gone and this link removed, the same entity must fail on the agent instead.
    exec(u"DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7 AND CODIGO_CLIENTE = 60"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(pesquisas->Sai(CampoPedido::Cliente), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Esse Cliente não é desse Representante!"_s);

    // Agent 8 still has his link to client 60, so a change of agent is enough for the entity to
    // pass.
    campo("CODIGO_REPRESENTANTE").setValue(8);
    pesquisas->Sai(CampoPedido::Cliente);
    EXPECT_EQ(campo("CODIGO_CLIENTE").AsInteger(), 60);

    // The species check too reads the client the entity stands for.
    campos.especie_pagamento_cliente = 1;
    // PedidoDevolucaoTest gives species 30 to agent 7, while the order now has agent 8. The row
    // for client 60 is what lets the species through, and it is found only if the check uses 60
    // and not the typed 6060.
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE) VALUES (30, 60)"_s);
    campo("ID_ESPECIE_COBRANCA").setValue(30);
    pesquisas->Sai(CampoPedido::Especie);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").AsString(), u"Boleto"_s);
}

TEST_F(PesquisasPedidoDevolucaoTest, AZeroOrEmptyValueSkipsItsCheck)
{
    // Values no check accepts: each refuses, but 0 and empty are never checked.
    exec(u"DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"_s);
    exec(u"DELETE FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE"_s);
    exec(u"DELETE FROM KORVA_FIN.CONDICAO_SITUACAO"_s);
    exec(u"DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"_s);
    // Chooses the agent check by team, whose message the first case expects.
    campos.vFiltro_digitacao_pedido = u"E"_s;
    preenche();
    struct Caso
    {
        CampoPedido campo;
        QVariant recusado;
        const char* mensagem;
    };
    // The agent is refused for an entity code that no inserted row has. The other values are those
    // of the valid sale, refused only because their link rows were deleted above.
    for (const Caso& c : {
             Caso{CampoPedido::Representante, 7099,
                  "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"},
             Caso{CampoPedido::Categoria, 1, "Essa Categoria não pertence a este Cliente ou Representante!"},
             Caso{CampoPedido::TabelaPreco, 100, "Essa Tabela de Preço não pertence a este Representante!"},
             Caso{CampoPedido::Condicao, 28, "Esta Condição de Pagamento não é autorizada para este Cliente!"},
             Caso{CampoPedido::Especie, 30, "Essa Espécie de Pagamento não é desse Representante!"},
         }) {
        SCOPED_TRACE(colunaDe(c.campo).toStdString());
        Field& f = assistente->Q_Pedido->FieldByName(colunaDe(c.campo));
        // Messages add up over the cases, so each case looks only at those shown after this point.
        const qsizetype antes = dialogs->shownTexts().size();
        // Both forms of an empty field are tried: the number 0 and null.
        for (const QVariant& vazio : {QVariant(0), QVariant()}) {
            f.setValue(vazio);
            EXPECT_NO_THROW(pesquisas->Sai(c.campo));
        }
        EXPECT_EQ(dialogs->shownTexts().size(), antes);
        // The refusal shows that the silence for the empty values came from skipping the check and
        // not from a check that accepts everything.
        f.setValue(c.recusado);
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(pesquisas->Sai(c.campo), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().mid(antes), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(PesquisasPedidoDevolucaoTest, AChosenRowFillsTheFieldAndRunsItsExit)
{
    exec(u"INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, CANCELADO) "
         "VALUES (11, 101, 'Tabela 101', 1, 1), (12, 102, 'Tabela 102', 2, 0)"_s);
    // Agent 7 gets all three tables, so whatever is missing from a list was left out for being
    // cancelled or for its company.
    exec(u"INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (11, 7), (12, 7)"_s);
    campo("CODIGO_REPRESENTANTE").setValue(7);
    // Cancelled tables are never offered; tables of other companies only while tables are shared.
    QStringList tabelas = lista(CampoPedido::TabelaPreco);
    tabelas.sort();
    EXPECT_EQ(tabelas, (QStringList{u"Tabela 100"_s, u"Tabela 102"_s}));
    // Once tables are kept per company, table 102 of company 2 drops out and row 0 can only be
    // table 100.
    campos.tabela_preco_descentralizada = 1;
    EXPECT_EQ(lista(CampoPedido::TabelaPreco, 0), QStringList{u"Tabela 100"_s});
    EXPECT_EQ(campo("NUMERO_TABELA").AsInteger(), 100);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO").AsString(), u"Tabela 100"_s);
    // One entry for each of the two lookups: the field gets the focus back after a cancelled
    // dialog as well as after a choice.
    EXPECT_EQ(focados, (QStringList{u"NUMERO_TABELA"_s, u"NUMERO_TABELA"_s}));

    // Cancelling the dialog changes nothing.
    campo("CODIGO_CLIENTE").setValue(50);
    EXPECT_EQ(lista(CampoPedido::Condicao), QStringList{u"28 dias"_s});
    EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO").IsNull());
}

TEST_F(PesquisasPedidoDevolucaoTest, TheCategoryLookupOpensInEveryModeAndKeepsToTheCompany)
{
    // 1 is the agent's; 2 and 3 the client's, 2 allowed for company 1 and 3 only for company 2.
    exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, PERMISSAO_EMPRESA) "
         "VALUES (3, 'Troca', 'V', 1)"_s);
    exec(u"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"_s);
    exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (2, 1), (3, 2)"_s);
    exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) VALUES (2, 50), (3, 50)"_s);
    preenche();
    // The category is emptied so that the value checked at the end can only come from the lookup.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
    campo("CODIGO_EMPRESA").setValue(1);
    // Mode 0 lists the agent's categories and mode 1 the client's. Modes 2 and 3 list both,
    // agent's first in 2 and client's first in 3, which is why these lists are compared unsorted.
    // Category 3 is in none of them, being allowed for company 2 only.
    const std::pair<int, QStringList> casos[] = {
        {0, {u"1"_s}}, {1, {u"2"_s}}, {2, {u"1"_s, u"2"_s}}, {3, {u"2"_s, u"1"_s}}};
    for (const auto& [modo, codigos] : casos) {
        SCOPED_TRACE(modo);
        campos.vFiltroCategoriaVenda = modo;
        EXPECT_EQ(lista(CampoPedido::Categoria), codigos);
    }
    EXPECT_TRUE(dialogs->shownTexts().isEmpty()) << dialogs->shownTexts().join(u'|').toStdString();

    // The chosen client category goes into the order through the field's exit.
    campos.vFiltroCategoriaVenda = 1;
    // Row 0 of mode 1 is category 2. The description checked below is not set by the test, so it
    // shows that the exit ran after the choice.
    EXPECT_EQ(lista(CampoPedido::Categoria, 0), QStringList{u"2"_s});
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 2);
    EXPECT_EQ(campo("DESCRICAO_CATEGORIA").AsString(), u"Bonificação"_s);
}
