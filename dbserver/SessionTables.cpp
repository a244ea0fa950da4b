#include "dbserver/SessionTables.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {

constexpr const char* kSessionTables[] = {
    // IN-clause key lists: CHAVE and exactly one of the value columns per row.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA.CLAUSULA_IN" (
           CHAVE     NUMBER(10) NOT NULL,
           NUMERO    NUMBER,
           DATA      DATE,
           CARACTER  VARCHAR2(4000)))",
    // A list is read as "IN (SELECT NUMERO ... WHERE CHAVE = k)": the numbers come from the index alone.
    R"(CREATE INDEX IF NOT EXISTS temp."KORVA.CLAUSULA_IN_CHAVE" ON "KORVA.CLAUSULA_IN" (CHAVE, NUMERO))",
    // Accounting inconsistencies of the session's last failed posting (KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL).
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO" (
           CODIGO_EMPRESA  NUMBER(3),
           DATA            DATE,
           CHAVE           NUMBER,
           ESPECIE         VARCHAR2(30),
           DOCUMENTO       VARCHAR2(60),
           DESCRICAO_ERRO  VARCHAR2(4000)))",
    // Inconsistencies found while checking the items of the session's remittance run: a run must
    // never see, nor be cancelled by, the rows of another session, and none outlive the connection.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.LOG_REMESSA_PAGFOR" (
           SEQUENCIAL_TITULO_PAGAR  NUMBER,
           CODIGO_FORNECEDOR        NUMBER,
           OBSERVACAO               VARCHAR2(4000)))",
    // The title transactions of the payment the session is making: what each title was paid, read
    // back by the receipt printed right after the payment.
    // The payment window writes one working line per title of its provisional payment transaction.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" (
           ID_TRANSACAO_TITULO_PAGAR  NUMBER NOT NULL,
           SEQUENCIAL_TITULO_PAGAR    NUMBER NOT NULL,
           CODIGO_TIPO_BAIXA          NUMBER,
           VALOR_BRUTO                NUMBER,
           ACRESCIMOS                 NUMBER,
           DESCONTOS                  NUMBER,
           VALOR_LIQUIDO              NUMBER,
           ID_TRANSACAO_PAGAMENTO     NUMBER,
           ACRESCIMO1                 NUMBER,
           ACRESCIMO2                 NUMBER,
           DESCONTO1                  NUMBER,
           DESCONTO2                  NUMBER,
           CONTA_ACRESCIMO1           NUMBER,
           CONTA_ACRESCIMO2           NUMBER,
           CONTA_DESCONTO1            NUMBER,
           CONTA_DESCONTO2            NUMBER,
           DATA                       DATE,
           MOEDA_PAGAMENTO            NUMBER,
           VALOR_COTACAO              NUMBER,
           VALOR_ABERTO               NUMBER,
           VALOR_BRUTO2               NUMBER,
           NUMERO_RECIBO              VARCHAR2(30),
           OBSERVACAO                 VARCHAR2(128)))",
    // The payment currency of each title the payment window listed (CHAVE = the title). The window
    // empties it without a condition, so its rows must be the session's own.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.TEMP_MOEDA_LIQUIDACAO" (
           CHAVE  NUMBER PRIMARY KEY,
           MOEDA  NUMBER))",
    // The supplier advances the session's write-off of kind 'A' offsets: per row the amount taken
    // (VALOR) from the advance title, the title line it was added from and the advance's open value
    // when added. The dialog lists every row without a condition, so the rows are the connection's.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.TEMP_PAG_ADIANTAMENTOS" (
           ID_TEMP_PAG_ADIANTAMENTOS       NUMBER,
           SEQUENCIAL_TITULO_ADIANTAMENTO  NUMBER,
           SEQUENCIAL_TITULO_PAGAR         NUMBER,
           VALOR                           NUMBER,
           VALOR_ABERTO_ADIANTAMENTO       NUMBER))",
    // The titles the host is about to pay, written by the host on its connection before it opens the
    // write-off (the library only reads them: the advance alert and the credits list).
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.TEMP_PAGAMENTO" (
           SEQUENCIAL_TITULO_PAGAR  NUMBER))",
    // The payer's own cheques of the session's write-off, one row per cheque of the split.
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_FIN.TEMP_PAG_CHEQUES" (
           ID_TEMP_PAG_CHEQUES  NUMBER,
           VALOR                NUMBER,
           DOCUMENTO            VARCHAR2(30),
           NOMINAL              VARCHAR2(100),
           DATA_VENCIMENTO      DATE))",
    // The batch cheque window's work table: one batch per connection, so a second window of the same
    // database user on another connection never drops or rebuilds this one's batch.
    R"(CREATE TEMP TABLE IF NOT EXISTS WORK_CHEQUE (
           DOCUMENTO                      VARCHAR2(10) NOT NULL,
           NOMINAL                        VARCHAR2(40),
           VALOR                          NUMBER(12,2) NOT NULL,
           IMPRIME                        NUMBER(1),
           RECIBO                         NUMBER(1),
           SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER NOT NULL,
           SEQUENCIAL_CONTA_CORRENTE      NUMBER NOT NULL,
           DATA                           DATE))",
    R"(CREATE INDEX IF NOT EXISTS temp.AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE (DOCUMENTO))",
    R"(CREATE INDEX IF NOT EXISTS temp.WORK_CHEQUE_MOVIMENTO ON WORK_CHEQUE (SEQUENCIAL_MOVIMENTO_BANCARIO))",
    // The receipt under way in the session's receipts window: each connection has its own, so that
    // neither a second window nor another user's receipt sees or empties these rows, and no DDL ends
    // an open transaction. Emptied at the start of each receipt, never dropped.
    R"(CREATE TEMP TABLE IF NOT EXISTS WORK_RECEBIMENTO (
           SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
           SEQUENCIAL_CHEQUE_PRE          NUMBER,
           SEQUENCIAL_TITULO_RECEBER      NUMBER,
           CONTA_ACRESCIMO1               NUMBER,
           CODIGO_TIPO_BAIXA              NUMBER(3),
           VALOR_BRUTO                    NUMBER(12,2),
           VALOR_LIQUIDO                  NUMBER(12,2),
           ACRESCIMO1                     NUMBER(8,2),
           ACRESCIMO2                     NUMBER(8,2),
           DESCONTO1                      NUMBER(8,2),
           DESCONTO2                      NUMBER(8,2),
           DATA                           DATE,
           CONTA_ACRESCIMO2               NUMBER,
           CONTA_DESCONTO1                NUMBER,
           CONTA_DESCONTO2                NUMBER,
           OBSERVACAO                     VARCHAR2(512),
           MOEDA_RECEBIMENTO              NUMBER,
           VALOR_COTACAO                  NUMBER))",
};

} // namespace

namespace SessionTables {

void create(sqlite3* db)
{
    for (const char* sql : kSessionTables) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw DbError(msg, QString::fromUtf8(sql));
        }
    }
}

} // namespace SessionTables
