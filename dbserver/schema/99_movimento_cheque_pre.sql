-- Received pre-dated cheques settle through their movements (KORVA_FIN.MOVIMENTO_CHEQUE_PRE): a
-- cheque's open value, its settled amount and its settlement date all follow from them.

-- 1: a cheque settled with this settlement type after its due date carries its interest
-- (KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO less VALOR_ABERTO) as an addition and its net is the
-- updated value; any other value (or none) settles it at its open value without addition.
ALTER TABLE "KORVA_FIN.TIPO_BAIXA" ADD COLUMN CALCULAR_JURO NUMBER(1);

-- TIPO of a movement: 1 settled by a bank credit (SEQUENCIAL_MOVIMENTO_BANCARIO = that credit's
-- movement); 2 handed over to pay payable titles (KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ), under no
-- bank movement (0) and tied to its liquidation row, which its cancellation deletes it by.
ALTER TABLE "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" ADD COLUMN ID_RECEBIMENTO_CHEQUE_FATURA NUMBER;
CREATE INDEX "KORVA_FIN.MOVIMENTO_CHEQUE_PRE_LIQ" ON "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" (ID_RECEBIMENTO_CHEQUE_FATURA);

-- A cheque's VALOR_BAIXADO and DATA_BAIXA follow its movements (KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA
-- after every insert, delete or change of amount or date of one), as a receivable title follows its
-- receipts: deleting a movement reopens the cheque.
CREATE TRIGGER "KORVA_FIN.MOVIMENTO_CHEQUE_PRE_BAIXA_INS" AFTER INSERT ON "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"
BEGIN
    SELECT "KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA"(NEW.SEQUENCIAL_CHEQUE_PRE);
END;
CREATE TRIGGER "KORVA_FIN.MOVIMENTO_CHEQUE_PRE_BAIXA_DEL" AFTER DELETE ON "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"
BEGIN
    SELECT "KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA"(OLD.SEQUENCIAL_CHEQUE_PRE);
END;
CREATE TRIGGER "KORVA_FIN.MOVIMENTO_CHEQUE_PRE_BAIXA_UPD"
AFTER UPDATE OF SEQUENCIAL_CHEQUE_PRE, VALOR_BRUTO, DATA ON "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"
BEGIN
    SELECT "KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA"(OLD.SEQUENCIAL_CHEQUE_PRE);
    SELECT "KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA"(NEW.SEQUENCIAL_CHEQUE_PRE);
END;
