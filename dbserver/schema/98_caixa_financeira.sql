-- Cash registers: the journal of register operations and authenticated documents
-- (KORVA_FIN.PKG_CAIXA_FINANCEIRA, dbserver/PkgCaixaFinanceira.cpp) and the bank transfers a register
-- sends or receives.

-- One row per register operation or authenticated document. TIPO: "A" opening, "F" total closing,
-- "P" partial closing, "+"/"-" transfer received/sent or title authenticated/cancelled, "*" reprint,
-- "C" header of a posted liquidation. LINHA_IMPRESSA is the exact text of the authentication printer.
CREATE TABLE IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA" (
    ID_CAIXA_FINANCEIRA        NUMBER PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE  NUMBER NOT NULL,
    VALOR                      NUMBER,
    TIPO                       VARCHAR2(1) NOT NULL,
    LINHA_IMPRESSA             VARCHAR2(4000),
    SEQUENCIAL                 NUMBER,
    USUARIO                    VARCHAR2(30),
    DATA                       DATE
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA_CONTA"
    ON "KORVA_FIN.CAIXA_FINANCEIRA" (SEQUENCIAL_CONTA_CORRENTE, TIPO);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA_USUARIO" ON "KORVA_FIN.CAIXA_FINANCEIRA" (USUARIO, TIPO);

-- The register a liquidation was received on (its opening row) and the total closing that closed it.
ALTER TABLE "KORVA_FIN.TRANSACAO_LIQUIDACAO" ADD COLUMN ID_CAIXA_ABERTURA NUMBER;
ALTER TABLE "KORVA_FIN.TRANSACAO_LIQUIDACAO" ADD COLUMN ID_CAIXA_FECHAMENTO NUMBER;
CREATE INDEX IF NOT EXISTS "KORVA_FIN.TRANSACAO_LIQUIDACAO_CAIXA"
    ON "KORVA_FIN.TRANSACAO_LIQUIDACAO" (ID_CAIXA_ABERTURA);

-- Who wrote a journal row and when come from the database, never from the workstation.
CREATE TRIGGER "KORVA_FIN.CAIXA_FINANCEIRA_CRIACAO" AFTER INSERT ON "KORVA_FIN.CAIXA_FINANCEIRA"
BEGIN
    UPDATE "KORVA_FIN.CAIXA_FINANCEIRA" SET USUARIO = TRIM(USER()), DATA = SYSDATE() WHERE rowid = NEW.rowid;
END;

-- A total closing closes the liquidations received since the register's latest opening.
CREATE TRIGGER "KORVA_FIN.CAIXA_FINANCEIRA_FECHAMENTO" AFTER INSERT ON "KORVA_FIN.CAIXA_FINANCEIRA"
WHEN NEW.TIPO = 'F'
BEGIN
    UPDATE "KORVA_FIN.TRANSACAO_LIQUIDACAO" SET ID_CAIXA_FECHAMENTO = NEW.ID_CAIXA_FINANCEIRA
     WHERE ID_CAIXA_FECHAMENTO IS NULL
       AND ID_CAIXA_ABERTURA = (SELECT MAX(A.ID_CAIXA_FINANCEIRA) FROM "KORVA_FIN.CAIXA_FINANCEIRA" A
                                 WHERE A.SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE
                                   AND A.TIPO = 'A' AND A.ID_CAIXA_FINANCEIRA < NEW.ID_CAIXA_FINANCEIRA);
END;

-- A transfer between two accounts; each side has its bank movement (debit at the origin, credit at
-- the destination).
CREATE TABLE IF NOT EXISTS "KORVA_FIN.TRANSFERENCIA_BANCARIA" (
    ID_TRANSFERENCIA_BANCARIA     NUMBER PRIMARY KEY,
    SEQUENCIAL_CONTA_ORIGEM       NUMBER NOT NULL,
    SEQUENCIAL_CONTA_DESTINO      NUMBER NOT NULL,
    CODIGO_HISTORICO_ORIGEM       NUMBER,
    DATA                          DATE,
    VALOR                         NUMBER,
    DOCUMENTO                     VARCHAR2(30),
    COMPLEMENTO                   VARCHAR2(40),
    SEQUENCIAL_MOVIMENTO_ORIGEM   NUMBER,
    SEQUENCIAL_MOVIMENTO_DESTINO  NUMBER,
    USUARIO                       VARCHAR2(30)
);
CREATE INDEX IF NOT EXISTS "KORVA_FIN.TRANSFERENCIA_BANCARIA_ORIGEM"
    ON "KORVA_FIN.TRANSFERENCIA_BANCARIA" (SEQUENCIAL_CONTA_ORIGEM, DATA);
INSERT OR IGNORE INTO "SYS.SEQUENCES" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_FIN.SQ_TRANSFERENCIA_BANCARIA', 0, 1);

-- A register is closed only while open and opened only while closed, whoever writes the row: two
-- cashiers confirming at once never leave "A F F" in the journal nor send its balance twice. The state
-- is the one PKG_CAIXA_FINANCEIRA.SITUACAO reads (a reopening "R" counts as open).
CREATE TRIGGER "KORVA_FIN.CAIXA_FINANCEIRA_SITUACAO" BEFORE INSERT ON "KORVA_FIN.CAIXA_FINANCEIRA"
WHEN NEW.TIPO IN ('A', 'F')
BEGIN
    SELECT RAISE(ABORT, 'O caixa já está fechado. Verifique a operação!')
     WHERE NEW.TIPO = 'F'
       AND (SELECT TIPO FROM "KORVA_FIN.CAIXA_FINANCEIRA"
             WHERE SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE AND TIPO IN ('A', 'F', 'R')
             ORDER BY ID_CAIXA_FINANCEIRA DESC LIMIT 1) = 'F';
    SELECT RAISE(ABORT, 'O caixa já está aberto. Verifique a operação!')
     WHERE NEW.TIPO = 'A'
       AND (SELECT TIPO FROM "KORVA_FIN.CAIXA_FINANCEIRA"
             WHERE SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE AND TIPO IN ('A', 'F', 'R')
             ORDER BY ID_CAIXA_FINANCEIRA DESC LIMIT 1) IN ('A', 'R');
END;
