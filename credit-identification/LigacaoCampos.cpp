/*
 * Binds one check to two events of a field, so a single edit can run it twice and the check must
 * tolerate that.
 */
#include "credit-identification/LigacaoCampos.h"

#include "framework/DetailGridBase.h"
#include "platform/ui/ExceptionGuard.h"

#include <QLineEdit>

namespace LigacaoCampos {

void aoSair(DetailGridBase& janela, QLineEdit* campo, const std::function<void()>& verifica)
{
    janela.OnExit.insert(campo, [verifica](QWidget*) { verifica(); });
    QObject::connect(campo, &QLineEdit::editingFinished, &janela, guarded(verifica));
}

} // namespace LigacaoCampos
