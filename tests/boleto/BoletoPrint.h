// Helpers of the printed-boleto tests: a fully filled title, a layout filled and laid out, and
// the text each named component printed.
#pragma once

#include "SampleTitle.h"

#include "boleto/BoletoSaida.h"
#include "platform/core/Clock.h"
#include "platform/report/ReportDocument.h"

#include <optional>

/// The sample title with payer, guarantor, document data and instructions.
inline std::unique_ptr<TkqTitulo> fullTitle(const QString& banco)
{
    auto t = sampleTitle(banco);
    t->NumeroDocumento = QStringLiteral("NF-1001");
    t->DataDocumento = QDateTime(QDate(2024, 7, 1), QTime(0, 0));
    t->ValorDocumento = Currency::fromCents(123456);
    t->Cedente.Nome = QStringLiteral("Frigorífico Modelo Ltda");
    t->Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t->Sacado.Nome = QStringLiteral("Açougue São João");
    t->Sacado.TipoInscricao = tiPessoaJuridica;
    t->Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t->Sacado.Endereco().Rua = QStringLiteral("Avenida Brasil");
    t->Sacado.Endereco().Numero = QStringLiteral("1500");
    t->Sacado.Endereco().Complemento = QStringLiteral("Loja 2");
    t->Sacado.Endereco().Bairro = QStringLiteral("Centro");
    t->Sacado.Endereco().Cidade = QStringLiteral("Campinas");
    t->Sacado.Endereco().Estado = QStringLiteral("SP");
    t->Sacado.Endereco().CEP = QStringLiteral("13010000");
    t->SacadoAvalista().Nome = QStringLiteral("Garantia Fomento");
    t->SacadoAvalista().NumeroCPFCGC = QStringLiteral("11222333000181");
    t->Instrucoes = {QStringLiteral("Não receber após 30 dias.")};
    return t;
}

/// The laid-out boleto of the title on its bank's layout.
struct Impresso
{
    std::unique_ptr<BoletoLayout> layout;
    ReportDocument doc;

    /// The text printed by the component; nullopt when it did not print.
    std::optional<QString> texto(const QString& nome) const
    {
        for (const ReportPage& p : doc.pages)
            for (const PlacedItem& i : p.items)
                if (i.name == nome && i.kind == PlacedItem::Text)
                    return i.text;
        return std::nullopt;
    }
    QString operator[](const QString& nome) const { return texto(nome).value_or(QStringLiteral("<ausente>")); }
    const PlacedItem* item(const QString& nome) const
    {
        for (const ReportPage& p : doc.pages)
            for (const PlacedItem& i : p.items)
                if (i.name == nome)
                    return &i;
        return nullptr;
    }
};

inline Impresso imprime(const TkqTitulo& t)
{
    Impresso out{CriaLayoutBoleto(t), {}};
    PreencheLayoutBoleto(t, *out.layout);
    out.doc = out.layout->Prepare();
    return out;
}

/// The processing date the tests print: 15/07/2024.
class RelogioFixo
{
public:
    RelogioFixo() { setClockForTesting(&m_clock); }
    ~RelogioFixo() { setClockForTesting(nullptr); }
    FixedClock m_clock{QDateTime(QDate(2024, 7, 15), QTime(10, 0))};
};
