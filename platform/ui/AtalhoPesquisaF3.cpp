#include "platform/ui/AtalhoPesquisaF3.h"

#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QWidget>

void AtalhoPesquisaF3(QWidget* caixa, const std::function<void()>& acao)
{
    auto* a = new QAction(caixa);
    a->setShortcut(QKeySequence(Qt::Key_F3));
    a->setShortcutContext(Qt::WidgetShortcut);
    caixa->addAction(a);
    QObject::connect(a, &QAction::triggered, caixa, guarded(acao));
}

void AtalhoPesquisaF3(QWidget* caixa, SpeedButton* botao)
{
    AtalhoPesquisaF3(caixa, [botao] { botao->Click(); });
}
