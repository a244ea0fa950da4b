// The species texts banks 104 and 347 print for each document species.
#pragma once

#include "boleto/BoletoEnums.h"

#include <QString>

/// "AP", "CH", "DM" ...; empty for the species the bank does not name.
QString EspecieDocumento104(TEspecieDocumento especie);
/// "01", "08", "03", "05"; empty for the others.
QString EspecieDocumento347(TEspecieDocumento especie);
