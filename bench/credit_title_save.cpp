// "&Grava" of the identification by title: 500 allocated credits of 100,02 pay one title of 50.000,00
// with an addition of 10,00, among 20,000 older credits already identified by their own receipts.
// Each credit gets its receipt, its link and its identification date in one transaction.
// Aim: the save under 1 s.
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Plays the whole identification by title through the forms and times only the save at its end.
// Saving uses up the credits, so each iteration builds a new database and new forms with the timer
// paused: seed, list today's credits, pick the title, set its addition, allocate all the credits.
// After the click the receipts are read back from the database and compared with what was
// allocated. The order of the form calls matters, since each step works on what the one before it
// loaded.
constexpr int kAlocados = 500;
// Ballast: these rows make the receipt, link and credit tables large, so a save that scans them
// shows up in the time.
constexpr int kAntigos = 20000;

// Credits 1 to 500 lie on account 100 today (100,02 each); credits 501 on are last year's, each with a
// receipt of its whole value on title 1,000,000 + I and its link. Title 1 is the one paid.
void seed(sqlite3* db, const QDate& hoje)
{
    // The amounts close exactly: 500 x 100.02 = 50,010 = 50,000 + 10. Movement 500 only lends its
    // row to produce title 1, whose number is therefore NF500; movements 501 to 20,500 give titles
    // 1,000,501 and up. Old credits get an identification date and the first 500 keep NULL. The
    // sequences are moved to 10,000,000 so that ids drawn by the save cannot collide with the
    // seeded ones, which end at 20,500.
    bench::exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, '3456', 'Centro', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
        VALUES (100, 1, 341, '3456', 1, '1000-1', 'Movimento', 'S', 1);
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Depósito');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Depósito', 'B', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata');
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Açougue Central');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
            DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)
        SELECT I, 100, julianday('%2', CASE WHEN I <= %3 THEN '0 days' ELSE '-1 years' END), 1, 'D' || I,
               CASE WHEN I <= %3 THEN 100.02 ELSE 80 END, 'B', 1
          FROM N;
        INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR,
            ORIGEM, TIPO, DATA_IDENTIFICACAO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1, VALOR, 'M', 'I',
               CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO > %3 THEN DATA END
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO";
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
        SELECT CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO = %3 THEN 1 ELSE 1000000 + SEQUENCIAL_MOVIMENTO_BANCARIO END, 1, 1,
               'NF' || SEQUENCIAL_MOVIMENTO_BANCARIO, 1, 1, 1, julianday('%2', '-13 months'), julianday('%2', '+10 days'),
               julianday('%2', '+10 days'), CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO = %3 THEN 50000 ELSE 80 END
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO >= %3;
        INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,
            CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_MOVIMENTO_BANCARIO, 1000000 + SEQUENCIAL_MOVIMENTO_BANCARIO, 1, DATA, 80, 80
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > %3;
        INSERT INTO "KORVA_FIN.CREDITO_IDENTIFICADO" (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO)
        SELECT ID_RECEBIMENTO_TITULO, ID_RECEBIMENTO_TITULO, ID_RECEBIMENTO_TITULO FROM "KORVA_FIN.RECEBIMENTO_TITULO";
        UPDATE "SYS.SEQUENCES" SET LAST_VALUE = 10000000 WHERE NAME IN ('KORVA_FIN.SQ_RECEB_TITULO', 'KORVA_FIN.SQ_CREDITO_IDENTIFICADO');
        ANALYZE;
    )")
                              .arg(kAlocados + kAntigos)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd")))
                              .arg(kAlocados));
}

// Does its own timing with a QElapsedTimer around the click, so the printed figure covers the save
// alone, apart from the benchmark's total.
void BM_GravaIdentificacaoPorTitulo(benchmark::State& state)
{
    const QDate hoje = QDate::currentDate();
    for (auto _ : state) {
        state.PauseTiming();
        // Local to the iteration, because a second save on the same data would find the credits
        // already identified. Declared before the forms, it is destroyed after them.
        bench::BancoMemoria banco;
        seed(banco.db, hoje);
        Query permissao(&banco.modulo.Database1);
        // Sent through Query and not with the seed, as it is written in the application's dialect:
        // plain SQLite would read KORVA as an attached schema and does not know USER. It links the
        // connected user to company 1.
        permissao.SQL.setText(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (USER, 1)"));
        permissao.ExecSQL();
        TF_Identificacao_Credito registro;
        registro.FormShow();
        TF_Identificacao_Credito_Por_Titulo janela(registro);
        janela.FormShow();
        janela.Edit1->setText(QStringLiteral("1000-1"));
        // Both ends of the period are today, which keeps last year's 20,000 credits out of the
        // list.
        janela.AdrockDateTimeEdit3->setDate(hoje);
        janela.AdrockDateTimeEdit4->setDate(hoje);
        janela.setData_Base(hoje);
        janela.b_executaClick();
        // The title's key, not its number, which is NF500.
        janela.edPesquisa->setText(QStringLiteral("1"));
        janela.b_baixarClick();
        // The addition of 10,00 as the title's settlement dialog hands it over.
        janela.acrescimo1 = 10;
        // The net value must follow the addition by hand here, in both fields: 50,000 + 10 =
        // 50,010, just what the 500 credits add up to.
        janela.valor_liquido = janela.valor_liquido_titulo = janela.valor_bruto + 10;
        // The selection comes first, as the button below allocates the selected credits.
        janela.DBGrid1->View()->selectAll();
        janela.btnAdicionaClick();
        // Makes sure the save has the full 500 credits to work on; with fewer, the time would mean
        // nothing.
        if (janela.qryCredito->RecordCount() != kAlocados)
            throw std::runtime_error("credits not allocated");
        state.ResumeTiming();

        QElapsedTimer relogio;
        relogio.start();
        janela.SpeedButton3Click();
        const double segundos = double(relogio.elapsed()) / 1000.0;

        // Reading back and checking are not part of the save.
        state.PauseTiming();
        Query conta(&banco.modulo.Database1);
        // Old receipts belong to titles above 1,000,000, so this filter counts only what the save
        // has just written.
        conta.SQL.setText(QStringLiteral("SELECT COUNT(*), SUM(ACRESCIMO1) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
        conta.Open();
        const int recebimentos = static_cast<int>(conta.Fields(0).AsInteger());
        const double acrescimos = conta.Fields(1).AsFloat();
        std::printf("\"&Grava\": %d recebimentos, acréscimos %.2f, em %.3f s (alvo < 1 s)\n", recebimentos, acrescimos, segundos);
        // One receipt per credit is required. However the addition is split over them, the parts
        // must add up to 10.00 within half a cent, so rounding each part may not lose or gain a
        // cent.
        if (recebimentos != kAlocados || acrescimos < 9.995 || acrescimos > 10.005)
            throw std::runtime_error("unexpected receipts");
        state.ResumeTiming();
    }
    // Rated by credits saved: three iterations make 1,500 items.
    state.SetItemsProcessed(state.iterations() * kAlocados);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// The count is fixed at three because each iteration repeats the costly seeding, which the library
// would not see in its paused time.
BENCHMARK(BM_GravaIdentificacaoPorTitulo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Widgets are created inside the benchmark, so it has to run under the helper's Qt
    // application.
    return bench::runWithQt(argc, argv);
}
