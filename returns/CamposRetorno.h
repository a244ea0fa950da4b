// Fields of a record read as amounts and dates; a field that does not read stops the reading with
// a message naming the line, the columns and the grid column it was meant for.
#pragma once

#include "returns/RegistroRetorno.h"

#include <QDate>

namespace CamposRetorno {

/// The field read as a number and divided by 100 (000000000123456 is 1234.56).
double centavos(const RegistroRetorno& r, Posicao p, const char* coluna);
/// Units, a decimal comma and cents, read as one number.
double unidadesCentavos(const RegistroRetorno& r, Posicao unidades, Posicao centavos, const char* coluna);
/// A date read by conv; a field that makes no date raises.
QDate data(const RegistroRetorno& r, Posicao p, const char* coluna, QDate (*conv)(const QString&));
/// The same with a conversion of the field's bytes.
QDate data(const RegistroRetorno& r, Posicao p, const char* coluna, QDate (*conv)(QByteArrayView));

} // namespace CamposRetorno
