// Fixture: a returned invoice (900, order 100 of client 50 and agent 7, products 11 and 12) in the
// host's return window, the company's instruction codes, other sales of the client with and without
// open titles, and a wizard over that window.
#pragma once

#include "host/LibraryGlobals.h"
#include "hostsim/windows/DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Query.h"
#include "platform/ui/RadioGroup.h"
#include "tests/framework/FrameworkTest.h"

#include <QCheckBox>

#include <memory>

using namespace Qt::StringLiterals;

class DevolucaoTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa 1')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (50, 'Cliente A'), (60, 'Cliente B')"_s);
        exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (1, 'Venda', 'V'), (2, 'Bonificação', 'B')"_s);
        // 200: same client and agent, open title; 300: another agent; 400: its title paid; 500: another client.
        exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (100, 1, 50, 7, 1), (200, 1, 50, 7, 1), (300, 1, 50, 8, 1), "
             "(400, 1, 50, 7, 1), (500, 1, 60, 7, 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, DESCONTO) VALUES (1, 100, 11, 10, 1.5), (2, 100, 12, 5, 0)"_s);
        exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "VALOR_TOTAL, SEQUENCIAL_PEDIDO) VALUES (900, 1234, 1, 50, 350, 100)"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_BAIXA) "
             "VALUES (1, 50, 100, NULL), (2, 50, 100, NULL), (3, 50, 100, TO_DATE('01/12/2026', 'DD/MM/YYYY')), "
             "(4, 60, 100, NULL)"_s);
        exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
             "VALUES (1, 200), (2, 300), (3, 400), (4, 500)"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, "
             "CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 61, 62, 63, 64, 65)"_s);
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES "
             "(61, 'Abatimento'), (62, 'Devolução integral'), (63, 'Bonificação'), (64, 'Classificação'), "
             "(65, 'Abatimento outra venda')"_s);
        exec(u"INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) "
             "VALUES (1, 'Avaria', 1)"_s);
        novaDevolucao(0);
    }

    void TearDown() override
    {
        assistente.reset();
        devolucao.reset();
        FrameworkTest::TearDown();
    }

    /// A fresh return window on invoice 900 with the kind, extent and weight-loss box, and its wizard.
    void novaDevolucao(int tipo, int extensao = 0, bool quebra = false)
    {
        assistente.reset();
        devolucao = std::make_unique<DevolucaoMercadoria>(&DataBase());
        devolucao->posiciona(900);
        devolucao->AdrockRadioGroup1->setItemIndex(tipo);
        devolucao->AdrockRadioGroup2->setItemIndex(extensao);
        devolucao->CheckBox1->setChecked(quebra);
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(devolucao.get());
    }

    /// Records the return through page 0's button, answering its two dialogs.
    void grava()
    {
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        assistente->B_GerarPedidoClick();
    }

    int pagina() const;

    std::unique_ptr<DevolucaoMercadoria> devolucao;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
};
