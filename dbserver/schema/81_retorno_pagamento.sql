-- The return mark of an electronic-payment item, written by the host when it applies a bank's
-- return: 'E' sent, 'O' OK, 'R' rejected, 'F' finished; the return readers skip the items marked 'O'.
ALTER TABLE "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" ADD COLUMN RETORNO VARCHAR2(1);
ALTER TABLE "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" ADD COLUMN RETORNO VARCHAR2(1);
