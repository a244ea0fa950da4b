// The inputs of a title's settlement distribution, read from the rows that hold them: the finance
// parameters' slot flags and the chosen title's values. Both identification windows read them alike.
#pragma once

#include "credit-identification/DistribuicaoBaixaTitulo.h"

class Query;

/// The slot flags of a parameter row (MULTA1, MORA1, ..., each true when 1).
SlotsBaixa SlotsDosParametros(Query& parametros);
/// The values of a title row (VALOR_ABERTO, VALOR_ATUALIZADO, ..., DATA_DESCONTO null: no discount date).
ValoresTituloBaixa ValoresDoTitulo(Query& titulo);
