-- Boletos registered through the outside boleto service: the account's remittance type ("PM", "PA" go
-- through the service) and, on the title, the service's id of its boleto and the type at registration.
ALTER TABLE "KORVA_FIN.CONTA_CORRENTE" ADD COLUMN TIPO_REMESSA VARCHAR2(2);
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN ID_INTEGRACAO_PLUGBOLETO VARCHAR2(100);
ALTER TABLE "KORVA_FIN.TITULO_RECEBER" ADD COLUMN TIPO_REMESSA VARCHAR2(2);
