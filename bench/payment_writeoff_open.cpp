// "&Baixar" of 1,000 marked titles to the write-off dialog shown: the provisional transaction, one
// working line per title with its values, the lines reopened for the dialog and its show steps.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Also the number of working lines the dialog must open with, since the marking is expected to
// take in the whole list.
constexpr int kTitulos = 1000;

using bench::exec;

// One company paying in reais, 100 suppliers, 1,000 open titles due within 20 days before today with
// fines and late interest, a bank write-off type and the company's distribution accounts.
void seed(sqlite3* db)
{
    // Title 25, for example, belongs to supplier 26, fell due 5 days ago (25 % 20) and is worth
    // 125.5, with a fine of 2 and daily interest of 0.1. The titles are all in currency 1, the
    // national one, so no quotation is seeded. The accounts 201 and 202 must exist under the
    // numbers that the company's parameters name.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA)
        VALUES (201, 1, '411', 'Juros pagos', 1), (202, 1, '412', 'Descontos obtidos', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, PAG_ACRESCIMO1, PAG_DESCONTO1, PAG_ACRESCIMO1_MULTA,
            PAG_ACRESCIMO1_MORA, PAG_DESCONTO1_ABATIMENTO) VALUES (1, 201, 202, 1, 1, 1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Banco', 'B', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC)
        SELECT I, 'A', 'Fornecedor ' || I || ' Comércio de Gado', printf('%014d', I) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        SELECT I, 1, 1, 'NF' || I, 1 + I % 100, 1, 1, 'M', julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', '-' || (I % 20) || ' days'),
               julianday('now', 'start of day', '-' || (I % 20) || ' days'), 100 + I % 1000 + 0.5, 2, 0.1, 'A', 'KORVA'
          FROM N;
        ANALYZE;
    )").arg(kTitulos));
}

// The window is built once; each round searches and marks with the timer paused, then measures
// from IniciaBaixa() until the dialog's pending events are handled.
void BM_BaixarAteODialogo(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    {
        TF_Pagamento_Titulo_Novo janela;
        janela.FormShow();
        for (auto _ : state) {
            state.PauseTiming();
            janela.ComboBox1->setCurrentIndex(3);
            janela.ComboBox1Change();
            // Due dates go back 19 days at most, so a period of 30 days lists all the seeded
            // titles.
            janela.DateEdit1->setDate(QDate::currentDate().addDays(-30));
            janela.DateEdit2->setDate(QDate::currentDate());
            janela.b_executaClick();
            janela.MarcaSelecao(0);
            // Code 1 is the write-off type that seed() inserts. Setting the text from code moves
            // no focus, so the exit handler is called by hand, and it must run before
            // IniciaBaixa().
            janela.Edit2->setText(QStringLiteral("1"));
            janela.Edit2Exit();
            state.ResumeTiming();
            QElapsedTimer relogio;
            relogio.start();
            // The caller owns the returned dialog, which lets the round destroy it below while the
            // search window lives on.
            std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> dialogo = janela.IniciaBaixa();
            dialogo->show();
            // show() leaves work such as painting in the event queue; handling the queue here
            // brings that work into the measured time.
            QCoreApplication::processEvents();
            // Taken before the count and the printing, so the printed seconds leave both out. The
            // benchmark's own timer runs on until the pause.
            const double segundos = double(relogio.elapsed()) / 1000.0;
            // Read while the dialog is still open, because cancelling may change the lines; the
            // check itself waits until the dialog is gone.
            const int linhas = janela.Q_Pagamento_Titulo->RecordCount();
            std::printf("Baixar: %d títulos até o diálogo em %.2f s (Total %s)\n", linhas, segundos,
                        qPrintable(dialogo->Label9->text()));
            state.PauseTiming();
            // Leaves through the dialog's own cancel handler before destroying it, as a user
            // would, and outside the measured time.
            dialogo->B_CancelaClick();
            dialogo.reset();
            state.ResumeTiming();
            if (linhas != kTitulos)
                throw std::runtime_error("unexpected line count");
        }
    }
    // One item is one title brought into the dialog, so the rate reads as titles per second.
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// A single round, so the printed line and the reported time describe the same opening.
BENCHMARK(BM_BaixarAteODialogo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Search window and dialog are both widgets and need the Qt application in place before the
// benchmark runs.
int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
