/*
 * Builds and fills a read-only detail window from four parameterised queries, one for the header
 * labels and three for the tab grids. The constructor creates the queries before the controls that
 * bind to them, and the destructor takes both down in the opposite order. Showing the window runs
 * Mostra, which takes the title and order keys from other open windows according to
 * titulo_historico. The header query opens first, because the instruction query and, in normal
 * mode, the two order queries take their keys from its row. A caller that wants history mode sets
 * the flag and the entry window pointer before showing.
 */
#include "merchandise-returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise-returns/TipoDevolucaoItem.h"

#include "host/LibraryGlobals.h"
#include "host/TF_AprovacaoTituloPagar.h"
#include "merchandise-returns/AbreTituloReceber.h"
#include "merchandise-returns/DigitacaoPedido.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The outer select exists because notas_pedido needs the order number, and an alias cannot be used
// in the select list that defines it. The scalar subquery must give at most one order per title:
// DISTINCT folds repeated links to the same order, and a title without links gets a null order.
// The inner join drops a title whose agent code has no representante row. The agent code is padded
// to eight digits, so 123 reads 00000123.
constexpr auto kSqlDetalhes =
    "select x.*,\n"
    "       substr(korva_ven.notas_pedido(sequencial_pedido),1,100) nota_saida\n"
    "  from (select t.sequencial_titulo_receber,\n"
    "               t.numero_titulo,\n"
    "               (SELECT DISTINCT sequencial_pedido FROM korva_fin.relacionamento_titulo_receber r\n"
    "                 WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "                   AND r.sequencial_pedido IS NOT NULL) sequencial_pedido,\n"
    "               to_char(t.codigo_representante,'00000000')||' - '||r.razao_social representante\n"
    "          from korva_fin.titulo_receber t,\n"
    "               korva_fin.representante r\n"
    "         where t.sequencial_titulo_receber = :sequencial_titulo_receber\n"
    "           and r.codigo_representante = t.codigo_representante) x";

// The (+) joins keep instructions that have no remittance or return yet; their batch columns are
// then null. Instructions of the same date are ordered by their sequence, so the list keeps a
// fixed order between openings.
constexpr auto kSqlInstrucao =
    "SELECT INSTRUCAO_TITULO.SEQUENCIAL_INSTRUCAO_RECEBER,\n"
    "       INSTRUCAO_TITULO.DATA,\n"
    "       instrucao_titulo.usuario_criacao username,\n"
    "       INSTRUCAO_TITULO.CODIGO_INSTRUCAO_COBRANCA,\n"
    "       INSTRUCAO_COBRANCA.DESCRICAO,\n"
    "       INSTRUCAO_TITULO.COMPLEMENTO,\n"
    "       SUBSTR(OBSERVACAO,1,250) OBSERVACAO_mostrar,\n"
    "       REMESSA.NUMERO_REMESSA,\n"
    "       REMESSA.DATA DATA_REMESSA,\n"
    "       RETORNO.SEQUENCIAL_RETORNO,\n"
    "       RETORNO.DATA DATA_RETORNO\n"
    "  FROM KORVA_FIN.INSTRUCAO_TITULO,\n"
    "       KORVA_FIN.INSTRUCAO_COBRANCA,\n"
    "       KORVA_FIN.REMESSA,\n"
    "       KORVA_FIN.RETORNO\n"
    " WHERE INSTRUCAO_TITULO.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
    "   AND INSTRUCAO_COBRANCA.CODIGO_INSTRUCAO_COBRANCA = INSTRUCAO_TITULO.CODIGO_INSTRUCAO_COBRANCA\n"
    "   AND REMESSA.SEQUENCIAL_REMESSA(+) = INSTRUCAO_TITULO.SEQUENCIAL_REMESSA\n"
    "   AND RETORNO.SEQUENCIAL_RETORNO(+) = INSTRUCAO_TITULO.SEQUENCIAL_RETORNO\n"
    " ORDER BY INSTRUCAO_TITULO.DATA, INSTRUCAO_TITULO.SEQUENCIAL_INSTRUCAO_RECEBER";

// The debit-species filter sits with the commission entries it selects: in the outer query it would
// drop every returned item of an order whose entries are all credits. The entries belong to the order,
// not to an item: they are summed per order, so that each item is listed once and the discount total
// counts it once.
constexpr auto kSqlComissao =
    "SELECT p.descricao Produto,\n"
    "       ip.quantidade_devolvida \"Qtd Devolvida\",\n"
    "       ip.Desconto,\n"
    "       SUM(ip.desconto) OVER() Desconto_Total,\n"
    "       m.descricao Motivo,\n"
    "       nvl(c.valor,0) \"Desc. Comissão\",\n"
    "       /*TIPO_DEVOLUCAO*/ Tipo\n"
    "  FROM korva_ven.item_pedido ip,\n"
    "       korva_ven.produto p,\n"
    "       korva_ven.motivo_devolucao_venda m,\n"
    "       (SELECT cc.sequencial_pedido, SUM(cc.valor) valor\n"
    "          FROM korva_fin.conta_corrente_agente cc,\n"
    "               korva_fin.especie_comissao e\n"
    "         WHERE e.codigo_especie_comissao(+) = cc.codigo_especie_comissao\n"
    "           AND nvl(e.operacao,'D') = 'D'\n"
    "         GROUP BY cc.sequencial_pedido) c\n"
    " WHERE p.sequencial_produto = ip.sequencial_produto\n"
    "   AND m.codigo_motivo_devolucao_venda(+) = ip.codigo_motivo_devolucao\n"
    "   AND c.sequencial_pedido(+) = ip.sequencial_pedido\n"
    "   AND ip.desconto <> 0\n"
    "   AND ip.sequencial_pedido= :sequencial_pedido\n"
    " ORDER BY ip.sequencial_item_pedido";

// SUM() OVER() repeats the order's totals on each entry, so a label bound to this query shows the
// same total whichever row is current. A release type other than D, null included, counts as a
// credit. With credits of 100 and 50 and a debit of 30, valor_comissao is 150 and extorno_comissao
// is 30: the two are not netted.
constexpr auto kSqlContaCorrente =
    "SELECT c.*,\n"
    "       DECODE(c.tipo_liberacao,'D','D','C') tipo,\n"
    "       sum(DECODE(c.tipo_liberacao,'D',0,valor_base)) OVER() valor_pedido,\n"
    "       SUM(DECODE(c.tipo_liberacao,'D',0,valor)) OVER() valor_comissao,\n"
    "       SUM(DECODE(c.tipo_liberacao,'D',valor,0)) OVER() extorno_comissao\n"
    "  FROM korva_fin.conta_corrente_agente c\n"
    " WHERE sequencial_pedido = :sequencial_pedido\n"
    " ORDER BY c.data_criacao, c.sequencial_conta_corrente";

const QString kFormatoValor = QStringLiteral("##,###,##0.00");

// Returns a closed query that the caller owns; the destructor deletes the four made here.
// Parameters are left unset, so reabreTitulo and reabrePedido must fill them before opening.
Query* consulta(const char* nome, const char* sql)
{
    auto* q = new Query(&DataBase());
    q->Name = QLatin1String(nome);
    q->DatabaseName = QStringLiteral("Data_Base");
    // The statements contain accented aliases such as Desc. Comissão, so they must be read as
    // UTF-8; the query names are plain ASCII, for which Latin-1 is enough.
    q->SQL.setText(QString::fromUtf8(sql));
    return q;
}

// Called from the AfterOpen hooks, so the formats are applied again each time a query is reopened
// for another title or order. The names must match the select lists, including the quoted aliases
// with spaces.
void formata(DataSet& q, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        q.FieldByName(QString::fromUtf8(c)).DisplayFormat = kFormatoValor;
}

// Makes a bold label bound to one column. It has no parent yet: the layout it is added to gives it
// one, and until then it belongs to the caller.
DBText* rotulo(DataSource* ds, const char* campo)
{
    auto* t = new DBText;
    t->setDataSource(ds);
    t->setDataField(QLatin1String(campo));
    // QWidget hands out its font as a const reference, so the change is made on a copy and set
    // back.
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setMinimumWidth(90);
    return t;
}

// Configures a grid for looking only: cells cannot be edited and a click selects the whole row. As
// with rotulo, the parent comes from the layout that receives it.
DBGrid* grade(DataSource* ds, std::initializer_list<GridColumnSpec> colunas)
{
    auto* g = new DBGrid;
    g->addColumns(colunas);
    g->setDataSource(ds);
    g->setReadOnly(true);
    g->setRowSelect(true);
    return g;
}
} // namespace

// CreateQueries must run before CreateControls, because the labels and grids take the DS_ pointers
// at the moment they are created and would otherwise be bound to null.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* parent) : TF_Consult_Form(parent)
{
    setCaption(QStringLiteral("Detalhes da Devolução"));
    CreateQueries();
    CreateControls();
    // FormCreate
    titulo_historico = false;
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe()
{
    // The controls let go of the data sources before the queries go.
    delete PageControl1;
    // These four labels sit in the header strip, outside PageControl1, so they have to be deleted
    // by name. The three total labels live on a tab and went with the page control above.
    for (QWidget* w : std::initializer_list<QWidget*>{DBText_Pedido, DBText_NotaFiscal, DBText_Titulo, DBText_Agente})
        delete w;
    // The data sources go between the controls that read them and the queries they point to, so at
    // no moment does a live object refer to a deleted one.
    for (DataSource* ds : {DS_Detalhes, DS_Instrucao, DS_Comissao, DS_ContaCorrente})
        delete ds;
    for (Query* q : {Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente})
        delete q;
}

void TF_AprovacaoTituloPagarDetalhe::CreateQueries()
{
    Q_Detalhes = consulta("Q_Detalhes", kSqlDetalhes);
    Q_Instrucao = consulta("Q_Instrucao", kSqlInstrucao);
    // The return code's text is the one every return kind reads as, "O" included.
    static const QByteArray comissao = QByteArray(kSqlComissao).replace("/*TIPO_DEVOLUCAO*/", kSqlTipoDevolucaoItem);
    // The marker has been replaced by this point. Left in place, Oracle would skip it as a comment
    // and look for a column called Tipo. The finished text is static, so the replacement is done
    // once and shared by later windows.
    Q_Comissao = consulta("Q_Comissao", comissao.constData());
    Q_Comissao->AfterOpen = [](DataSet& q) { formata(q, {"Qtd Devolvida", "DESCONTO", "Desc. Comissão"}); };
    Q_ContaCorrente = consulta("Q_ContaCorrente", kSqlContaCorrente);
    // The last three names are the totals of kSqlContaCorrente. They are fields of the same
    // dataset as the entries, so they get their format here although labels show them and not the
    // grid.
    Q_ContaCorrente->AfterOpen = [](DataSet& q) {
        formata(q, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };
    // Controls are attached to the data sources rather than to the queries, so closing and
    // reopening a query with a new key refreshes them without binding them again.
    DS_Detalhes = new DataSource(Q_Detalhes, this);
    DS_Instrucao = new DataSource(Q_Instrucao, this);
    DS_Comissao = new DataSource(Q_Comissao, this);
    DS_ContaCorrente = new DataSource(Q_ContaCorrente, this);
}

// Takes over the base window's toolbar and popup menu, then stacks the header strip and the tabs
// in the client area. It reuses b_detalhe and b_imprime under new captions; here b_imprime opens
// the order instead of printing.
void TF_AprovacaoTituloPagarDetalhe::CreateControls()
{
    resize(820, 520);
    b_detalhe->setCaption(QStringLiteral("&Título Receber"));
    b_detalhe->setToolTip(QStringLiteral("Mostra o título a receber da devolução"));
    b_imprime->setCaption(QStringLiteral("&Pedido"));
    b_imprime->setToolTip(QStringLiteral("Mostra o pedido da devolução"));
    // The new captions are wider than the base's: a caption is never cut.
    for (SpeedButton* b : {b_detalhe, b_imprime})
        b->setFixedWidth(std::max(b->width(), b->sizeHint().width()));
    // The widths have just changed, so the toolbar has to place its buttons again.
    ToolBar1->arrange();
    // The handlers run inside guarded because they can throw KorvaError, and an exception must not
    // travel through Qt's signal delivery.
    connect(b_detalhe, &SpeedButton::clicked, this, guarded(this, &TF_AprovacaoTituloPagarDetalhe::b_detalheClick));
    connect(b_imprime, &SpeedButton::clicked, this, guarded(this, &TF_AprovacaoTituloPagarDetalhe::b_imprimeClick));

    N1 = PopupMenu3->addSeparator();
    TituloReceber1 = PopupMenu3->addAction(QStringLiteral("Título Receber"));
    TituloReceber1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    TituloReceber1->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window as well as to the menu, because a shortcut that lives on a
    // closed popup menu alone would not fire.
    addAction(TituloReceber1);
    connect(TituloReceber1, &QAction::triggered, this, guarded(this, &TF_AprovacaoTituloPagarDetalhe::b_detalheClick));
    Pedido1 = PopupMenu3->addAction(QStringLiteral("Pedido"));
    Pedido1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Pedido1->setShortcutContext(Qt::WindowShortcut);
    addAction(Pedido1);

    auto* cabecalho = new QWidget;
    {
        auto* h = new QHBoxLayout(cabecalho);
        h->setContentsMargins(10, 8, 10, 4);
        h->setSpacing(6);
        DBText_Pedido = rotulo(DS_Detalhes, "SEQUENCIAL_PEDIDO");
        DBText_NotaFiscal = rotulo(DS_Detalhes, "NOTA_SAIDA");
        DBText_Titulo = rotulo(DS_Detalhes, "NUMERO_TITULO");
        DBText_Agente = rotulo(DS_Detalhes, "REPRESENTANTE");
        const std::pair<const char*, DBText*> campos[] = {
            {"Pedido", DBText_Pedido}, {"Nota Fiscal", DBText_NotaFiscal}, {"Título", DBText_Titulo}, {"Agente", DBText_Agente}};
        for (const auto& [texto, valor] : campos) {
            h->addWidget(new QLabel(QString::fromUtf8(texto)));
            // The agent text is the last and takes the spare width; the other three keep their own
            // width and get a gap of 14 behind them.
            h->addWidget(valor, valor == DBText_Agente ? 1 : 0);
            if (valor != DBText_Agente)
                h->addSpacing(14);
        }
    }
    ClientLayout()->addWidget(cabecalho);

    PageControl1 = new PageControl;
    TS_Instrucoes = PageControl1->addPage(QStringLiteral("Instruções"));
    DBGrid_Instrucao = grade(DS_Instrucao, {{.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 90},
                                            {.field = QStringLiteral("USERNAME"), .caption = QStringLiteral("Usuário"), .width = 90},
                                            {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição"), .width = 200},
                                            {.field = QStringLiteral("COMPLEMENTO"), .caption = QStringLiteral("Complemento"), .width = 110},
                                            {.field = QStringLiteral("OBSERVACAO_MOSTRAR"), .caption = QStringLiteral("Observação"), .width = 280}});
    (new QVBoxLayout(TS_Instrucoes))->addWidget(DBGrid_Instrucao);

    TS_ItensDevolvidos = PageControl1->addPage(QStringLiteral("Itens Devolvidos"));
    // Field names follow the result columns: Oracle returns unquoted aliases in upper case, while
    // the quoted Qtd Devolvida keeps its mixed case and its space.
    DBGrid_Comissao = grade(DS_Comissao, {{.field = QStringLiteral("PRODUTO"), .caption = QStringLiteral("Produto"), .width = 240},
                                          {.field = QStringLiteral("Qtd Devolvida"), .caption = QStringLiteral("Qtde Devolvida"), .width = 100},
                                          {.field = QStringLiteral("DESCONTO"), .caption = QStringLiteral("Desconto"), .width = 100},
                                          {.field = QStringLiteral("MOTIVO"), .caption = QStringLiteral("Motivo"), .width = 180},
                                          {.field = QStringLiteral("TIPO"), .caption = QStringLiteral("Tipo"), .width = 110}});
    (new QVBoxLayout(TS_ItensDevolvidos))->addWidget(DBGrid_Comissao);

    TS_ContaCorrente = PageControl1->addPage(QStringLiteral("Conta Corrente"));
    DBGrid_ContaCorrente =
        grade(DS_ContaCorrente, {{.field = QStringLiteral("TIPO"), .caption = QStringLiteral("Tipo"), .width = 40},
                                 {.field = QStringLiteral("DATA_CRIACAO"), .caption = QStringLiteral("Data Criação"), .width = 90},
                                 {.field = QStringLiteral("USUARIO"), .caption = QStringLiteral("Usuário"), .width = 80},
                                 {.field = QStringLiteral("DATA"), .caption = QStringLiteral("Liberação"), .width = 90},
                                 {.field = QStringLiteral("DOCUMENTO"), .caption = QStringLiteral("Documento"), .width = 110},
                                 {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Comissão"), .width = 100},
                                 {.field = QStringLiteral("VALOR_BASE"), .caption = QStringLiteral("Valor Base"), .width = 100},
                                 {.field = QStringLiteral("ALIQUOTA_COMISSAO"), .caption = QStringLiteral("Alíquota"), .width = 70}});
    {
        auto* v = new QVBoxLayout(TS_ContaCorrente);
        v->addWidget(DBGrid_ContaCorrente, 1);
        auto* totais = new QHBoxLayout;
        // These labels read whichever entry is current in the grid. That works because the query
        // puts the same totals on each row, so moving the selection does not change them.
        DBText_TotalValorBase = rotulo(DS_ContaCorrente, "VALOR_PEDIDO");
        DBText_Comissao = rotulo(DS_ContaCorrente, "VALOR_COMISSAO");
        DBText_ExtornoComissao = rotulo(DS_ContaCorrente, "EXTORNO_COMISSAO");
        const std::pair<const char*, DBText*> campos[] = {{"Total Valor Base", DBText_TotalValorBase},
                                                          {"Comissão", DBText_Comissao},
                                                          {"Extorno Comissão", DBText_ExtornoComissao}};
        totais->addStretch(1);
        for (const auto& [texto, valor] : campos) {
            totais->addSpacing(16);
            totais->addWidget(new QLabel(QString::fromUtf8(texto)));
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            totais->addWidget(valor);
        }
        v->addLayout(totais);
    }
    // The stretch of 1 gives the tabs the height that the header strip leaves over.
    ClientLayout()->addWidget(PageControl1, 1);
}

// Access to the approval window goes through here, so a missing window ends in a readable message
// and not in a null dereference. The reference is good only as long as that window exists, so it
// is fetched anew at each use and not stored.
TF_AprovacaoTituloPagar& TF_AprovacaoTituloPagarDetalhe::aprovacao() const
{
    if (!F_AprovacaoTituloPagar)
        throw KorvaError(QStringLiteral("A janela de aprovação de títulos a pagar não está aberta."));
    return *F_AprovacaoTituloPagar;
}

// Opens the header row for a title and then its instructions. Both queries are closed first, so
// that the new parameter value takes effect on the next open.
void TF_AprovacaoTituloPagarDetalhe::reabreTitulo(const QVariant& titulo)
{
    Q_Detalhes->Close();
    Q_Detalhes->ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
    Q_Detalhes->Open();
    Q_Instrucao->Close();
    // The key is read back from the row just opened and not from the argument, so the instructions
    // belong to the title the header shows. Q_Detalhes must therefore be open before this line.
    Q_Instrucao->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(Q_Detalhes->FieldByName(QStringLiteral("sequencial_titulo_receber")).Value());
    Q_Instrucao->Open();
}

// Both statements use the same parameter name, so one loop serves them. A title linked to no order
// passes null here; in SQL a comparison with null matches nothing, so both tabs come up empty.
void TF_AprovacaoTituloPagarDetalhe::reabrePedido(const QVariant& pedido)
{
    for (Query* q : {Q_Comissao, Q_ContaCorrente}) {
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_pedido")).setValue(pedido);
        q->Open();
    }
}

// The base runs first, then the fill is wrapped and called at once. Code that needs the exception
// itself calls Mostra directly.
void TF_AprovacaoTituloPagarDetalhe::FormShow()
{
    TF_Consult_Form::FormShow();
    guarded([this] { Mostra(); })();
}

void TF_AprovacaoTituloPagarDetalhe::Mostra()
{
    if (!titulo_historico) {
        // 1.
        reabreTitulo(aprovacao().Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
        // The order number is a column of Q_Detalhes, so it can be read only after reabreTitulo
        // has opened the row for the new title.
        reabrePedido(Q_Detalhes->FieldByName(QStringLiteral("sequencial_pedido")).Value());
    } else {
        // 2.
        if (!F_DevolucaoDigitacaoPedido)
            throw KorvaError(QStringLiteral("A janela de digitação do pedido não está aberta."));
        // In history mode the title comes from the history list, but the order comes from the
        // entry window and not from the title's own link.
        reabreTitulo(aprovacao().Q_Historico->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
        reabrePedido(F_DevolucaoDigitacaoPedido->Q_Pedido().FieldByName(QStringLiteral("sequencial_pedido")).Value());
    }
    // 3.
    PageControl1->setActivePage(TS_Instrucoes);
    // In history mode the order is already on screen behind this window. b_imprimeClick tests the
    // same flag again, so a call that does not come through the button is stopped too.
    b_imprime->setEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick()
{
    if (!titulo_historico) {
        AbreTituloReceber(aprovacao());
        return;
    }
    // The history list may stand on a title other than the one selected for approval, so the key
    // is passed explicitly here instead of handing over the approval window.
    VisualizaTituloReceberAltera(aprovacao().Q_Historico->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick()
{
    if (titulo_historico)
        return;
    const QVariant pedido = Q_Detalhes->FieldByName(QStringLiteral("sequencial_pedido")).Value();
    // Created without a return window: the wizard only lends its order dataset to the entry window.
    TF_DevolucaoMercadoriaAssistente assistente(nullptr);
    // The wizard is a local object and owns the dataset used here, so both last until this method
    // returns. The entry window opened below keeps a pointer to the wizard and must be finished by
    // then.
    Query& q = *assistente.Q_Pedido;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    q.Open();
    // An order that cannot be read stops here with a message, before an entry window is built on
    // an empty dataset.
    if (q.IsEmpty())
        throw KorvaError(QStringLiteral("O pedido da devolução não foi encontrado."));
    // The false argument opens the order for looking only, which makes Abre switch off the data
    // controls.
    AbreDigitacaoPedido(&assistente, false);
}
