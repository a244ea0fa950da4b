/*
 * Calculates and prints the boletos of a small table of titles, then optionally writes them all
 * into one PDF. Each title is turned into the JSON the boleto engine reads, and the same JSON
 * feeds both the calculation and the PDF. An error in one title is printed and the others still go
 * on, while the PDF is made from the complete list or not at all.
 */
#include "hostsim/DemoBoletos.h"

#include "boleto/BoletoJson.h"
#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"

#include <memory>
#include <vector>

#include <QJsonObject>

namespace {
// The parts of a title that differ from one demo boleto to the next; jsonDe supplies the rest. The
// pointers refer to string literals and need no freeing.
struct TituloDemo
{
    // Kept as text because leading zeros count: as a number, bank "001" would become 1.
    const char* banco;
    const char* carteira;
    const char* nossoNumero;
    const char* vencimento;
    const char* valor;
    // Goes into the JSON as the number 1 or 0. The default covers all the titles below except that
    // of bank 399, which sets 0.
    int registrada = 1;
};

// The number of digits in nossoNumero differs by bank and portfolio, from 7 to 13 here, so a value
// cannot simply be moved from one row to another.
constexpr TituloDemo kTitulos[] = {
    {.banco = "341", .carteira = "109", .nossoNumero = "12345678", .vencimento = "2024-08-01", .valor = "123.45"},
    {.banco = "237", .carteira = "09", .nossoNumero = "00000001234", .vencimento = "2025-03-10", .valor = "2450.00"},
    {.banco = "001", .carteira = "18", .nossoNumero = "1234567", .vencimento = "2025-02-22", .valor = "87.90"},
    {.banco = "104", .carteira = "14", .nossoNumero = "000000012", .vencimento = "2026-12-30", .valor = "15000.00"},
    {.banco = "021", .carteira = "11", .nossoNumero = "12345678", .vencimento = "2025-06-16", .valor = "310.00"},
    {.banco = "399", .carteira = "CNR", .nossoNumero = "1234567890123", .vencimento = "2025-05-05", .valor = "42.10",
     .registrada = 0},
};

// Builds the JSON of one title with the same payee and payer for all. The first arg call replaces
// %1 to %5 together, which leaves %6 as the lowest marker for the second call. %6 stands outside
// quotes, so the flag arrives as a JSON number. The values are inserted without escaping and must
// not contain quotes or backslashes.
QByteArray jsonDe(const TituloDemo& t)
{
    return QStringLiteral(R"({"Cedente": {"Nome": "Frigorífico Modelo Ltda", "CodigoCedente": "1234567",
        "NumeroCPFCGC": "12345678000195", "TipoInscricao": "tiPessoaJuridica",
        "Endereco": {"Rua": "Rua das Palmeiras, 100 - Centro", "Complemento": "01234-567 São Paulo SP"},
        "ContaBancaria": {"Banco": {"Codigo": "%1"}, "CodigoAgencia": "0057", "NumeroConta": "12345",
        "DigitoConta": "7"}}, "Carteira": "%2", "NossoNumero": "%3", "DataVencimento": "%4",
        "ValorDocumento": "%5", "CobrancaRegistrada": %6, "NumeroDocumento": "NF-1001",
        "DataDocumento": "2024-07-01", "DataJuliana": "1255", "Parcela": "1",
        "Sacado": {"Nome": "Açougue São João Ltda", "TipoInscricao": "tiPessoaJuridica",
        "NumeroCPFCGC": "98765432000110", "Endereco": {"Rua": "Avenida Brasil", "Numero": "1500",
        "Complemento": "Loja 2", "Bairro": "Centro", "Cidade": "Campinas", "Estado": "SP", "CEP": "13010000"}},
        "Instrucoes": ["Não receber após 30 dias do vencimento."]})")
        .arg(QLatin1String(t.banco), QLatin1String(t.carteira), QLatin1String(t.nossoNumero),
             QLatin1String(t.vencimento), QLatin1String(t.valor))
        .arg(t.registrada)
        .toUtf8();
}
} // namespace

// Returns false if a calculation or the PDF failed, but goes through all the titles first. Only
// KorvaError is handled here; other exceptions reach the caller.
bool imprimeBoletosDemo(QTextStream& out, const QString& pdf)
{
    out << "Boletos dos títulos de demonstração:" << Qt::endl;
    bool ok = true;
    for (const TituloDemo& t : kTitulos) {
        try {
            // The check digit of the bank number is not in the table. It comes back in the result
            // and is printed after the number the table holds.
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
    if (pdf.isEmpty())
        return ok;
    try {
        // This vector owns the titles, while lista holds plain pointers to them. Each title has
        // its own allocation, so its address stays valid when the vector grows, and both vectors
        // live until the PDF has been written.
        std::vector<std::unique_ptr<TkqTitulo>> titulos;
        std::vector<const TkqTitulo*> lista;
        for (const TituloDemo& t : kTitulos) {
            titulos.push_back(std::make_unique<TkqTitulo>());
            // An exception on one title leaves the loop before the PDF is written, so a bad title
            // means no file from this call.
            LeTituloJson(jsonDe(t), *titulos.back());
            lista.push_back(titulos.back().get());
        }
        GravaBoletosPDF(lista, pdf);
        out << "  boletos gravados em " << pdf << Qt::endl;
    } catch (const KorvaError& e) {
        out << "  PDF dos boletos: " << e.message() << Qt::endl;
        ok = false;
    }
    return ok;
}
