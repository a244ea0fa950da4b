-- Shipped quantities of a re-invoiced order typed by hand: what is to be invoiced follows them.
ALTER TABLE "KORVA_VEN.ITEM_PEDIDO" ADD COLUMN QUANTIDADE_FATURAR NUMBER;
