// F3 in an edit searches: the shortcut every search box of the settlement and receipt windows has,
// made in one place.
#pragma once

#include <functional>

class QWidget;
class SpeedButton;

/// F3 while caixa has the focus does acao; what it raises is shown as any handler's.
void AtalhoPesquisaF3(QWidget* caixa, const std::function<void()>& acao);
/// F3 while caixa has the focus clicks botao, which acts only while it is enabled and shown.
void AtalhoPesquisaF3(QWidget* caixa, SpeedButton* botao);
