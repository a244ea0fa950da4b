// The receipts window over 100,000 open titles of one client, 10,000 due in each of the next ten
// months. Aims: a month of 10,000 listed under 1 s; a bank receipt of 1,000 marked titles, from
// "&Baixar" to the commit, under 2 s.
#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"

#include <QComboBox>
#include <QDate>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times two uses of the receipts window: listing the titles of a month and settling marked titles
// through a bank receipt. Janela seeds the database, opens the window and sets the search choice,
// which leaves only the month for lista to fill in. The listing benchmark moves to another month
// each time, while the receipt benchmark lists one month, marks rows and settles them. Both drive
// the window's handlers directly and throw when the rows listed or written are too few.
constexpr int kTitulos = 100000;
// The remainder I % 10 picks the month, so each of the ten months holds a tenth of kTitulos. The
// two constants must change together.
constexpr int kPorMes = 10000;
constexpr int kMarcados = 1000;

void seed(sqlite3* db)
{
    // Title 37 falls 1 + 7 = 8 months ahead, on the 10th (the 1st plus 37 % 28 = 9 days), and is
    // worth 137. At most 27 days are added to the first of a month, so a date cannot slip into the
    // next month, even in February.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE, CODIGO_HISTORICO_RECEBIMENTO)
        VALUES (1, 'Frigorífico Modelo Ltda', 1, 50);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Cliente');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, ATIVA)
        VALUES (30, 1, 341, '12345', 'S');
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (5, 'Depósito', 'C');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (50, 'Recebimento', 5);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE)
        VALUES (2, 'Banco', 'B', 1, 30);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, VALOR)
        SELECT I, 1, 1, 1, 'DR' || I, 1, 1,
               julianday('now', 'start of month', '+' || (1 + I % 10) || ' months', '+' || (I % 28) || ' days'),
               100 + I % 1000
          FROM N;
        ANALYZE;
    )")
                              .arg(kTitulos));
}

struct Janela
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    std::unique_ptr<TF_Recebimento_Titulo> janela;

    Janela()
    {
        seed(db);
        janela = std::make_unique<TF_Recebimento_Titulo>();
        janela->FormShow();
        janela->ComboBox1->setCurrentIndex(2);
        // The change handler is called directly, and Edit2 is filled only after it has run for the
        // new choice.
        janela->ComboBox1Change();
        janela->Edit2->setValue(1);
    }
    ~Janela()
    {
        janela.reset();
    }
    // Lists one month and returns its number of open titles; mes is a calendar month from 1 to 12,
    // without a year.
    int lista(int mes)
    {
        janela->Edit_Mes->setValue(mes);
        janela->b_executaClick();
        return janela->Q_Titulo_Aberto->RecordCount();
    }
};

int mes(int deslocamento)
{
    // In November an offset of 3 gives 2. Offsets 1 to 10 give ten different month numbers, so no
    // two seeded months are confused although the year is dropped.
    return QDate::currentDate().addMonths(deslocamento).month();
}

void BM_ListaMes(benchmark::State& state)
{
    Janela j;
    int i = 0;
    for (auto _ : state) {
        // The offset runs from 1 to 10 and then starts again, so the five iterations list five
        // different months.
        const int n = j.lista(mes(1 + i++ % 10));
        if (n != kPorMes)
            throw std::runtime_error("unexpected rows " + std::to_string(n));
    }
    state.SetItemsProcessed(state.iterations() * kPorMes);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_ListaMes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecebimentoBancoMil(benchmark::State& state)
{
    Janela j;
    TF_Recebimento_Titulo& w = *j.janela;
    // The value 2 matches the key of the seeded write-off type 'Banco'; the exit handler is called
    // because setting the value moves no focus.
    w.Edit3->setValue(2);
    w.Edit3Exit();
    // Takes the place of the step that opens the bank window: the window is created, shown and
    // confirmed at once, so nothing waits for a user inside the timed click. The lambda holds w by
    // reference, which is valid because j outlives it.
    w.AbreBanco = [&w] {
        auto banco = CriaRecebimentoBanco(w, 0);
        banco->FormShow();
        banco->B_OKClick();
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Listed again for each run with the clock stopped. Three runs settle at most 3,000 of the
        // month's 10,000 titles, so there are still enough left to mark.
        j.lista(mes(1));
        Query& t = *w.Q_Titulo_Aberto;
        int marcados = 0;
        // Marca works on the current row, so the cursor is moved one row at a time until 1,000 are
        // marked or the list ends.
        for (t.First(); !t.Eof() && marcados < kMarcados; t.Next(), ++marcados)
            w.Marca();
        t.First();
        // sqlite3_total_changes counts every row changed on the connection, those changed by
        // triggers included. Read after the marking, it leaves only the receipt's own writes in
        // the difference.
        const int antes = sqlite3_total_changes(j.db);
        state.ResumeTiming();
        w.b_baixarClick();
        state.PauseTiming();
        // At least two row changes for each marked title are required, 2,000 in all, so a click
        // that settled nothing cannot pass as a fast one.
        if (sqlite3_total_changes(j.db) - antes < 2 * kMarcados)
            throw std::runtime_error("the receipt wrote too little");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMarcados);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_RecebimentoBancoMil)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
