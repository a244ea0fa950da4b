// Opening the liquidation editor from the liquidation window's "&Baixar".
#pragma once

class TF_Liquidacao_Titulo;

/// Creates the editor over the titles of IN-clause list 2 with janela as owner, keeps it in
/// F_Liquidacao_Titulo_Detalhe, shows it modally and releases it. False when it could not be shown.
bool AbreEditorLiquidacao(TF_Liquidacao_Titulo* janela);
