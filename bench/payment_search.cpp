// The payment window's "Período" search over 100,000 open payable titles: the recording pass (each
// listed title's currency into the session's work table) and the open-titles list with its totals.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QElapsedTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "Tamanho.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// The seed, the row check and the item rate all read this constant, so none of them may assume the
// literal 100000.
const int kTitulos = bench::titulos(100000);

using bench::exec;

// One company with a national and a foreign currency, 1,000 suppliers, titles due within 100 days,
// every tenth in the foreign currency, every fiftieth in a remittance whose item was rejected.
void seed(sqlite3* db)
{
    // Dates count back from today because the search period does too. Title 50 shows how the rules
    // combine: supplier 51, foreign currency (50 % 10 = 0), due 50 days ago, value 150.5, and a
    // rejected remittance item (50 % 50 = 0). The remittance items are selected from the titles,
    // so they must be inserted after them.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA)
        VALUES (1, 'Real', 'R$', '#,##0.00'), (2, 'Dólar', 'US$', '#,##0.00');
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR) VALUES (2, julianday('now', 'start of day', '-30 days'), 5);
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC)
        SELECT I, 'A', 'Fornecedor ' || I || ' Comércio de Gado', printf('%014d', I) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        SELECT I, 1, 1, 'NF' || I, 1 + I % 1000, 1, CASE WHEN I % 10 = 0 THEN 2 ELSE 1 END, 'M',
               julianday('now', 'start of day', '-60 days'), julianday('now', 'start of day', '-' || (I % 100) || ' days'),
               julianday('now', 'start of day', '-' || (I % 100) || ' days'), 100 + I % 1000 + 0.5, 2, 0.1, 'A', 'KORVA'
          FROM N;
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, DATA_PAGAMENTO, TIPO, SITUACAO)
        VALUES (1, 1, julianday('now', 'start of day', '-3 days'), 'E', 'F');
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, RETORNO)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1, SEQUENCIAL_TITULO_PAGAR, 'R' FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR % 50 = 0;
        ANALYZE;
    )").arg(kTitulos));
}

// Drives the window by calling its handlers directly, in the order a user would cause them: show,
// choice of search, dates, execute. Only the last is inside the loop, so seeding and preparing the
// window are not measured.
void BM_PeriodoPagamento(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    {
        // The inner block destroys the window before the peak memory is read and before banco,
        // declared outside it, goes away.
        TF_Pagamento_Titulo_Novo janela;
        janela.FormShow();
        // The change handler is called by hand after the choice, and the dates are set after the
        // handler, so that nothing it does to the fields can replace them.
        janela.ComboBox1->setCurrentIndex(3);
        janela.ComboBox1Change();
        // Due dates run from today back to 99 days ago, so 120 days take in all the titles. A
        // start of 50 days ago would lose those due 51 to 99 days ago and fail the row check.
        janela.DateEdit1->setDate(QDate::currentDate().addDays(-120));
        janela.DateEdit2->setDate(QDate::currentDate());
        for (auto _ : state) {
            // A second clock beside the benchmark's, for the printed line: 1,530 ms come out as
            // 1.53 s.
            QElapsedTimer relogio;
            relogio.start();
            janela.b_executaClick();
            std::printf("Período: %d títulos listados e gravados em %.2f s\n", janela.Q_Titulo_Aberto->RecordCount(),
                        double(relogio.elapsed()) / 1000.0);
            // A quick search that lists too few titles must not count as a good result, so a
            // different number ends the run.
            if (janela.Q_Titulo_Aberto->RecordCount() != kTitulos)
                throw std::runtime_error("unexpected row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// One round only: the search is measured on a window that has not searched before in this run.
BENCHMARK(BM_PeriodoPagamento)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The window is a QWidget, which needs a running Qt application, so the shared Qt entry takes the
// place of the library's own main.
int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
