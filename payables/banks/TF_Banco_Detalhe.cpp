/*
 * Edits one bank row and the lists that hang from it: bar-code types, statement history codes and
 * financial products. The edits bind to the bank query of the browse window, while the three lists
 * are cached-update queries built here and reopened for the current bank code. Buttons that add,
 * change or copy a list row first save the bank, then put it back into edit mode, and hand over to
 * a child dialog or write the row directly. The bank row, reached through the module-wide window,
 * is the state shared by these steps.
 */
#include "payables/banks/TF_Banco_Detalhe.h"

#include "payables/banks/ControlesBanco.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/TF_Copia_Config_Boleto.h"
#include "payables/banks/TF_Detalhe_Banco_Cheque.h"
#include "payables/banks/TF_TipoCodBar.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Gives two rows: agreements on accounts held at this bank, then agreements on accounts whose
// corresponding account is at this bank. UNION ALL keeps the counts apart, so a reader must look
// at both rows and not just the first.
constexpr auto kSqlHomologado =
    "SELECT /*PRG# 3467*/ COUNT(*) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A "
    "WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
    "AND A.CODIGO_BANCO = :CODIGO_BANCO "
    "UNION ALL "
    "SELECT COUNT(*) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.CONTA_CORRENTE CC, "
    "KORVA_FIN.AGENCIA A WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE "
    "AND CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE AND A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
    "AND A.CODIGO_BANCO = :CODIGO_BANCO";
// The program mark here is a line comment, so the newline right after it is essential: without it
// the FROM and WHERE parts would be commented out too.
constexpr auto kSqlTipoCodBar = "SELECT t.* --PRG# 3467\n FROM korva_fin.tipo_codbar t\n WHERE t.codigo_banco = :codigo_banco\n"
                                " ORDER BY t.id_tipo_codbar";
constexpr auto kSqlTipoCodBarInsert =
    "INSERT /*PRG# 3467*/ INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
    "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)";
// The row is found by its OLD_ key, and the bank code is left out of the SET list, so an update
// cannot move a type to another bank.
constexpr auto kSqlTipoCodBarModify =
    "UPDATE /*PRG# 3467*/ KORVA_FIN.TIPO_CODBAR SET DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO "
    "WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR";
constexpr auto kSqlTipoCodBarDelete =
    "DELETE /*PRG# 3467*/ FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR";
// Counts the other standard types of the bank. The row being saved is left out by its id,
// otherwise saving the standard type a second time would find itself and be refused.
constexpr auto kSqlExisteTipoPadrao =
    "SELECT /*PRG# 3467*/ COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO "
    "AND CODIGO_BARRA_PADRAO = 1 AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR";
constexpr auto kSqlCamposDoTipo = "SELECT /*PRG# 3467*/ COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR";
constexpr auto kSqlExcluiCampos = " DELETE KORVA_FIN.CONFIG_BOLETO\n  WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR";
// Both description joins are outer joins, so a row with just a credit code or just a debit code
// still appears, with the other description null. The descriptions are read-only extras: the
// insert and update statements below don't write them.
constexpr auto kSqlHistConcBanco =
    "SELECT /*PRG# 3467*/ H.*, HBC.DESCRICAO DESC_HIST_CRE, HBD.DESCRICAO DESC_HIST_DEB FROM "
    "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H, KORVA_FIN.HISTORICO_BANCARIO HBC, KORVA_FIN.HISTORICO_BANCARIO HBD WHERE "
    "H.CODIGO_BANCO = :CODIGO_BANCO AND HBC.CODIGO_HISTORICO_BANCARIO(+) = H.CODIGO_HISTORICO_BANCARIO AND "
    "HBD.CODIGO_HISTORICO_BANCARIO(+) = H.CODIGO_HISTORICO_BANCARIO_DEB";
constexpr auto kSqlHistConcInsert =
    "INSERT /*PRG# 3467*/ INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
    "HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO, "
    "FORMA_BUSCA_HIST_BANCARIO) VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, "
    ":CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)";
// The id appears twice: the new value in SET and the OLD_ value in WHERE. The WHERE must keep the
// OLD_ form to find the stored row if the id field was changed in the cache.
constexpr auto kSqlHistConcModify =
    "UPDATE /*PRG# 3467*/ KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET ID_HISTOR_CONCILIACAO_EXTRATO = "
    ":ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE, "
    "CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB = "
    ":CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO = "
    ":FORMA_BUSCA_HIST_BANCARIO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO";
constexpr auto kSqlHistConcDelete = "DELETE /*PRG# 3467*/ FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                    "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO";
// The inner join brings in the product's description, which the link table doesn't supply. A row
// just inserted in the cache therefore has no description until the query is reopened.
constexpr auto kSqlProdutos =
    "SELECT b.*, p.descricao FROM korva_fin.banco_produto_financeiro b, korva_fin.produto_financeiro p WHERE "
    "b.codigo_banco = :CODIGO_BANCO AND b.id_produto_financeiro = p.id_produto_financeiro";
constexpr auto kSqlProdutoInsert =
    "INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) "
    "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)";
constexpr auto kSqlProdutoDelete = "DELETE FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO "
                                   "WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO";
// Offers the products not yet linked to this bank, so the search can't propose one that is already
// in the list. The quoted column names serve as titles for the user.
constexpr auto kSqlProdutosLivres =
    "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM KORVA_FIN.PRODUTO_FINANCEIRO P "
    "WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO B WHERE B.ID_PRODUTO_FINANCEIRO = "
    "P.ID_PRODUTO_FINANCEIRO AND B.CODIGO_BANCO = :CODIGO_BANCO)";

using ControlesBanco::s;

// Builds a list query whose edits stay in memory until ApplyUpdates sends them through the three
// statements. The UpdateSQL is handed back through the last parameter because the query keeps just
// a raw pointer to it: the caller must hold it as long as the query can still apply updates.
std::unique_ptr<Query> lista(const char* sql, const char* insert, const char* modify, const char* del,
                             std::unique_ptr<UpdateSQL>& update)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(s(sql));
    q->CachedUpdates = true;
    update = std::make_unique<UpdateSQL>();
    update->InsertSQL.setText(s(insert));
    update->ModifySQL.setText(s(modify));
    update->DeleteSQL.setText(s(del));
    q->UpdateObject = update.get();
    return q;
}

QLabel* rotulo(const char* texto, QWidget* buddy)
{
    auto* l = new QLabel(s(texto));
    l->setBuddy(buddy);
    return l;
}

// A width of zero leaves the edit's own minimum in place. The bank code edit relies on this, as it
// gets a maximum width of 70 instead.
DBEdit* edit(DataSource* ds, const char* campo, int largura = 0)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(s(campo));
    if (largura > 0)
        e->setMinimumWidth(largura);
    return e;
}

// The bank window the dialog belongs to (its owner), else the module-wide one.
DataSource* fonteBanco(QObject* dono)
{
    // The owner is tried first so that the dialog binds to the window that created it, even if
    // another one is stored module-wide. With neither available the result is null and the edits
    // are created without a data source.
    if (auto* b = qobject_cast<TF_Banco*>(dono))
        return b->DS_Banco;
    return F_Banco ? F_Banco->DS_Banco : nullptr;
}

// Gives the bank query to the code that can't go on without it. The pointer empties itself when
// the window is destroyed, so the check turns a late call into an error message instead of an
// access to a dead object.
Query& banco()
{
    if (!F_Banco)
        throw KorvaError(QStringLiteral("A janela de bancos não está aberta."));
    return *F_Banco->Q_Banco;
}

// Runs a menu item's button only when the button is enabled.
void ligaMenu(QWidget* janela, QMenu* menu, const char* texto, const QKeySequence& tecla, QPushButton* botao)
{
    QAction* a = menu->addAction(s(texto));
    a->setShortcut(tecla);
    // Limits the key to the tab page and its children. The bar-code and statement pages both use
    // Insert, Alt+Return and Ctrl+Delete, and with a window-wide context these would be ambiguous.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works through the widget that holds the action. Adding it to the page as well as
    // to the menu makes the key work while the menu is closed.
    janela->addAction(a);
    QObject::connect(a, &QAction::triggered, botao, [botao] {
        if (botao->isEnabled() && botao->isVisible())
            botao->click();
    });
}
} // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    // Has to come first: it creates DBEdit1, which is stored as the first tab field just below.
    CreateControls();
    // FormCreate: the code edit comes first; the child dialogs belong to this dialog.
    FirstTabField = DBEdit1;
    F_TipoCodBar = new TF_TipoCodBar(this);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(this);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe()
{
    // The order goes from users to used: child dialogs, then grids, then the data sources the
    // grids show. The queries are held by smart-pointer members and so outlive this body. Deleting
    // a child here also takes it off its Qt parent, which then won't delete it again.
    delete F_TipoCodBar;
    delete F_Banco_Detalhe_Extrato_Bancario;
    delete DBGrid1;
    delete DBGrid2;
    delete DBGrid3;
    delete DS_TipoCodBar;
    delete DS_HistConcBanco;
    delete DS_ProdutoFinanceiro;
}

// Builds the header, then the queries with their data sources, then the pages that show them. The
// queries must exist before the grids are bound. They are not opened here: that waits for
// DetailShow, when the bank code is known.
void TF_Banco_Detalhe::CreateControls()
{
    setCaption(s("Detalhes do Banco"));
    // Wide enough for the statement code list's seven columns without scrolling.
    resize(920, 540);
    DataSource* ds = fonteBanco(parent());

    auto* cabecalho = new QWidget;
    auto* grade = new QGridLayout(cabecalho);
    grade->setContentsMargins(10, 10, 10, 6);
    grade->setHorizontalSpacing(8);
    DBEdit1 = edit(ds, "CODIGO_BANCO");
    DBEdit1->setMaximumWidth(70);
    DBEdit2 = edit(ds, "NOME", 320);
    DBEdit3 = edit(ds, "HOME_PAGE", 320);
    DBCheckBox1 = new DBCheckBox(s("Banco Correspondente"));
    DBCheckBox1->setDataSource(ds);
    DBCheckBox1->setDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    DBCheckBox1->ValueChecked = QStringLiteral("1");
    DBCheckBox1->ValueUnchecked = QStringLiteral("0");
    grade->addWidget(rotulo("Banco", DBEdit1), 0, 0);
    grade->addWidget(DBEdit1, 0, 1);
    grade->addWidget(rotulo("Nome", DBEdit2), 0, 2);
    grade->addWidget(DBEdit2, 0, 3);
    grade->addWidget(DBCheckBox1, 0, 4);
    grade->addWidget(rotulo("Página Web", DBEdit3), 1, 2);
    grade->addWidget(DBEdit3, 1, 3, 1, 2);
    grade->setColumnStretch(3, 1);
    ClientLayout()->addWidget(cabecalho);
    // Leaving the code edit starts the lookup of the bank's name and web page.
    LigaSaida(*this, DBEdit1, [this] { DBEdit1Exit(); });

    m_tipos = lista(kSqlTipoCodBar, kSqlTipoCodBarInsert, kSqlTipoCodBarModify, kSqlTipoCodBarDelete, m_updTipos);
    Q_TipoCodBar = m_tipos.get();
    // The handlers sit on the query, not on the buttons, so keys, defaults and checks apply
    // whichever dialog inserts, posts or deletes the row.
    Q_TipoCodBar->AfterInsert = [this](DataSet&) { Q_TipoCodBarAfterInsert(); };
    Q_TipoCodBar->BeforePost = [this](DataSet&) { Q_TipoCodBarBeforePost(); };
    Q_TipoCodBar->BeforeDelete = [this](DataSet&) { Q_TipoCodBarBeforeDelete(); };
    DS_TipoCodBar = new DataSource(Q_TipoCodBar, this);
    m_historicos = lista(kSqlHistConcBanco, kSqlHistConcInsert, kSqlHistConcModify, kSqlHistConcDelete, m_updHistoricos);
    Q_HistConcBanco = m_historicos.get();
    Q_HistConcBanco->AfterInsert = [this](DataSet&) { Q_HistConcBancoAfterInsert(); };
    Q_HistConcBanco->BeforePost = [this](DataSet&) { Q_HistConcBancoBeforePost(); };
    DS_HistConcBanco = new DataSource(Q_HistConcBanco, this);
    // The modify statement is empty because a product link is only added or removed here. For the
    // same reason its page has no change button and its grid no double-click action.
    m_produtos = lista(kSqlProdutos, kSqlProdutoInsert, "", kSqlProdutoDelete, m_updProdutos);
    Q_ProdutoFinanceiro = m_produtos.get();
    DS_ProdutoFinanceiro = new DataSource(Q_ProdutoFinanceiro, this);

    PageControl1 = new PageControl;
    TS_PagamentoEletronico = PageControl1->addPage(s("Pagamento Eletrônico"));
    TS_Cheque = PageControl1->addPage(s("Cheque"));
    TS_TipoCodBar = PageControl1->addPage(s("Tipos de Códigos de Barra"));
    TS_Extrato = PageControl1->addPage(s("Extrato Bancário"));
    TS_Produtos = PageControl1->addPage(s("Produtos Financeiros"));
    // Adding the content to the page's layout also makes the page its Qt parent, so the widgets
    // made by the cria methods need no separate owner.
    const auto preenche = [](TabSheet* pagina, QWidget* conteudo) {
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(8, 8, 8, 8);
        l->addWidget(conteudo);
    };
    preenche(TS_PagamentoEletronico, criaPagamentoEletronico());
    preenche(TS_Cheque, criaCheque());

    // Bar-code types: the standard type in blue.
    DBGrid1 = new DBGrid;
    DBGrid1->addColumns({{.field = QStringLiteral("ID_TIPO_CODBAR"), .caption = s("Código"), .width = 80},
                         {.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição"), .width = 420}});
    DBGrid1->setDataSource(DS_TipoCodBar);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    // Reads the flag from the row being drawn, not from the query's current row, which would
    // colour the whole grid alike. A null flag converts to 0 and stays in the normal colour; 1
    // gives blue, or white on the selected row, where blue would stand out poorly.
    DBGrid1->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& estilo) {
        if (cell.dataSet && cell.dataSet->FindField(QStringLiteral("CODIGO_BARRA_PADRAO"))
            && cell.dataSet->ValueAt(cell.row, cell.dataSet->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).Index())
                       .toInt()
                   == 1)
            estilo.foreground = cell.selected ? QColor(Qt::white) : QColor(Qt::blue);
    };
    bt_AdicionaTipo = new QPushButton(s("Adiciona"));
    bt_ModificaTipo = new QPushButton(s("Modifica"));
    bt_ExcluiTipo = new QPushButton(s("Exclui"));
    bt_CopiaTipo = new QPushButton(s("&Copia"));
    auto* legenda = new QLabel(s("Código de Barra Padrão"));
    legenda->setStyleSheet(QStringLiteral("color: blue;"));
    preenche(TS_TipoCodBar, criaLista(DBGrid1, {bt_AdicionaTipo, bt_ModificaTipo, bt_ExcluiTipo, bt_CopiaTipo}, legenda));
    PopupMenu3 = new QMenu(this);
    ligaMenu(TS_TipoCodBar, PopupMenu3, "Adiciona", QKeySequence(Qt::Key_Insert), bt_AdicionaTipo);
    ligaMenu(TS_TipoCodBar, PopupMenu3, "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), bt_ModificaTipo);
    ligaMenu(TS_TipoCodBar, PopupMenu3, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), bt_ExcluiTipo);
    ligaMenu(TS_TipoCodBar, PopupMenu3, "Cópia", QKeySequence(), bt_CopiaTipo);
    // The guarded wrapper stands between Qt's signal and the method, since these methods can
    // throw, for example when the bank window is closed or an update fails.
    connect(bt_AdicionaTipo, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::AdicionaTipoCodBarClick));
    connect(bt_ModificaTipo, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::ModificaTipoCodBarClick));
    connect(bt_ExcluiTipo, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::ExcluiTipoCodBarClick));
    connect(bt_CopiaTipo, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::CopiaTipoCodBarClick));
    // Double-click goes through the button rather than calling the method, so it does nothing
    // while the button is disabled and runs under the same guard.
    connect(DBGrid1, &DBGrid::DblClick, bt_ModificaTipo, &QPushButton::click);
    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { CliqueTituloEntryGrid(DBGrid1, c); });

    DBGrid3 = new DBGrid;
    // The search form is stored as 0 or 1 and shown as text: 0 appears as "Texto Exato", which is
    // also what a new row starts with. A further code would need its text added here.
    DBGrid3->addColumns({
        {.field = QStringLiteral("HISTORICO_CORRESPONDENTE"), .caption = s("Descrição Extrato"), .width = 140},
        {.field = QStringLiteral("CODIGO_HISTORICO_BANCARIO"), .caption = s("Histórico Crédito"), .width = 105},
        {.field = QStringLiteral("DESC_HIST_CRE"), .caption = s("Descrição"), .width = 100},
        {.field = QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), .caption = s("Histórico Débito"), .width = 100},
        {.field = QStringLiteral("DESC_HIST_DEB"), .caption = s("Descrição"), .width = 100},
        {.field = QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"), .caption = s("Forma Busca"), .width = 120,
         .valueTexts = {{QStringLiteral("0"), s("Texto Exato")}, {QStringLiteral("1"), s("Texto Iniciado Por")}}},
        {.field = QStringLiteral("ATUALIZA_EXTRATO"), .caption = s("Atualiza Extrato"), .width = 100, .checkBox = true},
    });
    DBGrid3->setDataSource(DS_HistConcBanco);
    DBGrid3->setReadOnly(true);
    DBGrid3->setRowSelect(true);
    bt_AdicionaExtrato = new QPushButton(s("&Adiciona"));
    bt_ModificaExtrato = new QPushButton(s("&Modifica"));
    bt_ExcluiExtrato = new QPushButton(s("&Exclui"));
    preenche(TS_Extrato, criaLista(DBGrid3, {bt_AdicionaExtrato, bt_ModificaExtrato, bt_ExcluiExtrato}));
    PopupMenu4 = new QMenu(this);
    ligaMenu(TS_Extrato, PopupMenu4, "Adiciona", QKeySequence(Qt::Key_Insert), bt_AdicionaExtrato);
    ligaMenu(TS_Extrato, PopupMenu4, "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), bt_ModificaExtrato);
    ligaMenu(TS_Extrato, PopupMenu4, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), bt_ExcluiExtrato);
    connect(bt_AdicionaExtrato, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::AdicionaExtratoClick));
    connect(bt_ModificaExtrato, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::ModificaExtratoClick));
    connect(bt_ExcluiExtrato, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::ExcluiExtratoClick));
    connect(DBGrid3, &DBGrid::DblClick, bt_ModificaExtrato, &QPushButton::click);
    connect(DBGrid3, &DBGrid::TitleClick, this, [this](GridColumn* c) { CliqueTituloEntryGrid(DBGrid3, c); });

    DBGrid2 = new DBGrid;
    DBGrid2->addColumns({{.field = QStringLiteral("ID_PRODUTO_FINANCEIRO"), .caption = s("Código"), .width = 80},
                         {.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição"), .width = 420}});
    DBGrid2->setDataSource(DS_ProdutoFinanceiro);
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    DBGrid2->View()->horizontalHeader()->setStretchLastSection(true);
    bt_AdicionaProduto = new QPushButton(s("Adiciona"));
    bt_ExcluiProduto = new QPushButton(s("Exclui"));
    preenche(TS_Produtos, criaLista(DBGrid2, {bt_AdicionaProduto, bt_ExcluiProduto}));
    connect(bt_AdicionaProduto, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::AdicionaProdutoClick));
    connect(bt_ExcluiProduto, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe::ExcluiProdutoClick));

    // The stretch factor of 1 gives spare height to the pages, while the header above keeps its
    // natural size.
    auto* corpo = new QWidget;
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(8, 0, 8, 8);
    l->addWidget(PageControl1);
    ClientLayout()->addWidget(corpo, 1);
}

// Builds the electronic payment page. Its edits bind straight to columns of the bank row, so what
// is typed here is saved with the bank and needs no step of its own.
QWidget* TF_Banco_Detalhe::criaPagamentoEletronico()
{
    DataSource* ds = fonteBanco(parent());
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    DBEdit_Remessa = edit(ds, "REMESSA_PAGAMENTO_ELETRONICO", 260);
    DBEdit_Remessa->setValidator(new CharCaseValidator(CharCaseValidator::Lower, DBEdit_Remessa));
    DBEdit_Retorno = edit(ds, "RETORNO_PAGAMENTO_ELETRONICO", 260);
    DBEdit_Retorno->setValidator(new CharCaseValidator(CharCaseValidator::Lower, DBEdit_Retorno));
    DBComboBox_Leiaute = new DBComboBox(false);
    DBComboBox_Leiaute->setItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                                  QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")});
    DBComboBox_Leiaute->setDataSource(ds);
    DBComboBox_Leiaute->setDataField(QStringLiteral("LEIAUTE_PAGFOR"));
    DBComboBox_Leiaute->setMinimumWidth(120);
    DBEdit_ISPB = edit(ds, "CODIGO_ISPB", 110);
    // Digits only, at most eight.
    DBEdit_ISPB->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), DBEdit_ISPB));
    DBEdit_VersaoLeiaute = edit(ds, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 60);
    DBEdit_VersaoLeiaute->setMaxLength(3);
    DBEdit_Densidade = edit(ds, "DENSIDADE_GRAVACAO_PAGFOR", 80);
    DBEdit_Densidade->setMaxLength(5);
    DBEdit_NumeroInicial = edit(ds, "NUMERO_INICIAL_REMESSA_PAGFOR", 80);
    DBEdit_NumeroInicial->setMaxLength(5);
    DBEdit_NumeroInicial->setValidator(new CharCaseValidator(CharCaseValidator::Upper, DBEdit_NumeroInicial));
    f->addRow(s("Gera Remessa"), DBEdit_Remessa);
    f->addRow(s("Processa Retorno"), DBEdit_Retorno);
    f->addRow(s("Leiaute"), DBComboBox_Leiaute);
    f->addRow(s("Codigo ISPB"), DBEdit_ISPB);
    f->addRow(s("Versão Layout Arquivo"), DBEdit_VersaoLeiaute);
    f->addRow(s("Densidade Gravação Remessa"), DBEdit_Densidade);
    f->addRow(s("Número Inícial Remessa"), DBEdit_NumeroInicial);
    return w;
}

// Builds the cheque page: a drawing made of buttons, each opening the modal window for that part's
// position, and below it the numeric settings bound to the bank row.
QWidget* TF_Banco_Detalhe::criaCheque()
{
    DataSource* ds = fonteBanco(parent());
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // The cheque as it is printed: each part is the button of its position window.
    auto* cheque = new QFrame;
    // The object name ties the style rule to this frame alone; a rule without it would also be
    // passed down to the buttons inside.
    cheque->setObjectName(QStringLiteral("cheque"));
    cheque->setStyleSheet(QStringLiteral("#cheque { background: #fdf6e3; border: 1px solid #a08c5a; border-radius: 4px; }"));
    auto* g = new QGridLayout(cheque);
    g->setContentsMargins(14, 12, 14, 12);
    g->setVerticalSpacing(8);
    btVencimento = new QPushButton(s("&Vencimento"));
    b_valor = new QPushButton(s("&R$ 1.234,78"));
    b_extenso1 = new QPushButton(s("&Um mil, duzentos e trinta e quatro reais"));
    b_extenso2 = new QPushButton(s("e setenta e oito &centavos *****************"));
    b_nominal = new QPushButton(s("No&me da Empresa"));
    b_cidade = new QPushButton(s("C&idade, Dia de Mês "));
    b_ano = new QPushButton(s("&Ano"));
    g->addWidget(btVencimento, 0, 0);
    g->addWidget(b_valor, 0, 3);
    // The two lines for the amount in words span all four columns, and column 1 takes the spare
    // width, which keeps the value and the year at the right edge.
    g->addWidget(b_extenso1, 1, 0, 1, 4);
    g->addWidget(b_extenso2, 2, 0, 1, 4);
    g->addWidget(b_nominal, 3, 0, 1, 3);
    g->addWidget(b_cidade, 4, 2);
    g->addWidget(b_ano, 4, 3);
    g->setColumnStretch(1, 1);
    v->addWidget(cheque);
    connect(b_valor, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Valores>(); }));
    connect(b_extenso1, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Extenso>(); }));
    connect(b_extenso2, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Extenso2>(); }));
    connect(b_nominal, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Nominal>(); }));
    connect(b_cidade, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Data>(); }));
    connect(b_ano, &QPushButton::clicked, this, guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Ano>(); }));
    connect(btVencimento, &QPushButton::clicked, this,
            guarded([this] { AbrePosicao<TF_Detalhe_Banco_Cheque_Vencimento>(); }));

    auto* numeros = new QGridLayout;
    numeros->setHorizontalSpacing(8);
    // The data source is captured by value because the lambda only needs the pointer, and every
    // spin box made by it binds to the same bank row.
    const auto spin = [ds](const char* campo) {
        auto* e = new DBSpinEdit;
        e->setDataSource(ds);
        e->setDataField(s(campo));
        e->setMinimumWidth(70);
        return e;
    };
    DBSpin_QuantidadeLinhas = spin("QUANTIDADE_LINHAS");
    DBSpin_Largura = spin("LARGURA");
    DBSpin_DigitoImpressora = spin("DIGITO_IMPRESSORA_CHEQUE");
    DBSpin_QuantidadeCheques = spin("QUANTIDADE_CHEQUES");
    numeros->addWidget(rotulo("Quantidade Linhas", DBSpin_QuantidadeLinhas), 0, 0);
    numeros->addWidget(DBSpin_QuantidadeLinhas, 0, 1);
    numeros->addWidget(rotulo("Largura", DBSpin_Largura), 0, 2);
    numeros->addWidget(DBSpin_Largura, 0, 3);
    numeros->addWidget(rotulo("Digito Impressora", DBSpin_DigitoImpressora), 1, 0);
    numeros->addWidget(DBSpin_DigitoImpressora, 1, 1);
    numeros->addWidget(rotulo("Quantidade Cheques", DBSpin_QuantidadeCheques), 1, 2);
    numeros->addWidget(DBSpin_QuantidadeCheques, 1, 3);
    numeros->setColumnStretch(4, 1);
    v->addLayout(numeros);
    v->addStretch(1);
    return w;
}

// Lays out a list page: the grid with an optional legend under it at the left, the buttons in the
// order given at the right. The stretch after the last button keeps them together at the top. The
// returned widget becomes the Qt parent of all that was passed in.
QWidget* TF_Banco_Detalhe::criaLista(DBGrid* grade, std::initializer_list<QPushButton*> botoes, QWidget* legenda)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(grade, 1);
    if (legenda)
        esquerda->addWidget(legenda);
    h->addLayout(esquerda, 1);
    auto* direita = new QVBoxLayout;
    for (QPushButton* b : botoes) {
        b->setMinimumWidth(90);
        direita->addWidget(b);
    }
    direita->addStretch(1);
    h->addLayout(direita);
    return w;
}

// Creates the position window on demand and destroys it when the modal loop ends, also if it
// throws. The template body lives in this source file, so it can be instantiated only here, where
// the cheque buttons use it.
template <class Janela>
void TF_Banco_Detalhe::AbrePosicao()
{
    const std::unique_ptr<Janela> janela = std::make_unique<Janela>(this);
    janela->ShowModal();
}

// Runs when the dialog is shown: the base class first, then the lists for the current bank, then
// the lock on its identity. A bank being inserted is editable without asking the database. For an
// existing one the code, name and correspondent flag are locked as soon as one agreement is found.
void TF_Banco_Detalhe::DetailShow()
{
    TF_DetailGrid2::DetailShow();
    ReabreListas();
    const bool inserindo = MainTable && MainTable->State() == dsInsert;
    HabilitaIdentificacaoBanco(
        inserindo || !BancoComBoletoHomologado(MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).Value() : QVariant()));
}

// Reloads the three lists for the current bank code, closing each query so that the new parameter
// takes effect on opening. With no bank window, or a new bank without a code, the parameter is
// null; a comparison with null matches nothing, so the lists open empty rather than failing.
void TF_Banco_Detalhe::ReabreListas()
{
    const QVariant codigo = F_Banco ? F_Banco->Q_Banco->FieldByName(QStringLiteral("CODIGO_BANCO")).Value() : QVariant();
    for (Query* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_HistConcBanco}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(codigo);
        q->Open();
    }
}

// Covers just the fields that identify the bank. The web page, payment and cheque settings stay
// editable even for a bank with agreements.
void TF_Banco_Detalhe::HabilitaIdentificacaoBanco(bool editavel)
{
    HabilitaEdicao(DBEdit1, editavel);
    HabilitaEdicao(DBEdit2, editavel);
    DBCheckBox1->setEnabled(editavel);
}

// Walks through both count rows and stops at the first one above zero. With counts 0 and 2, the
// first row decides nothing and the second gives true; with 0 and 0 the loop ends and gives false.
// A null code matches no account, so it also gives false.
bool TF_Banco_Detalhe::BancoComBoletoHomologado(const QVariant& codigoBanco)
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlHomologado));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(codigoBanco);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0).AsInteger() > 0)
            return true;
    return false;
}

void TF_Banco_Detalhe::DBEdit1Exit()
{
    Query& b = banco();
    // Outside insert and edit the row isn't open for changes, so merely passing through the code
    // edit must not try to set its fields.
    if (b.State() != dsInsert && b.State() != dsEdit)
        return;
    const QVariant codigo = b.FieldByName(QStringLiteral("CODIGO_BANCO")).Value();
    const QVariant nome = BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), {}, codigo);
    const QVariant pagina = BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("HOME_PAGE"),
                                       QStringLiteral("CODIGO_BANCO"), {}, codigo);
    b.FieldByName(QStringLiteral("NOME")).setValue(nome);
    b.FieldByName(QStringLiteral("HOME_PAGE")).setValue(pagina);
}

// Called before a child row is touched, because that row carries the bank's code and is written in
// a transaction of its own. For a new bank the lists were opened with no code; after Grava stores
// the row, reopening them gives them the saved code. If Grava throws, the caller stops too and no
// child dialog opens. At the end the bank is back in edit mode, so the user can go on typing.
void TF_Banco_Detalhe::GravaBancoAntesDoFilho()
{
    Query& b = banco();
    if (b.State() == dsEdit || b.State() == dsInsert) {
        Grava();
        ReabreListas();
    }
    VoltaBancoParaEdicao();
}

void TF_Banco_Detalhe::VoltaBancoParaEdicao()
{
    Query& b = banco();
    // Only browse state is changed. A row already in edit or insert is left as it is, with the
    // values typed so far.
    if (b.State() == dsBrowse)
        b.Edit();
}

// Fills a new type as soon as it is inserted, so that its id is known before posting, both for the
// standard-type check and for the insert statement. Ids come from a sequence, so a cancelled
// insert leaves a gap. The standard flag starts at 0, which lets a new type pass the check in
// BeforePost.
void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert()
{
    Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setValue(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_TIPO_CODBAR"))));
    Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BANCO")).setValue(banco().FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).setAsInteger(0);
}

// Keeps at most one standard bar-code type per bank. Say type 7 is standard: posting type 9 with
// the flag at 1 counts one other type, shows the message and aborts. Posting type 7 again counts
// none and goes through. A type with the flag at 0 needs no query.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost()
{
    if (Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).AsInteger() != 1)
        return;
    Query existe(&DataBase());
    existe.SQL.setText(s(kSqlExisteTipoPadrao));
    existe.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    existe.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value());
    existe.Open();
    if (existe.Fields(0).AsInteger() > 0) {
        MessageBox(s("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                   s(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void TF_Banco_Detalhe::Q_TipoCodBarBeforeDelete()
{
    // Inside the type dialog's delete transaction: the map goes with its type or not at all.
    if (!m_excluiCamposDoTipo)
        return;
    // Uses the same database connection as the type query, which is what places this delete in the
    // transaction already open there. On another connection it would be committed on its own.
    Query exclui(&DataBase());
    exclui.SQL.setText(s(kSqlExcluiCampos));
    exclui.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value());
    exclui.ExecSQL();
}

// The save comes first since it also reopens the type query; the dialog must receive the query
// after that. The new row then gets its id and bank code from the AfterInsert handler.
void TF_Banco_Detalhe::AdicionaTipoCodBarClick()
{
    GravaBancoAntesDoFilho();
    F_TipoCodBar->NovoRegistro(*Q_TipoCodBar);
}

void TF_Banco_Detalhe::ModificaTipoCodBarClick()
{
    GravaBancoAntesDoFilho();
    F_TipoCodBar->AlteraRegistro(*Q_TipoCodBar);
}

// Deletes a type together with its map rows. The method only asks and sets a flag; the map rows
// are removed later by the BeforeDelete handler, when the dialog carries out the deletion.
void TF_Banco_Detalhe::ExcluiTipoCodBarClick()
{
    // Tested before the save, so pressing the button on an empty list shows the warning without
    // storing the bank.
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        MessageBox(s("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"), s(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    GravaBancoAntesDoFilho();
    Query campos(&DataBase());
    campos.SQL.setText(s(kSqlCamposDoTipo));
    campos.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value());
    campos.Open();
    const bool temCampos = campos.Fields(0).AsInteger() > 0;
    // Both questions come before anything is deleted; the map rows then go in the type's own
    // delete transaction.
    if (temCampos
        && MessageBox(s("Existem registros de campos para esse tipo de CodBar.") + QLatin1Char('\r')
                          + s("Deseja excluir eles para poder continuar?"),
                      s(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // Clears the flag on every way out, including an exception or a refusal inside the dialog.
    // Left at true, it would make a later delete remove map rows without the user having been
    // asked about them.
    struct Marca
    {
        bool& flag;
        ~Marca() { flag = false; }
    } marca{m_excluiCamposDoTipo};
    // Set after the guard exists, so no path can leave the flag raised. It is true only when map
    // rows were found and the user agreed; with none found the handler has nothing to do.
    m_excluiCamposDoTipo = temCampos;
    F_TipoCodBar->ExcluiRegistro(*Q_TipoCodBar);
    // Makes sure the bank is open for typing again once the dialog has closed, whether or not the
    // type was deleted.
    VoltaBancoParaEdicao();
}

void TF_Banco_Detalhe::CopiaTipoCodBarClick()
{
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        MessageBox(s("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"), s(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // The copy commits its own transaction: the bank being edited is saved before it.
    GravaBancoAntesDoFilho();
    const QVariant atual = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
    // The temporary smart pointer lives to the end of this statement: the dialog exists throughout
    // ShowModal and is destroyed before the list is reopened.
    CriaCopiaTipoCodBar()->ShowModal();
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    // Closing the query loses its position, so the id noted before the copy is used to return to
    // the same type. The reopened list also shows types the copy may have added to this bank.
    Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), atual);
}

// Prepares the copy dialog without showing it; the caller owns it and decides when it runs. The
// source goes in twice: as numbers for the copy itself and as text for the labels, so type 7 named
// "Carteira" reads "7 - Carteira". The type query must be on the row to be copied.
std::unique_ptr<TF_Copia_Config_Boleto> TF_Banco_Detalhe::CriaCopiaTipoCodBar()
{
    auto copia = std::make_unique<TF_Copia_Config_Boleto>(this);
    Query& b = banco();
    const QVariant tipo = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
    copia->codigoBancoOrigem = b.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    copia->idTipoCodBarOrigem = tipo.toLongLong();
    copia->L_BancoOrigem->setText(b.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString() + QStringLiteral(" - ")
                                  + b.FieldByName(QStringLiteral("NOME")).AsString());
    copia->L_TipoCodBarOrigem->setText(tipo.toString() + QStringLiteral(" - ")
                                       + Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return copia;
}

// Gives a new history row its sequence id and the bank's code, then the defaults the grid shows as
// a ticked "Atualiza Extrato" box and "Texto Exato".
void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert()
{
    Q_HistConcBanco->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
        .setValue(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"))));
    Q_HistConcBanco->FieldByName(QStringLiteral("CODIGO_BANCO")).setValue(banco().FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    Q_HistConcBanco->FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).setAsInteger(1);
    Q_HistConcBanco->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).setAsInteger(0);
}

// The statement text is what the row is matched by, so an empty one is refused. The message comes
// before Abort because Abort stops the post and nothing after it runs.
void TF_Banco_Detalhe::Q_HistConcBancoBeforePost()
{
    if (Q_HistConcBanco->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE")).AsString().isEmpty()) {
        MessageDlg(s("Campo descrição precisa ser preenchido."), DialogKind::Information, {DialogButton::Ok});
        Abort();
    }
}

// Follows the same path as the bar-code types: save the bank, then let the child dialog drive the
// query. The key, defaults and check come from the query's own handlers.
void TF_Banco_Detalhe::AdicionaExtratoClick()
{
    GravaBancoAntesDoFilho();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(*Q_HistConcBanco);
}

void TF_Banco_Detalhe::ModificaExtratoClick()
{
    GravaBancoAntesDoFilho();
    F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(*Q_HistConcBanco);
}

void TF_Banco_Detalhe::ExcluiExtratoClick()
{
    GravaBancoAntesDoFilho();
    F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(*Q_HistConcBanco);
}

// Links a product chosen in the search window. There is no child dialog, so this method does the
// insert, the transaction and the cleanup itself.
void TF_Banco_Detalhe::AdicionaProdutoClick()
{
    GravaBancoAntesDoFilho();
    // Uses the shared search window if there is one. Otherwise it makes a private one, which the
    // smart pointer frees on every exit from the method, including the early return below.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5();
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    const QVariant escolhido =
        pesquisa->Open(s(kSqlProdutosLivres), 1, 2, 1, pgWordSearch, {},
                       {{QStringLiteral("CODIGO_BANCO"), banco().FieldByName(QStringLiteral("CODIGO_BANCO")).Value()}});
    // A null result means nothing was chosen. The list is untouched at this point, so there is
    // nothing to undo.
    if (escolhido.isNull())
        return;
    // This query has no AfterInsert handler, so the id, bank and product are filled in below.
    Q_ProdutoFinanceiro->Insert();
    try {
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
            .setValue(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"))));
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("CODIGO_BANCO")).setValue(banco().FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO")).setValue(escolhido);
        // Post only places the row in the cache; it reaches the database with ApplyUpdates.
        Q_ProdutoFinanceiro->Post();
        Database& db = *Q_ProdutoFinanceiro->database();
        // Joins a transaction that is already running and starts one only if there is none.
        // Whoever started it ends it: inside an outer transaction this code neither commits nor
        // rolls back, and leaves that to the caller by rethrowing.
        const bool propriaTransacao = !db.InTransaction();
        if (propriaTransacao)
            db.StartTransaction();
        try {
            Q_ProdutoFinanceiro->ApplyUpdates();
            if (propriaTransacao)
                db.Commit();
        } catch (...) {
            if (propriaTransacao && db.InTransaction())
                db.Rollback();
            throw;
        }
        // Comes after the commit, since it marks the cached row as stored. Done earlier, a failed
        // commit would leave the list showing a row the database doesn't have.
        Q_ProdutoFinanceiro->CommitUpdates();
    } catch (...) {
        // Drops the pending row after a failure at any step since the insert, the sequence
        // included. Otherwise it would stay in the list and be sent again by the next
        // ApplyUpdates.
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
    // The product's description comes with the list.
    Q_ProdutoFinanceiro->Close();
    Q_ProdutoFinanceiro->Open();
    Q_ProdutoFinanceiro->Locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), escolhido);
}

// Removes the link between bank and product, not the product itself. Unlike the add, it doesn't
// save the bank first: a listed link already belongs to a stored bank. An empty list ends quietly,
// without the question.
void TF_Banco_Detalhe::ExcluiProdutoClick()
{
    VoltaBancoParaEdicao();
    if (!Q_ProdutoFinanceiro->Active() || Q_ProdutoFinanceiro->IsEmpty())
        return;
    if (MessageDlg(s("Deseja excluir o registro ?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // Takes the row out of the cached list at once; the database follows with ApplyUpdates under
    // the same transaction rule as in the add.
    Q_ProdutoFinanceiro->Delete();
    Database& db = *Q_ProdutoFinanceiro->database();
    const bool propriaTransacao = !db.InTransaction();
    if (propriaTransacao)
        db.StartTransaction();
    try {
        Q_ProdutoFinanceiro->ApplyUpdates();
        if (propriaTransacao)
            db.Commit();
    } catch (...) {
        if (propriaTransacao && db.InTransaction())
            db.Rollback();
        // Brings the deleted row back into the list, so that after the rollback the grid again
        // agrees with the database. The error then goes on to the guard around the button.
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
    // Reached only on success, and makes the removal final in the cache. No reopening is needed
    // here, because the row has already left the list.
    Q_ProdutoFinanceiro->CommitUpdates();
}
