/*
 * Fills the bank tables of the demo database by running a fixed list of SQL batches in order and
 * collecting a description of each. The order inside the second batch matters: agencies first get
 * a key of their own, and accounts then copy the key of the agency with the same bank and agency
 * codes. The first error ends the run with an exception that carries the SQL.
 */
#include "hostsim/DemoBancos.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {
// One batch of SQL together with the text that reports it.
struct SeedRow
{
    // May hold several statements separated by semicolons, because sqlite3_exec runs them all. It
    // is also handed to the exception when one of them fails.
    const char* sql;
    // Shown to the user after the batch has succeeded, in Portuguese and UTF-8.
    const char* what;
};

// SQLite's own dialect. The names are those `korva-host remessa --banco` and `retorno --banco` take.
constexpr SeedRow kRows[] = {
    {R"(UPDATE "KORVA_FIN.BANCO" SET
            REMESSA_PAGAMENTO_ELETRONICO = CASE CODIGO_BANCO WHEN 1 THEN 'brasil' WHEN 33 THEN 'santander'
                WHEN 237 THEN 'bradesco' WHEN 341 THEN 'itau' WHEN 356 THEN 'real' WHEN 399 THEN 'hsbc'
                WHEN 409 THEN 'unibanco' WHEN 422 THEN 'safra' WHEN 745 THEN 'citibank' END,
            RETORNO_PAGAMENTO_ELETRONICO = CASE CODIGO_BANCO WHEN 1 THEN 'brasil' WHEN 33 THEN 'santander'
                WHEN 237 THEN 'bradesco' WHEN 341 THEN 'itau' WHEN 356 THEN 'real' WHEN 399 THEN 'hsbc'
                WHEN 409 THEN 'unibanco' WHEN 422 THEN 'safra' END,
            HOME_PAGE = CASE CODIGO_BANCO WHEN 1 THEN 'www.bb.com.br' WHEN 33 THEN 'www.santander.com.br'
                WHEN 237 THEN 'www.bradesco.com.br' WHEN 341 THEN 'www.itau.com.br' END,
            TIPO_NUMERACAO_BOLETO = 'B', NUMERO_DOCUMENTO_BOLETO = 'T', DESCRICAO_VENCIMENTO = 'BOM PARA ',
            ANO_QUANTIDADE_CASAS = 4, NUMERO_INICIAL_REMESSA_PAGFOR = 1, BANCO_CORRESPONDENTE = 0;)",
     "nomes de remessa e retorno dos bancos de demonstração"},
    {R"(UPDATE "KORVA_FIN.AGENCIA" SET SEQUENCIAL_AGENCIA = rowid WHERE SEQUENCIAL_AGENCIA IS NULL;
        UPDATE "KORVA_FIN.CONTA_CORRENTE" SET SEQUENCIAL_AGENCIA =
            (SELECT A.SEQUENCIAL_AGENCIA FROM "KORVA_FIN.AGENCIA" A
              WHERE A.CODIGO_BANCO = "KORVA_FIN.CONTA_CORRENTE".CODIGO_BANCO
                AND A.CODIGO_AGENCIA = "KORVA_FIN.CONTA_CORRENTE".CODIGO_AGENCIA);)",
     "agências numeradas; contas ligadas à sua agência"},
    {R"(INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
        VALUES (901, 'Entradas bancárias', 'C'), (902, 'Saídas bancárias', 'D');
        INSERT OR IGNORE INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (9101, 'Crédito de cobrança', 901), (9102, 'Tarifa bancária', 902);
        INSERT OR IGNORE INTO "KORVA_FIN.PRODUTO_FINANCEIRO" (ID_PRODUTO_FINANCEIRO, DESCRICAO)
        VALUES (1, 'Cobrança registrada'), (2, 'Pagamento a fornecedores'), (3, 'Folha de pagamento');)",
     "históricos bancários 9101 (crédito) e 9102 (débito); produtos financeiros 1 a 3"},
};
} // namespace

namespace DemoBancos {

// Can be run again: inserts skip keys already present, and agencies that have a key keep it. The
// bank updates do overwrite, and a CASE without a match gives NULL, so bank 745 gets a remittance
// name but a NULL return name.
QStringList seed(sqlite3* db)
{
    QStringList done;
    for (const SeedRow& row : kRows) {
        char* err = nullptr;
        // Stops at the first failing statement of a batch. No transaction is opened here, so
        // unless the caller holds one, statements that ran before it stay in effect.
        if (sqlite3_exec(db, row.sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied into a QString before the buffer is freed on the next line.
            // Without a buffer the connection's own message is used, and freeing null does
            // nothing.
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw DbError(msg, QString::fromUtf8(row.sql));
        }
        done << QStringLiteral("KORVA_FIN.BANCO: %1").arg(QString::fromUtf8(row.what));
    }
    return done;
}

} // namespace DemoBancos
