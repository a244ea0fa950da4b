-- Reports of undefined credits: who wrote a cheque movement and when, printed beside the cheques
-- that identify a credit.
ALTER TABLE "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" ADD COLUMN USUARIO VARCHAR2(30);
ALTER TABLE "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" ADD COLUMN DATA_CRIACAO DATE;
