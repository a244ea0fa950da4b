// 10,000 shipped boxes moved by ">>" in the box-transfer window: between two local orders, and from a
// local order to an order of the central database (copy and delete of each box). Aim: each under 3 s.
#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"

#include "ExecSql.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Each measured transfer gets a database of its own, with a second in-memory one attached as
// MASTER, because moving the boxes empties the origin order. Building the fixture seeds both
// databases, publishes the data module, opens the window and enters both orders; only the click
// that moves everything is timed. The target order alone decides the case: 2 stays local, 3 goes
// to the central database. List counts are checked before and after the move, and a wrong one
// throws; nothing here catches it, so the run ends.
constexpr int kCaixas = 10000;

using bench::exec;

// Local order 1 holds the boxes (two products); order 2 is local, order 3 central, both selling them.
void seed(sqlite3* db)
{
    // The client and the products go into both databases under the same keys, so the orders of
    // either side can refer to them.
    for (const char* banco : {"main", "MASTER"}) {
        exec(db, QStringLiteral(R"(
            INSERT INTO %1."KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Supermercado Boa Compra Ltda');
            INSERT INTO %1."KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)
              VALUES (1, 101, 'Picanha Bovina Resfriada'), (2, 102, 'Costela Bovina Congelada');)")
                     .arg(QLatin1String(banco)));
    }
    // Box 1 goes to item 12 with product 2, box 2 to item 11 with product 1, and so on: 5,000
    // boxes per item, each with its item's own product. The sequence is raised to 10,000, the
    // highest box id seeded.
    exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO) VALUES (1, 1, 'A'), (2, 1, 'A');
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)
          VALUES (11, 1, 1), (12, 1, 2), (21, 2, 1), (22, 2, 2);
        INSERT INTO MASTER."KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO) VALUES (3, 1, 'A');
        INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)
          VALUES (31, 3, 1), (32, 3, 2);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA,
            SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, LIBERADO)
        SELECT I, 11 + I % 2, 900000 + I, 1 + I % 2, 15 + I % 10, 1, 1 FROM N;
        UPDATE "SYS.SEQUENCES" SET LAST_VALUE = %1 WHERE NAME = 'KORVA_VEN.SQ_ITEM_PEDIDO_LOTE';
        ANALYZE;
    )").arg(kCaixas));
}

// Members are initialised in declaration order, so the connection is open before the constructor
// body attaches, seeds and adopts it.
struct Transferencia
{
    sqlite3* db = Server::Open(QStringLiteral(":memory:"));
    TDataModule_Library module;
    ScriptedDialogs dialogos;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> janela;

    explicit Transferencia(double destino)
    {
        // Must come before seed(), which writes to tables qualified with MASTER.
        Server::AttachMaster(db, QStringLiteral(":memory:"));
        seed(db);
        module.Database1.AdoptHandle(db);
        setDataModule_Library(&module);
        janela = std::make_unique<TF_ExportacaoProdutosExpedidos>();
        // Setting a value from code is followed by a direct call to the field's exit handler,
        // first for the origin and then for the destination.
        janela->nedtPedOrigem->setValue(1);
        janela->nedtPedOrigemExit();
        janela->Edt_ItemOrigemExit();
        janela->nedtPedDestino->setValue(destino);
        janela->nedtPedDestinoExit();
        janela->Edt_ItemDestinoExit();
        if (janela->Q_Origem->RecordCount() != kCaixas)
            throw std::runtime_error("origin list has " + std::to_string(janela->Q_Origem->RecordCount()));
    }
    ~Transferencia()
    {
        // The window goes first, while the data module and the connection are still in place.
        janela.reset();
        setDataModule_Library(nullptr);
        module.Database1.ReleaseHandle();
        sqlite3_close_v2(db);
    }

    void todas()
    {
        // The answer is queued beforehand because the confirmation is asked during the click.
        dialogos.queue(DialogButton::Yes);
        janela->btnOrigemDestinoTodosClick();
        if (janela->Q_Destino->RecordCount() != kCaixas || !janela->Q_Origem->IsEmpty())
            throw std::runtime_error("destination list has " + std::to_string(janela->Q_Destino->RecordCount()));
    }
};

void transfere(benchmark::State& state, double destino)
{
    for (auto _ : state) {
        // Building and destroying the fixture stay outside the clock. The timer is resumed at the
        // end because the loop expects it running when the iteration finishes.
        state.PauseTiming();
        auto t = std::make_unique<Transferencia>(destino);
        state.ResumeTiming();
        t->todas();
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCaixas);
}

void BM_LocalParaLocal(benchmark::State& state)
{
    transfere(state, 2);
}
BENCHMARK(BM_LocalParaLocal)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LocalParaRemoto(benchmark::State& state)
{
    transfere(state, 3);
}
BENCHMARK(BM_LocalParaRemoto)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // This helper forces the offscreen platform, whatever the environment says.
    return bench::runWithQt(argc, argv);
}
