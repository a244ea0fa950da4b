-- Receipts of a write-off: the supplier's receipt number and the IVA retention receipt of companies
-- of country 5860.

-- The write-off type asks for the supplier's receipt number.
ALTER TABLE "KORVA_FIN.TIPO_BAIXA" ADD COLUMN INFORMAR_NUMERO_RECIBO NUMBER(1);

-- Entry-note parameters of a company; the mask its documents' numbers are typed through (the
-- retention receipt's number takes it).
CREATE TABLE IF NOT EXISTS "KORVA_MAT.NOTA_ENTRADA_PARAMETROS" (
    CODIGO_EMPRESA            NUMBER(3) PRIMARY KEY,
    MASCARA_NUMERO_DOCUMENTO  VARCHAR2(40)
);

-- Where a title's taxed amounts come from: the fiscal side books, per payable title, one row per
-- IVA rate of the supplier's invoice: ALIQUOTA_IVA (5 or 10), VALOR_GRAVADO (the invoice amount
-- taxed at that rate, IVA included) and VALOR (the retention withheld on it). A row without a rate
-- counts in the title's retention only.
ALTER TABLE "KORVA_FIS.RETENCAO_IVA_TITULO" ADD COLUMN ALIQUOTA_IVA NUMBER;
ALTER TABLE "KORVA_FIS.RETENCAO_IVA_TITULO" ADD COLUMN VALOR_GRAVADO NUMBER;

-- A company's retention parameters: the stored layout of its receipts, the retention rates it
-- applies to the IVA of 5 % and 10 % (printed on the receipt) and the receipts' currency.
CREATE TABLE IF NOT EXISTS "KORVA_FIS.PARAMETRO_RETENCAO_IVA" (
    CODIGO_EMPRESA                  NUMBER(3) PRIMARY KEY,
    ID_LAYOUT_COMPROVANTE_RETENCAO  NUMBER,
    RETENCAO_ALIQUOTA_5             NUMBER,
    RETENCAO_ALIQUOTA_10            NUMBER,
    CODIGO_INDICE                   NUMBER
);

-- Stored print layouts; LAYOUT holds the template text (platform/report/ReportTemplate.h).
CREATE TABLE IF NOT EXISTS "KORVA_FIS.LAYOUT_NOTA_FISCAL" (
    ID_LAYOUT_NOTA_FISCAL  NUMBER PRIMARY KEY,
    DESCRICAO              VARCHAR2(60),
    LAYOUT                 CLOB
);

-- The receipt as KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.GERAR_COMPROVANTE_RETENCAO_IVA fills it, and
-- when it was printed.
ALTER TABLE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" ADD COLUMN DATA_PAGAMENTO_FATURA DATE;
ALTER TABLE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" ADD COLUMN VALOR_RETENCAO5 NUMBER;
ALTER TABLE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" ADD COLUMN VALOR_RETENCAO10 NUMBER;
ALTER TABLE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" ADD COLUMN VALOR_TOTAL_RETENCAO NUMBER;
ALTER TABLE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" ADD COLUMN DATA_IMPRESSO DATE;
CREATE INDEX "KORVA_FIS.RELACIONAMENTO_COMPROVANTE_TR" ON "KORVA_FIS.RELACIONAMENTO_COMPROVANTE" (ID_TRANSACAO_PAGAMENTO);
