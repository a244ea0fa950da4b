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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {
// Oracle inner joins: a cancellation shows only if both its payment row and its modality row are
// found. RETORNO comes back as the stored one-letter code, and the grid turns it into text. The
// latest cancellation comes first.
constexpr auto kSqlHistoricoCancelamentoPagFor =
    "SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO, H.RETORNO, "
    "H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO "
    "FROM KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H, KORVA_FIN.PAGAMENTO_ELETRONICO P, "
    "KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "AND P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO "
    "AND M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE "
    "ORDER BY H.DATA_CANCELAMENTO DESC";
// id_documento is matched together with tipo = 'P', so a row of another tipo that carries the same
// number stays out. The parameter is called sequencial_titulo here, not sequencial_titulo_pagar as
// in the statement above, and whoever opens the query must use that name.
constexpr auto kSqlHistoricoCancelamento =
    "SELECT data_criacao, usuario, data, valor FROM korva_fin.historico_cancelamento_liquida "
    "WHERE tipo = 'P' AND id_documento = :sequencial_titulo ORDER BY data_criacao DESC";
// Looks the title up as the destination of a conversion; a title that was only the source of one
// gives no row.
constexpr auto kSqlConversao =
    "SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE";
constexpr auto kSqlModalidade =
    "SELECT M.* FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
// SUM over no rows is NULL in SQL, so NVL turns a title without modalities into a total of 0. As
// an aggregate without GROUP BY, the statement returns exactly one row, even then.
constexpr auto kSqlTotalModalidade =
    "SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR";
} // namespace

using namespace ControlesTituloPagar;

// Adds the pages in the order in which the user sees them and keeps the widgets and queries in
// members for the event code. ds feeds the fields bound straight to the title, while the grids
// built here hang on queries of their own. PageControl1, PopupMenu2 and the actions Adiciona1,
// Modifica1 and Exclui1 must exist before the call, as they are used here and not created.
void TF_Titulo_Pagar_Detalhe::criaAbas(DataSource* ds)
{
    // The page gets its vertical layout at once, so the code below and the criaAba methods can add
    // to layout() without testing it for null.
    const auto aba = [this](const char* legenda) {
        TabSheet* t = PageControl1->addPage(s(legenda));
        auto* l = new QVBoxLayout(t);
        l->setContentsMargins(8, 8, 8, 8);
        return t;
    };
    // Gives the query a DataSource of its own and returns a grid with no parent yet; the caller
    // must add it to a layout, which takes it over. Cells are read-only and whole rows are
    // selected, so changes go through the buttons and not through the grid.
    const auto grade = [this](Query* q, std::initializer_list<GridColumnSpec> colunas) {
        auto* g = new DBGrid;
        g->addColumns(colunas);
        g->setDataSource(new DataSource(q, this));
        g->setReadOnly(true);
        g->setRowSelect(true);
        return g;
    };
    // The stretch after the last button takes the spare width and keeps the row to the left. The
    // returned widget has no parent until the caller adds it to a layout.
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
    // In these masks mm is the month, so the minutes in momento are written nn; mm after hh would
    // stand for the month again.
    const QString valor = QStringLiteral("##,###,##0.00");
    const QString dia = QStringLiteral("dd/mm/yyyy");
    const QString momento = QStringLiteral("dd/mm/yyyy hh:nn:ss");

    TabSheet2 = aba("Distribuição Financeira");
    // Statements, events and totals of the cost lines: TF_Titulo_Pagar_Detalhe_Custos.cpp.
    Q_Custo_Titulo_Pagar = consulta("Q_Custo_Titulo_Pagar", QString());
    Q_Total_Custo = consulta("Q_Total_Custo", QString());
    DBGrid2 = grade(Q_Custo_Titulo_Pagar,
                    {{.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor},
                     {.field = QStringLiteral("DESCRICAO_OBJETO_CUSTO"), .caption = s("Objeto Custo"), .width = 320},
                     {.field = QStringLiteral("DESCRICAO_EMPENHO"), .caption = s("Empenho"), .width = 360}});
    b_adiciona = new SpeedButton(s("A&diciona"));
    b_modifica = new SpeedButton(s("M&odifica"));
    b_exclui = new SpeedButton(s("E&xclui"));
    // "Tabela" is the label beside the code: a centred panel caption would run into the description.
    Panel12 = new Panel;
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
        // The label has the only stretch factor of the row, so a long description gets the spare
        // width and SpeedButton5 stays at the right edge.
        pl->addWidget(Label44, 1);
        pl->addWidget(SpeedButton5);
    }
    TabSheet2->layout()->addWidget(DBGrid2);
    TabSheet2->layout()->addWidget(botoes({b_adiciona, b_modifica, b_exclui}));
    TabSheet2->layout()->addWidget(Panel12);
    // The menu actions do nothing themselves: they click the matching button, so whatever enables
    // or hides a button also governs its menu entry and key. isVisible() is false while another
    // page is in front, which keeps the cost lines untouched from there. The lambda copies the
    // button pointer because the loop variable is gone by the time the action fires.
    for (auto [item, botao] : {std::pair{Adiciona1, b_adiciona}, {Modifica1, b_modifica}, {Exclui1, b_exclui}})
        connect(item, &QAction::triggered, botao, [b = botao] {
            if (b->isEnabled() && b->isVisible())
                b->Click();
        });
    // Qt's default context is the whole window, where a key that two enabled actions share becomes
    // ambiguous and triggers neither. Insert, for one, is also given to the grids of other tabs.
    // This context limits the key to the widget that holds the action and its children.
    for (QAction* a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the actions to the page itself makes their keys work with the focus anywhere on it,
    // not just while the menu is open.
    TabSheet2->addActions(PopupMenu2->actions());

    tbFavorecido = aba("Favorecido");
    {
        edtFavorecido = novoDBEdit(ds, "CODIGO_FAVORECIDO", 70);
        btnFavorecido = pesquisa();
        auto* f = new QWidget;
        auto* g = new QGridLayout(f);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(rotulo("Favorecido", edtFavorecido), 0, 0);
        g->addWidget(linha({edtFavorecido, btnFavorecido, novoDBText(ds, "RAZAO_FAVORECIDO", 320)}), 0, 1);
        // Caption and mask follow the favoured party's person type.
        lblCNPJ = rotulo("CNPJ");
        DBTextCGCFavorecido = novoDBText(ds, "CGC_FAVORECIDO", 160);
        g->addWidget(lblCNPJ, 1, 0);
        g->addWidget(linha({DBTextCGCFavorecido}), 1, 1);
        g->addWidget(rotulo("Banco"), 2, 0);
        g->addWidget(linha({novoDBText(ds, "BANCO_FAV", 320)}), 2, 1);
        g->addWidget(rotulo("Agência"), 3, 0);
        g->addWidget(linha({novoDBText(ds, "CODIGO_AGENCIA_FAV", 100), rotulo("Conta"), novoDBText(ds, "CONTA_CORRENTE_FAV", 160)}),
                     3, 1);
        // The fields fill rows 0 to 3. The empty row 4 takes the spare height, so they stay
        // together at the top of a tall page; a new row of fields must move this index down.
        g->setRowStretch(4, 1);
        tbFavorecido->layout()->addWidget(f);
    }

    TabSheet4 = aba("Modalidade Pagamento");
    // VALOR_CARTEIRA is a field of the title behind ds, whereas the grid below lists
    // TITULO_PAGAR_MODALIDADE rows. The two come from different datasets and are refreshed
    // separately.
    DBEditValorCarteira = novoDBEdit(ds, "VALOR_CARTEIRA", 110);
    Q_Titulo_Modalidade = consulta("Q_Titulo_Modalidade", s(kSqlModalidade));
    Q_Total_Modalidade = consulta("Q_Total_Modalidade", s(kSqlTotalModalidade));
    DBGrid3 = grade(Q_Titulo_Modalidade,
                    {{.field = QStringLiteral("MODALIDADE_PAGAMENTO"), .caption = s("Modalidade"), .width = 80},
                     {.field = QStringLiteral("DESCRICAO_MODALIDADE"), .caption = s("Descrição"), .width = 260},
                     {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    // The accelerator letters here (i, M, u) differ from those of the cost buttons (d, o, x), so
    // the two tabs do not compete for the same Alt key.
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
    // A double click is a shortcut for Modifica. The click is made from code, so the enabled state
    // is tested first, or a locked title could still be opened through the grid.
    connect(DBGrid3, &DBGrid::DblClick, SpeedButton2, [b = SpeedButton2] {
        if (b->isEnabled())
            b->Click();
    });

    TabSheet3 = aba("Histórico Pagamento");
    criaHistoricoPagamento(ds);

    // The page must be stored in TabSheet5 before the next call, because criaAbaOcorrencias adds
    // its grid and buttons to that page's layout.
    TabSheet5 = aba("Ocorrências");
    criaAbaOcorrencias();

    // Same order as above: criaAbaAnexos fills tabAnexos and later compares the current page with
    // this pointer to know when the tab is shown.
    tabAnexos = aba("Anexos");
    criaAbaAnexos();

    TabSheet6 = aba("Nota Entrada");
    // Besides the columns of the grid, the statement must return SEQUENCIAL_NOTA_ENTRADA: the
    // due-date and attachment buttons read it from the current row although no column shows it.
    Q_NotaEntrada = consulta("Q_NotaEntrada", NotasEntradaTitulo::sql());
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
    // VALOR_PAGO is the one column with a footer sum; the footer has to be switched on for the
    // grid as a whole.
    DBGridNotaEntrada->setShowFooter(true);
    SpeedButton6 = new SpeedButton(s("&Vencimentos"));
    gbNotaEntrada = new QGroupBox(s("Notas de Entrada"));
    gbNotaEntrada->setLayout(new QVBoxLayout);
    gbNotaEntrada->layout()->addWidget(DBGridNotaEntrada);
    B_AnexosNotaEntrada = new SpeedButton(s(" &Anexos"));
    // Starts disabled because no note is loaded yet. Q_NotaEntradaAfterScroll enables it when the
    // query is open and has a row.
    B_AnexosNotaEntrada->setEnabled(false);
    gbNotaEntrada->layout()->addWidget(botoes({SpeedButton6, B_AnexosNotaEntrada}));
    criaCompensacao();
    PopupMenu6 = new QMenu(this);
    itemMenu(DBGridNotaEntrada, PopupMenu6, "&Vencimentos", QKeySequence(Qt::ALT | Qt::Key_V), SpeedButton6);
    // Must come after the query and both buttons are created, since it sets the query's events and
    // connects the buttons' clicks.
    ligaAbaNotaEntrada();

    TabSheet7 = aba("Histórico Cancelamento PagFor");
    Q_HistoricoCancelamentoPagFor = consulta("Q_HistoricoCancelamentoPagFor", s(kSqlHistoricoCancelamentoPagFor));
    // valueTexts changes only what is shown: a row whose RETORNO holds R reads "Rejeitado", while
    // the field keeps the letter. A new code in the table needs an entry here to get a text.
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
    criaConversao();

    tabTitulosAdiantamento = aba("Títulos de Adiantamento");
    criaTitulosAdiantamento();

    tbHistoricoCancelamentoBaixa = aba("Hist. Cancelamento Baixa");
    Q_HistoricoCancelamento = consulta("Q_HistoricoCancelamento", s(kSqlHistoricoCancelamento));
    // The statement is in lower case, but Oracle returns unquoted column names in upper case,
    // hence these field names. Mind the two dates: DATA_CRIACAO is when the settlement was
    // cancelled, DATA is the settlement itself.
    DBGridCancelamentoBaixa = grade(
        Q_HistoricoCancelamento,
        {{.field = QStringLiteral("DATA_CRIACAO"), .caption = s("Cancelamento"), .width = 130, .displayFormat = momento},
         {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 100},
         {.field = QStringLiteral("DATA"), .caption = s("Baixa"), .width = 90, .displayFormat = dia},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    tbHistoricoCancelamentoBaixa->layout()->addWidget(DBGridCancelamentoBaixa);
}
