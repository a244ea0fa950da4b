// The payable-title detail window shown on one title of a register of 100,000: the title has 2,000
// payments (bank movements, invoice payments, reversals), 300 cost lines and 200 occurrences; the
// other titles carry one payment each. Measured from show to the window filled, every tab's data open.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Size of the register; the seed gives 80,000 of these titles, those with I % 10 above 1, a
// settlement date and one payment.
constexpr int kTitulos = 100000;
// The title under test. As 50000 % 10 = 0 it gets no settlement date and so no payment from the
// bulk insert; its history is made only of the rows written for it.
constexpr int kTitulo = 50000;
// Sum of what the seed writes with literal numbers: 1,880 + 60 + 20 + 20 + 20. It is not passed to
// the SQL, so a change there must be repeated here.
constexpr int kPagamentos = 2000;
// Also the number of commitments created, as each cost line takes its key from one of them.
constexpr int kLinhasCusto = 300;
constexpr int kOcorrencias = 200;

using bench::exec;

// The title's 2,000 history rows: 1,880 bank payments (every tenth in the first foreign currency), 60
// invoice payments (one abating a merchandise return), 20 awaiting approval, 20 reversed payments and
// their 20 reversals.
void seed(sqlite3* db)
{
    // The 1,920 bank movements split by number: 1 to 1880 get a title payment, 1881 to 1900 are
    // the reversed payments and 1901 to 1920 their reversals, so reversal 1 joins movements 1881
    // and 1901. A bank payment is 1,000 plus 2 less 1, or 1,001 net. The cost lines divide
    // 10000000.0 by 300, about 33,333.33 each; without the decimal point SQLite would divide
    // integers and drop the cents. Quotations reach 400 days back, past the oldest movement at
    // 364.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
        WITH RECURSIVE D(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM D WHERE I < 400)
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
        SELECT 2, julianday('now', 'start of day', '-' || I || ' days'), 5 + I / 1000.0 FROM D;
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'KORVA', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" VALUES (1, 'NF', 'Nota fiscal'), (2, 'TIT', 'Título'), (3, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA'), (2, 'KORVA'), (3, 'KORVA');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA) VALUES (341, 100);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA)
        VALUES (1, 341, 100, '12345');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC)
        SELECT I, 'Fornecedor ' || I, 'J', printf('%014d', I) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        SELECT I, 1, 1, 1 + I % 500, 'NF' || I, 1 + I % 3, 1, 'D', julianday('now', 'start of day', '-60 days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'),
               julianday('now', 'start of day', '+' || (1 + I % 300) || ' days'), 100 + I % 1000,
               CASE WHEN I % 10 > 1 THEN julianday('now', 'start of day', '-' || (I % 300) || ' days') END, 'N', 'KORVA'
          FROM N;
        UPDATE "KORVA_FIN.TITULO_PAGAR" SET VALOR = 10000000, DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = %2;
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO)
        SELECT SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR, VALOR, 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE DATA_BAIXA IS NOT NULL;

        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1920)
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, SITUACAO, USUARIO, DATA_CRIACAO)
        SELECT I, 1, julianday('now', 'start of day', '-' || (I % 365) || ' days'), 'CHE', I, CASE I % 3 WHEN 0 THEN 'C' END,
               'KORVA', julianday('now', '-' || (I % 365) || ' days') FROM N;
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA,
            VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, MOEDA_PAGAMENTO, VALOR_COTACAO, USUARIO, DATA_CRIACAO,
            ID_TITULO_PAGAR_MODALIDADE)
        SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, %2, DATA, 1000, 1001, 2, 1, CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO % 10 = 0
               THEN 2 ELSE 1 END, 1, 'KORVA', DATA_CRIACAO, CASE WHEN SEQUENCIAL_MOVIMENTO_BANCARIO % 7 = 0 THEN 1 END
          FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO <= 1880;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 60)
        INSERT INTO "KORVA_FIN.PAGAMENTO_FATURA" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,
            VALOR_LIQUIDO, USUARIO, DATA_CRIACAO)
        SELECT I, %2, julianday('now', 'start of day', '-' || I || ' days'), 500, 500, 'KORVA',
               julianday('now', '-' || I || ' days') FROM N;
        INSERT INTO "KORVA_MAT.NOTA_DEVOLUCAO" (ID_NOTA_DEVOLUCAO, NUMERO_NOTA) VALUES (1, 4321);
        INSERT INTO "KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO" VALUES (1, 1, 1, 500);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20)
        INSERT INTO "KORVA_GER.PAGAMENTO_FATURA_WF" (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,
            VALOR_LIQUIDO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)
        SELECT I, %2, julianday('now', 'start of day'), 100, 100, 'P', 'ANA', julianday('now') FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20)
        INSERT INTO "KORVA_FIN.ESTORNO_PAGAMENTO" SELECT I, 1880 + I, 1900 + I, julianday('now', 'start of day', '-' || I
               || ' days'), 'KORVA', julianday('now', '-' || I || ' days') FROM N;
        INSERT INTO "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO" (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO)
        SELECT ID_ESTORNO_PAGAMENTO, ID_ESTORNO_PAGAMENTO, %2, DATA, 700, 700, 1, 1 FROM "KORVA_FIN.ESTORNO_PAGAMENTO";

        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %3)
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO) SELECT I, 'Empenho ' || I, 1 FROM N;
        INSERT INTO "KORVA_FIN.CUSTO_TITULO_PAGAR" (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR,
            OBSERVACAO)
        SELECT CODIGO_EMPENHO, %2, CODIGO_EMPENHO, 10000000.0 / %3, 'Linha ' || CODIGO_EMPENHO FROM "KORVA_GER.EMPENHO";
        INSERT INTO "KORVA_FIN.OCORRENCIA_PAGAR" (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO)
        VALUES (1, 'Contato com o fornecedor', 'T', 0);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %4)
        INSERT INTO "KORVA_FIN.HISTORICO_OCORRENCIA" (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,
            DATA, USUARIO, COMPLEMENTO, DATA_CRIACAO)
        SELECT I, 1, %2, julianday('now', 'start of day', '-' || I || ' days'), 'KORVA', 'Ocorrência ' || I,
               julianday('now', '-' || I || ' days') FROM N;
        ANALYZE;
    )")
                 .arg(kTitulos)
                 .arg(kTitulo)
                 .arg(kLinhasCusto)
                 .arg(kOcorrencias));
}

// Fixture: the seeded database and the title register, filtered down to the one title that the
// detail window will show.
struct Janela
{
    // Must stay the first member: db is initialised from it, and members are built in the order
    // they are declared.
    bench::BancoMemoria banco;
    // Shorthand for the handle held by banco; it is not closed through this pointer.
    sqlite3* db = banco.db;
    std::unique_ptr<TF_Titulo_Pagar> registro;

    // Seeds before the register is made and shown, then searches as a user would: field, operator,
    // value, search.
    Janela()
    {
        seed(db);
        registro = std::make_unique<TF_Titulo_Pagar>();
        // Published before FormShow, so code that looks for the register through the global finds
        // it.
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        // On a list that cannot be edited, setCurrentText does nothing when no item has that text,
        // so the names must match the window's own items exactly.
        registro->ComboBox1->setCurrentText(QStringLiteral("Sequencial_Titulo_Pagar"));
        registro->ComboBox2->setCurrentText(QStringLiteral("="));
        registro->Word_Search->setText(QString::number(kTitulo));
        registro->B_PesquisaClick();
        // Exactly one row is needed, because the benchmark hands this dataset to the detail window
        // as it stands. The check also catches a field or operator that was not selected above.
        if (registro->Q_TituloPagar->RecordCount() != 1)
            throw std::runtime_error("the title is not in the register");
    }
    // The body of a destructor runs before the members are destroyed, so the register goes while
    // the database still exists.
    ~Janela()
    {
        registro.reset();
    }
};

// Seeding and the search happen once, before the loop. One pass covers showing the window,
// handling its events and counting three lists; the checks and the closing are left out of the
// time.
void BM_DetalheTitulo(benchmark::State& state)
{
    Janela j;
    // The window is not created in this function. The pointer is read only after j has built and
    // shown the register.
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    // The title to show is the current row of this dataset, the only one left by the fixture's
    // search.
    detalhe->MainTable = j.registro->Q_TituloPagar;
    detalhe->AtivaOuDesativa = false;
    for (auto _ : state) {
        detalhe->show();
        // show() leaves work in the event queue; handling it here makes the measured time reach
        // the filled window.
        QApplication::processEvents();
        const int pagamentos = detalhe->Q_Baixa->RecordCount();
        // The count is asked only of an open dataset; a closed one is recorded as -1, which keeps
        // it apart from an open list with no rows.
        const int custos = detalhe->Q_Custo_Titulo_Pagar->Active() ? detalhe->Q_Custo_Titulo_Pagar->RecordCount() : -1;
        const int ocorrencias =
            detalhe->Q_HistoricoOcorrencia->Active() ? detalhe->Q_HistoricoOcorrencia->RecordCount() : -1;
        state.PauseTiming();
        // Fails the run when the history is not the full 2,000 rows, since a time taken on a
        // shorter list could not be compared.
        if (pagamentos != kPagamentos)
            throw std::runtime_error("unexpected history rows " + std::to_string(pagamentos));
        // -1: the window did not open that list at show time.
        state.counters["linhas_custo"] = custos;
        // Written again in each pass, so the report shows the last one.
        state.counters["ocorrencias"] = ocorrencias;
        // Closing and handling the events it causes go untimed, and the next show() starts from a
        // closed window.
        detalhe->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Counts history rows only; cost lines and occurrences are reported through the counters.
    state.SetItemsProcessed(state.iterations() * kPagamentos);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_DetalheTitulo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
