/*
 * Runs the dialog that creates a series of installments from the title open in the detail window.
 * FormShow resets the fields and the result, the radio groups decide which inputs are visible, and
 * B_OKClick checks the input, saves a pending edit of the title and passes a Pedido to
 * ParcelasTitulo::gera. The title is read through m_detalhe->MainTable. The contract data,
 * contrato and valorContrato, must be in place before the form is shown. The outcome stays in
 * v_new_sequencial and v_numero_titulo.
 */
#include "payables/TF_GerarParcelasContasPagar.h"

#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/text/ConversionError.h"
#include "host/LibraryGlobals.h"
#include "payables/BotaoOkAntesDeSair.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/ParcelasTitulo.h"
#include "payables/PesquisaSql.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace ControlesTituloPagar;

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_Single_Form(detalhe), m_detalhe(detalhe)
{
    CreateControls();
}

void TF_GerarParcelasContasPagar::CreateControls()
{
    setCaption(s("Gerar Parcelas Contas Pagar"));
    resize(520, 360);
    B_OK = BotaoOkAntesDeSair(ToolBar1, B_Sair);

    Edit1 = new QLineEdit;
    Edit1->setFixedWidth(60);
    AdrockRadioGroup1 = new RadioGroup(s("Vencimento"));
    // The item order matters: AdrockRadioGroup1Click and B_OKClick work with the indexes 0, 1 and
    // 2, and the latter casts them to RegraVencimento.
    AdrockRadioGroup1->setItems({s("Data Fixa"), s("Dia Fixo"), s("Projeção Dias")});
    AdrockRadioGroup1->setColumns(3);
    cxDateEdit1 = new DateEdit;
    cxDateEdit1->setFixedWidth(100);
    Label2 = rotulo("Vencimento", cxDateEdit1);
    Edit2 = new QLineEdit(QStringLiteral("30"));
    Edit2->setFixedWidth(50);
    Label3 = rotulo("Prazo", Edit2);
    edtDiaFixo = new TNumEdit;
    edtDiaFixo->setFixedWidth(50);
    Label9 = rotulo("Dia", edtDiaFixo);
    Label7 = new QLabel;
    Label5 = rotulo("Valor Contrato");
    DBText1 = new QLabel;
    Label6 = rotulo("Valor Total Parcela");
    Label8 = new QLabel;
    for (QLabel* l : {Label7, DBText1, Label8}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }
    cxRadioGroup1 = new RadioGroup(s("Origem"));
    cxRadioGroup1->setItems({s("Manter  Origem"), s("Previsão")});
    cxRadioGroup1->setColumns(2);
    EditEmpresaLocal = new QLineEdit;
    EditEmpresaLocal->setFixedWidth(60);
    B_Local = pesquisa();
    Label10 = new QLabel;
    Label10->setMinimumWidth(220);
    cxDateEdit2 = new DateEdit;
    cxDateEdit2->setFixedWidth(100);
    // The inputs used only for "Previsão" sit in one panel, so that a single setVisible() shows or
    // hides them together.
    Panel2 = new Panel;
    {
        auto* g = new QGridLayout(Panel2);
        g->setContentsMargins(8, 4, 8, 4);
        g->addWidget(rotulo("Empresa Local", EditEmpresaLocal), 0, 0);
        g->addWidget(linha({EditEmpresaLocal, B_Local, Label10}), 0, 1);
        g->addWidget(rotulo("Emissão", cxDateEdit2), 1, 0);
        g->addWidget(linha({cxDateEdit2}), 1, 1);
        g->setColumnStretch(1, 1);
    }

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    // r advances only with the last widget of a row. After the final one it points to an empty
    // row, which takes the stretch and keeps the form packed at the top.
    int r = 0;
    g->addWidget(rotulo("Parcelas", Edit1), r, 0);
    g->addWidget(linha({Edit1}), r++, 1);
    g->addWidget(AdrockRadioGroup1, r++, 0, 1, 2);
    g->addWidget(linha({Label2, cxDateEdit1, Label3, Edit2, Label9, edtDiaFixo}), r++, 0, 1, 2);
    g->addWidget(rotulo("Valor Parcela"), r, 0);
    g->addWidget(linha({Label7}), r++, 1);
    g->addWidget(Label5, r, 0);
    g->addWidget(linha({DBText1}), r++, 1);
    g->addWidget(Label6, r, 0);
    g->addWidget(linha({Label8}), r++, 1);
    g->addWidget(cxRadioGroup1, r++, 0, 1, 2);
    g->addWidget(Panel2, r++, 0, 1, 2);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    // The handlers are wrapped in guarded() because some of them throw, for instance
    // ConversionError on a mistyped count, and Qt does not support exceptions that leave a slot.
    connect(B_OK, &SpeedButton::clicked, this, guarded(this, &TF_GerarParcelasContasPagar::B_OKClick));
    connect(AdrockRadioGroup1, &RadioGroup::itemClicked, this,
            guarded([this](int) { AdrockRadioGroup1Click(); }));
    connect(cxRadioGroup1, &RadioGroup::itemClicked, this, guarded([this](int) { cxRadioGroup1Click(); }));
    connect(B_Local, &SpeedButton::clicked, this, guarded(this, &TF_GerarParcelasContasPagar::B_LocalClick));
    auto* f3 = TeclaF3(EditEmpresaLocal);
    // The key goes through the button's click, so that both ways of searching share one handler.
    connect(f3, &QAction::triggered, B_Local, [this] { B_Local->Click(); });
    connect(EditEmpresaLocal, &QLineEdit::editingFinished, this,
            guarded(this, &TF_GerarParcelasContasPagar::EditEmpresaLocalExit));
    // editingFinished also fires when the field loses focus. The visibility test keeps the message
    // about an empty count from appearing while the form is not on screen.
    connect(Edit1, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    Edit1Exit();
            }));
}

void TF_GerarParcelasContasPagar::FormShow()
{
    TF_Single_Form::FormShow();
    double quantidade = 0;
    DisplayFormat::strToFloat(Edit1->text(), &quantidade);
    // Rewrites the count as a whole number; std::round takes halves away from zero, so 2.5 becomes
    // 3.
    Edit1->setText(DisplayFormat::formatFloat(QStringLiteral("####"), std::round(quantidade)));
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    // The panel is hidden here directly to match item 0, without relying on setItemIndex() to run
    // the click handler.
    Panel2->setVisible(false);
    DBText1->setText(DisplayFormat::formatFloat(QStringLiteral("##,###,##0.00"), valorContrato));
    // The due-date rule is not reset on showing, so the handler is called to fit the visible
    // inputs to whatever item is selected.
    AdrockRadioGroup1Click();
    Edit1->setFocus();
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click()
{
    // Index 0 shows the date, 1 the day, and 2 the start date together with the interval.
    const int regra = AdrockRadioGroup1->ItemIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, cxDateEdit1})
        w->setVisible(regra == 0 || regra == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, edtDiaFixo})
        w->setVisible(regra == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Edit2})
        w->setVisible(regra == 2);
    // Choosing "Data Fixa" puts the title's own due date back over any date typed before.
    // Switching to "Projeção Dias" keeps the date as it stands.
    if (regra == 0 && m_detalhe->MainTable && m_detalhe->MainTable->Active())
        cxDateEdit1->setDate(m_detalhe->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().date());
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click()
{
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    Panel2->setVisible(previsao);
    // Going back to "Manter  Origem" only hides the panel. Each choice of "Previsão" fills it
    // again from the title and replaces what was typed there.
    if (!previsao || !m_detalhe->MainTable)
        return;
    const Query& t = *m_detalhe->MainTable;
    EditEmpresaLocal->setText(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsString());
    // Called by hand because setText() does not emit editingFinished, so the company name would
    // otherwise not follow the code.
    EditEmpresaLocalExit();
    cxDateEdit2->setDate(t.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date());
}

void TF_GerarParcelasContasPagar::B_LocalClick()
{
    // The search offers only companies listed in EMPRESAS_PERMITIDAS. A null answer leaves the
    // field and the name beside it unchanged.
    const QVariant escolhido = PesquisaSql(
        this,
        QStringLiteral(
            "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
            "WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS) "
            "AND E.RAZAO_SOCIAL LIKE :WordSearch ORDER BY E.RAZAO_SOCIAL"),
        1, true);
    if (escolhido.isNull())
        return;
    EditEmpresaLocal->setText(escolhido.toString());
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit()
{
    if (EditEmpresaLocal->text().trimmed().isEmpty())
        return;
    Label10->setText(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                QStringLiteral("CODIGO_EMPRESA"), QString(), EditEmpresaLocal->text().trimmed())
                         .toString());
}

void TF_GerarParcelasContasPagar::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MessageDlg(s("Digite a quantidade de parcelas !"), DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        // Stops the handler here, so the total below is not worked out from an empty count.
        Abort();
    }
    if (contrato) {
        bool inteiro = false;
        // The total shown is the contract value itself, whatever the count: with a contract of
        // 1000, both 3 and 7 installments show 1000. A count that is not a whole number above zero
        // shows 0.
        const int n = Edit1->text().trimmed().toInt(&inteiro);
        // The series adds up to the contract: the last installment absorbs the difference.
        Label8->setText(DisplayFormat::formatFloat(QStringLiteral("##,###,##0.00"), inteiro && n > 0 ? valorContrato : 0));
    }
}

void TF_GerarParcelasContasPagar::B_OKClick()
{
    const QString texto = Edit1->text().trimmed();
    bool inteiro = false;
    const int parcelas = texto.toInt(&inteiro);
    // An empty text fails toInt() too, but is let through here because it gets its own message
    // further down.
    if (!texto.isEmpty() && !inteiro)
        throw ConversionError(texto);
    // With no item selected the index is -1, which qBound turns into 0, the first rule. The
    // enumerators have to stand in the order of the radio items.
    const auto regra = static_cast<ParcelasTitulo::RegraVencimento>(qBound(0, AdrockRadioGroup1->ItemIndex(), 2));
    // The interval is read as the count is: a mistyped one must not put every due date on the start.
    const QString textoPrazo = Edit2->text().trimmed();
    bool prazoInteiro = false;
    const int prazo = textoPrazo.toInt(&prazoInteiro);
    // The interval matters only for the projection, so "30d" is refused there, while under the
    // other rules it is passed on as the 0 that a failed toInt() returns.
    if (regra == ParcelasTitulo::RegraVencimento::ProjecaoDias && !prazoInteiro)
        throw ConversionError(textoPrazo);
    if (MessageDlg(s("Confirma a criação das parcelas?"), DialogKind::Information, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes) {
        Edit1->setFocus();
        return;
    }
    Query& t = *m_detalhe->MainTable;
    // A title still being edited and not yet settled is saved first. The request carries just the
    // key of the title, so changes left in the edit buffer would not be part of it. This also has
    // to precede the reading of the key below.
    if (m_detalhe->AtivaOuDesativa && t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()
        && (t.State() == dsEdit || t.State() == dsInsert))
        m_detalhe->Grava();
    if (texto.isEmpty()) {
        MessageDlg(s("Digite a quantidade de parcelas !"), DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        Abort();
    }
    ParcelasTitulo::Pedido pedido;
    pedido.titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger();
    pedido.parcelas = parcelas;
    pedido.regra = regra;
    pedido.inicio = cxDateEdit1->Date();
    pedido.prazo = prazo;
    pedido.contrato = contrato;
    pedido.valorContrato = valorContrato;
    // The company and issue date that follow are filled in whichever origin is chosen. Without
    // "Previsão" they may be blank or left over from an earlier choice, and previsao is what tells
    // the two cases apart.
    pedido.previsao = cxRadioGroup1->ItemIndex() == 1;
    pedido.empresaLocal = EditEmpresaLocal->text().trimmed();
    pedido.emissao = cxDateEdit2->Date();
    // The series is one unit: any stop leaves no installment, so there is no last one to show.
    try {
        // The cost-sharing check belongs to the detail window, so it is handed over as a callback
        // and the generator needs no knowledge of that window.
        const ParcelasTitulo::Resultado r = ParcelasTitulo::gera(pedido, [this] { m_detalhe->Verifica_Rateio(); });
        v_new_sequencial = r.ultimo;
        // With nothing generated, v_numero_titulo keeps its former value instead of taking a
        // number that belongs to no installment.
        if (r.geradas > 0)
            v_numero_titulo = r.numero;
    } catch (...) {
        v_new_sequencial = 0;
        // Passing the same exception on skips the success message below and leaves the reporting
        // to guarded().
        throw;
    }
    MessageDlg(s("Parcelas geradas com sucesso !"), DialogKind::Information, {DialogButton::Ok});
    Edit1->setFocus();
}
