-- Batch cheque printing in a customer layout: whether a company's cheque fronts repeat the figure
-- before the words, the commitment a cheque movement pays when it pays no title, and the ledger
-- accounts the issued-cheques list shows per supplier or client.
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN IMPRIMIR_VALOR_EXTENSO NUMBER(1) DEFAULT 0;
ALTER TABLE "KORVA_FIN.MOVIMENTO_BANCARIO" ADD COLUMN CODIGO_EMPENHO NUMBER;
ALTER TABLE "KORVA_MAT.FORNECEDOR" ADD COLUMN CODIGO_CONTA_CONTABIL NUMBER;
ALTER TABLE "KORVA_FIN.CLIENTE" ADD COLUMN CODIGO_CONTA_CONTABIL NUMBER;
-- The batch window gathers the unnumbered cheques ('CHE', '-') of every account when it opens.
CREATE INDEX "KORVA_FIN.MOVIMENTO_BANCARIO_ESPECIE_DOC" ON "KORVA_FIN.MOVIMENTO_BANCARIO" (CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO);
