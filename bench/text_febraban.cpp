// Throughput of the collection bar-code decoding (bills and taxes): blocks, amount, due date and the
// general check digit of 1,000,000 codes. Aim: at least 500,000 codes per second.
#include "framework/text/CheckDigits.h"
#include "framework/text/CodBarFEBRABAN.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int kInputs = 1'000'000;

// Valid codes of both bases, half of them with a due date in the free field.
std::vector<QString> codigos()
{
    std::vector<QString> out;
    out.reserve(kInputs);
    std::mt19937 rng(44);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < kInputs; ++i) {
        QString c(44, u'0');
        for (QChar& ch : c)
            ch = QChar(u'0' + digit(rng));
        c[0] = u'8';
        c[1] = QChar(u'1' + i % 9);
        c[2] = QChar(u'6' + i % 4);
        // Month 13 keeps the random digits from forming a date.
        c.replace(c[1] == u'6' ? 23 : 19, 8, i % 2 == 0 ? QStringLiteral("20270315") : QStringLiteral("20271315"));
        const int base = BaseCodBarFEBRABAN(c[2]);
        c[3] = QChar(u'0' + DigitoModulo(QString(c.left(3) + c.mid(4)), base));
        out.push_back(c);
    }
    return out;
}

void BM_ProcessaCodBarFEBRABAN(benchmark::State& state)
{
    const std::vector<QString> entrada = codigos();
    const QDate emissao(2027, 3, 1);
    for (auto _ : state) {
        int datas = 0;
        for (const QString& c : entrada) {
            const CodBarFEBRABANProcessado r = ProcessaCodBarFEBRABAN(c, emissao);
            if (r.falha != FalhaCodBarFEBRABAN::Nenhuma) {
                state.SkipWithError("a generated code failed its check");
                return;
            }
            datas += r.codigo.DataVencimento.isValid() ? 1 : 0;
        }
        if (datas != kInputs / 2)
            state.SkipWithError("due dates not read");
        benchmark::DoNotOptimize(datas);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}

} // namespace

BENCHMARK(BM_ProcessaCodBarFEBRABAN)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
