/*
 * Fills the demonstration database with electronic payment 1 and registers it under the name
 * "cnab240", together with its key and the function that writes it. The SQL sits in kRows, where
 * each entry pairs a script with the description of what it adds. DemoPagamentos::seed hands the
 * table to runDemoSeedRows, and the registrar at the end stores a pointer to seed, so that a
 * holder of the registration can write the rows and then find the payment by its key.
 */
#include "hostsim/DemoPagamentos.h"

#include "hostsim/DemoRemessas.h"

namespace {

// SQLite's own dialect. The payment is dated three days from today, so that its due dates are current.
constexpr DemoSeedRow kRows[] = {
    {R"(UPDATE "KORVA_FIS.EMPRESA" SET ENDERECO = 'Rua das Araucárias', NUMERO = '1500', CEP = '89801000'
        WHERE CODIGO_EMPRESA = 1;
        UPDATE "KORVA_FIS.EMPRESA" SET ENDERECO = 'Avenida Goiás', NUMERO = '42', BAIRRO = 'Centro', CEP = '75901010'
        WHERE CODIGO_EMPRESA = 2;)",
     "endereços das empresas 1 e 2"},
    {R"(INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR, VERSAO_LEIAUTE_ARQUIVO_PAGFOR,
                                         DENSIDADE_GRAVACAO_PAGFOR)
        VALUES (341, 'Banco Itaú S.A.', '60701190', 'CNAB 240', '089', '01600'),
               (1, 'Banco do Brasil S.A.', '00000000', 'CNAB 240', '089', '01600'),
               (237, 'Banco Bradesco S.A.', '60746948', 'CNAB 500', '089', '01600');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
        VALUES (341, 3456, '7', 'Chapecó Centro'), (1, 1234, '5', 'Rio Verde');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                                                NUMERO_CONTA, DIGITO_CONTA, CODIGO_CONVENIO_PAGFOR, CNPJ_EMPRESA)
        VALUES (10, 1, 341, 3456, '12345', '6', 'CONV123', '11222333000181'),
               (20, 2, 1, 1234, '98765', '4', NULL, '11444777000161');
        INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
                                                                SEQUENCIAL_PAGA_ELETRONICO)
        VALUES (10, '/tmp/', 0);)",
     "bancos 341, 1 e 237; conta 10 (pagadora, Itaú) e conta 20 (Banco do Brasil)"},
    {R"(INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, BAIRRO,
                                             CIDADE, UF, CEP)
        VALUES (500, 'Distribuidora São João Ltda', 'J', '11444777000161', 'Rua Açores', '77', 'Efapi', 'Chapecó', 'SC',
                '89809-500');)",
     "fornecedor 500 - Distribuidora São João Ltda"},
    {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                                                       DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (1, 1, 10, julianday(date('now', 'localtime', '+3 days')), 41, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC, TIPO_CONTA)
        VALUES (301, 1, 20, 2500.75, 'TRF-0001', 'MAR', '01', '10', 'CC', '01');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
        SELECT 1000 + N, 500, 1, 'NF' || N, julianday(date('now', 'localtime', '-20 days')),
               julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), V
          FROM (SELECT 1 N, 350.0 V UNION ALL SELECT 2, 410.5 UNION ALL SELECT 3, 990.0 UNION ALL SELECT 4, 1200.0
                UNION ALL SELECT 5, 780.25 UNION ALL SELECT 6, 1500.0 UNION ALL SELECT 7, 640.0 UNION ALL SELECT 8, 85.9
                UNION ALL SELECT 9, 1320.0 UNION ALL SELECT 10, 410.0 UNION ALL SELECT 11, 2200.0);
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,
            DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, TIPO_CONTA,
            RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)
        SELECT 2000 + N, 1000 + N, M, 20, V, 1, 1234, '5', '55501', '2', '05', T, 'Distribuidora São João Ltda', 'J',
               '11.444.777/0001-61'
          FROM (SELECT 1 N, '01' M, 350.0 V, 'CC' T UNION ALL SELECT 2, '03', 410.5, 'CC'
                UNION ALL SELECT 3, '05', 990.0, 'CC' UNION ALL SELECT 4, '41', 1200.0, '02'
                UNION ALL SELECT 5, '43', 780.25, 'CC');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, CODIGO_BANCO_FORNECEDOR, DIGITO_CODIGO_BARRA,
            FATOR_VENCIMENTO, CAMPO_LIVRE, CARTEIRA, NOSSO_NUMERO, CODIGO_INDICE, RAZAO_SOCIAL_FAVORECIDO,
            TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR, CNPJ_CPF_PAGADOR)
        VALUES (2006, 1006, '31', 30, 1500.0, 1500.0, 237, '7', '1016', '3456090001234567800123450', '09', '00012345678',
                1, 'Distribuidora São João Ltda', 'J', '11444777000161', 'Frigorífico Modelo Ltda', 'J', '11222333000181'),
               (2007, 1007, '30', 30, 640.0, 0, 341, '0', '0000', '1090000123400000123456000', NULL, NULL, 9,
                'Cedente Itaú', 'J', '11444777000161', 'Frigorífico Modelo Ltda', 'J', '11222333000181');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, RAZAO_SOCIAL_FAVORECIDO, CODIGO_BARRA_BOLETO,
            DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO, PAGAMENTO_FGTS, NUMERO_LACRE_CONECT_SOCIAL,
            DIGITO_LACRE_CONECT_SOCIAL)
        VALUES (2008, 1008, '11', 40, 85.9, 'Companhia de Águas', '82640000000859000591234567890123456789012345',
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), 0, NULL,
                NULL),
               (2009, 1009, '11', 40, 1320.0, 'Caixa Econômica Federal', '85800000013200000591234567890123456789012345',
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')), 1,
                '123456789', '12');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_RECEITA_TRIBUTO, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE,
            NOME_CONTRIBUINTE, EXERCICIO, NUMERO_REFERENCIA_TRIBUTO, VALOR_RECEITA_BRUTA_ACUMULADA)
        VALUES (2010, 1010, '16', 50, 410.0, '5952', '2', '11.222.333/0001-81', 'Frigorífico Modelo Ltda', '31012025',
                '123', NULL),
               (2011, 1011, '18', 50, 2200.0, '6106', '2', '11.222.333/0001-81', 'Frigorífico Modelo Ltda', '31012025',
                NULL, 150000.0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        SELECT 4700 + N, 1, 1000 + N, 2000 + N
          FROM (SELECT 1 N UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
                UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11);)",
     "pagamento eletrônico 1: transferência, créditos 01/03/05/41/43, boletos 30/31, contas 11 (uma de FGTS), "
     "tributos 16 e 18"},
};
} // namespace

namespace DemoPagamentos {

// Runs the entries in table order, which puts parents before the rows that refer to them: banks,
// then agencies, accounts and parameters, then supplier 500, and last the payment with its titles,
// modalities and items. A number N ties the last three together: title 1000 + N, modality 2000 +
// N, item 4700 + N. For N = 6 these are title 1006, modality 2006 (a '31' boleto of 1500.0) and
// item 4706. A new item needs its N in each of these inserts and the same value in title and
// modality.
QStringList seed(sqlite3* db)
{
    // The eleven titles add up to 9886.65 and the transfer to account 20 adds 2500.75, so payment
    // 1 amounts to 12387.40, a figure to compare with a remittance after the rows change.
    // Beneficiary documents appear both punctuated (modalities 2001 to 2005) and as bare digits
    // (2006 and 2007), so code reading that column cannot assume one form. Dates are computed when
    // the script runs: issue 20 days back, due date and payment date both 3 days ahead. The
    // inserts are plain with fixed keys, so the table is meant for a database without these rows.
    return runDemoSeedRows(db, kRows);
}

} // namespace DemoPagamentos

namespace {
// Registration happens while static objects are initialized; nothing is written to a database
// then, as only the address of seed is passed. kPagamento must stay equal to the key written by
// hand in kRows, where the literal 1 stands in the payment, the transfer item and the title items:
// changing the constant alone would register a payment that the script does not create. The
// payments of the banks with their own layouts send their transfers to account 20, which this
// table inserts, so removing that account affects them too.
const DemoRemessaRegistrar kGenerico{{"cnab240", DemoPagamentos::kPagamento, &DemoPagamentos::seed}};
} // namespace
