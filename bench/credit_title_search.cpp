// The title search of a credit's titles tab over 100,000 open titles of 1,000 clients in 100
// networks (clients sharing a head office), every twentieth title assigned by another client. Aim:
// the search dialog open on its rows under 1 s, for an advance credit of one client (its titles, its
// network's and their assigned ones) and for an undefined credit with nothing identified (every title).
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"
#include "Tamanho.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

const int kTitulos = bench::titulos(100000);

// Client C belongs to network C % 100; title I to client I % 1000 + 1, every twentieth assigned by
// client (I / 20) % 1000 + 1. Credit 1 is an advance of client 1 and credit 2 an undefined one.
void seed(sqlite3* db)
{
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (1, 10, 'Centro', 10);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (1, 1, 1, 10, 10, '1234-5', 'Movimento', 'S', 1);
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Depósito');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Depósito', 'B', 1);
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
            CODIGO_HISTORICO, DOCUMENTO) VALUES (1, 1, julianday('now', 'start of day'), 5000, 1, 'D1'),
            (2, 1, julianday('now', 'start of day'), 5000, 1, 'D2');
        INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA,
            VALOR, ORIGEM, TIPO, TIPO_CRIACAO, CODIGO_CLIENTE) VALUES (1, 1, 1, 5000, 'B', 'A', 'A', 1), (2, 2, 1, 5000, 'B', 'I', 'I', NULL);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC_MATRIZ) SELECT I, 'Cliente ' || I, 'M' || (I % 100) FROM N;
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, CODIGO_CEDENTE, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_RECEBIDO)
        SELECT I, 1, 1, I % 1000 + 1, CASE WHEN I % 20 = 0 THEN (I / 20) % 1000 + 1 END, 'NF' || I, printf('%011d', I), 1, 1,
               julianday('now', 'start of day', '-40 days'), julianday('now', 'start of day', (I % 60 - 30) || ' days'),
               julianday('now', 'start of day', (I % 60 - 30) || ' days'), 100 + I % 1000, 0
          FROM N;
        ANALYZE;
    )")
                              .arg(kTitulos));
}

struct Janela
{
    bench::BancoMemoria banco;
    std::unique_ptr<TF_Identificacao_Credito> registro;
    TF_Identificacao_Credito_Detalhe* detalhe = nullptr;

    explicit Janela(int credito)
    {
        seed(banco.db);
        registro = std::make_unique<TF_Identificacao_Credito>();
        QComboBox* empresas = registro->DBLookupComboBox1;
        empresas->setCurrentIndex(empresas->findData(1));
        registro->FormShow();
        registro->Edit2->setText(QStringLiteral("1234-5"));
        registro->b_executaClick();
        if (!registro->Q_Identificao_Credito->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), credito))
            throw std::runtime_error("credit not listed");
        detalhe = registro->F_Identificacao_Credito_Detalhe;
        // The client edit of an advance credit shows the credit's client.
        detalhe->edCliente->setText(registro->Q_Identificao_Credito->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString());
    }

    /// The search button with its dialog closed as soon as it shows; the rows it listed.
    int pesquisa()
    {
        int linhas = -1;
        QTimer::singleShot(0, [&linhas] {
            if (auto* d = qobject_cast<TF_PesquisaGlobal2*>(QApplication::activeModalWidget())) {
                linhas = d->Query.RecordCount();
                d->reject();
            }
        });
        detalhe->b_PesquisaTituloClick();
        return linhas;
    }
};

void mede(benchmark::State& state, int credito, int esperado)
{
    Janela j(credito);
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const int n = j.pesquisa();
        std::printf("crédito %d: %d títulos na pesquisa em %.2f s\n", credito, n, double(relogio.elapsed()) / 1000.0);
        if (n != esperado)
            throw std::runtime_error("unexpected rows " + std::to_string(n));
    }
    state.SetItemsProcessed(state.iterations() * esperado);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}

// Client 1's network is clients 1, 101, ..., 901: a hundredth of the titles, with those they assign.
void BM_PesquisaAdiantamento(benchmark::State& state)
{
    const int daRede = kTitulos / 100;
    mede(state, 1, daRede);
}
BENCHMARK(BM_PesquisaAdiantamento)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PesquisaSemRestricao(benchmark::State& state)
{
    mede(state, 2, kTitulos);
}
BENCHMARK(BM_PesquisaSemRestricao)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
