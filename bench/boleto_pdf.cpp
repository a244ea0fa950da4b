// Printed boletos into one PDF: each title gets its own layout (created, filled and laid out,
// as the engine does per boleto) and every page goes into a single file. Items are pages.
#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One title of each layout (generic, 021, 104, unregistered), with everything a boleto prints.
std::unique_ptr<TkqTitulo> titulo(const QString& banco, int i)
{
    auto t = std::make_unique<TkqTitulo>();
    auto& conta = t->Cedente.ContaBancaria();
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    t->Cedente.Nome = QStringLiteral("Frigorífico Modelo Ltda");
    t->Cedente.CodigoCedente = QStringLiteral("1234567");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t->Sacado.Nome = QStringLiteral("Cliente %1").arg(i);
    t->Sacado.TipoInscricao = tiPessoaJuridica;
    t->Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t->Sacado.Endereco().Rua = QStringLiteral("Avenida Brasil");
    t->Sacado.Endereco().Numero = QString::number(100 + i);
    t->Sacado.Endereco().Cidade = QStringLiteral("Campinas");
    t->Sacado.Endereco().Estado = QStringLiteral("SP");
    t->Sacado.Endereco().CEP = QStringLiteral("13010000");
    t->Carteira = QStringLiteral("09");
    t->NossoNumero = QString::number(10000 + i);
    t->NumeroDocumento = QStringLiteral("NF-%1").arg(i);
    t->DataJuliana = QStringLiteral("2134");
    t->DataVencimento = QDateTime(QDate(2025, 3, 1).addDays(i % 300), QTime(0, 0));
    t->ValorDocumento = Currency::fromCents(1000 + 137 * i);
    t->Instrucoes = {QStringLiteral("Não receber após 30 dias.")};
    t->CobrancaRegistrada = banco == u"399" ? 0 : 1;
    return t;
}

void BM_BoletosEmUmPdf(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<TkqTitulo>> titulos;
    std::vector<const TkqTitulo*> lista;
    const QString bancos[] = {QStringLiteral("341"), QStringLiteral("021"), QStringLiteral("104"), QStringLiteral("399")};
    for (int i = 0; i < n; ++i) {
        titulos.push_back(titulo(bancos[i % 4], i));
        lista.push_back(titulos.back().get());
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("boletos.pdf"));
    for (auto _ : state)
        GravaBoletosPDF(lista, arquivo);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("pages");
}

} // namespace

BENCHMARK(BM_BoletosEmUmPdf)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Layout and PDF need fonts: a GUI application, drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
