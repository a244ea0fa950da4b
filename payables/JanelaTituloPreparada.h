// What the window registry entries of the title registers (payable and receivable) share: the
// register itself on its default search.
#pragma once

#include "framework/RegistroJanelas.h"
#include "platform/db/Query.h"

#include <QPointer>

#include <functional>
#include <memory>

/// A new register of type Registro kept in global and shown (its default search run); closing drops
/// what is pending on its title dataset titulos.
template <class Registro>
JanelaPreparada RegistroPreparado(QPointer<Registro>& global, Query* Registro::*titulos)
{
    auto registro = std::make_unique<Registro>();
    global = registro.get();
    registro->FormShow();
    QWidget* janela = registro.get();
    Query* q = (*registro).*titulos;
    return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = DescartaPendentes(q)};
}
