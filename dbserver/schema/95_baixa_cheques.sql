-- A posted title line paid by two of the payer's own cheques is split into part lines, one per
-- cheque; each part names the line it came from.
ALTER TABLE "KORVA_FIN.TRANSACAO_TITULO_PAGAR" ADD COLUMN ID_TRANSACAO_TITULO_PAGAR_ORIG NUMBER;
CREATE INDEX "KORVA_FIN.TRANSACAO_TITULO_PAGAR_ORIG" ON "KORVA_FIN.TRANSACAO_TITULO_PAGAR" (ID_TRANSACAO_TITULO_PAGAR_ORIG);
