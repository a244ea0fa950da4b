/*
 * Exports the printing of boletos and duplicatas for outgoing invoices, one function for each bank
 * or layout, so the caller picks the layout by the name it calls. Each hands on the addresses of
 * the host's variables rather than the objects in them, which lets the routine see the variables
 * as they stand during the call. Nothing is checked, stored or freed on the way.
 */
#include "host/library/EntryPointsImpressaoNota.h"

#include "boleto-issuing/BoletosNotaSaida.h"
#include "boleto-issuing/Duplicatas.h"

// No entry point catches: an exception of the routine reaches the host.

KORVA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(DataSet** titulos, TRDprint** impressora)
{
    ImprimeBoletosNotaSaidaBancoDoBrasil(titulos, impressora);
}

KORVA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(DataSet** titulos, TRDprint** impressora)
{
    ImprimeBoletosNotaSaidaBradesco(titulos, impressora);
}

KORVA_EXPORT void ex_imprime_boletos_nota_saida_real(DataSet** titulos, TRDprint** impressora)
{
    ImprimeBoletosNotaSaidaReal(titulos, impressora);
}

KORVA_EXPORT void ex_imprime_boletos_nota_saida_fidecamar(DataSet** titulos, TRDprint** impressora)
{
    ImprimeBoletosNotaSaidaFidecamar(titulos, impressora);
}

KORVA_EXPORT void ex_impressao_boleto_mireloa(DataSet** titulos, TRDprint** impressora)
{
    ImpressaoBoletoMireloa(titulos, impressora);
}

KORVA_EXPORT void ex_impressao_duplicata_ravensdoro(TF_Nota_Saida** janela) { ImpressaoDuplicataRavensdoro(janela); }

KORVA_EXPORT void ex_impressao_duplicata_dorvalena(TF_Nota_Saida** janela) { ImpressaoDuplicataDorvalena(janela); }
