-- Conversions of receivable titles made by a receipt (the origins settled, promissory notes created),
-- the notes' links to the receipts they stand for, and the liquidation transactions a note prints from.

-- A note title tied to the bank receipts (KORVA_FIN.RECEBIMENTO_TITULO) it stands for; read by the
-- note print only.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.LINK_RECEBIMENTO_NOTA" (
    SEQUENCIAL_TITULO_RECEBER  NUMBER NOT NULL,
    ID_RECEBIMENTO_TITULO      NUMBER NOT NULL,
    PRIMARY KEY (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO)
);

-- One liquidation transaction of a receivable title: the note it prints carries this row's due date,
-- amount and issue date, the company's place and the title's issuer.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.TRANSACAO_RECEBIMENTO" (
    ID_TRANSACAO_RECEBIMENTO   NUMBER PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER  NUMBER,
    CODIGO_EMPRESA             NUMBER(3),
    DATA_VENCIMENTO            DATE,
    VALOR                      NUMBER,
    DATA_EMISSAO               DATE
);
-- A receivable title's interest rates by the way it is paid (bank, cheque, cash) and the company it
-- came from, as the conversion's new titles record them.
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN JUROS NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN JUROS_BANCO NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN JUROS_CHEQUE NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN JUROS_DINHEIRO NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN CODIGO_EMPRESA_ORIGEM NUMBER(3);

CREATE INDEX "KORVA_FIN.RECEBIMENTO_FATURA_CONVERSAO" ON "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_CONVERSAO);

-- An origin item written by a receipt conversion settles its title: the session's work row of that
-- title (WORK_RECEBIMENTO, typed in the receipts window) becomes a KORVA_FIN.RECEBIMENTO_FATURA of the
-- write-off type chosen there, whose TIPO is "V", naming the conversion in SEQUENCIAL_CONVERSAO; the
-- receipt's own trigger then settles the title, so it leaves the open list. An item written with no
-- receipt under way for its title settles nothing; items of boleto conversions (ORIGEM "B") bring
-- their receipt themselves.
CREATE TRIGGER "KORVA_FIN.ITEM_CONVERSAO_RECEBER_ORIGEM" AFTER INSERT ON "KORVA_FIN.ITEM_CONVERSAO_RECEBER"
WHEN NEW.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL AND COALESCE(NEW.ORIGEM, ' ') <> 'B'
BEGIN
    SELECT "KORVA_FIN.PKG_TITULO_RECEBER.BAIXA_ORIGEM_CONVERSAO"(NEW.SEQUENCIAL_CONVERSAO, NEW.SEQUENCIAL_TITULO_ORIGEM);
END;
