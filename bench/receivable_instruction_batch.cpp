// The batch of collection instructions over 100,000 open receivable titles: a "Contendo" search of
// the title list, the list rebuilt with 1,000 pending titles hidden, and 1,000 instructions confirmed
// in one transaction. Aims: each under 1 s.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times three steps of the collection-instruction window over a freshly seeded database. Lote is
// the shared fixture: it fills the database, sets the company, then opens the window and enters
// instruction 10, in that order. The benchmarks drive the window through its own click handlers
// and read the outcome from its queries, Q_Titulo for the title list and Q_Instrucao for the
// pending one. The last step is checked in the instruction table itself. A wrong count throws,
// which stops the run before a time for the wrong work is reported.
constexpr int kTitulos = 100000;
// Title keys run from 1 without gaps, so this count is also the highest key that pendentes
// searches for.
constexpr int kPendentes = 1000;

using bench::exec;

// One company, 2,000 clients, a protest instruction without complement; every title open.
void seed(sqlite3* db)
{
    // Title 4500 gets client 1 + 500 = 501, is due in 1 day (4500 % 300 is 0) and is worth 100 +
    // 500 + 0.25 = 600.25. The due date is at least one day ahead, so no title starts overdue.
    // Keep the space after % in the SQL remainders: QString::arg would take a percent sign
    // followed directly by a digit for a place marker.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata');
        INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO,
            TIPO_COMPLEMENTO) VALUES (10, 'Protestar', 'N', 0, 'V');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT I, 'CLIENTE ' || I || ' COMERCIO DE CARNES' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
        SELECT I, 1, 1, 1 + I % 2000, 'DP' || I, 1, 1, 'D', 1, julianday('now', 'start of day', '-30 days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'), 100 + I % 1000 + 0.25
          FROM N;
        ANALYZE;
    )").arg(kTitulos));
}

struct Lote
{
    // Declared first because db is read from it, and because members are destroyed in reverse
    // order, which keeps the connection alive until the window is gone.
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    std::unique_ptr<TF_Instrucao_Titulo> janela;
    ScriptedDialogs dialogos;

    Lote()
    {
        seed(db);
        // Company 1 is the one seeded; it is set on the module's connection before the window is
        // created and starts querying.
        banco.modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
        janela = std::make_unique<TF_Instrucao_Titulo>();
        // The global is a plain pointer to the window; janela keeps the ownership.
        F_Instrucao_Titulo = janela.get();
        janela->FormShow();
        janela->Edit_Instrucao->setText(QStringLiteral("10"));
        // Setting the text from code moves no focus, so the exit handler is called by hand.
        janela->Edit_InstrucaoExit();
    }
    ~Lote()
    {
        // dialogos is declared after janela and would be destroyed before it, so the window is
        // closed here while the scripted dialogs still exist.
        janela.reset();
    }

    void pesquisa(const QString& campo, const QString& operador, const QString& texto)
    {
        janela->ComboBox1->setCurrentText(campo);
        janela->ComboBox2->setCurrentText(operador);
        janela->Word_Search->setText(texto);
        janela->B_PesquisaClick();
    }

    // The first 1,000 titles selected and added through "&Adiciona" with one dialog answered OK.
    void pendentes()
    {
        // Keys 1 to 1,000 are the whole result, so selecting everything in the list selects
        // exactly kPendentes titles.
        pesquisa(QStringLiteral("Chave"), QStringLiteral("<="), QString::number(kPendentes));
        janela->b_selecionaClick();
        // b_adicionaClick does not return while its modal dialog is open, so the answer has to
        // come from a timer that fires inside the dialog's own event loop. It must be started
        // before the click.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto* d = qobject_cast<TF_Instrucao_Titulo_Detalhe*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is active and visible do nothing, and the next one
            // tries again 5 ms later.
            if (!d || !d->isVisible())
                return;
            // Stopped before the click, so no later tick can press OK a second time; deleteLater
            // lets the running callback finish before the timer is freed.
            poll->stop();
            poll->deleteLater();
            d->B_OK->Click();
        });
        poll->start();
        janela->b_adicionaClick();
        if (janela->Q_Instrucao->RecordCount() != kPendentes)
            throw std::runtime_error("pending list has " + std::to_string(janela->Q_Instrucao->RecordCount()));
        // This replaces the key search. With the filter up to 1,000 still in place, a rebuilt list
        // would cover only titles that are now pending.
        pesquisa(QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    }
};

void BM_PesquisaContendo(benchmark::State& state)
{
    Lote l;
    int linhas = 0;
    for (auto _ : state) {
        l.pesquisa(QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QStringLiteral("CLIENTE 12"));
        // Kept after the loop for the check: 1 + 10 + 100 = 111 matching clients with 50 titles
        // each make 5,550 rows.
        linhas = l.janela->Q_Titulo->RecordCount();
    }
    // Clients 12, 120-129 and 1200-1299 hold 1/2000 of the titles each.
    if (linhas != 111 * kTitulos / 2000)
        throw std::runtime_error("unexpected rows " + std::to_string(linhas));
    // The rate counts the titles searched through, not the 5,550 rows found.
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["linhas"] = linhas;
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_PesquisaContendo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReconstroiComPendentes(benchmark::State& state)
{
    Lote l;
    // Run once outside the loop, so only the rebuild is timed.
    l.pendentes();
    for (auto _ : state)
        l.janela->Montar_SQL_Titulo();
    // The 1,000 pending titles must be missing from the list: 100,000 - 1,000 = 99,000 rows.
    if (l.janela->Q_Titulo->RecordCount() != kTitulos - kPendentes)
        throw std::runtime_error("unexpected rows " + std::to_string(l.janela->Q_Titulo->RecordCount()));
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_ReconstroiComPendentes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Confirma(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Confirming uses up the pending list, so each iteration gets a new database and window,
        // built while the clock is stopped.
        auto l = std::make_unique<Lote>();
        l->pendentes();
        // The OK is queued before the click, because confirming asks for it before it returns.
        l->dialogos.queue(DialogButton::Ok);
        state.ResumeTiming();
        l->janela->b_confirmarClick();
        state.PauseTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(l->db, "SELECT COUNT(*) FROM \"KORVA_FIN.INSTRUCAO_TITULO\"", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        // The seeding writes no instructions, so the table must hold exactly one row for each
        // pending title.
        if (n != kPendentes)
            throw std::runtime_error("instructions written " + std::to_string(n));
        // Closing the window and its database here keeps their cost out of the timing.
        l.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPendentes);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_Confirma)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
