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
    R"(CREATE INDEX IF NOT EXISTS temp."KORVA.CLAUSULA_IN_CHAVE" ON "KORVA.CLAUSULA_IN" (CHAVE))",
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
