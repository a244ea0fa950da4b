// Until the detail window exists the register and the credits list say so instead.
#include "payments/IdentificacaoCreditoPagarDetalhe.h"

#include "platform/ui/Dialogs.h"

#include <QString>

void MostraDetalheCreditoPagar(QWidget*, TF_IdentificacaoCreditoPagar*, bool)
{
    ShowMessage(QStringLiteral("Detalhe do crédito indisponível."));
}
