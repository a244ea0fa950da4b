-- The approval detail of a return's payable title: the agents' commission entries of an order.

-- Commission species: OPERACAO "C" credits the agent, "D" debits him.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.ESPECIE_COMISSAO" (
    CODIGO_ESPECIE_COMISSAO  NUMBER PRIMARY KEY,
    DESCRICAO                VARCHAR2(60),
    OPERACAO                 VARCHAR2(1)
);

-- The agent's current account by order: TIPO_LIBERACAO "D" reverses a commission, anything else
-- releases one on VALOR_BASE at ALIQUOTA_COMISSAO.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.CONTA_CORRENTE_AGENTE" (
    SEQUENCIAL_CONTA_CORRENTE  NUMBER PRIMARY KEY,
    CODIGO_REPRESENTANTE       NUMBER,
    SEQUENCIAL_PEDIDO          NUMBER,
    CODIGO_ESPECIE_COMISSAO    NUMBER,
    TIPO_LIBERACAO             VARCHAR2(1),
    DATA                       DATE,
    DATA_CRIACAO               DATE,
    USUARIO                    VARCHAR2(30),
    DOCUMENTO                  VARCHAR2(40),
    VALOR                      NUMBER,
    VALOR_BASE                 NUMBER,
    ALIQUOTA_COMISSAO          NUMBER
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.CONTA_CORRENTE_AGENTE_PEDIDO"
    ON "KORVA_FIN.CONTA_CORRENTE_AGENTE" (SEQUENCIAL_PEDIDO);
