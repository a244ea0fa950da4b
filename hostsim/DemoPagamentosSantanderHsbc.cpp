// Sample payments of the Santander (payment 6) and HSBC (payment 7) CNAB 240 remittances: each with
// an item of every modality its file writes.
#include "hostsim/DemoRemessas.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {

// One step of a seed: a batch of SQL and the text that reports it. Both members point at string
// literals, which live as long as the program, so the arrays can be constexpr and nothing is
// freed.
struct SeedRow
{
    // May hold several statements separated by semicolons; sqlite3_exec takes them in order and
    // stops at the first that fails. SQLite expects UTF-8, so accented names such as 'Chapecó'
    // depend on this file staying in that encoding.
    const char* sql;
    // Summary handed back to the caller once sql has run in full. Nothing ties it to the data, so
    // a change to the rows, say one more modality in a payment, has to be repeated here by hand.
    const char* what;
};

// SQLite's own dialect; the payments are dated four days from today, so that due dates are current. The
// Santander payment carries the name of an earlier file it was sent in (number 49): the remittance
// numbers of this date then start at 50, and the ".REM" names never meet those of the generic demo
// payment, whatever number of demo runs share the folder.
constexpr SeedRow kContas[] = {
    {R"(INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR,
            VERSAO_LEIAUTE_ARQUIVO_PAGFOR, DENSIDADE_GRAVACAO_PAGFOR)
        VALUES (33, 'Banco Santander (Brasil) S.A.', '90400888', 'CNAB 240', '060', '00000'),
               (399, 'HSBC Bank Brasil S.A.', '01701201', 'CNAB 240', '020', '01600'),
               (1, 'Banco do Brasil S.A.', '00000000', 'CNAB 240', '089', '01600');
        INSERT OR IGNORE INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)
        VALUES (33, 4321, '0', 'Chapecó Santander'), (399, 765, '', 'Chapecó HSBC'), (1, 1234, '5', 'Rio Verde');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA, DIGITO_CONTA, IDENTIFICACAO_EMPRESA, CNPJ_EMPRESA)
        VALUES (45, 1, 33, 4321, '13000456', '7', '456789012345', '11222333000181'),
               (46, 1, 399, 765, '1234567', '89', '123456', '11222333000181'),
               (47, 2, 1, 1234, '24680', '1', NULL, '11444777000161');
        INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,
            SEQUENCIAL_PAGA_ELETRONICO)
        VALUES (45, '/tmp/', 0), (46, '/tmp/', 0);
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, BAIRRO,
            CIDADE, UF, CEP)
        VALUES (535, 'Transportadora Oeste Ltda', 'J', '11444777000161', 'Rua Guaporé', '310', 'Passo dos Fortes',
                'Chapecó', 'SC', '89805-100'),
               (536, 'Secretaria da Fazenda', 'J', '11222333000181', 'Avenida Paraná', '1', 'Centro', 'Florianópolis',
                'SC', '88010-000');)",
     "bancos 33 e 399; conta 45 (pagadora, Santander), conta 46 (pagadora, HSBC), conta 47 (destino); "
     "fornecedores 535 e 536"},
};

// Titles 4501-4599 of payment 6 and 4601-4699 of payment 7; each title N has modality row 10000 + N
// and payment item 2000 + N.
constexpr SeedRow kSantander[] = {
    {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX, NOME_ARQUIVO)
        VALUES (6, 1, 45, julianday(date('now', 'localtime', '+4 days')), 46, 'E', 'A', 0, 'PG000049');
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC, TIPO_CONTA)
        VALUES (4500, 6, 47, 1800.0, 'TRF-0600', 'ABR', '01', '10', 'CC', '01');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESPESAS, OBSERVACAO_PAGFOR)
        SELECT 4500 + N, S, 1, 'SAN' || N, julianday(date('now', 'localtime', '-20 days')),
               julianday(date('now', 'localtime', '+4 days')), julianday(date('now', 'localtime', '+4 days')), V, D,
               'Pagamento de teste'
          FROM (SELECT 1 N, 535 S, 720.0 V, 0 D UNION ALL SELECT 2, 535, 450.0, 0 UNION ALL SELECT 3, 535, 980.5, 2.5
                UNION ALL SELECT 4, 535, 132.4, 0 UNION ALL SELECT 5, 536, 610.0, 0 UNION ALL SELECT 6, 536, 880.0, 0
                UNION ALL SELECT 7, 536, 1500.0, 0 UNION ALL SELECT 8, 536, 325.0, 0 UNION ALL SELECT 9, 536, 940.2, 0
                UNION ALL SELECT 10, 536, 212.3, 0 UNION ALL SELECT 11, 536, 95.0, 0);
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,
            CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO, RAZAO_SOCIAL_FAVORECIDO,
            TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)
        VALUES (14501, 4501, '03', 10, 720.0, 237, 1425, '778899', '1X', '018', 'Transportadora Oeste Ltda', 'J',
                '11.444.777/0001-61'),
               (14502, 4502, '35', 10, 450.0, 33, 4321, '13000999', '2', '000', 'Transportadora Oeste Ltda', 'J',
                '11.444.777/0001-61');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, CODIGO_BANCO_FORNECEDOR, DIGITO_CODIGO_BARRA,
            FATOR_VENCIMENTO, CAMPO_LIVRE, CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO, CODIGO_INDICE,
            RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, RAZAO_SOCIAL_PAGADOR,
            TIPO_PESSOA_PAGADOR, CNPJ_CPF_PAGADOR, RAZAO_SOCIAL_SACADOR, TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR)
        VALUES (14503, 4503, '31', 20, 980.5, 980.5, 237, '7', '1050', '3456090001234567800123450',
                '23797105000000980503456090001234567800123450', NULL, 1, 'Transportadora Oeste Ltda', 'J',
                '11444777000161', 'Frigorífico Modelo Ltda', 'J', '11222333000181', 'José Açaí', 'F', '52998224725');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, NOME_CONTRIBUINTE, CODIGO_BARRA_BOLETO)
        VALUES (14504, 4504, '11', 30, 132.4, 'Companhia de Águas', '82640000001324000591234567890123456789012345');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_RECEITA_TRIBUTO, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE,
            NOME_CONTRIBUINTE, EXERCICIO, NUMERO_REFERENCIA_TRIBUTO, VALOR_RECEITA_BRUTA_ACUMULADA,
            INSCRICAO_ESTADUAL_TRIBUTO, CODIGO_DIVIDA_ATIVA, NUMERO_PARCELA_NOTIFICACAO, RENAVAM, NOVO_RENAVAM,
            UNIDADE_FEDERATIVA, CODIGO_MUNICIPIO, PLACA, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO,
            CNPJ_CPF_FAVORECIDO)
        SELECT 14500 + N, 4500 + N, M, 40, V, R, '02', '11.222.333/0001-81', 'Frigorífico Modelo Ltda', E, '123', 150000.0,
               '254.123.456', '2025/0001', '1', '987654321', '123456789012', 'SC', '08081', 'MKZ1A23',
               'Secretaria da Fazenda', 'J', '11222333000181'
          FROM (SELECT 5 N, '16' M, 610.0 V, '5952' R, '31032025' E UNION ALL SELECT 6, '17', 880.0, '2100', '032025'
                UNION ALL SELECT 7, '18', 1500.0, '6106', '31032025' UNION ALL SELECT 8, '22', 325.0, '0462', '032025'
                UNION ALL SELECT 9, '25', 940.2, '', '2025' UNION ALL SELECT 10, '26', 212.3, '', '2025'
                UNION ALL SELECT 11, '27', 95.0, '', '2025');
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        SELECT 6500 + N, 6, 4500 + N, 14500 + N
          FROM (SELECT 1 N UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
                UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11);)",
     "pagamento eletrônico 6 (Santander): transferência, crédito 03, 35, boleto 31, conta 11, tributos 16, 17, 18, "
     "22, 25, 26 e 27"},
};

// Each N of the inner SELECTs ties three tables together: N = 4 gives title 4604 of 630.00 with
// 5.00 of expenses, modality row 14604 ('05') and item 6604. A title added here therefore needs
// its N in the item list as well. Titles 4607 and 4608 get their modality rows from a separate
// INSERT, because slips fill other columns, such as the due-date factor and the free field.
// Transfer 4600 pays account 47 directly, with no title behind it. Unlike payment 6, this one has
// no NOME_ARQUIVO.
constexpr SeedRow kHsbc[] = {
    {R"(INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (7, 1, 46, julianday(date('now', 'localtime', '+4 days')), 47, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO, COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOC, TIPO_CONTA)
        VALUES (4600, 7, 47, 1250.0, 'TRF-0700', 'ABR', '01', '10', 'CC', '01');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESPESAS, ABATIMENTO)
        SELECT 4600 + N, 535, 1, 'HS' || N, julianday(date('now', 'localtime', '-20 days')),
               julianday(date('now', 'localtime', '+4 days')), julianday(date('now', 'localtime', '+4 days')), V, D, A
          FROM (SELECT 1 N, 300.0 V, 0 D, 0 A UNION ALL SELECT 2, 410.0, 0, 0 UNION ALL SELECT 3, 520.0, 0, 0
                UNION ALL SELECT 4, 630.0, 5.0, 0 UNION ALL SELECT 5, 740.0, 0, 0 UNION ALL SELECT 6, 850.0, 0, 0
                UNION ALL SELECT 7, 960.0, 0, 10.0 UNION ALL SELECT 8, 170.0, 5.0, 0);
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,
            CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO, NOSSO_NUMERO, CODIGO_PARAMETRO_PAG_INSS,
            RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)
        SELECT 14600 + N, 4600 + N, M, 10, V, B, 765, '5544332', G, C, NULL, NULL, 'Transportadora Oeste Ltda', 'J',
               '11.444.777/0001-61'
          FROM (SELECT 1 N, '01' M, 300.0 V, 399 B, '1' G, '000' C UNION ALL SELECT 2, '02', 410.0, 399, '1', '000'
                UNION ALL SELECT 3, '03', 520.0, 1, '7', '018' UNION ALL SELECT 4, '05', 630.0, 399, '1', '000'
                UNION ALL SELECT 5, '07', 740.0, 399, '1', '000' UNION ALL SELECT 6, '34', 850.0, 399, '1', '000');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,
            CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, CAMPO_LIVRE,
            CARTEIRA, CODIGO_INDICE, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)
        VALUES (14607, 4607, '31', 20, 960.0, 960.0, 399, 765, '5544332', '1', '4', '1050', '1234567890123456789012345',
                '00', 9, 'Cooperativa Agroindustrial', 'J', '11444777000161'),
               (14608, 4608, '30', 20, 170.0, 170.0, 237, NULL, NULL, NULL, '7', '1050', '3456090001234567800123450',
                '09', 9, 'Distribuidora Açores', 'J', '11444777000161');
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        SELECT 6600 + N, 7, 4600 + N, 14600 + N
          FROM (SELECT 1 N UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
                UNION ALL SELECT 7 UNION ALL SELECT 8);)",
     "pagamento eletrônico 7 (HSBC): transferência, créditos 01, 02, 03, 05, 07 e 34, boletos 30 e 31"},
};

// Runs the rows of one array in order and returns their summaries, one for each row. N is deduced
// from the array reference, so the loop follows the array when rows are added. The first failure
// throws DbError and the summaries gathered so far are lost. No transaction is opened here: in
// SQLite's autocommit mode the statements that went through before the failure remain, and inside
// a transaction their fate is up to the caller.
template <size_t N>
QStringList run(sqlite3* db, const SeedRow (&rows)[N])
{
    QStringList done;
    for (const SeedRow& row : rows) {
        char* err = nullptr;
        // No callback is passed, since the statements only insert. A plain INSERT that meets a
        // duplicate of a unique key ends the batch here, while the INSERT OR IGNORE ones for banks
        // and agencies skip that row and go on, so a bank already in the database does no harm.
        if (sqlite3_exec(db, row.sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The text is copied into a QString before the buffer is released. Without a buffer
            // the connection's own message is used; that one belongs to SQLite and must not be
            // freed here.
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            // Has to come before the throw, as no destructor looks after this buffer. A null
            // pointer is allowed and does nothing.
            sqlite3_free(err);
            // The error carries the whole batch, not just the statement that failed, so it is the
            // SQLite message that helps to find the row at fault.
            throw DbError(msg, QString::fromUtf8(row.sql));
        }
        // Reached only when the whole batch succeeded, so a summary never stands for a half-run
        // row.
        done << QString::fromUtf8(row.what);
    }
    return done;
}

// Seeds payment 6 together with the banks, accounts and suppliers that payment 7 also uses. The
// list holds two summaries, the accounts' and then the payment's, as both arrays have one row. It
// expects a database without these keys: accounts 45 to 47 and payment 6 come from plain INSERTs.
QStringList seedSantander(sqlite3* db)
{
    return run(db, kContas) + run(db, kSantander);
}

// Seeds payment 7 alone and returns one summary. It builds on a database where seedSantander has
// already run: paying account 46, account 47, which receives the transfer, and supplier 535 are
// inserted only there.
QStringList seedHsbc(sqlite3* db)
{
    // kContas is left out because its account and supplier rows are plain INSERTs, which would add
    // keys 45 to 47, 535 and 536 a second time.
    return run(db, kHsbc);
}

// Constructing this object at start-up is what registers the demo; nothing else here refers to it,
// so it must not be removed as unused. The 6 has to match SEQUENCIAL_PAGAMENTO in kSantander. Only
// the address of seedSantander is handed over at this point, as there is no database handle yet.
const DemoRemessaRegistrar kSantanderDemo{{"santander", 6, &seedSantander}};
// Objects of one source file are constructed in the order of their declarations, so this entry is
// registered after the Santander one, whose rows it builds on. The 7 has to match
// SEQUENCIAL_PAGAMENTO in kHsbc.
const DemoRemessaRegistrar kHsbcDemo{{"hsbc", 7, &seedHsbc}};

} // namespace
