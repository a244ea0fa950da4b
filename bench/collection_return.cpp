// A collection return of bank 341 (CNAB 400) of about 200 MB, 500,000 detail lines, read into the
// titles of a collection. Prints titles per second and the resident memory: the process's peak and
// what the reading took over what was resident before it, also as a multiple of the file's size,
// and the part of it the title objects themselves take before any text is read into them.
// Run by hand: build/bench/collection_return [--lines=N]
#include "bench/MemoriaPico.h"
#include "collection/TkqCobranca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

int linhas = 500'000;

void poe(QByteArray& r, int coluna, const QByteArray& texto)
{
    r.replace(coluna - 1, texto.size(), texto);
}

/// Header, one detail per title (settled, with amounts and a credit date), trailer; CR LF ends.
void escreveRetorno(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("arquivo de retorno");
    QByteArray cabecalho(400, ' ');
    poe(cabecalho, 1, "02RETORNO01COBRANCA");
    poe(cabecalho, 47, "AGROPECUARIA BOA VISTA LTDA");
    poe(cabecalho, 77, "341BANCO ITAU SA");
    poe(cabecalho, 95, "020824");
    poe(cabecalho, 109, "00017");
    f.write(cabecalho + "\r\n");
    QByteArray d(400, '0');
    poe(d, 1, "10212345678000199");
    poe(d, 18, "1234");
    poe(d, 24, "56789");
    poe(d, 29, "0");
    poe(d, 30, QByteArray(8, ' '));
    poe(d, 83, "109");
    poe(d, 109, "06");
    poe(d, 174, "01");
    poe(d, 280, QByteArray(13, ' '));
    poe(d, 296, "020824");
    for (int i = 1; i <= linhas; ++i) {
        poe(d, 38, ("NF" + QByteArray::number(i)).leftJustified(25, ' '));
        poe(d, 63, QByteArray::number(i).rightJustified(8, '0'));
        poe(d, 153, QByteArray::number(10000 + i % 9000).rightJustified(13, '0'));
        // A payer of its own per title, as in a real return: no name is held once for all.
        poe(d, 325, ("PAGADOR " + QByteArray::number(i) + " COMERCIO DE GRAOS").leftJustified(30, ' '));
        poe(d, 395, QByteArray::number(i + 1).rightJustified(6, '0'));
        f.write(d + "\r\n");
    }
    QByteArray trailer(400, ' ');
    poe(trailer, 1, "9");
    f.write(trailer + "\r\n");
}

void BM_RetornoCobranca(benchmark::State& state)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("cobranca.ret"));
    escreveRetorno(caminho);
    const double arquivo = double(QFile(caminho).size());
    double tempo = 0;
    double antes = 0;
    double pico = 0;
    int titulos = 0;
    for (auto _ : state) {
        TkqCobranca cobranca;
        cobranca.NomeArquivo = caminho;
        antes = MemoriaPico::atual();
        if (!MemoriaPico::zera())
            state.SkipWithError("/proc/self/clear_refs refused: the peak cannot be measured");
        QElapsedTimer relogio;
        relogio.start();
        cobranca.LerRetorno();
        tempo = double(relogio.nsecsElapsed()) / 1e9;
        pico = MemoriaPico::pico();
        titulos = cobranca.Titulos.Count();
    }
    if (titulos != linhas)
        state.SkipWithError("not every detail became a title");
    state.counters["titulos/s"] = benchmark::Counter(double(titulos) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["leitura_s"] = tempo;
    state.counters["pico_MB"] = pico / 1e6;
    state.counters["leitura_MB"] = (pico - antes) / 1e6;
    state.counters["x_arquivo"] = (pico - antes) / arquivo;
    const double objetos = double(titulos) * double(sizeof(TkqTitulo));
    state.counters["objetos_MB"] = objetos / 1e6;
    std::printf("%d titles, file %.0f MB: reading %.2f s; resident peak %.0f MB, the reading %.0f MB over the %.0f MB "
                "before it (%.2f x the file), of which the title objects alone take %.0f MB (%.2f x the file)\n",
                titulos, arquivo / 1e6, tempo, pico / 1e6, (pico - antes) / 1e6, antes / 1e6, (pico - antes) / arquivo,
                objetos / 1e6, objetos / arquivo);
}
BENCHMARK(BM_RetornoCobranca)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--lines="))
            linhas = QByteArray(argv[i]).mid(8).toInt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
