// Stand-in until the editor exists: "&Baixar" ends by saying so.
#include "liquidation/EditorLiquidacao.h"

#include "platform/ui/Dialogs.h"

bool AbreEditorLiquidacao(TF_Liquidacao_Titulo*)
{
    MessageDlg(QStringLiteral("Editor de liquidação indisponível."), DialogKind::Information, {DialogButton::Ok});
    return false;
}
