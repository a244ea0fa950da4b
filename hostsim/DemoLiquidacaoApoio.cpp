/*
 * Points the library's global window pointers at a step's own windows for the life of a guard
 * object, and fills the key list before an editor opens.
 */
#include "hostsim/DemoLiquidacaoApoio.h"

#include "framework/routines/ClausulaIn.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

namespace DemoLiquidacaoApoio {

JanelaAtual::JanelaAtual(TF_Liquidacao_Titulo& janela)
{
    F_Liquidacao_Titulo = &janela;
}

JanelaAtual::~JanelaAtual()
{
    F_Liquidacao_Titulo = nullptr;
}

EditorAtual::EditorAtual(TF_Liquidacao_Titulo_Detalhe& editor) : m_editor(editor)
{
    F_Liquidacao_Titulo_Detalhe = &editor;
}

EditorAtual::~EditorAtual()
{
    m_editor.close();
    F_Liquidacao_Titulo_Detalhe = nullptr;
}

void escolheTitulos(TF_Liquidacao_Titulo& janela, std::initializer_list<int> chaves)
{
    // Emptied first, so keys from an earlier step do not join these.
    LimpaClausulaIn(2);
    for (int chave : chaves) {
        InsereClausulaIn(2, chave);
        janela.AtualizaMoeda(1, chave);
    }
}

} // namespace DemoLiquidacaoApoio
