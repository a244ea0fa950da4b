/*
 * Opens the boleto dialog modally for one title, through a replaceable function that lasts as long
 * as the process.
 */
#include "boleto-issuing/EmissaoBoletoTitulo.h"

#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

namespace {
AberturaEmissaoBoleto& abertura()
{
    // Built on first use, so a replacement set during static initialisation is still kept.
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
    if (abertura()) {
        abertura()(dono, titulo, habilitaOpcaoValorDocumento);
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(dono);
    dialogo.setSequencialTitulo(titulo);
    dialogo.habilitaOpcaoValorDocumento(habilitaOpcaoValorDocumento);
    dialogo.ShowModal();
}
