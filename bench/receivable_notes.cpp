// The promissory-note report over 500 titles named in the IN-clause table, from opening the feed to
// the written PDF of 500 pages. Aim: under 5 s.
#include "dbserver/Server.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "receivables/TF_RRelatorioNotaPromissoria.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times the whole path of a printed report: the title keys are put in the IN-clause table, the
// report opens its data from them and the pages are written to a PDF in a temporary folder. The
// database is seeded once and then reused, while the key list and the report object are made anew
// in each iteration.
constexpr int kNotas = 500;

void seed(sqlite3* db)
{
    bench::exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF)
        VALUES (1, 'Frigorífico Modelo Ltda', '12345678000199', 'Rio Verde', 'GO');
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO,
            CIDADE, UF)
        VALUES (1, 'Açougue Boi Gordo', '98765432000155', '1020304', 'Rua das Palmeiras', '1500', 'Centro', 'Jataí', 'GO');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, VALOR)
        SELECT I, 1, 1, 'NP-' || I, julianday('now'), julianday('now', '+' || I || ' days'), 1000 + I * 37.91
          FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO,
            VALOR_LIQUIDO)
        SELECT I, I, 100, 100 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.LINK_RECEBIMENTO_NOTA" (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO)
        SELECT I, I FROM N;
        ANALYZE;
    )")
                              .arg(kNotas));
}

void BM_QuinhentasNotasEmPdf(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    // The folder and the PDF in it are removed when dir goes out of scope, after the last size
    // check.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notas.pdf"));
    for (auto _ : state) {
        // Entries under number 0 are cleared first, otherwise the keys of the previous iteration
        // would still be there when the same 500 are added again.
        LimpaClausulaIn(0);
        for (int i = 1; i <= kNotas; ++i)
            InsereClausulaIn(0, i);
        // Created inside the loop, so building and destroying the report are part of the measured
        // time.
        TF_RRelatorioNotaPromissoria relatorio;
        // The keys must be in the table before this call, and the data must be open before the
        // export.
        relatorio.AbreChaves();
        relatorio.ExportToPdf(pdf);
        state.PauseTiming();
        // QFileInfo gives size 0 for a file that does not exist, so this catches a failed export
        // as well as a nearly empty one.
        if (QFileInfo(pdf).size() < 100000)
            throw std::runtime_error("the PDF is too small");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_QuinhentasNotasEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
