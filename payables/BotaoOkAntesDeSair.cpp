#include "payables/BotaoOkAntesDeSair.h"

#include "framework/FormToolBar.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

SpeedButton* BotaoOkAntesDeSair(ToolBar* barra, SpeedButton* sair)
{
    SpeedButton* ok = addToolButton(barra, FormGeneration::First, QStringLiteral("&OK"),
                                    QStringLiteral("Grava e fecha a tela"));
    ok->move(sair->pos());
    sair->move(sair->x() + ok->width() + 1, sair->y());
    barra->arrange();
    return ok;
}
