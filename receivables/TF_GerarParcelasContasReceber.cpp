/*
 * Asks for a number of installments and a due-date rule and passes them as one request to
 * ParcelasTituloReceber::gera. The title comes from the detail window's MainTable, which is saved
 * first if it is being edited. The key of the last installment stays in v_new_sequencial for
 * whoever opened the window, with 0 meaning that there is nothing to go to.
 */
#include "receivables/TF_GerarParcelasContasReceber.h"

#include "framework/FormToolBar.h"
#include "framework/text/ConversionError.h"
#include "payables/BotaoOkAntesDeSair.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/ParcelasTituloReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace ControlesTituloReceber;

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe)
    : TF_Single_Form(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    CreateControls();
}

void TF_GerarParcelasContasReceber::CreateControls()
{
    setCaption(s("Gerar Parcelas Contas Receber"));
    resize(440, 220);
    B_OK = BotaoOkAntesDeSair(ToolBar1, B_Sair);

    Edit1 = new QLineEdit;
    Edit1->setFixedWidth(60);
    AdrockRadioGroup1 = new RadioGroup(s("Vencimento"));
    AdrockRadioGroup1->setItems({s("Fixo"), s("Projeção Dias")});
    AdrockRadioGroup1->setColumns(2);
    Edit2 = new QLineEdit(QStringLiteral("30"));
    Edit2->setFixedWidth(60);
    Label2 = rotulo("Dias", Edit2);
    Label1 = rotulo("Vencimento");
    Label3 = new QLabel;
    Label4 = rotulo("Valor Parcela");
    Label7 = new QLabel;
    Label5 = rotulo("Valor Total Parcela");
    Label8 = new QLabel;
    Label6 = rotulo("Valor Contrato");
    DBText1 = new DBText;
    DBText1->setDataField(QStringLiteral("VALOR"));
    // The cast gives the braced list a single element type; a QLabel* next to a DBText* could not
    // be deduced.
    for (QLabel* l : {Label3, Label7, Label8, static_cast<QLabel*>(DBText1)}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    int r = 0;
    g->addWidget(rotulo("Parcelas", Edit1), r, 0);
    g->addWidget(linha({Edit1}), r++, 1);
    g->addWidget(AdrockRadioGroup1, r++, 0, 1, 2);
    g->addWidget(linha({Label2, Edit2, Label1, Label3}), r++, 0, 1, 2);
    g->addWidget(Label4, r, 0);
    g->addWidget(linha({Label7}), r++, 1);
    g->addWidget(Label5, r, 0);
    g->addWidget(linha({Label8}), r++, 1);
    g->addWidget(Label6, r, 0);
    g->addWidget(linha({DBText1}), r++, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(B_OK, &SpeedButton::clicked, this, guarded(this, &TF_GerarParcelasContasReceber::B_OKClick));
    connect(AdrockRadioGroup1, &RadioGroup::itemClicked, this, guarded([this](int) { AdrockRadioGroup1Click(); }));
    Edit1->installEventFilter(this);
}

bool TF_GerarParcelasContasReceber::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the count for another control checks it; the window closing or losing the focus does not.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        // The listed reasons are those of a user moving on by Tab or mouse. The check runs inside
        // guarded so that its conversion error is dealt with here instead of passing through Qt's
        // event dispatch.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason)
            guarded([this] { Edit1Exit(); })();
    }
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_GerarParcelasContasReceber::FormShow()
{
    TF_Single_Form::FormShow();
    // The key is reset for each showing, but v_numero_titulo is not, so the number means something
    // only while the key is not 0.
    v_new_sequencial = 0;
    // Brings the visible controls in line with the current choice, since no click has happened
    // yet.
    AdrockRadioGroup1Click();
    Edit1->setFocus();
}

void TF_GerarParcelasContasReceber::AdrockRadioGroup1Click()
{
    // Index 0 is "Fixo". Any other index, also that of no choice, shows the interval.
    const bool fixo = AdrockRadioGroup1->ItemIndex() == 0;
    Label1->setVisible(fixo);
    Label3->setVisible(fixo);
    Label2->setVisible(!fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MessageDlg(s("Digite a quantidade de parcelas !"), DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        return;
    }
    bool inteiro = false;
    // Only the success flag matters here; B_OKClick converts the text again when it needs the
    // number.
    Edit1->text().trimmed().toInt(&inteiro);
    if (!inteiro)
        throw ConversionError(Edit1->text().trimmed());
    Label4->setVisible(true);
}

void TF_GerarParcelasContasReceber::B_OKClick()
{
    // The count is checked again because the exit check depends on the focus leaving the box by
    // Tab or mouse, which pressing OK need not cause.
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        MessageDlg(s("Digite a quantidade de parcelas !"), DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        return;
    }
    bool inteiro = false;
    const int parcelas = texto.toInt(&inteiro);
    if (!inteiro)
        throw ConversionError(texto);
    const bool fixo = AdrockRadioGroup1->ItemIndex() == 0;
    int dias = 0;
    // The interval is read only when it will be used, so an unreadable text in the hidden box does
    // not stop a "Fixo" run.
    if (!fixo && parcelas > 0) {
        dias = Edit2->text().trimmed().toInt(&inteiro);
        if (!inteiro)
            throw ConversionError(Edit2->text().trimmed());
    }
    if (MessageDlg(s("Confirma a criação das parcelas?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    Query& titulo = *m_detalhe->MainTable;
    // A title still being edited is saved before the request is built, so the key and due date
    // below come from the stored title. If saving raises an error, no installment is requested.
    if (titulo.State() == dsEdit || titulo.State() == dsInsert)
        m_detalhe->Grava();
    ParcelasTituloReceber::Pedido pedido;
    pedido.titulo = titulo.FieldByName(QStringLiteral("CHAVE")).Value();
    pedido.parcelas = parcelas;
    pedido.fixo = fixo;
    pedido.dias = dias;
    pedido.vencimento = titulo.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDateTime().date();
    // A failed run clears the key even when an earlier run in the same showing had set it, so the
    // caller does not jump to an installment on the strength of a failed request. The error then
    // goes on to the guard around the click.
    try {
        const ParcelasTituloReceber::Resultado r = ParcelasTituloReceber::gera(pedido);
        if (r.ultimo != 0) {
            v_new_sequencial = r.ultimo;
            v_numero_titulo = r.numero;
        }
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    MessageDlg(s("Parcelas geradas com sucesso !"), DialogKind::Warning, {DialogButton::Ok});
    // The window stays open, ready for another count.
    Edit1->setFocus();
}
