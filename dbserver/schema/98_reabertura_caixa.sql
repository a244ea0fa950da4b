-- Reopening a closed cash register (KORVA_FIN.PKG_CAIXA_FINANCEIRA.REABERTURA_CAIXA): its journal row
-- has TIPO "R", which the register's state reads as open; the liquidations of the reopened closing
-- are found by their ID_CAIXA_FECHAMENTO.
CREATE INDEX IF NOT EXISTS "KORVA_FIN.TRANSACAO_LIQUIDACAO_FECHAMENTO"
    ON "KORVA_FIN.TRANSACAO_LIQUIDACAO" (ID_CAIXA_FECHAMENTO);
