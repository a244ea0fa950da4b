// The receivable-title register over 100,000 titles, 20,000 of them open and not yet due: the window
// shown to a filled grid (the default search), the search over every situation, and the CSV export of
// the 100,000 rows.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "Tamanho.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times the title register in three situations: window creation with its default search, a search
// over every situation, and a CSV export. Registro seeds the database but leaves the window to
// each benchmark, because the first one measures its creation. Wherever a window is made, the
// global pointer is set before its handlers run. confere then compares the query and the grid with
// the expected count. kTitulos comes from a function call at start-up, so the row counts and
// expected results are derived from it and not written as fixed numbers.
const int kTitulos = bench::titulos(100000);
// Must stay below kTitulos, since constants in a file are initialised in the order they are
// written. It equals the number of keys divisible by 5, also when kTitulos is not a multiple of 5.
const int kAbertosAVencer = kTitulos / 5;

using bench::exec;

// Two companies, species, ledger items, 2,000 clients with cities, agents, a collection species; of
// the titles every fifth is open and not yet due, every tenth open and past due, the rest received by
// one receipt. Every twentieth has a stored boleto, every fiftieth an inconsistency.
void seed(sqlite3* db)
{
    // Title 10 is due in 11 days and open, title 11 was due 12 days ago and is open, and title 12
    // was due 13 days ago and was received 12 days ago for 112.25. In each ten keys, those ending
    // in 0 and 5 are not yet due, 1 is past due and the other seven are received. Receipts are
    // copied from the titles with a DATA_BAIXA, so the titles go in first. Multiples of 20 and 50
    // are also multiples of 5, so all boletos and inconsistencies belong to titles not yet due.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)
        VALUES (1, 'Frigorífico Modelo Ltda', 1), (2, 'Frigorífico Filial Ltda', 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'KORVA', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
        VALUES (1, 'DP', 'Duplicata'), (2, 'NF', 'Nota fiscal');
        INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R');
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)
        VALUES (10, 'Venda de carne', 1, 1, 1), (11, 'Venda de couro', 1, 1, 1);
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Cobrança registrada', 'CO');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú S.A.');
        INSERT INTO "KORVA_FIN.CIDADE" (ID_CIDADE, NOME, UF) VALUES (1, 'Campo Grande', 'MS');
        INSERT INTO "KORVA_FIN.CEP" (CEP, ID_CIDADE) VALUES ('79000000', 1);
        INSERT INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) VALUES (1, 'Agente', 'Agente Um');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CEP)
        SELECT I, 'Cliente ' || I || ', Comércio de Carnes', 'Fantasia ' || I, printf('%014d', I), '79000000' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, CODIGO_EMPENHO, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
            ID_ESPECIE_COBRANCA, CODIGO_BANCO, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, DATA_BAIXA, VALOR_RECEBIDO, USUARIO_CRIACAO)
        SELECT I, 1 + I % 2, 1 + I % 2, 1 + I % 2000, 10 + I % 2, 'DP' || I, 1 + I % 2, 1, 'D', 1, 1, 341, 1,
               julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', CASE WHEN I % 5 = 0 THEN '+' ELSE '-' END || (1 + I % 300) || ' days'),
               julianday('now', 'start of day', CASE WHEN I % 5 = 0 THEN '+' ELSE '-' END || (1 + I % 300) || ' days'),
               100 + I % 1000 + 0.25, 2, 0.1,
               CASE WHEN I % 5 <> 0 AND I % 10 <> 1 THEN julianday('now', 'start of day', '-' || (I % 300) || ' days') END,
               CASE WHEN I % 5 <> 0 AND I % 10 <> 1 THEN 100 + I % 1000 + 0.25 END, 'KORVA'
          FROM N;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO)
        SELECT SEQUENCIAL_TITULO_RECEBER, DATA_BAIXA, VALOR, VALOR FROM "KORVA_FIN.TITULO_RECEBER" WHERE DATA_BAIXA IS NOT NULL;
        INSERT INTO "KORVA_FIN.TITULO_RECEBER_BOLETO" (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER)
        SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER FROM "KORVA_FIN.TITULO_RECEBER"
         WHERE SEQUENCIAL_TITULO_RECEBER % 20 = 0;
        INSERT INTO "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA" (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)
        SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, 'Sem carteira' FROM "KORVA_FIN.TITULO_RECEBER"
         WHERE SEQUENCIAL_TITULO_RECEBER % 50 = 0;
        ANALYZE;
    )").arg(kTitulos));
}

struct Registro
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    // Empty until a benchmark creates the window.
    std::unique_ptr<TF_Titulo_Receber_Novo> janela;

    Registro()
    {
        seed(db);
    }
    ~Registro()
    {
        // Closes the window while banco still holds the connection open.
        janela.reset();
    }
    // Checks the count twice, in the query and in the grid's model, so a query that was filled
    // without reaching the grid also fails. The message gives the grid's count.
    void confere(int esperados) const
    {
        const int linhas = janela->view_TituloReceber->model()->rowCount();
        if (janela->Q_Titulo_Receber->RecordCount() != esperados || linhas != esperados)
            throw std::runtime_error("unexpected row count " + std::to_string(linhas));
    }
};

// From creating the window to its grid filled with the open titles not yet due.
void BM_MostraRegistro(benchmark::State& state)
{
    Registro r;
    for (auto _ : state) {
        // Closes the window of an earlier iteration before the next is built, so two never exist
        // at once; on the first pass there is nothing to close.
        r.janela.reset();
        r.janela = std::make_unique<TF_Titulo_Receber_Novo>();
        // Set before FormShow, so code that reaches the window through the global finds the new
        // one.
        F_Titulo_Receber_Novo = r.janela.get();
        r.janela->FormShow();
        // No search is started here: the default one has to run while the window is created and
        // shown.
        r.confere(kAbertosAVencer);
    }
    state.SetItemsProcessed(state.iterations() * kAbertosAVencer);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_MostraRegistro)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TodasSituacoes(benchmark::State& state)
{
    Registro r;
    r.janela = std::make_unique<TF_Titulo_Receber_Novo>();
    F_Titulo_Receber_Novo = r.janela.get();
    // With both boxes checked the search must return every seeded title, past due and received
    // ones included, as the check against kTitulos shows.
    r.janela->CheckBox2->setChecked(true);
    r.janela->CheckBox3->setChecked(true);
    for (auto _ : state) {
        // FormShow is not called in this benchmark; the click alone fills the grid.
        r.janela->B_PesquisaClick();
        r.confere(kTitulos);
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_TodasSituacoes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportaCsv(benchmark::State& state)
{
    Registro r;
    r.janela = std::make_unique<TF_Titulo_Receber_Novo>();
    F_Titulo_Receber_Novo = r.janela.get();
    r.janela->CheckBox2->setChecked(true);
    r.janela->CheckBox3->setChecked(true);
    // The export writes what the search has listed, so the 100,000 rows are loaded here, outside
    // the timed loop.
    r.janela->B_PesquisaClick();
    QTemporaryDir pasta;
    // The path where the finished file is expected. The name queued for the dialog has no
    // extension, so the export has to add .csv itself.
    const QString arquivo = pasta.filePath(QStringLiteral("titulos.csv"));
    // Through "E&xportar", as a user exports: the file chosen and the closing message answered.
    ScriptedDialogs dialogos;
    for (auto _ : state) {
        // Both answers are queued before the click, in the order the export asks for them: first
        // the file name, then OK for the closing message.
        dialogos.queueFileName(pasta.filePath(QStringLiteral("titulos")));
        dialogos.queue(DialogButton::Ok);
        r.janela->b_exportarClick();
    }
    // The list must hold exactly this one text, so a different message or an additional one fails
    // the run. That fits the single iteration set below.
    if (dialogos.shownTexts() != QStringList{QStringLiteral("Arquivo gerado !")})
        throw std::runtime_error("export failed");
    state.SetItemsProcessed(state.iterations() * kTitulos);
    // Read while pasta still exists, since the folder and the file are deleted at the end of the
    // function.
    state.counters["MB"] = double(QFileInfo(arquivo).size()) / 1e6;
}
BENCHMARK(BM_ExportaCsv)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
