#include "hostsim/DemoBoletos.h"

#include "boleto/BoletoJson.h"
#include "platform/core/Errors.h"

#include <QJsonObject>

namespace {
struct TituloDemo
{
    const char* banco;
    const char* carteira;
    const char* nossoNumero;
    const char* vencimento;
    const char* valor;
};

constexpr TituloDemo kTitulos[] = {
    {.banco = "341", .carteira = "109", .nossoNumero = "12345678", .vencimento = "2024-08-01", .valor = "123.45"},
    {.banco = "237", .carteira = "09", .nossoNumero = "00000001234", .vencimento = "2025-03-10", .valor = "2450.00"},
    {.banco = "001", .carteira = "18", .nossoNumero = "1234567", .vencimento = "2025-02-22", .valor = "87.90"},
    {.banco = "104", .carteira = "14", .nossoNumero = "000000012", .vencimento = "2026-12-30", .valor = "15000.00"},
};

QByteArray jsonDe(const TituloDemo& t)
{
    return QStringLiteral(R"({"Cedente": {"Nome": "Frigorífico Modelo Ltda", "CodigoCedente": "1234567",
        "ContaBancaria": {"Banco": {"Codigo": "%1"}, "CodigoAgencia": "0057", "NumeroConta": "12345",
        "DigitoConta": "7"}}, "Carteira": "%2", "NossoNumero": "%3", "DataVencimento": "%4",
        "ValorDocumento": "%5"})")
        .arg(QLatin1String(t.banco), QLatin1String(t.carteira), QLatin1String(t.nossoNumero),
             QLatin1String(t.vencimento), QLatin1String(t.valor))
        .toUtf8();
}
} // namespace

bool imprimeBoletosDemo(QTextStream& out)
{
    out << "Boletos dos títulos de demonstração:" << Qt::endl;
    bool ok = true;
    for (const TituloDemo& t : kTitulos) {
        try {
            const QJsonObject b = CalculaBoletoJson(jsonDe(t));
            out << "  " << b.value(QLatin1String("NomeBanco")).toString() << " (" << t.banco << "), nosso número "
                << t.nossoNumero << "-" << b.value(QLatin1String("DigitoNossoNumero")).toString() << Qt::endl
                << "    código de barras: " << b.value(QLatin1String("CodigoBarra")).toString() << Qt::endl
                << "    linha digitável:  " << b.value(QLatin1String("LinhaDigitavel")).toString() << Qt::endl;
        } catch (const KorvaError& e) {
            out << "  banco " << t.banco << ": " << e.message() << Qt::endl;
            ok = false;
        }
    }
    return ok;
}
