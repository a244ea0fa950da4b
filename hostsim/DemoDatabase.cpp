/*
 * Fills a new demonstration database with the rows the other demo parts start from, and collects
 * printable lines about what was written or skipped. The fixed rows go in first, each if its table
 * is in the schema; then come the remittance and bank seeds, the species and currency batch, the
 * printing and boleto seeds, and last a batch that completes the receivable titles. The order
 * carries meaning: both batches fill columns that are still NULL, so they reach just the titles
 * that earlier steps have written. The steps share the SQLite connection and the growing list of
 * lines.
 */
#include "hostsim/DemoDatabase.h"

#include "hostsim/DemoBancos.h"
#include "hostsim/DemoBoletoLaser.h"
#include "hostsim/DemoGeracaoBoletos.h"
#include "hostsim/DemoImpressao.h"

#include "hostsim/DemoRemessas.h"
#include "hostsim/DemoTitulosReceber.h"

#include <sqlite3.h>

namespace {
// One fixed row of the seed: the statement that writes it, the table that must exist before it
// runs, and the text reported once it has run.
struct SeedRow
{
    // Compared with the catalogue as it stands, so it carries the schema prefix and the dot but
    // not the double quotes that the SQL puts around the same name.
    const char* table; // the SQLite table name
    // Must write to the table named above, since that is the one seed() looks up before running
    // it.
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
     .sql = R"(UPDATE "KORVA.CONFIG_KORVA" SET ATIVA_LOG_AUDITORIA = 0)",
     .what = "configuração: log de auditoria ativo (ATIVA_LOG_AUDITORIA = 0)"},
    {.table = "KORVA.KORVA_SESSION",
     .sql = R"(INSERT INTO "KORVA.KORVA_SESSION" (NAME, C_VALUE, N_VALUE) VALUES ('KORVA-HOST DEMO', 'sim', 0))",
     .what = "linha de sessão do próprio host (KORVA-HOST DEMO)"},
};

// Looks the name up in SQLite's own catalogue. Schema and table form one identifier with a dot in
// it, not an attached database and its table, so the whole string is matched against the name
// column. A view of that name does not count.
bool tableExists(sqlite3* db, const char* table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, which holds because
    // the name outlives the statement finalized below.
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}
} // namespace

namespace DemoDatabase {

// Needs a database that has its schema but not yet these rows: several inserts, such as the two
// companies and the three species, make no existence test of their own.
QStringList seed(sqlite3* db)
{
    QStringList done;
    for (const SeedRow& row : kSeed) {
        const QString table = QString::fromUtf8(row.table);
        // A schema that lacks the table costs one reported line and not the whole seed; the rows
        // after it are still tried.
        if (!tableExists(db, row.table)) {
            done << QStringLiteral("%1: tabela ainda não existe no esquema").arg(table);
            continue;
        }
        execDemoSql(db, row.sql);
        // Both texts go into a single arg() call, so a percent sign in the first could not be
        // taken for the second placeholder. The first row gives "KORVA_FIS.EMPRESA: empresa 1 -
        // Frigorífico Modelo Ltda".
        done << QStringLiteral("%1: %2").arg(table, QString::fromUtf8(row.what));
    }
    for (const DemoRemessa& remessa : demoRemessas()) {
        // An entry may carry no seed function, so it is tested before the call.
        if (remessa.seed)
            done << remessa.seed(db);
    }
    done << DemoBancos::seed(db);
    // The register lists titles by species and currency: the demo titles are duplicatas in reais,
    // and the demo user may use every species.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)
                         SELECT 1, 'Real', '#,##0.00', 'R$' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 1);
                       UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1 WHERE MOEDA_NACIONAL IS NULL;
                       UPDATE "KORVA_FIS.EMPRESA" SET CODIGO_INDICE = 1 WHERE CODIGO_INDICE IS NULL;
                       INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata'), (2, 'TIT', 'Título'),
                                                                      (3, 'NF', 'Nota Fiscal');
                       INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" SELECT SEQUENCIAL_ESPECIE_TITULO, 'KORVA'
                                                                        FROM "KORVA_FIN.ESPECIE_TITULO";
                       UPDATE "KORVA_FIN.TITULO_PAGAR" SET SEQUENCIAL_ESPECIE_TITULO = 1 WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL;
                       UPDATE "KORVA_FIN.TITULO_PAGAR" SET CODIGO_INDICE = 1 WHERE CODIGO_INDICE IS NULL;
                       UPDATE "KORVA_FIN.TITULO_PAGAR" SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA WHERE CODIGO_EMPRESA_LOCAL IS NULL;
                       UPDATE "KORVA_FIN.TITULO_PAGAR" SET USUARIO_CRIACAO = 'KORVA' WHERE USUARIO_CRIACAO IS NULL;
                       INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR)
                         SELECT COALESCE(MAX(ID_FUNCIONARIO), 0) + 1, 'KORVA', 1 FROM "KORVA_RH.FUNCIONARIO"
                          WHERE NOT EXISTS (SELECT 1 FROM "KORVA_RH.FUNCIONARIO" WHERE USERNAME = 'KORVA');
                       INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,
                           CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
                           DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO,
                           USUARIO_CRIACAO)
                       SELECT 9000 + N, 500, 1, 1, 'DEMO-' || O, 2, 1, O, julianday(date('now', 'localtime', '-5 days')),
                              julianday(date('now', 'localtime', '+10 days')),
                              julianday(date('now', 'localtime', '+10 days')), V, 'N', 'KORVA'
                         FROM (SELECT 1 N, 'D' O, 120.0 V UNION ALL SELECT 2, 'M', 860.0);)");
    // The payable updates in the batch touch NULL columns only, so a title that arrived with its
    // own species, currency, local company or user keeps it.
    done << QStringLiteral("KORVA_FIN.ESPECIE_TITULO: espécies DUP, TIT e NF; títulos da demonstração em reais; o usuário KORVA vê todos os títulos");
    // The batch numbers its two titles 9000 + N: N = 1 gives 9001, DEMO-D over 120.00, and N = 2
    // gives 9002, DEMO-M over 860.00. Issue and due date are counted from the day of the seed,
    // five days back and ten days ahead.
    done << QStringLiteral("KORVA_FIN.TITULO_PAGAR: DEMO-D (outras despesas) e DEMO-M (nota de entrada), abertos");
    done << DemoImpressao::seed(db);
    done << DemoGeracaoBoletos::seed(db);
    done << DemoBoletoLaser::seed(db);
    // Has to come before the batch below: its updates give ledger item, species and local company
    // to receivable titles already in the table, and one written later would keep its NULLs.
    done << semeiaDetalheTituloReceber(db);
    // The receivable-title register lists a title with its ledger item, species and local company, and
    // the boleto windows open over the register: the demo's titles get them, and its clerk sees every
    // user's titles.
    execDemoSql(db, R"(INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)
                         SELECT 9851, 'Receitas de cobrança', 'R' WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_GER.GRUPO_EMPENHO" WHERE CODIGO_GRUPO_EMPENHO = 9851);
                       INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,
                           CODIGO_GRUPO_EMPENHO)
                         SELECT 9851, 'Vendas a prazo', 1, 1, 9851 WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_GER.EMPENHO" WHERE CODIGO_EMPENHO = 9851);
                       UPDATE "KORVA_FIN.TITULO_RECEBER" SET CODIGO_EMPENHO = 9851 WHERE CODIGO_EMPENHO IS NULL;
                       UPDATE "KORVA_FIN.TITULO_RECEBER" SET SEQUENCIAL_ESPECIE_TITULO = 1 WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL;
                       UPDATE "KORVA_FIN.TITULO_RECEBER" SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA WHERE CODIGO_EMPRESA_LOCAL IS NULL;
                       UPDATE "KORVA_RH.FUNCIONARIO" SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'KORVA';)");
    // Group and account share the number 9851. Each is inserted only when missing, the group first
    // because the account refers to it. The boleto dialog demo puts the same account on the titles
    // it creates.
    done << QStringLiteral("KORVA_FIN.TITULO_RECEBER: os títulos da demonstração com conta contábil 9851 (Vendas a prazo), espécie "
                           "e empresa local, como o cadastro os lista; o usuário KORVA vê os títulos a receber de todos");
    return done;
}

} // namespace DemoDatabase
