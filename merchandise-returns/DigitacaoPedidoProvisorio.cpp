// Stands in for the re-invoiced order's entry window until the window itself is in the library.
#include "merchandise-returns/DigitacaoPedido.h"

#include "platform/ui/Dialogs.h"

void AbreDigitacaoPedido(TF_DevolucaoMercadoriaAssistente*, bool)
{
    MessageDlg(QStringLiteral("Digitação do pedido indisponível."), DialogKind::Information, {DialogButton::Ok});
}
