// The batch cheque window over 100,000 unnumbered cheque movements: opening it (the work table filled)
// and showing one account's batch; then a print run of 1,000 cheques answered "Sim" to the fronts, the
// backs and the copies, every job written to a text file.
#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"
#include "platform/textprint/TextFileWriter.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Both benchmarks seed a fresh database, since the print run uses up the batch it is given.
// Opening the window and showing the batch is measured as a whole, with the two stages printed
// apart. The print run prepares the window untimed, then times one click that asks several
// questions and opens a modal number window; the answers are queued and a timer is armed
// beforehand, because the click does not return until all is done. Printed documents are diverted
// to text files in a temporary folder. A wrong batch size or job count throws and ends the run.
constexpr int kMovimentos = 100000;
// Serves both as the size of account 700's batch in the seed and as the figure the windows are
// checked against.
constexpr int kLote = 1000;

using bench::exec;

// Company 1, bank 7 with three cheques of 80 columns to a sheet, 100 accounts; account 700 holds 1,000
// unnumbered cheques each paying one title, the others share the rest.
void seed(sqlite3* db)
{
    // Movements 1 to 1,000 go to account 700; the other 99,000 spread evenly over 701 to 799,
    // 1,000 on each. Title and payment repeat the movement's value formula, so the three amounts
    // agree: number 1 is 101.25 in all of them. Changing the formula in one place would leave
    // cheques that differ from what they pay.
    exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (1, 'Frigorífico Modelo Ltda', 'Sorriso');
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (1, 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, LARGURA, QUANTIDADE_CHEQUES,
            QUANTIDADE_LINHAS, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1,
            LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO)
        VALUES (7, 'Banco Sete', 700, 80, 3, 12, 1, 1, 58, 3, 2, 4, 1, 6, 4, 8, 30, 8, 74);
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NOME) VALUES (7, 1234, 70, 'Centro');
        WITH RECURSIVE N(I) AS (SELECT 700 UNION ALL SELECT I + 1 FROM N WHERE I < 799)
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME_CONTA)
        SELECT I, 1, 7, 1234, CAST(55000 + I AS TEXT), 70, 'Conta ' || I FROM N;
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL) VALUES (1, 'A', 'Cooperativa do Vale');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL)
        SELECT I, CASE WHEN I <= %2 THEN 700 ELSE 701 + I % 99 END, julianday('2024-03-05'), 100 + I % 977 + 0.25,
               'CHE', '-', 'Fornecedor ' || I || ' Comércio de Gado' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,
            SEQUENCIAL_ESPECIE_TITULO, VALOR, ORIGEM)
        SELECT I, 1, 'NF' || I, 1, 1, 100 + I % 977 + 0.25, 'M' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2)
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO)
        SELECT I, I, 100 + I % 977 + 0.25, 100 + I % 977 + 0.25 FROM N;
        ANALYZE;
    )").arg(kMovimentos).arg(kLote));
}

// The member banco comes first, so the connection is open when db copies its pointer; its
// destructor does all the closing. Declare this object before any window, so that the windows are
// destroyed while the database is still open.
struct Banco
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    Banco()
    {
        seed(db);
    }
    ~Banco()
    {
    }
};

void mostraLote(TF_Impressao_Cheque_Pemarol& janela)
{
    // Seven is the only bank seeded, and its row names account 700. The exit handler runs before
    // the button, as it would when the user leaves the field.
    janela.AdrockSpinEdit1->setValue(7);
    janela.AdrockSpinEdit1Exit();
    janela.b_executaClick();
}

void BM_AbreJanela(benchmark::State& state)
{
    Banco banco;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        TF_Impressao_Cheque_Pemarol janela;
        const double abertura = double(relogio.elapsed()) / 1000.0;
        mostraLote(janela);
        // Counted from the same start as the opening, so it includes it: an opening of 1.20 s and
        // 0.30 s to show the batch print as 1.20 and 1.50.
        const double segundos = double(relogio.elapsed()) / 1000.0;
        std::printf("Janela: %d movimentos na tabela de trabalho em %.2f s; lote de %d cheques mostrado em %.2f s\n",
                    kMovimentos, abertura, janela.LinhasLote(), segundos);
        if (janela.LinhasLote() != kLote)
            throw std::runtime_error("unexpected batch size");
    }
    state.SetItemsProcessed(state.iterations() * kMovimentos);
    // The peak is not reset here, so it covers the seeding too, and in the second benchmark
    // whatever ran before it in the process.
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
BENCHMARK(BM_AbreJanela)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExecucaoMilCheques(benchmark::State& state)
{
    Banco banco;
    QTemporaryDir pasta;
    // Set before the window is created, so that the station settings come from this temporary
    // file.
    qputenv("KORVA_ESTACAO_INI", pasta.filePath(QStringLiteral("estacao.ini")).toLocal8Bit());
    {
        // The inner block matters: QSettings writes its pending values to disk when destroyed, so
        // the file is complete before the window is built.
        QSettings ini(pasta.filePath(QStringLiteral("estacao.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("cheques/pasta"), pasta.path());
        ini.setValue(QStringLiteral("portas/LPT1"), pasta.filePath(QStringLiteral("lpt1.prn")));
    }
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        TF_Impressao_Cheque_Pemarol janela;
        mostraLote(janela);
        janela.E_Inicial->setValue(5001);
        int trabalho = 0;
        // Each document becomes job-1.txt, job-2.txt and so on, and the counter is checked after
        // the click.
        janela.RDprint.Destino = [&](const TextDocument& d) {
            TextFileWriter::write(d, pasta.filePath(QStringLiteral("job-%1.txt").arg(++trabalho)), {});
        };
        // Answers are used in the order the questions come: three times yes, then no. A new
        // question in the print run needs its answer inserted at the right place.
        for (DialogButton b : {DialogButton::Yes, DialogButton::Yes, DialogButton::Yes, DialogButton::No})
            dialogs.queue(b);
        QTimer numero;
        numero.setInterval(1);
        // The click blocks inside the number window, so this timer, ticking in that window's event
        // loop, has to fill it in. Ticks that find no such window do nothing. It stops before
        // confirming, so it answers one window per run.
        QObject::connect(&numero, &QTimer::timeout, [&numero] {
            if (auto* d = qobject_cast<TF_Impressao_Cheque_Pemarol_Numero*>(QApplication::activeModalWidget())) {
                numero.stop();
                d->SpinEdit1->setValue(1);
                d->B_OKClick();
            }
        });
        numero.start();
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        janela.B_PrintClick();
        // Covers the click alone, while the benchmark's own time also includes the printed line
        // and the window's destruction.
        const double segundos = double(relogio.elapsed()) / 1000.0;
        std::printf("Execução: %d cheques (frentes, versos e cópias em arquivos de texto) em %.2f s; %d trabalhos\n",
                    kLote, segundos, trabalho);
        // The run must give exactly two documents and leave no cheque in the batch.
        if (trabalho != 2 || janela.LinhasLote() != 0)
            throw std::runtime_error("unexpected run");
    }
    state.SetItemsProcessed(state.iterations() * kLote);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
    // The folder holding the settings file is deleted on return, so the variable must not outlive
    // it.
    qunsetenv("KORVA_ESTACAO_INI");
}
BENCHMARK(BM_ExecucaoMilCheques)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
