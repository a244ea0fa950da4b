/*
 * Fills in the pending row through controls bound to the batch window's DS_Instrucao, so typed
 * values go to that row and no copy is kept here. Opening the dialog puts the server date in the
 * row. OK writes the typed text to the row and then checks the complement by the type of the
 * instruction entered in the batch window. A failed check leaves by an exception before the modal
 * result is set, so the dialog stays open; OK and Cancel report back only through that result.
 */
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"

#include "framework/routines/Sessao.h"
#include "framework/text/ConversionError.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/core/ValorDigitado.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/InstrucaoTituloSql.h"
#include "receivables/TF_Instrucao_Titulo.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

#include <optional>

using namespace ControlesTituloReceber;

// CreateControls dereferences lote at once, so it must not be null and its DS_Instrucao must
// already exist when the dialog is built.
TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* lote) : TFilter(lote), m_lote(lote)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    CreateControls();
}

void TF_Instrucao_Titulo_Detalhe::CreateControls()
{
    setCaption(s("Detalhes Instrução"));
    resize(460, 260);
    DBEdit1 = edit("COMPLEMENTO", 200);
    AdrockDBDateTimeEdit1 = dataEdit("DATA");
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->MaxLength = 1024;
    DBEdit1->setDataSource(m_lote->DS_Instrucao);
    AdrockDBDateTimeEdit1->setDataSource(m_lote->DS_Instrucao);
    DBMemo1->setDataSource(m_lote->DS_Instrucao);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->addWidget(rotulo("Complemento", DBEdit1), 0, 0);
    g->addWidget(linha({DBEdit1}), 0, 1);
    g->addWidget(rotulo("Data", AdrockDBDateTimeEdit1), 1, 0);
    g->addWidget(linha({AdrockDBDateTimeEdit1}), 1, 1);
    g->addWidget(rotulo("Observação", DBMemo1), 2, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 2, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    ClientLayout()->addWidget(corpo, 1);

    auto* menu = new QMenu(this);
    Ok1 = menu->addAction(s("&OK"));
    Ok1->setShortcut(QKeySequence(Qt::Key_Insert));
    Cancela1 = menu->addAction(s("&Cancela"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // The menu is attached to no menu bar or button here; adding the actions to the dialog itself
    // is what makes Insert and Esc work while its window is active.
    for (QAction* a : {Ok1, Cancela1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // Going through the button keeps one path for key and mouse, and a disabled button blocks its
    // key too.
    connect(Ok1, &QAction::triggered, this, guarded([this] {
                if (B_OK->isEnabled())
                    B_OK->Click();
            }));
    connect(Cancela1, &QAction::triggered, this, guarded([this] {
                if (B_Cancela->isEnabled())
                    B_Cancela->Click();
            }));
}

void TF_Instrucao_Titulo_Detalhe::FormShow()
{
    TFilter::FormShow();
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
    Query* q = m_lote->Q_Instrucao;
    // Only a row being inserted or edited gets the server date, so a row merely browsed keeps the
    // date it has. The date control is then disabled, which leaves the user no way to change it.
    if (q->State() == dsInsert || q->State() == dsEdit)
        q->FieldByName(QStringLiteral("DATA")).setAsDate(DataHoraServidor().date());
    AdrockDBDateTimeEdit1->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick()
{
    // OK by the Insert key does not move the focus, so the control being typed in has to be
    // committed explicitly before its value is used.
    DataAwareControl::commitFocused(this);
    if (DBEdit1->isEnabled() && !m_lote->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO")).ReadOnly)
        DBEdit1->UpdateRecord();
    DBMemo1->UpdateRecord();
    // The type decides the check: N wants a number, D a date. An instruction code that is not
    // found gives an empty type, and its complement goes through unchecked, as with other types.
    Query tipo(&DataBase());
    tipo.SQL.setText(QString::fromUtf8(InstrucaoTituloSql::kTipoComplemento));
    tipo.ParamByName(QStringLiteral("codigo")).setValue(m_lote->Edit_Instrucao->text().trimmed());
    tipo.Open();
    const QString tipoComplemento = tipo.IsEmpty() ? QString() : tipo.FieldByName(QStringLiteral("tipo_complemento")).AsString();
    const QString texto = DBEdit1->text().trimmed();
    if (tipoComplemento == QLatin1String("N")) {
        // Read as the abatement and the return's check read it back ("1.850,40", "10,50").
        const std::optional<double> lido = LeValorDigitado(texto);
        if (!lido)
            throw KorvaError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
        // Zero is accepted. A negative such as -10,50 gets the message and the focus returns to
        // the complement.
        if (*lido < 0) {
            MessageDlg(s("Não são permitidos valores negativos!"), DialogKind::Error, {DialogButton::Ok});
            DBEdit1->setFocus();
            Abort();
        }
    } else if (tipoComplemento == QLatin1String("D")) {
        // 31/02/2024 fails because the day does not exist, and an empty complement fails as well,
        // so type D makes the date mandatory.
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        bool valida = d.isValid();
        if (valida) {
            try {
                // The date is also sent to the database as a bound value; an exception here,
                // whatever its cause, counts as an invalid date.
                Query q(&DataBase());
                q.SQL.setText(QStringLiteral("select :data from dual"));
                q.ParamByName(QStringLiteral("data")).setValue(d);
                q.Open();
            } catch (const std::exception&) {
                valida = false;
            }
        }
        if (!valida) {
            MessageDlg(s("Data inválida. Por favor, verifique!"), DialogKind::Error, {DialogButton::Ok});
            DBEdit1->setFocus();
            Abort();
        }
    }
    // With several titles selected the text is set on the field directly, even when DBEdit1 is
    // disabled and UpdateRecord was skipped above.
    if (m_lote->DBGrid1->SelectedRows().size() > 1) {
        Field& complemento = m_lote->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"));
        if (!complemento.ReadOnly)
            complemento.setAsString(DBEdit1->text());
    }
    setModalResult(QDialog::Accepted);
}

// The row is left as it stands, server date included; undoing it is up to the caller that receives
// Rejected.
void TF_Instrucao_Titulo_Detalhe::B_CancelaClick()
{
    setModalResult(QDialog::Rejected);
}
