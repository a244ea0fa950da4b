-- Conversions of receivable titles (a settled origin, a created destination), the complementary and
-- substitute titles made from a boleto's title, and what their window looks up.

CREATE TABLE IF NOT EXISTS "KORVA_FIN.CONVERSAO_TITULO_RECEBER" (
    SEQUENCIAL_CONVERSAO  NUMBER PRIMARY KEY,
    DATA                  DATE,
    CODIGO_CLIENTE        NUMBER
);
-- One title of a conversion: an origin (settled by it) or a destination (created by it). ORIGEM "B"
-- marks the items of a complementary or substitute boleto.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (
    SEQUENCIAL_ITEM_CONVERSAO  NUMBER PRIMARY KEY,
    SEQUENCIAL_CONVERSAO       NUMBER NOT NULL,
    SEQUENCIAL_TITULO_ORIGEM   NUMBER,
    SEQUENCIAL_TITULO_DESTINO  NUMBER,
    ORIGEM                     VARCHAR2(1)
);
CREATE INDEX "KORVA_FIN.ITEM_CONVERSAO_RECEBER_CONV" ON "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (SEQUENCIAL_CONVERSAO);
CREATE INDEX "KORVA_FIN.ITEM_CONVERSAO_RECEBER_ORIGEM" ON "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (SEQUENCIAL_TITULO_ORIGEM);
CREATE INDEX "KORVA_FIN.ITEM_CONVERSAO_RECEBER_DESTINO" ON "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (SEQUENCIAL_TITULO_DESTINO);

-- A receipt made by a conversion holds the conversion's key, so undoing the conversion finds it.
ALTER TABLE "KORVA_FIN.RECEBIMENTO_FATURA" ADD COLUMN SEQUENCIAL_CONVERSAO NUMBER;
INSERT INTO "SYS.SEQUENCES" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_FIN.SQ_RECEBIMENTO_FATURA', 0, 1);

-- Write-off types: the kind of settlement (one or two letters: TIPO "V" a conversion, "CD" an offset)
-- and whether receipts may use it.
ALTER TABLE "KORVA_FIN.TIPO_BAIXA" ADD COLUMN TIPO VARCHAR2(2);
ALTER TABLE "KORVA_FIN.TIPO_BAIXA" ADD COLUMN RECEBER NUMBER(1);

-- A collection species of type "CO" charges through its own bank.
ALTER TABLE "KORVA_FIN.ESPECIE_COBRANCA" ADD COLUMN CODIGO_BANCO NUMBER(3);

-- 1: a receivable title takes its bank's default account when the bank changes.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN CONTA_CORRENTE_TITULO_RECEBER NUMBER(1);

-- The commitment groups, branches and cost objects the lookups read come with the cost distribution
-- of payable titles.
-- A title's free observation.
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN OBSERVACAO VARCHAR2(1024);
