/*
 * Opens the liquidation editor as a modal dialog over the given window and answers true once it
 * closes.
 */
#include "liquidation/EditorLiquidacao.h"

#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include <memory>

bool AbreEditorLiquidacao(TF_Liquidacao_Titulo* janela)
{
    auto editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela);
    F_Liquidacao_Titulo_Detalhe = editor.get();
    editor->ShowModal();
    return true;
}
