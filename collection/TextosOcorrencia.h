// The report's line for each kind of occurrence of a collection title.
#pragma once

#include "boleto/BoletoEnums.h"

#include <QString>

/// "Tipo ocorrência  : " and the text of the kind; kinds without a text of their own give
/// "Outra ocorrência não identificada".
QString TextoOcorrencia(TTipoOcorrencia tipo);
/// The text of the kind alone.
QString DescricaoOcorrencia(TTipoOcorrencia tipo);
