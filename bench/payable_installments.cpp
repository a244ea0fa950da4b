// 120 installments of a payable title with 20 cost lines, generated with their cost copies in one
// transaction.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/ParcelasTitulo.h"

#include <QApplication>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// The number requested and the number that must be reported back as generated.
constexpr int kParcelas = 120;
// Lines of 100 each, so the costs add up to the title's value: 20 * 100 = 2,000.
constexpr int kLinhasCusto = 20;

using bench::exec;

void BM_GeraParcelas(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM)
        VALUES (1, 1, 1, '900-1', 10, 3, 1, julianday('now', 'start of day'), julianday('now', 'start of day'), 2000, 'D');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.CUSTO_TITULO_PAGAR" (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)
        SELECT 100000 + I, 1, I, 100 FROM N;
        UPDATE "SYS.SEQUENCES" SET LAST_VALUE = 1000 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR';
        UPDATE "SYS.SEQUENCES" SET LAST_VALUE = 200000 WHERE NAME = 'KORVA_FIN.SQ_CUSTO_TITULO_PAGAR';
    )").arg(kLinhasCusto));
    // Built once outside the loop: 120 installments of title 1, starting today.
    ParcelasTitulo::Pedido p;
    p.titulo = 1;
    p.parcelas = kParcelas;
    p.inicio = QDate::currentDate();
    for (auto _ : state) {
        // The generator's own count is the check; the tables are not read back.
        if (ParcelasTitulo::gera(p).geradas != kParcelas)
            throw std::runtime_error("installments missing");
    }
    state.SetItemsProcessed(state.iterations() * kParcelas);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// One pass only, because the generated rows stay in the database and a second pass would start
// from different data.
BENCHMARK(BM_GeraParcelas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
