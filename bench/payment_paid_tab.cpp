// The payment window's tab "Títulos Pagos" opened over 100,000 payments of both models: 50,000 bank
// payments (25,000 movements of two titles) and 50,000 invoice payments, all in the period.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QElapsedTimer>
#include <QLabel>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Should stay a multiple of four. The seed takes a quarter of it as bank movements and half of it
// as bank payments, and the expected row count uses the same integer divisions.
constexpr int kPagamentos = 100000;

using bench::exec;

// Creates one settled title for each payment. The lower half of the keys is paid through the bank
// and the upper half by invoice, so both payment tables hold the same number of rows.
void seed(sqlite3* db)
{
    // Bank payments find their movement by (title + 1) / 2 in integer division: titles 1 and 2
    // share movement 1, titles 3 and 4 share movement 2, and title 50000 ends at movement 25000,
    // the last one created. Titles from 50001 on get an invoice payment with write-off type 2.
    // Settlement dates lie 0 to 19 days back through I % 20, so title 19 was settled 19 days ago
    // and title 20 today.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Banco', 'B', 1),
            (2, 'Cancelamento', 'N', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (1, 'Pagamento a fornecedores', 'CHE');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA) VALUES (1, 1, 341, 1500, 1, '1234', 'Movimento', 1, 'S');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC)
        SELECT I, 'A', 'Fornecedor ' || I || ' Comércio de Gado', printf('%014d', I) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_BAIXA)
        SELECT I, 1, 1, 'NF' || I, 1 + I % 100, 1, 1, 'M', julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', '-' || (I % 20) || ' days'),
               julianday('now', 'start of day', '-' || (I % 20) || ' days'), 100 + I % 1000 + 0.5, 'A', 'KORVA',
               julianday('now', 'start of day', '-' || (I % 20) || ' days')
          FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1 / 4)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, CODIGO_HISTORICO_BANCARIO)
        SELECT I, 1, julianday('now', 'start of day', '-' || (I % 20) || ' days'), 2 * (100 + I % 1000 + 0.5), 'CHE',
               CAST(100000 + I AS TEXT), 1 FROM N;
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA,
            DATA, VALOR_BRUTO, VALOR_LIQUIDO, ID_PAGAMENTO_TITULO)
        SELECT (T.SEQUENCIAL_TITULO_PAGAR + 1) / 2, T.SEQUENCIAL_TITULO_PAGAR, 1, T.DATA_BAIXA, T.VALOR, T.VALOR,
               T.SEQUENCIAL_TITULO_PAGAR
          FROM "KORVA_FIN.TITULO_PAGAR" T WHERE T.SEQUENCIAL_TITULO_PAGAR <= %1 / 2;
        INSERT INTO "KORVA_FIN.PAGAMENTO_FATURA" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA,
            VALOR_BRUTO, VALOR_LIQUIDO)
        SELECT T.SEQUENCIAL_TITULO_PAGAR, T.SEQUENCIAL_TITULO_PAGAR, 2, T.DATA_BAIXA, T.VALOR, T.VALOR
          FROM "KORVA_FIN.TITULO_PAGAR" T WHERE T.SEQUENCIAL_TITULO_PAGAR > %1 / 2;
        ANALYZE;
    )").arg(kPagamentos));
}

// Opens the window once and runs the tab's search three times on it, printing the row count, the
// totals and the time of each pass for reading beside the benchmark's own figures.
void BM_AbaTitulosPagos(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    {
        // The inner block ends the window's life before that of the database declared above it.
        TF_Pagamento_Titulo_Novo janela;
        janela.FormShow();
        for (auto _ : state) {
            // The period of 30 days up to today is wider than the 19 days the seed reaches back,
            // so no payment is left out by date. It is set before the stopwatch starts.
            janela.dDataInicial->setDate(QDate::currentDate().addDays(-30));
            janela.dDataFinal->setDate(QDate::currentDate());
            QElapsedTimer relogio;
            relogio.start();
            // Only this handler lies between the start and the reading of the stopwatch.
            // Collecting the totals and printing come later and count just in the benchmark's
            // time.
            janela.b_ExecutaTitClick();
            const double segundos = double(relogio.elapsed()) / 1000.0;
            const int linhas = janela.Q_Cheque->RecordCount();
            QStringList totais;
            // Joins each caption with its amount, trimming the caption so that padding in the
            // label does not reach the printed line.
            for (const auto& t : janela.lblValorTotal)
                totais << t.legenda->text().trimmed() + u' ' + t.valor->text();
            std::printf("Títulos Pagos: %d linhas (%s, %s) em %.2f s\n", linhas, qPrintable(janela.lblQuantidade->text()),
                        qPrintable(totais.join(u"; ")), segundos);
            // The two bank payments of a movement appear as one row, while each invoice payment
            // has its own: 25,000 + 50,000 = 75,000 rows for 100,000 payments.
            if (linhas != kPagamentos / 4 + kPagamentos / 2)
                throw std::runtime_error("unexpected row count");
        }
    }
    // Counts payments and not grid rows, so the rate refers to 100,000 items a pass although
    // 75,000 rows are listed.
    state.SetItemsProcessed(state.iterations() * kPagamentos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// The three passes reuse one window, so the second and third replace a list that is already
// filled.
BENCHMARK(BM_AbaTitulosPagos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
