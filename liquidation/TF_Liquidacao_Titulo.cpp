/*
 * Finds open receivable titles by key, number, customer, period and other criteria, lists them
 * with their totals and prepares the selected ones for settlement. A change of criterion closes
 * both queries and switches their SQL blocks. A search then fills the key lists or the kept
 * parameters and calls reabreListas, which writes each title's currency to a work table from
 * Q_Auxiliar and afterwards opens Q_Titulo_Aberto. That query's open and close events set the
 * totals and the buttons. b_baixarClick checks each selected row, puts its key in list 2 and ends
 * in AbreEditor.
 */
#include "liquidation/TF_Liquidacao_Titulo.h"

#include "framework/CampoCodigo.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "liquidation/LiquidacaoTituloSql.h"
#include "liquidation/SeletorEmpresas.h"
#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"
#include "liquidation/TF_Liquidacao_Titulo_Seleciona_Titulo.h"
#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

// The constructor points this at the newest window. A QPointer also turns null by itself when its
// object is destroyed, so it has to be tested before use.
QPointer<TF_Liquidacao_Titulo> F_Liquidacao_Titulo;
QPointer<TF_Liquidacao_Titulo_Detalhe> F_Liquidacao_Titulo_Detalhe;

namespace {

// The search by key uses this wording and the searches by text use the next one, which differs by
// a single word.
const QString kInexistenteChave = QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!");
const QString kInexistente = QStringLiteral("Título receber inexistente nesta empresa ou já foi liquidado!");

/// The criterion list; dropping it down runs the window's handler first.
class ComboCriterio : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrir;
    void showPopup() override
    {
        // An unset handler is skipped. Running it before the base call lets entries it adds or
        // removes appear in the popup that is about to open.
        if (aoAbrir)
            guarded(aoAbrir)();
        QComboBox::showPopup();
    }
};

// The label has no parent until a layout takes it. With a companion, the letter after the
// ampersand in the text moves the focus to that widget.
QLabel* rotulo(const QString& texto, QWidget* companheiro = nullptr)
{
    auto* l = new QLabel(texto);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    if (companheiro)
        l->setBuddy(companheiro);
    return l;
}

void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
}

void aviso(const QString& texto)
{
    MessageDlg(texto, DialogKind::Warning, {DialogButton::Ok});
}

QString textoChave(double chave)
{
    // Keys travel as double, and QString::number on a double keeps six significant digits: 1234567
    // would read 1.23457e+06. The cast to an integer first gives 1234567.
    return QString::number(static_cast<qint64>(chave));
}

} // namespace

TF_Liquidacao_Titulo::TF_Liquidacao_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Liquidacao_Titulo"));
    setCaption(QStringLiteral("Liquidação de Títulos"));
    // The order matters: the grid built by CreateControls is bound to DS_Titulo_Aberto, which
    // CreateDatasets makes, and ligaEventos connects widgets that must exist by then.
    CreateDatasets();
    CreateControls();
    ligaEventos();
    F_Liquidacao_Titulo = this;
}

TF_Liquidacao_Titulo::~TF_Liquidacao_Titulo()
{
    // The grid reads the list while it goes: it goes first.
    delete grdTitulosTableViewLiquidacao;
    grdTitulosTableViewLiquidacao = nullptr;
    // A window created later may already have taken the global pointer, and then it must stay as
    // it is.
    if (F_Liquidacao_Titulo == this)
        F_Liquidacao_Titulo = nullptr;
}

void TF_Liquidacao_Titulo::CreateDatasets()
{
    Q_Local = m_queries.nova(QStringLiteral("Q_Local"), LiquidacaoTituloSql::Local());
    Q_Empresa = m_queries.nova(QStringLiteral("Q_Empresa"), LiquidacaoTituloSql::Empresa());
    Q_Titulo_Aberto = m_queries.nova(QStringLiteral("Q_Titulo_Aberto"), LiquidacaoTituloSql::TituloAberto());
    // Cached and never applied: the list is only read.
    Q_Titulo_Aberto->CachedUpdates = true;
    DS_Titulo_Aberto = new DataSource(Q_Titulo_Aberto, this);
    Q_Auxiliar = m_queries.nova(QStringLiteral("Q_Auxiliar"), LiquidacaoTituloSql::Auxiliar());
    // Totals and buttons hang on these two events, so code that opens or closes the list needs no
    // refresh of its own. AfterClose only has to switch the buttons off.
    Q_Titulo_Aberto->AfterOpen = [this](DataSet&) { Q_Titulo_AbertoAfterOpen(); };
    Q_Titulo_Aberto->AfterClose = [this](DataSet&) { habilitaBotoes(); };
}

void TF_Liquidacao_Titulo::CreateControls()
{
    resize(1280, 720);
    setWindowState(windowState() | Qt::WindowMaximized);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Detalhes"),
                               QStringLiteral("Visualiza o título"), 80);
    B_Caixa = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Abertura / Fechamento de Caixa"),
                            QStringLiteral("Abertura / Fechamento de Caixa"), 210);
    // Nothing is listed yet. habilitaBotoes takes over the state of this button, b_baixar and
    // b_todos from the first open or close on.
    b_detalhes->setEnabled(false);
    ToolBar1->arrange();

    auto* filtros = new Panel(this);
    auto* grade = new QVBoxLayout(filtros);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setSpacing(4);

    // Both combos must be set once this returns, because ligaEventos connects them and FormShow
    // loads them without creating them.
    auto* linha1 = SeletorEmpresas::CriaLinha(DBLookupComboBox1, DBLookupComboBox3, 340, 70);
    DataBase = new DateEdit;
    DataBase->setFixedWidth(100);
    linha1->addSpacing(12);
    linha1->addWidget(rotulo(QStringLiteral("Da&ta Base"), DataBase));
    linha1->addWidget(DataBase);
    linha1->addStretch(1);
    grade->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    auto* combo = new ComboCriterio;
    combo->aoAbrir = [this] { ComboBox1DropDown(); };
    ComboBox1 = combo;
    ComboBox1->setFixedWidth(200);
    // The order is part of the logic: the current index is compared with the criterion constants
    // such as Chave and Cliente. ComboBox1DropDown appends "Convênio" after these nine, at index
    // 9, so a new entry in between would shift the meaning of those behind it.
    ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Cliente"),
                         QStringLiteral("Período"), QStringLiteral("Código Barras"), QStringLiteral("Representante"),
                         QStringLiteral("No. Ordem Venda"), QStringLiteral("No. Referência Frigorífico"),
                         QStringLiteral("No. Referência Cliente")});
    auto* lCriterio = rotulo(QStringLiteral("&Critério"), ComboBox1);
    lCriterio->setFixedWidth(70);
    Edit1 = novoCampoCodigo(110);
    Edit1->setToolTip(QStringLiteral("Tecle insert para inserir um título"));
    Edit4 = new QLineEdit;
    Edit4->setFixedWidth(320);
    Edit4->setToolTip(QStringLiteral("Tecle insert para inserir um título"));
    Edit2 = novoCampoCodigo(80);
    b_cliente = new SpeedButton(QStringLiteral("..."));
    b_cliente->setFixedSize(24, 22);
    Label2 = rotulo(QString());
    Label2->setMinimumWidth(260);
    Label6 = rotulo(QStringLiteral("Mês &Vencimento"));
    Edit_Mes = new QSpinBox;
    // Zero stands for no month filter: b_executaClick then leaves the MES block of the SQL off.
    Edit_Mes->setRange(0, 12);
    Edit_Mes->setFixedWidth(50);
    Label6->setBuddy(Edit_Mes);
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    b_executa = new SpeedButton(QStringLiteral("&Pesquisar"));
    b_executa->setFixedSize(90, 24);
    linha2->addWidget(lCriterio);
    linha2->addWidget(ComboBox1);
    // The fields of all the criteria share this row, and ComboBox1Change shows just those that the
    // chosen one needs. Hidden widgets take no room in the layout, so the visible ones close up.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, Edit2, b_cliente, Label2, Label6, Edit_Mes, DateEdit1,
                                                      DateEdit2, b_executa})
        linha2->addWidget(w);
    linha2->addStretch(1);
    grade->addLayout(linha2);

    auto* linha3 = new QHBoxLayout;
    b_baixar = new SpeedButton(QStringLiteral("&Baixar"));
    b_baixar->setFixedSize(90, 24);
    b_todos = new SpeedButton(QStringLiteral("Selecio&nar Todos"));
    b_todos->setFixedSize(120, 24);
    b_baixar->setEnabled(false);
    b_todos->setEnabled(false);
    linha3->addWidget(b_baixar);
    linha3->addWidget(b_todos);
    linha3->addStretch(1);
    grade->addLayout(linha3);
    ClientLayout()->addWidget(filtros);

    grdTitulosTableViewLiquidacao = new DBGrid(this);
    const QString valor = QStringLiteral(",0.00");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // b_baixarClick finds the key column by its caption "Chave" and falls back to index 1, its
    // position here. Renaming or moving that column means changing that method as well.
    grdTitulosTableViewLiquidacao->addColumns({
        {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Emp."), .width = 40},
        {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = QStringLiteral("Chave"), .width = 70},
        {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Esp."), .width = 45},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 150},
        {.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 80, .displayFormat = data},
        {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Favorecido"), .width = 250},
        {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 80, .displayFormat = data},
        {.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50},
        {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 95, .displayFormat = valor},
        {.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Valor Aberto"), .width = 95, .displayFormat = valor},
        {.field = QStringLiteral("VALOR_ATUALIZADO"), .caption = QStringLiteral("Vlr Atualizado"), .width = 95,
         .displayFormat = valor},
        {.field = QStringLiteral("VALOR_COTACAO"), .caption = QStringLiteral("Cotação"), .width = 65},
        {.field = QStringLiteral("DESCRICAO_COBRANCA"), .caption = QStringLiteral("Espécie Cobrança"), .width = 200},
        {.field = QStringLiteral("NUMERO_ORDEM_VENDA"), .caption = QStringLiteral("No. Ordem Venda"), .width = 110},
        {.field = QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"), .caption = QStringLiteral("No. Referência Frigorífico"),
         .width = 170},
        {.field = QStringLiteral("NUMERO_REFERENCIA_CLIENTE"), .caption = QStringLiteral("No. Referência Cliente"),
         .width = 150},
    });
    grdTitulosTableViewLiquidacao->setReadOnly(true);
    // b_baixarClick works through the selected rows and b_todosClick selects them all, so both
    // depend on multiple selection of whole rows.
    grdTitulosTableViewLiquidacao->setMultiSelect(true);
    grdTitulosTableViewLiquidacao->setRowSelect(true);
    grdTitulosTableViewLiquidacao->setDataSource(DS_Titulo_Aberto);
    ClientLayout()->addWidget(grdTitulosTableViewLiquidacao, 1);

    Pnl_Rodape = new Panel(this);
    auto* rodape = new QVBoxLayout(Pnl_Rodape);
    rodape->setContentsMargins(8, 2, 8, 2);
    rodape->setSpacing(0);
    // The parameters are references to pointers, so each call creates the two labels and stores
    // them in the members passed to it.
    const auto linhaTotal = [rodape](QLabel*& legenda, QLabel*& total) {
        auto* l = new QHBoxLayout;
        legenda = rotulo(QStringLiteral("Valor Total Aberto"));
        total = rotulo(QStringLiteral("0,00"));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setMinimumWidth(130);
        QFont f = total->font();
        f.setBold(true);
        total->setFont(f);
        l->addStretch(1);
        l->addWidget(legenda);
        l->addWidget(total);
        rodape->addLayout(l);
    };
    linhaTotal(Label_Nacional, VALOR_ABERTO_NACIONAL);
    linhaTotal(Label_Estrangeira1, VALOR_ABERTO_ESTRANGEIRA1);
    linhaTotal(Label_Estrangeira2, VALOR_ABERTO_ESTRANGEIRA2);
    // This height is for three total lines. FormShow lowers it to 22 when only the national line
    // is visible.
    Pnl_Rodape->setFixedHeight(54);
    ClientLayout()->addWidget(Pnl_Rodape);
}

void TF_Liquidacao_Titulo::ligaEventos()
{
    // The activated signal is sent for a choice made by the user, not for setCurrentIndex. Code
    // that moves a combo must therefore call the matching handler itself, as FormShow and
    // DBLookupComboBox3CloseUp do with ComboBox1Change.
    connect(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { DBLookupComboBox1CloseUp(); }));
    connect(DBLookupComboBox3, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { DBLookupComboBox3CloseUp(); }));
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { ComboBox1Change(); }));
    connect(DataBase, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo::DataBaseExit));
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo::Edit1Exit));
    connect(Edit4, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo::Edit4Exit));
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo::Edit2Exit));
    // Pressing Enter in the month field or leaving it starts the search at once. The visibility
    // test skips this for the criteria that have no search button.
    connect(Edit_Mes, &QSpinBox::editingFinished, this, [this] {
        if (b_executa->isVisible())
            b_executa->Click();
    });
    connect(b_cliente, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::b_clienteClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::b_executaClick));
    connect(b_baixar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::b_baixarClick));
    connect(b_todos, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::b_todosClick));
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::b_detalhesClick));
    connect(B_Caixa, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo::B_CaixaClick));
    // A double click follows the state of the details button, so it does nothing while no title is
    // listed.
    connect(grdTitulosTableViewLiquidacao, &DBGrid::DblClick, this, [this] {
        if (b_detalhes->isEnabled())
            b_detalhes->Click();
    });
}

// ---- Companies and base date ----

qint64 TF_Liquidacao_Titulo::LocalEscolhido() const
{
    return SeletorEmpresas::Escolhida(Q_Local);
}

qint64 TF_Liquidacao_Titulo::EmpresaEscolhida() const
{
    // The SQL in this code reads zero as all companies: decode(0, 0, codigo_empresa, 0) yields the
    // column itself, so the row is compared with its own code. With 5 chosen the same expression
    // yields 5 and only that company matches.
    return SeletorEmpresas::Escolhida(Q_Empresa);
}

QDate TF_Liquidacao_Titulo::DataBaseEscolhida() const
{
    return DataBase->Date();
}

void TF_Liquidacao_Titulo::AtualizaEmpresa()
{
    // Looks for the company whose code equals that of the chosen place. The combo is moved by
    // code, so the criterion and the typed fields are not reset as they are when the user picks a
    // company.
    SeletorEmpresas::Posiciona(DBLookupComboBox3, Q_Empresa, LocalEscolhido());
}

void TF_Liquidacao_Titulo::DBLookupComboBox1CloseUp()
{
    SeletorEmpresas::Segue(DBLookupComboBox1, Q_Local);
    AtualizaEmpresa();
}

void TF_Liquidacao_Titulo::DBLookupComboBox3CloseUp()
{
    SeletorEmpresas::Segue(DBLookupComboBox3, Q_Empresa);
    // Going back to the key criterion empties both key lists and closes the list, so titles
    // gathered for the previous company do not mix with those of the new one.
    ComboBox1->setCurrentIndex(Chave);
    ComboBox1Change();
}

void TF_Liquidacao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    // Both combos are loaded before they are positioned, since a position can only be found among
    // loaded rows.
    SeletorEmpresas::Carrega(DBLookupComboBox3, Q_Empresa);
    SeletorEmpresas::Carrega(DBLookupComboBox1, Q_Local);
    SeletorEmpresas::Posiciona(DBLookupComboBox1, Q_Local, EmpresaAtual().toLongLong());
    // The place starts at the current company, but the company starts at zero, which the searches
    // read as all companies.
    SeletorEmpresas::Posiciona(DBLookupComboBox3, Q_Empresa, 0);

    DataBase->setDate(DataHoraServidor().date());
    ComboBox1->setCurrentIndex(Chave);
    // setCurrentIndex does not send activated, so the reset of fields, SQL blocks and key lists
    // has to be called by hand.
    ComboBox1Change();
    DataBase->setFocus();

    std::unique_ptr<Query> funcionario;
    AbreConsultaSQL(funcionario, QStringLiteral("SELECT /*PRG# 6024*/ ALTERAR_DATA_BASE_LIQUIDACAO FROM KORVA_RH.FUNCIONARIO "
                                                "WHERE USERNAME = TRIM(USER)"));
    // The base date can be edited only if the database user has an employee row with a nonzero
    // flag. A user without such a row gets the field read-only, showing the server's date set
    // above.
    const bool alteraData = !funcionario->IsEmpty() && funcionario->Fields(0).AsInteger() != 0;
    DataBase->setReadOnly(!alteraData);

    B_Caixa->setVisible(ValorConfig(QStringLiteral("UTILIZA_CAIXA_FINANCEIRA")).toInt() == 1);
    v_impressora_padrao = NomeImpressoraPadrao();

    std::unique_ptr<Query> cifras;
    AbreConsultaSQL(cifras, QStringLiteral(
                                "SELECT /*PRG# 6024*/ (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_NACIONAL) NACIONAL, "
                                "(SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) ESTRANGEIRA1, "
                                "(SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2) ESTRANGEIRA2 "
                                "FROM KORVA.CONFIG_KORVA C"));
    // Without a configuration row each symbol is an empty string. The national caption then shows
    // empty parentheses and the foreign lines stay hidden.
    const auto cifra = [&cifras](const char* coluna) {
        return cifras->IsEmpty() ? QString() : cifras->FieldByName(QLatin1String(coluna)).AsString();
    };
    const QString legenda = QStringLiteral("Valor Total Aberto");
    Label_Nacional->setText(legenda + QStringLiteral(" (") + cifra("NACIONAL") + QStringLiteral(") "));
    // The first foreign currency decides for both foreign lines: if its symbol is empty, the
    // captions and values of both are hidden.
    const bool estrangeiras = !cifra("ESTRANGEIRA1").isEmpty();
    for (QLabel* l : {Label_Estrangeira1, Label_Estrangeira2, VALOR_ABERTO_ESTRANGEIRA1, VALOR_ABERTO_ESTRANGEIRA2})
        l->setVisible(estrangeiras);
    if (estrangeiras) {
        Label_Estrangeira1->setText(legenda + QStringLiteral(" (") + cifra("ESTRANGEIRA1") + QStringLiteral(") "));
        Label_Estrangeira2->setText(legenda + QStringLiteral(" (") + cifra("ESTRANGEIRA2") + QStringLiteral(") "));
    }
    Pnl_Rodape->setFixedHeight(estrangeiras ? 54 : 22);
    // Starts with an empty work table, so currencies left by an earlier use in the same session
    // are not carried over.
    ExcluiMoeda();
}

void TF_Liquidacao_Titulo::closeEvent(QCloseEvent* event)
{
    try {
        ExcluiMoeda();
    } catch (...) {
        // Closing goes on: the table is the session's and empties with it.
    }
    TF_Single_Form::closeEvent(event);
}

// A key handled here returns without reaching the base class, so the base adds no action of its
// own. F9 works only while the search button is visible and F3 only from the code field.
void TF_Liquidacao_Titulo::keyPressEvent(QKeyEvent* event)
{
    QWidget* foco = focusWidget();
    if (event->key() == Qt::Key_F9 && b_executa->isVisible()) {
        b_executa->Click();
        return;
    }
    if (event->key() == Qt::Key_F3 && foco == Edit2) {
        b_cliente->Click();
        return;
    }
    if (event->key() == Qt::Key_Insert && (foco == Edit1 || foco == Edit4)) {
        // Insert does the same as leaving the field, and then puts the focus back so that the next
        // title can be typed. An empty field makes the exit handler return at once.
        guarded([this, foco] {
            if (foco == Edit1)
                Edit1Exit();
            else
                Edit4Exit();
            foco->setFocus();
        })();
        return;
    }
    TF_Single_Form::keyPressEvent(event);
}

void TF_Liquidacao_Titulo::DataBaseExit()
{
    // The base date is a parameter of the queries, so rows already listed have to be read again
    // for the new date. A closed or empty list has nothing to bring up to date.
    if (Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty())
        reabreListas();
    // A key waiting in Edit1 is looked up here too. With the field empty its value is zero and the
    // call returns without a query.
    Edit1Exit();
}

// ---- Currency work table and printer ----

void TF_Liquidacao_Titulo::AtualizaMoeda(double moeda, double chave)
{
    // The leading colons are needed: inside this class DataBase is the date field, while
    // ::DataBase() is the database connection.
    TransactionScope escopo(::DataBase());
    Query atualiza(&::DataBase());
    atualiza.SQL.setText(QStringLiteral("UPDATE /*PRG# 6024*/ KORVA_FIN.TEMP_MOEDA_LIQUIDACAO SET MOEDA = :MOEDA WHERE CHAVE = :CHAVE"));
    atualiza.ParamByName(QStringLiteral("MOEDA")).setAsFloat(moeda);
    atualiza.ParamByName(QStringLiteral("CHAVE")).setAsFloat(chave);
    atualiza.ExecSQL();
    // Update first, insert only if no row was touched: a key passed twice keeps one row with the
    // latest currency. For key 100, a first call with currency 1 inserts the row and a second with
    // 2 changes it to 2.
    if (atualiza.RowsAffected() == 0) {
        Query insere(&::DataBase());
        insere.SQL.setText(QStringLiteral("INSERT /*PRG# 6024*/ INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) VALUES (:CHAVE, :MOEDA)"));
        insere.ParamByName(QStringLiteral("CHAVE")).setAsFloat(chave);
        insere.ParamByName(QStringLiteral("MOEDA")).setAsFloat(moeda);
        insere.ExecSQL();
    }
    escopo.Commit();
}

void TF_Liquidacao_Titulo::ExcluiMoeda()
{
    TransactionScope escopo(::DataBase());
    Query exclui(&::DataBase());
    // There is no WHERE clause: every currency this session has stored goes, not just those of the
    // listed titles. Whoever needs a row afterwards must write it again with AtualizaMoeda.
    exclui.SQL.setText(QStringLiteral("DELETE /*PRG# 6024*/ FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"));
    exclui.ExecSQL();
    escopo.Commit();
}

QString TF_Liquidacao_Titulo::NomeImpressoraPadrao()
{
    // A workstation may name its own printer; else the system's default one.
    QString nome = ConfiguracaoEstacao::Valor(QStringLiteral("impressoras/padrao")).toString();
    if (nome.trimmed().isEmpty())
        nome = QPrinterInfo::defaultPrinterName();
    // Having no printer at all is reported as an empty string, before the fitting to width 8 below
    // could turn it into something else.
    if (nome.trimmed().isEmpty())
        return QString();
    return AlinhaDireitaCorta(nome, 8);
}

bool TF_Liquidacao_Titulo::ExtraiIdTituloCodigoBarra(const QString& codigo, QString& identificador)
{
    bool ok = false;
    // The first three characters are the bank's code. If they are not a number, zero is looked up
    // instead.
    const int banco = codigo.left(3).toInt(&ok);
    Query q(&::DataBase());
    q.SQL.setText(QStringLiteral("SELECT /*PRG# 6024*/ POS_ID_TITULO_CODIGO_BARRA, TAM_ID_TITULO_CODIGO_BARRA "
                                 "FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(ok ? banco : 0);
    q.Open();
    // False tells Edit4Exit that no rule exists for this bank, so it searches with the whole code.
    if (q.IsEmpty())
        return false;
    const int posicao = static_cast<int>(q.Fields(0).AsInteger());
    const int tamanho = static_cast<int>(q.Fields(1).AsInteger());
    // The stored position counts from 1 and mid counts from 0. Position 20 with length 10 becomes
    // mid(19, 10), the 20th to the 29th character. A position below 1 is taken as 1, and a
    // negative length gives an empty text.
    identificador = codigo.mid(std::max(posicao, 1) - 1, std::max(tamanho, 0));
    return true;
}

bool TF_Liquidacao_Titulo::VerificaFechamentoViagem(double chave, QString& viagem)
{
    Query q(&::DataBase());
    q.Name = QStringLiteral("qryFechamentoViagemAberto");
    q.SQL.setText(LiquidacaoTituloSql::FechamentoViagem());
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).setAsFloat(chave);
    q.Open();
    // A title that belongs to no trip has nothing to wait for, so it passes with an empty trip
    // number.
    if (q.IsEmpty()) {
        viagem.clear();
        return true;
    }
    viagem = textoChave(q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
    // The title passes only when the closing date is filled. The number is set in both cases, so
    // the caller can name the trip in its message. Only the first row is read.
    return !q.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
}

// ---- Criteria ----

void TF_Liquidacao_Titulo::ComboBox1DropDown()
{
    Query q(&::DataBase());
    // Counts the parameter rows of the chosen company, or of all companies when it is zero. One
    // row is enough to offer the "Convênio" criterion.
    q.SQL.setText(QStringLiteral("SELECT /*PRG# 6024*/ COUNT(*) FROM KORVA_PDV.PARAMETRO_EMPRESA "
                                 "WHERE CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaEscolhida());
    q.Open();
    const bool convenio = q.Fields(0).AsInteger() > 0;
    // The entry is taken off before it may be added again, so opening the list repeatedly never
    // doubles it, and it disappears once the chosen company has no such row.
    if (ComboBox1->count() > Convenio)
        ComboBox1->removeItem(Convenio);
    if (convenio)
        ComboBox1->addItem(QStringLiteral("Convênio"));
}

void TF_Liquidacao_Titulo::ComboBox1Change()
{
    // Both queries are closed before their SQL is changed. This also fires AfterClose on an open
    // list, which switches the buttons off.
    Q_Titulo_Aberto->Close();
    Q_Auxiliar->Close();
    // All the optional blocks are switched off here and those of the new criterion on further
    // down, so no condition of the previous criterion survives. A new block has to be added to
    // this list too.
    const QStringList blocos = {QStringLiteral("CLIENTE"), QStringLiteral("REPRESENTANTE"), QStringLiteral("CONVENIO"),
                                QStringLiteral("MES"), QStringLiteral("VENCIMENTO"), QStringLiteral("CHAVE")};
    for (Query* q : {Q_Titulo_Aberto, Q_Auxiliar})
        AtivaBlocosSQL(*q, blocos, false);
    // Both lists hold the same keys, see insereChave, and must be emptied together.
    LimpaClausulaIn(1);
    LimpaClausulaIn(11);
    b_detalhes->setEnabled(false);

    const int c = ComboBox1->currentIndex();
    const bool chave = c == Chave;
    const bool texto = c == NumeroTitulo || c == CodigoBarras || c == OrdemVenda || c == ReferenciaFrigorifico
                       || c == ReferenciaCliente;
    const bool codigo = c == Cliente || c == Representante;
    const bool periodo = c == Periodo;
    const bool convenio = c == Convenio;
    Edit1->setVisible(chave);
    Edit4->setVisible(texto);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2})
        w->setVisible(codigo || convenio);
    Edit_Mes->setVisible(codigo);
    Label6->setVisible(codigo || convenio);
    Label6->setText(convenio ? QStringLiteral("&Vencimento") : QStringLiteral("Mês &Vencimento"));
    // The caption serves the month in one case and the first date in the other, so its shortcut
    // must follow. The cast gives both branches of the conditional a common pointer type.
    Label6->setBuddy(convenio ? static_cast<QWidget*>(DateEdit1) : Edit_Mes);
    DateEdit1->setVisible(periodo || convenio);
    DateEdit2->setVisible(periodo || convenio);
    b_executa->setVisible(codigo || periodo || convenio);
    Edit1->clear();
    Edit4->clear();
    Edit2->clear();
    Label2->clear();
    // A null date leaves the field blank, so the dates of an earlier criterion are not searched by
    // accident.
    DateEdit1->setDate(QDate());
    DateEdit2->setDate(QDate());

    QStringList ativos;
    // Searches by text also end in keys: Edit4Exit turns what was typed into title keys, and the
    // list then filters by those. Hence they share the CHAVE block with the search by key.
    if (chave || texto)
        ativos = {QStringLiteral("CHAVE")};
    else if (c == Cliente)
        ativos = {QStringLiteral("CLIENTE")};
    else if (c == Representante)
        ativos = {QStringLiteral("REPRESENTANTE")};
    else if (periodo)
        ativos = {QStringLiteral("VENCIMENTO")};
    else if (convenio)
        ativos = {QStringLiteral("CONVENIO"), QStringLiteral("VENCIMENTO")};
    // MES is not switched on here, because it depends on the month typed and b_executaClick
    // decides it for each search.
    for (Query* q : {Q_Titulo_Aberto, Q_Auxiliar})
        AtivaBlocosSQL(*q, ativos, true);
    habilitaBotoes();
}

void TF_Liquidacao_Titulo::Edit2Exit()
{
    // Turns the typed code into the name beside it. For a customer or representative an unknown
    // code just leaves the label empty, while an unknown "Convênio" code also warns and clears the
    // field.
    const double codigo = Edit2->Value();
    QString nome;
    switch (ComboBox1->currentIndex()) {
    case Cliente:
        nome = BuscaValor(QStringLiteral("Korva_Fin.Cliente"), QStringLiteral("razao_social"), QStringLiteral("codigo_cliente"),
                          QString(), codigo)
                   .toString();
        break;
    case Representante:
        nome = BuscaValor(QStringLiteral("Korva_Fin.Representante"), QStringLiteral("razao_social"),
                          QStringLiteral("codigo_representante"), QString(), codigo)
                   .toString();
        break;
    case Convenio:
        // The code typed here is the representative's. The joins admit only a representative whose
        // entity is also the agent of a row in CONVENIO.
        nome = BuscaValor(QStringLiteral("KORVA_VEN.ENTIDADE E, KORVA_PDV.CONVENIO C, KORVA_FIN.REPRESENTANTE R"),
                          QStringLiteral("R.RAZAO_SOCIAL"), QStringLiteral("R.CODIGO_REPRESENTANTE"),
                          QStringLiteral("C.ID_ENTIDADE_AGENTE = E.ID_ENTIDADE AND R.ID_ENTIDADE = E.ID_ENTIDADE"), codigo)
                   .toString();
        // Zero is what an empty field gives, so leaving it blank brings no warning.
        if (nome.isEmpty() && codigo != 0) {
            aviso(QStringLiteral("Convênio não cadastrado."));
            Edit2->clear();
            Edit2->setFocus();
        }
        break;
    default:
        break;
    }
    Label2->setText(nome);
}

void TF_Liquidacao_Titulo::b_clienteClick()
{
    // The focus goes to the code field first, so it is already there if the search window is
    // closed without a choice.
    Edit2->setFocus();
    QString sql;
    switch (ComboBox1->currentIndex()) {
    case Cliente:
        sql = QStringLiteral("SELECT /*PRG# 6024*/ razao_social \"Razão Social\", codigo_cliente \"Código\", "
                             "nome_fantazia \"Fantasia\" FROM KORVA_FIN.Cliente");
        break;
    case Representante:
        sql = QStringLiteral("SELECT /*PRG# 6024*/ razao_social \"Razão Social\", codigo_representante \"Código\", "
                             "nome_fantasia \"Fantasia\" FROM KORVA_FIN.Representante");
        break;
    case Convenio:
        sql = QStringLiteral("SELECT /*PRG# 6024*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\", "
                             "R.NOME_FANTASIA \"Fantasia\" FROM KORVA_PDV.CONVENIO C, KORVA_VEN.ENTIDADE E, KORVA_FIN.REPRESENTANTE R "
                             "WHERE C.ID_ENTIDADE_AGENTE = E.ID_ENTIDADE AND R.ID_ENTIDADE = E.ID_ENTIDADE ORDER BY E.FANTASIA");
        break;
    default:
        return;
    }
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant codigo = PesquisaGlobal2(this, proprio).Open(sql, 2, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and the code and name already shown are kept.
    if (codigo.isNull())
        return;
    Edit2->setValue(codigo.toDouble());
    // Setting the value from code is not the end of an edit by the user, so the name is looked up
    // explicitly.
    Edit2Exit();
}

// ---- Searches ----

void TF_Liquidacao_Titulo::defineParametros(Query& q)
{
    // The parameters a query has depend on its active SQL blocks. One that is absent is skipped,
    // which lets this method serve both queries under every criterion.
    const auto define = [&q](const char* nome, const QVariant& v) {
        if (Param* p = q.Params.FindParam(QLatin1String(nome)))
            p->setValue(v);
    };
    define("EMPRESA", EmpresaEscolhida());
    define("LOCAL", LocalEscolhido());
    if (Param* p = q.Params.FindParam(QStringLiteral("DATA_BASE")))
        p->setAsDate(DataBase->Date());
    // Code, month and dates come from the last run of b_executaClick, not from the fields, so a
    // reopening after a new base date repeats that search even if something else has been typed
    // since. Company, place and base date are read from the controls each time.
    define("CODIGO", m_codigo);
    define("MES", m_mes);
    if (Param* p = q.Params.FindParam(QStringLiteral("INICIAL")))
        p->setAsDate(m_inicial);
    if (Param* p = q.Params.FindParam(QStringLiteral("FINAL")))
        p->setAsDate(m_final);
}

void TF_Liquidacao_Titulo::reabreListas()
{
    // Currencies are written before the list opens: Q_Auxiliar finds the titles, the loop stores
    // one currency row for each, and only then does Q_Titulo_Aberto run. Swapping the two would
    // open the list against the currencies of the previous search.
    Q_Auxiliar->Close();
    defineParametros(*Q_Auxiliar);
    Q_Auxiliar->Open();
    {
        // One commit for the whole pass (the rows are the session's).
        TransactionScope escopo(::DataBase());
        for (Q_Auxiliar->First(); !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
            AtualizaMoeda(Q_Auxiliar->FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat(),
                          Q_Auxiliar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        escopo.Commit();
    }
    Q_Auxiliar->Close();
    Q_Titulo_Aberto->Close();
    // The parameters are set while the query is closed, and opening it then fires the event that
    // refreshes totals and buttons.
    defineParametros(*Q_Titulo_Aberto);
    Q_Titulo_Aberto->Open();
}

void TF_Liquidacao_Titulo::b_executaClick()
{
    const int c = ComboBox1->currentIndex();
    if (c == Cliente || c == Representante) {
        const bool mes = Edit_Mes->value() != 0;
        // The block is set on every search, on or off, because a month used last time would
        // otherwise stay in the SQL after the field goes back to zero.
        for (Query* q : {Q_Titulo_Aberto, Q_Auxiliar})
            AtivaBlocosSQL(*q, {QStringLiteral("MES")}, mes);
        // The month is sent as two-digit text: 3 becomes 03 and 12 stays 12.
        m_mes = QStringLiteral("%1").arg(Edit_Mes->value(), 2, 10, QLatin1Char('0'));
    }
    if (c == Periodo || c == Convenio) {
        // Equal dates pass and make a period of one day. On a refusal Abort leaves before the
        // assignments below, so the dates of the previous search stay in force.
        if (DateEdit1->Date() > DateEdit2->Date()) {
            erro(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
            DateEdit1->setDate(QDate());
            DateEdit1->setFocus();
            Abort();
        }
        m_inicial = DateEdit1->Date();
        m_final = DateEdit2->Date();
    }
    // The period criterion shows no code field, so the last code is left alone.
    if (c != Periodo)
        m_codigo = static_cast<qint64>(Edit2->Value());
    reabreListas();
}

void TF_Liquidacao_Titulo::insereChave(double chave)
{
    // The two lists must always receive the same keys. Nothing is removed here, so each title
    // typed joins those already listed until the criterion changes.
    InsereClausulaIn(1, chave);
    InsereClausulaIn(11, chave);
}

void TF_Liquidacao_Titulo::Edit1Exit()
{
    const double chave = Edit1->Value();
    // An empty field counts as zero. That also makes it harmless when the focus leaves the field
    // that a successful search has just cleared.
    if (chave == 0)
        return;
    Query q(&::DataBase());
    // A title without an approval status counts as approved through nvl. One that is already
    // settled, or belongs to another place or company, gives no row and gets the same message as
    // one that does not exist.
    q.SQL.setText(QStringLiteral(R"(select /*PRG# 6024*/ sequencial_titulo_receber, numero_titulo, nvl(situacao_aprovacao,'A') situacao_aprovacao
  from korva_fin.titulo_receber
 where sequencial_titulo_receber = :chave
   and codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
   and codigo_empresa_local = :local
   and data_baixa is null)"));
    q.ParamByName(QStringLiteral("chave")).setAsFloat(chave);
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaEscolhida());
    q.ParamByName(QStringLiteral("local")).setAsInteger(LocalEscolhido());
    q.Open();
    if (q.IsEmpty()) {
        erro(kInexistenteChave);
        Edit1->setFocus();
        Abort();
    }
    // The check comes before insereChave, so a refused title never enters the key lists and the
    // current list stays as it was.
    if (q.FieldByName(QStringLiteral("situacao_aprovacao")).AsString() != QLatin1String("A")) {
        erro(QStringLiteral("Não é permitdo realizar a Liquidação do Título ") + q.FieldByName(QStringLiteral("numero_titulo")).AsString()
             + QStringLiteral(" porque a Nota de Saída vinculada a ele não está Autorizada!"));
        Abort();
    }
    insereChave(chave);
    // The whole list is read again, since it is built from all the keys gathered so far and not
    // just the new one.
    reabreListas();
    Edit1->clear();
    Edit1->setFocus();
}

void TF_Liquidacao_Titulo::Edit4Exit()
{
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    const int c = ComboBox1->currentIndex();
    QString condicao;
    // The name stored here must match the placeholder in the condition of the same case, because
    // the typed text is bound to it further down.
    QString parametro;
    bool invoice = false;
    switch (c) {
    case NumeroTitulo: parametro = QStringLiteral("numero_titulo"); condicao = QStringLiteral("tr.numero_titulo = :numero_titulo"); break;
    case CodigoBarras:
        parametro = QStringLiteral("numero_titulo_banco");
        condicao = QStringLiteral("tr.numero_titulo_banco = :numero_titulo_banco");
        break;
    case OrdemVenda:
        parametro = QStringLiteral("numero_ordem_venda");
        condicao = QStringLiteral("rt.numero_ordem_venda = :numero_ordem_venda");
        // Conditions on the alias rt go together with this flag, which VerificaTitulo receives
        // along with the condition. Those on tr leave it false.
        invoice = true;
        break;
    case ReferenciaFrigorifico:
        parametro = QStringLiteral("numero_referencia_frigorifico");
        condicao = QStringLiteral("rt.numero_referencia_frigorifico = :numero_referencia_frigorifico");
        invoice = true;
        break;
    case ReferenciaCliente:
        parametro = QStringLiteral("numero_referencia_cliente");
        condicao = QStringLiteral("rt.numero_referencia_cliente = :numero_referencia_cliente");
        invoice = true;
        break;
    default: return;
    }
    Query q(&::DataBase());
    q.SQL.setText(LiquidacaoTituloSql::VerificaTitulo(condicao, invoice));
    // Closing and binding again on each call lets the same query run a second time with another
    // text.
    const auto busca = [&](const QString& valor) {
        q.Close();
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaEscolhida());
        q.ParamByName(QStringLiteral("local")).setAsInteger(LocalEscolhido());
        q.ParamByName(parametro).setAsString(valor);
        q.Open();
    };
    QString identificador;
    // A bar code is first reduced to the title's identifier by the bank's rule. If that finds
    // nothing, the whole code is tried as typed, and a code whose bank has no row goes straight to
    // the whole text.
    const bool porBanco = c == CodigoBarras && ExtraiIdTituloCodigoBarra(texto, identificador);
    busca(porBanco ? identificador : texto);
    if (porBanco && q.IsEmpty())
        busca(texto);

    if (q.IsEmpty()) {
        // Only a title number gets a second chance, in the selection dialog. The other criteria
        // stop here with the message.
        if (c != NumeroTitulo) {
            erro(kInexistente);
            Edit4->setFocus();
            Abort();
        }
        auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Seleciona_Titulo>();
        F_Liquidacao_Titulo_Seleciona_Titulo = dialogo.get();
        if (!dialogo->AbrePesquisa(DataBase->Date(), EmpresaEscolhida(), LocalEscolhido(), texto)) {
            erro(kInexistente);
            Edit4->setFocus();
            Abort();
        }
        // The dialog's result is not read. The reopening below shows whatever keys the lists hold
        // by then.
        dialogo->ShowModal();
    } else {
        // One number can match several titles, and each match is added after its own approval
        // check.
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("situacao_aprovacao")).AsString() != QLatin1String("A")) {
                erro(QStringLiteral("Não é permitdo realizar a Liquidação do Título ")
                     + q.FieldByName(QStringLiteral("numero_titulo")).AsString()
                     + QStringLiteral(" porque a Nota de Saída vinculada a ele não está Autorizada!"));
                Abort();
            }
            insereChave(q.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsFloat());
        }
    }
    reabreListas();
    Edit4->clear();
    Edit4->setFocus();
}

// ---- List ----

void TF_Liquidacao_Titulo::Q_Titulo_AbertoAfterOpen()
{
    Query& q = *Q_Titulo_Aberto;
    // FindField allows for a column that is missing from the result, which is then left out
    // instead of failing.
    for (const char* nome : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
        if (Field* f = q.FindField(QLatin1String(nome)))
            f->DisplayFormat = QStringLiteral(",0.00");
    // The totals are columns of the result and are read from the row the query stands on after
    // opening, so nothing is summed here. An empty list shows 0,00 rather than the totals of the
    // search before.
    const auto total = [&q](const char* nome) {
        return q.IsEmpty() ? 0.0 : q.FieldByName(QLatin1String(nome)).AsFloat();
    };
    VALOR_ABERTO_NACIONAL->setText(DisplayFormat::formatFloat(QStringLiteral(",0.00"), total("VALOR_ABERTO_NACIONAL")));
    VALOR_ABERTO_ESTRANGEIRA1->setText(DisplayFormat::formatFloat(QStringLiteral(",0.00"), total("VALOR_ABERTO_ESTRANGEIRA1")));
    VALOR_ABERTO_ESTRANGEIRA2->setText(DisplayFormat::formatFloat(QStringLiteral(",0.00"), total("VALOR_ABERTO_ESTRANGEIRA2")));
    habilitaBotoes();
}

void TF_Liquidacao_Titulo::habilitaBotoes()
{
    // Active is tested first, so a closed query is not asked whether it is empty.
    const bool linhas = Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty();
    for (SpeedButton* b : {b_baixar, b_todos, b_detalhes})
        b->setEnabled(linhas);
}

void TF_Liquidacao_Titulo::b_todosClick()
{
    grdTitulosTableViewLiquidacao->View()->selectAll();
}

void TF_Liquidacao_Titulo::b_detalhesClick()
{
    // The work table is emptied before the title is shown. The rows stay on screen, and
    // b_baixarClick writes the currency of each selected title again.
    ExcluiMoeda();
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    VisualizaTituloReceber(Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
}

void TF_Liquidacao_Titulo::B_CaixaClick()
{
    TF_Liquidacao_Titulo_Caixa dialogo(this, this);
    dialogo.ShowModal();
}

// ---- "&Baixar" ----

void TF_Liquidacao_Titulo::b_baixarClick()
{
    const bool viagem = ValorConfig(QStringLiteral("UTILIZA_FECHAMENTO_VIAGEM")).toInt() == 1;
    // List 2 holds only the titles of this attempt. Clearing it first drops the keys of an earlier
    // attempt that stopped halfway.
    LimpaClausulaIn(2);
    DBGrid& grade = *grdTitulosTableViewLiquidacao;
    // A closed or empty query counts as no selection, so the grid is not asked for rows without
    // data behind them.
    const QList<int> linhas = Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty() ? grade.SelectedRows() : QList<int>{};
    if (linhas.isEmpty()) {
        erro(QStringLiteral("Selecione o registro !"));
        Abort();
    }
    GridColumn* colunaChave = grade.ColumnByCaption(QStringLiteral("Chave"));
    const int indiceChave = colunaChave ? colunaChave->Index() : 1;
    // The checks for a single customer and a single currency further down run only when this
    // holds.
    const bool paraguai = ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() == QLatin1String("5860");
    QString cnpj;
    double indice = 0;
    Query& q = *Q_Titulo_Aberto;
    for (int linha : linhas) {
        bool ok = false;
        const double chave = grade.cellText(linha, indiceChave).toDouble(&ok);
        // Locate moves the query to the selected row, and the FieldByName calls below rely on that
        // position. A row whose key is not a number or is no longer in the list is passed over.
        if (!ok || !q.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave))
            continue;
        Query pendente(&::DataBase());
        pendente.SQL.setText(QStringLiteral("SELECT /*PRG# 6024*/ 1 FROM KORVA_GER.recebimento_fatura_wf t "
                                            "WHERE t.situacao = 'P' and t.sequencial_titulo_receber = :sequencial_titulo_receber"));
        pendente.ParamByName(QStringLiteral("sequencial_titulo_receber")).setAsFloat(chave);
        pendente.Open();
        // One title with a pending cancellation stops the whole batch, including titles that have
        // already passed.
        if (!pendente.IsEmpty()) {
            aviso(QStringLiteral("Atenção! Operação não permitida! O  título com Chave \"") + textoChave(chave)
                  + QStringLiteral("\" possui uma baixa por cancelamento pendente de aprovação."));
            Abort();
        }
        const double moeda = q.FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat();
        // The row is written again because b_detalhesClick may have emptied the table since the
        // list was opened.
        AtualizaMoeda(moeda, chave);
        QString romaneio;
        // The trip is looked up only when the configuration asks for it. The call also fills
        // romaneio, which the message needs.
        if (viagem && !VerificaFechamentoViagem(chave, romaneio)) {
            erro(QStringLiteral("Atenção! Não é permitido liquidar o título ") + q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                 + QStringLiteral(", pois o Fechamento da Viagem do Romaneio ") + romaneio + QStringLiteral(" não foi FECHADO!"));
            Abort();
        }
        // A refusal further down can leave this key behind, but AbreEditor is then not reached and
        // the next attempt clears the list.
        InsereClausulaIn(2, chave);
        if (paraguai) {
            const QString cgc = q.FieldByName(QStringLiteral("CGC_CLIENTE")).AsString();
            // A customer without a CNPJ does not fix the reference.
            if (cnpj.isEmpty())
                cnpj = cgc;
            else if (cgc != cnpj) {
                aviso(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que pertencem a mais de um cliente. "
                                     "Por favor selecione apenas títulos do mesmo cliente!\""));
                Abort();
            }
            // Zero means no reference yet, so the first nonzero currency becomes it. With
            // currencies 1, 1 and 2 the third title stops the batch.
            if (indice == 0)
                indice = moeda;
            else if (moeda != indice) {
                aviso(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que contém índices diferentes. "
                                     "Por favor selecione apenas títulos que contenham o mesmo indice!\""));
                Abort();
            }
        }
    }
    // From here on the chosen titles are known by the keys in list 2, so the grid selection is no
    // longer needed and the next settlement starts with a fresh one.
    grade.clearSelection();
    // Reached only when no row was refused. Just the window is passed: the keys are in list 2 and
    // the currencies in the work table.
    AbreEditor(this);
}
