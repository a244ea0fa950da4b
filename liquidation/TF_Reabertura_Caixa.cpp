/*
 * Reopens the cash register tied to a liquidation transaction, once the user's password has been
 * confirmed. The OK handler runs its checks in a fixed order: password, existence of the
 * transaction, then the register's state. Each failed check shows its own message and returns
 * before anything is written. Only then does the package procedure run, inside its own
 * transaction.
 */
#include "liquidation/TF_Reabertura_Caixa.h"

#include "framework/CampoCodigo.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "liquidation/SenhaBanco.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLineEdit>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The state belongs to the transaction's current account, so it is looked up through the
// transaction row. No row at all means the number typed does not exist, which B_OKClick tells
// apart from a register that is not closed.
constexpr auto kSituacao = R"(SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO(T.SEQUENCIAL_CONTA_CORRENTE) SITUACAO
  FROM KORVA_FIN.TRANSACAO_LIQUIDACAO T
 WHERE T.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao)";
constexpr auto kReabertura = "BEGIN KORVA_FIN.PKG_CAIXA_FINANCEIRA.REABERTURA_CAIXA(:id_transacao_liquidacao); END;";

} // namespace

TF_Reabertura_Caixa::TF_Reabertura_Caixa(QWidget* parent) : TFilter(parent)
{
    setObjectName(u"F_Reabertura_Caixa"_s);
    CreateControls();
}

void TF_Reabertura_Caixa::CreateControls()
{
    setCaption(u"Reabertura de Caixa"_s);
    // System menu only: no minimize or maximize.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    f->setContentsMargins(12, 10, 12, 10);
    edtSenha = new QLineEdit;
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setValidator(new CharCaseValidator(CharCaseValidator::Lower, edtSenha));
    edtSenha->setFixedWidth(160);
    f->addRow(QString::fromUtf8("Senha do usuário"), edtSenha);
    edtTransacao = novoCampoCodigo(120);
    f->addRow(QString::fromUtf8("Referente à Transação"), edtTransacao);
    ClientLayout()->addWidget(corpo, 1);
    resize(340, 150);
}

void TF_Reabertura_Caixa::B_OKClick()
{
    // The dialog ends with this handler, whatever comes of it.
    TFilter::B_OKClick();
    // Checked before any query, so a wrong password reveals nothing about the transaction.
    if (!SenhaBancoConfere(edtSenha)) {
        MessageDlg(QString::fromUtf8("Senha inválida !"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // The edit holds a double; rounding to the nearest whole number avoids the loss of one that
    // truncating 1533.9999 would bring.
    const qint64 transacao = std::llround(edtTransacao->Value());
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSituacao));
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QString::fromUtf8("Transação não encontrada!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // Only "F" goes on; any other state, a null one included, is reported as not closed.
    if (q.FieldByName(u"SITUACAO"_s).AsString() != u"F"_s) {
        MessageDlg(QString::fromUtf8("Caixa referente a esta transação ainda não foi fechado!"), DialogKind::Error,
                   {DialogButton::Ok});
        return;
    }
    q.Close();
    // Opened after the checks and their messages, so no dialog waits inside it.
    TransactionScope transacaoBanco(DataBase());
    Query reabre(&DataBase());
    reabre.SQL.setText(QString::fromUtf8(kReabertura));
    reabre.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    reabre.ExecSQL();
    // The success message comes after the commit; an exception in the procedure or in the commit
    // leaves the handler before it.
    transacaoBanco.Commit();
    MessageDlg(QString::fromUtf8("Caixa reaberto com sucesso!"), DialogKind::Information, {DialogButton::Ok});
}
