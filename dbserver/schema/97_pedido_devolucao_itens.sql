-- What the re-invoiced order's items read beyond the order tables: the box count of a returned item
-- counted in units, and the numbering of the return-to-order links.
ALTER TABLE "KORVA_VEN.ITEM_PEDIDO" ADD COLUMN QUANTIDADE_CAIXAS NUMBER;
INSERT OR IGNORE INTO "SYS.SEQUENCES" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO', 0, 1);
