// The payable-title register over 100,000 titles, 10,000 of them open and not yet due: the default
// search (open titles) and the search over all states, from the search button to a filled grid.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QApplication>
#include <QCheckBox>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "Tamanho.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// The count comes from a function call, so it is a run-time constant. The seed and the expected
// row counts are derived from it and must not repeat the literal.
const int kTitulos = bench::titulos(100000);
// Matches the seed's rule I % 10 = 0. Integer division gives exactly the number of multiples of
// ten up to kTitulos, so the expectation holds even for a count that is not a multiple of ten.
const int kAbertosAVencer = kTitulos / 10;

using bench::exec;

// Two companies, a foreign index with daily rates, species, suppliers, notes with sales orders;
// of the titles every tenth is open and not yet due, every tenth open and overdue, the rest settled
// by one payment through a bank movement. Every fifth title has an approval row and an electronic payment item.
void seed(sqlite3* db)
{
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
        WITH RECURSIVE D(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM D WHERE I < 400)
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
        SELECT 2, julianday('now', 'start of day', '-' || I || ' days'), 5 + I / 1000.0 FROM D;
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)
        VALUES (1, 'Frigorífico Modelo Ltda', 1), (2, 'Frigorífico Filial Ltda', 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'KORVA', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'NF', 'Nota fiscal'), (2, 'TIT', 'Título'), (3, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA'), (2, 'KORVA'), (3, 'KORVA');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú S.A.'), (237, 'Banco Bradesco S.A.');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CODIGO_BANCO)
        SELECT I, 'Fornecedor ' || I, 'Fantasia ' || I, 'J', printf('%014d', I), 237 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000)
        INSERT INTO "KORVA_VEN.ORDEM_VENDA" (NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE)
        SELECT I, 'FR' || I, 'CL' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000)
        INSERT INTO "KORVA_MAT.NOTA_ENTRADA" (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_NOTA)
        SELECT I, 1, 1 + I % 500, I FROM N;
        INSERT INTO "KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA" SELECT SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA
          FROM "KORVA_MAT.NOTA_ENTRADA";
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_FORNECEDOR, CODIGO_FAVORECIDO, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
            SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA,
            MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, CODIGO_BANCO, DATA_BAIXA, SITUACAO_APROVACAO,
            USUARIO_CRIACAO)
        SELECT I, 1 + I % 2, 1 + I % 2, 1 + I % 500, 1 + I % 500, 'NF' || I, 1 + I % 3, CASE WHEN I % 20 = 0 THEN 2 ELSE 1 END,
               'D', CASE WHEN I % 5 = 0 THEN 1 + I / 5 % 20000 END,
               julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', CASE I % 10 WHEN 0 THEN '+' ELSE '-' END || (1 + I % 300) || ' days'),
               julianday('now', 'start of day', CASE I % 10 WHEN 0 THEN '+' ELSE '-' END || (1 + I % 300) || ' days'),
               100 + I % 1000 + 0.25, 2, 0.1, 1, 'P', julianday('now', 'start of day', '+5 days'), 341,
               CASE WHEN I % 10 > 1 THEN julianday('now', 'start of day', '-' || (I % 300) || ' days') END,
               CASE I % 4 WHEN 0 THEN 'N' WHEN 1 THEN 'V' WHEN 2 THEN 'A' ELSE 'R' END, 'KORVA'
          FROM N;
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA) VALUES (1, 1, 341, 1234, '56789'), (2, 2, 237, 4321, '98765'), (3, 1, 237, 4321, '11223');
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
            ESPECIE, NUMERO_DOCUMENTO)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1 + SEQUENCIAL_TITULO_PAGAR % 3, DATA_BAIXA, VALOR,
               CASE WHEN SEQUENCIAL_TITULO_PAGAR % 2 = 0 THEN 'CHQ' ELSE 'TED' END, 'D' || SEQUENCIAL_TITULO_PAGAR
          FROM "KORVA_FIN.TITULO_PAGAR" WHERE DATA_BAIXA IS NOT NULL;
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,
            VALOR_LIQUIDO)
        SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR, VALOR
          FROM "KORVA_FIN.TITULO_PAGAR" WHERE DATA_BAIXA IS NOT NULL;
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_APROVACAO" (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)
        SELECT SEQUENCIAL_TITULO_PAGAR, 'V', 'KORVA', DATA_EMISSAO FROM "KORVA_FIN.TITULO_PAGAR"
         WHERE SEQUENCIAL_TITULO_PAGAR % 5 = 0;
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1, SEQUENCIAL_TITULO_PAGAR FROM "KORVA_FIN.TITULO_PAGAR"
         WHERE SEQUENCIAL_TITULO_PAGAR % 5 = 0;
        ANALYZE;
    )").arg(kTitulos));
}

// Fixture holding a seeded database and a register window on it. Each benchmark builds its own, so
// a search does not inherit the window state of another one.
struct Registro
{
    // The member order matters: db is initialised from banco and must follow it, and banco, being
    // first, is destroyed last.
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    // Held by pointer because the window may be created only after seeding. A plain member would
    // be constructed before the constructor's body runs.
    std::unique_ptr<TF_Titulo_Pagar> janela;

    Registro()
    {
        seed(db);
        janela = std::make_unique<TF_Titulo_Pagar>();
        // The global borrows the window; janela remains the owner.
        F_Titulo_Pagar = janela.get();
    }
    ~Registro()
    {
        // Destroys the window explicitly while the database it was opened on still exists.
        janela.reset();
    }
};

void pesquisa(benchmark::State& state, bool todos, int esperados)
{
    Registro r;
    r.janela->CheckBox1->setChecked(true);
    r.janela->CheckBox2->setChecked(todos);
    r.janela->CheckBox3->setChecked(todos);
    for (auto _ : state) {
        // The button's handler is called directly, so no event loop is needed to start the search.
        r.janela->B_PesquisaClick();
        // Counts the rows on the grid's side as well. The record count of the query alone would
        // not show that the grid's model followed it.
        const int linhas = r.janela->DBGrid1->model()->rowCount();
        if (r.janela->Q_TituloPagar->RecordCount() != esperados || linhas != esperados)
            throw std::runtime_error("unexpected row count " + std::to_string(linhas));
    }
    // Counts delivered rows, which makes the two searches comparable per row although one returns
    // ten times as many.
    state.SetItemsProcessed(state.iterations() * esperados);
    // Read while the fixture is still alive, with database, query and grid in place.
    state.counters["pico_MB"] = bench::peakRssMb();
}

void BM_PesquisaPadrao(benchmark::State& state)
{
    pesquisa(state, false, kAbertosAVencer);
}
// A single pass measures the first search on a fresh window; further passes would mix in repeated
// searches over data already read.
BENCHMARK(BM_PesquisaPadrao)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PesquisaTodos(benchmark::State& state)
{
    // No title is filtered out here, so the expected count is the whole seeded table.
    pesquisa(state, true, kTitulos);
}
BENCHMARK(BM_PesquisaTodos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
