-- The posting of a liquidation: the receipt offered after it, the cancellation-approval report it
-- stores and the company flag that asks for that report.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN IMPRIME_RECIBO_RECEBER NUMBER(1);
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN APROVACAO_LIQ_CANCEL_RECEBER VARCHAR2(5);
ALTER TABLE "KORVA_GER.RECEBIMENTO_FATURA_WF" ADD COLUMN RELATORIO_LIQUIDACAO BLOB;
