-- Change control of the approved boleto parameters of an account and collection species.

-- The divergences a check found. Each row carries the database session that checked (USERENV('SESSIONID')):
-- a check deletes and reads only its own session's rows, so one user's check never wipes the
-- divergences another user is about to read.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO" (
    SESSAO                     NUMBER NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE  NUMBER,
    ID_ESPECIE_COBRANCA        NUMBER,
    SEQUENCIAL_TITULO_RECEBER  NUMBER,
    CAMPO_ALTERADO             VARCHAR2(200),
    VALOR_ANTIGO               VARCHAR2(4000),
    VALOR_NOVO                 VARCHAR2(4000)
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_SESSAO"
    ON "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO" (SESSAO);

-- One row per stored homologation key (TIPO "B": a boleto's key).
CREATE TABLE IF NOT EXISTS "KORVA_FIN.HISTORICO_HOMOLOGACAO" (
    ID_HISTORICO_HOMOLOGACAO   NUMBER PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE  NUMBER,
    ID_ESPECIE_COBRANCA        NUMBER,
    TIPO                       VARCHAR2(1),
    SEQUENCIAL_TITULO_RECEBER  NUMBER,
    USUARIO                    VARCHAR2(30),
    DATA                       DATE
);

-- The approved parameters are the species' fine and the wallet's protest days, not a title's own.
ALTER TABLE "KORVA_FIN.ESPECIE_COBRANCA" ADD COLUMN MULTA NUMBER;
ALTER TABLE "KORVA_FIN.CARTEIRA" ADD COLUMN DIAS_PROTESTO NUMBER;
