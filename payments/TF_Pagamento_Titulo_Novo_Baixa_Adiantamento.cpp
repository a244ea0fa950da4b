/*
 * Shows advances paid to suppliers in one of two alternative read-only lists, either to pick one
 * for offsetting or just to look at its details. The constructor builds both lists, each fed by
 * its own query through a data source, and FormShow picks the visible one from
 * CompensacaoDeAdiantamentos. That flag therefore has to be set before the dialog is shown. The
 * methods here close queries but do not open them, so the visible list shows what was opened from
 * elsewhere.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Adiantamento.h"

#include "framework/FormToolBar.h"
#include "host/LibraryGlobals.h"
#include "payables/VisualizaTituloPagar.h"
#include "payments/PagamentoTituloSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Settled advances (no entry invoice) of the suppliers of the titles being paid, unless marked
// compensated by the occurrence the company's finance parameters name.
constexpr auto kTitulo = R"(SELECT /*PRG 1766*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_EMISSAO,
       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR
  FROM KORVA_FIN.TITULO_PAGAR T
 WHERE T.ORIGEM = 'A'
   AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL
   AND T.DATA_BAIXA IS NOT NULL
   AND T.CODIGO_FORNECEDOR IN (SELECT T2.CODIGO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR T2, KORVA_FIN.TEMP_PAGAMENTO TP
                                WHERE T2.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.PARAMETROS P
                    WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                      AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                      AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)
 ORDER BY T.CODIGO_FORNECEDOR, T.DATA_BAIXA)";

} // namespace

// Both modes are built in full here, because the flag that chooses between them is read only at
// show time. The queries merely receive their SQL text; none is run yet.
TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::TF_Pagamento_Titulo_Novo_Baixa_Adiantamento(QWidget* parent)
    : TF_Single_Form(parent)
{
    setCaption(u"Titulos de Adiantamento"_s);
    setObjectName(u"F_Pagamento_Titulo_Novo_Baixa_Adiantamento"_s);
    resize(1160, 380);
    btnAdicionar = addToolButton(ToolBar1, FormGeneration::First, u"&Adicionar"_s, u"Exibir detalhes do titulo"_s, 80);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, u"&Detalhes"_s, u"Exibir detalhes do titulo"_s, 80);
    ToolBar1->arrange();

    // The unique_ptr owns the query and the Q_ pointer is just an alias to it, so the alias must
    // not be deleted.
    m_titulosAdiantamento = std::make_unique<Query>(&DataBase());
    Q_TitulosAdiantamento = m_titulosAdiantamento.get();
    Q_TitulosAdiantamento->Name = u"Q_TitulosAdiantamento"_s;
    Q_TitulosAdiantamento->SQL.setText(PagamentoTituloSql::TitulosAdiantamento());
    // The statement finds the suppliers through TEMP_PAGAMENTO, so the titles being paid must be
    // in that table before this query is opened; with the table empty it returns no rows. A
    // company with no PARAMETROS row, or a null occurrence there, matches nothing in the NOT
    // EXISTS, and its advances stay listed.
    m_titulo = std::make_unique<Query>(&DataBase());
    Q_Titulo = m_titulo.get();
    Q_Titulo->Name = u"Q_Titulo"_s;
    Q_Titulo->SQL.setText(QString::fromUtf8(kTitulo));
    DS_TitulosAdiantamento = new DataSource(Q_TitulosAdiantamento, this);
    DS_Titulo = new DataSource(Q_Titulo, this);

    const QString valor = u",0.00"_s;
    const QString data = u"dd/mm/yyyy"_s;
    grdAdiantamentos = new DBGrid(this);
    grdAdiantamentos->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = u"Empresa"_s, .width = 60},
        {.field = u"DATA_EMISSAO"_s, .caption = u"Data Emissão"_s, .width = 85, .displayFormat = data},
        {.field = u"NUMERO_TITULO"_s, .caption = u"Número Título"_s, .width = 95},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 85, .displayFormat = data},
        {.field = u"VALOR"_s, .caption = u"Valor Título"_s, .width = 90, .displayFormat = valor},
        {.field = u"VALOR_ABERTO"_s, .caption = u"Valor Aberto"_s, .width = 90, .displayFormat = valor},
        {.field = u"RESSARCIMENTO_ABERTO"_s, .caption = u"Ressarcimento em Aberto"_s, .width = 150, .displayFormat = valor},
        {.field = u"DATA_BAIXA"_s, .caption = u"Data Liquidação"_s, .width = 100, .displayFormat = data},
        {.field = u"DESCRICAO_ORIGEM"_s, .caption = u"Origem"_s, .width = 90},
        {.field = u"CODIGO_FORNECEDOR"_s, .caption = u"Fornecedor"_s, .width = 75},
        {.field = u"RAZAO_SOCIAL_FORNECEDOR"_s, .caption = u"Razão Social"_s, .width = 200},
    });
    grdAdiantamentos->setReadOnly(true);
    grdAdiantamentos->setRowSelect(true);
    grdAdiantamentos->setDataSource(DS_TitulosAdiantamento);
    DBGrid1 = new DBGrid(this);
    // CODIGO_FORNECEDOR is selected and sorts the rows, but has no column here.
    DBGrid1->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = u"Empresa"_s, .width = 60},
        {.field = u"SEQUENCIAL_TITULO_PAGAR"_s, .caption = u"Chave"_s, .width = 70},
        {.field = u"NUMERO_TITULO"_s, .caption = u"Número"_s, .width = 110},
        {.field = u"DATA_EMISSAO"_s, .caption = u"Emissão"_s, .width = 85, .displayFormat = data},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 85, .displayFormat = data},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 100, .displayFormat = valor},
        {.field = u"DATA_BAIXA"_s, .caption = u"Liquidação"_s, .width = 85, .displayFormat = data},
    });
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(DS_Titulo);
    // Equal stretch for both grids; as a hidden widget takes no room in a Qt layout, the visible
    // one fills the area.
    ClientLayout()->addWidget(grdAdiantamentos, 1);
    ClientLayout()->addWidget(DBGrid1, 1);

    connect(btnAdicionar, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::btnAdicionarClick));
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::b_detalhesClick));
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::b_detalhesClick));
}

// The unique_ptr members are destroyed when this body ends, before QWidget deletes its children.
// Without the explicit deletes, grids and sources would outlive their queries for a moment.
TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::~TF_Pagamento_Titulo_Novo_Baixa_Adiantamento()
{
    // The grids and their sources go before the datasets they show.
    delete grdAdiantamentos;
    delete DBGrid1;
    delete DS_TitulosAdiantamento;
    delete DS_Titulo;
}

void TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::FormShow()
{
    TF_Single_Form::FormShow();
    // True shows the picking list with "Adicionar", false the plain list with "Detalhes".
    const bool compensacao = CompensacaoDeAdiantamentos;
    grdAdiantamentos->setVisible(compensacao);
    btnAdicionar->setVisible(compensacao);
    DBGrid1->setVisible(!compensacao);
    b_detalhes->setVisible(!compensacao);
    // Laid out again because the visible buttons have just changed.
    ToolBar1->arrange();
    (compensacao ? Q_Titulo : Q_TitulosAdiantamento)->Close();
}

// Passes nothing on itself: the pick remains the current row of Q_TitulosAdiantamento, to be read
// after Accepted.
void TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::btnAdicionarClick()
{
    setModalResult(QDialog::Accepted);
}

void TF_Pagamento_Titulo_Novo_Baixa_Adiantamento::b_detalhesClick()
{
    // A double-click on the grid also lands here, possibly with no row. Active is tested first
    // because FormShow closes this query in picking mode.
    if (!Q_Titulo->Active() || Q_Titulo->IsEmpty())
        return;
    // The title is identified by company and sequential together, so kTitulo must keep selecting
    // both fields.
    VisualizaTituloPagar(Q_Titulo->FieldByName(u"CODIGO_EMPRESA"_s).Value(),
                         Q_Titulo->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value());
}
