-- Payment modality rows as the modality window writes them: the paying bank, the boleto's bank and bar-code
-- type, the local company, the TED purpose and the INSS parameter by its key. The host's item statement
-- reads these columns under the item names the remittance generators know.
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN CODIGO_BANCO NUMBER(3);
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN CODIGO_EMPRESA_LOCAL NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN CODIGO_BANCO_MODALIDADE NUMBER(3);
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN ID_TIPO_CODBAR NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN FINALIDADE_TED VARCHAR2(5);
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" ADD COLUMN ID_PARAMETRO_PAGAMENTO_INSS NUMBER;
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" DROP COLUMN CODIGO_PARAMETRO_PAG_INSS;
ALTER TABLE "KORVA_FIN.TITULO_PAGAR_MODALIDADE" RENAME COLUMN INSCRICAO_ESTADUAL_TRIBUTO TO INSCRICAO_ESTADUAL;

-- The INSS/GPS payment parameters: a key of their own, the four-digit GPS code and its description.
DROP TABLE "KORVA_RH.PARAMETRO_PAGAMENTO_INSS";
CREATE TABLE "KORVA_RH.PARAMETRO_PAGAMENTO_INSS" (
    ID_PARAMETRO_PAGAMENTO_INSS  NUMBER PRIMARY KEY,
    CODIGO                       NUMBER NOT NULL,
    DESCRICAO                    VARCHAR2(4000),
    CODIGO_RECEITA               VARCHAR2(6)
);
CREATE UNIQUE INDEX "KORVA_RH.PARAMETRO_PAGAMENTO_INSS_COD" ON "KORVA_RH.PARAMETRO_PAGAMENTO_INSS" (CODIGO);

-- The per-bank lists of the modality window: launch forms, purposes, service-type complements and TED
-- purposes. Installation data; the rows below are the codes the window's rules act on.
CREATE TABLE "KORVA_FIN.DESCRICAO_MODALIDADE_PAGTO" (
    CODIGO_BANCO          NUMBER(3) NOT NULL,
    MODALIDADE_PAGAMENTO  VARCHAR2(3) NOT NULL,
    DESCRICAO_MODALIDADE  VARCHAR2(100),
    TIPO                  VARCHAR2(20),
    EVIAR_OBSERVACAO      NUMBER(1) DEFAULT 0,
    PRIMARY KEY (CODIGO_BANCO, MODALIDADE_PAGAMENTO)
);
CREATE VIEW "KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO" AS SELECT * FROM "KORVA_FIN.DESCRICAO_MODALIDADE_PAGTO";
CREATE TABLE "KORVA_FIN.FINALIDADE_DOC_PAGTO" (
    CODIGO_BANCO              NUMBER(3) NOT NULL,
    FINALIDADE_DOC            VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_DOC  VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_DOC)
);
CREATE VIEW "KORVA_FIN.V_FINALIDADE_DOC_PAGTO" AS SELECT * FROM "KORVA_FIN.FINALIDADE_DOC_PAGTO";
CREATE TABLE "KORVA_FIN.COMP_TIPO_SERVICO_PAGTO" (
    CODIGO_BANCO                 NUMBER(3) NOT NULL,
    COMP_TIPO_SERVICO            VARCHAR2(5) NOT NULL,
    DESCRICAO_COMP_TIPO_SERVICO  VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, COMP_TIPO_SERVICO)
);
CREATE VIEW "KORVA_FIN.V_COMP_TIPO_SERVICO_PAGTO" AS SELECT * FROM "KORVA_FIN.COMP_TIPO_SERVICO_PAGTO";
CREATE TABLE "KORVA_FIN.FINALIDADE_TED_PAGTO" (
    CODIGO_BANCO              NUMBER(3) NOT NULL,
    FINALIDADE_TED            VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_TED  VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_TED)
);
CREATE VIEW "KORVA_FIN.V_FINALIDADE_TED_PAGTO" AS SELECT * FROM "KORVA_FIN.FINALIDADE_TED_PAGTO";

INSERT INTO "KORVA_FIN.DESCRICAO_MODALIDADE_PAGTO" (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES
    (41, '01', 'Crédito em Conta Corrente'), (41, '03', 'DOC'), (41, '05', 'Crédito em Conta Poupança'),
    (41, '10', 'OP à Disposição'), (41, '11', 'Pagamento de Contas e Tributos com Código de Barras'),
    (41, '16', 'Tributo - DARF Normal'), (41, '17', 'Tributo - GPS'), (41, '18', 'Tributo - DARF Simples'),
    (41, '20', 'Liquidação de Títulos'), (41, '30', 'Liquidação de Títulos do próprio Banco'),
    (41, '31', 'Pagamento de Títulos de outros Bancos'), (41, '41', 'TED - Outra Titularidade'),
    (41, '43', 'TED - Mesma Titularidade'), (41, '45', 'Transferências via PIX'),
    (422, 'CC', 'Crédito em Conta'), (422, 'DOC', 'DOC'), (422, 'TED', 'TED'), (422, 'CHQ', 'Cheque Administrativo'),
    (422, 'CAB', 'Liquidação de cobrança Safra'), (422, 'COB', 'Liquidação de cobrança outros bancos'),
    (637, '01', 'Crédito em Conta Corrente'), (637, '03', 'DOC/TED'), (637, '05', 'Crédito em Conta Poupança'),
    (637, '11', 'Pagamento de Contas e Tributos com Código de Barras'), (637, '16', 'Tributo - DARF Normal'),
    (637, '17', 'Tributo - GPS'), (637, '18', 'Tributo - DARF Simples'),
    (637, '30', 'Liquidação de Títulos do próprio Banco'), (637, '31', 'Pagamento de Títulos de outros Bancos'),
    (637, '41', 'TED - Outra Titularidade'), (637, '43', 'TED - Mesma Titularidade'),
    (637, '45', 'Transferências via PIX'), (637, '47', 'PIX QR-Code'),
    (756, '01', 'Crédito em Conta Corrente'), (756, '03', 'DOC/TED'), (756, '05', 'Crédito em Conta Poupança'),
    (756, '11', 'Pagamento de Contas e Tributos com Código de Barras'), (756, '16', 'Tributo - DARF Normal'),
    (756, '17', 'Tributo - GPS'), (756, '18', 'Tributo - DARF Simples'),
    (756, '30', 'Liquidação de Títulos do próprio Banco'), (756, '31', 'Pagamento de Títulos de outros Bancos'),
    (756, '41', 'TED - Outra Titularidade'), (756, '43', 'TED - Mesma Titularidade');

INSERT INTO "KORVA_FIN.FINALIDADE_DOC_PAGTO" (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) VALUES
    (41, '20', 'Pagamento a Fornecedores'), (41, '22', 'Pagamento de Contas, Tributos e Impostos'),
    (41, '98', 'Diversos'),
    (637, '01', 'Crédito em Conta'), (637, '20', 'Pagamento a Fornecedores'), (637, '98', 'Diversos'),
    (756, '20', 'Pagamento a Fornecedores'), (756, '22', 'Pagamento de Contas, Tributos e Impostos'),
    (756, '98', 'Diversos');

INSERT INTO "KORVA_FIN.COMP_TIPO_SERVICO_PAGTO" (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) VALUES
    (41, '01', 'Crédito em Conta'), (41, '02', 'Pagamento de Aluguel/Condomínio'),
    (41, '03', 'Pagamento de Duplicata/Títulos'), (41, '04', 'Pagamento de Honorários'),
    (41, '05', 'Pagamento de Salários'), (41, '99', 'Outros');

INSERT INTO "KORVA_FIN.FINALIDADE_TED_PAGTO" (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) VALUES
    (41, '00001', 'Pagamento de Impostos, Tributos e Taxas'), (41, '00005', 'Pagamento de Fornecedores'),
    (41, '00010', 'Crédito em Conta'), (41, '99999', 'Outros');

-- Workstation settings of the serial readers (one row per company and workstation).
CREATE TABLE "KORVA_PCP.PARAMETRO_BALANCA" (
    CODIGO_EMPRESA         NUMBER NOT NULL,
    ESTACAO                VARCHAR2(60) NOT NULL,
    PORTA_LEITOR           VARCHAR2(20),
    BITS_SEGUNDOS_LEITOR   NUMBER,
    BITS_DADOS_LEITOR      NUMBER,
    BITS_PARADA_LEITOR     NUMBER,
    PARIDADE_LEITOR        VARCHAR2(20),
    CONTROLE_FLUXO_LEITOR  VARCHAR2(20),
    PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
ALTER TABLE "KORVA_FIN.CONTA_CORRENTE_ENTIDADE" ADD COLUMN ATIVA NUMBER(1) DEFAULT 1;
