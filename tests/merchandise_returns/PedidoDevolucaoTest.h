// Fixture: a sale that passes every check of the re-invoiced order's header, on the goods return
// of DevolucaoTest, and the entry window as the header checks read it.
#pragma once

#include "framework/routines/Sessao.h"
#include "merchandise-returns/DigitacaoPedido.h"
#include "platform/db/Field.h"
#include "tests/merchandise_returns/DevolucaoTest.h"

#include <sqlite3.h>

// The entry window as the header checks read it.
struct JanelaFalsa : DigitacaoPedidoAberta
{
    // The getters below return these members, so a test changes what the window answers by
    // assigning one of them, with no real window needed.
    QString filtro = u"R"_s;
    int especieCliente = 0;
    bool tabelaHabilitada = true;
    QVariant visualizar = 1;
    QString filtroDigitacaoPedido() const override { return filtro; }
    int especiePagamentoCliente() const override { return especieCliente; }
    bool tabelaPrecoHabilitada() const override { return tabelaHabilitada; }
    QVariant visualizarPedidos() const override { return visualizar; }
    // No team widget stands behind this window; a test that needs one has to override this too.
    QWidget* equipeVenda() const override { return nullptr; }
};

// A sale that passes every header check: agent 7 (entity 7007) sells to client 50 (entity 5050) in
// region 3, category 1, price table 100, condition 28 (the client's situation 1) and species 30.
class PedidoDevolucaoTest : public DevolucaoTest
{
protected:
    // The base fixture runs first because the rows here extend its data: the two UPDATE statements
    // expect clients 50 and 60 to exist already.
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        // The window goes back to its defaults here and not only at construction, since a test may
        // call TearDown and SetUp again on the same object for each of its cases.
        janela = JanelaFalsa{};
        usuario = UsuarioBanco();
        // Rows are joined by internal keys, not by the codes a user types: entity code 7007 is key
        // 1007, which leads to agent 7; table number 100 is key 10, and condition code 28 is key
        // 20. Client 60 gets an entity and a situation but no agent and no region here, so a test
        // that sells to him must add them.
        for (const QString& sql : {
                 u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_CATEGORIA_PEDIDO, TABELA_PRECO_DESCENTRALIZADA) "
                 "VALUES (1, 0, 0)"_s,
                 u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ) VALUES "
                 "(1007, 7007, 'Agente Sete Ltda', 'Sete', NULL), (1050, 5050, 'Cliente A Ltda', 'Cliente A', '11222333000181'), "
                 "(1060, 6060, 'Cliente B Ltda', 'Cliente B', NULL)"_s,
                 u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, VENDA_PADRAO) VALUES (7, 1007, 'N')"_s,
                 u"UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 1050, SEQUENCIAL_REGIAO_VENDA = 3, SEQUENCIAL_SITUACAO_CLIENTE = 1 "
                 "WHERE CODIGO_CLIENTE = 50"_s,
                 u"UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 1060, SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE CODIGO_CLIENTE = 60"_s,
                 u"INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (50, 7)"_s,
                 u"INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal')"_s,
                 u"INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (3, 'Norte'), (4, 'Sul')"_s,
                 u"INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (3, 7)"_s,
                 u"INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (3, USER)"_s,
                 u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) "
                 "VALUES (1, 7)"_s,
                 u"INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (10, 100, 'Tabela 100', 1)"_s,
                 u"INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (10, 7)"_s,
                 u"INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
                 "VALUES (20, 28, '28 dias')"_s,
                 u"INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (20, 1)"_s,
                 u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (30, 'Boleto', 'CO')"_s,
                 u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) "
                 "VALUES (30, 7, 300)"_s,
             })
            exec(sql);
        // The wizard keeps a pointer to this member, so the window has to stay alive for as long
        // as the wizard may use it.
        assistente->F_DevolucaoDigitacaoPedido = &janela;
    }

    /// Opens the header on the returned order and inserts the new order, as the entry window does.
    void novoPedido()
    {
        // The query is closed before its parameter changes, so that Open reads the order of the
        // current return. Insert then leaves it on a new record, which is what campo and preenche
        // write to.
        Query& q = *assistente->Q_Pedido;
        q.Close();
        q.ParamByName(u"SEQUENCIAL_PEDIDO"_s).setAsFloat(devolucao->sequencial_pedido);
        q.Open();
        q.Insert();
    }

    /// The valid sale typed into the new order.
    void preenche()
    {
        // Needs novoPedido first. The values go straight into the fields and no exit check is
        // called, so a test can start from a valid order and then spoil a single field.
        const std::pair<const char*, QVariant> campos[] = {
            {"CODIGO_ENTIDADE_REPRESENTANTE", 7007}, {"CODIGO_REPRESENTANTE", 7}, {"CODIGO_ENTIDADE_CLIENTE", 5050},
            {"CODIGO_CLIENTE", 50}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"NUMERO_TABELA", 100},
            {"CODIGO_CONDICAO_PAGAMENTO", 28}, {"ID_ESPECIE_COBRANCA", 30}, {"SEQUENCIAL_REGIAO_VENDA", 3},
        };
        for (const auto& [nome, valor] : campos)
            campo(nome).setValue(valor);
    }

    // The reference belongs to the query's current record, so a value set through it is what the
    // checks read next.
    Field& campo(const char* nome) { return assistente->Q_Pedido->FieldByName(QLatin1String(nome)); }

    // The text goes to SQLite as it stands, so it must be in SQLite's own syntax. A failing ASSERT
    // returns from this helper only; the calling test carries on.
    void raw(const QString& sql)
    {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << err;
    }

    JanelaFalsa janela;
    QString usuario;
};
