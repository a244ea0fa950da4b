#include "hostsim/DemoDatabase.h"

#include "hostsim/DemoBancos.h"
#include "hostsim/DemoImpressao.h"

#include "hostsim/DemoRemessas.h"

#include <sqlite3.h>

namespace {
struct SeedRow
{
    const char* table; // the SQLite table name
    const char* sql;
    const char* what;
};

// Server-side data, written in SQLite's own dialect as the schema files are.
constexpr SeedRow kSeed[] = {
    {.table = "KORVA_FIS.EMPRESA",
     .sql = R"(INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA, RAMO_ATIVIDADE, TIPO_PESSOA,
                                               CGC, CIDADE, UF)
               VALUES (1, 'Frigorífico Modelo Ltda', 'Frigomodelo', 'Frigorífico', 'J', '11222333000181',
                       'Chapecó', 'SC'))",
     .what = "empresa 1 - Frigorífico Modelo Ltda"},
    {.table = "KORVA_FIS.EMPRESA",
     .sql = R"(INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA, RAMO_ATIVIDADE, TIPO_PESSOA,
                                               CGC, CIDADE, UF)
               VALUES (2, 'Agropecuária Campo Bom S.A.', 'Campo Bom', 'Agropecuária', 'J', '11444777000161',
                       'Rio Verde', 'GO'))",
     .what = "empresa 2 - Agropecuária Campo Bom S.A."},
    {.table = "KORVA.CONFIG_KORVA",
     .sql = R"(UPDATE "KORVA.CONFIG_KORVA" SET ATIVA_LOG_AUDITORIA = 1)",
     .what = "configuração: log de auditoria ativo"},
    {.table = "KORVA.KORVA_SESSION",
     .sql = R"(INSERT INTO "KORVA.KORVA_SESSION" (NAME, C_VALUE, N_VALUE) VALUES ('KORVA-HOST DEMO', 'sim', 0))",
     .what = "linha de sessão do próprio host (KORVA-HOST DEMO)"},
};

bool tableExists(sqlite3* db, const char* table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}
} // namespace

namespace DemoDatabase {

QStringList seed(sqlite3* db)
{
    QStringList done;
    for (const SeedRow& row : kSeed) {
        const QString table = QString::fromUtf8(row.table);
        if (!tableExists(db, row.table)) {
            done << QStringLiteral("%1: tabela ainda não existe no esquema").arg(table);
            continue;
        }
        execDemoSql(db, row.sql);
        done << QStringLiteral("%1: %2").arg(table, QString::fromUtf8(row.what));
    }
    for (const DemoRemessa& remessa : demoRemessas()) {
        if (remessa.seed)
            done << remessa.seed(db);
    }
    done << DemoBancos::seed(db);
    done << DemoImpressao::seed(db);
    return done;
}

} // namespace DemoDatabase
