/*
 * Inserts the accounts, movement species, transfer history, receiving type and opening movement
 * that the cash-register demo works on. Everything goes in as one batch, guarded by a single check
 * on the register account.
 */
#include "hostsim/DemoCaixaFinanceira.h"

#include "hostsim/DemoRemessas.h"
#include "platform/db/Statement.h"

#include <QString>

namespace DemoCaixaFinanceira {

void semeia(sqlite3* db)
{
    // Account 9470 stands for the whole batch. If it is there, nothing else is looked at, so a row
    // added below later will not reach a database that already has the account.
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.CONTA_CORRENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9470)"));
    if (feito.step())
        return;
    // The species come before the history that names them, and the accounts before the movement.
    // The movement of 250 is dated today at midnight local time and has the credit species 9472,
    // which gives the register its opening balance.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
                         VALUES (9472, 'Entrada de caixa', 'C'), (9473, 'Saída de caixa', 'D');
                       INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
                           TRANSFERENCIA)
                         VALUES (9475, 'Transferência de caixa', 9473, 1);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA)
                         VALUES (9470, 1, '9470', 'Caixa Loja Centro', 'S'), (9474, 1, '9474', 'Banco Movimento', 'S');
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
                         VALUES (9476, 'Dinheiro no caixa', 'D', 1);
                       INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
                           CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO_BANCARIO, VALOR)
                         VALUES (9477, 9470, JULIANDAY('now', 'localtime', 'start of day'), 9472, 9475, 250);)");
}

} // namespace DemoCaixaFinanceira
