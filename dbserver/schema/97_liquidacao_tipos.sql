-- The payment types of a liquidation and their items: the bank receipt's columns, the default
-- historico of a payment type's default account, the grain warehouses, the post-dated cheques looked
-- up by their bank data, and the return reports of a payable's incoming invoice.

-- A bank receipt of a payment-type row: the receiving account, the movement species, the document
-- (a reserved bank-movement key when the configuration numbers documents) and the part of the amount
-- recorded as an undefined credit.
ALTER TABLE "KORVA_FIN.TRANSACAO_RECEBIMENTO" ADD COLUMN SEQUENCIAL_CONTA_CORRENTE NUMBER;
ALTER TABLE "KORVA_FIN.TRANSACAO_RECEBIMENTO" ADD COLUMN CODIGO_ESPECIE_MOVIMENTO NUMBER;
ALTER TABLE "KORVA_FIN.TRANSACAO_RECEBIMENTO" ADD COLUMN SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER;
ALTER TABLE "KORVA_FIN.TRANSACAO_RECEBIMENTO" ADD COLUMN DOCUMENTO VARCHAR2(30);
ALTER TABLE "KORVA_FIN.TRANSACAO_RECEBIMENTO" ADD COLUMN VALOR_CREDITO_INDEFINIDO NUMBER DEFAULT 0;

-- The bank historico a payment type's default account proposes.
ALTER TABLE "KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT" ADD COLUMN CODIGO_HISTORICO_BANCARIO NUMBER;

-- Grain warehouses, each owned by a supplier.
CREATE TABLE IF NOT EXISTS "KORVA_MAT.ARMAZEM" (
    ID_ARMAZEM                NUMBER PRIMARY KEY,
    NOME                      VARCHAR2(60),
    CIDADE                    VARCHAR2(60),
    CAPACIDADE_ARMAZENAMENTO  NUMBER,
    UNIDADE_MEDIDA            VARCHAR2(10),
    CODIGO_FORNECEDOR         NUMBER
);
CREATE INDEX IF NOT EXISTS "KORVA_MAT.ARMAZEM_FORNECEDOR" ON "KORVA_MAT.ARMAZEM" (CODIGO_FORNECEDOR);

-- A cheque is looked up by its company and bank data before it is taken again.
CREATE INDEX IF NOT EXISTS "KORVA_FIN.CHEQUE_PRE_BANCO" ON "KORVA_FIN.CHEQUE_PRE"
    (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE);

-- Return reports of goods; a payable whose incoming invoice has one comes from a return.
CREATE TABLE IF NOT EXISTS "KORVA_VEN.BOLETIM_OCORRENCIA_DEV" (
    ID_BOLETIM_OCORRENCIA_DEV  NUMBER PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA    NUMBER
);
CREATE INDEX IF NOT EXISTS "KORVA_VEN.BOLETIM_OCORRENCIA_DEV_NOTA" ON "KORVA_VEN.BOLETIM_OCORRENCIA_DEV" (SEQUENCIAL_NOTA_ENTRADA);

-- At most one row per payment type in a liquidation (offsettings name theirs in ID_TRANSACAO).
CREATE UNIQUE INDEX IF NOT EXISTS "KORVA_FIN.TRANSACAO_TIPO_BAIXA_LIQ_TIPO" ON "KORVA_FIN.TRANSACAO_TIPO_BAIXA"
    (ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA) WHERE ID_TRANSACAO_LIQUIDACAO IS NOT NULL;
