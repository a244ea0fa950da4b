// The "&OK" button a single-form window adds to its toolbar, standing before the exit button.
#pragma once

class SpeedButton;
class ToolBar;

/// Adds "&OK" ("Grava e fecha a tela") to barra in sair's place and moves sair after it.
SpeedButton* BotaoOkAntesDeSair(ToolBar* barra, SpeedButton* sair);
