// The supplier-credit register opened over 100,000 credits of 100 suppliers, in reais and dollars,
// half of them settled by one or two invoice payments (100,000 settlements), all in the period.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QElapsedTimer>

#include "ExecSql.h"
#include "MemoriaPico.h"
#include "SqliteFloor.h"
#include "platform/db/Database.h"
#include "platform/db/Translation.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Number of outgoing invoices, returns, credits, payable titles, payments and settlements alike:
// the seed makes one of each for every I.
constexpr int kCreditos = 100000;

using bench::exec;

void seed(sqlite3* db)
{
    // Payment P settles credit 2 * ((P + 1) / 2) in integer division: 1 and 2 give credit 2, 3 and
    // 4 give credit 4. So the even credits get two payments of 500 and the odd ones none. Credit 2
    // is worth 1,002.50 and the payments come to 1,000; as the lowest value is 1,000.50, no credit
    // is covered in full. Credits are dated 0 to 59 days back, inside the 90 days searched.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00'),
            (2, 'Dólar', 'US$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Crédito de devolução', 'N', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC)
        SELECT I, 'A', 'Fornecedor ' || I || ' Comércio de Gado', printf('%014d', I) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, NUMERO_NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_INDICE)
        SELECT I, 500000 + I, 500000 + I, 1, 1 + (I % 5 = 0) FROM N;
        INSERT INTO "KORVA_MAT.NOTA_DEVOLUCAO" (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA)
        SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA, 1 FROM "KORVA_MAT.NOTA_SAIDA";
        INSERT INTO "KORVA_FIN.CREDITO_PAGAR" (ID_CREDITO_PAGAR, CODIGO_FORNECEDOR, ID_NOTA_DEVOLUCAO, CODIGO_TIPO_BAIXA, DATA,
            VALOR, DATA_IDENTIFICACAO, USUARIO_IDENTIFICACAO)
        SELECT I, 1 + I % 100, I, 1, julianday('now', 'start of day', '-' || (I % 60) || ' days'), 1000 + I % 1000 + 0.5,
               CASE WHEN I % 4 = 0 THEN julianday('now', 'start of day') END, CASE WHEN I % 4 = 0 THEN 'KORVA' END
          FROM (SELECT SEQUENCIAL_NOTA_SAIDA I FROM "KORVA_MAT.NOTA_SAIDA");
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR,
            SITUACAO_APROVACAO)
        SELECT I, 1, 1, 'NF' || I, 1 + I % 100, 1, 1, 'M', julianday('now', '-90 days'), julianday('now', '-10 days'), 500, 'A'
          FROM N;
        INSERT INTO "KORVA_FIN.PAGAMENTO_FATURA" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA,
            VALOR_BRUTO, VALOR_LIQUIDO)
        SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 1, julianday('now', 'start of day'), 500, 500
          FROM "KORVA_FIN.TITULO_PAGAR";
        -- Every second credit settled twice (two titles each).
        INSERT INTO "KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO" (ID_CREDITO_PAGAR_IDENTIFICADO, ID_CREDITO_PAGAR, ID_PAGAMENTO_FATURA)
        SELECT ID_PAGAMENTO_FATURA, 2 * ((ID_PAGAMENTO_FATURA + 1) / 2), ID_PAGAMENTO_FATURA FROM "KORVA_FIN.PAGAMENTO_FATURA";
        ANALYZE;
    )").arg(kCreditos));
}

// The window works on the database of the global data module, so the handle is opened and filled,
// given to the module, and the module published before the window exists. The teardown at the end
// goes the other way round.
void BM_RegistroCreditos(benchmark::State& state)
{
    sqlite3* db = Server::Open(QStringLiteral(":memory:"));
    seed(db);
    TDataModule_Library module;
    module.Database1.AdoptHandle(db);
    setDataModule_Library(&module);
    {
        // Lives in its own block so that the window and its datasets are gone before the module is
        // withdrawn and the handle closed.
        TF_IdentificacaoCreditoPagar registro;
        QElapsedTimer mostra;
        mostra.start();
        registro.FormShow();
        // Time to show the window before any search, printed once and outside the benchmark's own
        // time.
        std::printf("Abertura (vazia): %.3f s\n", double(mostra.elapsed()) / 1000.0);
        // A quarter of the seeded credits (I % 4 = 0) carry an identification date, and the row
        // check expects those too.
        registro.cbIdentificados->setChecked(true);
        for (auto _ : state) {
            registro.DateEdit1->setDate(QDate::currentDate().addDays(-90));
            registro.DateEdit2->setDate(QDate::currentDate());
            // This clock covers the click alone. The benchmark's time is never paused, so it also
            // takes in the printing and the run of SQLite alone further down.
            QElapsedTimer relogio;
            relogio.start();
            registro.b_executaClick();
            const double segundos = double(relogio.elapsed()) / 1000.0;
            const int linhas = registro.Q_Credito->RecordCount();
            double pendente = 0;
            Query& q = *registro.Q_Credito;
            // Puts the cursor on the first row, whose pending value is printed.
            q.First();
            pendente = q.FieldByName(QStringLiteral("VALOR_PENDENTE")).AsFloat();
            std::printf("Créditos: %d linhas, primeiro pendente %.2f, em %.3f s\n", linhas, pendente, segundos);
            // SQLite alone on the same statement, the parameters written in.
            QString sql = DataBase().translate(q.SQL.Text())->sql;
            // QDate counts whole Julian days while SQLite's midnight falls half a day earlier: 1
            // January 2000 is 2451545 in Qt and 2451544.5 in SQLite, hence the 0.5. The 'f' format
            // with one decimal is needed because the default of six significant digits would write
            // 2.45154e+06 and lose the day.
            sql.replace(QStringLiteral(":DATA_INICIAL"), QString::number(registro.DateEdit1->Date().toJulianDay() - 0.5, 'f', 1))
                .replace(QStringLiteral(":DATA_FINAL"), QString::number(registro.DateEdit2->Date().toJulianDay() - 0.5, 'f', 1))
                .replace(QStringLiteral(":CODIGO_FORNECEDOR"), QStringLiteral("0"))
                .replace(QStringLiteral(":CHAVE"), QStringLiteral("0"));
            std::printf("SQLite sozinho: %.3f s\n", bench::stepAll(db, {sql.toStdString()}));
            // All the credits lie in the period, so a lower count means that the window's filters
            // dropped some.
            if (linhas != kCreditos)
                throw std::runtime_error("unexpected row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kCreditos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
    // The global is cleared first, so nothing can reach the module while it gives up its handle.
    setDataModule_Library(nullptr);
    // The module lets go of the handle before it is closed here, as this function opened it.
    module.Database1.ReleaseHandle();
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RegistroCreditos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
