-- Boleto actions of receivable titles.
-- 1: an instruction of this type changes the title itself (with CAMPO_MODIFICACAO 'V' and a number
-- complement, its value); a title with a boleto and such an instruction needs a substitute or
-- complementary boleto instead of a new one.
ALTER TABLE "KORVA_FIN.INSTRUCAO_COBRANCA" ADD COLUMN ATUALIZA_TITULO NUMBER(1);
