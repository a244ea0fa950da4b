// The cancellation window's list over a period of 20,000 liquidations (each of two titles) among
// 40,000 of the year. Aim: the list with its totals under 1 s.
// "Cancelar Integral" of a 1,000-title liquidation posted through the package (one bank receipt per
// title on one movement with its undefined credit), printing off: the "-" journal row of every title
// and the package's undoing, committed, and the list read again. Aim: under 2 s.
#include "dbserver/ServerSession.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"
#include "Tamanho.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kTransacoes = 40000;
// The ceiling of the row check and the item count of the list benchmark. The seed gives slightly
// fewer rows, which is why the check accepts down to 18,000.
constexpr int kNoPeriodo = 20000;

// Rows both benchmarks need, inserted once into a fresh database because the keys are fixed. The
// session user must be the same MARIA who is linked to company 1, holds CANCELAR_LIQUIDACAO = 1
// and appears as USUARIO on the liquidations.
void base(sqlite3* db)
{
    sessionOf(db)->user = QStringLiteral("MARIA");
    // Here the owner and table form one quoted identifier with the dot inside it. SQL that goes
    // through Query, as in conta, writes them unquoted.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, UTILIZA_CAIXA_FINANCEIRA = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO) VALUES (1, 'MARIA', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA)
        VALUES (10, 1, '100', 'Caixa Loja', 'S');
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Banco', 'B', 1);
    )"));
}

// Transaction I on day I % 365 of the year before today (its second half is the period), two titles
// each; two in a hundred behind an offset receipt of payables, which the list leaves out.
void seedLista(sqlite3* db, const QDate& hoje)
{
    base(db);
    // %1 is 80,000 titles, %2 today's date and %3 40,000 transactions. In I % 365 the space after
    // the percent sign keeps QString::arg from taking it for a place marker. Titles 1 and 2 go to
    // transaction 1 and titles 3 and 4 to transaction 2, by (I + 1) / 2 in integers. The links to
    // payables fall on transactions 50, 100 and so on up to 40,000, which makes 800. ANALYZE comes
    // last so that the planner's statistics cover the loaded rows.
    bench::exec(db, QStringLiteral(R"(
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_CLIENTE, CODIGO_INDICE, VALOR, DATA_VENCIMENTO)
        SELECT I, 1, 1, 'NF' || I, I % 50, 1, 100 + I % 500, julianday('%2') FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3)
        INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO" (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,
            DATA, DATA_BAIXA, CODIGO_INDICE, TC_VALOR, USUARIO, ID_CAIXA_FECHAMENTO)
        SELECT I, 1, 10, julianday('%2', '-' || (I % 365) || ' days'), julianday('%2', '-' || (I % 365) || ' days'), 1, 1,
               'MARIA', CASE WHEN I % 3 = 0 THEN 1 END FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3 * 2)
        INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_RECEBER" (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO,
            SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, VALOR_LIQUIDADO)
        SELECT I, (I + 1) / 2, I, 100 + I % 500, 100 + I % 500, 100 + I % 500 FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3 / 50)
        INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, ORIGEM_LANCAMENTO)
        SELECT I, I, 'LTP' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3 / 50)
        INSERT INTO "KORVA_FIN.TRANSACAO_RECEBER_PAGAR" (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_RECEBIMENTO_FATURA)
        SELECT I * 50, I, I FROM N;
        ANALYZE;
    )")
                              .arg(kTransacoes * 2)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd")))
                              .arg(kTransacoes));
}

// Liquidation 1 of the titles (KORVA_BENCH_TITULOS, else 1,000), all by the bank type.
void seedCancela(sqlite3* db, const QDate& hoje, int titulos)
{
    base(db);
    bench::exec(db, QStringLiteral(R"(
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_CLIENTE, CODIGO_INDICE, VALOR, DATA_VENCIMENTO)
        SELECT I, 1, 1, 'NF' || I, 42, 1, 100, julianday('%2') FROM N;
        ANALYZE;
    )")
                              .arg(titulos)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd"))));
}

/// The editor's "&OK" on liquidation 1 of every title, committed.
void posta(sqlite3* db, const QDate& hoje, int titulos)
{
    // The payment type and its receipt both carry titles × 100, the sum of the net values: 100,000
    // for 1,000 titles, with 50 of the receipt marked as undefined credit. The ids are the same on
    // each call, so the benchmark posts again only after it has checked that the previous
    // liquidation was cancelled. Both dates are today, which is the one-day period the window is
    // opened with.
    bench::exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO" (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,
            DATA, DATA_BAIXA, CODIGO_INDICE, TC_VALOR, USUARIO) VALUES (1, 1, 10, julianday('%2'), julianday('%2'), 1, 1, 'MARIA');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_RECEBER" (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO,
            SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2)
        SELECT I, 1, I, 100, 100, 0, 0, 0, 0 FROM N;
        INSERT INTO "KORVA_FIN.TRANSACAO_TIPO_BAIXA" (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR,
            VALOR_TROCO_CHEQUE) VALUES (1, 1, 1, %1 * 100, 0);
        INSERT INTO "KORVA_FIN.TRANSACAO_RECEBIMENTO" (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, VALOR_CREDITO_INDEFINIDO) VALUES (1, 1, 10, 'DEP', 'DOC-1', %1 * 100, 50);
    )")
                              .arg(titulos)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd"))));
    // The rows above went in through the raw handle and the package runs through DataBase(), so
    // both must reach the same database. Validation comes before settlement, and the two share one
    // transaction.
    Database& banco = DataBase();
    banco.StartTransaction();
    for (const char* bloco : {"BEGIN korva_fin.pkg_transacao_liquidacao.valida_transacao_liquidacao(:id_transacao_liquidacao); END;",
                              "BEGIN korva_fin.pkg_transacao_liquidacao.liquidacao_titulos(:id_transacao_liquidacao, 1, 1, "
                              ":origem_lancamento); END;"}) {
        ParamList p;
        p.CreateParam(QStringLiteral("id_transacao_liquidacao")).setValue(1);
        // Only the settlement block names :origem_lancamento, so the parameter is created for that
        // block alone. It is passed as an empty QVariant.
        if (QByteArray(bloco).contains("liquidacao_titulos"))
            p.CreateParam(QStringLiteral("origem_lancamento")).setValue(QVariant());
        banco.Execute(QString::fromLatin1(bloco), p);
    }
    banco.Commit();
}

// Returns the first column of the first row, which suits COUNT(*) because it gives one row even on
// an empty table. It reads through DataBase(), the connection the window works on, rather than
// through the seed's handle.
qint64 conta(const char* sql)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromLatin1(sql));
    q.Open();
    return q.Fields(0).AsInteger();
}

// FormShow is called directly and before the dates are set, so the given period stands whatever
// the form puts in those fields. The list is not read here: callers press b_executa themselves,
// inside or outside the timed part as they need.
std::unique_ptr<TF_Cancelamento_Liquidacao_Titulo> abre(const QDate& inicio, const QDate& fim)
{
    auto janela = std::make_unique<TF_Cancelamento_Liquidacao_Titulo>();
    janela->FormShow();
    janela->DateEdit1->setDate(inicio);
    janela->DateEdit2->setDate(fim);
    return janela;
}

void BM_ListaDoPeriodo(benchmark::State& state)
{
    bench::BancoMemoria banco;
    const QDate hoje = QDate::currentDate();
    seedLista(banco.db, hoje);
    // Today and the 182 days before it cover I % 365 from 0 to 182. That holds 20,129 of the
    // 40,000 transactions, and 406 of these are multiples of 50 with a payables link, which leaves
    // 19,723.
    auto janela = abre(hoje.addDays(-182), hoje);
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // The one window is reused, so each pass reads the list and its totals again. Only this
        // click and the record count are timed, while printing and checking run with the timer
        // paused.
        janela->b_executaClick();
        const double segundos = double(relogio.elapsed()) / 1000.0;
        const int linhas = janela->Q_Transacao->RecordCount();
        state.PauseTiming();
        std::printf("Lista: %d transações do período em %.2f s (Total líquido %s)\n", linhas, segundos,
                    qPrintable(janela->lblTotalLiquido->text()));
        // A list that is too short or too long would make the time meaningless, so the run stops
        // instead of reporting it.
        if (linhas < kNoPeriodo * 9 / 10 || linhas > kNoPeriodo)
            throw std::runtime_error("unexpected rows " + std::to_string(linhas));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNoPeriodo);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// The iteration count is fixed, so the library does not choose it from the measured time.
BENCHMARK(BM_ListaDoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration needs a liquidation to cancel, so posting, opening the window and listing are
// redone with the timer paused. The timed part is the click on B_Cancelar_Integral, including the
// new reading of the list that it causes.
void BM_CancelamentoIntegral(benchmark::State& state)
{
    bench::BancoMemoria banco;
    const QDate hoje = QDate::currentDate();
    const int titulos = bench::titulos(1000);
    seedCancela(banco.db, hoje, titulos);
    for (auto _ : state) {
        state.PauseTiming();
        posta(banco.db, hoje, titulos);
        auto janela = abre(hoje, hoje);
        janela->b_executaClick();
        // Checked before timing: one listed row and an enabled button. If the button were
        // disabled, click() would do nothing and the pass would time an empty call.
        if (janela->Q_Transacao->RecordCount() != 1 || !janela->B_Cancelar_Integral->isEnabled())
            throw std::runtime_error("the liquidation is not listed for cancellation");
        auto dialogos = std::make_unique<ScriptedDialogs>();
        // The answer is queued before the click because the confirmation is asked inside it. The
        // check below expects exactly one dialog, so an extra message, such as an error, fails the
        // run and its text goes into the exception.
        dialogos->queue(DialogButton::Yes);
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        janela->B_Cancelar_Integral->click();
        const double segundos = double(relogio.elapsed()) / 1000.0;
        state.PauseTiming();
        const qint64 recebimentos = conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO");
        const qint64 menos = conta("SELECT COUNT(*) FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE TIPO = '-'");
        std::printf("Cancelamento integral: %d títulos em %.2f s (%lld linhas \"-\" no caixa)\n", titulos, segundos, menos);
        // A complete cancellation leaves no receipt, one "-" row per title (1,000 for 1,000
        // titles), an empty list and one dialog shown. All four are needed, since the time of a
        // partial undoing would say nothing.
        if (recebimentos != 0 || menos != titulos || janela->Q_Transacao->RecordCount() != 0 || dialogos->shownTexts().size() != 1)
            throw std::runtime_error("the liquidation was not cancelled: " + dialogos->shownTexts().join(u'|').toStdString());
        // The window goes first, so the scripted dialogs are still in place while it is destroyed.
        janela.reset();
        dialogos.reset();
        // Empties the journal so that the next pass counts only its own "-" rows. Left in place,
        // the second pass would count 2,000 for 1,000 titles and fail the check.
        bench::exec(banco.db, QStringLiteral("DELETE FROM \"KORVA_FIN.CAIXA_FINANCEIRA\""));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * titulos);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_CancelamentoIntegral)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The windows are Qt widgets and need an application object, so the benchmarks start through
    // runWithQt rather than BENCHMARK_MAIN.
    return bench::runWithQt(argc, argv);
}
