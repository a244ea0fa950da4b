-- Lookups of an item by its title's modality (return processing matches every record this way).
CREATE INDEX IF NOT EXISTS "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO_MOD" ON "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (ID_TITULO_PAGAR_MODALIDADE);
