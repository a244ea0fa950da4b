// The invoice-print entry points. titulos and impressora are the addresses of the host's variables
// holding its dataset of titles and its text printer; janela that of its invoice window. The host
// keeps ownership of all of them.
#pragma once

#include "host/library/EntryPoints.h"

class DataSet;
class TF_Nota_Saida;
class TRDprint;

KORVA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(DataSet** titulos, TRDprint** impressora);
KORVA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(DataSet** titulos, TRDprint** impressora);
KORVA_EXPORT void ex_imprime_boletos_nota_saida_real(DataSet** titulos, TRDprint** impressora);
KORVA_EXPORT void ex_imprime_boletos_nota_saida_fidecamar(DataSet** titulos, TRDprint** impressora);
KORVA_EXPORT void ex_impressao_boleto_mireloa(DataSet** titulos, TRDprint** impressora);
KORVA_EXPORT void ex_impressao_duplicata_ravensdoro(TF_Nota_Saida** janela);
KORVA_EXPORT void ex_impressao_duplicata_dorvalena(TF_Nota_Saida** janela);
