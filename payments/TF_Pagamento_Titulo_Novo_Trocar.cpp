// "&Trocar" of the paid-titles tab: the exchange of an issued cheque, allowed for the cheque
// movements of a write-off type the user may use.
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "payments/TF_Pagamento_Titulo_Novo_Trocar_Cheque.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

// The database function PERMISSAO_USUARIO gives the answer, and only the value 1 grants the right.
// It is called on the matching TIPO_BAIXA row, so a code that is not in that table yields no row
// and counts as refused.
bool TF_Pagamento_Titulo_Novo::PermissaoTipoBaixa(int tipoBaixa)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) PERMISSAO "
                                 "FROM KORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).setAsInteger(tipoBaixa);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 1;
}

// The button goes off before the query runs, so it stays off if the query throws. A kind other
// than "CHE" ends the test early and costs no query.
void TF_Pagamento_Titulo_Novo::HabilitaTroca(const QString& especie, int tipoBaixa)
{
    b_trocar->setEnabled(false);
    b_trocar->setEnabled(especie == QLatin1String("CHE") && PermissaoTipoBaixa(tipoBaixa));
}

void TF_Pagamento_Titulo_Novo::b_trocarClick()
{
    if (!Q_Cheque->Active() || Q_Cheque->IsEmpty())
        return;
    // Abort leaves the handler after the message, so the dialog is not opened for a reconciled
    // movement.
    if (MovimentoConciliado(Q_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat())) {
        MessageDlg(QStringLiteral("Atenção! Não é possível fazer a troca do Cheque pois o movimento já está conciliado! Verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    TF_Pagamento_Titulo_Novo_Trocar_Cheque dialogo(*this, this);
    dialogo.ShowModal();
}
