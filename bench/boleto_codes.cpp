// Throughput of the boleto engine: bar code plus typable line of one million titles spread over
// every registered bank, in titles per second.
#include "boleto/BankRuleRegistry.h"
#include "boleto/TkqTitulo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTitles = 1'000'000;
constexpr int kVariantsPerBank = 64;

// A pool of distinct titles per bank, built once; the timed loop walks it a million times.
std::vector<std::unique_ptr<TkqTitulo>> titlePool()
{
    std::vector<std::unique_ptr<TkqTitulo>> pool;
    std::mt19937 rng(44);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> days(0, 9000);
    std::uniform_int_distribution<qint64> cents(1, 99'999'999);
    const auto digits = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + digit(rng));
        return s;
    };
    for (const BankRule* bank : registeredBankRules()) {
        for (int v = 0; v < kVariantsPerBank; ++v) {
            auto t = std::make_unique<TkqTitulo>();
            auto& conta = t->Cedente.ContaBancaria();
            conta.Banco.SetCodigo(bank->codigo.toString());
            conta.CodigoAgencia = digits(4);
            conta.DigitoAgencia = digits(1);
            conta.PostoAgencia = digits(2);
            conta.NumeroConta = digits(7);
            conta.DigitoConta = digits(1);
            conta.TipoContrato = digits(2);
            conta.NumeroContrato = digits(7);
            conta.DigitoContrato = digits(1);
            t->Cedente.CodigoCedente = digits(7);
            t->Cedente.DigitoCodigoCedente = digits(1);
            t->Cedente.CodigoConvenio = digits(7);
            t->Cedente.CodigoEmpresaBanco = digits(8);
            t->Carteira = digits(2);
            // Eight digits, or as many as the bank's field takes (the model refuses a wider one).
            t->NossoNumero = digits(bank->LarguraNossoNumero ? std::min(8, bank->LarguraNossoNumero(*t)) : 8);
            t->Parcela = QStringLiteral("1");
            t->DataJuliana = digits(4);
            t->DataVencimento = QDateTime(QDate(2000, 7, 3).addDays(days(rng)), QTime(0, 0));
            t->ValorDocumento = Currency::fromCents(cents(rng));
            pool.push_back(std::move(t));
        }
    }
    return pool;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    const auto pool = titlePool();
    const std::size_t n = pool.size();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 0; i < kTitles; ++i) {
            const TkqCobCodBar codigo = pool[std::size_t(i) % n]->CodigoBarra();
            chars += codigo.Codigo.size() + codigo.LinhaDigitavel().size();
        }
        if (chars != qsizetype(kTitles) * (44 + 54))
            state.SkipWithError("a code or line of the wrong length");
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kTitles);
    state.SetLabel(std::to_string(registeredBankRules().size()) + " banks");
}

} // namespace

BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
