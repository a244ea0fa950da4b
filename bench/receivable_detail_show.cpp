// The receivable-title detail window shown on one title of a register of 20,000: the title has 2,000
// receipts over the sources of its history (bank receipts in reais and dollars, cheques, invoice
// receipts, some paid by an exchange contract, and invoice receipts awaiting approval); the other
// titles carry one receipt each. Measured from show to the window filled. Aim: under 0.3 s.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberDetalheSql.h"

#include <QApplication>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Replaces %1 in the seed, with kTitulo replacing %2 in its several places. Each arg() call fills
// the lowest marker left, so the two calls must keep this order.
constexpr int kTitulos = 20000;
// Lies in the middle of the register, so finding it and its receipts is not helped by being the
// first or last row. It must stay between 1 and kTitulos, or the window would have no title to
// show.
constexpr int kTitulo = 10000;
// The sum of the four sources seeded for the title: 1,200 + 300 + 300 + 200. Those numbers are
// literals in the SQL, so a change there must be made here too, or the row check fails.
constexpr int kRecebimentos = 2000;

using bench::exec;

// 1,200 bank receipts (every tenth in dollars), 300 cheques, 300 invoice receipts (every third paid by an
// exchange-contract movement) and 200 invoice receipts awaiting approval.
void seed(sqlite3* db)
{
    // The title's value is raised to 10,000,000, well above its receipts, whose gross amounts add
    // up to 1,460,000 before any conversion. Receipts of other titles are numbered from 100001,
    // clear of the bank receipts 1 to 1200. A bank receipt nets 1,001: 1,000 plus 2 added less 1
    // discount. Every third invoice receipt takes exchange movement I / 3, so receipt 300 uses
    // movement 100 and each movement is used once; the CASE without ELSE leaves the others NULL.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 0;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR) VALUES (2, julianday('now', 'start of day', '-400 days'), 5.2);
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA) VALUES (1, 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, ALTERAR_TITULO) VALUES (1, 'KORVA', '1');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Depósito', 'D'), (2, 'Fatura', 'F');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA) VALUES (341, 100);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA)
        VALUES (1, 341, 100, '12345');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT I, 'Cliente ' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, SITUACAO_APROVACAO, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE)
        SELECT I, 1, 1, 1 + I % 500, 'DR' || I, 1, 'D', 1, 'P', julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'), 100 + I % 1000, 341, 1
          FROM N;
        UPDATE "KORVA_FIN.TITULO_RECEBER" SET VALOR = 10000000 WHERE SEQUENCIAL_TITULO_RECEBER = %2;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,
            DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO)
        SELECT SEQUENCIAL_TITULO_RECEBER + 100000, SEQUENCIAL_TITULO_RECEBER, 1, DATA_EMISSAO, 10, 10, 1
          FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER <> %2;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1200)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO)
        SELECT I, 1, julianday('now', 'start of day', '-' || (I % 365) || ' days'), 'DEP', I FROM N;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,
            SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1,
            MOEDA_RECEBIMENTO, USUARIO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, %2, 1, DATA, 1000, 1001, 2, 1,
               CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO % 10 = 0 THEN 2 ELSE 1 END, 'KORVA'
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO";
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300)
        INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA)
        SELECT I, printf('%06d', I), 1, '0001', 555 FROM N;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO)
        SELECT SEQUENCIAL_CHEQUE_PRE, %2, 1, julianday('now', 'start of day', '-' || SEQUENCIAL_CHEQUE_PRE || ' days'),
               500, 500, 1 FROM "KORVA_FIN.CHEQUE_PRE";
        INSERT INTO "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" SELECT SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE FROM "KORVA_FIN.CHEQUE_PRE";
        INSERT INTO "KORVA_FIN.CONTRATO_CAMBIO" (ID_CONTRATO_CAMBIO, NUMERO_CONTRATO) VALUES (1, 'ACC-1');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)
        INSERT INTO "KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO" (ID_MOVIMENTO_CONTRATO_CAMBIO, ID_CONTRATO_CAMBIO, VALOR, TAXA_CONVERSAO)
        SELECT I, 1, 100, 5.4 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300)
        INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,
            DATA, VALOR_BRUTO, VALOR_LIQUIDO, ID_MOVIMENTO_CONTRATO_CAMBIO)
        SELECT I, %2, 2, julianday('now', 'start of day', '-' || I || ' days'), 300, 300,
               CASE WHEN I % 3 = 0 THEN I / 3 END FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 200)
        INSERT INTO "KORVA_GER.RECEBIMENTO_FATURA_WF" (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO)
        SELECT I, %2, 2, julianday('now', 'start of day'), 100, 100, 'P' FROM N;
        ANALYZE;
    )")
                 .arg(kTitulos)
                 .arg(kTitulo));
}

// Holds the database and the three objects the detail window works on, so that they are set up
// once and taken down in a fixed order. The members are declared in order of dependence: database,
// title query, data source, window.
struct Janela
{
    bench::BancoMemoria banco;
    // Reads banco, so it has to be declared after it; members are initialised in the order of
    // their declaration.
    sqlite3* db = banco.db;
    std::unique_ptr<Query> titulo;
    std::unique_ptr<DataSource> fonte;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe;

    Janela()
    {
        // The rows must be there before the title query opens, because Open() reads the title that
        // the window will show.
        seed(db);
        titulo = std::make_unique<Query>(&DataBase());
        // Uses the detail window's own SQL constant and not a copy, so the benchmark follows any
        // change to that query.
        titulo->SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
        titulo->CachedUpdates = true;
        // The parameter needs its value before Open(), as it picks the one title of the 20,000.
        titulo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(kTitulo);
        titulo->Open();
        fonte = std::make_unique<DataSource>(titulo.get());
        detalhe = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        // The window does not own the source, it gets a plain pointer, so the source must outlive
        // it.
        detalhe->setDS_Titulo_Receber(fonte.get());
        // The title is put into edit state last, once the query is open and the window is
        // connected to its source.
        titulo->Edit();
    }
    // The window goes first, then the source it points to, then the query under that source.
    // Written out, this order holds even if the members are rearranged; banco is destroyed after
    // this body has run.
    ~Janela()
    {
        detalhe.reset();
        fonte.reset();
        titulo.reset();
    }
};

// Measures showing a window that already exists: building it, opening the title and seeding happen
// once in Janela's constructor, before the loop.
void BM_DetalheTituloReceber(benchmark::State& state)
{
    Janela j;
    for (auto _ : state) {
        j.detalhe->show();
        // Handles the events that show() leaves in the queue, so that deferred filling and
        // painting count in the time and the history is complete when its rows are counted.
        QApplication::processEvents();
        const int recebimentos = j.detalhe->Q_Baixa->RecordCount();
        state.PauseTiming();
        // A window that shows quickly with part of the history would give a false time, so
        // anything but 2,000 rows ends the run.
        if (recebimentos != kRecebimentos)
            throw std::runtime_error("unexpected history rows " + std::to_string(recebimentos));
        // show() on a visible widget does nothing, so the window is hidden between rounds, and the
        // events this causes are handled while the timer is paused.
        j.detalhe->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // The rate counts receipts and not titles, since the length of the history is what the window
    // has to cope with here.
    state.SetItemsProcessed(state.iterations() * kRecebimentos);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// Five rounds on the same window: the first is its first showing, the other four show it again
// after hiding.
BENCHMARK(BM_DetalheTituloReceber)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The detail window is a widget, so the benchmark runs through the shared Qt entry.
int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
