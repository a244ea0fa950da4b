/*
 * Inserts a fixed set of rows on top of what DemoLiquidacaoEditor::semeia puts in the same SQLite
 * database. Credit 9613 doubles as the marker of an earlier run: when it is found, the function
 * returns without inserting more. Otherwise a single script of several statements writes the rows,
 * each one after the rows it points at.
 */
#include "hostsim/DemoIdentificacaoTitulos.h"

#include "hostsim/DemoLiquidacaoEditor.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Statement.h"

namespace DemoIdentificacaoTitulos {

void semeia(sqlite3* db)
{
    // Goes first because the script below uses company 1, index 1 and payment type 9413 without
    // inserting them. It is called on a repeat run too, as the check comes after it.
    DemoLiquidacaoEditor::semeia(db);
    // The quoted name is one table name with a dot in it, not a schema and a table.
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.CREDITO_INDEFINIDO" WHERE ID_CREDITO_INDEFINIDO = 9613)"));
    if (st.step())
        return;
    // Bank 1 may come from another seed, so its insert is conditional; the other rows use plain
    // inserts and rely on the check above. Dates are cut to the local day before julianday, so
    // they carry no time of day.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME)
                         SELECT 1, 'Banco do Brasil' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 1);
                       INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
                         VALUES (1, 9613, 'Agência Centro', 9613);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                           CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
                         VALUES (9613, 1, 1, 9613, 9613, 'ADT-9613', 'Adiantamentos de clientes', 'S', 1);
                       INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO)
                         VALUES (9613, 'Adiantamento de cliente');
                       INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, CGC, CIDADE, UF)
                         VALUES (9613, 'Casa de Carnes Serra Azul Ltda', 'Serra Azul', 'J', '42555666000110', 'Chapecó', 'SC');
                       INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
                           VALOR, CODIGO_HISTORICO, DOCUMENTO, CODIGO_EMPRESA, ORIGEM)
                         VALUES (9613, 9613, julianday(date('now', 'localtime', '-3 days')), 1500, 9613, 'DEP-9613', 1, 'B');
                       INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                           CODIGO_TIPO_BAIXA, VALOR, ORIGEM, TIPO, TIPO_CRIACAO, CODIGO_CLIENTE)
                         VALUES (9613, 9613, 9413, 1500, 'B', 'A', 'A', 9613);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
                           MANUAL, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
                         VALUES (9614, 1, 1, 'CI-9614', 9613, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-25 days')),
                                 julianday(date('now', 'localtime', '+5 days')), julianday(date('now', 'localtime', '+5 days')),
                                 800.00, 0, 0);)");
}

} // namespace DemoIdentificacaoTitulos
