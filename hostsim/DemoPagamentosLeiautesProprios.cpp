// Sample payments of the banks with their own layouts: Bradesco PAGFOR (payment 8), Safra (9),
// Unibanco (10) and Citibank (11), each from its own account of company 1, dated like the CNAB 240
// sample so that their file names follow its own in the same folder.
#include "hostsim/DemoRemessas.h"

namespace {

// Supplier 540 (a company) and 541 (a person), shared by the four payments.
constexpr auto kFornecedores = R"(
    INSERT OR IGNORE INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO,
                                                  BAIRRO, CIDADE, UF, CEP)
    VALUES (540, 'Metalúrgica Ipê Ltda', 'J', '11444777000161', 'Rua Guaporé', '310', 'Centro', 'Concórdia', 'SC',
            '89700-000'),
           (541, 'João Conceição', 'F', '529.982.247-25', 'Rua Tiradentes', '12', 'Centro', 'Xanxerê', 'SC',
            '89820-000');)";

// Writes payment 8, drawn on account 50. Bank 237 is not inserted here, unlike the bank of each of
// the three other payments: it comes from the rows of DemoPagamentos.cpp, as do account 20, which
// receives the transfer, and agency 3456 of bank 341, named by modality 15012. Agency 2345 is new
// and uses INSERT OR IGNORE. Account, payment, titles and items are plain inserts with fixed keys,
// so this is meant to run once per database.
QStringList seedBradesco(sqlite3* db)
{
    // N links the rows: title 5000 + N, modality 15000 + N, item 7000 + N, with N from 11 to 15.
    // For N = 13 that is title 5013, modality 15013 and item 7013, a boleto of 980.0. Title 5011
    // has an abatimento of 10.0, but its modality holds the full 420.0, so the two tables differ
    // on what is net. Modality 15014 alone fills the tracking, currency and debt recognition
    // columns; 15015 has an agency but no account, and an instruction text instead. Titles total
    // 2485.5, and the transfer of 1800.0 brings the payment to 4285.5.
    return runDemoSeedRows(db, {
        {kFornecedores, "fornecedores 540 e 541"},
        {R"(INSERT OR IGNORE INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
            VALUES (237, 2345, '6', 'Chapecó');
            INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                NUMERO_CONTA, DIGITO_CONTA, IDENTIFICACAO_EMPRESA, CONTA_COMPLEMENTAR, CNPJ_EMPRESA)
            VALUES (50, 1, 237, 2345, '76543', '1', '123456', '7654321', '11222333000181');
            INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
                SEQUENCIAL_PAGA_ELETRONICO)
            VALUES (50, '/tmp/', 0);)",
         "conta 50 (pagadora, Bradesco PAGFOR)"},
        {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
            VALUES (8, 1, 50, julianday(date('now', 'localtime', '+3 days')), 48, 'E', 'A', 0);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC,
                TIPO_CONTA)
            VALUES (5001, 8, 20, 1800.0, 'TRF-0008', 'ABR', '05', '10', 'CC', '01');
            INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
                DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ABATIMENTO, ORIGEM)
            SELECT 5000 + N, F, 1, T, julianday(date('now', 'localtime', '-20 days')),
                   julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), V, A, O
              FROM (SELECT 11 N, 540 F, '12-34/5' T, 420.0 V, 10.0 A, 'L' O UNION ALL SELECT 12, 541, 'NF12', 310.5, 0, NULL
                    UNION ALL SELECT 13, 540, 'NF13', 980.0, 0, NULL UNION ALL SELECT 14, 540, 'NF14', 655.0, 0, NULL
                    UNION ALL SELECT 15, 540, 'NF15', 120.0, 0, NULL);
            INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
                MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, TIPO_DOCUMENTO, CODIGO_BANCO_FORNECEDOR,
                CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,
                TIPO_CONTA, CODIGO_COMPENSACAO, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO,
                CAMPO_LIVRE, INSTRUCAO, DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, CARTEIRA, NOSSO_NUMERO, CODIGO_INDICE,
                CODIGO_RASTREAMENTO, MOEDA, RECONHECIMENTO_DIVIDA, CODIGO_MOTIVO_ALEGACAO)
            VALUES (15011, 5011, '01', 1, 420.0, NULL, '01', 237, 2345, '6', '44556', '7', 'CC', NULL, NULL, NULL, NULL,
                    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
                   (15012, 5012, '03', 1, 310.5, NULL, '05', 341, 3456, '7', '12345', '6', 'CC', '3', 'João Conceição',
                    'F', '529.982.247-25', 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
                   (15013, 5013, '31', 30, 980.0, 980.0, '05', 237, 2345, '6', '88990', '1', 'CC', NULL, NULL, NULL, NULL,
                    '2345090001234567800123450', NULL, '7', '1016', '09', '00012345678', 1, NULL, NULL, NULL, NULL),
                   (15014, 5014, '30', 30, 655.0, 655.0, '05', 341, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    '1090000123400000123456000', NULL, '0', '1020', NULL, '00099887766', 9, 'RAST000000000001',
                    '9', 'N', '0001'),
                   (15015, 5015, '02', 1, 120.0, NULL, '05', 237, 2345, '6', NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL, 'Pagar no caixa com documento', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
            SELECT 7000 + N, 8, 5000 + N, 15000 + N
              FROM (SELECT 11 N UNION ALL SELECT 12 UNION ALL SELECT 13 UNION ALL SELECT 14 UNION ALL SELECT 15);)",
         "pagamento eletrônico 8 (Bradesco PAGFOR): transferência 05, créditos 01/03, ordem de pagamento 02, boletos "
         "30/31"},
    });
}

// Writes payment 9, drawn on account 51. Bank 422 and its agency 100 are added with INSERT OR
// IGNORE, so rows already present are kept as they are, including a different LEIAUTE_PAGFOR. The
// suppliers come first because the titles refer to them; each of the four functions repeats that
// script, and its INSERT OR IGNORE lets them run in whatever order without adding the suppliers
// twice. The transfer still points to account 20 from DemoPagamentos.cpp.
QStringList seedSafra(sqlite3* db)
{
    // Here MODALIDADE_PAGAMENTO holds letters ('DOC', 'CHQ', 'COB', and 'TED' in the transfer) and
    // the number goes into INDICATIVO_FORMA_PAGAMENTO: 'COB' is paired with '31', for example. The
    // cheque, modality 15022, has no bank, account or beneficiary of its own, so those columns are
    // NULL. The boleto, 15023, brings its complete bar code in CODIGO_BARRA_BOLETO, where payments
    // 8 and 10 store separate pieces such as CAMPO_LIVRE. With N from 21 to 23 the titles total
    // 2425.4; the transfer of 950.0 makes 3375.4. Title 5023 also has an abatimento of 1.0, not
    // taken off its modality's 1350.0.
    return runDemoSeedRows(db, {
        {kFornecedores, "fornecedores 540 e 541"},
        {R"(INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR)
            VALUES (422, 'Banco Safra S.A.', '58160789', 'CNAB 400');
            INSERT OR IGNORE INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
            VALUES (422, 100, '0', 'Florianópolis');
            INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                NUMERO_CONTA, DIGITO_CONTA, IDENTIFICACAO_EMPRESA, CNPJ_EMPRESA)
            VALUES (51, 1, 422, 100, '5544332', '9', '4455', '11222333000181');
            INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
                SEQUENCIAL_PAGA_ELETRONICO)
            VALUES (51, '/tmp/', 0);)",
         "banco 422 (Safra, CNAB 400); conta 51 (pagadora, Safra)"},
        {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
            VALUES (9, 1, 51, julianday(date('now', 'localtime', '+3 days')), 49, 'E', 'A', 0);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC,
                TIPO_CONTA)
            VALUES (5002, 9, 20, 950.0, 'TRF-0009', 'ABR', 'TED', '10', 'CC', '01');
            INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
                DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ABATIMENTO)
            SELECT 5000 + N, F, 1, T, julianday(date('now', 'localtime', '-20 days')),
                   julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), V, A
              FROM (SELECT 21 N, 541 F, '12-3/45678' T, 275.4 V, 0 A UNION ALL SELECT 22, 540, 'CH22', 800.0, 0
                    UNION ALL SELECT 23, 540, 'BL23', 1350.0, 1.0);
            INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
                MODALIDADE_PAGAMENTO, FINALIDADE_DOC, INDICATIVO_FORMA_PAGAMENTO, VALOR, VALOR_DOCUMENTO, TIPO_DOCUMENTO,
                CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,
                DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, NOSSO_NUMERO,
                CODIGO_BARRA_BOLETO)
            VALUES (15021, 5021, 'DOC', 1, '03', 275.4, NULL, 'DP', 341, 3456, '7', '12345', '6', 'João Conceição', 'F',
                    '529.982.247-25', NULL, NULL),
                   (15022, 5022, 'CHQ', 1, '02', 800.0, NULL, 'NF', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL),
                   (15023, 5023, 'COB', 30, '31', 1350.0, 1350.0, 'DP', 237, NULL, NULL, NULL, NULL,
                    'Metalúrgica Ipê Ltda', 'J', '11.444.777/0001-61', '12345678901234567890',
                    '23797101600001350002345090001234567800123450');
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
            SELECT 7000 + N, 9, 5000 + N, 15000 + N FROM (SELECT 21 N UNION ALL SELECT 22 UNION ALL SELECT 23);)",
         "pagamento eletrônico 9 (Safra): transferência TED, DOC, cheque e boleto"},
    });
}

// Writes payment 10, drawn on account 52, with the largest set of titles of the four: nine, N from
// 31 to 39, each of supplier 540. Two agencies of bank 409 are added: 150 holds the paying
// account, and 1 is the beneficiary's agency in modalities 15032 to 15034. NUMERO_TITULO and
// NUMERO_TITULO_BANCO are both built from N, giving 'NF31' and 'OC-31' for the first, so the two
// numbers can be told apart in the output.
QStringList seedUnibanco(sqlite3* db)
{
    // Modality codes belong to the layout, not to the whole database: '02' is described here as
    // DOC/TED, while in payment 8 it is a payment order, and '05' is a tax here but a transfer
    // there. Tax rows 15035 to 15037 identify a taxpayer and leave beneficiary and bank NULL;
    // their EXERCICIO is text of eight digits in the first two and six in the third. Modality
    // 15032 names the person of supplier 541 although its title belongs to 540, so supplier and
    // beneficiary can differ. The titles total 3510.0, and the transfer of 600.0 brings the
    // payment to 4110.0.
    return runDemoSeedRows(db, {
        {kFornecedores, "fornecedores 540 e 541"},
        {R"(INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR)
            VALUES (409, 'Unibanco S.A.', '33700394', 'CNAB 320');
            INSERT OR IGNORE INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
            VALUES (409, 150, '1', 'Joinville'), (409, 1, '9', 'Centro');
            INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                NUMERO_CONTA, DIGITO_CONTA, CNPJ_EMPRESA)
            VALUES (52, 1, 409, 150, '223344', '5', '11222333000181');
            INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
                SEQUENCIAL_PAGA_ELETRONICO)
            VALUES (52, '/tmp/', 0);)",
         "banco 409 (Unibanco); conta 52 (pagadora, Unibanco)"},
        {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
            VALUES (10, 1, 52, julianday(date('now', 'localtime', '+3 days')), 50, 'E', 'A', 0);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC,
                TIPO_CONTA)
            VALUES (9003, 10, 20, 600.0, 'TRF-0010', 'ABR', '03', '10', 'CC', '01');
            INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
                NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
            SELECT 5000 + N, 540, 1, 'NF' || N, 'OC-' || N, julianday(date('now', 'localtime', '-20 days')),
                   julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), V
              FROM (SELECT 31 N, 150.0 V UNION ALL SELECT 32, 220.0 UNION ALL SELECT 33, 330.0 UNION ALL SELECT 34, 440.0
                    UNION ALL SELECT 35, 150.0 UNION ALL SELECT 36, 150.0 UNION ALL SELECT 37, 560.0
                    UNION ALL SELECT 38, 700.0 UNION ALL SELECT 39, 810.0);
            INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
                MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, TIPO_DOCUMENTO,
                CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,
                DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO,
                CNPJ_CPF_FAVORECIDO, NOSSO_NUMERO, CAMPO_LIVRE, DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, ID_CONTRIBUINTE,
                NOME_CONTRIBUINTE, CODIGO_RECEITA_TRIBUTO, EXERCICIO, NUMERO_REFERENCIA_TRIBUTO, TIPO_CONTRIBUINTE,
                VALOR_RECEITA_BRUTA_ACUMULADA)
            VALUES (15031, 5031, '01', 'Crédito em conta', 1, 150.0, NULL, '01', 341, 3456, '7', '12345', '12', '5',
                    'Metalúrgica Ipê Ltda', 'J', '11.444.777/0001-61', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL, NULL),
                   (15032, 5032, '02', 'DOC/TED', 3, 220.0, NULL, '01', 409, 1, '9', '12345', '3', '5', 'João Conceição',
                    'F', '529.982.247-25', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
                   (15033, 5033, '03', 'Ordem de crédito', 1, 330.0, NULL, '01', 409, 1, '9', '54321', '0', '7',
                    'Metalúrgica Ipê Ltda', 'J', '11.444.777/0001-61', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL, NULL, NULL),
                   (15034, 5034, '04', 'Ordem de pagamento', 1, 440.0, NULL, '01', 409, 1, '9', NULL, NULL, '5',
                    'Metalúrgica Ipê Ltda', 'J', '11.444.777/0001-61', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL, NULL, NULL),
                   (15035, 5035, '05', 'DARF simples', 1, 150.0, NULL, '01', NULL, NULL, NULL, NULL, NULL, '5', NULL, NULL,
                    NULL, NULL, NULL, NULL, NULL, '11.222.333/0001-81', 'Frigorífico Modelo Ltda', '6106', '31032025',
                    NULL, '2', 100000.0),
                   (15036, 5036, '06', 'DARF', 1, 150.0, NULL, '01', NULL, NULL, NULL, NULL, NULL, '5', NULL, NULL, NULL,
                    NULL, NULL, NULL, NULL, '11.222.333/0001-81', 'Frigorífico Modelo Ltda', '5952', '31032025',
                    '50000000000000000', '1', NULL),
                   (15037, 5037, '07', 'GPS', 1, 560.0, NULL, '1', NULL, NULL, NULL, NULL, NULL, '5', NULL, NULL, NULL, NULL,
                    NULL, NULL, NULL, '11.222.333/0001-81', 'Frigorífico Modelo Ltda', '2100', '032025', NULL, NULL, NULL),
                   (15038, 5038, '30', 'Boleto Unibanco', 30, 700.0, 700.0, '01', 409, NULL, NULL, NULL, NULL, '5', NULL,
                    NULL, NULL, '12345678901', '4090000123400000123456000', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL),
                   (15039, 5039, '31', 'Boleto', 30, 810.0, 810.0, '01', 341, 3456, '7', '12345', '6', '5',
                    'Metalúrgica Ipê Ltda', 'J', '11.444.777/0001-61', '00077665544', '1090000123400000123456000', '3',
                    '1020', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
            SELECT 7000 + N, 10, 5000 + N, 15000 + N
              FROM (SELECT 31 N UNION ALL SELECT 32 UNION ALL SELECT 33 UNION ALL SELECT 34 UNION ALL SELECT 35
                    UNION ALL SELECT 36 UNION ALL SELECT 37 UNION ALL SELECT 38 UNION ALL SELECT 39);)",
         "pagamento eletrônico 10 (Unibanco): transferência 03, créditos 01 a 04, tributos 05 a 07, boletos 30 e 31"},
    });
}

// Writes payment 11, drawn on account 53. Bank 745 and its agency 1 are inserted if absent, then
// the account and its remittance parameters, whose sequence starts at 0 as it does for the other
// three accounts. The fixed keys must stay clear of those used by the neighbouring functions,
// since the samples share the same tables: titles 5041 to 5043 follow the 5031 to 5039 of payment
// 10, and a new title there or here has to keep to its own group of ten.
QStringList seedCitibank(sqlite3* db)
{
    // CODIGO_COMPENSACAO has three digits here: '001' goes with modality '01', '003' with '03',
    // and '073' with the cheque, whose modality code is itself three characters long. The cheque,
    // 15043, has no agency or account and gives a CODIGO_FILIAL instead. LINHA_DIGITAVEL_BOLETO is
    // listed but NULL in the three rows, so this payment exercises no boleto. Title 5042 has 3.0
    // of DESPESAS beside its 745.0, and the modality repeats just the 745.0. Titles total 3245.0;
    // the transfer of 1200.0 makes 4445.0.
    return runDemoSeedRows(db, {
        {kFornecedores, "fornecedores 540 e 541"},
        {R"(INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR)
            VALUES (745, 'Banco Citibank S.A.', '33479023', 'CNAB 600');
            INSERT OR IGNORE INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
            VALUES (745, 1, '0', 'São Paulo');
            INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                NUMERO_CONTA, DIGITO_CONTA, CNPJ_EMPRESA)
            VALUES (53, 1, 745, 1, '0012345678', '0', '11222333000181');
            INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
                SEQUENCIAL_PAGA_ELETRONICO)
            VALUES (53, '/tmp/', 0);)",
         "banco 745 (Citibank); conta 53 (pagadora, Citibank)"},
        {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
            VALUES (11, 1, 53, julianday(date('now', 'localtime', '+3 days')), 51, 'E', 'A', 0);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC,
                TIPO_CONTA)
            VALUES (5004, 11, 20, 1200.0, 'TRF-0011', 'ABR', '01', '10', 'CC', '01');
            INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
                DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESPESAS)
            SELECT 5000 + N, 540, 1, 'NF' || N, julianday(date('now', 'localtime', '-20 days')),
                   julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), V, D
              FROM (SELECT 41 N, 500.0 V, 0 D UNION ALL SELECT 42, 745.0, 3.0 UNION ALL SELECT 43, 2000.0, 0);
            INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
                MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, TIPO_DOCUMENTO, CODIGO_BANCO_FORNECEDOR,
                CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO,
                RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, CODIGO_FILIAL,
                LINHA_DIGITAVEL_BOLETO)
            VALUES (15041, 5041, '01', 1, 500.0, '1', 745, 1, '0099887766', '0', '001', 'Metalúrgica Ipê Ltda', 'J',
                    '11.444.777/0001-61', NULL, NULL),
                   (15042, 5042, '03', 1, 745.0, '1', 341, 3456, '12345', '6', '003', 'João Conceição', 'F',
                    '529.982.247-25', NULL, NULL),
                   (15043, 5043, '073', 1, 2000.0, '1', 745, NULL, NULL, NULL, '073', 'Metalúrgica Ipê Ltda', 'J',
                    '11.444.777/0001-61', '021', NULL);
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
            SELECT 7000 + N, 11, 5000 + N, 15000 + N FROM (SELECT 41 N UNION ALL SELECT 42 UNION ALL SELECT 43);)",
         "pagamento eletrônico 11 (Citibank): transferência, créditos no Citibank e em outro banco, cheque "
         "administrativo"},
    });
}

// The number must match the payment key written in the SQL of the function beside it; for 8 that
// is the payment row, the transfer item and the title items. Everything in this file is local to
// it, so these four objects are its only link to the program: in a static library the linker may
// leave the file out, and the samples would then not be registered.
const DemoRemessaRegistrar kBradesco{{"bradesco", 8, &seedBradesco}};
// Objects of one file are initialized in the order they are defined, so this registration follows
// the one above. The order relative to registrars in other files, such as kGenerico, is not fixed
// by the language.
const DemoRemessaRegistrar kSafra{{"safra", 9, &seedSafra}};
// Passes the address of the function without calling it, so the nine titles are written only when
// the registered function is run.
const DemoRemessaRegistrar kUnibanco{{"unibanco", 10, &seedUnibanco}};
// A further bank would need its own name, a payment key and account not used above, and a function
// with this same signature.
const DemoRemessaRegistrar kCitibank{{"citibank", 11, &seedCitibank}};

} // namespace
