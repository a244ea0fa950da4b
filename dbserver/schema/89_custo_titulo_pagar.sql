-- The day from which the costs of goods-receipt notes drive the distribution of their titles.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN DATA_SISTEMA_CUSTO_NE DATE;
