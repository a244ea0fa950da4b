// The detail window's tabs after "Documento": their grids and panels, their datasets, the tab change,
// the panels whose look follows the title, the invoice check of the boleto buttons and the close.
#include "framework/TF_EntryGrid2.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberAbasSql.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace ControlesTituloReceber;
namespace Sql = TituloReceberAbasSql;

namespace {

// Both masks group thousands and show two decimals. They affect display only: the value stored in
// the field keeps its full precision.
const QString kMoeda = QStringLiteral("##,###,##0.00");
const QString kValor = QStringLiteral("#,##0.00");

// The DataSource gets `dono` as its parent, so it is freed with that object and nobody has to
// delete it. Two calls for the same query give two independent sources.
DataSource* fonte(Query* q, QObject* dono)
{
    return new DataSource(q, dono);
}

// Builds the grid without a parent, so the caller must put it into a tab's layout, which then
// takes ownership. The columns go in before the DataSource is attached, and the grid is made
// read-only whatever the query itself allows.
DBGrid* grade(Query* q, QObject* dono, std::initializer_list<GridColumnSpec> colunas)
{
    auto* g = new DBGrid;
    g->addColumns(colunas);
    g->setDataSource(fonte(q, dono));
    g->setReadOnly(true);
    return g;
}

QPushButton* botao(const char* texto)
{
    auto* b = new QPushButton(s(texto));
    b->setMinimumWidth(90);
    return b;
}

/// A value of a summary panel: right-aligned text of a field.
DBText* valor(const char* campo)
{
    auto* t = texto(campo, 100);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

// Uses FindField so that a column absent from the result is skipped instead of raising an error.
// It is called from the AfterOpen handlers, because the result's fields are there to be formatted
// once the query is open.
void formata(Query& q, std::initializer_list<const char*> campos, const QString& formato)
{
    for (const char* c : campos)
        if (Field* f = q.FindField(QString::fromUtf8(c)))
            f->DisplayFormat = formato;
}

} // namespace

// Reads a number without ever failing: a null query, a closed one, an empty result and an unknown
// column all give 0. Callers therefore cannot tell "no data" from a true zero, and they compare
// with > 0 or == 1 so that missing data counts as "no".
double TF_Titulo_Receber_Novo_Detalhe::numero(Query* q, const char* campo)
{
    if (!q || !q->Active() || q->IsEmpty())
        return 0;
    Field* f = q->FindField(QString::fromUtf8(campo));
    return f ? f->AsFloat() : 0;
}

// Builds in dependency order: first the datasets, then the grids that bind to them, then the
// wiring in ligaAbas. The tab sheets and their layouts must already exist, since widgets are added
// straight to layout(). Calling it twice would create a second set of controls.
void TF_Titulo_Receber_Novo_Detalhe::criaAbasConteudo()
{
    Q_Documento = consulta("Q_Documento", Sql::kDocumento);
    Q_Parametros = consulta("Q_Parametros", Sql::kParametros);
    Q_Baixa = consulta("Q_Baixa", Sql::kBaixa);
    Q_Bordero = consulta("Q_Bordero", Sql::kBordero);
    Q_Instrucao = consulta("Q_Instrucao", Sql::kInstrucao);
    Q_Observacao = consulta("Q_Observacao", Sql::kObservacao);
    Q_Comentario = consulta("Q_Comentario", Sql::kComentario);
    Q_ConfigKorva = consulta("Q_ConfigKorva", Sql::kConfigKorva);
    Q_Resumo = consulta("Q_Resumo", Sql::kResumo);
    Q_Cotacao = consulta("Q_Cotacao", Sql::kCotacao);
    Q_Comissao = consulta("Q_Comissao", Sql::kComissao);
    Q_Comissao_Transferida = consulta("Q_Comissao_Transferida", Sql::kComissaoTransferida);
    Q_HistCancelamentoBaixa = consulta("Q_HistCancelamentoBaixa", Sql::kHistCancelamentoBaixa);
    Q_Conversao = consulta("Q_Conversao", Sql::kConversao);
    Q_Origem = consulta("Q_Origem", Sql::kOrigem);
    Q_Destino = consulta("Q_Destino", Sql::kDestino);
    Q_OrigemSerasa = consulta("Q_OrigemSerasa", Sql::kOrigemSerasa);
    Q_BoletoSerasa = consulta("Q_BoletoSerasa", Sql::kBoletoSerasa);
    qryTituloReceberBoleto = consulta("qryTituloReceberBoleto", Sql::kBoletos);
    for (Query* q : {Q_Baixa, Q_Bordero, Q_Resumo, Q_Cotacao, Q_Comissao, Q_HistCancelamentoBaixa, Q_Origem, Q_Destino,
                     Q_OrigemSerasa, Q_Conversao, Q_Comissao_Transferida, Q_Documento})
        q->ReadOnly = true;
    // With cached updates, changes to these rows stay in memory until they are applied explicitly,
    // so editing a row does not reach the database by itself.
    Q_BoletoSerasa->CachedUpdates = true;

    // The amount received is the same on every row: read once per opening.
    Q_Baixa->CreateCalculatedField(QStringLiteral("valor_recebido"), FieldType::Float).DisplayFormat = kMoeda;
    // Runs after each opening, so the masks are set again on the new result. The cast to Query&
    // holds because the handler is attached to a Query. DATA_LIQUIDACAO is read with FieldByName,
    // so kBaixa must keep returning that column.
    Q_Baixa->AfterOpen = [](DataSet& q) {
        formata(static_cast<Query&>(q), {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"}, kMoeda);
        // The movement's date, else the receipt's: an expression the database gives no type.
        q.FieldByName(QStringLiteral("DATA_LIQUIDACAO")).DataType = FieldType::DateTime;
    };
    // Copies the member into the calculated field of each row. The member is read when the row is
    // calculated, so abreBaixa has to store the new total before it opens Q_Baixa, or the rows
    // would show the previous title's amount.
    Q_Baixa->OnCalcFields = [this](DataSet& q) { q.FieldByName(QStringLiteral("valor_recebido")).setValue(m_valorRecebido); };
    Q_Resumo->AfterOpen = [](DataSet& q) {
        formata(static_cast<Query&>(q), {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"},
                kValor);
    };
    Q_Cotacao->AfterOpen = [](DataSet& q) {
        formata(static_cast<Query&>(q),
                {"VALOR_CAMBIO", "COTACAO_HOJE", "VALOR_LIQUIDADO_CONVERSAO", "VALOR_LIQUIDADO", "VALOR_LIQE1_CONVERSAO",
                 "VALOR_LIQE2_CONVERSAO", "VALOR_ABERTO_CONVERSAO"},
                kValor);
    };
    Q_Comissao->AfterOpen = [](DataSet& q) { formata(static_cast<Query&>(q), {"Valor Base", "Comissão"}, kValor); };
    Q_HistCancelamentoBaixa->AfterOpen = [](DataSet& q) { formata(static_cast<Query&>(q), {"Valor"}, kValor); };
    Q_Origem->AfterOpen = [](DataSet& q) { formata(static_cast<Query&>(q), {"VALOR"}, kValor); };
    Q_Destino->AfterOpen = [](DataSet& q) { formata(static_cast<Query&>(q), {"VALOR"}, kValor); };

    // "Instruções"
    criaInstrucoesEAprovacao();

    // "Boleto": the stored boletos over their buttons.
    grdBoleto = grade(qryTituloReceberBoleto, this,
                      {{.field = u"DATA_CRIACAO"_qs, .caption = s("Criação"), .width = 130},
                       {.field = u"USUARIO_CRIACAO"_qs, .caption = s("Usuário"), .width = 90},
                       {.field = u"DESCRICAO_ORIGEM"_qs, .caption = u"Origem"_qs, .width = 90},
                       {.field = u"VALOR_BOLETO"_qs, .caption = u"Valor"_qs, .width = 100, .displayFormat = kMoeda},
                       {.field = u"NOME_ARQUIVO"_qs, .caption = u"Arquivo"_qs, .width = 360}});
    // The five buttons share this panel so that AjustaBotoesBoletoFornecedor can switch them off
    // as a group. A button added here falls under that rule, but it must also be added to the list
    // in PageControl1Change to follow the general one.
    pnlBoletoBotao = new Panel;
    auto* bb = new QHBoxLayout(pnlBoletoBotao);
    bb->setContentsMargins(4, 4, 4, 4);
    btnVisualizaBoleto = botao("Visualiza");
    btnEnvia = botao("Envia");
    btnNovoBoleto = botao("Atualizar");
    btnSubstituirBoleto = botao("Substituir");
    btnComplementar = botao("Complementar");
    for (QPushButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
        bb->addWidget(b);
    bb->addStretch(1);
    TabBoleto->layout()->addWidget(grdBoleto);
    TabBoleto->layout()->addWidget(pnlBoletoBotao);

    // "Negociação": the borderô, one row.
    DBGridBordero = grade(Q_Bordero, this,
                          {{.field = u"SEQUENCIAL_BORDERO"_qs, .caption = s("Borderô"), .width = 70},
                           {.field = u"DATA"_qs, .caption = u"Data"_qs, .width = 80},
                           {.field = u"NOME_BANCO"_qs, .caption = u"Banco"_qs, .width = 150},
                           {.field = u"CONTA_CORRENTE"_qs, .caption = u"Conta Corrente"_qs, .width = 200},
                           {.field = u"CARTEIRA"_qs, .caption = u"Carteira"_qs, .width = 150},
                           {.field = u"FACTORING"_qs, .caption = u"Factoring"_qs, .width = 160},
                           {.field = u"PRODUTO_FINANCEIRO"_qs, .caption = s("Produto Financeiro"), .width = 160},
                           {.field = u"QTD_TITULOS"_qs, .caption = s("Títulos"), .width = 60},
                           {.field = u"TAXA"_qs, .caption = u"Taxa"_qs, .width = 60},
                           {.field = u"VALOR_BRUTO"_qs, .caption = u"Bruto"_qs, .width = 90, .displayFormat = kMoeda},
                           {.field = u"VALOR_JUROS"_qs, .caption = u"Juros"_qs, .width = 80, .displayFormat = kMoeda},
                           {.field = u"VALOR_TARIFA"_qs, .caption = u"Tarifa"_qs, .width = 80, .displayFormat = kMoeda},
                           {.field = u"VALOR_LIQUIDO"_qs, .caption = s("Líquido"), .width = 90, .displayFormat = kMoeda}});
    // Display only: it stays disabled, and PageControl1Change sets its tick from the title when
    // the "Negociação" tab is entered.
    CheckBoxRetornado = new QCheckBox(s("Título retornado para a Carteira de Cobrança"));
    CheckBoxRetornado->setEnabled(false);
    auto* negociadoCom = new QWidget;
    auto* nc = new QHBoxLayout(negociadoCom);
    nc->setContentsMargins(0, 0, 0, 0);
    cxRB_Banco = new QRadioButton(QStringLiteral("Banco"));
    cxRB_Factoring = new QRadioButton(QStringLiteral("Factoring"));
    for (QRadioButton* b : {cxRB_Banco, cxRB_Factoring}) {
        b->setEnabled(false);
        nc->addWidget(b);
    }
    nc->addStretch(1);
    // The radio buttons are disabled for the user and are handed to Q_BorderoAfterOpen at each
    // opening of the borderô. The lambda captures the window, not the buttons, so it reads the
    // members when it runs.
    Q_Bordero->AfterOpen = [this](DataSet& q) { Q_BorderoAfterOpen(q, cxRB_Banco, cxRB_Factoring); };
    TabSheet4->layout()->addWidget(negociadoCom);
    TabSheet4->layout()->addWidget(DBGridBordero);
    TabSheet4->layout()->addWidget(CheckBoxRetornado);

    // "Histórico Recebimento": the receipts over the summary panels.
    DBGrid1 = grade(Q_Baixa, this,
                    {{.field = u"DATA"_qs, .caption = u"Data"_qs, .width = 80},
                     {.field = u"DESCRICAO_BAIXA"_qs, .caption = u"Tipo Baixa"_qs, .width = 140},
                     {.field = u"ESPECIE"_qs, .caption = s("Espécie"), .width = 55},
                     // Wide enough for a title number, which the invoice receipts show here.
                     {.field = u"DOCUMENTO"_qs, .caption = u"Documento"_qs, .width = 130},
                     {.field = u"DATA_LIQUIDACAO"_qs, .caption = s("Liquidação"), .width = 80},
                     {.field = u"BANCO"_qs, .caption = u"Banco"_qs, .width = 50},
                     {.field = u"AGENCIA"_qs, .caption = s("Agência"), .width = 60},
                     {.field = u"CONTA"_qs, .caption = u"Conta"_qs, .width = 70},
                     {.field = u"CIFRA"_qs, .caption = u"Moeda"_qs, .width = 50},
                     // Each row is in its own currency (CIFRA): one total per currency, wide enough for two.
                     {.field = u"VALOR"_qs, .caption = u"Valor"_qs, .width = 180, .footer = GridSummary::Sum, .footerFormat = kMoeda,
                      .footerPerField = u"CIFRA"_qs},
                     {.field = u"ACRESCIMOS"_qs, .caption = s("Acréscimos"), .width = 80},
                     {.field = u"DESCONTOS"_qs, .caption = u"Descontos"_qs, .width = 80},
                     {.field = u"VALOR_LIQUIDO"_qs, .caption = s("Líquido"), .width = 180, .footer = GridSummary::Sum, .footerFormat = kMoeda,
                      .footerPerField = u"CIFRA"_qs},
                     {.field = u"VALOR_COTACAO"_qs, .caption = s("Cotação"), .width = 70},
                     {.field = u"USUARIO"_qs, .caption = s("Usuário"), .width = 80},
                     {.field = u"SITUACAO"_qs, .caption = s("Situação"), .width = 140},
                     {.field = u"ID_TRANSACAO_LIQUIDACAO"_qs, .caption = s("Transação"), .width = 70},
                     {.field = u"NUMERO_FATURA"_qs, .caption = u"Fatura"_qs, .width = 80},
                     {.field = u"OBSERVACAO"_qs, .caption = s("Observação"), .width = 200}});
    // The footer is needed for the sums declared on VALOR and VALOR_LIQUIDO. They are split by
    // CIFRA: receipts of 100 and 50 in one currency and 30 in another give two totals, 150 and 30,
    // never a mixed 180.
    DBGrid1->setShowFooter(true);
    // The click is passed on only while Q_Baixa is open and a real column was hit, since there are
    // no rows to work on before abreBaixa has run.
    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) {
        if (c && Q_Baixa->Active())
            CliqueTituloEntryGrid(DBGrid1, c);
    });

    // One source serves all the summary values of Q_Resumo. The values that belong to the title
    // itself are bound later, through m_ligacoes.
    auto* resumo = new DataSource(Q_Resumo, this);
    Panel4 = new Panel;
    // The height is fixed before the panels are placed because MostraPaineisMoeda reads it to size
    // them. The value rows start at 20, 38 and 56 and are 17 high, so the last ends at 73, well
    // inside 104.
    Panel4->setFixedHeight(104);
    const auto rotuloEm = [](QWidget* pai, const char* t, int topo) {
        auto* l = new QLabel(s(t), pai);
        l->setGeometry(6, topo, 170, 16);
        return l;
    };
    rotuloEm(Panel4, "Original", 22);
    rotuloEm(Panel4, "Atualizado", 40);
    // These three captions and Label19 share the same position, 58 pixels down. Whoever changes
    // their visibility must leave just one showing, or the texts are drawn over each other.
    LbNacional = rotuloEm(Panel4, "Liquidado", 58);
    LbEstrangeira1 = rotuloEm(Panel4, "Liquidado", 58);
    LbEstrangeira2 = rotuloEm(Panel4, "Liquidado", 58);
    Label19 = rotuloEm(Panel4, "Em Aberto", 58);
    // Creates a panel inside Panel4 with a bold heading. The optional second argument hands the
    // heading label back to the caller; it is null for the quotation, whose heading nothing here
    // needs to reach again.
    const auto painel = [&](const char* cabecalho, QLabel** legenda) {
        auto* p = new Panel(Panel4);
        p->setFrameShape(QFrame::StyledPanel);
        auto* l = new QLabel(s(cabecalho), p);
        l->setGeometry(4, 2, 190, 16);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        if (legenda)
            *legenda = l;
        return p;
    };
    pMoedaNacional = painel("Moeda Nacional", &lbMoedaNacional);
    pCotacao = painel("Cotação", nullptr);
    pMoedaEstrangeira = painel("U$", &lbMoedaEstrangeira);
    // Each panel: its heading, then one value a row, right-aligned at the panel's right edge.
    const auto emPainel = [](Panel* p, DBText* t, int topo) {
        t->setParent(p);
        t->setGeometry(84, topo, 110, 17);
        t->setFixedHeight(17);
        return t;
    };
    // The title's DataSource is not bound here. The value leaves a closure in m_ligacoes that
    // attaches it once the source is handed over, so a value created without this entry would stay
    // blank.
    const auto tituloNoPainel = [&](Panel* p, const char* campo, int topo) {
        DBText* t = emPainel(p, valor(campo), topo);
        m_ligacoes.push_back([t](DataSource* ds) { t->setDataSource(ds); });
        return t;
    };
    // Unlike the title's values, these can be bound at once, because Q_Resumo was created at the
    // top of this method.
    const auto resumoNoPainel = [&](Panel* p, const char* campo, int topo) {
        DBText* t = emPainel(p, valor(campo), topo);
        t->setDataSource(resumo);
        return t;
    };
    tituloNoPainel(pMoedaNacional, "VALOR_CONVERTIDO", 20);
    tituloNoPainel(pMoedaNacional, "VALOR_ATUALIZADO", 38);
    resumoNoPainel(pMoedaNacional, "VALOR_LIQUIDO_N", 56);
    // From here on, several values occupy the same row at 56 in each panel, matching the
    // overlapping captions on the left. Showing one of them means hiding the others in that panel.
    DBText29 = resumoNoPainel(pMoedaNacional, "VALOR_LIQUIDO_E1", 56);
    DBText30 = resumoNoPainel(pMoedaNacional, "VALOR_LIQUIDO_E2", 56);
    DBText8 = tituloNoPainel(pMoedaNacional, "VALOR_ABERTO", 56);
    tituloNoPainel(pCotacao, "VALOR_CAMBIO", 20);
    tituloNoPainel(pCotacao, "COTACAO_HOJE", 38);
    DBText18 = tituloNoPainel(pCotacao, "COTACAO_HOJE", 56);
    tituloNoPainel(pMoedaEstrangeira, "VALOR_TOTAL_CONVERTIDO", 20);
    tituloNoPainel(pMoedaEstrangeira, "VALOR_ATUALIZADO_DOLAR", 38);
    resumoNoPainel(pMoedaEstrangeira, "VALOR_LIQUIDO_DOLAR", 56);
    DBText22 = resumoNoPainel(pMoedaEstrangeira, "VALOR_LIQUIDO_DOLAR", 56);
    DBText32 = resumoNoPainel(pMoedaEstrangeira, "VALOR_LIQUIDO_DOLAR", 56);
    DBText39 = tituloNoPainel(pMoedaEstrangeira, "VALOR_ABERTO_DOLAR", 56);
    // Gives the panels their first geometry, with the foreign ones hidden. It must come after all
    // three panels exist, since MostraPaineisMoeda uses them without checking for null.
    MostraPaineisMoeda(false);
    // The cast is unchecked, so TabSheet2 must keep a vertical box layout. The grid's stretch of 1
    // makes it take the spare height, while Panel4 keeps its fixed one.
    auto* historico = static_cast<QVBoxLayout*>(TabSheet2->layout());
    historico->addWidget(DBGrid1, 1);
    historico->addWidget(Panel4);

    // "Conversão": origins above destinations.
    grdOrigem = grade(Q_Origem, this,
                      {{.field = u"CODIGO_EMPRESA"_qs, .caption = u"Empresa"_qs, .width = 60, .band = 0},
                       {.field = u"CHAVE"_qs, .caption = u"Chave"_qs, .width = 70, .band = 0},
                       {.field = u"INDICE"_qs, .caption = s("Índice"), .width = 110, .band = 0},
                       {.field = u"ESPECIE"_qs, .caption = s("Espécie"), .width = 60, .band = 0},
                       {.field = u"NUMERO_TITULO"_qs, .caption = s("Número Título"), .width = 130, .band = 0},
                       {.field = u"DATA_VENCIMENTO"_qs, .caption = u"Vencimento"_qs, .width = 90, .band = 0},
                       {.field = u"VALOR"_qs, .caption = u"Valor"_qs, .width = 100, .band = 0,
                        .footer = GridSummary::Sum, .footerFormat = kValor}});
    // The columns above carry .band = 0, an index into this list, so all of them sit under the
    // single "Origem" heading. Adding a band in front would shift that index.
    grdOrigem->setBands({u"Origem"_qs});
    grdOrigem->setShowFooter(true);
    grdDestino = grade(Q_Destino, this,
                       {{.field = u"LOCAL"_qs, .caption = u"Local"_qs, .width = 50, .band = 0},
                        {.field = u"CODIGO_EMPRESA"_qs, .caption = u"Empresa"_qs, .width = 60, .band = 0},
                        {.field = u"CHAVE"_qs, .caption = u"Chave"_qs, .width = 70, .band = 0},
                        {.field = u"INDICE"_qs, .caption = s("Índice"), .width = 110, .band = 0},
                        {.field = u"ESPECIE"_qs, .caption = s("Espécie"), .width = 60, .band = 0},
                        {.field = u"NUMERO_TITULO"_qs, .caption = s("Número Título"), .width = 130, .band = 0},
                        {.field = u"DATA_VENCIMENTO"_qs, .caption = u"Vencimento"_qs, .width = 90, .band = 0},
                        {.field = u"VALOR"_qs, .caption = u"Valor"_qs, .width = 100, .band = 0,
                         .footer = GridSummary::Sum, .footerFormat = kValor}});
    grdDestino->setBands({u"Destino"_qs});
    grdDestino->setShowFooter(true);
    TabConversao->layout()->addWidget(grdOrigem);
    TabConversao->layout()->addWidget(grdDestino);

    // "Serasa/PEFIN"
    grdOrigemSerasa = grade(Q_OrigemSerasa, this,
                            {{.field = u"CODIGO_EMPRESA"_qs, .caption = u"Empresa"_qs, .width = 60},
                             {.field = u"SEQUENCIAL_TITULO_RECEBER"_qs, .caption = u"Chave"_qs, .width = 70},
                             {.field = u"DESCRICAO_INDICE"_qs, .caption = s("Índice"), .width = 110},
                             {.field = u"CODIGO_ESPECIE"_qs, .caption = s("Espécie"), .width = 60},
                             {.field = u"NUMERO_TITULO"_qs, .caption = s("Número Título"), .width = 130},
                             {.field = u"DATA_VENCIMENTO"_qs, .caption = u"Vencimento"_qs, .width = 90},
                             {.field = u"VALOR"_qs, .caption = u"Valor"_qs, .width = 100, .displayFormat = kMoeda}});
    grdBoletoSerasa = grade(Q_BoletoSerasa, this,
                            {{.field = u"ID_SERASA_PEFIN_ITEM"_qs, .caption = u"Item"_qs, .width = 60},
                             {.field = u"NUMERO_TITULO"_qs, .caption = s("Número Título"), .width = 120},
                             {.field = u"DATA_EMISSAO"_qs, .caption = s("Emissão"), .width = 85},
                             {.field = u"DATA_VENCIMENTO"_qs, .caption = u"Vencimento"_qs, .width = 85},
                             {.field = u"VALOR_BOLETO"_qs, .caption = u"Valor Boleto"_qs, .width = 95, .displayFormat = kMoeda},
                             {.field = u"NUMERO_TITULO_BANCO"_qs, .caption = s("Nosso Número"), .width = 110},
                             {.field = u"DATA_FECHAMENTO"_qs, .caption = u"Fechamento"_qs, .width = 85},
                             {.field = u"USUARIO_FECHAMENTO"_qs, .caption = s("Usuário"), .width = 85},
                             {.field = u"NUMERO_REMESSA"_qs, .caption = u"Remessa"_qs, .width = 70}});
    btnVisualizaBoletoSerasa = botao("Visualiza");
    TabSerasa->layout()->addWidget(grdOrigemSerasa);
    TabSerasa->layout()->addWidget(grdBoletoSerasa);
    TabSerasa->layout()->addWidget(linha({btnVisualizaBoletoSerasa}));

    // "Lucros e Perdas"
    auto* lp = new QWidget;
    auto* lpl = new QGridLayout(lp);
    const auto lucro = [&](int r, const char* legenda, const char* campo) {
        lpl->addWidget(rotulo(legenda), r, 0);
        lpl->addWidget(titulo(texto(campo, 140)), r, 1);
    };
    lucro(0, "Data", "DATA_LUCRO_PERDA");
    lucro(1, "Índice", "CODIGO_INDICE_LUCRO_PERDA");
    lucro(2, "Valor", "VALOR_LUCRO_PERDA");
    // The empty third column absorbs the spare width, which keeps the values next to their
    // captions.
    lpl->setColumnStretch(2, 1);
    TabSheet7->layout()->addWidget(lp);
    // The trailing stretch keeps the three rows at the top of the tab. The cast needs TabSheet7 to
    // have a vertical box layout.
    static_cast<QVBoxLayout*>(TabSheet7->layout())->addStretch(1);

    // "Observações", "Comentários"
    DBGridObservacao = grade(Q_Observacao, this,
                             {{.field = u"DIA"_qs, .caption = u"Dia"_qs, .width = 80, .alignment = Qt::AlignCenter},
                              {.field = u"N_NOTA"_qs, .caption = s("Nota Nº"), .width = 100},
                              {.field = u"SERIE"_qs, .caption = s("Série"), .width = 60},
                              {.field = u"VALOR"_qs, .caption = u"Valor"_qs, .width = 100}});
    TabSheet3->layout()->addWidget(DBGridObservacao);
    DBGridComentario = grade(Q_Comentario, this,
                             {{.field = u"DATA_OCORRENCIA"_qs, .caption = u"Data"_qs, .width = 140},
                              {.field = u"COMENTARIO"_qs, .caption = s("Comentário"), .width = 520},
                              {.field = u"DATA_PROX_OCORRENCIA"_qs, .caption = s("Próx. Acompanhamento"), .width = 140},
                              {.field = u"USUARIO"_qs, .caption = s("Usuário"), .width = 90}});
    TabSheet6->layout()->addWidget(DBGridComentario);

    // "Comissão": the commissions, or the titles the commission went to.
    Grd_Comissao = grade(Q_Comissao, this, {});
    // Here the field names are also the captions, accents included, so changing a text in this
    // list breaks the match with the query's column names. The width is 24 plus 7 per character:
    // "Status" gives 24 + 42 = 66, while "Documento" gives 87 and is raised to 130.
    for (const char* c : {"Conta Corrente Agente", "Empresa", "Criação", "Liberação", "Status", "Agente", "Razão Social",
                          "Cód. Especie Comissão", "Descrição Espec. Comissão", "Documento", "Valor Base", "Aliquota",
                          "Comissão", "Tipo Comissão", "Descrição Tipo Comissão", "Operação", "Pedido", "Cód. Instrução",
                          "Descrição Instrução", "Titulo Pagar", "Emissão Titulo Pagar", "Vencimento Titulo Pagar"})
        // Each column as wide as its caption; the document, a title number, wider.
        Grd_Comissao->addColumn({.field = s(c), .caption = s(c),
                                 .width = std::max(24 + 7 * int(s(c).size()), qstrcmp(c, "Documento") == 0 ? 130 : 0)});
    Pnl_ComissaoConversao = new Panel;
    auto* pc = new QVBoxLayout(Pnl_ComissaoConversao);
    pc->addWidget(rotulo("Comissão transferida para o(s) Título(s)"));
    Lbl_TituloConversao = new QLabel;
    Lbl_TituloConversao->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pc->addWidget(Lbl_TituloConversao, 1);
    TabSheet8->layout()->addWidget(Grd_Comissao);
    TabSheet8->layout()->addWidget(Pnl_ComissaoConversao);
    // A height of 0 folds the panel away without removing it from the layout. PageControl1Change
    // opens it again only when the title's commission was transferred.
    Pnl_ComissaoConversao->setFixedHeight(0);

    // "Hist. Cancelamento Baixa"
    Grd_HistCancelamentoBaixa = grade(Q_HistCancelamentoBaixa, this,
                                      {{.field = s("Título"), .caption = s("Título"), .visible = false},
                                       {.field = u"Cancelamento"_qs, .caption = u"Cancelamento"_qs, .width = 130},
                                       {.field = s("Usuário"), .caption = s("Usuário"), .width = 100},
                                       {.field = u"Baixa"_qs, .caption = u"Baixa"_qs, .width = 100},
                                       {.field = u"Valor"_qs, .caption = u"Valor"_qs, .width = 110}});
    TabSheet9->layout()->addWidget(Grd_HistCancelamentoBaixa);

    // The approval state beside the users.
    pnlSituacaoAprovacao = new Panel;
    auto* ap = new QHBoxLayout(pnlSituacaoAprovacao);
    ap->setContentsMargins(6, 2, 6, 2);
    Label36 = new QLabel(s("Aprovação"));
    DBText_DESCRICAO_SITUACAO = titulo(texto("DESCRICAO_SITUACAO_APROVACAO", 160));
    ap->addWidget(Label36);
    ap->addWidget(DBText_DESCRICAO_SITUACAO);
    pnlSituacaoAprovacao->setVisible(false);
    GroupBoxUsuarios->layout()->addWidget(pnlSituacaoAprovacao);

    // Wired last because PageControl1Change uses the panels, buttons and check boxes created above
    // without testing them for null.
    ligaAbas();
}

void TF_Titulo_Receber_Novo_Detalhe::ligaAbas()
{
    // This handler runs queries that may throw, and Qt does not support exceptions leaving a slot,
    // hence the guarded wrapper. The hook of the same name below is a plain call, so there an
    // exception reaches whoever invoked it.
    connect(PageControl1, &PageControl::Change, this, guarded([this] { PageControl1Change(); }));
    // What the field rules ask of the tabs and datasets.
    ligacoesCampos.mostraPaineisMoeda = [this](bool estrangeira, const QString&) { MostraPaineisMoeda(estrangeira); };
    // Reopens the quotation and then returns its dataset, so the caller always reads a row
    // computed from the title's current values.
    ligacoesCampos.abreCotacao = [this] {
        AbreCotacao();
        return Q_Cotacao;
    };
    ligacoesCampos.PageControl1Change = [this] { PageControl1Change(); };
    ligacoesCampos.ConfiguraAprovacao = [this] { ConfiguraEnvioAprovacao(); };
    // Replaces the mask of the calculated amount. The AfterOpen handler of Q_Baixa does not list
    // valor_recebido, so it does not put the old mask back on the next opening.
    ligacoesCampos.formatoValor = [this](const QString& formato) {
        Q_Baixa->FieldByName(QStringLiteral("valor_recebido")).DisplayFormat = formato;
    };
    ligacoesCampos.adiantamentoFornecedor = [this] { return AdiantamentoFornecedorDetalhe; };
}

// Loads the receipts of the current title in two steps: first the total received, with a query of
// its own, then the rows. The order matters because OnCalcFields copies m_valorRecebido into the
// rows while they are read.
void TF_Titulo_Receber_Novo_Detalhe::abreBaixa()
{
    const QVariant chave = campo("CHAVE");
    Query valor(&DataBase());
    valor.SQL.setText(s(Sql::kValorRecebido));
    valor.ParamByName(QStringLiteral("sequencial")).setValue(chave);
    // Reduces the setting to a flag: 0 or an unset value passes 0, and any other number, such as
    // 2, passes 1.
    valor.ParamByName(QStringLiteral("todos_tipos")).setValue(ValorConfig(QStringLiteral("CONTROLA_LUCRO_PERDA")).toInt() == 0 ? 0 : 1);
    valor.Open();
    m_valorRecebido = valor.Fields(0).AsFloat();
    // Closed before the key is changed, so that Open runs the query again for this title instead
    // of keeping the earlier rows.
    Q_Baixa->Close();
    Q_Baixa->ParamByName(QStringLiteral("sequencial")).setValue(chave);
    Q_Baixa->Open();
}

// Refreshes what the active tab needs, then applies rules that hold on every tab. The rules come
// last because they may undo what a branch has just enabled. A tab with no branch of its own still
// gets them, and without an open title nothing happens.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change()
{
    if (!MainTable || !MainTable->Active())
        return;
    TabSheet* aba = PageControl1->ActivePage();
    Pnl_ComissaoConversao->setFixedHeight(0);
    const QVariant chave = campo("CHAVE");
    if (aba == TabSheet6) {
        Q_Comentario->Close();
        Q_Comentario->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave);
        Q_Comentario->Open();
    } else if (aba == TabBoleto) {
        // Two ways lead to enabled buttons. The first needs a collection type, no outgoing invoice
        // and METODO_A as the billing calculation. Failing that, a collection type whose TIPO is
        // "CO" is enough, or a title of origin "F". A title with an invoice and type "CO" thus
        // fails the first test and passes the second. The lookup query runs only when the first
        // test fails.
        const QVariant especie = campo("ID_ESPECIE_COBRANCA");
        bool habilita = !especie.isNull() && campo("SEQUENCIAL_NOTA_SAIDA").isNull()
                        && ValorConfig(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A");
        if (!habilita)
            habilita = BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                                  QStringLiteral("ID_ESPECIE_COBRANCA"), {}, especie)
                               .toString()
                           == QLatin1String("CO")
                       || campo("ORIGEM").toString() == QLatin1String("F");
        // This is not the final state: AjustaBotoesBoletoFornecedor runs further down and
        // overrides it for titles with a supplier authorization code.
        for (QPushButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
            b->setEnabled(habilita);
    } else if (aba == TabConversao) {
        Q_Conversao->Close();
        Q_Conversao->ParamByName(QStringLiteral("p_sequencial_titulo_origem")).setValue(chave);
        Q_Conversao->Open();
        // The conversions found are gathered in list 50, cleared first so that it holds only this
        // title's. With conversions 12 and 15, both go into the list, while `ultima` ends as 15,
        // the last row read. With no conversion the list stays empty and `ultima` stays 0.
        LimpaClausulaIn(50);
        QVariant ultima = 0;
        for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
            ultima = Q_Conversao->Fields(0).Value();
            InsereClausulaIn(50, Q_Conversao->Fields(0).AsFloat());
        }
        // No parameter is set for the origins here, so this opening must stay after the loop that
        // fills list 50. The destinations depend only on `ultima`, the last conversion.
        Q_Origem->Close();
        Q_Origem->Open();
        Q_Destino->Close();
        Q_Destino->ParamByName(QStringLiteral("sequencial_conversao")).setValue(ultima);
        Q_Destino->Open();
    } else if (aba == TabSerasa) {
        for (Query* q : {Q_OrigemSerasa, Q_BoletoSerasa}) {
            q->Close();
            q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("SEQUENCIAL_TITULO_RECEBER"));
            q->Open();
        }
        // There is nothing to view without a Serasa boleto, so the button follows the rows just
        // loaded.
        btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->IsEmpty());
    } else if (aba == TabSheet8) {
        Q_Comissao_Transferida->Close();
        Q_Comissao_Transferida->ParamByName(QStringLiteral("p_sequencial_titulo_origem")).setValue(chave);
        Q_Comissao_Transferida->Open();
        if (!Q_Comissao_Transferida->IsEmpty()) {
            // setFixedHeight(0) set both the minimum and the maximum height, so both have to be
            // released before the panel can grow again.
            Pnl_ComissaoConversao->setMinimumHeight(0);
            Pnl_ComissaoConversao->setMaximumHeight(QWIDGETSIZE_MAX);
            QString lista;
            for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
                lista += Q_Comissao_Transferida->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                         + QStringLiteral(", chave ")
                         + Q_Comissao_Transferida->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString()
                         + QLatin1Char('\r');
            Lbl_TituloConversao->setText(lista);
        }
    } else if (aba == TabSheet4) {
        // A query without this column, or any value other than 1, leaves the box unticked.
        Field* f = MainTable->FindField(QStringLiteral("RETORNADO_CARTEIRA_COBRANCA"));
        CheckBoxRetornado->setChecked(f && f->AsInteger() == 1);
    }
    // An instruction that modifies field "T" locks the discount fields, and one that modifies "L"
    // locks the company field. Both are checked again at each tab change, so an instruction added
    // or removed meanwhile takes effect on the next one. Each check costs a query.
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    // Must come after the boleto branch, which enables or disables the same buttons without
    // looking at the supplier.
    AjustaBotoesBoletoFornecedor();
    // Settled means nothing open and at least one liquidated amount in the summary. A title with
    // an open value of 0 but no receipts does not qualify, and neither does one whose Q_Resumo is
    // still closed, because numero then gives 0.
    if (campo("VALOR_ABERTO").toDouble() == 0
        && (numero(Q_Resumo, "VALOR_LIQUIDO_N") > 0 || numero(Q_Resumo, "VALOR_LIQUIDO_E2") > 0
            || numero(Q_Resumo, "VALOR_LIQUIDO_E1") > 0)) {
        // A settled title shows no current quotation; the value is a display column, never saved.
        // The viewer never edits the row.
        Field* cotacao = MainTable->FindField(QStringLiteral("COTACAO_HOJE"));
        // The test for null or non-zero keeps the title from being put into edit mode at each tab
        // change: once the quotation is 0, the next pass does nothing.
        if (!SomenteLeitura && cotacao && (cotacao->IsNull() || cotacao->AsFloat() != 0)) {
            if (!editando())
                MainTable->Edit();
            cotacao->setValue(0);
        }
    }
    // Comes last because the steps above enable fields and buttons, which would otherwise stay
    // usable in the viewer.
    if (SomenteLeitura)
        travaVisualizacao();
}

// Tells whether the title has an instruction whose collection instruction modifies the given
// field. COUNT returns one row even when nothing matches, so the first field can be read without
// an empty test. A title with a null key matches nothing and gives false, which leaves the fields
// enabled.
bool TF_Titulo_Receber_Novo_Detalhe::ExisteInstrucaoCampo(const QString& campoModificacao)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("Select /*PRG# 4050*/ COUNT(1) liberado FROM KORVA_FIN.INSTRUCAO_TITULO I "
                                 "JOIN KORVA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                                 "WHERE I.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber "
                                 "AND C.CAMPO_MODIFICACAO = :campo"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(campo("CHAVE"));
    // The code is sent in upper case and compared exactly, so a lower-case "t" from a caller finds
    // the same instructions as "T".
    q.ParamByName(QStringLiteral("campo")).setAsString(campoModificacao.toUpper());
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// The field, its search button and the background colour change together, so the colour keeps
// showing whether the field can be edited.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilitar)
{
    DBEdit11->setEnabled(habilitar);
    b_Local->setEnabled(habilitar);
    DefineCorFundo(DBEdit11, habilitar ? kWindowColor : kMenuColor);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilitar)
{
    DBDateEdit4->setEnabled(habilitar);
    DBEdit7->setEnabled(habilitar);
    DefineCorFundo(DBDateEdit4, habilitar ? kWindowColor : kMenuColor);
    DefineCorFundo(DBEdit7, habilitar ? kWindowColor : kMenuColor);
}

// Shows or hides the foreign currency and quotation panels and places all of them by hand, as
// Panel4 has no layout. The national panel is visible in both cases and only moves.
void TF_Titulo_Receber_Novo_Detalhe::MostraPaineisMoeda(bool estrangeira)
{
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    const int topo = 0;
    const int altura = Panel4->height();
    // The row captions take the first 185 pixels; the foreign currency comes first, then the
    // quotation, then the national currency.
    if (estrangeira) {
        for (Panel* p : {pMoedaNacional, pCotacao, pMoedaEstrangeira})
            p->raise();
        // From left to right: foreign from 185 to 390, quotation from 396 to 596, national from
        // 602 to 1011, with 6 pixels between them. Changing one width means moving the panels to
        // its right. On its own, the national panel runs from 185 to 793.
        pMoedaNacional->setGeometry(602, topo, 409, altura);
        pCotacao->setGeometry(396, topo, 200, altura);
        pMoedaEstrangeira->setGeometry(185, topo, 205, altura);
    } else {
        pMoedaNacional->setGeometry(185, topo, 608, altura);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao()
{
    // The caption is reset first because the rejected state replaces it, and it would otherwise
    // remain when the next title is shown.
    Label36->setText(s("Aprovação"));
    QString situacao = campo("SITUACAO_APROVACAO").toString();
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    // Blue with white letters is the default. It covers "P", an empty state, which was turned into
    // "P" above, and any code not handled below. Only "N" needs black letters, to be readable on
    // yellow.
    QColor fundo(43, 120, 228);
    QColor letra(Qt::white);
    if (situacao == QLatin1String("N")) {
        fundo = QColor(255, 255, 0);
        letra = Qt::black;
    } else if (situacao == QLatin1String("A")) {
        fundo = QColor(0, 158, 15);
    } else if (situacao == QLatin1String("R")) {
        fundo = QColor(255, 0, 0);
        Label36->setText(s("Reprovação"));
    }
    // A Qt label does not paint its Window colour unless the background is filled automatically.
    // The palette is copied and only two roles are replaced, so the other colours stay as they
    // were.
    DBText_DESCRICAO_SITUACAO->setAutoFillBackground(true);
    QPalette p = DBText_DESCRICAO_SITUACAO->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, letra);
    DBText_DESCRICAO_SITUACAO->setPalette(p);
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEnvioAprovacao()
{
    // Nothing is decided while the window is hidden, except during its opening, when m_mostrando
    // is set and isVisible() may still be false.
    if (!isVisible() && !m_mostrando)
        return;
    // Approval applies only when the parameter requires it, the title was entered by hand and the
    // first origin option is selected. While Q_Parametros is closed or empty, numero gives 0 and
    // the button and panel stay hidden.
    const bool aprova = numero(Q_Parametros, "OBRIG_APROV_RECEBER_MANUAIS") == 1 && campo("MANUAL").toInt() == 1
                        && AdrockDBRadioGroup1->ItemIndex() == 0;
    B_EnviarAprovacao->setVisible(aprova);
    pnlSituacaoAprovacao->setVisible(aprova);
    if (!aprova)
        return;
    PintaSituacaoAprovacao();
    const bool pendente = campo("SITUACAO_APROVACAO").toString() == QLatin1String("P");
    B_EnviarAprovacao->setText(pendente ? s("Enviar Aprovação") : s("Retornar Edição"));
    B_EnviarAprovacao->setHint(pendente ? s("Enviar Título para Aprovação") : s("Retornar Enviar Título Edição"));
}

// For a title with a supplier authorization code, only viewing and sending remain available. The
// whole panel is switched off first and the two buttons are enabled afterwards; the reverse order
// would disable them again. Without a code, the buttons keep the state they had.
void TF_Titulo_Receber_Novo_Detalhe::AjustaBotoesBoletoFornecedor()
{
    if (campo("SUPPLIER_CODIGO_AUTORIZACAO").toString().isEmpty())
        return;
    HabilitaControles(pnlBoletoBotao, false);
    btnVisualizaBoleto->setEnabled(true);
    btnEnvia->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::RestringeBotoesBoleto()
{
    AjustaBotoesBoletoFornecedor();
}

// Walks the list in order and focuses the first field that can really take input. The order of the
// list is therefore the order of preference. Null entries are harmless, because qobject_cast
// returns null for them and they are skipped. If no field qualifies, neither the focus nor the tab
// changes.
void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo()
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16,
                                                      DBEdit3, DBEdit15, DBEdit8, DBEdit27, DBEdit17, nullptr, nullptr,
                                                      DBEditNotaSaida, DBEditEspecieNota, DBEditSerieNota, DBEdit13,
                                                      DBEdit4, DBEdit5, DBEdit6}) {
        auto* e = qobject_cast<DBEdit*>(w);
        if (!e || !e->isEnabled() || !e->isVisibleTo(this) || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus)
            continue;
        {
            // Signals are blocked so that this switch does not run PageControl1Change with its
            // queries and rules. The inner braces end the block before the focus is set, so later
            // tab changes are noticed again.
            const QSignalBlocker semMudanca(PageControl1);
            PageControl1->setActivePage(TabSheet1);
        }
        e->setFocus();
        return;
    }
}

// Returns normally only if the query finds no invoice or the first row's status is "A". In any
// other case it throws, so callers need no result to test: the code after the call simply does not
// run.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(const QVariant& p_sequencial_titulo_receber)
{
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kSituacaoNota));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(p_sequencial_titulo_receber);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("A"))
        return;
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ")
                          + q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString() + QStringLiteral(" estiver Autorizada!");
    // When the boleto is printed from the titles screen, the text travels in the exception and is
    // left to the caller to show. Otherwise the user sees it here, and the abort that follows
    // carries no text, so the message does not appear twice.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw KorvaError(texto);
    MessageDlg(texto + QStringLiteral(" Por favor, verifique!"), DialogKind::Error, {DialogButton::Ok});
    throw SilentAbort();
}

// An unknown or null code finds no row and gives an empty string, so the caller can use the result
// directly in a caption.
QString TF_Titulo_Receber_Novo_Detalhe::BuscaCifraMoeda(const QVariant& codigo)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"));
    q.ParamByName(QStringLiteral("CODIGO_MOEDA")).setValue(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Reopens Q_Cotacao with the title's current values. Q_Resumo should already be loaded for this
// title, because its liquidated amounts are passed on and would count as 0 if it were closed.
void TF_Titulo_Receber_Novo_Detalhe::AbreCotacao()
{
    Query& q = *Q_Cotacao;
    q.Close();
    // HOJE receives the title's issue date without its time, not the current date.
    q.ParamByName(QStringLiteral("HOJE")).setValue(campo("DATA_EMISSAO").toDate());
    q.ParamByName(QStringLiteral("ORIGEM")).setAsString(AdrockDBRadioGroup1->Values().value(AdrockDBRadioGroup1->ItemIndex()));
    // The exchange value of an invoiced title is the one the invoice was made at, as the register's
    // list computes it; the title's own value is an amount, not a rate.
    Field* faturamento = MainTable->FindField(QStringLiteral("VALOR_CAMBIO_FATURAMENTO"));
    // If the title's query does not bring this column, a null goes to the parameter instead of an
    // error being raised. COTACAO_HOJE and VALOR_TOTAL below are treated the same way.
    q.ParamByName(QStringLiteral("VALOR")).setValue(faturamento ? faturamento->Value() : QVariant());
    q.ParamByName(QStringLiteral("CODIGO_INDICE")).setValue(campo("CODIGO_INDICE"));
    Field* cotacao = MainTable->FindField(QStringLiteral("COTACAO_HOJE"));
    q.ParamByName(QStringLiteral("COTACAO_HOJE")).setValue(cotacao ? cotacao->Value() : QVariant());
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    q.ParamByName(QStringLiteral("VALOR_LIQUIDO_E1")).setValue(numero(Q_Resumo, "VALOR_LIQUIDO_E1"));
    q.ParamByName(QStringLiteral("VALOR_LIQUIDO_E2")).setValue(numero(Q_Resumo, "VALOR_LIQUIDO_E2"));
    Field* total = MainTable->FindField(QStringLiteral("VALOR_TOTAL_CONVERTIDO"));
    q.ParamByName(QStringLiteral("VALOR_TOTAL")).setValue(total ? total->Value() : QVariant());
    q.Open();
}

// Tells the list behind the window what happened, then restores the captions. Both refreshes can
// run, the plain search first and the restart second. The hooks are optional and are tested before
// each call, so the window also works without a list.
void TF_Titulo_Receber_Novo_Detalhe::FormClose()
{
    if (gerou_abatimento_integral == 1 && pesquisaRegistro)
        pesquisaRegistro();
    if (gerou_parcela == 1 && reiniciaPesquisaRegistro)
        reiniciaPesquisaRegistro();
    // Other code may have changed these captions for the title's currency. Restoring them keeps
    // one title's texts from appearing on the next one shown in the same window.
    for (QLabel* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setText(s("Liquidado"));
    lbMoedaNacional->setText(s("Moeda Nacional"));
    if (zeraAdiantamentoFornecedor)
        zeraAdiantamentoFornecedor();
}

void TF_Titulo_Receber_Novo_Detalhe::closeEvent(QCloseEvent* event)
{
    if (SomenteLeitura) {
        // The viewer asks nothing and writes nothing.
        if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
            MainTable->Cancel();
        if (MainTable && MainTable->Active() && MainTable->CachedUpdates)
            MainTable->CancelUpdates();
        FormClose();
        // Calls Form directly and skips TF_DetailGrid2, whose closing is meant for the editable
        // window. FormClose therefore has to be called by hand in this branch.
        Form::closeEvent(event);
        return;
    }
    // The base class may refuse the close by ignoring the event. FormClose must wait for that
    // answer, or the captions and the supplier advance would be reset while the window stays open.
    TF_DetailGrid2::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}
