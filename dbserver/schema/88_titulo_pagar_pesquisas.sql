-- What the searches of the payable-title detail window list: the contracts with their company, dates
-- and value, the supplier a contract type gives its titles, and whether the chart of accounts is unified.
ALTER TABLE "KORVA_FIN.CONTRATO" ADD COLUMN CODIGO_EMPRESA NUMBER(3);
ALTER TABLE "KORVA_FIN.CONTRATO" ADD COLUMN DATA DATE;
ALTER TABLE "KORVA_FIN.CONTRATO" ADD COLUMN DATA_VENCIMENTO DATE;
ALTER TABLE "KORVA_FIN.CONTRATO" ADD COLUMN VALOR NUMBER;
ALTER TABLE "KORVA_FIN.TIPO_CONTRATO" ADD COLUMN CODIGO_FORNECEDOR_TIT NUMBER;
-- 1: the commitment of a cost line is a ledger account number (unified chart of accounts).
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN PLANO_CONTAS_UNIFICADO NUMBER(1);
