/*
 * Builds a parentless whole-number edit; the caller places and owns it.
 */
#include "framework/CampoCodigo.h"

#include "framework/TNumEdit.h"

TNumEdit* novoCampoCodigo(int largura)
{
    auto* e = new TNumEdit;
    e->setDecimals(0);
    e->AtribuiSeparador(false);
    e->setFixedWidth(largura);
    return e;
}
