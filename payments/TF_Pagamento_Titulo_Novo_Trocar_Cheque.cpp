/*
 * Swaps the cheque number of the movement on the current row of the payment window's list. The OK
 * handler validates the typed reason and number, then records the old number and updates the
 * movement in one transaction. Only after the commit does it reopen the list, ask about printing
 * and pass on to the base handler. The list is reached through a reference to the window, so the
 * window must outlive the dialog and its list must stand on the row to be exchanged.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Trocar_Cheque.h"

#include "framework/routines/Sessao.h"
#include "payments/ImpressaoCheque.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Abort unwinds the caller after the message. B_OKClick relies on this: its checks have no return
// or else, so each later step may assume that the earlier ones passed.
void recusa(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

} // namespace

TF_Pagamento_Titulo_Novo_Trocar_Cheque::TF_Pagamento_Titulo_Novo_Trocar_Cheque(TF_Pagamento_Titulo_Novo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Trocar_Cheque"));
    setCaption(QStringLiteral("Trocar o Cheque"));
    B_OK->setText(QStringLiteral("&Imprime"));
    // The longer caption needs a wider button than the base's OK.
    B_OK->setFixedWidth(std::max(B_OK->width(), B_OK->sizeHint().width() + 8));
    ToolBar1->arrange();
    resize(440, 250);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addWidget(new QLabel(QStringLiteral("Justificativa da Troca do Cheque")));
    mMotivo = new QPlainTextEdit(this);
    corpo->addWidget(mMotivo, 1);
    corpo->addWidget(new QLabel(QStringLiteral("Número Novo Cheque")));
    eNumeroCheque = new QLineEdit(this);
    eNumeroCheque->setFixedWidth(140);
    corpo->addWidget(eNumeroCheque);
    // The labels were created without a parent; joining the dialog's layout gives them one, and
    // the dialog then owns them.
    ClientLayout()->addLayout(corpo, 1);
}

// Qt sends ActivationChange on both gaining and losing activation. The isActiveWindow test keeps
// only the gain, so both fields are emptied each time the dialog becomes the active window.
void TF_Pagamento_Titulo_Novo_Trocar_Cheque::changeEvent(QEvent* event)
{
    TFilter::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        LimpaTroca();
}

void TF_Pagamento_Titulo_Novo_Trocar_Cheque::LimpaTroca()
{
    mMotivo->clear();
    eNumeroCheque->clear();
}

void TF_Pagamento_Titulo_Novo_Trocar_Cheque::B_OKClick()
{
    // The length check below works on this untrimmed text and needs at least 16 characters: 14
    // letters split by one line break count as 14 + 2 = 16 and pass.
    const QString motivo = mMotivo->toPlainText();
    if (motivo.trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! Prencher a Justificativa para Trocar o Cheque."));
    // A line break is two characters, as the reason is stored.
    if (QString(motivo).replace(QLatin1Char('\n'), QLatin1String("\r\n")).size() <= 15)
        recusa(QStringLiteral("Atenção! A Justificativa precisa ter mais de 15 Caracteres. Verifique!"));
    const QString texto = eNumeroCheque->text().trimmed();
    if (texto.isEmpty())
        recusa(QStringLiteral("Atenção! Prencher O Número Novo do Cheque para Trocar o Cheque."));
    bool ok = false;
    // The default locale decides how the text is read; under a Brazilian one "2.002" is 2002.
    const double numero = QLocale().toDouble(texto, &ok);
    if (!ok)
        recusa(QStringLiteral("Atenção! O Número Novo do Cheque não é um numero válido. Verifique!"));
    Query& lista = *m_janela.Q_Cheque;
    // The comparison is by value, so "002001" and "2001" are the same cheque. A current document
    // that is not a number cannot be compared and skips this refusal.
    bool documentoNumero = false;
    const double atual = QLocale().toDouble(lista.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(), &documentoNumero);
    if (documentoNumero && atual == numero)
        recusa(QStringLiteral("Atenção! O Número Novo do Cheque informado é o mesmo Número do Movimento Atual. Verifique!"));
    // Read before the list is reopened, because the print question still needs this movement and
    // the current row may differ by then. A value of zero or less skips both the exchange and the
    // print.
    const double movimento = lista.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat();
    if (movimento > 0) {
        Database& db = DataBase();
        try {
            // A transaction that is already open is joined rather than nested, and the commit or
            // rollback below then ends it as well.
            if (!db.InTransaction())
                db.StartTransaction();
            if (lista.Active()) {
                // The old number, account and value come from the list's current row, which still
                // holds them until the reopening. Insert and update share the transaction, so a
                // number is not left cancelled while its movement keeps it.
                Query cancelado(&db);
                cancelado.SQL.setText(QStringLiteral(R"(INSERT /*PRG#4083*/ INTO KORVA_FIN.CHEQUE_CANCELADO
  (ID_CHEQUE_CANCELADO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_CHEQUE, VALOR, JUSTIFICATIVA)
VALUES (KORVA_FIN.SQ_CHEQUE_CANCELADO.NEXTVAL, :conta, :numero, :valor, :justificativa))"));
                cancelado.ParamByName(QStringLiteral("conta")).setValue(lista.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
                cancelado.ParamByName(QStringLiteral("numero")).setAsString(lista.FieldByName(QStringLiteral("DOCUMENTO")).AsString());
                cancelado.ParamByName(QStringLiteral("valor")).setValue(lista.FieldByName(QStringLiteral("VALOR")).Value());
                cancelado.ParamByName(QStringLiteral("justificativa")).setAsString(motivo.trimmed());
                cancelado.ExecSQL();
                AtualizaDocumentoMovimento(numero, movimento);
            }
            if (db.InTransaction())
                db.Commit();
            lista.Close();
            lista.Open();
        } catch (const SilentAbort&) {
            // A silent abort is passed on unchanged, without the cancellation text that the next
            // handler adds.
            if (db.InTransaction())
                db.Rollback();
            throw;
        } catch (const std::exception& e) {
            if (db.InTransaction())
                db.Rollback();
            // A KorvaError hands over its own message; other exceptions only offer what(), read as
            // UTF-8.
            const auto* k = dynamic_cast<const KorvaError*>(&e);
            throw KorvaError((k ? k->message() : QString::fromUtf8(e.what())) + QStringLiteral("\n\nOperação cancelada!"));
        }
        // Asked outside the try block and after the commit, so a failure while printing does not
        // undo the exchange.
        PerguntaImpressaoCheque(movimento);
    }
    TFilter::B_OKClick();
}

// Runs inside the caller's transaction and does not commit. Whole numbers below 1e15 are held
// exactly by a double, so the cast loses nothing; 2002.5 takes the float branch. A movement that
// matches no row raises no error.
void TF_Pagamento_Titulo_Novo_Trocar_Cheque::AtualizaDocumentoMovimento(double numero, double movimento)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("BEGIN /*PRG#4083*/ UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = :documento "
                                 "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento; END;"));
    // A whole number is written as such ("2002", not "2002.0") into the text column.
    if (numero == std::trunc(numero) && std::abs(numero) < 1e15)
        q.ParamByName(QStringLiteral("documento")).setAsInteger(static_cast<qint64>(numero));
    else
        q.ParamByName(QStringLiteral("documento")).setAsFloat(numero);
    q.ParamByName(QStringLiteral("movimento")).setAsFloat(movimento);
    q.ExecSQL();
}

void TF_Pagamento_Titulo_Novo_Trocar_Cheque::PerguntaImpressaoCheque(double movimento)
{
    if (MessageDlg(QStringLiteral("Deseja imprimir o Cheque?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes)
        Impressao_Cheque(m_janela, movimento);
}
