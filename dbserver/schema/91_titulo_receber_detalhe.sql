-- The receivable-title detail window's lookups: the configuration switches it reads at show, whether
-- a bank account is still in use, the holidays that move a due date, and the company's cost-object
-- requirement.

-- 1 = bank accounts of titles are limited to the local company and its branches.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN UTILIZA_EMPRESA_LOCAL NUMBER(1) DEFAULT 0;
-- 1 = a loose ("Diversos") title may name the client that issued it.
ALTER TABLE "KORVA.CONFIG_KORVA" ADD COLUMN UTILIZA_EMITENTE_TITULO NUMBER(1) DEFAULT 0;

-- 'S' while the account is in use, 'N' once closed.
ALTER TABLE "KORVA_FIN.CONTA_CORRENTE" ADD COLUMN ATIVA VARCHAR2(1) DEFAULT 'S';

-- Days on which no bank opens: a row without company holds for every company, a row with one only
-- for it (a local holiday). KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO moves a due date past
-- these days and past weekends.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.FERIADO" (
    ID_FERIADO      NUMBER PRIMARY KEY,
    DATA            DATE NOT NULL,
    CODIGO_EMPRESA  NUMBER(3),
    DESCRICAO       VARCHAR2(60)
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.FERIADO_DATA" ON "KORVA_FIN.FERIADO" (DATA);

-- 1 = the company's receivable titles need a cost object.
ALTER TABLE "KORVA_FIN.PARAMETROS" ADD COLUMN OBRIGATORIO_OBJETO_CUSTO NUMBER(1) DEFAULT 0;
