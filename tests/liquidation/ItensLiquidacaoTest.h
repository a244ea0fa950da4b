// Fixture: the editor's fixture plus a conversion (3, V), a promissory (4, P) and an offset type (5, CD,
// the company's return offset), the cheque, conversion and promissory species of company 1, a revenue
// group for budget item 10, bank 341 with agency 29, supplier 7 (the customer taken as supplier) and a
// title of 1.000,00 (13). Payment types get their values as the grid posts them.
#pragma once

#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include <QWidget>

class ItensLiquidacao : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        EditorLiquidacao::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
             "(3, 'Conversão', 'V', 1), (4, 'Promissória', 'P', 1), (5, 'Compensação', 'CD', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES "
             "(2, 'CH', 'Cheque'), (3, 'CV', 'Conversão'), (4, 'NP', 'Nota Promissória')"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 2, ESPECIE_TITULO_CONVERSAO = 3, "
             "ESPECIE_TITULO_PROMISSORIA = 4"_s);
        exec(u"UPDATE KORVA_VEN.PARAMETROS SET TIPO_BAIXA_COMPEN_DEV_RECEBER = 5"_s);
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R'), "
             "(2, 'Despesas', 'D')"_s);
        exec(u"UPDATE KORVA_GER.EMPENHO SET CODIGO_GRUPO_EMPENHO = 1"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (20, 'Fretes', 1, 2)"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú'), (237, 'Bradesco')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA) VALUES (341, 29, 77), (237, 30, 78)"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (7, 'Açougue Central')"_s);
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (7, 'Açougue Central')"_s);
        titulo(13, Real, 1000);
    }

    /// The payment type's value as typed in the grid and posted (sent to the package).
    void valorTipo(int codigo, double valor, double troco = 0)
    {
        Query& t = *editor->Q_Transacao_Tipo_Baixa;
        ASSERT_TRUE(t.Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        t.Edit();
        t.FieldByName(u"VALOR"_s).setAsFloat(valor);
        t.FieldByName(u"VALOR_TROCO_CHEQUE"_s).setAsFloat(troco);
        t.Post();
    }
    /// Goes to the payment type's row as a click in the grid does (its panel and items follow).
    void vaiParaTipo(int codigo)
    {
        ASSERT_TRUE(editor->Q_Transacao_Tipo_Baixa->Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
    }
    /// An open payable of supplier 7.
    void pagar(int chave, double valor, int nota = 0)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE, "
             "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (:k, 7, 1, 1, 1, :n, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('20/12/2026', 'DD/MM/YYYY'), :v, :nota)"_s,
             {{u"k"_s, chave}, {u"n"_s, u"P-%1"_s.arg(chave)}, {u"v"_s, valor}, {u"nota"_s, nota ? QVariant(nota) : QVariant()}});
    }
    double valorTipoNoBanco(int codigo)
    {
        return scalar(u"SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA WHERE ID_TRANSACAO_LIQUIDACAO = :id "
                      "AND CODIGO_TIPO_BAIXA = :c"_s,
                      {{u"id"_s, editor->v_id_transacao_liquidacao}, {u"c"_s, codigo}})
            .toDouble();
    }
};
