-- The write-off dialog of the payment: what it reads of histories and the company's parameters.

-- A bank history may be one that books an undefined credit (refused for payments), and may lock the
-- species it brings along.
ALTER TABLE "KORVA_FIN.HISTORICO_BANCARIO" ADD COLUMN GERA_CREDITO_INDEFINIDO NUMBER(1) DEFAULT 0;
ALTER TABLE "KORVA_FIN.HISTORICO_BANCARIO" ADD COLUMN PERMITE_ALTERAR_ESPECIE NUMBER(1) DEFAULT 1;

-- Split liquidation of cheques: the company's collection limit per cheque (0: none) and whether one
-- write-off may be paid with several own cheques. EMITE_AVISO_SALDO_ADIANTAMENTO 1 warns of a
-- supplier's open advances when a write-off starts.
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN VALOR_LIMITE_COBRANCA NUMBER;
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN LIQUIDA_VARIOS_CHEQUES NUMBER(1);
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN EMITE_AVISO_SALDO_ADIANTAMENTO VARCHAR2(5);
