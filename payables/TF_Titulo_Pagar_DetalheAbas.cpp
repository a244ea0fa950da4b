// The tabs of the payable-title detail window after "Documento": each with its dataset, grid and
// buttons. Only the two history viewers are opened here (at show time); the others keep their
// statements for the work that brings their rules.
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/ControlesTituloPagar.h"
#include "payables/NotasEntradaTitulo.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {
constexpr auto kSqlHistoricoCancelamentoPagFor =
    "SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO, H.RETORNO, "
    "H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO "
    "FROM KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H, KORVA_FIN.PAGAMENTO_ELETRONICO P, "
    "KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "AND P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO "
    "AND M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE "
    "ORDER BY H.DATA_CANCELAMENTO DESC";
constexpr auto kSqlHistoricoCancelamento =
    "SELECT data_criacao, usuario, data, valor FROM korva_fin.historico_cancelamento_liquida "
    "WHERE tipo = 'P' AND id_documento = :sequencial_titulo ORDER BY data_criacao DESC";
constexpr auto kSqlConversao =
    "SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE";
constexpr auto kSqlCusto =
    "SELECT C.* FROM KORVA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY C.ID_CUSTO_TITULO_PAGAR";
constexpr auto kSqlTotalCusto =
    "SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlModalidade =
    "SELECT M.* FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
constexpr auto kSqlTotalModalidade =
    "SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlBaixa =
    "SELECT P.* FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlOcorrencia =
    "SELECT H.* FROM KORVA_FIN.HISTORICO_OCORRENCIA H WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY H.DATA";
// The compensation totals of an advance title; until its sources are read, the title's own value.
constexpr auto kSqlTotal =
    "SELECT VALOR VALOR_ADIANTAMENTO, 0 T_COMPENSADO, 0 T_RESARCIDO, VALOR SALDO FROM KORVA_FIN.TITULO_PAGAR "
    "WHERE SEQUENCIAL_TITULO_PAGAR = :Chave AND ORIGEM = 'A'";
constexpr auto kSqlConversaoTitulos =
    "SELECT I.*, T.NUMERO_TITULO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T "
    "WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND T.SEQUENCIAL_TITULO_PAGAR = I.%1";
} // namespace

using namespace ControlesTituloPagar;

void TF_Titulo_Pagar_Detalhe::criaAbas(DataSource* ds)
{
    const auto aba = [this](const char* legenda) {
        TabSheet* t = PageControl1->addPage(s(legenda));
        auto* l = new QVBoxLayout(t);
        l->setContentsMargins(8, 8, 8, 8);
        return t;
    };
    const auto grade = [this](Query* q, std::initializer_list<GridColumnSpec> colunas) {
        auto* g = new DBGrid;
        g->addColumns(colunas);
        g->setDataSource(new DataSource(q, this));
        g->setReadOnly(true);
        g->setRowSelect(true);
        return g;
    };
    const auto botoes = [](std::initializer_list<SpeedButton*> lista) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (SpeedButton* b : lista) {
            b->setMinimumWidth(80);
            l->addWidget(b);
        }
        l->addStretch(1);
        return w;
    };
    const QString valor = QStringLiteral("##,###,##0.00");
    const QString dia = QStringLiteral("dd/mm/yyyy");
    const QString momento = QStringLiteral("dd/mm/yyyy hh:nn:ss");

    TabSheet2 = aba("Distribuição Financeira");
    Q_Custo_Titulo_Pagar = consulta("Q_Custo_Titulo_Pagar", s(kSqlCusto));
    Q_Total_Custo = consulta("Q_Total_Custo", s(kSqlTotalCusto));
    DBGrid2 = grade(Q_Custo_Titulo_Pagar, {{.field = QStringLiteral("CODIGO_EMPENHO"), .caption = s("Empenho"), .width = 90},
                                           {.field = QStringLiteral("CODIGO_OBJETO_CUSTO"), .caption = s("Objeto Custo"), .width = 100},
                                           {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor},
                                           {.field = QStringLiteral("OBSERVACAO"), .caption = s("Observação"), .width = 300}});
    b_adiciona = new SpeedButton(s("&Adiciona"));
    b_modifica = new SpeedButton(s("&Modifica"));
    b_exclui = new SpeedButton(s("&Exclui"));
    Panel12 = new Panel;
    Panel12->setCaption(s("Tabela"));
    Edit2 = new QLineEdit;
    Edit2->setFixedWidth(70);
    SpeedButton4 = pesquisa();
    Label44 = new QLabel;
    SpeedButton5 = new SpeedButton(s("Aplica"));
    {
        auto* pl = new QHBoxLayout(Panel12);
        pl->setContentsMargins(6, 2, 6, 2);
        pl->addWidget(rotulo("Tabela", Edit2));
        pl->addWidget(Edit2);
        pl->addWidget(SpeedButton4);
        pl->addWidget(Label44, 1);
        pl->addWidget(SpeedButton5);
    }
    TabSheet2->layout()->addWidget(DBGrid2);
    TabSheet2->layout()->addWidget(botoes({b_adiciona, b_modifica, b_exclui}));
    TabSheet2->layout()->addWidget(Panel12);
    for (auto [item, botao] : {std::pair{Adiciona1, b_adiciona}, {Modifica1, b_modifica}, {Exclui1, b_exclui}})
        connect(item, &QAction::triggered, botao, [b = botao] {
            if (b->isEnabled() && b->isVisible())
                b->Click();
        });
    for (QAction* a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TabSheet2->addActions(PopupMenu2->actions());

    tbFavorecido = aba("Favorecido");
    {
        edtFavorecido = edit(ds, "CODIGO_FAVORECIDO", 70);
        btnFavorecido = pesquisa();
        auto* f = new QWidget;
        auto* g = new QGridLayout(f);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(rotulo("Favorecido", edtFavorecido), 0, 0);
        g->addWidget(linha({edtFavorecido, btnFavorecido, texto(ds, "RAZAO_FAVORECIDO", 320)}), 0, 1);
        // Caption and mask follow the favoured party's person type.
        lblCNPJ = rotulo("CNPJ");
        DBTextCGCFavorecido = texto(ds, "CGC_FAVORECIDO", 160);
        g->addWidget(lblCNPJ, 1, 0);
        g->addWidget(linha({DBTextCGCFavorecido}), 1, 1);
        g->addWidget(rotulo("Banco"), 2, 0);
        g->addWidget(linha({texto(ds, "BANCO_FAV", 320)}), 2, 1);
        g->addWidget(rotulo("Agência"), 3, 0);
        g->addWidget(linha({texto(ds, "CODIGO_AGENCIA_FAV", 100), rotulo("Conta"), texto(ds, "CONTA_CORRENTE_FAV", 160)}),
                     3, 1);
        g->setRowStretch(4, 1);
        tbFavorecido->layout()->addWidget(f);
    }

    TabSheet4 = aba("Modalidade Pagamento");
    DBEditValorCarteira = edit(ds, "VALOR_CARTEIRA", 110);
    Q_Titulo_Modalidade = consulta("Q_Titulo_Modalidade", s(kSqlModalidade));
    Q_Total_Modalidade = consulta("Q_Total_Modalidade", s(kSqlTotalModalidade));
    DBGrid3 = grade(Q_Titulo_Modalidade,
                    {{.field = QStringLiteral("MODALIDADE_PAGAMENTO"), .caption = s("Modalidade"), .width = 80},
                     {.field = QStringLiteral("DESCRICAO_MODALIDADE"), .caption = s("Descrição"), .width = 260},
                     {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    SpeedButton1 = new SpeedButton(s("Ad&iciona"));
    SpeedButton2 = new SpeedButton(s("&Modifica"));
    SpeedButton3 = new SpeedButton(s("Excl&ui"));
    TabSheet4->layout()->addWidget(linha({rotulo("Valor Carteira", DBEditValorCarteira), DBEditValorCarteira}));
    TabSheet4->layout()->addWidget(DBGrid3);
    TabSheet4->layout()->addWidget(botoes({SpeedButton1, SpeedButton2, SpeedButton3}));
    PopupMenu3 = new QMenu(this);
    itemMenu(DBGrid3, PopupMenu3, "Ad&iciona", QKeySequence(Qt::Key_Insert), SpeedButton1);
    itemMenu(DBGrid3, PopupMenu3, "&Modifica", QKeySequence(Qt::Key_Return), SpeedButton2);
    itemMenu(DBGrid3, PopupMenu3, "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete), SpeedButton3);
    connect(DBGrid3, &DBGrid::DblClick, SpeedButton2, [b = SpeedButton2] {
        if (b->isEnabled())
            b->Click();
    });

    TabSheet3 = aba("Histórico Pagamento");
    Q_Baixa = consulta("Q_Baixa", s(kSqlBaixa));
    DBGrid1 = grade(Q_Baixa, {{.field = QStringLiteral("DATA"), .caption = s("Data"), .width = 90, .displayFormat = dia},
                              {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110, .displayFormat = valor}});
    b_imprimir = new SpeedButton(s("Imprime"));
    lbMoedaNacional = rotulo("Moeda Nacional");
    LbNacional = rotulo("Liquidado");
    LbEstrangeira1 = rotulo("Liquidado");
    LbEstrangeira2 = rotulo("Liquidado");
    TabSheet3->layout()->addWidget(DBGrid1);
    TabSheet3->layout()->addWidget(linha({lbMoedaNacional, LbNacional, LbEstrangeira1, LbEstrangeira2}));
    TabSheet3->layout()->addWidget(botoes({b_imprimir}));
    PopupMenu5 = new QMenu(this);
    itemMenu(DBGrid1, PopupMenu5, "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), b_imprimir);

    TabSheet5 = aba("Ocorrências");
    Q_HistoricoOcorrencia = consulta("Q_HistoricoOcorrencia", s(kSqlOcorrencia));
    DBGrid4 = grade(Q_HistoricoOcorrencia,
                    {{.field = QStringLiteral("DATA"), .caption = s("Data"), .width = 90, .displayFormat = dia},
                     {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 100},
                     {.field = QStringLiteral("COMPLEMENTO"), .caption = s("Complemento"), .width = 300}});
    b_add_ocorrencia = new SpeedButton(s("Adiciona"));
    b_del_ocorrencia = new SpeedButton(s("Exclui"));
    TabSheet5->layout()->addWidget(DBGrid4);
    TabSheet5->layout()->addWidget(botoes({b_add_ocorrencia, b_del_ocorrencia}));
    PopupMenu4 = new QMenu(this);
    itemMenu(DBGrid4, PopupMenu4, "Adiciona", QKeySequence(Qt::Key_Insert), b_add_ocorrencia);
    itemMenu(DBGrid4, PopupMenu4, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_ocorrencia);

    tabAnexos = aba("Anexos");
    Q_TituloPagarAnexos = consulta("Q_TituloPagarAnexos", QString());
    DBGridAnexos = grade(Q_TituloPagarAnexos, {{.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição"), .width = 300},
                                               {.field = QStringLiteral("NOME_ARQUIVO"), .caption = s("Arquivo"), .width = 260}});
    tabAnexos->layout()->addWidget(DBGridAnexos);
    PopupMenu7 = new QMenu(this);
    itemMenu(DBGridAnexos, PopupMenu7, "&Adiciona", QKeySequence(Qt::Key_Insert), nullptr);
    itemMenu(DBGridAnexos, PopupMenu7, "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), nullptr);
    itemMenu(DBGridAnexos, PopupMenu7, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), nullptr);

    TabSheet6 = aba("Nota Entrada");
    Q_NotaEntrada = consulta("Q_NotaEntrada", NotasEntradaTitulo::sql());
    Q_Total = consulta("Q_Total", s(kSqlTotal));
    Q_TipoBaixa = consulta("Q_TipoBaixa", QString());
    DBGridNotaEntrada = grade(Q_NotaEntrada,
                              {{.field = QStringLiteral("NOTA_ENTRADA"), .caption = s("Nota Entrada"), .width = 90},
                               {.field = QStringLiteral("ESPECIE"), .caption = s("Espécie"), .width = 60},
                               {.field = QStringLiteral("SERIE"), .caption = s("Série"), .width = 50},
                               {.field = QStringLiteral("DATA_ENTRADA"), .caption = s("Data Entrada"), .width = 90, .displayFormat = dia},
                               {.field = QStringLiteral("DATA_EMISSAO"), .caption = s("Data Emissão"), .width = 90, .displayFormat = dia},
                               {.field = QStringLiteral("DESC_CATEGORIA"), .caption = s("Categoria"), .width = 200},
                               {.field = QStringLiteral("VALOR_TOTAL"), .caption = s("Valor Total"), .width = 110, .displayFormat = s(",0.00")},
                               {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110, .displayFormat = s(",0.00"),
                                .footer = GridSummary::Sum, .footerFormat = s(",0.00;,0.00;,0.00")},
                               {.field = QStringLiteral("ADIANTAMENTO"), .caption = s("Valor Adiantamento"), .width = 120, .displayFormat = s(",0.00")},
                               {.field = QStringLiteral("ORDEM_COMPRA"), .caption = s("Ordem Compra"), .width = 200}});
    DBGridNotaEntrada->setShowFooter(true);
    SpeedButton6 = new SpeedButton(s("&Vencimentos"));
    B_AnexosNotaEntrada = new SpeedButton(s(" &Anexos"));
    B_AnexosNotaEntrada->setEnabled(false);
    TabSheet6->layout()->addWidget(DBGridNotaEntrada);
    TabSheet6->layout()->addWidget(botoes({SpeedButton6, B_AnexosNotaEntrada}));
    PopupMenu6 = new QMenu(this);
    itemMenu(DBGridNotaEntrada, PopupMenu6, "&Vencimentos", QKeySequence(Qt::ALT | Qt::Key_V), SpeedButton6);

    TabSheet7 = aba("Histórico Cancelamento PagFor");
    Q_HistoricoCancelamentoPagFor = consulta("Q_HistoricoCancelamentoPagFor", s(kSqlHistoricoCancelamentoPagFor));
    DBGridCancelamentoPagFor = grade(
        Q_HistoricoCancelamentoPagFor,
        {{.field = QStringLiteral("SEQUENCIAL_PAGAMENTO"), .caption = s("Chave"), .width = 60},
         {.field = QStringLiteral("NUMERO_PAGAMENTO"), .caption = s("Número Pagamento"), .width = 115},
         {.field = QStringLiteral("DATA_PAGAMENTO"), .caption = s("Data Pagamento"), .width = 105, .displayFormat = dia},
         {.field = QStringLiteral("MODALIDADE_PAGAMENTO"), .caption = s("Modalidade"), .width = 80},
         {.field = QStringLiteral("RETORNO"), .caption = s("Retorno"), .width = 80,
          .valueTexts = {{QStringLiteral("E"), s("Enviado")}, {QStringLiteral("O"), s("OK")},
                         {QStringLiteral("R"), s("Rejeitado")}, {QStringLiteral("F"), s("Finalizado")}}},
         {.field = QStringLiteral("DATA_BAIXA"), .caption = s("Data Baixa"), .width = 85, .displayFormat = dia},
         {.field = QStringLiteral("USUARIO_CANCELAMENTO"), .caption = s("Usuário"), .width = 90},
         {.field = QStringLiteral("DATA_CANCELAMENTO"), .caption = s("Data"), .width = 130, .displayFormat = momento}});
    TabSheet7->layout()->addWidget(DBGridCancelamentoPagFor);

    tbs_Conversao = aba("Conversão");
    Q_Conversao = consulta("Q_Conversao", s(kSqlConversao));
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", s(kSqlConversaoTitulos).arg(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM")));
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", s(kSqlConversaoTitulos).arg(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")));
    const std::initializer_list<GridColumnSpec> conversao = {
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 130},
        {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}};
    DBGridConversaoOrigem = grade(Q_ConversaoOrigem, conversao);
    DBGridConversaoDestino = grade(Q_ConversaoDestino, conversao);
    tbs_Conversao->layout()->addWidget(rotulo("Origem"));
    tbs_Conversao->layout()->addWidget(DBGridConversaoOrigem);
    tbs_Conversao->layout()->addWidget(rotulo("Destino"));
    tbs_Conversao->layout()->addWidget(DBGridConversaoDestino);

    tabTitulosAdiantamento = aba("Títulos de Adiantamento");
    Q_TitulosAdiantamento = consulta("Q_TitulosAdiantamento", QString());
    DBGridTitulosAdiantamento = grade(
        Q_TitulosAdiantamento,
        {{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = s("Chave"), .width = 60},
         {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 120},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor Título"), .width = 110, .displayFormat = valor},
         {.field = QStringLiteral("DATA_BAIXA"), .caption = s("Data Baixa"), .width = 90, .displayFormat = dia},
         {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = s("Fornecedor"), .width = 240},
         {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110, .displayFormat = valor}});
    tabTitulosAdiantamento->layout()->addWidget(DBGridTitulosAdiantamento);

    tbHistoricoCancelamentoBaixa = aba("Hist. Cancelamento Baixa");
    Q_HistoricoCancelamento = consulta("Q_HistoricoCancelamento", s(kSqlHistoricoCancelamento));
    DBGridCancelamentoBaixa = grade(
        Q_HistoricoCancelamento,
        {{.field = QStringLiteral("DATA_CRIACAO"), .caption = s("Cancelamento"), .width = 130, .displayFormat = momento},
         {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 100},
         {.field = QStringLiteral("DATA"), .caption = s("Baixa"), .width = 90, .displayFormat = dia},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    tbHistoricoCancelamentoBaixa->layout()->addWidget(DBGridCancelamentoBaixa);
}
