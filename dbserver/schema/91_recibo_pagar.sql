-- Payment receipts of payable titles: which settlement types pay titles, the payee's phone of a
-- client, and what a payment just made leaves for its receipt.

-- 1: the type settles payable titles (receipts read those with TIPO "B", "C" or "D").
ALTER TABLE "KORVA_FIN.TIPO_BAIXA" ADD COLUMN PAGAR NUMBER(1);

ALTER TABLE "KORVA_FIN.CLIENTE" ADD COLUMN TELEFONE VARCHAR2(20);

-- The payment transactions of a payment of titles and what each one paid: a bank movement or an
-- invoice payment.
CREATE TABLE "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" (
    ID_TRANSACAO_PAGAMENTO         NUMBER NOT NULL,
    SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
    ID_PAGAMENTO_FATURA            NUMBER,
    DATA_CRIACAO                   DATE
);
CREATE INDEX "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA_ID" ON "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" (ID_TRANSACAO_PAGAMENTO);

-- KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR (the title transactions of the session's payment) is a
-- per-connection TEMP table created when the server side is installed.

-- A receipt reads the payments of one payee's titles.
CREATE INDEX "KORVA_FIN.TITULO_PAGAR_FORNECEDOR" ON "KORVA_FIN.TITULO_PAGAR" (CODIGO_FORNECEDOR);
CREATE INDEX "KORVA_FIN.TITULO_PAGAR_CLIENTE" ON "KORVA_FIN.TITULO_PAGAR" (CODIGO_CLIENTE);
