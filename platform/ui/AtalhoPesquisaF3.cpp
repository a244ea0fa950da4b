/*
 * Connects a callback to the action TeclaF3 gives for the box; the button form only wraps a click
 * and uses the other.
 */
#include "platform/ui/AtalhoPesquisaF3.h"

#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QWidget>

void AtalhoPesquisaF3(QWidget* caixa, const std::function<void()>& acao)
{
    QObject::connect(TeclaF3(caixa), &QAction::triggered, caixa, guarded(acao));
}

void AtalhoPesquisaF3(QWidget* caixa, SpeedButton* botao)
{
    // botao is held as a plain pointer and must outlive the connection, which ends with caixa.
    AtalhoPesquisaF3(caixa, [botao] { botao->Click(); });
}
