-- The receivable-title detail window's field rules: the agents a client works with, and whether the
-- agent search offers only those.

-- 1 = the agent search of a receivable title lists only the agents of the title's client.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN FILTRA_AGENTE_TITULO_RECEBER NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS "KORVA_FIN.CLIENTE_REPRESENTANTE" (
    CODIGO_CLIENTE        NUMBER NOT NULL,
    CODIGO_REPRESENTANTE  NUMBER NOT NULL,
    PRIMARY KEY (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)
);
