-- Schema KORVA_MAT: materials, suppliers and goods receipt.
CREATE TABLE "KORVA_MAT.FORNECEDOR" (
    CODIGO_FORNECEDOR          NUMBER PRIMARY KEY,
    SITUACAO                   VARCHAR2(1),
    BLOQUEADO                  NUMBER(1) DEFAULT 0,
    ID_ENTIDADE                NUMBER,
    RAZAO_SOCIAL               VARCHAR2(60),
    NOME_FANTASIA              VARCHAR2(60),
    CGC                        VARCHAR2(14),
    TIPO_PESSOA                VARCHAR2(1),
    CODIGO_BANCO               NUMBER,
    CODIGO_AGENCIA             NUMBER,
    DIGITO_AGENCIA             VARCHAR2(1),
    CONTA_CORRENTE_FORNECEDOR  NUMBER,
    DIGITO_CONTA_CORRENTE      VARCHAR2(2),
    TIPO_CHAVE                 VARCHAR2(2),
    CHAVE_PIX                  VARCHAR2(77),
    TIPO_CONTA                 VARCHAR2(2)
);

-- Purchase orders delivered by a goods-receipt note.
CREATE TABLE "KORVA_MAT.ORDEM_COMPRA_ENTREGUE" (
    SEQUENCIAL_NOTA_ENTRADA  NUMBER NOT NULL,
    NUMERO_ORDEM_COMPRA      NUMBER NOT NULL
);

-- Cost of a goods-receipt note by commitment and cost object; its titles' cost lines follow it.
CREATE TABLE "KORVA_MAT.NOTA_ENTRADA_CUSTO" (
    SEQUENCIAL_NOTA_ENTRADA  NUMBER NOT NULL,
    CODIGO_EMPENHO           NUMBER NOT NULL,
    CODIGO_OBJETO_CUSTO      NUMBER,
    VALOR                    NUMBER NOT NULL
);
