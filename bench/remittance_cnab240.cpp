// A payment of 100,000 items, from the database to the checked CNAB 240 file and the payment marked
// sent, through the host's windows and the generic generator. Reports items per second, the time
// SQLite alone needs for the run's item queries (the unfiltered open and one per batch) and the
// run's time as a multiple of it, and the peak resident memory.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "hostsim/windows/EnviarPagamentoBanco.h"
#include "platform/ui/DialogService.h"
#include "remittance/GeraPagamentoEletronicoCNAB240.h"
#include "remittance/RunState.h"

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// Times an electronic payment from the database to its checked remittance file and compares the
// time with what SQLite needs for the same item queries. The seeding makes one payment with kItems
// items in five groups. Each iteration puts the payment back to its unsent state, runs the
// generator through the host windows while the item statements are captured, and then steps those
// statements alone. The generator reports through the shared runState, where the benchmark reads
// the error flag and the file path. A dialog service that answers at once keeps messages from
// blocking the run.
constexpr int kItems = 100000;

// Answers every message with OK and counts them; a file dialog would mean a name clash.
class QuietDialogs : public DialogService
{
public:
    // Returned at once, so no message holds up the timed run.
    DialogButton message(const DialogMessage&) override { return DialogButton::Ok; }
    std::optional<QString> fileName(const FileDialogRequest&) override { return std::nullopt; }
};

using bench::exec;

// Accounts as the tests use them, then kItems titles spread over five modalities and purposes
// (five batches of 20,000 items, under the 99,999 records a CNAB 240 batch can number).
void seed(sqlite3* db, const QString& folder)
{
    // The remainder by 5 picks both the modality and the purpose, so the two change together and
    // give five groups of 20,000, not 25 mixed ones. Item 7 has remainder 2: modality '31',
    // purpose 12, value 107.25 and, because its key is odd, a document value of 0. Even keys
    // repeat the value there. Each title, its modality row and its payment item share one key. The
    // remittance folder is stored with a closing slash, ready for a file name to follow.
    exec(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF, CEP)
        VALUES (1, 'Frigorífico Modelo Ltda', 'J', '11222333000181', 'Rua das Araucárias', '1500', 'Chapecó', 'SC', '89801000');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, VERSAO_LEIAUTE_ARQUIVO_PAGFOR, DENSIDADE_GRAVACAO_PAGFOR)
        VALUES (341, 'Banco Itaú S.A.', 'CNAB 240', '089', '01600'), (237, 'Banco Bradesco S.A.', 'CNAB 500', '089', '01600');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA) VALUES (341, 3456, '7');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
                                                NUMERO_CONTA, DIGITO_CONTA, CODIGO_CONVENIO_PAGFOR, CNPJ_EMPRESA)
        VALUES (10, 1, 341, 3456, '12345', '6', 'CONV123', '11222333000181');
        INSERT INTO "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA)
        VALUES (10, '%1/');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, BAIRRO,
                                             CIDADE, UF, CEP)
        VALUES (500, 'Distribuidora São João Ltda', 'J', '11444777000161', 'Rua Açores', '77', 'Efapi', 'Chapecó', 'SC', '89809-500');
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                                                       DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO)
        VALUES (1, 1, 10, julianday('2025-03-10'), 41, 'E', 'A');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO,
            DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO)
        SELECT I, 500, 1, 'NF' || I, julianday('2025-02-10'), julianday('2025-03-10'), julianday('2025-03-10'),
               100 + I % 1000 + 0.25, 2, 'P', julianday('2025-03-10')
          FROM N;
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, VALOR_DOCUMENTO, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,
            DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, TIPO_CONTA,
            RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO,
            CAMPO_LIVRE, CARTEIRA, NOSSO_NUMERO, CODIGO_INDICE, CODIGO_BARRA_BOLETO, CODIGO_RECEITA_TRIBUTO,
            TIPO_CONTRIBUINTE, ID_CONTRIBUINTE, NOME_CONTRIBUINTE, EXERCICIO)
        SELECT T.SEQUENCIAL_TITULO_PAGAR, T.SEQUENCIAL_TITULO_PAGAR,
               CASE T.SEQUENCIAL_TITULO_PAGAR % 5 WHEN 0 THEN '01' WHEN 1 THEN '41' WHEN 2 THEN '31' WHEN 3 THEN '11' ELSE '16' END,
               10 + T.SEQUENCIAL_TITULO_PAGAR % 5, T.VALOR,
               CASE WHEN T.SEQUENCIAL_TITULO_PAGAR % 2 = 0 THEN T.VALOR ELSE 0 END,
               237, 1234, '5', '55501', '2', '05', 'CC', 'Distribuidora São João Ltda', 'J', '11.444.777/0001-61', '7',
               '1016', '3456090001234567800123450', '09', '00012345678', 9,
               '82640000000859000591234567890123456789012345', '5952', '2', '11.222.333/0001-81', 'Frigorífico Modelo',
               '31012025'
          FROM "KORVA_FIN.TITULO_PAGAR" T;
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR FROM "KORVA_FIN.TITULO_PAGAR";
    )").arg(folder).arg(kItems));
}

void BM_RemessaCnab240(benchmark::State& state)
{
    // Declared first and so destroyed last; the files stay until everything that uses them is
    // gone.
    QTemporaryDir folder;
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db, folder.path());
    QuietDialogs dialogs;
    // Registered before the windows are created; the service is only a pointer to this local
    // object.
    setDialogService(&dialogs);
    Database hostDb;
    // hostDb works on the connection that banco opened, so the windows, the generator and the
    // capture all see the same database.
    hostDb.AdoptHandle(db);

    // Starting values far above any real time, so the first iteration replaces both.
    double melhorNosso = 1e9, melhorSqlite = 1e9;
    size_t consultas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous run marked the payment as sent and stored its file name; both are undone so
        // that the same payment can be sent again.
        exec(db, QStringLiteral(R"(UPDATE "KORVA_FIN.PAGAMENTO_ELETRONICO" SET SITUACAO = 'A', NOME_ARQUIVO = NULL)"));
        QFile::remove(folder.filePath(QStringLiteral("PG050300.REM")));
        // Files left from the previous run would bring up the name-clash dialog, which gets no
        // file name from QuietDialogs.
        for (const QString& f : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(f));
        state.ResumeTiming();

        // A clock of its own is needed besides the benchmark's timer, because the best single run
        // is wanted and not the average.
        const auto inicio = std::chrono::steady_clock::now();
        // Declared outside the block, so the captured statements are still there after the capture
        // has ended.
        std::vector<std::string> itens;
        {
            // Created before the windows, so it is already listening when they send their first
            // query, and destroyed after them. It has to be gone before the statements are stepped
            // again below.
            bench::StatementCapture captura(db, 100); // the items query has about 140 columns
            EnviarPagamentoBanco janela(&hostDb);
            // The window must stand on payment 1 before the generator starts.
            if (!janela.posiciona(1))
                throw std::runtime_error("pagamento não encontrado");
            TF_Enviar_Pagamento_Banco_Senha senha;
            // The generator takes the address of a pointer to the base window class. The address
            // of a pointer to the derived class does not convert to that, so a variable of the
            // base pointer type is needed.
            TF_Enviar_Pagamento_Banco* variavel = &janela;
            GeraPagamentoEletronicoCNAB240(&variavel, &senha);
            // The generator reports a failed check in the shared run state, so the flag is read
            // right after the call.
            if (runState().ErroRemessa != 0)
                throw std::runtime_error("o arquivo não passou na verificação");
            itens = captura.statements();
        }
        // Taken after the block has closed, so destroying the windows and the capture counts as
        // part of the run.
        const std::chrono::duration<double> nosso = std::chrono::steady_clock::now() - inicio;
        state.PauseTiming();
        // The best of each side over the iterations: other work on the machine only slows runs down.
        melhorNosso = std::min(melhorNosso, nosso.count());
        // Steps the same statements without the windows or the generator, with the benchmark's
        // timer stopped.
        melhorSqlite = std::min(melhorSqlite, bench::stepAll(db, itens));
        consultas = itens.size();
        state.ResumeTiming();
    }
    state.counters["consultas"] = static_cast<double>(consultas);
    state.counters["nosso_s"] = melhorNosso;
    state.counters["sqlite_s"] = melhorSqlite;
    // How many times longer the full run takes than the queries alone: 3 s against 1.5 s gives 2.
    // Each side uses its own best iteration, so the two may come from different ones.
    state.counters["vezes_sqlite"] = melhorNosso / melhorSqlite;
    state.SetItemsProcessed(state.iterations() * kItems);
    // A CNAB 240 record has 240 characters, and with a two-byte line end it takes 242 bytes in the
    // file. The last run's file is still there, because files are removed only at the start of an
    // iteration.
    state.counters["registros"] = static_cast<double>(QFile(runState().ArquivoRemessa).size() / 242);
    state.counters["pico_MB"] = bench::peakRssMb();

    // The connection belongs to banco, so hostDb hands it back before either of them is destroyed.
    hostDb.ReleaseHandle();
    Server::ReleaseStatements(db); // the capture replaced the connection's own trace callback
    // dialogs is a local object, so the global service must stop pointing to it before the
    // function returns.
    setDialogService(nullptr);
}
BENCHMARK(BM_RemessaCnab240)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt widgets need a QApplication before the first one is created, so the benchmarks start
    // through this helper and not through the library's own main.
    return bench::runWithQt(argc, argv);
}
