// A CNAB 240 return of 1,000,000 detail records read by the generic reader and matched against as
// many unsettled payment items: every record costs one lookup and one appended grid row. Prints
// records per second, the same lookups stepped by SQLite alone in the same run (the best of three
// rounds of each, one after the other) and our time as a multiple of theirs, and the resident
// memory of the first reading: the process's peak and what the reading took over what was resident
// before it, also as a multiple of the file's size.
// Run by hand: build/bench/return_match [--records=N] [--rounds=N]
#include "bench/BancoMemoria.h"
#include "bench/MemoriaPico.h"
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "returns/LocalizaItem.h"
#include "returns/ProcessarRetorno.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

int registros = 1'000'000;
int rodadas = 3;

void exec(sqlite3* db, const QByteArray& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK)
        throw std::runtime_error(erro ? erro : "sqlite");
}

QByteArray registro(int colunas)
{
    return QByteArray(colunas, ' ');
}

void poe(QByteArray& r, int coluna, const QByteArray& texto)
{
    r.replace(coluna - 1, texto.size(), texto);
}

/// Header, one batch, a segment A per item (alternately paid and scheduled), trailers.
void escreveRetorno(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("arquivo de retorno");
    QByteArray cabecalho = registro(240);
    poe(cabecalho, 1, "341");
    poe(cabecalho, 8, "0");
    poe(cabecalho, 143, "2");
    f.write(cabecalho + "\r\n");
    QByteArray lote = registro(240);
    poe(lote, 1, "341");
    poe(lote, 8, "1");
    poe(lote, 10, "20");
    poe(lote, 12, "01");
    f.write(lote + "\r\n");
    QByteArray a = registro(240);
    poe(a, 1, "341");
    poe(a, 8, "3");
    poe(a, 14, "A");
    poe(a, 21, "001012345000000055551 DISTRIBUIDORA SAO JOAO LTDA");
    poe(a, 94, "10032025");
    poe(a, 120, "000000000010000");
    poe(a, 155, "10032025");
    poe(a, 163, "000000000010000");
    for (int i = 1; i <= registros; ++i) {
        poe(a, 74, ("D" + QByteArray::number(i)).leftJustified(20, ' '));
        poe(a, 231, i % 2 ? "00" : "BD");
        f.write(a + "\r\n");
    }
    QByteArray trailer = registro(240);
    poe(trailer, 1, "341");
    poe(trailer, 8, "5");
    f.write(trailer + "\r\n");
    poe(trailer, 8, "9");
    f.write(trailer + "\r\n");
}

/// The floor: the reader's lookup statement, as translated for a reader of its first row, stepped by
/// SQLite for every record's item number with every column read. Seconds.
double sqliteSozinho(Database& db)
{
    const auto t = db.translate(SqlRetorno::itemEletronico("/*PRG #8027*/"));
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = (t->sqlFirstRow.isEmpty() ? t->sql : t->sqlFirstRow).toUtf8();
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.Handle()));
    const int parametro = sqlite3_bind_parameter_index(st, ":SEQUENCIAL") > 0 ? sqlite3_bind_parameter_index(st, ":SEQUENCIAL")
                                                                               : sqlite3_bind_parameter_index(st, ":sequencial");
    if (parametro <= 0)
        throw std::runtime_error("parametro sequencial");
    int achados = 0;
    double soma = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 1; i <= registros; ++i) {
        sqlite3_bind_double(st, parametro, i);
        if (sqlite3_step(st) == SQLITE_ROW) {
            ++achados;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                soma += sqlite3_column_type(st, c) == SQLITE_TEXT ? double(sqlite3_column_bytes(st, c)) : sqlite3_column_double(st, c);
        }
        sqlite3_reset(st);
    }
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    sqlite3_finalize(st);
    if (achados != registros || soma <= 0)
        throw std::runtime_error("sqlite sozinho: itens nao encontrados");
    return segundos;
}

void BM_RetornoCnab240(benchmark::State& state)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
    escreveRetorno(caminho);
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(registros)
                 + ") INSERT INTO \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_ITEM_PAGAMENTO, "
                   "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
                   "SELECT i, 1, 1000000 + i, 2000000 + i, 'E' FROM n");
    const double arquivo = double(QFile(caminho).size());
    int linhas = 0;
    double nosso = 0;
    double piso = 0;
    double antes = 0;
    double pico = 0;
    {
        ProcessarRetorno janela(&banco.modulo.Database1);
        janela.Edit2->setText(caminho);
        TF_Processar_Retorno* variavel = &janela;
        for (auto _ : state) {
            // The best of each side over the rounds, one after the other: other work on the machine
            // only slows runs down. Memory is measured on the first reading, before any room is reused.
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                const double s = sqliteSozinho(banco.modulo.Database1);
                piso = rodada == 0 ? s : std::min(piso, s);
                janela.Q_Retorno->Close();
                if (rodada == 0) {
                    antes = MemoriaPico::atual();
                    if (!MemoriaPico::zera())
                        state.SkipWithError("/proc/self/clear_refs refused: the peak cannot be measured");
                }
                QElapsedTimer relogio;
                relogio.start();
                ProcessarRetornoCNAB240(&variavel);
                const double n = double(relogio.nsecsElapsed()) / 1e9;
                nosso = rodada == 0 ? n : std::min(nosso, n);
                if (rodada == 0)
                    pico = MemoriaPico::pico();
                linhas = janela.Q_Retorno->RecordCount();
            }
        }
    }
    state.counters["sqlite_s"] = piso;
    state.counters["nosso_s"] = nosso;
    state.counters["x_sqlite"] = nosso / piso;
    state.counters["pico_MB"] = pico / 1e6;
    state.counters["leitura_MB"] = (pico - antes) / 1e6;
    state.counters["x_arquivo"] = (pico - antes) / arquivo;
    std::printf("%d records, file %.0f MB, best of %d: reading %.2f s, SQLite alone %.2f s (%.2f x); resident peak %.0f MB, "
                "the reading %.0f MB over the %.0f MB before it (%.2f x the file)\n",
                registros, arquivo / 1e6, rodadas, nosso, piso, nosso / piso, pico / 1e6, (pico - antes) / 1e6, antes / 1e6,
                (pico - antes) / arquivo);
    if (linhas != registros)
        state.SkipWithError("not every record was matched");
    state.SetItemsProcessed(state.iterations() * registros);
    state.counters["registros/s"] = benchmark::Counter(static_cast<double>(registros) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RetornoCnab240)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--records="))
            registros = QByteArray(argv[i]).mid(10).toInt();
        else if (QByteArray(argv[i]).startsWith("--rounds="))
            rodadas = std::max(1, QByteArray(argv[i]).mid(9).toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
