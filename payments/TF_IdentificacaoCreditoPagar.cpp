/*
 * Lists supplier credits tied to return notes, coloured by whether they are identified, and lets
 * the user filter them, open their details and print them. CreateControls builds the query before
 * the grid and the report, which both point to it. Searches go through b_executaClick, which
 * starts again from SQL_INICIAL_Filtro, switches the marked blocks of the statement by the two
 * check boxes, sets the parameters and opens the query. Printing wraps the text of that query,
 * with its parameters, in a summary per currency.
 */
#include "payments/TF_IdentificacaoCreditoPagar.h"

#include "framework/CampoCodigo.h"
#include "framework/TNumEdit.h"
#include "framework/reports/TF_Preview.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "payments/IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_Rel_IdentificacaoCreditoPagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/ReportLabel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Pending value = value minus the nets of the settlements linked to the credit.
constexpr auto kCredito = R"(SELECT /*PRG # 7154*/ C.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, TB.DESCRICAO DESCRICAO_TIPO_BAIXA,
       NS.NUMERO_NOTA_SAIDA DOCUMENTO, I.CODIGO_INDICE, I.CIFRA CIFRA_INDICE,
       C.VALOR - NVL((SELECT SUM(R.VALOR_LIQUIDO)
                        FROM KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO CI, KORVA_FIN.PAGAMENTO_FATURA R
                       WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR
                         AND R.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA), 0) VALOR_PENDENTE,
       NS.CODIGO_EMPRESA,
       DECODE(C.DATA_IDENTIFICACAO, NULL, 'Pendente', 'Identificado') SITUACAO,
       DECODE(C.DATA_IDENTIFICACAO, NULL, NULL,
              TO_CHAR(C.DATA_IDENTIFICACAO, 'DD/MM/YYYY') || ' - ' || C.USUARIO_IDENTIFICACAO) DATA_USUARIO_IDENTIFICACAO
  FROM KORVA_MAT.FORNECEDOR F, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.INDICE I, KORVA_MAT.NOTA_SAIDA NS,
       KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_FIN.CREDITO_PAGAR C
 WHERE F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
   AND TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
   AND ND.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
   AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA
   AND I.CODIGO_INDICE = NS.CODIGO_INDICE
   AND C.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (:CODIGO_FORNECEDOR = 0 OR C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)
   /*PENDENTE(I)*/ AND C.DATA_IDENTIFICACAO IS NULL /*PENDENTE(F)*/
   /*IDENTIFICADO(I)*/ AND C.DATA_IDENTIFICACAO IS NOT NULL /*IDENTIFICADO(F)*/
   /* Callers that show one credit's details give its key in CHAVE */
   AND (:CHAVE = 0 OR C.ID_CREDITO_PAGAR = :CHAVE)
 ORDER BY F.RAZAO_SOCIAL, I.CODIGO_INDICE, C.DATA, NS.NUMERO_NOTA_SAIDA)";

const QStringList kPendente{u"PENDENTE"_s};
const QStringList kIdentificado{u"IDENTIFICADO"_s};

QLabel* rotulo(const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

} // namespace

// MainTable can be set only after CreateControls, which creates the query it points to.
TF_IdentificacaoCreditoPagar::TF_IdentificacaoCreditoPagar(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    MainTable = Q_Credito;
}

TF_IdentificacaoCreditoPagar::~TF_IdentificacaoCreditoPagar()
{
    // The grid and its source go before the dataset they show.
    delete DBGrid1;
    // Both are children of the window and would otherwise live until the QObject base is
    // destroyed, after the member m_credito has already freed the query. MainTable is cleared for
    // the same reason: the base part outlives the query.
    delete DS_Credito;
    MainTable = nullptr;
}

void TF_IdentificacaoCreditoPagar::CreateControls()
{
    setCaption(u"Identificação Crédito Fornecedor"_s);
    setObjectName(u"F_IdentificacaoCreditoPagar"_s);
    resize(900, 500);

    m_credito = std::make_unique<Query>(&DataBase());
    Q_Credito = m_credito.get();
    Q_Credito->Name = u"Q_Credito"_s;
    // With null parameters the date range and the supplier and key conditions are never true, so
    // opening the query in this state returns no rows.
    Q_Credito->SQL.setText(QString::fromUtf8(kCredito));
    // Null until the first search: the register shows first with an empty grid.
    for (int i = 0; i < Q_Credito->Params.Count(); ++i)
        Q_Credito->Params.Items(i).Clear();
    // With cached updates a posted row stays in memory instead of being written at once, which
    // lets the detail window change the shown pending value.
    Q_Credito->CachedUpdates = true;
    // Rows are posted by the detail window only to show a new pending value: no statement writes them.
    m_atualiza = std::make_unique<UpdateSQL>();
    Q_Credito->UpdateObject = m_atualiza.get();
    Q_Credito->AfterOpen = [this](DataSet&) { Q_CreditoAfterOpen(); };
    DS_Credito = new DataSource(Q_Credito, this);
    m_resumo = std::make_unique<Query>(&DataBase());
    Q_Resumo = m_resumo.get();
    Q_Resumo->Name = u"Q_Resumo"_s;

    // The register neither creates nor deletes credits, so these buttons are hidden as well as
    // disabled, and their menu items go too. The change button stays and serves as the way into
    // the details.
    B_Novo->hide();
    B_Novo->setEnabled(false);
    B_Exclui->hide();
    B_Exclui->setEnabled(false);
    B_Altera->setCaption(u"&Detalhes"_s);
    B_Altera->setHint(u"Exibe detalhes do registro corrente"_s);
    B_Altera->setFixedWidth(B_Altera->sizeHint().width() + 10);
    ToolBar1->arrange();
    B_Print->setEnabled(true);
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    Altera1->setText(u"&Detalhes"_s);
    Executar1 = new QAction(u"Executar"_s, this);
    Executar1->setShortcut(QKeySequence(Qt::Key_F9));
    // On an empty menu value(0) yields null, and insertAction then appends instead of inserting
    // before the first item.
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), Executar1);
    // Added to the window as well as to the popup menu, so that F9 works while the menu is closed.
    addAction(Executar1);
    connect(Executar1, &QAction::triggered, this, guarded(this, &TF_IdentificacaoCreditoPagar::Executar1Click));

    auto* filtro = new QWidget;
    auto* h = new QHBoxLayout(filtro);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(6);
    h->addWidget(rotulo(u"Fornecedor"_s));
    EdFornecedor = novoCampoCodigo(80);
    // Needed for eventFilter to see the field's keys, where F3 opens the supplier search.
    EdFornecedor->installEventFilter(this);
    h->addWidget(EdFornecedor);
    b_fornecedor = new SpeedButton(u"..."_s);
    b_fornecedor->setFixedSize(24, 22);
    h->addWidget(b_fornecedor);
    lbRazaoFornecedor = rotulo(u"< Todos >"_s);
    lbRazaoFornecedor->setMinimumWidth(230);
    h->addWidget(lbRazaoFornecedor, 1);
    h->addSpacing(8);
    h->addWidget(rotulo(u"Data"_s));
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    h->addWidget(DateEdit1);
    h->addWidget(rotulo(u"a"_s));
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    h->addWidget(DateEdit2);
    h->addSpacing(8);
    cbPendentes = new QCheckBox(u"Pendentes"_s);
    // Checked from the start, so the first search shows pending credits only. ClickCheck relies on
    // at least one box being set.
    cbPendentes->setChecked(true);
    cbIdentificados = new QCheckBox(u"Identificados"_s);
    h->addWidget(cbPendentes);
    h->addWidget(cbIdentificados);
    b_executa = new SpeedButton(u"Executar"_s);
    b_executa->setHint(u"Executa a consulta"_s);
    b_executa->setFixedSize(80, 24);
    h->addWidget(b_executa);
    ClientLayout()->addWidget(filtro);

    DBGrid1 = new DBGrid(this);
    const QString data = u"dd/mm/yyyy"_s;
    DBGrid1->addColumns({
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 85, .displayFormat = data},
        {.field = u"CODIGO_FORNECEDOR"_s, .caption = u"Fornecedor"_s, .width = 75},
        {.field = u"RAZAO_SOCIAL_FORNECEDOR"_s, .caption = u"Razão Social"_s, .width = 280},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 90},
        {.field = u"CIFRA_INDICE"_s, .caption = u"Moeda"_s, .width = 55},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 110},
        {.field = u"DATA_IDENTIFICACAO"_s, .caption = u"Data Identificação"_s, .width = 120, .displayFormat = data},
    });
    DBGrid1->setDataSource(DS_Credito);
    DBGrid1->setReadOnly(true);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    // The colours come from DBGrid1DrawColumnCell, which reads the identification date of the
    // cell's row; the statement must therefore keep returning DATA_IDENTIFICACAO.
    DBGrid1->OnCustomDrawCell = [this](const GridCell& cell, GridCellStyle& style) { DBGrid1DrawColumnCell(cell, style); };
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    ClientLayout()->addWidget(DBGrid1, 1);

    // Built on the same query objects as the window, so it must come after both have been created.
    // It prints the rows the grid is showing, not a search of its own.
    m_relatorio = std::make_unique<TF_Rel_IdentificacaoCreditoPagar>(Q_Credito, Q_Resumo);
    m_relatorio->AntesDeImprimir = [this] { ppReport1BeforePrint(); };

    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_IdentificacaoCreditoPagar::DBGrid1DblClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagar::b_executaClick));
    connect(b_fornecedor, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagar::b_fornecedorClick));
    connect(EdFornecedor, &QLineEdit::editingFinished, this, guarded(this, &TF_IdentificacaoCreditoPagar::EdFornecedorExit));
    // Connected to clicked, not toggled: ClickCheck sets the other box by code, which emits
    // toggled but not clicked, so one user click runs one search.
    connect(cbPendentes, &QCheckBox::clicked, this, guarded([this] { ClickCheck(cbPendentes); }));
    connect(cbIdentificados, &QCheckBox::clicked, this, guarded([this] { ClickCheck(cbIdentificados); }));
}

// F3 in the supplier field acts as a click on the search button and is consumed here; other events
// go on to the base class.
bool TF_IdentificacaoCreditoPagar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdFornecedor && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        b_fornecedor->Click();
        return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

void TF_IdentificacaoCreditoPagar::FormShow()
{
    // In kCredito both blocks are active, and IS NULL together with IS NOT NULL matches nothing.
    // They are switched off before the base's show runs; b_executaClick later turns on at most
    // one.
    AtivaBlocosSQL(*Q_Credito, kPendente + kIdentificado, false);
    TF_EntryGrid2::FormShow();
    // The base's show sets the buttons by the user's rights; this register only reads.
    B_Novo->setEnabled(false);
    B_Exclui->setEnabled(false);
    B_Altera->setCaption(u"&Detalhes"_s);
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    Altera1->setText(u"&Detalhes"_s);
    const QDate hoje = DataHoraServidor().date();
    // Both ends of the range get the same day, so a first search without changes covers today
    // only.
    DateEdit1->setDate(hoje);
    DateEdit2->setDate(hoje);
}

// Runs the search from scratch. The query is closed and its text replaced each time, so block
// states and criteria of the previous search do not pile up.
void TF_IdentificacaoCreditoPagar::b_executaClick()
{
    const QString criterio = GetCriterioFiltro();
    Query& q = *Q_Credito;
    q.Close();
    // The criterion goes around the whole statement, not into its WHERE, so it can name result
    // columns such as VALOR_PENDENTE. A criterion VALOR > 100 gives select * from ( ... ) WHERE
    // (VALOR > 100).
    q.SQL.setText(criterio.isEmpty() ? SQL_INICIAL_Filtro
                                     : u"select * from ( "_s + SQL_INICIAL_Filtro + u") "_s + u" WHERE ("_s + criterio + u")"_s);
    // With both boxes checked neither block applies: every credit.
    const bool pendentes = cbPendentes->isChecked();
    const bool identificados = cbIdentificados->isChecked();
    // Must follow setText, which brings back the initial text. The markers survive the wrapping,
    // so the blocks are still found inside the inner select.
    AtivaBlocosSQL(q, kPendente, pendentes && !identificados);
    AtivaBlocosSQL(q, kIdentificado, identificados && !pendentes);
    // Zero means every supplier, through the :CODIGO_FORNECEDOR = 0 branch of the statement.
    q.ParamByName(u"CODIGO_FORNECEDOR"_s).setAsFloat(EdFornecedor->Value());
    q.ParamByName(u"DATA_INICIAL"_s).setAsDate(DateEdit1->Date());
    q.ParamByName(u"DATA_FINAL"_s).setAsDate(DateEdit2->Date());
    // Zero switches the key condition off; left null, it would exclude every row.
    q.ParamByName(u"CHAVE"_s).setAsFloat(0);
    q.Open();
}

void TF_IdentificacaoCreditoPagar::Executar1Click()
{
    // Goes through the button, so that F9 and the menu item do nothing while the button is
    // disabled.
    if (b_executa->isEnabled())
        b_executa->Click();
}

void TF_IdentificacaoCreditoPagar::ClickCheck(QCheckBox* Sender)
{
    // Keeps at least one box checked by turning on the one not clicked. With only Pendentes set,
    // clicking it clears it and sets Identificados, so the list swaps to the identified credits.
    if (!cbPendentes->isChecked() && !cbIdentificados->isChecked())
        (Sender == cbPendentes ? cbIdentificados : cbPendentes)->setChecked(true);
    b_executaClick();
}

void TF_IdentificacaoCreditoPagar::b_fornecedorClick()
{
    EdFornecedor->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2& dialogo = PesquisaGlobal2(this, proprio);
    const QVariant escolhido =
        dialogo.Open(u"SELECT razao_social \"Razão Social\", codigo_fornecedor \"Código\", cgc \"CGC\", "
                     "nome_fantasia \"Fantasia\" FROM KORVA_MAT.Fornecedor"_s,
                     2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // Setting the value by code does not emit editingFinished, so the exit handler is called
    // directly to refresh the name. A cancelled search has returned above, leaving code and name
    // as they were.
    EdFornecedor->setValue(escolhido.toDouble());
    EdFornecedorExit();
}

// Refreshes only the name beside the code, with zero shown as all suppliers. The list itself
// changes at the next search.
void TF_IdentificacaoCreditoPagar::EdFornecedorExit()
{
    const double codigo = EdFornecedor->Value();
    if (codigo == 0) {
        lbRazaoFornecedor->setText(u"< Todos >"_s);
        return;
    }
    lbRazaoFornecedor->setText(BuscaValor(u"KORVA_MAT.FORNECEDOR"_s, u"RAZAO_SOCIAL"_s, u"CODIGO_FORNECEDOR"_s, QString(),
                                          static_cast<qint64>(codigo))
                                   .toString());
}

void TF_IdentificacaoCreditoPagar::DBGrid1DrawColumnCell(const GridCell& cell, GridCellStyle& style)
{
    // White keeps the text readable on the focused selection. Elsewhere the whole row has one
    // colour: red while the credit has no identification date, blue once it has one.
    if (cell.selected && cell.focused)
        style.foreground = Qt::white;
    else
        style.foreground = cell.value(u"DATA_IDENTIFICACAO"_s).isNull() ? QColor(Qt::red) : QColor(Qt::blue);
}

void TF_IdentificacaoCreditoPagar::DBGrid1DblClick()
{
    // A double click has the effect of the details button and is ignored while that button is
    // disabled.
    if (B_Altera->isEnabled())
        B_Altera->Click();
}

void TF_IdentificacaoCreditoPagar::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    // Without an open query holding at least one row there is no current credit whose details
    // could be shown.
    if (!Q_Credito->Active() || Q_Credito->IsEmpty())
        return;
    MostraDetalheCreditoPagar(this, this, false);
    AtualizaValueFields(u"ID_CREDITO_PAGAR"_s);
}

void TF_IdentificacaoCreditoPagar::Q_CreditoAfterOpen()
{
    // Formats are set again after each opening, and a missing field is skipped. VALOR_PENDENTE is
    // computed by the statement: a credit of 500.00 linked to settlements of 300.00 and 50.00 net
    // shows 150.00, and one with no links shows the full 500.00 thanks to NVL.
    for (const char* campo : {"VALOR", "VALOR_PENDENTE"})
        if (Field* f = Q_Credito->FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = u",0.00"_s;
}

void TF_IdentificacaoCreditoPagar::B_PrintClick()
{
    // The register names no grid for the base listing, which therefore prints nothing.
    TF_EntryGrid2::B_PrintClick();
    const QString criterio = GetCriterioFiltro();
    Query& resumo = *Q_Resumo;
    resumo.Close();
    // One line per currency symbol, because amounts in different currencies cannot be added. Two
    // credits of 100.00 in the same currency, with 40.00 and 0.00 pending, give 200.00 and 40.00.
    // The inner text is that of the list, active block included.
    resumo.SQL.setText(u"select v.cifra_indice, sum(v.valor) valor, sum(v.valor_pendente) valor_pendente FROM ("_s
                       + Q_Credito->SQL.Text() + u" ) v "_s + (criterio.isEmpty() ? QString() : u" WHERE ("_s + criterio + u")"_s)
                       + u" GROUP BY v.cifra_indice"_s);
    // Same statement inside: the parameters match position by position.
    for (int i = 0; i < resumo.Params.Count() && i < Q_Credito->Params.Count(); ++i) {
        // The type is copied along with the value, so a null parameter keeps its type too.
        // Changing the order of parameters in only one of the statements would break this pairing.
        resumo.Params.Items(i).DataType = Q_Credito->Params.Items(i).DataType;
        resumo.Params.Items(i).setValue(Q_Credito->Params.Items(i).Value);
    }
    // Opened before the preview, since the report takes its currency totals from this query.
    resumo.Open();
    TF_Preview preview(this);
    preview.Execute(*m_relatorio);
}

// Called by the report through AntesDeImprimir to fill in its heading from the filter bar.
void TF_IdentificacaoCreditoPagar::ppReport1BeforePrint()
{
    m_relatorio->pplbPeriodo->Caption = u"Período: "_s + DateEdit1->text() + u" a "_s + DateEdit2->text();
    const bool pendentes = cbPendentes->isChecked();
    const bool identificados = cbIdentificados->isChecked();
    // Mirrors the block choice of b_executaClick: one box alone names its situation, and both
    // together name the two, as no block then limits the list.
    m_relatorio->pplbSituacao->Caption = pendentes && !identificados   ? u"Situação: Pendente"_s
                                         : identificados && !pendentes ? u"Situação: Identificado"_s
                                                                       : u"Situação: Pendente, Identificado"_s;
}
