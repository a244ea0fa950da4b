// The wizard's re-invoiced order: the header statement, numbering and defaults, the checks before
// the header is posted, and page 4's button.
#include "tests/merchandise_returns/PedidoDevolucaoTest.h"

#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"

#include "platform/core/Errors.h"
#include "platform/ui/SpeedButton.h"

#include <functional>

TEST_F(PedidoDevolucaoTest, TheHeaderAddsUpItsItemsAndNamesItsState)
{
    // Product 1 is sold in boxes of 3 kg net, product 2 by weight: 5 x 3 x 10 + 40 x 2.375 = 245, 15 + 40 = 55 kg.
    exec(u"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (1, 3), (2, 1)"_s);
    exec(u"INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, NUMERO_LACRE) VALUES (77, 'L-77')"_s);
    struct Caso
    {
        double minimo;
        bool itens, faturado, romaneio;
        const char* situacao;
        const char* condicao;
        double total, peso;
    };
    int pedido = 700;
    for (const Caso& c : {
             Caso{300, true, false, false, "E", "ABERTO", 245, 55},
             Caso{200, true, true, false, "C", "FATURADO", 245, 55},
             Caso{200, true, false, true, "C", "EXPEDIDO", 245, 55},
             Caso{0, false, false, false, "E", "ABERTO", 0, 0},
         }) {
        SCOPED_TRACE(pedido);
        ++pedido;
        exec(u"UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = :M"_s, {{u"M"_s, c.minimo}});
        exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
             "SEQUENCIAL_REGIAO_VENDA, SITUACAO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO) "
             "VALUES (:P, 1, 50, 7, 1, 10, 20, 30, 3, 'A', :R, TO_DATE('15/12/2026 10:30', 'DD/MM/YYYY HH24:MI'))"_s,
             {{u"P"_s, pedido}, {u"R"_s, c.romaneio ? QVariant(77) : QVariant()}});
        if (c.itens)
            exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                 "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:P * 10, :P, 1, 5, 10, 'U'), (:P * 10 + 1, :P, 2, 40, 2.375, 'P')"_s,
                 {{u"P"_s, pedido}});
        if (c.faturado)
            exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:P, :P)"_s, {{u"P"_s, pedido}});

        Query& q = *assistente->Q_Pedido;
        q.Close();
        q.ParamByName(u"SEQUENCIAL_PEDIDO"_s).setAsFloat(pedido);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL_GERAL").AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(campo("PESO").AsFloat(), c.peso);
        EXPECT_DOUBLE_EQ(campo("TOTAL_PESO").AsFloat(), c.peso);
        EXPECT_EQ(campo("TOTAL_PEDIDO").AsInteger(), 1);
        EXPECT_EQ(campo("SITUACAO_PEDIDO").AsString(), QLatin1String(c.situacao));
        EXPECT_EQ(campo("CONDICAO_PEDIDO").AsString(), QLatin1String(c.condicao));
        EXPECT_EQ(campo("NUMERO_LACRE").AsString(), c.romaneio ? u"L-77"_s : QString());
        EXPECT_EQ(campo("EMISSAO").AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    }
    // Descriptions of the joined rows, and the formats the entry window shows.
    EXPECT_EQ(campo("NOME_FANTASIA_CLIENTE").AsString(), u"Cliente A"_s);
    EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), 7007);
    EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), u"28 dias"_s);
    EXPECT_EQ(campo("REGIAO_VENDA").AsString(), u"Norte"_s);
    EXPECT_TRUE(campo("CODIGO_EQUIPE_VENDA").IsNull());
    assistente->Q_Pedido->Close();
    exec(u"INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (5, 'EQ5', 'Equipe 5')"_s);
    exec(u"UPDATE KORVA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 5 WHERE SEQUENCIAL_PEDIDO = 702"_s);
    assistente->Q_Pedido->ParamByName(u"SEQUENCIAL_PEDIDO"_s).setAsFloat(702);
    assistente->Q_Pedido->Open();
    EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA").AsString(), u"Equipe 5"_s);
    EXPECT_EQ(campo("VALOR_TOTAL").DisplayText(), u"245,00"_s);
    EXPECT_EQ(campo("TOTAL_PESO").DisplayText(), u"55,0"_s);
}

TEST_F(PedidoDevolucaoTest, ANewOrderIsNumberedFromItsCompanysSequence)
{
    raw(u"INSERT INTO \"SYS.SEQUENCES\" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_VEN.SQ_PEDIDO_EMPRESA1', 5000, 1)"_s);
    struct Caso
    {
        const char* sequencia; // sq_pedido of the company
        int controla;          // controla_numeracao_pedido
        double pedido;
        int ocorrencias;
    };
    for (const Caso& c : {
             Caso{nullptr, 0, 1, 0},
             Caso{"KORVA_VEN.SQ_PEDIDO_EMPRESA1", 1, 5001, 1},
             Caso{nullptr, 1, 2, 2},
         }) {
        SCOPED_TRACE(c.pedido);
        exec(u"UPDATE KORVA_VEN.PARAMETROS SET SQ_PEDIDO = :S"_s,
             {{u"S"_s, c.sequencia ? QVariant(QString::fromUtf8(c.sequencia)) : QVariant()}});
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTROLA_NUMERACAO_PEDIDO = :C"_s, {{u"C"_s, c.controla}});
        novoPedido();
        EXPECT_DOUBLE_EQ(assistente->pedido, c.pedido);
        EXPECT_DOUBLE_EQ(campo("SEQUENCIAL_PEDIDO").AsFloat(), c.pedido);
        EXPECT_EQ(campo("NUMERO_PEDIDO").AsString(), QString::number(c.pedido));
        EXPECT_EQ(campo("CODIGO_EMPRESA").AsInteger(), 1);
        EXPECT_EQ(campo("USUARIO_DIGITACAO").AsString(), usuario);
        EXPECT_EQ(campo("MERCADO").AsString() + campo("SITUACAO").AsString(), u"IA"_s);
        EXPECT_EQ(campo("ORDEM_CARREGAMENTO").AsInteger(), 0);
        EXPECT_EQ(campo("PERCENTUAL_FATURAMENTO").AsFloat() + campo("PERCENTUAL_RECEBIMENTO").AsFloat(), 0);
        EXPECT_FALSE(campo("PERCENTUAL_FATURAMENTO").IsNull());
        EXPECT_EQ(rowCount(u"KORVA_VEN.OCORRENCIA_PEDIDO"_s), c.ocorrencias);
        assistente->Q_Pedido->Cancel();
    }
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, STATUS_PEDIDO, STATUS_FATURAMENTO, USUARIO_ULT_ALT_PEDIDO, "
                   "DATA_PEDIDO IS NOT NULL FROM KORVA_VEN.OCORRENCIA_PEDIDO ORDER BY 1"_s),
              (QList<QVariantList>{{2, 1, 0, 0, usuario, 1}, {5001, 1, 0, 0, usuario, 1}}));
    EXPECT_TRUE(dialogs->shownTexts().isEmpty());

    // Without the company's sales parameters there is nothing to number from.
    exec(u"DELETE FROM KORVA_VEN.PARAMETROS"_s);
    EXPECT_THROW(novoPedido(), KorvaError);
    EXPECT_EQ(rowCount(u"KORVA_VEN.OCORRENCIA_PEDIDO"_s), 2);
}

TEST_F(PedidoDevolucaoTest, APostedOrderIsWrittenWithItsDefaults)
{
    novoPedido();
    preenche();
    assistente->Q_Pedido->Post();
    assistente->Q_Pedido->ApplyUpdates();
    assistente->Q_Pedido->CommitUpdates();
    EXPECT_EQ(rows(u"SELECT NUMERO_PEDIDO, FORMA_PEDIDO, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, "
                   "DESCONTO_ESPECIAL, PEDIDO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                   "ID_EQUIPE_VENDA, ID_SECAO_COMERCIAL, MERCADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"_s),
              (QList<QVariantList>{{1, u"N"_s, 0, 0, 0, 0, u"S/N"_s, 10, 20, QVariant(), QVariant(), u"I"_s}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 1"_s).toInt(), 1);
    EXPECT_TRUE(dialogs->shownTexts().isEmpty());

    // A modified order keeps its defaults too.
    assistente->Q_Pedido->Edit();
    for (const char* nome : {"COMISSAO", "MERCADO", "PEDIDO_CLIENTE", "DESCONTO_ESPECIAL"})
        campo(nome).Clear();
    campo("OBSERVACAO").setAsString(u"Refaturar"_s);
    assistente->Q_Pedido->Post();
    assistente->Q_Pedido->ApplyUpdates();
    assistente->Q_Pedido->CommitUpdates();
    EXPECT_EQ(rows(u"SELECT COMISSAO, MERCADO, PEDIDO_CLIENTE, DESCONTO_ESPECIAL, OBSERVACAO FROM KORVA_VEN.PEDIDO "
                   "WHERE SEQUENCIAL_PEDIDO = 1"_s),
              (QList<QVariantList>{{0, u"I"_s, u"S/N"_s, 0, u"Refaturar"_s}}));
}

TEST_F(PedidoDevolucaoTest, EachHeaderCheckRefusesWithItsMessageAndKeepsTheRow)
{
    struct Caso
    {
        const char* oque;
        std::function<void()> prepara;
        const char* mensagem;
        DialogButton resposta = DialogButton::Ok;
        int listados = 0; // the order is listed for the load list only by the last check but one
    };
    const Caso casos[] = {
        {"another order of the client today, No",
         [this] {
             exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (900, 50, TRUNC(SYSDATE))"_s);
         },
         "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", DialogButton::No},
        {"latest block of the client",
         [this] {
             exec(u"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES "
                    "(50, TO_DATE('01/10/2026', 'DD/MM/YYYY'), 'L'), (50, TO_DATE('01/11/2026', 'DD/MM/YYYY'), 'B')"_s);
         },
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"client of another agent",
         [this] { exec(u"DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE"_s); },
         "Esse Cliente não é desse Representante!"},
        {"no region anywhere",
         [this] {
             campo("SEQUENCIAL_REGIAO_VENDA").setValue(0);
             exec(u"UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL"_s);
         },
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
         "região \r na tela de seleção de pedidos."},
        {"by team, the user in none",
         [this] { janela.filtro = u"E"_s; },
         "O usuário \"%1\" não possui permissão de cadastro de pedidos\rem nenhuma Equipe de Venda. Complemente o "
         "cadastro de Equipe de Vendas por usuários."},
        {"category not of the agent",
         [this] { exec(u"DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"_s); },
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"category restricted to other companies",
         [this] { exec(u"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1"_s); },
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"category not of the client",
         [this] { exec(u"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1"_s); },
         "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"category of neither",
         [this] {
             exec(u"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3"_s);
             exec(u"DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"_s);
         },
         "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"category filter without statements",
         [this] { exec(u"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 4"_s); },
         "O parâmetro FILTRO_CATEGORIA_PEDIDO (4) da empresa 1 não é válido: use 0, 1, 2 ou 3."},
        {"price table of another agent",
         [this] { exec(u"DELETE FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE"_s); },
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"price table of another company when tables are per company",
         [this] {
             exec(u"UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1"_s);
             exec(u"UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2"_s);
         },
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"condition not of the client's situation",
         [this] { exec(u"DELETE FROM KORVA_FIN.CONDICAO_SITUACAO"_s); },
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"species not of the client",
         [this] { janela.especieCliente = 1; },
         "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"species not of the agent",
         [this] { exec(u"DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"_s); },
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"agent outside the region",
         [this] { exec(u"DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE"_s); },
         "Este não é um agente válido! "},
        {"region not the user's when the user sees only his",
         [this] {
             janela.visualizar = 0;
             exec(u"UPDATE KORVA_FIN.REGIAO_USUARIO SET USUARIO = 'OUTRO'"_s);
         },
         "Este não é um agente válido! "},
        {"client entity not a client of the agent",
         [this] { campo("CODIGO_ENTIDADE_CLIENTE").setValue(6060); },
         "Este Cliente não pertence ao Agente informado! "},
        {"section not of the client",
         [this] {
             exec(u"INSERT INTO KORVA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (40, 50)"_s);
             campo("ID_SECAO_COMERCIAL").setValue(41);
         },
         "Seção inválida para o cliente informado !", DialogButton::Ok, 1},
        // Two faults: the earlier check speaks, the later one never runs.
        {"blocked client of another agent",
         [this] {
             exec(u"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES (50, SYSDATE, 'B')"_s);
             exec(u"DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE"_s);
         },
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        TearDown();
        SetUp();
        novoPedido();
        preenche();
        c.prepara();
        dialogs->queue(c.resposta);
        EXPECT_THROW(assistente->Q_Pedido->Post(), SilentAbort);
        QString mensagem = QString::fromUtf8(c.mensagem);
        if (mensagem.contains(u"%1"_s))
            mensagem = mensagem.arg(usuario);
        EXPECT_EQ(dialogs->shownTexts(), QStringList{mensagem});
        EXPECT_EQ(assistente->Q_Pedido->State(), dsInsert);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0"_s).toInt(), c.listados);
    }
}

TEST_F(PedidoDevolucaoTest, BySalesTeamOneTeamIsTakenNoneOrTwoAreRefused)
{
    janela.filtro = u"E"_s;
    const QString varias = u"O usuário \"%1\" possui permissão de cadastro de pedidos \rem várias Equipes de Vendas. "
                           "Informe a Equipe de Vendas para continuar."_s.arg(usuario);
    const QString informada = u"O usuário \"%1\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada "
                              "ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!"_s.arg(usuario);
    exec(u"INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES "
         "(5, 'EQ5', 'Equipe 5'), (6, 'EQ6', 'Equipe 6'), (8, 'EQ8', 'Equipe 8')"_s);
    exec(u"INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (5, USER), (8, 'OUTRO')"_s);

    // One team of the user: filled in without a question.
    novoPedido();
    preenche();
    assistente->Q_Pedido->Post();
    EXPECT_EQ(campo("ID_EQUIPE_VENDA").AsInteger(), 5);
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").AsString() + campo("DESCRICAO_EQUIPE_VENDA").AsString(), u"EQ5Equipe 5"_s);
    EXPECT_TRUE(dialogs->shownTexts().isEmpty());
    assistente->Q_Pedido->CancelUpdates();

    // Two teams (one reached through two user rows counts once per team): the user must choose.
    exec(u"INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (5, USER), (6, USER)"_s);
    novoPedido();
    preenche();
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(assistente->Q_Pedido->Post(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{varias});

    // A typed team: one of the user's is taken, another refused.
    campo("CODIGO_EQUIPE_VENDA").setAsString(u"EQ6"_s);
    assistente->Q_Pedido->Post();
    EXPECT_EQ(campo("ID_EQUIPE_VENDA").AsInteger(), 6);
    assistente->Q_Pedido->CancelUpdates();
    novoPedido();
    preenche();
    campo("CODIGO_EQUIPE_VENDA").setAsString(u"EQ8"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(assistente->Q_Pedido->Post(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), informada);

    // Any other filter clears the team.
    janela.filtro = u"R"_s;
    assistente->Q_Pedido->Post();
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA").IsNull());
}

TEST_F(PedidoDevolucaoTest, RegionComesFromTheClientAndSectionsOnlyFromTheClientsOwn)
{
    exec(u"INSERT INTO KORVA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (40, 'Varejo'), (41, 'Atacado')"_s);
    struct Caso
    {
        QVariant regiao;      // typed on the order
        bool clienteComSecao; // the client has section 40
        QVariant secao;       // typed on the order
        int regiaoGravada;
        QVariant secaoGravada;
    };
    int i = 0;
    for (const Caso& c : {
             Caso{QVariant(), false, 41, 3, QVariant()}, // region from the client, section cleared
             Caso{0, true, QVariant(), 3, QVariant()},
             Caso{4, true, 40, 4, 40},
         }) {
        SCOPED_TRACE(i++);
        exec(u"DELETE FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE"_s);
        if (c.clienteComSecao)
            exec(u"INSERT INTO KORVA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (40, 50)"_s);
        exec(u"INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (4, 7)"_s);
        exec(u"INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, USER)"_s);
        novoPedido();
        preenche();
        campo("SEQUENCIAL_REGIAO_VENDA").setValue(c.regiao);
        campo("ID_SECAO_COMERCIAL").setValue(c.secao);
        assistente->Q_Pedido->Post();
        EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA").AsInteger(), c.regiaoGravada);
        EXPECT_EQ(campo("ID_SECAO_COMERCIAL").Value(), c.secaoGravada);
        EXPECT_TRUE(dialogs->shownTexts().isEmpty());
        assistente->Q_Pedido->CancelUpdates();
        exec(u"DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = 4"_s);
        exec(u"DELETE FROM KORVA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 4"_s);
    }
}

TEST_F(PedidoDevolucaoTest, GeneratingTheOrderOpensItsEntryAndMovesPageFourOn)
{
    exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 555)"_s);
    assistente->SpeedButton16->setEnabled(true);
    assistente->SpeedButton15->setEnabled(false);
    // The entry window opens on a new order row; left at once, it keeps nothing.
    whenModal([&](QWidget* w) {
        auto* janela = qobject_cast<TF_DevolucaoDigitacaoPedido*>(w);
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(assistente->Q_Pedido->State(), dsInsert);
        EXPECT_EQ(assistente->F_DevolucaoDigitacaoPedido, janela);
        assistente->Q_Pedido->Cancel();
        janela->B_Sair->Click();
    });
    assistente->b_PedidoClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(dialogs->shownTexts().isEmpty()) << dialogs->shownTexts().join(u'|').toStdString();
    EXPECT_EQ(assistente->F_DevolucaoDigitacaoPedido, nullptr);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0"_s).toInt(), 0);
    EXPECT_FALSE(assistente->SpeedButton16->isEnabled());
    EXPECT_TRUE(assistente->SpeedButton15->isEnabled());
    EXPECT_EQ(assistente->Q_Pedido->ParamByName(u"SEQUENCIAL_PEDIDO"_s).AsFloat(), 100);
    EXPECT_TRUE(assistente->Q_Pedido->Active());
}
