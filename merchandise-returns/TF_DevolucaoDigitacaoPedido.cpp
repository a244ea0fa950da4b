/*
 * Runs the entry window of a re-invoiced order: header fields, items, notes and discounts. The
 * header dataset is borrowed from the wizard, and the window also works without a return window,
 * in which case fallback values stand in for its data. The constructor builds queries, then
 * controls, then the lookup hooks; DetailShow afterwards sets visibility, colours and enabled
 * states in a fixed order where later steps override earlier ones. m_novo separates an order being
 * typed from one being viewed and decides how the window closes. For a typed order the close may
 * delete it, or create a load list when efetivado was set by the save button.
 */
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"

#include "framework/FormToolBar.h"
#include "framework/routines/Rotinas.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "merchandise-returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A user without an employee row gives an empty result, which visualizarPedidos turns into a null
// value.
constexpr auto kSqlVerificaPermissao = "SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM KORVA_RH.FUNCIONARIO\n"
                                       " WHERE USERNAME LIKE :USUARIO";
constexpr auto kSqlEntidade = "SELECT /*PRG #5122*/ ID_ENTIDADE\n  FROM KORVA_VEN.ENTIDADE\n WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE";
// The key is the entity code, not the client code. The (+) join keeps an entity that is not a
// client: its CGC is then null and tem_secao is 0, since the count finds nothing for a null client
// code.
constexpr auto kSqlCliente =
    "SELECT /*PRG #5122*/\n"
    "       ENTIDADE.ID_ENTIDADE,\n"
    "       CLIENTE.CGC_MATRIZ,\n"
    "       (select count(1) from korva_ven.secao_comercial_cliente sc where sc.codigo_cliente = cliente.codigo_cliente) tem_secao\n"
    "  FROM KORVA_VEN.ENTIDADE,\n"
    "       KORVA_FIN.CLIENTE\n"
    " WHERE CODIGO_ENTIDADE      = :CODIGO_ENTIDADE\n"
    "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE(+)";
// Balance is limit minus debt minus pending orders, where debt is the open titles plus the open
// cheques. A limit of 10000, titles of 3000, cheques of 500 and pending orders of 1200 give a debt
// of 3500 and a balance of 5300. The inner sums are wrapped in NVL, so a client with neither
// titles nor cheques owes 0 and not null. A client without a matching situation row yields no row
// at all.
constexpr auto kSqlCreditoCliente =
    "SELECT /*PRG #5122*/\n"
    "        X.*,\n"
    "       (NVL(LIMITE_CREDITO,0) - LIMITE_DEBITO - PEDIDOS_PENDENTES) SALDO\n"
    "  FROM(\n"
    "SELECT NVL(CLIENTE.LIMITE_CREDITO,0) LIMITE_CREDITO\n"
    "     , NVL(XX.LIMITE_DEBITO + CH.LIMITE_DEBITO,0) LIMITE_DEBITO\n"
    "     , NVL(Cliente.LIMITE_Pedido,0) LIMITE_Pedido\n"
    "     , SITUACAO_CLIENTE.DESCRICAO\n"
    "     , korva_fin.pkg_cliente.pedidos_pendentes(:codigo_cliente, :codigo_empresa, :sequencial_pedido) PEDIDOS_PENDENTES\n"
    "  FROM KORVA_FIN.CLIENTE\n"
    "     , KORVA_FIN.SITUACAO_CLIENTE\n"
    "     , (SELECT NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)),0) LIMITE_DEBITO\n"
    "          FROM KORVA_FIN.TITULO_RECEBER\n"
    "         WHERE TITULO_RECEBER.CODIGO_CLIENTE = :CODIGO_CLIENTE) XX\n"
    "     , (SELECT NVL(SUM(KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(CHEQUE_PRE.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE))),0) LIMITE_DEBITO\n"
    "          FROM KORVA_FIN.CHEQUE_PRE\n"
    "         WHERE CHEQUE_PRE.CODIGO_CLIENTE = :CODIGO_CLIENTE) CH\n"
    " WHERE CLIENTE.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "   AND CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n"
    ")X";
// For unit type P the quantity is itself the weight; other items weigh the product's net weight
// times the quantity. An item of 12.5 in P plus 10 units of 0.8 give 20.5. Without items the sum
// is null, not 0.
constexpr auto kSqlPeso =
    "select /*PRG #5122*/ sum(decode(i.tipo_unidade_medida, 'P', i.quantidade, p.peso_liquido * i.quantidade)) PESO_BRUTO\n"
    "     from korva_ven.item_pedido i, korva_ven.produto p\n"
    "     where i.sequencial_pedido = :sequencial_pedido\n"
    "       and p.sequencial_produto = i.sequencial_produto";
constexpr auto kSqlTabelaDescentralizada = " select p.tabela_preco_descentralizada \n"
                                           " from korva_ven.parametros p           \n"
                                           " where p.codigo_empresa =:empresa ";
constexpr auto kSqlCriterioFaturamento = " SELECT /*PRG# 271*/ habilita_criterio_faturamento FROM korva_ven.parametros \n"
                                         "  WHERE codigo_empresa = :codigo_empresa";
// USER is the account of the database session. A row comes back only when that account's employee,
// the entity and an agent share the same entity, so the existence of a row is the test for an
// agent being at the keyboard.
constexpr auto kSqlRepresentanteConectado =
    "SELECT e.codigo_entidade,        r.codigo_representante,        r.tipo_agente,        e.fantasia   "
    "FROM korva_fin.representante r       ,korva_ven.entidade e       ,korva_rh.funcionario f  "
    "WHERE r.id_entidade = e.id_entidade    AND e.id_entidade = f.id_entidade    AND f.username = USER";
// The two tables are not joined to each other: one agent row and one client row, each found by its
// key, are set side by side. If either code is missing or unknown there is no row.
constexpr auto kSqlDescontos =
    " select /*PRG #5122*/ r.desconto_promocional, r.desconto_concedido, r.desconto_especial, "
    "c.permitir_desconto_especial cliente_permite_especial \n"
    "   from korva_fin.representante r, korva_fin.cliente c \n"
    "  where r.codigo_representante = :codigo_representante \n"
    "    and c.codigo_cliente       = :codigo_cliente ";
// One PL/SQL block, so a single ExecSQL covers both deletes. The link to this return goes before
// the order whose number it carries. Items are not touched, because this is run only when the
// order has none.
constexpr auto kSqlExcluiPedidoVazio =
    "BEGIN     DECLARE  BEGIN                                                             "
    "DELETE /*PRG #5122*/ KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO      WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    "                     AND ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO;                                           "
    "                                 DELETE /*PRG #5122*/ KORVA_VEN.PEDIDO                           "
    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;                                                                             "
    "END;                                                          END;                                                           ";
// Works together with the next two statements, which fechaPedidoNovo runs in one transaction. All
// three take the same parameter, so one loop can bind them.
constexpr auto kSqlExcluiItens = " DELETE /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO \n  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ";
constexpr auto kSqlExcluiPedido = " DELETE /*PRG #5122*/ KORVA_VEN.PEDIDO \n  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ";
// The zero-priced order also leaves the return: its link goes with items and order.
constexpr auto kSqlExcluiLigacao = "DELETE /*PRG #5122*/ KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO\n"
                                   " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
// The list is dated by the database clock and written as released (liberado = 1). The remaining
// values are bound in fechaPedidoNovo.
constexpr auto kSqlRomaneio =
    "Insert Into /*PRG #5122*/ Korva_Ven.Romaneio\n"
    "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto,Observacoes, "
    "placa_veiculo, numero_lacre, sequencial_transportadora, liberado)\n"
    "values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, :obs, "
    ":placa_veiculo, :numero_lacre, :sequencial_transportadora, 1)";
// The orders put on the list are those whose numbers stand in korva.clausula_in under key 0, which
// may be more than the order of this window. kSqlPedidosListados must keep the same condition, or
// the check before the insert would not match what is updated here.
constexpr auto kSqlRomaneioPedidos =
    "update /*PRG #5122*/ korva_ven.pedido set ordem_carregamento = :ordem_carregamento, sequencial_romaneio = :sequencial_romaneio\n"
    "where sequencial_pedido in (select numero from korva.clausula_in where chave = 0) ";
// A load list needs an order to load: the close may just have deleted the only one listed.
constexpr auto kSqlPedidosListados =
    "SELECT /*PRG #5122*/ COUNT(*) QTD FROM korva_ven.pedido\n"
    " WHERE sequencial_pedido in (select numero from korva.clausula_in where chave = 0)";

const QString kFormatoCredito = QStringLiteral("#,###,###,##0.00");

SpeedButton* lupa()
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedWidth(24);
    // Without this a click would move the focus to the button and so leave the field, running the
    // field's exit check before the lookup could fill it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The vector owns the query and the caller gets a plain pointer. That pointer stays valid when the
// vector grows, because only the unique_ptr moves and not the query it holds.
Query* novaConsulta(std::vector<std::unique_ptr<Query>>& dono, const char* sql)
{
    dono.push_back(std::make_unique<Query>(&DataBase()));
    Query* q = dono.back().get();
    q->SQL.setText(QString::fromUtf8(sql));
    return q;
}
} // namespace

// The wizard must not be null, as it is dereferenced at once; its return window may be, and the
// helper methods below allow for that. ligaPesquisas comes last because it connects the fields and
// buttons made by CreateControls.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente, QWidget* parent)
    : TF_DetailGrid2(parent), F_Assistente(assistente), F_DevolucaoMercadoria(assistente->F_DevolucaoMercadoria)
{
    setCaption(QStringLiteral("Digitação Pedido"));
    CreateQueries();
    CreateControls();
    ligaPesquisas();
    // Registers this window with the wizard; the destructor takes the entry back.
    F_Assistente->F_DevolucaoDigitacaoPedido = this;
    // FormCreate
    FirstTabField = DBEdit2;
    // Only the save button sets this flag, and fechaPedidoNovo creates a load list only when it is
    // set.
    efetivado = false;
    Historico_Pedido = false;
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido()
{
    // The entry is cleared only if it still names this window, so a window registered later keeps
    // its own.
    if (F_Assistente->F_DevolucaoDigitacaoPedido == this)
        F_Assistente->F_DevolucaoDigitacaoPedido = nullptr;
    // The controls let go of the data sources before the queries go.
    delete PageControl1;
    delete Panel_Cabecalho;
    delete GroupBox_Situacao;
    // These must go here: the queries live in m_queries, a member destroyed after this body has
    // run, so the data sources are gone before what they point to. The header's data source is
    // left alone because it belongs to the wizard.
    delete DS_Item_Pedido;
    delete DS_Peso;
    delete DS_Credito_Cliente;
}

Query& TF_DevolucaoDigitacaoPedido::Q_Pedido() const
{
    return *F_Assistente->Q_Pedido;
}

DataSource* TF_DevolucaoDigitacaoPedido::DS_Pedido() const
{
    return F_Assistente->DS_Pedido;
}

void TF_DevolucaoDigitacaoPedido::CreateQueries()
{
    Q_VerificaPermissao = novaConsulta(m_queries, kSqlVerificaPermissao);
    Q_Entidade = novaConsulta(m_queries, kSqlEntidade);
    Q_Cliente = novaConsulta(m_queries, kSqlCliente);
    // Runs each time the client is reopened, both from DetailShow and from the client field's
    // exit, so the section line follows the client without the callers doing anything.
    Q_Cliente->AfterOpen = [this](DataSet& q) {
        // A viewer has the header in browse state; the section panel then stays as DetailShow left
        // it.
        if (!cabecalhoEditando())
            return;
        const int secoes = q.IsEmpty() ? 0 : static_cast<int>(q.FieldByName(QStringLiteral("tem_secao")).AsInteger());
        // The section line appears only for a client that has sections. While inserting, such a
        // client also loses the price-table field: tem_secao of 2 shows the line and disables the
        // field, 0 does the reverse. In edit state the price field is left to the steps of
        // DetailShow.
        Panel_Secao->setVisible(secoes > 0);
        if (Q_Pedido().State() == dsInsert)
            colore(DBEdit5, B_TabelaPreco, secoes <= 0);
    };
    Q_Credito_Cliente = novaConsulta(m_queries, kSqlCreditoCliente);
    Q_Credito_Cliente->AfterOpen = [](DataSet& q) {
        for (const char* c : {"LIMITE_PEDIDO", "LIMITE_CREDITO", "LIMITE_DEBITO", "SALDO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kFormatoCredito;
    };
    DS_Credito_Cliente = new DataSource(Q_Credito_Cliente, this);
    Q_Peso = novaConsulta(m_queries, kSqlPeso);
    DS_Peso = new DataSource(Q_Peso, this);
    criaConsultasItens();
}

// Creates the controls from top to bottom and binds the header ones to the wizard's data source.
// The order of creation matters where a container takes in a widget made earlier, as with the
// delivery date, which is built first and placed in the date line further down.
void TF_DevolucaoDigitacaoPedido::CreateControls()
{
    DataSource* ds = DS_Pedido();
    resize(860, 640);

    auto* dataEntrega = new QWidget;
    {
        CheckBox_DataEntrega = new QCheckBox(QStringLiteral("Data Entrega"));
        DBDateEdit_Entrega = new DBDateEdit;
        DBDateEdit_Entrega->setDataSource(ds);
        DBDateEdit_Entrega->setDataField(QStringLiteral("DATA_ENTREGA"));
        DBDateEdit_Entrega->setFixedWidth(90);
        auto* h = new QHBoxLayout(dataEntrega);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(CheckBox_DataEntrega);
        h->addWidget(DBDateEdit_Entrega);
        h->addStretch();
        // The clicked signal is used because it does not fire for setChecked. DetailShow can
        // therefore set the box from the stored date without running the handler, which would move
        // the focus or clear the date.
        connect(CheckBox_DataEntrega, &QCheckBox::clicked, this, guarded(this, &TF_DevolucaoDigitacaoPedido::CheckBox_DataEntregaClick));
    }

    // One header line: caption, code field, lookup button and the looked-up text.
    const auto linha = [](const QString& rotulo, DBEdit* e, SpeedButton* b, DBText* t) {
        auto* p = new Panel;
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        auto* l = new QLabel(rotulo);
        // The date line below uses the same 118 pixels, which keeps the code fields in one column.
        l->setFixedWidth(118);
        h->addWidget(l);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(t, 1);
        return p;
    };

    Panel_Cabecalho = new QWidget;
    auto* v = new QVBoxLayout(Panel_Cabecalho);
    v->setContentsMargins(8, 6, 8, 2);
    v->setSpacing(3);

    DBEdit2 = novoDBEdit(ds, "CODIGO_EMPRESA", 60);
    B_Empresa = lupa();
    DBText_RazaoSocial = novoDBText(ds, "RAZAO_SOCIAL", 0, QFrame::NoFrame);
    Panel* pEmpresa = linha(QStringLiteral("Empresa"), DBEdit2, B_Empresa, DBText_RazaoSocial);
    {
        // The cast holds because linha gives its panel a QHBoxLayout. The order number is appended
        // to the company line, to the right of the company name.
        auto* h = static_cast<QHBoxLayout*>(pEmpresa->layout());
        auto* rotulo = new QLabel(QStringLiteral("Pedido"));
        DBText_NumeroPedido = novoDBText(ds, "NUMERO_PEDIDO", 120, QFrame::NoFrame);
        QFont f = DBText_NumeroPedido->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 5);
        DBText_NumeroPedido->setFont(f);
        DBText_NumeroPedido->setStyleSheet(QStringLiteral("color: red"));
        h->addWidget(rotulo);
        h->addWidget(DBText_NumeroPedido);
    }
    v->addWidget(pEmpresa);

    DBEdit7 = novoDBEdit(ds, "SEQUENCIAL_REGIAO_VENDA", 60);
    B_Regiao = lupa();
    DBText_Regiao = novoDBText(ds, "REGIAO_VENDA", 0, QFrame::NoFrame);
    // Kept as a member, like Panel_Equipe below, because DetailShow shows one of the two lines and
    // hides the other.
    Panel_Regiao = linha(QStringLiteral("Região de Venda"), DBEdit7, B_Regiao, DBText_Regiao);
    v->addWidget(Panel_Regiao);

    {
        auto* p = new QWidget;
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(QStringLiteral("Data"));
        l->setFixedWidth(118);
        DBText_Data = novoDBText(ds, "DATA_EMISSAO", 90, QFrame::NoFrame);
        h->addWidget(l);
        h->addWidget(DBText_Data);
        h->addSpacing(20);
        h->addWidget(dataEntrega, 1);
        v->addWidget(p);
    }

    dbEquipeVenda = novoDBEdit(ds, "CODIGO_EQUIPE_VENDA", 60);
    B_EquipeVenda = lupa();
    DBText_Equipe = novoDBText(ds, "DESCRICAO_EQUIPE_VENDA", 0, QFrame::NoFrame);
    Panel_Equipe = linha(QStringLiteral("Equipe de Venda"), dbEquipeVenda, B_EquipeVenda, DBText_Equipe);
    v->addWidget(Panel_Equipe);

    DBEdit1 = novoDBEdit(ds, "CODIGO_ENTIDADE_REPRESENTANTE", 60);
    B_Representante = lupa();
    DBText_Representante = novoDBText(ds, "NOME_FANTASIA_REPRESENTANTE", 0, QFrame::NoFrame);
    v->addWidget(linha(QStringLiteral("Agente"), DBEdit1, B_Representante, DBText_Representante));
    DBEdit4 = novoDBEdit(ds, "CODIGO_ENTIDADE_CLIENTE", 60);
    B_Cliente = lupa();
    DBText_Cliente = novoDBText(ds, "NOME_FANTASIA_CLIENTE", 0, QFrame::NoFrame);
    v->addWidget(linha(QStringLiteral("Cliente"), DBEdit4, B_Cliente, DBText_Cliente));

    DBEdit9 = novoDBEdit(ds, "ID_SECAO_COMERCIAL", 60);
    B_Secao = lupa();
    DBText_Secao = novoDBText(ds, "DESCRICAO_SECAO_COMERCIAL", 0, QFrame::NoFrame);
    // This line comes and goes with the client: DetailShow hides it, and opening Q_Cliente shows
    // it again when the client has sections.
    Panel_Secao = linha(QStringLiteral("Seção"), DBEdit9, B_Secao, DBText_Secao);
    v->addWidget(Panel_Secao);

    // Category to species on the left, the item buttons at their right.
    auto* inferior = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(3);
    DBEdit3 = novoDBEdit(ds, "SEQUENCIAL_CATEGORIA_PEDIDO", 60);
    B_Categoria = lupa();
    DBText_Categoria = novoDBText(ds, "DESCRICAO_CATEGORIA", 0, QFrame::NoFrame);
    esquerda->addWidget(linha(QStringLiteral("Categoria"), DBEdit3, B_Categoria, DBText_Categoria));
    DBEdit5 = novoDBEdit(ds, "NUMERO_TABELA", 60);
    B_TabelaPreco = lupa();
    DBText_Tabela = novoDBText(ds, "DESCRICAO_TABELA_PRECO", 0, QFrame::NoFrame);
    esquerda->addWidget(linha(QStringLiteral("Tabela Preço"), DBEdit5, B_TabelaPreco, DBText_Tabela));
    DBEdit6 = novoDBEdit(ds, "CODIGO_CONDICAO_PAGAMENTO", 60);
    B_CondicaoPagamento = lupa();
    DBText_Condicao = novoDBText(ds, "DESCRICAO_CONDICAO_PAGAMENTO", 0, QFrame::NoFrame);
    esquerda->addWidget(linha(QStringLiteral("Condição Pagamento"), DBEdit6, B_CondicaoPagamento, DBText_Condicao));
    DBEdit11 = novoDBEdit(ds, "ID_ESPECIE_COBRANCA", 60);
    B_EspeciePagamento = lupa();
    DBText_Especie = novoDBText(ds, "DESCRICAO_ESPECIE_COBRANCA", 0, QFrame::NoFrame);
    esquerda->addWidget(linha(QStringLiteral("Espécie Pagamento"), DBEdit11, B_EspeciePagamento, DBText_Especie));
    inferior->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    b_adiciona = new SpeedButton(QStringLiteral("&Adiciona Itens"));
    b_Composicao = new SpeedButton(QStringLiteral("&Composição"));
    b_Composicao->setHint(QStringLiteral("Inclui Produto Composição"));
    b_Composicao->setEnabled(false);
    for (SpeedButton* b : {b_adiciona, b_Composicao}) {
        b->setMinimumWidth(120);
        b->setMinimumHeight(26);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    inferior->addLayout(botoes);
    v->addLayout(inferior);
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_DevolucaoDigitacaoPedido::b_adicionaClick));
    connect(b_Composicao, &SpeedButton::clicked, this, guarded(this, &TF_DevolucaoDigitacaoPedido::b_ComposicaoClick));

    // The client's credit situation beside the header.
    GroupBox_Situacao = new QGroupBox(QStringLiteral("Situação do Cliente "));
    {
        auto* g = new QGridLayout(GroupBox_Situacao);
        DBText_Situacao = novoDBText(DS_Credito_Cliente, "DESCRICAO", 150, QFrame::NoFrame);
        DBText_LimitePedido = novoDBText(DS_Credito_Cliente, "LIMITE_PEDIDO", 0, QFrame::NoFrame);
        DBText_LimiteCredito = novoDBText(DS_Credito_Cliente, "LIMITE_CREDITO", 0, QFrame::NoFrame);
        DBText_Debito = novoDBText(DS_Credito_Cliente, "LIMITE_DEBITO", 0, QFrame::NoFrame);
        DBText_Saldo = novoDBText(DS_Credito_Cliente, "SALDO", 0, QFrame::NoFrame);
        g->addWidget(DBText_Situacao, 0, 0, 1, 2);
        // Row 0 holds the client's situation across both columns, so the amounts start at row 1;
        // after the loop r names the first free row, which takes the spare height.
        int r = 1;
        for (const auto& [rotulo, t] : {std::pair{QStringLiteral("Limite p/ Pedido"), DBText_LimitePedido},
                                        {QStringLiteral("Limite Crédito"), DBText_LimiteCredito},
                                        {QStringLiteral("Débito"), DBText_Debito},
                                        {QStringLiteral("Saldo"), DBText_Saldo}}) {
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(new QLabel(rotulo), r, 0);
            g->addWidget(t, r++, 1);
        }
        g->setRowStretch(r, 1);
    }

    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 8, 0);
    topo->addWidget(Panel_Cabecalho, 1);
    topo->addWidget(GroupBox_Situacao, 0, Qt::AlignTop);
    ClientLayout()->addLayout(topo);

    PageControl1 = new PageControl;
    TS_Produtos = PageControl1->addPage(QStringLiteral("&Produtos"));
    {
        auto* vp = new QVBoxLayout(TS_Produtos);
        vp->setContentsMargins(4, 4, 4, 4);
        auto* h = new QHBoxLayout;
        DBGrid1 = new DBGrid;
        DBGrid1->setDataSource(DS_Item_Pedido);
        // Other code addresses these columns by position. The key handling in eventFilter expects
        // TIPO_UNIDADE_MEDIDA at index 4, and DetailShow hides the three invoicing columns at 7 to
        // 9. Inserting or moving a column means changing those numbers too.
        DBGrid1->addColumns({
            {.field = QStringLiteral("CODIGO_PRODUTO"), .caption = QStringLiteral("Produto"), .width = 60, .readOnly = true},
            {.field = QStringLiteral("NOME"), .caption = QStringLiteral("Descrição"), .width = 190, .readOnly = true},
            {.field = QStringLiteral("DATA_VALIDADE"), .caption = QStringLiteral("Validade"), .width = 72, .readOnly = true},
            {.field = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Quantidade"), .width = 72},
            {.field = QStringLiteral("TIPO_UNIDADE_MEDIDA"), .caption = QStringLiteral("Und"), .width = 34},
            {.field = QStringLiteral("VALOR_UNITARIO"), .caption = QStringLiteral("Unitário"), .width = 72},
            {.field = QStringLiteral("VALOR_TOTAL"), .caption = QStringLiteral("Total"), .width = 80, .readOnly = true},
            {.field = QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), .caption = QStringLiteral("Unidade Faturamento"), .width = 140},
            {.field = QStringLiteral("QUANTIDADE_FATURAMENTO"), .caption = QStringLiteral("Quantidade Faturamento"), .width = 160},
            {.field = QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), .caption = QStringLiteral("Vr. Unitário Faturamento"), .width = 165},
        });
        h->addWidget(DBGrid1, 1);
        SpeedButton4 = new SpeedButton(QStringLiteral("X"));
        SpeedButton4->setHint(QStringLiteral("Exclui"));
        SpeedButton4->setFixedWidth(26);
        auto* lado = new QVBoxLayout;
        lado->addWidget(SpeedButton4);
        lado->addStretch();
        h->addLayout(lado);
        vp->addLayout(h, 1);
        auto* totais = new QHBoxLayout;
        DBText_ValorTotal = novoDBText(DS_Item_Pedido, "VALOR_TOTAL_GERAL", 100, QFrame::NoFrame);
        // The weight comes from its own query and not from the items, so it changes only when
        // reabrePeso runs.
        DBText_PesoTotal = novoDBText(DS_Peso, "PESO_BRUTO", 100, QFrame::NoFrame);
        totais->addStretch();
        totais->addWidget(new QLabel(QStringLiteral("Valor Total Pedido")));
        totais->addWidget(DBText_ValorTotal);
        totais->addSpacing(20);
        totais->addWidget(new QLabel(QStringLiteral("Peso Total Pedido")));
        totais->addWidget(DBText_PesoTotal);
        vp->addLayout(totais);
        connect(SpeedButton4, &SpeedButton::clicked, this, guarded(this, &TF_DevolucaoDigitacaoPedido::SpeedButton4Click));
        connect(DBGrid1, &DBGrid::ColEnter, this, guarded([this] { colunaEntrou(); }));
        // Key presses reach the table view inside the grid and not the grid widget around it, so
        // the filter has to sit on the view.
        DBGrid1->View()->installEventFilter(this);
    }
    TS_Observacoes = PageControl1->addPage(QStringLiteral("&Observações"));
    {
        auto* h = new QHBoxLayout(TS_Observacoes);
        const auto memo = [&h](const QString& titulo, QWidget* m) {
            auto* g = new QGroupBox(titulo);
            auto* l = new QVBoxLayout(g);
            l->addWidget(m);
            h->addWidget(g);
        };
        DBMemo_Faturamento = new DBMemo;
        DBMemo_Faturamento->setDataSource(ds);
        DBMemo_Faturamento->setDataField(QStringLiteral("OBSERVACAO_NOTA"));
        DBMemo_Expedicao = new DBMemo;
        DBMemo_Expedicao->setDataSource(ds);
        DBMemo_Expedicao->setDataField(QStringLiteral("OBSERVACAO"));
        // Unlike the two memos before it, this one is not bound to the order. Its text lives in
        // the window until fechaPedidoNovo writes it to the load list, and is lost if no list is
        // created.
        Memo_Romaneio = new QPlainTextEdit;
        memo(QStringLiteral(" Obs. Faturamento "), DBMemo_Faturamento);
        memo(QStringLiteral(" Obs. Expedição "), DBMemo_Expedicao);
        memo(QStringLiteral(" Obs. Romaneio "), Memo_Romaneio);
    }
    TS_Descontos = PageControl1->addPage(QStringLiteral("Descontos"));
    {
        auto* g = new QGridLayout(TS_Descontos);
        // The label, field and percent sign are handed back through references, so one helper can
        // fill three members per line. Visualiza_Descontos needs all three to hide a line
        // completely.
        const auto desconto = [&](int r, const QString& rotulo, const char* nome, QLabel*& l, DBSpinEdit*& e, QLabel*& p) {
            l = new QLabel(rotulo);
            e = new DBSpinEdit;
            e->setDataSource(ds);
            e->setDataField(QLatin1String(nome));
            e->setFixedWidth(80);
            p = new QLabel(QStringLiteral("%"));
            g->addWidget(l, r, 0);
            g->addWidget(e, r, 1);
            g->addWidget(p, r, 2);
        };
        desconto(0, QStringLiteral("Desconto Promocional"), "DESCONTO_PROMOCIONAL", Label_DescontoPromocional,
                 DBSpin_DescontoPromocional, Label_PercPromocional);
        desconto(1, QStringLiteral("Desconto Especial"), "DESCONTO_ESPECIAL", Label_DescontoEspecial, DBSpin_DescontoEspecial,
                 Label_PercEspecial);
        desconto(2, QStringLiteral("Desconto Financeiro"), "DESCONTO_DUPLICATA", Label_DescontoFinanceiro,
                 DBSpin_DescontoFinanceiro, Label_PercFinanceiro);
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }
    ClientLayout()->addWidget(PageControl1, 1);

    // The button is added for any window, but DetailShow shows it only when Historico_Pedido is
    // set.
    b_devolucao = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Devolução"), QString());
    connect(b_devolucao, &SpeedButton::clicked, this, guarded(this, &TF_DevolucaoDigitacaoPedido::b_devolucaoClick));
}

// A new CampoPedido value needs a case here and in botaoDe as well as an entry in kCampos.
// ligaPesquisas uses the returned pointer without testing it, so a value that falls through to
// nullptr would crash there.
DBEdit* TF_DevolucaoDigitacaoPedido::campoDe(CampoPedido campo) const
{
    switch (campo) {
    case CampoPedido::Empresa: return DBEdit2;
    case CampoPedido::Regiao: return DBEdit7;
    case CampoPedido::Representante: return DBEdit1;
    case CampoPedido::Cliente: return DBEdit4;
    case CampoPedido::EquipeVenda: return dbEquipeVenda;
    case CampoPedido::Secao: return DBEdit9;
    case CampoPedido::Categoria: return DBEdit3;
    case CampoPedido::TabelaPreco: return DBEdit5;
    case CampoPedido::Condicao: return DBEdit6;
    case CampoPedido::Especie: return DBEdit11;
    }
    return nullptr;
}

// Must pair the same fields as campoDe: F3 in a field asks the button returned here whether the
// lookup is allowed.
SpeedButton* TF_DevolucaoDigitacaoPedido::botaoDe(CampoPedido campo) const
{
    switch (campo) {
    case CampoPedido::Empresa: return B_Empresa;
    case CampoPedido::Regiao: return B_Regiao;
    case CampoPedido::Representante: return B_Representante;
    case CampoPedido::Cliente: return B_Cliente;
    case CampoPedido::EquipeVenda: return B_EquipeVenda;
    case CampoPedido::Secao: return B_Secao;
    case CampoPedido::Categoria: return B_Categoria;
    case CampoPedido::TabelaPreco: return B_TabelaPreco;
    case CampoPedido::Condicao: return B_CondicaoPagamento;
    case CampoPedido::Especie: return B_EspeciePagamento;
    }
    return nullptr;
}

namespace {
// ligaPesquisas and the F3 handling walk this list. A field left out of it would have neither exit
// check, button nor F3 lookup.
constexpr CampoPedido kCampos[] = {CampoPedido::Empresa,  CampoPedido::Regiao,      CampoPedido::Representante,
                                   CampoPedido::Cliente,  CampoPedido::EquipeVenda, CampoPedido::Secao,
                                   CampoPedido::Categoria, CampoPedido::TabelaPreco, CampoPedido::Condicao,
                                   CampoPedido::Especie};
} // namespace

void TF_DevolucaoDigitacaoPedido::ligaPesquisas()
{
    // The cast passes this window's own base part by reference, so the lookups and the window work
    // on the same filter modes and flags and not on copies.
    Pesquisas = std::make_unique<PesquisasPedidoDevolucao>(Q_Pedido(), this, static_cast<CamposDigitacaoPedido&>(*this));
    PesquisasPedidoDevolucao& p = *Pesquisas;
    p.VisualizarPedidos = [this] { return visualizarPedidos(); };
    p.Foca = [this](CampoPedido campo) {
        QWidget* w = campoDe(campo);
        // A lookup may ask for a field that is disabled, or on a line hidden for this company or
        // client; the request is then dropped and the focus stays where it is.
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    p.VisualizaDescontos = [this] { Visualiza_Descontos(); };
    // Opening the query also runs its AfterOpen, so by the time the count is returned the section
    // line and, on insert, the price-table field already match the new client.
    p.ReabreCliente = [this](const QVariant& entidade) {
        Q_Cliente->Close();
        Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(entidade);
        Q_Cliente->Open();
        return Q_Cliente->IsEmpty() ? 0 : static_cast<int>(Q_Cliente->FieldByName(QStringLiteral("tem_secao")).AsInteger());
    };
    p.ReabreCredito = [this] { reabreCredito(); };
    p.HabilitaTabelaPreco = [this](bool habilitar) { colore(DBEdit5, B_TabelaPreco, habilitar); };
    p.FocaAposCliente = [this] {
        if (Panel_Secao->isVisible() && DBEdit9->isEnabled())
            DBEdit9->setFocus();
        else if (DBEdit3->isEnabled())
            DBEdit3->setFocus();
    };
    for (CampoPedido campo : kCampos) {
        DBEdit* edit = campoDe(campo);
        // Leaving a field checks it only while the header is being typed (not as the window closes).
        LigaSaida(*this, edit, [this, campo] {
            if (cabecalhoEditando())
                Pesquisas->Sai(campo);
        });
        connect(botaoDe(campo), &SpeedButton::clicked, this, guarded([this, campo] { Pesquisas->Pesquisa(campo); }));
        // The filter lets eventFilter see F3 in each of these fields, Escape in the client field
        // and Enter in the species field before the field handles them.
        edit->installEventFilter(this);
    }
}

// The button stands for the pair, since colore switches the field and its button together.
bool TF_DevolucaoDigitacaoPedido::tabelaPrecoHabilitada() const
{
    return B_TabelaPreco->isEnabled();
}

// The permission query is opened late in DetailShow. A call before that, or for a user without an
// employee row, gets a null value and not an error.
QVariant TF_DevolucaoDigitacaoPedido::visualizarPedidos() const
{
    if (!Q_VerificaPermissao->Active() || Q_VerificaPermissao->IsEmpty())
        return {};
    return Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS")).Value();
}

QWidget* TF_DevolucaoDigitacaoPedido::equipeVenda() const
{
    return dbEquipeVenda;
}

// Takes its three keys from the header as it stands now, typed but unposted values included. The
// figures do not follow later changes by themselves, so this has to be called again after the
// client or company changes.
void TF_DevolucaoDigitacaoPedido::reabreCredito()
{
    Query& pedido = Q_Pedido();
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    Q_Credito_Cliente->Open();
}

// The button is optional and follows the field's state. Using this one place keeps the colour from
// contradicting whether the field can be used.
void TF_DevolucaoDigitacaoPedido::colore(QWidget* campo, SpeedButton* botao, bool habilitado)
{
    campo->setEnabled(habilitado);
    DefineCorFundo(campo, habilitado ? kWindowColor : kMenuColor);
    if (botao)
        botao->setEnabled(habilitado);
}

// Guards the places that write to the header: a viewer's dataset is in browse state, where a field
// must not be assigned.
bool TF_DevolucaoDigitacaoPedido::cabecalhoEditando() const
{
    return Q_Pedido().State() == dsEdit || Q_Pedido().State() == dsInsert;
}

double TF_DevolucaoDigitacaoPedido::codigoEmpresaParametros() const
{
    // Looked at without a return window, the order's own company keys the sales parameters.
    if (F_DevolucaoMercadoria)
        return F_DevolucaoMercadoria->DBLookupComboBox1->KeyValue().toDouble();
    return Q_Pedido().FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
}

// Without a return window the result is -1, which matches no position of the radio group.
int TF_DevolucaoDigitacaoPedido::tipoDevolucao() const
{
    return F_DevolucaoMercadoria ? F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex() : -1;
}

// Keys the link row that fechaPedidoNovo deletes together with an empty order; 0 stands for no
// return window.
double TF_DevolucaoDigitacaoPedido::idDevolucaoPedido() const
{
    return F_DevolucaoMercadoria ? F_DevolucaoMercadoria->id_devolucao_pedido : 0;
}

// The flag makes the difference between typing and viewing: without it DetailShow ends by
// switching the controls off, and closeEvent discards changes instead of asking about them.
void TF_DevolucaoDigitacaoPedido::Novo()
{
    TF_DetailGrid2::Novo();
    m_novo = true;
}

void TF_DevolucaoDigitacaoPedido::Abre(bool novo)
{
    if (novo) {
        NovoRegistro(Q_Pedido());
        return;
    }
    // Looking only: every data control read-only, leaving still possible.
    HabilitaControles(this, false);
    // The call above disables the exit button along with everything else, so it is switched back
    // on or the viewer could not leave by it.
    B_Sair->setEnabled(true);
    AlteraRegistro(Q_Pedido());
}

// The order of the steps decides the outcome. The price-table field, for example, can be set by
// opening Q_Cliente in step 9, then by step 10 and again by step 12; the last one wins, so the
// field ends up enabled exactly when TABELA_CLIENTE is null. A viewer then loses it again at the
// end.
void TF_DevolucaoDigitacaoPedido::DetailShow()
{
    // 1.
    TF_DetailGrid2::DetailShow();
    Query& pedido = Q_Pedido();
    // 2.
    const double empresa = codigoEmpresaParametros();
    // A parameter that is not filled in converts to 0, which is filter mode 0.
    vFiltroCategoriaVenda =
        BuscaValor(QStringLiteral("KORVA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                   QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
            .toInt();
    vFiltro_digitacao_pedido = BuscaValor(QStringLiteral("KORVA_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                                   .toString();
    // 3.
    Panel_Equipe->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    // isVisibleTo is asked because isVisible stays false until the window itself is on screen.
    // Filter E thus shows the team line and hides the region line; any other value does the
    // opposite.
    Panel_Regiao->setVisible(!Panel_Equipe->isVisibleTo(Panel_Cabecalho));
    Panel_Cabecalho->setFixedHeight(262);
    // 4.
    {
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlTabelaDescentralizada));
        // This lookup goes by the company in the order's own field, while the filters above go by
        // codigoEmpresaParametros, which may come from the return window. An empty field reads as
        // company 0.
        q.ParamByName(QStringLiteral("empresa")).setAsFloat(DBEdit2->text().toDouble());
        q.Open();
        tabela_preco_descentralizada = q.FieldByName(QStringLiteral("tabela_preco_descentralizada")).AsInteger();
    }
    // 5.
    LimiteItensPedido = ValorConfig(QStringLiteral("LIMITE_ITENS_PEDIDO")).toInt();
    // 6.
    MainTable = &pedido;
    if (pedido.State() == dsEdit) {
        CheckBox_DataEntrega->setChecked(!pedido.FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull());
        Visualiza_Descontos();
    } else if (pedido.State() == dsInsert) {
        // A new order has no agent and client to take discount rights from yet; the tab returns
        // when Visualiza_Descontos finds something allowed.
        TS_Descontos->setTabVisible(false);
    }
    // 7.
    if (CheckBox_DataEntrega->isChecked()) {
        DBDateEdit_Entrega->setEnabled(true);
        DBDateEdit_Entrega->setFocus();
    } else {
        // In edit state the box was just set from the date, so an unticked box already means a
        // null date. The clearing therefore concerns an insert that brought a date along, which
        // would otherwise be saved behind a disabled field.
        if (cabecalhoEditando() && !pedido.FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull())
            pedido.FieldByName(QStringLiteral("DATA_ENTREGA")).Clear();
        DBDateEdit_Entrega->setEnabled(false);
        DefineCorFundo(DBDateEdit_Entrega, kMenuColor);
    }
    // 8.
    DBEdit2->setFocus();
    // Must stand before the client query is opened below: its AfterOpen shows the line again when
    // the client has sections, and hiding it afterwards would undo that.
    Panel_Secao->setVisible(false);
    // 9.
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")).Value());
    Q_Cliente->Open();
    reabreCredito();
    {
        // The flag is up only while the items load, and the rollback object restores its earlier
        // value even if opening them throws.
        const QScopedValueRollback posicionando(m_posicionando, true);
        reabreItens();
    }
    // Opened before step 13, which reads VISUALIZAR_PEDIDOS from it to decide on the payment
    // condition of an existing order.
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    Q_VerificaPermissao->Open();
    // 10.
    colore(DBEdit5, B_TabelaPreco, Q_Item_Pedido->IsEmpty());
    // 11.
    reabrePeso();
    // Lets the agent and client exit checks run again, now that the window's own focus changes are
    // done.
    sair = false;
    // 12. overrides 10.
    colore(DBEdit5, B_TabelaPreco, pedido.FieldByName(QStringLiteral("TABELA_CLIENTE")).IsNull());
    // 13.
    if (pedido.State() == dsInsert)
        colore(DBEdit6, B_CondicaoPagamento, true);
    else
        colore(DBEdit6, B_CondicaoPagamento, Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS")).AsInteger() == 1);
    // 14.
    PageControl1->setActivePage(TS_Produtos);
    // Set apart from the viewer handling, because an order opened from the history needs this
    // button although everything else is read-only.
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    // 15.
    {
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlCriterioFaturamento));
        q.ParamByName(QStringLiteral("codigo_empresa")).setValue(pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
        q.Open();
        const bool faturamento = q.FieldByName(QStringLiteral("habilita_criterio_faturamento")).AsInteger() == 1;
        // These are the invoicing unit, quantity and unit price, counted from 0 in the order of
        // addColumns.
        for (int c = 7; c <= 9; ++c)
            DBGrid1->Columns(c).setVisible(faturamento);
    }
    // 16.
    {
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlRepresentanteConectado));
        q.Open();
        vRepresentanteDigitando = !q.IsEmpty();
        // Both values are reset first because this method can run again for a further order, and
        // must not keep what an earlier run found.
        vCodigoRepresentanteConectado = 0;
        vTipoRepresentante.clear();
        if (vRepresentanteDigitando) {
            vCodigoRepresentanteConectado = q.FieldByName(QStringLiteral("codigo_entidade")).AsFloat();
            vTipoRepresentante = q.FieldByName(QStringLiteral("tipo_agente")).AsString();
            // Under any other filter an agent is recognised, but neither filled in nor locked.
            if (vFiltro_digitacao_pedido == QLatin1String("E")) {
                // Filled in only on insert, so opening an existing order does not replace its
                // agent. Entity code, agent code and name are set together because the header
                // shows one and later queries use another.
                if (pedido.State() == dsInsert) {
                    pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")).setValue(q.FieldByName(QStringLiteral("codigo_entidade")).Value());
                    pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(q.FieldByName(QStringLiteral("codigo_representante")).Value());
                    pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE")).setValue(q.FieldByName(QStringLiteral("fantasia")).Value());
                }
                // Types S and G may enter another agent; any other type is held to the one just
                // filled in, by field and by button.
                const bool livre = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
                DBEdit1->setReadOnly(!livre);
                DefineCorFundo(DBEdit1, livre ? kWindowColor : kMenuColor);
                B_Representante->setEnabled(livre);
            }
        } else {
            // Somebody who is not an agent starts a new order with no agent, so values carried
            // over by the insert are removed from the three columns together.
            if (pedido.State() == dsInsert) {
                for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE"})
                    pedido.FieldByName(QLatin1String(c)).Clear();
            }
            DBEdit1->setReadOnly(false);
            DefineCorFundo(DBEdit1, kWindowColor);
            B_Representante->setEnabled(true);
        }
    }
    // A viewer's caller made every data control read-only: what the steps above enabled goes back.
    if (!m_novo) {
        HabilitaControles(this, false);
        // The same pair of exceptions as above: the way out, and in history mode the button to the
        // return details.
        B_Sair->setEnabled(true);
        b_devolucao->setEnabled(Historico_Pedido);
    }
}

// The sum is taken by the database from stored items, so it shows a changed quantity only after
// the item has been written and this has run again.
void TF_DevolucaoDigitacaoPedido::reabrePeso()
{
    Q_Peso->Close();
    Q_Peso->ParamByName(QStringLiteral("sequencial_pedido")).setValue(Q_Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
    Q_Peso->Open();
}

void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlDescontos));
    q.ParamByName(QStringLiteral("codigo_representante")).setValue(Q_Pedido().FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
    q.ParamByName(QStringLiteral("codigo_cliente")).setValue(Q_Pedido().FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    q.Open();
    // A flag counts only when it is exactly 1.
    const auto um = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsInteger() == 1; };
    const bool promocional = um("desconto_promocional");
    const bool concedido = um("desconto_concedido");
    // The special discount needs both sides: with the agent allowed and the client not, or the
    // reverse, it stays hidden.
    const bool especial = um("cliente_permite_especial") && um("desconto_especial");
    // A hidden tab clears its discounts as a hidden field does: none the agent and client do not
    // allow may stay on the order unseen.
    TS_Descontos->setTabVisible(promocional || concedido || especial);
    const auto mostra = [this](bool visivel, std::initializer_list<QWidget*> controles, const char* campoPedido) {
        for (QWidget* w : controles)
            w->setVisible(visivel);
        // Hiding a discount also sets it to 0, but only while the header is being edited; a
        // viewer's order keeps its stored value.
        if (!visivel && cabecalhoEditando())
            Q_Pedido().FieldByName(QLatin1String(campoPedido)).setAsFloat(0);
    };
    mostra(promocional, {Label_DescontoPromocional, DBSpin_DescontoPromocional, Label_PercPromocional}, "DESCONTO_PROMOCIONAL");
    // The flag desconto_concedido governs the column DESCONTO_DUPLICATA, although the names
    // differ. With promotional at 1, this flag at 0 and no special right, the tab shows one line
    // and the other two columns are zeroed.
    mostra(concedido, {Label_DescontoFinanceiro, DBSpin_DescontoFinanceiro, Label_PercFinanceiro}, "DESCONTO_DUPLICATA");
    mostra(especial, {Label_DescontoEspecial, DBSpin_DescontoEspecial, Label_PercEspecial}, "DESCONTO_ESPECIAL");
}

void TF_DevolucaoDigitacaoPedido::CheckBox_DataEntregaClick()
{
    if (CheckBox_DataEntrega->isChecked()) {
        // Enabling comes before setFocus, since Qt gives no focus to a disabled widget.
        DBDateEdit_Entrega->setEnabled(true);
        DefineCorFundo(DBDateEdit_Entrega, kWindowColor);
        DBDateEdit_Entrega->setFocus();
        return;
    }
    // The date is removed along with the tick, so that a disabled field does not hide a date that
    // would still be saved.
    if (cabecalhoEditando())
        Q_Pedido().FieldByName(QStringLiteral("DATA_ENTREGA")).Clear();
    DBDateEdit_Entrega->setEnabled(false);
    DefineCorFundo(DBDateEdit_Entrega, kMenuColor);
    // The field just disabled can no longer hold the focus. On a new order it goes to the agent,
    // on an existing one to the category.
    if (Q_Pedido().State() == dsInsert)
        DBEdit1->setFocus();
    else
        DBEdit3->setFocus();
}

void TF_DevolucaoDigitacaoPedido::gravaCabecalho(bool editarAntes)
{
    Query& pedido = Q_Pedido();
    // Posting needs a dataset in edit or insert state, so a header in browse state is put into
    // edit first when the caller asks for it.
    if (editarAntes && !cabecalhoEditando())
        pedido.Edit();
    // Stands ahead of the transaction: an exception raised here leaves the method with nothing
    // posted.
    ExecutaOnExit();
    gravaNaTransacao(MainTable, false, [&pedido] { pedido.Post(); }, [this] { Altera(); });
}

// If saving throws, the method ends there and the current order stays in the window; otherwise a
// new record is started and FormShow prepares the window for it.
void TF_DevolucaoDigitacaoPedido::B_NovoClick()
{
    gravaCabecalho(true);
    Novo();
    FormShow();
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick()
{
    // Set before close, because the closing routine reads it to decide on the load list. If the
    // save throws, close is not reached and the window stays open.
    efetivado = true;
    gravaCabecalho(true);
    close();
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick()
{
    // Offered only to a window opened for the order's history.
    if (!Historico_Pedido)
        return;
    TF_AprovacaoTituloPagarDetalhe detalhe(this);
    // Both fields must be filled before the window is shown, as its Mostra reads them at once;
    // without the pointer it refuses to open the history.
    detalhe.titulo_historico = true;
    detalhe.F_DevolucaoDigitacaoPedido = this;
    detalhe.ShowModal();
}

void TF_DevolucaoDigitacaoPedido::closeEvent(QCloseEvent* event)
{
    if (!m_novo) {
        // A viewer leaves the order as it found it: nothing saved, nothing asked, nothing deleted.
        if (mainTableEditing())
            MainTable->Cancel();
        // Drops changes that are cached in the dataset but not written, which Cancel alone leaves
        // in place.
        if (MainTable && MainTable->Active())
            MainTable->CancelUpdates();
        if (Q_Item_Pedido->State() == dsEdit)
            Q_Item_Pedido->Cancel();
        // The grandparent's handler is called directly, so the base's save question is not reached
        // for a viewer.
        Form::closeEvent(event);
        return;
    }
    // The base's save question first; the order's own steps run before the window goes.
    if (perguntaAoFechar(event, QStringLiteral("Dados alterados. Deseja gravar o registro?"), [this] { Grava(); })
        == DialogButton::Cancel)
        return;
    // There are two ways to stay open. Either executaOuFica reports false, or fechaPedidoNovo
    // itself returns false because the user declined to lose the order; fecha carries the second
    // answer out of the lambda.
    bool fecha = false;
    if (!executaOuFica(event, [this, &fecha] { fecha = fechaPedidoNovo(); }))
        return;
    if (!fecha) {
        event->ignore();
        return;
    }
    // Goes past the direct base again, since the save question was already put above and must not
    // come twice.
    Form::closeEvent(event);
}

namespace {
// Counts in the order table and not just in the number list, because a number can remain listed
// after its order has been deleted.
bool temPedidoListado(Database& db)
{
    Query q(&db);
    q.SQL.setText(QString::fromUtf8(kSqlPedidosListados));
    q.Open();
    return q.FieldByName(QStringLiteral("QTD")).AsInteger() > 0;
}
} // namespace

// Returns false only when the user chooses to stay; failures leave as exceptions for
// executaOuFica. The steps build on each other: an empty order is removed, an order with an
// unpriced item is removed on consent, and only then is it decided whether anything is left to
// load.
bool TF_DevolucaoDigitacaoPedido::fechaPedidoNovo()
{
    Database& db = DataBase();
    const double pedido = F_Assistente->pedido;
    // A typed change is posted first; the walk below then runs in browse state, where moving posts nothing.
    if (Q_Item_Pedido->State() == dsEdit) {
        Q_Item_Pedido->CheckBrowseMode();
        // If the posting attempt leaves the row in edit state, the change is dropped so that the
        // walk can move on.
        if (Q_Item_Pedido->State() == dsEdit)
            Q_Item_Pedido->Cancel();
    }
    // 1.
    if (Q_Item_Pedido->IsEmpty()) {
        // An order without items is deleted without asking, together with its link to the return.
        // The walk that follows then finds no rows.
        Query q(&db);
        q.SQL.setText(QString::fromUtf8(kSqlExcluiPedidoVazio));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
        q.ParamByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO")).setAsFloat(idDevolucaoPedido());
        q.ExecSQL();
    }
    // 2.
    Q_Item_Pedido->First();
    while (!Q_Item_Pedido->Eof()) {
        // One item at or below zero condemns the whole order. With prices 10, 0 and 5 the question
        // comes at the second item: No keeps the window open for correction, Yes deletes the order
        // including the two priced items.
        if (Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() <= 0) {
            if (MessageDlg(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                          "excluído. Deseja continuar?"),
                           DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
                == DialogButton::No)
                return false;
            // Items, the return's link and the order go together or not at all.
            const QVariant chave = Q_Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value();
            TransactionScope t(db);
            // Items and link carry the order's number, so they go first and the order last. An
            // exception in between leaves before Commit is reached.
            for (const char* sql : {kSqlExcluiItens, kSqlExcluiLigacao, kSqlExcluiPedido}) {
                Query q(&db);
                q.SQL.setText(QString::fromUtf8(sql));
                q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(chave);
                q.ExecSQL();
            }
            t.Commit();
        }
        Q_Item_Pedido->Next();
    }
    // 3.
    if (efetivado && temPedidoListado(db)) {
        // Reached only after the save button and with at least one listed order still stored, so
        // leaving the window by other means creates no list. The list and the orders' reference to
        // it are written in one transaction.
        TransactionScope t(db);
        // The number is drawn beforehand because both the insert and the update of the orders need
        // it.
        const double romaneio = ProximaSequencia(QStringLiteral("Korva_Ven.SQ_Romaneio"));
        Query q(&db);
        q.SQL.setText(QString::fromUtf8(kSqlRomaneio));
        q.ParamByName(QStringLiteral("Sequencial_Romaneio")).setAsFloat(romaneio);
        q.ParamByName(QStringLiteral("Codigo_Empresa")).setValue(Q_Pedido().FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
        // The order's issue date serves as the departure date.
        q.ParamByName(QStringLiteral("Data_Saida")).setValue(Q_Pedido().FieldByName(QStringLiteral("DATA_EMISSAO")).Value());
        q.ParamByName(QStringLiteral("Sequencial_Regiao_Venda")).setValue(Q_Pedido().FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).Value());
        q.ParamByName(QStringLiteral("Usuario_visto")).setAsString(UsuarioBanco());
        q.ParamByName(QStringLiteral("obs")).setAsString(Memo_Romaneio->toPlainText());
        // Plate, seal and carrier come from the return window; without one they are sent as empty
        // text and 0.
        q.ParamByName(QStringLiteral("placa_veiculo")).setAsString(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->placa_veiculo : QString());
        q.ParamByName(QStringLiteral("numero_lacre")).setAsString(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->numero_lacre : QString());
        q.ParamByName(QStringLiteral("sequencial_transportadora"))
            .setAsFloat(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->sequencial_transportadora : 0);
        q.ExecSQL();
        Query u(&db);
        u.SQL.setText(QString::fromUtf8(kSqlRomaneioPedidos));
        // The listed orders all get loading position 0 and the number of the new list, so this
        // step gives them no sequence among themselves.
        u.ParamByName(QStringLiteral("ordem_carregamento")).setAsInteger(0);
        u.ParamByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
        u.ExecSQL();
        t.Commit();
    }
    return true;
}

bool TF_DevolucaoDigitacaoPedido::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F3) {
            for (CampoPedido campo : kCampos) {
                if (watched != campoDe(campo))
                    continue;
                // Company, region, section and team follow their button; the others look up regardless.
                const bool segueBotao = campo == CampoPedido::Empresa || campo == CampoPedido::Regiao
                                        || campo == CampoPedido::Secao || campo == CampoPedido::EquipeVenda;
                if (!segueBotao || botaoDe(campo)->isEnabled())
                    guarded([this, campo] { Pesquisas->Pesquisa(campo); })();
                // F3 is swallowed even when the lookup was refused because the button is off, so
                // it has no other effect in these fields.
                return true;
            }
        }
        // Escape in the client field steps back to the agent; returning true keeps it from
        // reaching the window's own key handling.
        if (watched == DBEdit4 && k->key() == Qt::Key_Escape) {
            DBEdit1->setFocus();
            return true;
        }
        // The species is the last header field, so Enter carries on to adding items. Qt reports
        // the main and the keypad key separately, hence both tests.
        if (watched == DBEdit11 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            guarded([this] { b_adicionaClick(); })();
            return true;
        }
        // Index 4 is the unit column. Keys that produce no text, such as the arrows, are left to
        // the grid, which also makes reading the first character valid.
        if (watched == DBGrid1->View() && DBGrid1->SelectedIndex() == 4 && !k->text().isEmpty()) {
            bool tratada = false;
            // The key is swallowed only if teclaUnidade reports that it dealt with it. If it
            // throws, tratada is still false and the key goes on to the base.
            guarded([this, k, &tratada] { tratada = teclaUnidade(k->text().at(0)); })();
            if (tratada)
                return true;
        }
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// The wizard serves as both data owner and parent. The window is a local object and is gone when
// this returns; what remains of the order is in the wizard's dataset, which must outlive the call.
void AbreDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente, bool novo)
{
    TF_DevolucaoDigitacaoPedido janela(assistente, assistente);
    janela.Abre(novo);
}
