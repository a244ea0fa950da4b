-- Schema KORVA_FIS: companies and accounting.
CREATE TABLE "KORVA_FIS.EMPRESA" (
    CODIGO_EMPRESA                NUMBER(3) PRIMARY KEY,
    RAZAO_SOCIAL                  VARCHAR2(60),
    FANTASIA                      VARCHAR2(60),
    RAMO_ATIVIDADE                VARCHAR2(60),
    TIPO_PESSOA                   VARCHAR2(1),
    CGC                           VARCHAR2(14),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    ENDERECO                      VARCHAR2(60),
    NUMERO                        VARCHAR2(10),
    BAIRRO                        VARCHAR2(40),
    CIDADE                        VARCHAR2(40),
    UF                            VARCHAR2(2),
    CEP                           VARCHAR2(8),
    FAX                           VARCHAR2(20),
    TELEFONE                      VARCHAR2(20),
    ID_PAIS                       NUMBER(10),
    CODIGO_INDICE                 NUMBER(5),
    CODIGO_HISTORICO_RECEBIMENTO  NUMBER(5),
    LOGOTIPO                      BLOB
);

-- Chart of accounts; CODIGO_CONTA_PAI links an account to the synthetic account above it.
CREATE TABLE "KORVA_FIS.CONTA_CONTABIL" (
    CODIGO_CONTA_CONTABIL  NUMBER PRIMARY KEY,
    CODIGO_EMPRESA         NUMBER(3),
    CONTA                  NUMBER,
    DESCRICAO              VARCHAR2(100),
    ATIVA                  NUMBER(1),
    POSSUI_CENTRO_CUSTO    NUMBER(1),
    CODIGO_CONTA_PAI       NUMBER
);

-- KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO is a per-connection TEMP table created when the server side is installed.

-- Sequences of KORVA_FIS.
INSERT INTO "SYS.SEQUENCES" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_FIS.SQ_COMP_RETENCAO_IVA', 0, 1);
INSERT INTO "SYS.SEQUENCES" (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA_FIS.SQ_RELACIONAMENTO_COMPROVANTE', 0, 1);
