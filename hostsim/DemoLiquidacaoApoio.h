// What the liquidation demo steps share: the liquidation window and its editor made the library's
// current ones while a step uses them, and the titles chosen for the editor.
#pragma once

#include <initializer_list>

class TF_Liquidacao_Titulo;
class TF_Liquidacao_Titulo_Detalhe;

namespace DemoLiquidacaoApoio {

/// The liquidation window is the library's current one while this lives (a local of the step, never copied).
class JanelaAtual
{
public:
    explicit JanelaAtual(TF_Liquidacao_Titulo& janela);
    ~JanelaAtual();
};

/// The editor is the library's current one while this lives; leaving closes it.
class EditorAtual
{
public:
    explicit EditorAtual(TF_Liquidacao_Titulo_Detalhe& editor);
    ~EditorAtual();

private:
    TF_Liquidacao_Titulo_Detalhe& m_editor;
};

/// The titles of these keys are the ones the editor opens on, each with its currency.
void escolheTitulos(TF_Liquidacao_Titulo& janela, std::initializer_list<int> chaves);

} // namespace DemoLiquidacaoApoio
