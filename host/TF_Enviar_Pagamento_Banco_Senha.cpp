/*
 * Prepares the file dialog for remittance files and the two document checkers. The window holds
 * all three by plain pointer, so they are created in the constructor and deleted in the
 * destructor.
 */
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Confirme a senha para cancelar ..."));
    OpenDialog1 = new FileDialog(FileDialogRequest::Open);
    OpenDialog1->DefaultExt = QStringLiteral("REM");
    OpenDialog1->Filter = QStringLiteral("Arquivo de remessa (*.REM *.rem);;Todos os arquivos (*)");
    CheckCGC1 = new TCheckCGC;
    CheckCPF1 = new TCheckCPF;
}

TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha()
{
    delete CheckCPF1;
    delete CheckCGC1;
    delete OpenDialog1;
}
