/*
 * Adds cheques to the print batch kept in WORK_CHEQUE. The list shows one account's cheque
 * movements, either those whose document is still '-' or those already numbered within a period,
 * without the ones already marked to print. Picking a row inserts it into the work table or marks
 * its existing row again; the batch window then reopens its batch and the list is reopened, so the
 * cheque drops out of it. The form stays open for further picks until it is cancelled.
 */
#include "payments/TF_Impressao_Cheque_Adiciona_Pemarol.h"

#include "host/LibraryGlobals.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "framework/FormToolBar.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Only work rows with IMPRIME = 1 hide a cheque, so one that was taken out of the batch but still
// has its work row is offered again. No period applies to this list.
constexpr auto kNaoImpressos =
    R"(SELECT /*PRG# 3772*/ M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA
   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'
   AND M.DOCUMENTO = '-'
   AND NOT EXISTS (SELECT 1 FROM WORK_CHEQUE W
                    WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND W.IMPRIME = 1)
 ORDER BY M.DOCUMENTO)";

// BETWEEN includes both ends, so equal dates are a valid period. The two date parameters exist
// only in this text.
constexpr auto kImpressos =
    R"(SELECT /*PRG# 3772*/ M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA
   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'
   AND M.DOCUMENTO <> '-'
   AND M.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND NOT EXISTS (SELECT 1 FROM WORK_CHEQUE W
                    WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND W.IMPRIME = 1)
 ORDER BY M.DOCUMENTO)";

// Tells three cases apart for B_SairClick: no work row, a row marked to print, and a row present
// but unmarked.
constexpr auto kLinhaTrabalho =
    R"(SELECT IMPRIME FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";
// Changes the mark alone; the other columns keep what they held in the work row.
constexpr auto kVoltaAoLote =
    R"(UPDATE WORK_CHEQUE SET IMPRIME = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";
// Copies the movement's data as it is at this moment, marked to print from the start, with RECIBO
// taken from the movement's own receipt flag.
constexpr auto kInsereTrabalho =
    R"(INSERT /*PRG# 3772*/ INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                                  SEQUENCIAL_CONTA_CORRENTE, DATA)
SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, 1, M.IMPRIME_RECIBO, M.SEQUENCIAL_MOVIMENTO_BANCARIO,
       M.SEQUENCIAL_CONTA_CORRENTE, M.DATA
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";

// Callers rely on this not returning: they have no else or return after it, and Abort ends the
// handler before a query is opened or a row written. The focus is set before that; foco may be
// null.
[[noreturn]] void recusa(const QString& texto, QWidget* foco)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    if (foco)
        foco->setFocus();
    Abort();
}

} // namespace

TF_Impressao_Cheque_Adiciona_Pemarol::TF_Impressao_Cheque_Adiciona_Pemarol(TF_Impressao_Cheque_Pemarol& janela)
    : TF_Single_Form(&janela), m_janela(janela)
{
    CreateControls();
}

// Q_Cheques is created without a parent, so it is deleted by hand, unlike DS_Cheques, which is
// given this form as its parent.
TF_Impressao_Cheque_Adiciona_Pemarol::~TF_Impressao_Cheque_Adiciona_Pemarol()
{
    delete Q_Cheques;
}

void TF_Impressao_Cheque_Adiciona_Pemarol::CreateControls()
{
    setCaption(u"Adicionar Cheques"_s);
    resize(620, 440);
    // The base form's close button adds the current cheque here, and Esc runs it.
    B_Sair->setText(u"&OK"_s);
    B_Sair->setHint(u"Adiciona o cheque corrente"_s);
    B_Cancela = addToolButton(ToolBar1, FormGeneration::First, u"&Cancela"_s, u"Fecha a tela"_s);
    ToolBar1->arrange();

    Q_Cheques = new Query(&DataBase());
    // Runs at each opening because AbreLista swaps the query text, and the format has to be on the
    // VALOR field of the result just opened.
    Q_Cheques->AfterOpen = [](DataSet& d) {
        if (Field* f = d.FindField(u"VALOR"_s))
            f->DisplayFormat = u"###,###,##0.00"_s;
    };
    DS_Cheques = new DataSource(Q_Cheques, this);

    RG_Tipo = new RadioGroup;
    RG_Tipo->setItems({u"Não Impressos"_s, u"Impressos"_s});
    RG_Tipo->setColumns(2);
    RG_Tipo->setItemIndex(0);
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    // Matches the initial choice of unprinted cheques; RG_TipoClick, which otherwise keeps the
    // dates in step, runs only on a click.
    DateEdit1->setEnabled(false);
    DateEdit2->setEnabled(false);
    b_executa = new SpeedButton(u"Executa"_s);
    b_executa->setFixedHeight(24);
    b_executa->setHint(u"Executa a consulta"_s);

    auto* filtro = new QWidget;
    auto* l = new QHBoxLayout(filtro);
    l->setContentsMargins(12, 8, 12, 4);
    l->addWidget(RG_Tipo);
    l->addSpacing(8);
    l->addWidget(new QLabel(u"Período"_s));
    l->addWidget(DateEdit1);
    l->addWidget(new QLabel(u"a"_s));
    l->addWidget(DateEdit2);
    l->addWidget(b_executa);
    l->addStretch(1);
    ClientLayout()->addWidget(filtro);

    DBGrid1 = new DBGrid;
    DBGrid1->setDataSource(DS_Cheques);
    DBGrid1->addColumns({{.field = u"DOCUMENTO"_s, .caption = u"Nº"_s, .width = 100},
                         {.field = u"NOMINAL"_s, .caption = u"Nominal"_s, .width = 320},
                         {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 130, .displayFormat = u"###,###,##0.00"_s}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);

    connect(RG_Tipo, &RadioGroup::itemClicked, this, guarded([this](int) { RG_TipoClick(); }));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Adiciona_Pemarol::b_executaClick));
    connect(B_Cancela, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Adiciona_Pemarol::B_CancelaClick));
    // A double-click takes the same path as the OK button, so both apply the same checks.
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Impressao_Cheque_Adiciona_Pemarol::B_SairClick));
}

// Going back to unprinted cheques clears the period as well as disabling it. The list is not
// reopened here; it keeps showing the previous result until the query is run.
void TF_Impressao_Cheque_Adiciona_Pemarol::RG_TipoClick()
{
    const bool impressos = RG_Tipo->ItemIndex() == 1;
    if (!impressos) {
        DateEdit1->setDate({});
        DateEdit2->setDate({});
    }
    DateEdit1->setEnabled(impressos);
    DateEdit2->setEnabled(impressos);
}

// Reads the filter as it stands at the call. The text must be set before the parameters are bound,
// since the two queries have different ones; SEQ_CONTA is in both and is bound once after the
// branch.
void TF_Impressao_Cheque_Adiciona_Pemarol::AbreLista()
{
    Q_Cheques->Close();
    if (RG_Tipo->ItemIndex() == 1) {
        Q_Cheques->SQL.setText(QString::fromUtf8(kImpressos));
        Q_Cheques->ParamByName(u"DATA_INICIAL"_s).setAsDate(DateEdit1->Date());
        Q_Cheques->ParamByName(u"DATA_FINAL"_s).setAsDate(DateEdit2->Date());
    } else {
        Q_Cheques->SQL.setText(QString::fromUtf8(kNaoImpressos));
    }
    Q_Cheques->ParamByName(u"SEQ_CONTA"_s).setAsFloat(static_cast<double>(m_janela.seq_conta));
    Q_Cheques->Open();
}

void TF_Impressao_Cheque_Adiciona_Pemarol::b_executaClick()
{
    // Moves the focus out of a date edit still being typed in before its date is read.
    DBGrid1->setFocus();
    if (RG_Tipo->ItemIndex() == 1) {
        // Blank dates are tested first because a null QDate sorts before valid ones: a blank start
        // would pass the comparison below.
        if (DateEdit1->Date().isNull() || DateEdit2->Date().isNull())
            recusa(u"Período inicial e/ou final não pode ficar em branco !"_s, DateEdit1);
        // Equal dates pass, so a single day can be listed.
        if (DateEdit1->Date() > DateEdit2->Date())
            recusa(u"Período inicial não pode ser maior que o final !"_s, DateEdit1);
    }
    AbreLista();
}

void TF_Impressao_Cheque_Adiciona_Pemarol::B_SairClick()
{
    if (!Q_Cheques->Active() || Q_Cheques->IsEmpty())
        return;
    const QVariant movimento = Q_Cheques->FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value();
    // The work row is read now instead of trusting the list, which may have been opened before the
    // cheque was marked to print.
    Query linha(&DataBase());
    linha.SQL.setText(QString::fromUtf8(kLinhaTrabalho));
    linha.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(movimento);
    linha.Open();
    Query grava(&DataBase());
    if (linha.IsEmpty()) {
        grava.SQL.setText(QString::fromUtf8(kInsereTrabalho));
    } else if (linha.FieldByName(u"IMPRIME"_s).AsInteger() == 1) {
        // recusa does not return, so grava is never executed without a statement.
        recusa(u"Este registro já existe !"_s, DBGrid1);
    } else {
        grava.SQL.setText(QString::fromUtf8(kVoltaAoLote));
    }
    // Both statements name their single parameter alike, so this binding serves the insert and the
    // update.
    grava.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(movimento);
    grava.ExecSQL();
    // Both reopenings follow the write: the batch can then include the cheque, and the list's NOT
    // EXISTS leaves it out.
    m_janela.ReabreLote();
    AbreLista();
}

// Only closes the form: cheques already added were written one at a time and are not undone here.
void TF_Impressao_Cheque_Adiciona_Pemarol::B_CancelaClick()
{
    close();
}
