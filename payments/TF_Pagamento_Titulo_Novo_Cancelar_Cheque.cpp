/*
 * Asks why a cheque is being cancelled and inserts the answer with the cheque's account, number
 * and value. The caller passes those values in and opens the transaction; nothing is committed
 * here, so the record stands or falls with the cancellation.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Cancelar_Cheque.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

/// The reason fits the column: typing stops at its length.
void limita(QPlainTextEdit* memo, int maximo)
{
    // setPlainText fires textChanged again; the second pass finds the text at the limit and
    // returns, which ends the recursion. Pasting 230 characters with a limit of 200 keeps the
    // first 200.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= maximo)
            return;
        memo->setPlainText(texto.left(maximo));
        // Replacing the text sends the cursor to the start, so it is moved to the end for typing
        // to continue there.
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::End);
        memo->setTextCursor(c);
    });
}

} // namespace

TF_Pagamento_Titulo_Novo_Cancelar_Cheque::TF_Pagamento_Titulo_Novo_Cancelar_Cheque(const QVariant& conta, const QString& documento,
                                                                                   const QVariant& valor, QWidget* parent)
    : TFilter5(parent), m_conta(conta), m_documento(documento), m_valor(valor)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Cancelar_Cheque"));
    setCaption(QStringLiteral("Justificativa"));
    resize(420, 200);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addWidget(new QLabel(QStringLiteral("Digite a justificativa por cancelar o Cheque")));
    Memo1 = new QPlainTextEdit(this);
    limita(Memo1, 200);
    corpo->addWidget(Memo1, 1);
    ClientLayout()->addLayout(corpo, 1);
}

void TF_Pagamento_Titulo_Novo_Cancelar_Cheque::SpeedButton2Click()
{
    // The reason is stored trimmed: blanks alone would record a cancelled cheque without one.
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário informar a justificativa !"), DialogKind::Error, {DialogButton::Ok});
        Memo1->setFocus();
        // Leaves before the insert and the closing call, so the dialog stays open for another try.
        Abort();
    }
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(R"(INSERT /*PRG #8149*/ INTO KORVA_FIN.CHEQUE_CANCELADO
  (ID_CHEQUE_CANCELADO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_CHEQUE, VALOR, JUSTIFICATIVA)
VALUES (:id, :conta, :numero, :valor, :justificativa))"));
    // Oracle does not take sequence numbers back on rollback, so gaps in this key are normal.
    q.ParamByName(QStringLiteral("id")).setAsFloat(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_CHEQUE_CANCELADO")));
    q.ParamByName(QStringLiteral("conta")).setValue(m_conta);
    q.ParamByName(QStringLiteral("numero")).setAsString(m_documento);
    q.ParamByName(QStringLiteral("valor")).setValue(m_valor);
    q.ParamByName(QStringLiteral("justificativa")).setAsString(Memo1->toPlainText().trimmed());
    q.ExecSQL();
    // Comes last so that the dialog reports OK to justificaCheque only once the insert has
    // succeeded.
    TFilter5::SpeedButton2Click();
}
