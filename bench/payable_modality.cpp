// Payment modality rows: 1,000 rows of one title saved through the modality window's save (rules,
// cached update and transaction each), and 1,000,000 boleto bar codes split by a six-field map.
#include "dbserver/Server.h"
#include "dbserver/ServerSession.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/SeparaCodigoBarras.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QApplication>

#include "SqliteFloor.h"

#include "bench/ExecSql.h"
#include "bench/BancoMemoria.h"
#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

using bench::exec;

// Each row goes the way of the window: inserted in the detail's dataset, filled field by field,
// then saved by the modality window. The preparation is not timed.
void BM_GravaModalidades(benchmark::State& state)
{
    constexpr int kLinhas = 1000;
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    // Set before the seed and the windows. The seed gives this same user company 1 and title kind
    // 3, so the two names must stay equal.
    sessionOf(db)->user = QStringLiteral("MARIA");
    exec(db, R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, VALIDAR_CNPJ_CPF = 1;
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa 1', 1);
        INSERT INTO "KORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (3, 'MARIA');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL) VALUES (10, 'A', 'Fornecedor A');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO)
        VALUES (341, 'Itaú', 'CNAB 240', 'x');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM,
            SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (1, 1, 1, 'M-1', 10, 3, 1, julianday('now', 'start of day'), julianday('now', 'start of day', '+5 days'),
                100000, 'D', 'N', 'MARIA');
    )");
    exec(db, "SELECT 1");
    {
        TF_Titulo_Pagar registro;
        // Points to a local object, which is why it is cleared again before this block ends.
        F_Titulo_Pagar = &registro;
        registro.FormShow();
        Query* titulo = registro.Q_TituloPagar;
        // Does more than check: Locate leaves the cursor on the title, and the detail window works
        // on that current row.
        if (!titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 1))
            throw std::runtime_error("title not listed");
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = titulo;
        // Comes after MainTable is set, so that the modalities are opened for the title found
        // above.
        ModalidadeTitulo::Abre(*detalhe);
        TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
        Query* m = detalhe->Q_Titulo_Modalidade;
        for (auto _ : state) {
            for (int i = 0; i < kLinhas; ++i) {
                // Starts a new row; nothing is written to the table until Grava.
                m->Insert();
                m->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setAsInteger(341);
                m->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setAsInteger(341);
                m->FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).setAsString(QStringLiteral("Fornecedor A"));
                m->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).setAsString(QStringLiteral("J"));
                // The seed turns on VALIDAR_CNPJ_CPF, so the check digits have to be right. The
                // weighted sums are 214 and 230: 214 mod 11 = 5 gives 11 - 5 = 6, and 230 mod 11 =
                // 10 gives 11 - 10 = 1.
                m->FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).setAsString(QStringLiteral("11444777000161"));
                // A cent a row keeps the total small: 1,000 rows come to 10.00 on a title of
                // 100,000.
                m->FieldByName(QStringLiteral("VALOR")).setAsFloat(0.01);
                janela.MainTable = m;
                janela.Grava();
            }
        }
        state.SetItemsProcessed(state.iterations() * kLinhas);
        sqlite3_stmt* st = nullptr;
        // Counts in the table itself, through the raw handle, so rows that only reached the
        // dataset's cache would be missed and the check would fail.
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"KORVA_FIN.TITULO_PAGAR_MODALIDADE\"", -1, &st, nullptr);
        sqlite3_step(st);
        const int gravadas = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        // Rows pile up from pass to pass, hence the product with the number of iterations.
        if (gravadas != kLinhas * int(state.iterations()))
            throw std::runtime_error("rows missing");
        F_Titulo_Pagar = nullptr;
    }
    state.counters["pico_MB"] = bench::peakRssMb();
}
BENCHMARK(BM_GravaModalidades)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeparaCodigosBarras(benchmark::State& state)
{
    constexpr int kCodigos = 1'000'000;
    // Positions start at 1 and the fields follow one another without gaps: 1 to 3, 4, 5, 6 to 9,
    // 10 to 19 and 20 to 44, which is the full length of the codes built below.
    const MapaCodBar mapa({{.nome = QStringLiteral("CODIGO_BANCO"), .posicao = 1, .tamanho = 3},
                           {.nome = QStringLiteral("MOEDA"), .posicao = 4, .tamanho = 1},
                           {.nome = QStringLiteral("DIGITO_CODIGO_BARRA"), .posicao = 5, .tamanho = 1},
                           {.nome = QStringLiteral("FATOR_VENCIMENTO"), .posicao = 6, .tamanho = 4},
                           {.nome = QStringLiteral("VALOR_DOCUMENTO"), .posicao = 10, .tamanho = 10, .real = true},
                           {.nome = QStringLiteral("CAMPO_LIVRE"), .posicao = 20, .tamanho = 25}});
    std::vector<QString> codigos;
    codigos.reserve(1000);
    // Every code has 44 characters: 5 fixed, 4 from 1000 + i (at most 1999), 10 from i * 37 padded
    // with zeros and 25 from i padded likewise. For i = 1 the ten-digit part is 0000000037.
    for (int i = 0; i < 1000; ++i)
        codigos.push_back(QStringLiteral("34191%1%2%3").arg(1000 + i).arg(i * 37, 10, 10, QLatin1Char('0'))
                              .arg(i, 25, 10, QLatin1Char('0')));
    for (auto _ : state) {
        for (int i = 0; i < kCodigos; ++i) {
            // The 1,000 prepared codes are used in rotation, each split 1,000 times, so building
            // the strings stays out of the measured loop.
            SeparacaoCodBar r = SeparaCodigoBarras(codigos[size_t(i % 1000)], mapa);
            // Keeps the compiler from dropping a split whose result is not used.
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCodigos);
}
// One pass is enough, as it already holds a million splits.
BENCHMARK(BM_SeparaCodigosBarras)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
