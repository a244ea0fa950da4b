// Throughput of the boleto check digits: the bar-code general digit and the typable-line check.
#include "framework/text/BarCode.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int kInputs = 1'000'000;
constexpr int kCodeLength = 44;
constexpr int kLineLength = 47;

// All inputs live in one buffer so that the timed loop reads views and allocates nothing.
struct Inputs
{
    std::vector<char16_t> chars;
    int width;
    // The view points into chars and copies nothing, so it is valid only while this Inputs lives
    // and its vector is not resized.
    QStringView at(int i) const { return QStringView(chars.data() + std::size_t(i) * width, width); }
};

// The fixed seed gives the same digits on each run of a build, so timings can be compared.
Inputs randomDigits(int width, unsigned seed)
{
    Inputs in{std::vector<char16_t>(std::size_t(kInputs) * width), width};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    for (char16_t& c : in.chars)
        c = char16_t(u'0' + digit(rng));
    return in;
}

// Weights 2, 1, 2... run from the right, and a two-digit product adds its digits. For "19": 9 x 2
// = 18 adds 9, 1 x 1 adds 1, the sum is 10 and the result 0. The last % 10 turns a 10 into 0.
int mod10(const char16_t* digits, int count)
{
    int sum = 0;
    int weight = 2;
    for (int i = count - 1; i >= 0; --i) {
        const int p = (digits[i] - u'0') * weight;
        sum += p / 10 + p % 10;
        weight = 3 - weight;
    }
    return (10 - sum % 10) % 10;
}

// Random lines with correct field digits, so that every call walks all three fields.
Inputs validLines()
{
    Inputs in = randomDigits(kLineLength, 47);
    for (int i = 0; i < kInputs; ++i) {
        char16_t* line = in.chars.data() + std::size_t(i) * kLineLength;
        // The fields are digits 0-8, 10-19 and 21-30, each followed by its check digit at 9, 20
        // and 31. The digits from 32 on stay random.
        line[9] = char16_t(u'0' + mod10(line, 9));
        line[20] = char16_t(u'0' + mod10(line + 10, 10));
        line[31] = char16_t(u'0' + mod10(line + 21, 10));
    }
    return in;
}

void BM_DigitoCodigoBarras(benchmark::State& state)
{
    const Inputs codes = randomDigits(kCodeLength, 44);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kInputs; ++i)
            sum += DigitoCodigoBarras(codes.at(i));
        // Makes the sum count as used, or the compiler could drop the calls being measured.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}

void BM_ValidaLinhaDigitavel(benchmark::State& state)
{
    const Inputs lines = validLines();
    for (auto _ : state) {
        int valid = 0;
        for (int i = 0; i < kInputs; ++i)
            valid += ValidaLinhaDigitavel(lines.at(i)) ? 1 : 0;
        // A rejected line might return early and flatter the timing, so one failure voids the run.
        if (valid != kInputs)
            state.SkipWithError("a generated line failed its check");
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}

} // namespace

BENCHMARK(BM_DigitoCodigoBarras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidaLinhaDigitavel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
