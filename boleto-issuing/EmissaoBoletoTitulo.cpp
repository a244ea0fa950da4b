#include "boleto-issuing/EmissaoBoletoTitulo.h"

#include "platform/core/Errors.h"

namespace {
AberturaEmissaoBoleto& abertura()
{
    static AberturaEmissaoBoleto a;
    return a;
}
} // namespace

void setAberturaEmissaoBoleto(AberturaEmissaoBoleto nova)
{
    abertura() = std::move(nova);
}

void AbreEmissaoBoleto(QWidget* dono, double titulo, bool habilitaOpcaoValorDocumento)
{
    if (!abertura())
        throw KorvaError(QStringLiteral("A emissão de boletos não está disponível."));
    abertura()(dono, titulo, habilitaOpcaoValorDocumento);
}
