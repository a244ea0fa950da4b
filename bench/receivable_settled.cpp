// The receipts window's settled tab over a year of 100,000 receipts of one local: 70% direct
// write-offs, 20% bank movements and 10% post-dated cheques, 10,000 of them in the month searched and
// the rest spread over the eleven months before it. Aim: the month's lines (10,000, with totals and
// the first line's titles) listed under 1 s.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "receivables/TF_Recebimento_Titulo.h"

#include <QDate>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times the settled tab of the receipts window for one month out of a year of receipts. The
// seeding takes the first day of that month and spreads three kinds of receipt around it; Janela
// then opens the window, sets the date range to the same month and switches to the tab. The
// benchmark repeats the search click and expects one line for each receipt of the month. The month
// is passed in once and used for both the data and the search, so the two cannot drift apart.
constexpr int kRecebimentos = 100000;
// Receipts whose key ends in 0 fall in the month, so this must stay a tenth of kRecebimentos. They
// split into 7,000 direct, 2,000 bank and 1,000 cheque lines.
constexpr int kNoMes = 10000;

// Receipt I falls in the searched month when I % 10 is 0, else in one of the eleven months before it;
// its kind is (I / 10) % 10: 0 to 6 direct, 7 and 8 bank (one title per movement), 9 cheque. The
// titles are written settled, so the settlement triggers are dropped to keep the seeding short.
void seed(sqlite3* db, const QDate& mes)
{
    // R works out kind, date and value once, so a title and its receipt carry the same ones.
    // Receipt 170 is in the month, on the 3rd (170 % 28 = 2), of kind 7 (bank) and worth 270.
    // Receipt 95 is of kind 9 (cheque), 1 + 95 % 11 = 8 months earlier, on the 12th, worth 195.
    // mes must be the first of a month: with at most 27 days added, no date then leaves its month.
    // The arg calls fill %1 and then %2, lowest number first.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Cliente');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (50, 'Recebimento', 5);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
        VALUES (1, 'A Vista', 'D', 1), (2, 'Banco', 'B', 1), (3, 'Cheque', 'C', 1);
        CREATE TEMP TABLE R AS
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        SELECT I, (I / 10) % 10 AS K,
               CASE WHEN I % 10 = 0 THEN julianday('%2') + I % 28
                    ELSE julianday('%2', '-' || (1 + I % 11) || ' months') + I % 28 END AS D,
               100 + I % 1000 AS V
          FROM N;
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, VALOR,
            VALOR_RECEBIDO, DATA_BAIXA)
        SELECT I, 1, 1, 1, 'DR' || I, 1, 1, D, V, V, D FROM R;
        DROP TRIGGER "KORVA_FIN.RECEBIMENTO_FATURA_BAIXA_INS";
        DROP TRIGGER "KORVA_FIN.RECEBIMENTO_TITULO_BAIXA_INS";
        DROP TRIGGER "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE_BAIXA_INS";
        INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)
        SELECT I, I, 1, D, V, V, 'KORVA' FROM R WHERE K <= 6;
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
            CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)
        SELECT I, 30, D, 50, 5, 'DR' || I, V, 'R', 1 FROM R WHERE K IN (7, 8);
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)
        SELECT I, I, 2, D, V, V, 'KORVA' FROM R WHERE K IN (7, 8);
        INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, VALOR, DATA,
            CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE)
        SELECT I, printf('%06d', I), 341, V, D, 1, 1, 1 FROM R WHERE K = 9;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)
        SELECT I, I, 3, D, V, V, 'KORVA' FROM R WHERE K = 9;
        INSERT INTO "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)
        SELECT I, I FROM R WHERE K = 9;
        DROP TABLE R;
        ANALYZE;
    )")
                              .arg(kRecebimentos)
                              .arg(mes.toString(QStringLiteral("yyyy-MM-dd"))));
}

struct Janela
{
    // Declared before the window, so the connection is opened first and closed last.
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    std::unique_ptr<TF_Recebimento_Titulo> janela;

    explicit Janela(const QDate& mes)
    {
        // The data is complete before the window is created, so the window finds it from its first
        // query on.
        seed(db, mes);
        janela = std::make_unique<TF_Recebimento_Titulo>();
        janela->FormShow();
        janela->AdrockDateTimeEdit1->setDate(mes);
        // The last day of the month, found by going one month on and one day back: 1 February 2024
        // gives 29 February. The latest seeded day, the 28th, is inside the range in every month.
        janela->AdrockDateTimeEdit2->setDate(mes.addMonths(1).addDays(-1));
        // The page is changed after the window is shown and the dates are set, so the search click
        // that follows finds the settled tab active.
        janela->PageControl1->setActivePage(janela->TabSheet2);
    }
    ~Janela()
    {
        // The window goes before the database connection it reads from.
        janela.reset();
    }
};

void BM_LinhasDoMes(benchmark::State& state)
{
    // Read once, so year and month come from the same date even if the day changes during the run.
    const QDate hoje = QDate::currentDate();
    Janela j(QDate(hoje.year(), hoje.month(), 1));
    for (auto _ : state) {
        // The dates do not change, so each iteration repeats the same search on unchanged data.
        j.janela->SpeedButton1Click();
        const int n = j.janela->Q_Baixa->RecordCount();
        // One bank movement or cheque stands for one title here, so lines and receipts are equal
        // in number. Grouping several titles under one movement in the seeding would lower this
        // count.
        if (n != kNoMes)
            throw std::runtime_error("unexpected lines " + std::to_string(n));
    }
    state.SetItemsProcessed(state.iterations() * kNoMes);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_LinhasDoMes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
