-- The cash-register journal: one row per line stamped on the authentication printer, or stored
-- without printing, with the text the paper shows.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA" (
    ID_CAIXA_FINANCEIRA        NUMBER PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE  NUMBER,
    VALOR                      NUMBER,
    TIPO                       VARCHAR2(1),
    LINHA_IMPRESSA             VARCHAR2(200),
    SEQUENCIAL                 NUMBER
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA_CONTA"
    ON "KORVA_FIN.CAIXA_FINANCEIRA" (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL);

-- What a posting liquidated of each title row.
ALTER TABLE "KORVA_FIN.TRANSACAO_TITULO_RECEBER" ADD COLUMN VALOR_LIQUIDADO NUMBER;
