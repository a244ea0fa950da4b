// The re-invoiced order's entry window over 100,000 orders of 1,000 clients (1,000,290 items): shown on
// an order of 300 items, from the header reopened to the window filled; and one item post on it, from
// the post to the item list reopened on the posted row (checks, price table, apply, reopen, locate).
// Aim: each under 0.2 s.
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// These counts fix the total the constructor checks: (100,000 - 1) x 10 items on the ordinary
// orders plus 300 on the measured one make 1,000,290.
constexpr int kPedidos = 100000;
// The order both benchmarks open. The bulk item insert skips it, so its items come only from the
// insert made for it. Its client is 1 + 50,000 % 1,000 = 1.
constexpr int kPedido = 50000;
constexpr int kItensPedido = 300;
constexpr int kItensOutros = 10;
constexpr int kClientes = 1000;
constexpr int kProdutos = 2000;

using bench::exec;

// Every order of client 1 + order % 1,000 and agent 1 in region 1, table 1, condition 1, species 1;
// items cycle through the products, every third counted in boxes. The client has open titles and
// post-dated cheques, so the credit box has something to add up.
void seed(sqlite3* db)
{
    // The chained arg calls fill %1 to %7 in order: clients, products, orders, clients again,
    // items per ordinary order, the measured order and its items. SQL remainders keep a space
    // after the percent sign (I % 7), or arg would take them for markers. Ordinary items get ids 1
    // to 1,000,000, with a gap at 499,991 to 500,000 where order 50,000 is skipped; its own items
    // start at 2,000,000, so the ids cannot collide. Each client ends up with 100 orders, 20
    // titles of 1,000 and 5 cheques of 500, far below the credit limit of 500,000.
    exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo Ltda');
        INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA, FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO,
            TABELA_PRECO_DESCENTRALIZADA, HABILITA_CRITERIO_FATURAMENTO) VALUES (1, 0, 'R', 0, 1);
        UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_TABELA_PRECO = 1, LIMITE_ITENS_PEDIDO = 500;
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS) VALUES (1, 'KORVA', 1);
        INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal');
        INSERT INTO "KORVA_FIN.REGIAO_VENDA" (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Oeste Paulista');
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (1, 1, 'Representações Vale', 'Vale');
        INSERT INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME, VENDA_PADRAO) VALUES (1, 1, 'Vale', 'N');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA)
        SELECT 1000 + I, 1000 + I, 'Açougue ' || I || ' Ltda', 'Açougue ' || I FROM N;
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA,
            SEQUENCIAL_SITUACAO_CLIENTE, LIMITE_CREDITO, LIMITE_PEDIDO)
        SELECT ID_ENTIDADE - 1000, ID_ENTIDADE, NOME, 1, 1, 500000, 100000 FROM "KORVA_VEN.ENTIDADE" WHERE ID_ENTIDADE > 1000;
        INSERT INTO "KORVA_FIN.CLIENTE_REPRESENTANTE" (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) SELECT CODIGO_CLIENTE, 1 FROM "KORVA_FIN.CLIENTE";
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, 'Venda', 'V');
        INSERT INTO "KORVA_VEN.TABELA_PRECO" (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 1, 'Tabela 1', 1);
        INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
            VALUES (1, 28, '28 dias');
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'Boleto');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2)
        INSERT INTO "KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, PESO_BRUTO, PESO_LIQUIDO,
            PERMITE_CARREGAR_PRODUCAO_DIA)
        SELECT I, 10000 + I, 'Produto ' || I, 13, 12, 1 FROM N;
        INSERT INTO "KORVA_VEN.ITEM_PRECO" (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
        SELECT 1, SEQUENCIAL_PRODUTO, 21.40, 18.50 FROM "KORVA_VEN.PRODUTO";
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3)
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,
            ID_ESPECIE_COBRANCA, SITUACAO, DATA_EMISSAO)
        SELECT I, I, 1, 1 + I % %4, 1, 1, 1, 1, 1, 1, 'A', julianday('now', 'start of day', '-' || (I % 90) || ' days') FROM N;
        WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %3 * %5 - 1)
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)
        SELECT I + 1, 1 + I / %5, 1 + I % %2, 5 + I % 7, 21.40, CASE WHEN I % 3 = 0 THEN 'U' ELSE 'P' END, 'B', 1
          FROM N WHERE 1 + I / %5 <> %6;
        WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %7 - 1)
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)
        SELECT 2000000 + I, %6, 1 + I, 5 + I % 7, 21.40, CASE WHEN I % 3 = 0 THEN 'U' ELSE 'P' END, 'B', 1 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR)
        SELECT I, 1, 1 + I % %4, 'T' || I, 1000 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000)
        INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_CLIENTE, VALOR)
        SELECT I, substr('000000' || I, -6), 1 + I % %4, 500 FROM N;
        ANALYZE;
    )")
                 .arg(kClientes)
                 .arg(kProdutos)
                 .arg(kPedidos)
                 .arg(kClientes)
                 .arg(kItensOutros)
                 .arg(kPedido)
                 .arg(kItensPedido));
}

// Keeps one seeded database and one wizard for a whole benchmark, so the million rows are built
// once and not per iteration. Member order matters: banco is declared first and so destroyed last,
// after the wizard whose queries use it.
struct Entrada
{
    bench::BancoMemoria banco;
    ScriptedDialogs dialogos;
    // A wizard without a return window, as the approval's "&Pedido" opens the order.
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;

    // Seeds through the raw SQLite handle, then counts the items through the program's own Query.
    // That proves the seed is complete and that DataBase() reaches the same data before anything
    // is timed.
    Entrada()
    {
        seed(banco.db);
        Query itens(&DataBase());
        itens.SQL.setText(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"));
        itens.Open();
        if (itens.Fields(0).AsInteger() != (kPedidos - 1) * kItensOutros + kItensPedido)
            throw std::runtime_error("items seeded: " + std::to_string(itens.Fields(0).AsInteger()));
        // Held by pointer so that it can be built here, after the seed. A plain member would be
        // constructed before the constructor's body runs, on tables still empty.
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(nullptr);
    }

    /// Opens the entry window on the order and runs dentro once it is shown; dentro closes nothing.
    void abre(const std::function<void(TF_DevolucaoDigitacaoPedido&)>& dentro)
    {
        Query& pedido = *assistente->Q_Pedido;
        // Closed first so that each call fetches the header again with the parameter set below,
        // instead of keeping the result of the previous iteration.
        pedido.Close();
        pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(kPedido);
        pedido.Open();
        TF_DevolucaoDigitacaoPedido janela(assistente.get(), assistente.get());
        // Queued before Abre, because Abre does not return until the window is closed; the
        // callback then runs from the event loop inside it. Both captures are references to things
        // that outlive that call, and having janela as context drops the callback if the window
        // goes first.
        QTimer::singleShot(0, &janela, [&janela, &dentro] {
            dentro(janela);
            // Ends the Abre call below, so dentro must have finished its work by the time it
            // returns.
            janela.B_Sair->Click();
        });
        janela.Abre(false);
    }
};

// Throws unless the list holds all 300 items, so a window that loaded nothing or only part of the
// order cannot yield a good-looking time.
void confere(const TF_DevolucaoDigitacaoPedido& janela)
{
    if (janela.Q_Item_Pedido->RecordCount() != kItensPedido)
        throw std::runtime_error("item list has " + std::to_string(janela.Q_Item_Pedido->RecordCount()));
}

// Each iteration reopens the header, builds a new window and shows it. The database and the wizard
// are made before the loop and stay out of the timing.
void BM_MostraPedido(benchmark::State& state)
{
    Entrada e;
    for (auto _ : state)
        e.abre([&state](TF_DevolucaoDigitacaoPedido& janela) {
            // The row check belongs to the benchmark and not to the window, so the clock stops
            // while it runs.
            state.PauseTiming();
            confere(janela);
            state.ResumeTiming();
        });
    // Counts order lines, 300 per window shown, whereas BM_PostaItem counts one per post; the two
    // items-per-second figures are not comparable.
    state.SetItemsProcessed(state.iterations() * kItensPedido);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// A fixed count also keeps the seeding to one run: without it the library would call the function
// several times to find a suitable number, building the database each time.
BENCHMARK(BM_MostraPedido)->Unit(benchmark::kMillisecond)->Iterations(5);

// The benchmark loop runs inside the callback of a single abre, so all the posts go to one open
// window and its opening is not counted.
void BM_PostaItem(benchmark::State& state)
{
    Entrada e;
    e.abre([&state](TF_DevolucaoDigitacaoPedido& janela) {
        Query& itens = *janela.Q_Item_Pedido;
        int n = 0;
        for (auto _ : state) {
            // The clock is stopped while the row is found and edited, leaving Post as the timed
            // step. Since 37 and 300 share no factor, items repeat only after 300 posts: n = 0
            // gives 2,000,000, n = 1 gives 2,000,037 and n = 9 gives 2,000,033.
            state.PauseTiming();
            // Items apart from each other, at a price above the table's minimum.
            const double item = 2000000 + (n * 37) % kItensPedido;
            // An edit still open is dropped before moving, so the only change written is the one
            // made below.
            if (itens.State() == dsEdit)
                itens.Cancel();
            // The result is not tested here. If the item were not found, the comparison after the
            // post would stop the run.
            itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
            itens.Edit();
            // Prices run from 19 to 23, above the seeded minimum of 18.50 and never equal to the
            // seeded 21.40, so each of the 20 posts really changes its row. n advances here, after
            // the item was chosen from its old value.
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(19 + (n++ % 5));
            state.ResumeTiming();
            itens.Post();
            state.PauseTiming();
            confere(janela);
            // The reopened list has to come back to the posted row. Comparing doubles for equality
            // is exact here, as the ids are whole numbers far below 2^53.
            if (itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat() != item)
                throw std::runtime_error("the posted item is not the current row");
            state.ResumeTiming();
        }
        // Leaves no edit pending when abre clicks B_Sair right after this callback.
        if (itens.State() == dsEdit)
            itens.Cancel();
    });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostaItem)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The benchmarks show real widgets, which need a Qt application object first, so BENCHMARK_MAIN
// would not do here.
int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
