// The register of undefined credits listing the 20,000 credits of one account and month (every
// status ticked) among 60,000 credits of three accounts over three months; every credit of the
// account has a title receipt, every second one also a cheque movement and every fifth one a return,
// so that the pending value sums all three. Aim: the list with its value and pending sums under 1 s.
#include "credit-identification/TF_Identificacao_Credito.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Translation.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Seeds an in-memory SQLite database, drives the real register form against it and times one press
// of its execute button plus a pass over the resulting rows. The seed and the expected sums are
// built from the same constants, so the row count and both totals can be checked exactly after
// each run. One form and one database serve every iteration, since listing is repeated on
// unchanged data. Inside an iteration the timed part comes first; the cursor walk and the bare
// SQLite run follow with the benchmark's timer paused and are only printed for comparison.
constexpr int kPorConta = 20000;
// Two thirds of the credits are there to be filtered out. Ids above kPorConta must never meet both
// the account and the month of the filter, or the row check fails.
constexpr int kCreditos = 3 * kPorConta;

// Credits 1 to 20,000 lie on account 100 in the current month; the others on accounts 101 and 102 in
// that month or on account 100 one or two months back. Movement I carries credit I (200,00); every
// credit of account 100 has the title receipt I (net 100), for I % 2 = 0 the cheque movement I (net
// 50) and for I % 5 = 0 the return movement 1,000,000 + I (20).
void seed(sqlite3* db, const QDate& inicioMes)
{
    bench::exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, '3456', 'Centro', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
        VALUES (100, 1, 341, '3456', 1, '1000-1', 'Movimento', 'S', 1), (101, 1, 341, '3456', 1, '1001-1', 'Cobrança', 'S', 1),
               (102, 1, 341, '3456', 1, '1002-1', 'Aplicação', 'S', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (1, 'Crédito', 'C'), (2, 'Débito', 'D');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
        VALUES (1, 'Depósito', 1), (2, 'Devolução', 2);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Depósito', 'B', 1);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT I, 'Cliente ' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)
        SELECT I, CASE WHEN I <= %3 THEN 100 ELSE 100 + I % 3 END,
               julianday('%2', '-' || (CASE WHEN I <= %3 OR I % 3 <> 0 THEN 0 ELSE 1 + I % 2 END) || ' months',
                         (I % 28) || ' days'),
               1, 1, 'D' || I, 200, 'B', 1
          FROM N;
        INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR,
            ORIGEM, TIPO, CODIGO_CLIENTE, DATA_IDENTIFICACAO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1, 200, 'R', 'I',
               CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO % 4 = 0 THEN SEQUENCIAL_MOVIMENTO_BANCARIO % 50 + 1 END,
               CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO % 7 = 0 THEN DATA END
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO";
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1, DATA, 100, 100, 'KORVA'
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_CONTA_CORRENTE = 100;
        INSERT INTO "KORVA_FIN.CREDITO_IDENTIFICADO" (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO)
        SELECT ID_RECEBIMENTO_TITULO, ID_RECEBIMENTO_TITULO, ID_RECEBIMENTO_TITULO FROM "KORVA_FIN.RECEBIMENTO_TITULO";
        INSERT INTO "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO,
            VALOR_LIQUIDO, DATA)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1, 50, 50, DATA
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_CONTA_CORRENTE = 100 AND SEQUENCIAL_MOVIMENTO_BANCARIO % 2 = 0;
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
            CODIGO_ESPECIE_MOVIMENTO, VALOR, ORIGEM)
        SELECT 1000000 + SEQUENCIAL_MOVIMENTO_BANCARIO, 100, DATA, 2, 2, 20, 'R'
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_CONTA_CORRENTE = 100 AND SEQUENCIAL_MOVIMENTO_BANCARIO % 5 = 0;
        INSERT INTO "KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO" (ID_CREDITO_IDENTIFICADO_DEV, ID_CREDITO_INDEFINIDO,
            SEQUENCIAL_MOVIMENTO_BANCARIO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO - 1000000, SEQUENCIAL_MOVIMENTO_BANCARIO - 1000000, SEQUENCIAL_MOVIMENTO_BANCARIO
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > 1000000;
        ANALYZE;
    )")
                              .arg(kCreditos)
                              .arg(inicioMes.toString(QStringLiteral("yyyy-MM-dd")))
                              .arg(kPorConta));
}

// Prepares the database and the filter once, then lists, sums and verifies in each iteration. A
// wrong count or sum throws, so a fast but incorrect list cannot pass as a result.
void BM_RegistroCreditosIndefinidos(benchmark::State& state)
{
    // Read once, so the seeded dates and the filter agree even if midnight passes during the run.
    const QDate hoje = QDate::currentDate();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    // Filled before the form is built and declared outside the inner block, so it outlives the
    // form.
    bench::BancoMemoria banco;
    seed(banco.db, inicioMes);
    // 200,00 each, less 100,00 of title, 50,00 of cheque for every second and 20,00 of return for every fifth.
    const double valorEsperado = kPorConta * 200.0;
    // 2,000,000 less 10,000 cheques of 50 (500,000) and 4,000 returns of 20 (80,000) leaves
    // 1,420,000. The integer divisions are exact only while kPorConta is a multiple of 10.
    const double pendenteEsperado = kPorConta * 100.0 - kPorConta / 2 * 50.0 - kPorConta / 5 * 20.0;
    {
        TF_Identificacao_Credito registro;
        registro.FormShow();
        // This is the NUMERO_CONTA of account 100, not its key.
        registro.Edit2->setText(QStringLiteral("1000-1"));
        registro.AdrockDateTimeEdit1->setDate(inicioMes);
        // Last day of the month whatever its length: 1 February 2024 goes to 1 March, then back to
        // 29 February.
        registro.AdrockDateTimeEdit2->setDate(inicioMes.addMonths(1).addDays(-1));
        // Every seventh credit carries an identification date and the others none, so the list
        // must not be narrowed by status if all 20,000 are to appear.
        for (QCheckBox* c : {registro.cbPendentes, registro.cbIdentificados, registro.cbEstornados})
            c->setChecked(true);
        for (auto _ : state) {
            QElapsedTimer relogio;
            relogio.start();
            registro.b_executaClick();
            // Taken before the summing, so the listing can be told apart from the total in
            // "segundos".
            const double lista = double(relogio.elapsed()) / 1000.0;
            Query& q = *registro.Q_Identificao_Credito;
            // The sums read every row as a footer would, without moving the current credit.
            const int colValor = q.FieldNames().indexOf(QStringLiteral("VALOR"));
            // Column positions are looked up once, which keeps name searches out of the loop over
            // 20,000 rows.
            const int colPendente = q.FieldNames().indexOf(QStringLiteral("VL_PENDENTE"));
            double valor = 0;
            double pendente = 0;
            for (int linha = 0; linha < q.RecordCount(); ++linha) {
                valor += q.ValueAt(linha, colValor).toDouble();
                pendente += q.ValueAt(linha, colPendente).toDouble();
            }
            // Same clock as "lista", so this covers the listing and the sums together.
            const double segundos = double(relogio.elapsed()) / 1000.0;
            // The walk, the printing and the bare SQLite run below must not count towards the
            // benchmark's time.
            state.PauseTiming();
            // For comparison: every credit made current in turn (the reversal button follows each).
            QElapsedTimer passeio;
            passeio.start();
            // The body is empty because moving the cursor is itself the work measured. It leaves
            // the query at its end, so the row count and values are not taken from the current
            // row.
            for (q.First(); !q.Eof(); q.Next()) {
            }
            std::printf("Percorrer a lista linha a linha: %.3f s\n", double(passeio.elapsed()) / 1000.0);
            const int linhas = q.RecordCount();
            std::printf("Créditos: %d linhas, valor %.2f, pendente %.2f, em %.3f s (lista %.3f s; alvo < 1 s)\n", linhas, valor,
                        pendente, segundos, lista);
            // Rebuilds the statement as plain SQLite text, with the parameter values written in,
            // because stepAll is handed finished SQL strings and no parameters.
            QString sql = DataBase().translate(q.SQL.Text())->sql;
            for (int i = 0; i < q.Params.Count(); ++i) {
                const Param& p = q.Params.Items(i);
                // Dates are stored as julianday() numbers, which fall on .5 at midnight, while
                // Qt's day number is whole. For 2024-08-01 Qt gives 2460524 and the stored value
                // is 2460523.5.
                const QString texto = p.DataType == FieldType::Date || p.DataType == FieldType::DateTime
                                          ? QString::number(p.Value.toDate().toJulianDay() - 0.5, 'f', 1)
                                          : p.Value.toString();
                sql.replace(u':' + p.Name, texto);
            }
            std::printf("SQLite sozinho: %.3f s\n", bench::stepAll(banco.db, {sql.toStdString()}));
            // The timer has to be running again when the loop comes round.
            state.ResumeTiming();
            // Sums of doubles are compared within half a cent instead of for equality.
            if (linhas != kPorConta || std::abs(valor - valorEsperado) > 0.005 || std::abs(pendente - pendenteEsperado) > 0.005)
                throw std::runtime_error("unexpected credits or sums");
        }
    }
    // Lets the library report credits per second: three iterations count as 60,000 items.
    state.SetItemsProcessed(state.iterations() * kPorConta);
    // The peak is not reset in this function, so the memory used for seeding can be part of it.
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// A fixed count keeps the library from choosing its own number of repetitions.
BENCHMARK(BM_RegistroCreditosIndefinidos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt widgets need a QApplication before the first one is constructed, so the benchmarks are
    // started through this helper.
    return bench::runWithQt(argc, argv);
}
