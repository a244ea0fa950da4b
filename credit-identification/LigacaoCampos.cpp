#include "credit-identification/LigacaoCampos.h"

#include "framework/DetailGridBase.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

namespace LigacaoCampos {

void atalhoPesquisa(QWidget* campo, SpeedButton* botao, bool sempre)
{
    auto* a = new QAction(campo);
    a->setShortcut(QKeySequence(Qt::Key_F3));
    a->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(a);
    QObject::connect(a, &QAction::triggered, botao, guarded([botao, sempre] {
                         if (sempre || botao->isEnabled())
                             botao->Click();
                     }));
}

void aoSair(DetailGridBase& janela, QLineEdit* campo, const std::function<void()>& verifica)
{
    janela.OnExit.insert(campo, [verifica](QWidget*) { verifica(); });
    QObject::connect(campo, &QLineEdit::editingFinished, &janela, guarded(verifica));
}

} // namespace LigacaoCampos
