-- "S" when the workstation has a serial cheque reader (the other reader columns give its port).
ALTER TABLE "KORVA_PCP.PARAMETRO_BALANCA" ADD COLUMN TIPO_LEITOR VARCHAR2(1);
