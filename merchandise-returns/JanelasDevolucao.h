#pragma once

/// Registers TF_MotivoDevolucao (the reason list on its active reasons), TF_MotivoDevolucaoDetalhe (the
/// dialog on the list's first reason, in edit) and TF_DevolucaoMercadoriaAssistente (the wizard over a
/// bare return window of type 0, on its reason page).
void RegistraJanelasDevolucao();
