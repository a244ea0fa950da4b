// The register's "&Boleto" run over 1,000 marked titles that all have a stored boleto (the reprint
// path): the issue dialog is shown once (closed by the clerk), then every other title's newest stored
// boleto is written out and handed to the printer. Aim: under 10 s.
#include "dbserver/Server.h"
#include "framework/shell/DesktopShell.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"
#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Each title gets exactly one stored boleto, so this is also the number of boletos in the run.
constexpr int kTitulos = 1000;

using bench::exec;

// Takes the place of the desktop during the run: requests to open or print a document are only
// counted, so no viewer starts and no paper is used. The print count is what proves that the run
// reached the titles.
class Impressora : public DesktopShell
{
public:
    void open(const QString&) override { ++abertos; }
    void print(const QString&) override { ++impressos; }
    int abertos = 0;
    int impressos = 0;
};

// Builds a real one-page PDF in memory, so the stored content has the form of a document.
QByteArray pdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Painter and writer end with this inner block, painter first. The PDF is complete only
        // then, so the buffer must not be read earlier.
        QPdfWriter writer(&buffer);
        QPainter p(&writer);
        p.drawText(QPointF(500, 1000), QStringLiteral("Boleto armazenado"));
    }
    return buffer.data();
}

// One company, client, bank account and collection species; 1,000 open titles, each with one stored
// boleto of about 1 KB.
void seed(sqlite3* db)
{
    // Title 7, for example, becomes 'DP7', worth 107 and due in 30 days. The titles point to the
    // company, client, account and species inserted above them, so the order of the statements
    // matters.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_RH.FUNCIONARIO" (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'KORVA', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata');
        INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R');
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)
        VALUES (10, 'Venda de carne', 1, 1, 1);
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Cobrança registrada', 'CO');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú S.A.');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA)
        VALUES (10, 1, 341, '12345');
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Cliente Um');
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, CODIGO_EMPENHO, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
            ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, USUARIO_CRIACAO)
        SELECT I, 1, 1, 1, 10, 'DP' || I, 1, 1, 'D', 1, 1, 341, 10, julianday('now', 'start of day', '-10 days'),
               julianday('now', 'start of day', '+30 days'), julianday('now', 'start of day', '+30 days'), 100 + I, 'KORVA'
          FROM N;
    )").arg(kTitulos));
    // One document serves all titles: a single INSERT ... SELECT copies it into a row per title,
    // with the title number as the boleto id and in the name, such as boleto-7.pdf.
    const QByteArray conteudo = pdf();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER_BOLETO" (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,
                          NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO)
                          SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, 'boleto-' || SEQUENCIAL_TITULO_RECEBER || '.pdf',
                                 ?1, julianday('now'), 'M', VALOR FROM "KORVA_FIN.TITULO_RECEBER")",
                       -1, &st, nullptr);
    // The PDF is bound as a blob, which keeps its raw bytes out of the SQL text. SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_blob(st, 1, conteudo.constData(), int(conteudo.size()), SQLITE_TRANSIENT);
    // An INSERT returns no rows, so SQLITE_DONE is the only good result; the message is read at
    // once, before another call can replace it.
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    // Kept apart from the first script so that the statistics also cover the boletos just stored.
    exec(db, QStringLiteral("ANALYZE;"));
}

void BM_ReimpressaoBoletos(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    // Temporary files that follow TMPDIR go into this folder, which is deleted with the object.
    // The former value is kept and put back at the end.
    QTemporaryDir pasta;
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    Impressora impressora;
    setDesktopShellForTesting(&impressora);
    ScriptedDialogs dialogos;
    for (auto _ : state) {
        state.PauseTiming();
        auto registro = std::make_unique<TF_Titulo_Receber_Novo>();
        // The global form pointer is set by hand before the window's handlers run, so that code
        // reaching the register through it finds this round's window.
        F_Titulo_Receber_Novo = registro.get();
        registro->FormShow();
        registro->MarcaTodos(1);
        if (registro->Q_Titulo_Receber->RecordCount() != kTitulos)
            throw std::runtime_error("unexpected row count");
        // The count is per round, so it starts again from zero before the click.
        impressora.impressos = 0;
        state.ResumeTiming();
        // The clerk closes the issue dialog of the first title; the others follow its choice (print).
        registro->ImprimeVisualiza = QStringLiteral("I");
        // b_BoletoClick() blocks while the modal dialog is open, so the timer that closes it must
        // be started beforehand; the dialog's own event loop then fires it.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            // Until a modal window is visible a tick does nothing. The timer stops before closing
            // the window, so only one dialog is closed this way, and it uses deleteLater() because
            // it is still inside its own signal.
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
                poll->stop();
                poll->deleteLater();
                w->close();
            }
        });
        poll->start();
        // The answer is queued before the click, since there is no chance to give it while the
        // click is being handled.
        dialogos.queue(DialogButton::Yes);
        registro->b_BoletoClick();
        state.PauseTiming();
        // 999 and not 1,000: the first title ends with its dialog closed, and only the others go
        // to the printer.
        if (impressora.impressos != kTitulos - 1)
            throw std::runtime_error("unexpected prints " + std::to_string(impressora.impressos));
        registro.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
    setDesktopShellForTesting(nullptr);
    qputenv("TMPDIR", tmp);
}
BENCHMARK(BM_ReimpressaoBoletos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The register and its modal dialog need the Qt application and its event loop, which the shared
// entry is there to provide.
int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
