// The liquidation window's "Cliente" search over 100,000 open titles of one local company, 5,000 of
// them the client's (one in ten in the first foreign currency). Aim: the client's titles listed with
// their open and updated values and the footer totals under 1 s.
// "&Baixar" of 1,000 listed titles to the editor shown on them: the currencies recorded, the
// provisional transaction with one row per title, the editor's datasets opened. Aim: under 2 s.
#include "framework/TNumEdit.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"
#include "Tamanho.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Upper bound of the recursive N(I) in the seed, which numbers the titles from 1.
constexpr int kTitulos = 100000;
// Follows from the seed: client 1 gets the titles where I % 20 = 0, and 100,000 / 20 = 5,000. It
// is written out, not computed, so a change to kTitulos or to that modulus must be carried over
// here or the row check fails.
constexpr int kDoCliente = 5000;

// Title I belongs to client I % 20 + 1 (client 1 has every twentieth); every tenth is in dollars.
void seed(sqlite3* db, const QDate& hoje)
{
    // Due dates run from 30 days ago to 29 days ahead. Client 1's titles have I % 60 of 0, 20 or
    // 40, so they fall 30 or 10 days late or 10 days ahead. QString::arg takes a percent sign as a
    // place marker only with a digit close behind it, so the SQL modulus signs must keep the space
    // after them. ANALYZE comes last, when the tables are full, so that the planner's statistics
    // describe them.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR) VALUES (2, julianday('%2', '-1 day'), 5.2);
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) SELECT I, 'Cliente ' || I, '1122233300' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
        SELECT I, 1, 1, I % 20 + 1, 'NF' || I, CASE WHEN I % 10 = 0 THEN 2 ELSE 1 END, 1,
               julianday('%2', '-40 days'), julianday('%2', (I % 60 - 30) || ' days'),
               julianday('%2', (I % 60 - 30) || ' days'), 100 + I % 1000, 2, 0.1
          FROM N;
        ANALYZE;
    )")
                              .arg(kTitulos)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd"))));
}

// Fixture of both benchmarks: an in-memory database filled by the given function, and a window set
// to search by client, with client 1 entered but the search not yet run.
struct Janela
{
    // Declared before the window, so it is built first and destroyed last; the window never
    // outlives the database it reads.
    bench::BancoMemoria banco;
    std::unique_ptr<TF_Liquidacao_Titulo> janela;

    // The rows must be in before the window is made and shown. Both seeds give their titles to
    // client 1, which is what lets one constructor serve them.
    Janela(void (*semeia)(sqlite3*, const QDate&))
    {
        semeia(banco.db, QDate::currentDate());
        janela = std::make_unique<TF_Liquidacao_Titulo>();
        // The global is set before FormShow, so code that reaches the window through it finds this
        // one.
        F_Liquidacao_Titulo = janela.get();
        janela->FormShow();
        janela->ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Cliente);
        // The change handler is called directly, once the new index stands and before the client
        // code goes into Edit2.
        janela->ComboBox1Change();
        janela->Edit2->setValue(1);
    }
};

// Seeding and opening the window come before the loop and are not timed. The loop repeats one
// search on the same window, and its two checks count in the measured time.
void BM_BuscaCliente(benchmark::State& state)
{
    Janela j(seed);
    for (auto _ : state) {
        j.janela->b_executaClick();
        const int n = j.janela->Q_Titulo_Aberto->RecordCount();
        if (n != kDoCliente)
            throw std::runtime_error("unexpected rows " + std::to_string(n));
        // A text comparison, with the decimal comma the window displays. The seed puts titles such
        // as number 20 (20 % 10 = 0) in the foreign currency for this client, so a zero total
        // means they were not added up.
        if (j.janela->VALOR_ABERTO_ESTRANGEIRA1->text() == QLatin1String("0,00"))
            throw std::runtime_error("no foreign total");
    }
    // Throughput is given in listed titles, 5,000 a search, not in the 100,000 searched.
    state.SetItemsProcessed(state.iterations() * kDoCliente);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// The fixed count stops the library from choosing its own number of repetitions.
BENCHMARK(BM_BuscaCliente)->Unit(benchmark::kMillisecond)->Iterations(5);

// The client's titles (KORVA_BENCH_TITULOS, else 1,000) in reais, due within a month either side of
// today, the late ones with fine and interest; what the editor's title grid joins them with.
void seedBaixar(sqlite3* db, const QDate& hoje)
{
    // With the usual 1,000 titles, I % 60 is below 30 for 509 of them, which are late; 17 are due
    // today and 474 later. Accounts 101 and 103 must exist because the parameters name them for
    // increase and discount.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA)
        VALUES (101, 1, 311, 'Juros recebidos', 1), (103, 1, 411, 'Descontos concedidos', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_DESCONTO1) VALUES (1, 101, 103);
        INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Banco', 'B', 1), (2, 'Cheque', 'C', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (10, 'Vendas', 1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (1, 'Açougue Central', '11222333000181');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, CODIGO_EMPENHO, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
        SELECT I, 1, 1, 1, 10, 'NF' || I, 1, 1, julianday('%2', '-40 days'), julianday('%2', (I % 60 - 30) || ' days'),
               julianday('%2', (I % 60 - 30) || ' days'), 100 + I % 1000, 2, 0.1
          FROM N;
        ANALYZE;
    )")
                              .arg(bench::titulos(1000))
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd"))));
}

void BM_BaixarAteOEditor(benchmark::State& state)
{
    Janela j(seedBaixar);
    // The same call with the same default as in the seed, so the expected row count follows the
    // number of titles inserted.
    const int titulos = bench::titulos(1000);
    TF_Liquidacao_Titulo& janela = *j.janela;
    // Declared after j and so destroyed before it: the editor is built on that window and must not
    // outlive it. The callback below holds a reference to this pointer.
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe> editor;
    // The editor as "&Baixar" makes it, shown without waiting so that the run goes on.
    janela.AbreEditor = [&editor](TF_Liquidacao_Titulo* w) {
        editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(w);
        F_Liquidacao_Titulo_Detalhe = editor.get();
        editor->show();
        // Handles the events that show() left pending, so that they count in the measured time.
        QCoreApplication::processEvents();
        return true;
    };
    for (auto _ : state) {
        // Searching and marking all titles only prepare the pass. They are repeated for each one
        // and kept out of the time.
        state.PauseTiming();
        janela.b_executaClick();
        janela.b_todosClick();
        state.ResumeTiming();
        // A second clock for the printed line. It covers the click alone, in whole milliseconds.
        QElapsedTimer relogio;
        relogio.start();
        janela.b_baixarClick();
        const double segundos = double(relogio.elapsed()) / 1000.0;
        state.PauseTiming();
        // The pointer is emptied at the end of each pass, so a null here means that this click
        // never reached the callback.
        if (!editor)
            throw std::runtime_error("the editor was not shown");
        // Read while the editor lives; the check after the reset uses this copy.
        const int linhas = editor->Q_Transacao_Titulo_Receber->RecordCount();
        std::printf("Baixar: %d títulos até o editor em %.2f s (Total %s)\n", linhas, segundos,
                    qPrintable(editor->lblTotalTitulos->text()));
        editor->close();
        // Destroys the editor outside the measured time and leaves the pointer empty for the next
        // pass.
        editor.reset();
        state.ResumeTiming();
        if (linhas != titulos)
            throw std::runtime_error("unexpected title rows " + std::to_string(linhas));
    }
    state.SetItemsProcessed(state.iterations() * titulos);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_BaixarAteOEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
