// Saving a cheque received in a liquidation through the cheque dialog: the new cheque's defaults, the
// checks before it is posted (the agency, the species, and the duplicate check against 200,000
// registered post-dated cheques of the company) and its write in its own transaction. Aim: under 5 ms
// a cheque.
#include "dbserver/Server.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Goes into the seed SQL as its row count, so the size of the register is changed here alone.
constexpr int kCheques = 200000;

// Cheque I of the register: bank I % 20 (341 for 0), agency I % 500, account I % 7919, number I; every
// company 1. The liquidation settles title 1 (a million) through cheque type 2.
void seed(sqlite3* db)
{
    // The count is put in by replacing {N}, because printf('%04d') has digits after a percent sign
    // and QString::arg would take them for a place marker. The register keeps agencies as
    // four-digit text, so 29 is '0029', while the AGENCIA row has the number 29.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
            VALUES (1, 'DP', 'Duplicata'), (2, 'CH', 'Cheque');
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_CHEQUE) VALUES (1, 2);
        INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (10, 'Vendas', 1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Açougue Central');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, 'Cheque', 'C', 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA) VALUES (341, 29, 77);
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO,
            DATA_VENCIMENTO, VALOR)
        VALUES (1, 1, 1, 'NF1', 7, 10, 1, 1, julianday('now', '-10 days'), julianday('now', '+20 days'), 1000000);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < {N})
        INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA, NUMERO_CHEQUE, CODIGO_CLIENTE, VALOR)
        SELECT I, 1, CASE I % 20 WHEN 0 THEN 341 ELSE I % 20 END, printf('%04d', I % 500), printf('%06d', I % 7919), printf('%06d', I), I % 300, 100 FROM N;
        ANALYZE;
    )")
                              .replace(QStringLiteral("{N}"), QString::number(kCheques)));
}

// Holds everything the cheque dialog needs: the database, the data module, the liquidation window,
// the editor on the cheque payment type and the dialog itself. Each part is built on the ones
// declared before it, and the destructor takes them down in reverse.
struct Editor
{
    sqlite3* db = Server::Open(QStringLiteral(":memory:"));
    TDataModule_Library module;
    std::unique_ptr<TF_Liquidacao_Titulo> janela;
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe> editor;
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe_Cheque> dialogo;

    Editor()
    {
        seed(db);
        // The seed has already run on the raw handle. The module's Database then adopts that
        // handle, and the module is made global before the first window is created.
        module.Database1.AdoptHandle(db);
        setDataModule_Library(&module);
        janela = std::make_unique<TF_Liquidacao_Titulo>();
        F_Liquidacao_Titulo = janela.get();
        janela->FormShow();
        // List 2 is emptied and then given title 1, taking the place of a selection made in the
        // window. This has to be done before the editor is created for that selection.
        LimpaClausulaIn(2);
        InsereClausulaIn(2, 1);
        janela->AtualizaMoeda(1, 1);
        editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela.get());
        editor->FormShow();
        Query& tipos = *editor->Q_Transacao_Tipo_Baixa;
        if (!tipos.Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), 2))
            throw std::runtime_error("no cheque type");
        tipos.Edit();
        // The cheque type takes the whole value of title 1. The 200 cheques of 100 saved by the
        // benchmark add up to 20,000, well inside this amount.
        tipos.FieldByName(QStringLiteral("VALOR")).setAsFloat(1000000);
        tipos.Post();
        // The cheque query is closed, given the id of the type row just posted and opened again,
        // so it holds the cheques of that row. The id is read after Post, when tipos is still on
        // type 2.
        editor->Q_Transacao_Recebimento_Cheque->Close();
        editor->Q_Transacao_Recebimento_Cheque->ParamByName(QStringLiteral("id_transacao_tipo_baixa"))
            .setValue(tipos.FieldByName(QStringLiteral("ID_TRANSACAO_TIPO_BAIXA")).Value());
        editor->Q_Transacao_Recebimento_Cheque->Open();
        dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Cheque>(*editor);
        // The dialog works on the same query object that the benchmark fills, so Grava sees the
        // row being inserted without any copying.
        dialogo->MainTable = editor->Q_Transacao_Recebimento_Cheque;
    }
    // The dialog refers to the editor and the editor to the window, so they go in that order, and
    // the global pointer is cleared before its window is destroyed. The module outlives this body,
    // so its Database must release the handle before the connection is closed.
    ~Editor()
    {
        dialogo.reset();
        editor->close();
        editor.reset();
        F_Liquidacao_Titulo = nullptr;
        janela.reset();
        setDataModule_Library(nullptr);
        module.Database1.ReleaseHandle();
        sqlite3_close_v2(db);
    }
};

void BM_GravaCheque(benchmark::State& state)
{
    Editor e;
    Query& c = *e.editor->Q_Transacao_Recebimento_Cheque;
    int numero = 900000;
    for (auto _ : state) {
        // The whole cycle is timed: the insert with its defaults, the five fields as a user would
        // fill them, and Grava with its checks and its write.
        c.Insert();
        c.FieldByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(341);
        c.FieldByName(QStringLiteral("CODIGO_AGENCIA")).setAsString(QStringLiteral("0029"));
        c.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("365401"));
        // Numbers run from 900001 to 900200. The register stops at 200000 and its accounts at
        // 7918, so neither the number nor account 365401 matches a seeded cheque, and the
        // duplicate check has to come back empty each time.
        c.FieldByName(QStringLiteral("NUMERO_CHEQUE")).setAsString(QString::number(++numero));
        c.FieldByName(QStringLiteral("VALOR")).setAsFloat(100);
        e.dialogo->Grava();
    }
    // The saved cheques stay in the query, so after 200 passes it must hold 200. This catches a
    // cheque that Grava turned down without throwing, whose short time would flatter the result.
    const int gravados = c.RecordCount();
    if (gravados != int(state.iterations()))
        throw std::runtime_error("unexpected cheques " + std::to_string(gravados));
    state.SetItemsProcessed(state.iterations());
    state.counters["pico_MB"] = bench::peakRssMb();
}
// Fixed at 200 because the open query gains a row on each pass, which keeps its size the same from
// run to run.
BENCHMARK(BM_GravaCheque)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
