// How the identification's detail windows wire a data field to its search button and its check.
#pragma once

#include <functional>

class DetailGridBase;
class QLineEdit;
class QWidget;
class SpeedButton;

namespace LigacaoCampos {

/// F3 on the field presses its search button: only while the button is enabled, or always.
void atalhoPesquisa(QWidget* campo, SpeedButton* botao, bool sempre = false);

/// The field's check runs when the grid leaves the field and when its editing finishes.
void aoSair(DetailGridBase& janela, QLineEdit* campo, const std::function<void()>& verifica);

} // namespace LigacaoCampos
