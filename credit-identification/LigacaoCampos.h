// How the identification's detail windows wire a data field to its check.
#pragma once

#include <functional>

class DetailGridBase;
class QLineEdit;

namespace LigacaoCampos {

/// The field's check runs when the grid leaves the field and when its editing finishes.
void aoSair(DetailGridBase& janela, QLineEdit* campo, const std::function<void()>& verifica);

} // namespace LigacaoCampos
