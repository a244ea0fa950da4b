// The credit register's analytic report of 5,000 credits written as PDF, as "&Imprime" prints it to a
// file: every credit has two identified titles, every second one a cheque movement and every fifth a
// return, so that each credit opens its three sub-lists and prints two or three blocks, and groups
// move to the next page whole. Aim: the PDF under 10 s.
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Rel_Identificacao_credito.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Fills an in-memory database with credits that each have something to print, lists them once in
// the register form and then times the report's print button with the printer pointed at a PDF in
// a temporary directory. The report options form is built on the register form, so the list must
// be loaded before anything is printed. Each iteration deletes the previous PDF, prints, checks
// that a file came out and, with the timer paused, prepares the report once more to show how much
// of the time goes into layout alone.
constexpr int kCreditos = 5000;

// Credit I lies on movement I of account 100 in the current month (1.000,00); titles 2I and 2I + 1
// (300,00 each) are received on that movement and linked to it; for I % 2 = 0 cheque I (100,00) moves
// on it; for I % 5 = 0 the return movement 1,000,000 + I (50,00) pays part of it back.
void seed(sqlite3* db, const QDate& inicioMes)
{
    // Ids are derived from each other: credit and movement share I, and a title's movement is its
    // id divided by 2 as integers, so titles 14 and 15 both lead back to movement 7. Credit 10
    // thus has titles 20 and 21, cheque 10 and return 1,000,010. Credits and titles are selected
    // from all movements, so the returns must be inserted after both. Only %1 and %2 are place
    // markers; the modulo signs have a space after them so that arg() leaves them alone.
    bench::exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, '3456', 'Centro', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
        VALUES (100, 1, 341, '3456', 1, '1000-1', 'Movimento', 'S', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (1, 'Crédito', 'C'), (2, 'Débito', 'D');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (1, 'Depósito', 1), (2, 'Devolução', 2);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Depósito', 'B', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT I, 'Cliente ' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)
        SELECT I, 100, julianday('%2', (I % 28) || ' days'), 1, 1, 'D' || I, 1000, 'B', 1 FROM N;
        INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR,
            ORIGEM, TIPO, DATA_IDENTIFICACAO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1, 1000, 'R', 'I', DATA
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO";
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,
            SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR)
        SELECT 2 * M.SEQUENCIAL_MOVIMENTO_BANCARIO + K.J, 1, 'T' || (2 * M.SEQUENCIAL_MOVIMENTO_BANCARIO + K.J),
               M.SEQUENCIAL_MOVIMENTO_BANCARIO % 50 + 1, 1, 1, M.DATA, M.DATA, 300
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" M, (SELECT 0 J UNION ALL SELECT 1) K;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO, DATA_CRIACAO)
        SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER / 2, SEQUENCIAL_TITULO_RECEBER, 1, DATA_EMISSAO, 300, 300,
               'KORVA', DATA_EMISSAO
          FROM "KORVA_FIN.TITULO_RECEBER";
        INSERT INTO "KORVA_FIN.CREDITO_IDENTIFICADO" (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO)
        SELECT ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, ID_RECEBIMENTO_TITULO FROM "KORVA_FIN.RECEBIMENTO_TITULO";
        INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_CLIENTE, VALOR, SEQUENCIAL_ESPECIE_TITULO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, 'CH' || SEQUENCIAL_MOVIMENTO_BANCARIO, 1, 100, 1
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO % 2 = 0;
        INSERT INTO "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO,
            VALOR_LIQUIDO, DATA)
        SELECT SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE, 1, 100, 100, julianday('%2') FROM "KORVA_FIN.CHEQUE_PRE";
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM)
        SELECT 1000000 + SEQUENCIAL_MOVIMENTO_BANCARIO, 100, DATA, 2, 2, 'DV' || SEQUENCIAL_MOVIMENTO_BANCARIO, 50, 'R'
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO % 5 = 0;
        INSERT INTO "KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO" (ID_CREDITO_IDENTIFICADO_DEV, ID_CREDITO_INDEFINIDO,
            SEQUENCIAL_MOVIMENTO_BANCARIO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO - 1000000, SEQUENCIAL_MOVIMENTO_BANCARIO - 1000000, SEQUENCIAL_MOVIMENTO_BANCARIO
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > 1000000;
        ANALYZE;
    )")
                              .arg(kCreditos)
                              .arg(inicioMes.toString(QStringLiteral("yyyy-MM-dd"))));
}

// Listing happens once, before the loop, so the benchmark's time holds the printing and not the
// query behind the register. The iterations can share the form because printing is repeated on the
// same list.
void BM_RelatorioAnaliticoPdf(benchmark::State& state)
{
    const QDate hoje = QDate::currentDate();
    // Both the seeded dates and the filter start from this day, so the data always falls in the
    // month asked for.
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    bench::BancoMemoria banco;
    seed(banco.db, inicioMes);
    // Removes the directory and the PDF in it when the function ends, also when a check throws.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("analitico.pdf"));
    {
        TF_Identificacao_Credito registro;
        registro.FormShow();
        registro.Edit2->setText(QStringLiteral("1000-1"));
        registro.AdrockDateTimeEdit1->setDate(inicioMes);
        // The seed puts movements at most 27 days after the first, so the last day of the month
        // takes them all in.
        registro.AdrockDateTimeEdit2->setDate(inicioMes.addMonths(1).addDays(-1));
        // All three are ticked so that no credit is left out because of its status.
        for (QCheckBox* c : {registro.cbPendentes, registro.cbIdentificados, registro.cbEstornados})
            c->setChecked(true);
        registro.b_executaClick();
        // A shorter list would make a shorter report and a flattering time, so the run stops here
        // unless all 5,000 credits are listed.
        if (registro.Q_Identificao_Credito->RecordCount() != kCreditos)
            throw std::runtime_error("unexpected credits");
        // "Analítico" and "&Imprime" on a printer that writes a PDF file.
        TF_Rel_Identificacao_credito opcoes(registro);
        // Has to be chosen before the button is pressed, as it selects the analytic form of the
        // report, the one with the sub-lists.
        opcoes.RbAnalitico->setChecked(true);
        opcoes.Printer().setOutputFormat(QPrinter::PdfFormat);
        // With an output file name set, QPrinter writes to that file instead of a physical
        // printer.
        opcoes.Printer().setOutputFileName(pdf);
        for (auto _ : state) {
            // Without this, a PDF left by the first iteration would satisfy the size check of the
            // second even if nothing had been printed.
            QFile::remove(pdf);
            QElapsedTimer relogio;
            relogio.start();
            // Goes through the button itself, so the time covers what a user waits for, from the
            // click until the handler returns.
            opcoes.B_Imprime->Click();
            const double segundos = double(relogio.elapsed()) / 1000.0;
            // The checks and the second preparation below stay out of the benchmark's time.
            state.PauseTiming();
            // QFileInfo gives size 0 for a missing file as well, so one test covers both a missing
            // and an empty PDF.
            if (QFileInfo(pdf).size() == 0)
                throw std::runtime_error("no PDF written");
            QElapsedTimer preparo;
            preparo.start();
            // Prepares the report again without printing it. The page count comes from this run,
            // and its time beside "segundos" hints at how much is layout and how much is writing
            // the PDF.
            const int paginas = opcoes.ppReport1()->Prepare().pageCount();
            // The size is divided as an integer, so a part of a kilobyte is dropped.
            std::printf("Relatório analítico: %d créditos, %d páginas, PDF de %lld KB em %.3f s (preparo sozinho %.3f s; "
                        "alvo < 10 s)\n",
                        kCreditos, paginas, QFileInfo(pdf).size() / 1024, segundos, double(preparo.elapsed()) / 1000.0);
            // Resumed before the iteration ends, because the library expects a running timer
            // there.
            state.ResumeTiming();
        }
    }
    // Counts credits, not pages: two iterations give 10,000 items for the rate per second.
    state.SetItemsProcessed(state.iterations() * kCreditos);
    // Read after the forms are gone, but a peak does not fall again, so it still shows what they
    // and the report needed.
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// Two iterations are enough to show whether the second print differs from the first.
BENCHMARK(BM_RelatorioAnaliticoPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // The forms and the printer need a running Qt application, so main hands over to the helper
    // and returns its exit code.
    return bench::runWithQt(argc, argv);
}
