// Payment receipts in layout F for 1,000 titles of 200 payees, each title settled by one bank
// payment: from filling key list 0 to the written PDF (aim: under 3 s).
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/ReciboPagamento.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Used for the seeded title keys, the key list handed to the receipts and the item count, so these
// stay in step when the number changes.
constexpr int kTitulos = 1000;
// Titles are dealt out as 1 + I % 200: title 199 goes to payee 200, title 200 to payee 1. With
// 1,000 titles each payee gets exactly five. The final check expects a receipt for every payee, so
// there must be at least as many titles as payees.
constexpr int kFavorecidos = 200;

using bench::exec;

void seed(sqlite3* db)
{
    // The title, its bank movement and its payment share one key, so title 7 is settled by
    // movement 7 through payment row (7, 7). Amounts run from 100.25 for title 1000 up to 1099.25
    // for title 999, and title 1 is 101.25. The rows go in before the ones that are selected from
    // them, and ANALYZE comes last so that the planner's statistics describe the filled tables.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, IMPRIME_RECIBO_PAGAR = 'LAYOUT_F';
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, ENDERECO,
            NUMERO, CIDADE, UF, CEP, TELEFONE, CODIGO_INDICE)
        VALUES (1, 'Frigorífico Modelo Ltda', 'J', '12345678000195', '283000000', 'Rua A', '10', 'Campo Grande', 'MS',
                '79000000', '6733334444', 1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Pagamento', 'B', 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú S.A.');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA) VALUES (1, 1, 341, 100, '12345');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'NF', 'Nota fiscal');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2)
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF,
            CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE)
        SELECT I, 'Fornecedor ' || I, 'J', printf('%014d', I), 'Rua ' || I, I, 'Dourados', 'MS', 237, 1000 + I, '1',
               50000 + I, '2' FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, OBSERVACAO, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        SELECT I, 1, 1, 1 + I % %2, 'NF' || I, 1, 1, 'D', julianday('now', 'start of day', '-30 days'),
               julianday('now', 'start of day'), julianday('now', 'start of day'), 100 + I % 1000 + 0.25,
               julianday('now', 'start of day'), 'Compra ' || I, 'A', 'KORVA'
          FROM N;
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
            CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1, DATA_BAIXA, VALOR, 'CHQ', 'D' || SEQUENCIAL_TITULO_PAGAR
          FROM "KORVA_FIN.TITULO_PAGAR";
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA,
            DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO)
        SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 1, DATA_BAIXA, VALOR, VALOR, 1
          FROM "KORVA_FIN.TITULO_PAGAR";
        ANALYZE;
    )").arg(kTitulos).arg(kFavorecidos));
}

// Builds the data and the key list once, then times the whole chain from key list to PDF. The
// result is checked after the loop, outside the measured time.
void BM_RecibosLayoutF(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    // The directory is deleted with this object, and the PDF with it, so the file has to be
    // inspected before the function ends.
    QTemporaryDir pasta;
    QList<qint64> titulos;
    for (int i = 1; i <= kTitulos; ++i)
        titulos << i;
    {
        TF_Titulo_Pagar_DataPagamento recibo;
        LayoutRecibo& layout = recibo.Layout(QStringLiteral("LAYOUT_F"));
        // The logo source returns no value, so the benchmark needs no image and its time contains
        // no logo from this source.
        layout.FonteLogotipo = [] { return std::nullopt; };
        const QString pdf = pasta.filePath(QStringLiteral("recibos.pdf"));
        for (auto _ : state) {
            // The keys are passed through list 0 and not as an argument: AbreRecibo receives just
            // the layout name. The list therefore has to be filled before the receipts are opened,
            // and the export comes last because it prints what was opened.
            PreencheClausulaIn(0, titulos);
            recibo.AbreEmpresas(1, 1);
            recibo.AbreRecibo(QStringLiteral("LAYOUT_F"));
            layout.ExportToPdf(pdf);
        }
        // Expects 200 records, one for each payee and not one for each title. A missing file also
        // reports size 0, so the second test covers both a failed and an empty export.
        if (recibo.Q_Recibo->RecordCount() != kFavorecidos || QFileInfo(pdf).size() == 0)
            throw std::runtime_error("unexpected receipts");
    }
    // Counts titles and not receipts: three passes give 3,000 items.
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico();
}
BENCHMARK(BM_RecibosLayoutF)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
