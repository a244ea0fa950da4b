// The liquidation window's "Cliente" search over 100,000 open titles of one local company, 5,000 of
// them the client's (one in ten in the first foreign currency). Aim: the client's titles listed with
// their open and updated values and the footer totals under 1 s.
#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>

#include "ExecSql.h"
#include "SqliteFloor.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kTitulos = 100000;
constexpr int kDoCliente = 5000;

// Title I belongs to client I % 20 + 1 (client 1 has every twentieth); every tenth is in dollars.
void seed(sqlite3* db, const QDate& hoje)
{
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR) VALUES (2, julianday('%2', '-1 day'), 5.2);
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) SELECT I, 'Cliente ' || I, '1122233300' || I FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
        SELECT I, 1, 1, I % 20 + 1, 'NF' || I, CASE WHEN I % 10 = 0 THEN 2 ELSE 1 END, 1,
               julianday('%2', '-40 days'), julianday('%2', (I % 60 - 30) || ' days'),
               julianday('%2', (I % 60 - 30) || ' days'), 100 + I % 1000, 2, 0.1
          FROM N;
        ANALYZE;
    )")
                              .arg(kTitulos)
                              .arg(hoje.toString(QStringLiteral("yyyy-MM-dd"))));
}

struct Janela
{
    sqlite3* db = Server::Open(QStringLiteral(":memory:"));
    TDataModule_Library module;
    std::unique_ptr<TF_Liquidacao_Titulo> janela;

    Janela()
    {
        seed(db, QDate::currentDate());
        module.Database1.AdoptHandle(db);
        setDataModule_Library(&module);
        janela = std::make_unique<TF_Liquidacao_Titulo>();
        janela->FormShow();
        janela->ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Cliente);
        janela->ComboBox1Change();
        janela->Edit2->setValue(1);
    }
    ~Janela()
    {
        janela.reset();
        setDataModule_Library(nullptr);
        module.Database1.ReleaseHandle();
        sqlite3_close_v2(db);
    }
};

void BM_BuscaCliente(benchmark::State& state)
{
    Janela j;
    for (auto _ : state) {
        j.janela->b_executaClick();
        const int n = j.janela->Q_Titulo_Aberto->RecordCount();
        if (n != kDoCliente)
            throw std::runtime_error("unexpected rows " + std::to_string(n));
        if (j.janela->VALOR_ABERTO_ESTRANGEIRA1->text() == QLatin1String("0,00"))
            throw std::runtime_error("no foreign total");
    }
    state.SetItemsProcessed(state.iterations() * kDoCliente);
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_BuscaCliente)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
