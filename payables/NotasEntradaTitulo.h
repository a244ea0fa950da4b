// The goods-receipt notes a payable title pays, as the detail window's notes tab lists them.
#pragma once

#include <QString>

namespace NotasEntradaTitulo {

// Oracle-dialect statement with the parameter SEQUENCIAL_TITULO_PAGAR: the title's own note, the
// notes of its due-date rows and, for a title that pays a cattle settlement, the settlement's notes
// instead of either.
QString sql();

} // namespace NotasEntradaTitulo
