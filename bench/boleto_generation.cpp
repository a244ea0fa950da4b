// Boleto generation of 1,000 titles listed under key 10 among 100,000 receivable titles: the
// selection opened, then each title's our-number, fill, PDF and stored row, and the merged batch.
// Items are titles.
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "boleto/TkqTitulo.h"
#include "dbserver/Server.h"
#include "framework/shell/DesktopShell.h"
#include "framework/shell/PdfMerge.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Times four steps against one in-memory database, built by the first benchmark that needs it and
// kept until the process exits. The seed, the data module and the shell are in place before an
// engine is created. Generation leaves two things for later steps: the last title's model, held in
// a static pointer, and the PDFs of the titles in the temporary folder. The single-PDF and merge
// benchmarks therefore need generation to have run earlier in the same process, and skip with an
// error when it has not.
constexpr int kTitulos = 100000;
// The key 10 insert spells this figure out as LIMIT 1000, so the two must change together or the
// count checks fail. The seed offers 1,667 candidates (1, 61, 121 up to 99,961), enough to reach
// the limit.
constexpr int kListados = 1000;

void exec(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The text belongs to SQLite, so it is copied before it is freed and the exception carries
        // the copy.
        const std::string msg = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(msg);
    }
}

// A shell that only counts what it is asked: the batch is merged, nobody opens it.
class ShellMudo : public DesktopShell
{
public:
    void open(const QString&) override { ++pedidos; }
    void print(const QString&) override { ++pedidos; }
    int pedidos = 0;
};

// The library's globals hold plain pointers to the module and the shell owned here, so the object
// must outlive every engine and stay at one address; ambiente() sees to both.
struct Ambiente
{
    sqlite3* db = nullptr;
    std::unique_ptr<TDataModule_Library> module;
    ShellMudo shell;
    QTemporaryDir temp;

    Ambiente()
    {
        // On Unix Qt takes its temporary path from TMPDIR, so this must precede generation: the
        // checks below look for Merge.pdf and Tit*.pdf in this folder.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        db = Server::Open(QStringLiteral(":memory:"));
        // Title 61 shows how the rows relate: number NF10031/1, client 62, outgoing note 31, value
        // 161, due 2 April 2025. Two consecutive titles share a note. Every listed title has a
        // remainder of 1 by 60, so all of them fall due that same day and none is a multiple of 3,
        // which would make it settled.
        exec(db, R"(
INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP)
  VALUES (1, 'Frigorifico Modelo Ltda', '11222333000181', 'Rodovia SC-283', 'km 5', 'Industrial', 'Chapeco', 'SC', '89800000');
INSERT INTO "KORVA_FIN.CARTEIRA" (ID_CARTEIRA, CODIGO_CARTEIRA) VALUES (1, '109');
INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA, ESPECIE_BOLETO)
  VALUES (3, 'Cobranca', 'CO', 1, 'DM');
INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE)
  VALUES (341, 'Banco Itau', 'C', 10);
INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, SEQUENCIAL_AGENCIA) VALUES (341, 1234, '5', 1);
INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
    SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME_CONTA, NUMERO_BOLETO, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM,
    CODIGO_CEDENTE, DIGITO_CEDENTE)
  VALUES (10, 1, 341, 1234, 1, '12345', '6', 'Cobranca', 0, 1, 99999999, '12345', '6');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF)
  SELECT i, 'Cliente ' || i, '11444777000161', 'J', 'Rua ' || i, '10', 'Centro', '89800000', 'Chapeco', 'SC' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) SELECT i, 10000 + i, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
    CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA,
    DESCONTO, SEQUENCIAL_NOTA_SAIDA, SITUACAO_APROVACAO, DATA_BAIXA)
  SELECT i, 1, 1, 'NF' || (10000 + (i + 1) / 2) || '/' || (2 - i % 2), 1 + i % 2000, 3, 341,
         julianday('2025-03-01'), julianday('2025-04-01') + i % 60, 100 + i % 5000, 2, 0.1, 0,
         (i + 1) / 2, 'A', CASE WHEN i % 3 = 0 THEN julianday('2025-03-15') END FROM n;
INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)
  SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA FROM "KORVA_FIN.TITULO_RECEBER";
)");
        module = std::make_unique<TDataModule_Library>();
        module->Database1.AdoptHandle(db);
        setDataModule_Library(module.get());
        setDesktopShellForTesting(&shell);
        // A thousand open titles spread over the register (the settled ones are every third).
        exec(db, R"(INSERT INTO "KORVA.CLAUSULA_IN" (CHAVE, NUMERO)
                    SELECT 10, SEQUENCIAL_TITULO_RECEBER FROM "KORVA_FIN.TITULO_RECEBER"
                     WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_RECEBER % 60 = 1 LIMIT 1000)");
    }
    ~Ambiente()
    {
        // The globals are cleared before what they point to goes away. The module gives up the
        // handle before it is destroyed, and the connection, opened here, is closed last.
        setDesktopShellForTesting(nullptr);
        setDataModule_Library(nullptr);
        module->Database1.ReleaseHandle();
        module.reset();
        sqlite3_close_v2(db);
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

void BM_AbreSelecao(benchmark::State& state)
{
    // Called before the engine is built, so that the engine finds the data module already set.
    Ambiente& a = ambiente();
    TF_eDocImpressaoBoleto motor;
    for (auto _ : state) {
        motor.PreparaSelecao(QStringLiteral("M"), 0, QDate(2025, 4, 1));
        // The count is part of the timed loop, and it guards against timing a selection that came
        // back short.
        if (motor.Q_Impressao_Boleto_Laser->RecordCount() != kListados)
            state.SkipWithError("seleção sem os 1.000 títulos");
    }
    state.SetItemsProcessed(state.iterations() * kListados);
    (void)a;
}

// The last title's model, for the PDF writer measured alone.
std::unique_ptr<TkqTitulo>& ultimoModelo()
{
    // Null until BM_GeraBoletos has completed an iteration.
    static std::unique_ptr<TkqTitulo> m;
    return m;
}

void BM_GeraBoletos(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        TF_eDocImpressaoBoleto motor;
        motor.Imprimir = 0;
        if (!motor.GerarBoleto(QStringLiteral("M"), QStringLiteral("V"), 0, QDate(2025, 4, 1), QString(), true, false,
                               false))
            state.SkipWithError("geração sem resultado");
        // Taken over before the engine is destroyed at the end of the iteration.
        ultimoModelo() = std::move(motor.kqBoleto);
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(a.db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER_BOLETO")", -1, &st, nullptr);
    sqlite3_step(st);
    const int linhas = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // The count covers the whole table but is compared with this run's iterations alone, so it
    // relies on no earlier run having stored rows: one iteration expects exactly 1,000.
    if (linhas != kListados * state.iterations() || !QFile::exists(QDir(a.temp.path()).filePath(QStringLiteral("Merge.pdf"))))
        state.SkipWithError("linhas gravadas ou Merge.pdf faltando");
    state.counters["linhas"] = linhas;
    state.SetItemsProcessed(state.iterations() * kListados);
}

// One boleto's PDF file, as each title of the run gets one (fonts and logo embedded in each file).
void BM_PdfPorBoleto(benchmark::State& state)
{
    if (!ultimoModelo()) {
        state.SkipWithError("sem modelo: rode BM_GeraBoletos antes");
        return;
    }
    QStringList mensagem;
    // Argument 0 passes "M" and 1 passes "A". The deletion is timed together with the writing, and
    // keeps the 200 iterations from piling up files.
    for (auto _ : state)
        QFile::remove(ultimoModelo()->GerarPDF(QStringLiteral("X"), QString::fromLatin1(state.range(0) ? "A" : "M"), mensagem));
    state.SetItemsProcessed(state.iterations());
}

// The batch print's merge alone: the run's 1,000 PDFs into Merge.pdf.
void BM_JuntaPdfLote(benchmark::State& state)
{
    QDir pasta(ambiente().temp.path());
    QStringList arquivos;
    for (const QString& nome : pasta.entryList({QStringLiteral("Tit*.pdf")}, QDir::Files, QDir::Name))
        arquivos << pasta.filePath(nome);
    // Fewer files than listed titles means generation did not run or did not finish; a surplus is
    // cut below, so the item count stays true.
    if (arquivos.size() < kListados) {
        state.SkipWithError("sem os PDFs da geração: rode BM_GeraBoletos antes");
        return;
    }
    arquivos = arquivos.mid(0, kListados);
    QString caminho;
    for (auto _ : state)
        JuntaPDF(arquivos, QStringLiteral("Merge.pdf"), caminho);
    state.SetItemsProcessed(state.iterations() * kListados);
}

} // namespace

// Benchmarks run in the order they are registered, so generation must stay ahead of the two that
// use its model and files.
BENCHMARK(BM_AbreSelecao)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GeraBoletos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PdfPorBoleto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_JuntaPdfLote)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // A platform chosen by the caller wins. The variable has to be set before the application
    // object, which loads the platform plugin when constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
