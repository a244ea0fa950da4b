/*
 * Offers open payables for ticking and passes on the keys of the ticked ones. FormShow binds the
 * filter values to Q_TitulosPagar and opens it, so the setters must have run before the form is
 * shown. The ticks are the SELECIONA column, 0 or 1, held in the query's cached rows and changed
 * there by the grid or the three buttons. B_OKClick reads them from those same rows, so the
 * selection has no second copy to keep in step.
 */
#include "liquidation/TF_AdicionarTituloPagar.h"

#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Open payables of the supplier that are not chosen yet; the open value in reais when no foreign
// currency is configured.
constexpr auto kTitulosPagar = R"(SELECT /*PRG #6025*/ T.SEQUENCIAL_ESPECIE_TITULO, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO, F.RAZAO_SOCIAL FAVORECIDO,
       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :data_base, DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, 0)) VALOR,
       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA, 0 SELECIONA,
       SUM(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :data_base, DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, 0))) OVER () TOTAL_TIT_PAGAR
  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F, KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
 WHERE F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE
   AND T.CODIGO_FORNECEDOR = :codigo_cliente
   AND T.DATA_BAIXA IS NULL
   AND (NVL(:empresa, 0) = 0 OR T.CODIGO_EMPRESA = :empresa)
   AND (NVL(:moeda, 0) = 0 OR T.CODIGO_INDICE = :moeda)
   AND T.SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY T.DATA_EMISSAO, T.SEQUENCIAL_TITULO_PAGAR)";

SpeedButton* botao(const QString& caption, const QString& hint)
{
    auto* b = new SpeedButton(caption);
    b->setFixedSize(120, 24);
    b->setHint(hint);
    return b;
}

} // namespace

// The query and its DataSource are made before CreateControls, which binds the grid to them.
// m_titulos owns the query; Q_TitulosPagar is a plain pointer to the same object and must not be
// deleted.
TF_AdicionarTituloPagar::TF_AdicionarTituloPagar(QWidget* parent) : TFilter(parent)
{
    setObjectName(u"F_AdicionarTituloPagar"_s);
    m_titulos = std::make_unique<Query>(&DataBase());
    Q_TitulosPagar = m_titulos.get();
    Q_TitulosPagar->Name = u"Q_TitulosPagar"_s;
    Q_TitulosPagar->SQL.setText(QString::fromUtf8(kTitulosPagar));
    // The ticks live in the list only; nothing is written back.
    Q_TitulosPagar->CachedUpdates = true;
    Q_TitulosPagar->AfterOpen = [this](DataSet&) { Q_TitulosPagar->FieldByName(u"VALOR"_s).DisplayFormat = u",0.00"_s; };
    DS_TitulosPagar = new DataSource(Q_TitulosPagar, this);
    CreateControls();
}

TF_AdicionarTituloPagar::~TF_AdicionarTituloPagar()
{
    // Members are destroyed before the QWidget base deletes its children, so a grid left to Qt
    // would outlive m_titulos and the query it shows.
    delete GridTitulosPagar;
    GridTitulosPagar = nullptr;
}

void TF_AdicionarTituloPagar::CreateControls()
{
    setCaption(QString::fromUtf8("Adicionar Títulos a Pagar"));
    resize(940, 420);
    GridTitulosPagar = new DBGrid(this);
    GridTitulosPagar->setDataSource(DS_TitulosPagar);
    GridTitulosPagar->setShowFooter(true);
    GridTitulosPagar->setEmptyText(QString::fromUtf8("<Sem dados para exibição>"));
    // SELECIONA is the one column without readOnly, so the tick is all the user can change here.
    GridTitulosPagar->addColumns({
        {.field = u"SELECIONA"_s, .caption = u" "_s, .width = 28, .checkBox = true},
        {.field = u"CODIGO_EMPRESA"_s, .caption = u"Empresa"_s, .width = 60, .readOnly = true},
        {.field = u"CODIGO_EMPRESA_LOCAL"_s, .caption = u"Empresa Local"_s, .width = 90, .readOnly = true},
        {.field = u"SEQUENCIAL_ESPECIE_TITULO"_s, .caption = QString::fromUtf8("Espécie"), .width = 60, .readOnly = true},
        {.field = u"SEQUENCIAL_TITULO_PAGAR"_s, .caption = u"Chave"_s, .width = 70, .readOnly = true},
        {.field = u"NUMERO_TITULO"_s, .caption = QString::fromUtf8("Título"), .width = 100, .readOnly = true},
        {.field = u"DATA_EMISSAO"_s, .caption = QString::fromUtf8("Emissão"), .width = 85, .readOnly = true},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 85, .readOnly = true},
        {.field = u"FAVORECIDO"_s, .caption = u"Favorecido"_s, .width = 200, .readOnly = true},
        {.field = u"CIFRA"_s, .caption = u"Moeda"_s, .width = 55, .readOnly = true},
        {.field = u"VALOR"_s, .caption = u"Valor Aberto"_s, .width = 100, .displayFormat = u",0.00"_s, .readOnly = true,
         .footer = GridSummary::Sum, .footerFormat = u"#,0.00;-#,0.00"_s},
    });
    ClientLayout()->addWidget(GridTitulosPagar, 1);
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 4, 8, 6);
    b_selecionaTodos = botao(u"Selecionar Todos"_s, u"Selecionar Todos"_s);
    b_desmarcaTodos = botao(u"Desmarcar Todos"_s, u"Desmarcar Todos"_s);
    b_inverteSelecao = botao(QString::fromUtf8("Inverter Seleção"), QString::fromUtf8("Inverter Seleção"));
    for (SpeedButton* b : {b_selecionaTodos, b_desmarcaTodos, b_inverteSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    ClientLayout()->addLayout(botoes);
    connect(b_selecionaTodos, &SpeedButton::clicked, this, guarded(this, &TF_AdicionarTituloPagar::b_selecionaTodosClick));
    connect(b_desmarcaTodos, &SpeedButton::clicked, this, guarded(this, &TF_AdicionarTituloPagar::b_desmarcaTodosClick));
    connect(b_inverteSelecao, &SpeedButton::clicked, this, guarded(this, &TF_AdicionarTituloPagar::b_inverteSelecaoClick));
}

void TF_AdicionarTituloPagar::FormShow()
{
    TFilter::FormShow();
    Query& q = *Q_TitulosPagar;
    // Closed first, so that a form shown again runs the query with the new parameters and starts
    // with each SELECIONA back at 0.
    q.Close();
    q.ParamByName(u"data_base"_s).setAsDate(m_dataBase);
    q.ParamByName(u"codigo_cliente"_s).setAsFloat(m_codigoCliente);
    // A 0 here switches the filter off: NVL(0, 0) = 0 holds for each row. With 7 that test fails
    // and only rows with CODIGO_EMPRESA = 7 pass. The currency works the same way.
    q.ParamByName(u"empresa"_s).setAsFloat(m_empresa);
    q.ParamByName(u"moeda"_s).setAsFloat(m_moeda);
    q.Open();
    if (q.IsEmpty())
        MessageDlg(QString::fromUtf8("Cliente não possui nenhum titulo a pagar em aberto."), DialogKind::Warning, {DialogButton::Ok});
    B_OK->setEnabled(!q.IsEmpty());
}

void TF_AdicionarTituloPagar::MarcaTitulosPagar(int de, int para)
{
    Query& q = *Q_TitulosPagar;
    // Unlike B_OK, the three selection buttons are not disabled for an empty list, so the check
    // has to stand here.
    if (!q.Active() || q.IsEmpty())
        return;
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows with another value are passed over without an edit: for ticks 1, 0, 1 the call (0,
        // 1) edits just the second row.
        if (q.FieldByName(u"SELECIONA"_s).AsInteger() != de)
            continue;
        q.Edit();
        q.FieldByName(u"SELECIONA"_s).setAsInteger(para);
        q.Post();
    }
    q.Last();
}

void TF_AdicionarTituloPagar::b_selecionaTodosClick()
{
    MarcaTitulosPagar(0, 1);
}

void TF_AdicionarTituloPagar::b_desmarcaTodosClick()
{
    MarcaTitulosPagar(1, 0);
}

// Flips the ticks in a single pass. Two calls of MarcaTitulosPagar could not do it: for ticks 0, 1
// the call (0, 1) gives 1, 1 and (1, 0) then clears both, while this loop gives 1, 0.
void TF_AdicionarTituloPagar::b_inverteSelecaoClick()
{
    Query& q = *Q_TitulosPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(u"SELECIONA"_s).setAsInteger(q.FieldByName(u"SELECIONA"_s).AsInteger() == 1 ? 0 : 1);
        q.Post();
    }
    q.Last();
}

// Works in two steps: the ticked keys are collected first and inserted afterwards, so the key list
// stays untouched when there is no tick.
void TF_AdicionarTituloPagar::B_OKClick()
{
    Query& q = *Q_TitulosPagar;
    QList<QVariant> marcados;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(u"SELECIONA"_s).AsInteger() == 1)
            marcados << q.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value();
    if (marcados.isEmpty()) {
        // The loop left the cursor past the last row, so it goes back to the first. The return
        // skips TFilter::B_OKClick, and the user can still tick a title.
        q.First();
        MessageDlg(u"Não Existe Titulo selecionado, verifique"_s, DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    // The 99 is the same CHAVE that the NOT IN of kTitulosPagar reads. The two must change
    // together, or titles already chosen would be offered again.
    for (const QVariant& chave : marcados)
        InsereClausulaIn(99, chave);
    TFilter::B_OKClick();
}
