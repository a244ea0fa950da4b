/*
 * Queues collection instructions for receivable titles and writes them as one batch. Titles from
 * the upper grid are copied into Q_Instrucao, which serves as an in-memory list, and
 * b_confirmarClick walks that list and inserts through its own statements. The instruction decides
 * whether a species, and through it a local company and account, is needed too. With devolucao set
 * the window serves a goods return: F_DevolucaoMercadoria supplies amounts and choices, the
 * transaction is the caller's, and closing may undo what was written. valor_total has to follow
 * every change of the list.
 */
#include "receivables/TF_Instrucao_Titulo.h"

#include "framework/FormToolBar.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/text/ConversionError.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Centavos.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"
#include "platform/ui/ToolBar.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/DevolucaoMercadoriaEstado.h"
#include "receivables/InstrucaoTituloSql.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ControlesTituloReceber;
using namespace InstrucaoTituloSql;

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {
const QString kAtencao = QStringLiteral(".:: Atenção ::.");

QString sql(const char* texto)
{
    return QString::fromUtf8(texto);
}

/// The number in a numeric box; a text that is no number raises the platform's conversion error.
double numeroDaCaixa(const QLineEdit* e)
{
    // Only whole numbers pass: "12" gives 12, while "12,5" and an empty box raise the error.
    // Callers that accept an empty box therefore test for it before calling.
    const QString t = e->text().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        throw ConversionError(t);
    return static_cast<double>(n);
}

bool podeFocar(const QWidget* w)
{
    // Visibility is asked relative to the window, so a control counts as focusable even while the
    // window itself is not on screen yet, but not when a panel around it is hidden.
    return w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

void foca(QWidget* w)
{
    if (podeFocar(w))
        w->setFocus();
}

QString permissaoNegada(const QString& descricao)
{
    return s("Operação não permitida! Usuário: \"") + UsuarioBanco()
           + s("\", não tem permissão na instrução de cobrança: \"") + descricao + s("\".  Por favor, verifique");
}

/// An amount as a clerk types it ("1.850,40"): the one form an instruction's complement is read back in
/// (LeValorDigitado, KORVA_FIN.VALOR_DIGITADO), whole cents.
QString valorComplemento(double v)
{
    // The locale is fixed instead of taken from the system, so the text has the same separators on
    // every workstation.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Centavos(v), 'f', 2);
}
} // namespace

// ---- TContaCorrente ----

void TContaCorrente::carregaDados(double chave)
{
    // An unknown key, including the 0 of a cancelled search, empties the object instead of leaving
    // the previous account in it.
    Query q(&DataBase());
    q.SQL.setText(sql(kContaCorrenteDados));
    q.ParamByName(QStringLiteral("sequencial_conta_corrente")).setValue(chave);
    q.Open();
    if (q.IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    numeroConta = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    descricaoConta = q.FieldByName(QStringLiteral("NOME")).AsString();
    codigoBanco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    codigoAgencia = q.FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    nomeAgencia = q.FieldByName(QStringLiteral("NOME_AGENCIA")).AsString();
}

void TContaCorrente::limpaDados()
{
    // Key 0 is the mark for "no account"; SelecionaContaCorrente tests for it after loading.
    sequencialContaCorrente = 0;
    codigoBanco = 0;
    numeroConta.clear();
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ---- Window ----

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    Q_Empresa = new Query(&DataBase());
    Q_Empresa->SQL.setText(sql(kEmpresas));
    Q_Titulo = new Query(&DataBase());
    Q_Titulo->SQL.setText(sql(kTitulo));
    DS_Titulo = new DataSource(Q_Titulo, this);
    Q_Auxiliar = new Query(&DataBase());
    Q_Instrucao = new Query(&DataBase());
    Q_Instrucao->SQL.setText(sql(kPendentes));
    // Posts and deletes on the pending list stay in memory. Nothing reaches the database until
    // b_confirmarClick runs its own inserts.
    Q_Instrucao->CachedUpdates = true;
    DS_Instrucao = new DataSource(Q_Instrucao, this);
    Q_Parametro = new Query(&DataBase());
    Q_Parametro->SQL.setText(sql(kParametro));
    Q_Parametros_Financeiro = new Query(&DataBase());
    Q_Parametros_Financeiro->SQL.setText(sql(kParametrosFinanceiro));

    const auto valorFormatado = [](DataSet& d) {
        if (Field* f = d.FindField(QStringLiteral("Valor")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    Q_Titulo->AfterOpen = [this, valorFormatado](DataSet& d) {
        valorFormatado(d);
        // The handler is installed before CreateControls makes the button, hence the test.
        if (b_adiciona)
            b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
    };
    Q_Instrucao->AfterOpen = [valorFormatado](DataSet& d) {
        valorFormatado(d);
        // The dummy row gives numbers as numbers; the two dates are dates.
        d.FieldByName(QStringLiteral("DATA_VENCIMENTO")).DataType = FieldType::Date;
        d.FieldByName(QStringLiteral("DATA")).DataType = FieldType::Date;
    };
    // Runs before each open and fills the local company only when the current statement has that
    // parameter, since the statement text changes during the window's life. A hidden account panel
    // or an empty box gives 0. A text that is no number raises an error and so stops the open. The
    // panel and the box must exist by then, so neither query may be opened before CreateControls.
    const auto localDaConta = [this](DataSet& d) {
        auto& q = static_cast<Query&>(d);
        if (!q.Params.FindParam(QStringLiteral("codigo_empresa_local")))
            return;
        const bool usa = pnlContaCorrente->isVisibleTo(this) && !EdtEmpresaLocal->text().trimmed().isEmpty();
        q.ParamByName(QStringLiteral("codigo_empresa_local")).setValue(usa ? numeroDaCaixa(EdtEmpresaLocal) : 0.0);
    };
    Q_Titulo->BeforeOpen = localDaConta;
    Q_Auxiliar->BeforeOpen = localDaConta;

    CreateControls();
    // FormCreate.
    sql_anterior_titulo = Q_Titulo->SQL.Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    F_Instrucao_Titulo_Detalhe = new TF_Instrucao_Titulo_Detalhe(this);
    Q_Empresa->Open();
    // The entry shows column 1 and carries column 0, the company code, as a double. FormShow reads
    // that value back as the filter.
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox1->addItem(Q_Empresa->Fields(1).AsString(), Q_Empresa->Fields(0).AsFloat());
    // findData gives -1 when there is no entry for 0; max then falls back to the first entry.
    DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(0.0)));
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo()
{
    // Cleared only when it points to this window, so destroying one instance does not drop the
    // pointer to another.
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
    delete Q_Auxiliar;
    delete Q_Parametro;
    delete Q_Parametros_Financeiro;
    delete Q_Empresa;
    // The grids are children of the window and outlive this destructor body, so they are detached
    // first. The data sources go next, and the queries they refer to go last; another order would
    // leave one of them pointing at a deleted object.
    DBGrid1->setDataSource(nullptr);
    DBGrid2->setDataSource(nullptr);
    delete DS_Titulo;
    delete DS_Instrucao;
    delete Q_Titulo;
    delete Q_Instrucao;
}

void TF_Instrucao_Titulo::CreateControls()
{
    setCaption(s("Instruções"));
    resize(1000, 660);

    const auto numero = [](int largura) {
        auto* e = new QLineEdit;
        e->setFixedWidth(largura);
        return e;
    };
    const auto descricao = [](int largura) {
        auto* l = new QLabel;
        l->setMinimumWidth(largura);
        l->setFixedHeight(22);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };

    // Instruction and species.
    Edit_Instrucao = numero(70);
    b_instrucao = pesquisa();
    Lb_Instrucao = descricao(300);
    Edit_Especie = numero(70);
    b_especie = pesquisa();
    Lb_Especie = descricao(300);
    // The species box stays disabled until an instruction that changes the species is chosen.
    // Other methods read its enabled state as exactly that flag, so it must not be enabled for
    // another purpose.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);

    pnlContaCorrente = new Panel;
    EdtEmpresaLocal = numero(60);
    b_pesquisaEmpresaLocal = pesquisa();
    lblDescricaoEmpresaLocal = descricao(260);
    EdtContaCorrente = numero(110);
    b_pesquisaContaCorrente = pesquisa();
    lblDescricaoContaCorrente = descricao(260);
    lblDescricaoBanco = descricao(200);
    lblDescricaoAgencia = descricao(200);
    {
        auto* g = new QGridLayout(pnlContaCorrente);
        g->setContentsMargins(6, 4, 6, 4);
        g->addWidget(rotulo("Local ", EdtEmpresaLocal), 0, 0);
        g->addWidget(linha({EdtEmpresaLocal, b_pesquisaEmpresaLocal, lblDescricaoEmpresaLocal}), 0, 1);
        g->addWidget(rotulo("Conta Corrente ", EdtContaCorrente), 1, 0);
        g->addWidget(linha({EdtContaCorrente, b_pesquisaContaCorrente, lblDescricaoContaCorrente}), 1, 1);
        g->addWidget(rotulo("Banco"), 0, 2);
        g->addWidget(lblDescricaoBanco, 0, 3);
        g->addWidget(rotulo("Agência"), 1, 2);
        g->addWidget(lblDescricaoAgencia, 1, 3);
        g->setColumnStretch(1, 1);
    }

    auto* escolha = new QGroupBox;
    {
        auto* g = new QGridLayout(escolha);
        g->setContentsMargins(8, 6, 8, 6);
        g->addWidget(rotulo("Ins&trução", Edit_Instrucao), 0, 0);
        g->addWidget(linha({Edit_Instrucao, b_instrucao, Lb_Instrucao}), 0, 1);
        g->addWidget(rotulo("Espécie Co&brança", Edit_Especie), 1, 0);
        g->addWidget(linha({Edit_Especie, b_especie, Lb_Especie}), 1, 1);
        g->addWidget(pnlContaCorrente, 2, 0, 1, 2);
        g->setColumnStretch(1, 1);
    }

    // Filters of the title list.
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setMinimumWidth(260);
    CheckBox1 = new QCheckBox(s("Período"));
    DateEdit1 = new DateEdit;
    DateEdit2 = new DateEdit;
    RadioButton1 = new QRadioButton(s("Vencimento"));
    RadioButton2 = new QRadioButton(s("Emissão"));
    RadioButton1->setChecked(true);
    CheckBox2 = new QCheckBox(s("Todos os Títulos de Pastas Fechadas"));
    cbEspecie = new QCheckBox(s("Espécie"));
    edEspecie = numero(50);
    SpeedButton1 = pesquisa();
    lbEspecie = descricao(160);
    ComboBox1 = new QComboBox;
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox;
    ComboBox2->addItems({s("Contendo"), s("Iniciado"), s("Finalizado"), s("="), s("<"), s("<="), s(">"), s(">="), s("<>")});
    Word_Search = new QLineEdit;
    Word_Search->setMinimumWidth(200);
    RB_Maiusculas = new QRadioButton(s("&Maiúsculas"));
    RB_Minusculas = new QRadioButton(s("Mi&núsculas"));
    RB_Identico = new QRadioButton(s("&Idêntico"));
    RB_Maiusculas->setChecked(true);
    B_Pesquisa = new SpeedButton(s("&Pesquisar"));
    SpeedButton2 = new SpeedButton(s("Pesquisar e &Incluir"));
    b_seleciona = new SpeedButton(s("Selecionar &Todos"));
    // The captions are longer than a tool button's width.
    for (SpeedButton* b : {B_Pesquisa, SpeedButton2, b_seleciona})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);
    // The element type is spelled out because these are pointers to different widget classes, from
    // which braces alone deduce no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioButton1, RadioButton2, cbEspecie, edEspecie,
                                                      SpeedButton1, lbEspecie})
        w->setVisible(false);

    auto* filtros = new QGroupBox;
    {
        auto* g = new QGridLayout(filtros);
        g->setContentsMargins(8, 6, 8, 6);
        g->addWidget(rotulo("Empresa", DBLookupComboBox1), 0, 0);
        g->addWidget(linha({DBLookupComboBox1, CheckBox1, DateEdit1, DateEdit2, RadioButton1, RadioButton2}), 0, 1);
        g->addWidget(linha({CheckBox2, cbEspecie, edEspecie, SpeedButton1, lbEspecie}), 1, 1);
        g->addWidget(rotulo("Pesquisar", ComboBox1), 2, 0);
        g->addWidget(linha({ComboBox1, ComboBox2, Word_Search, RB_Maiusculas, RB_Minusculas, RB_Identico}), 2, 1);
        g->addWidget(linha({B_Pesquisa, SpeedButton2, b_seleciona}), 3, 1);
        g->setColumnStretch(1, 1);
    }

    DBGrid1 = new DBGrid;
    DBGrid1->setDataSource(DS_Titulo);
    // The number of selected rows later decides between adding the current title and adding a
    // whole batch.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumns({
        {.field = QStringLiteral("Codigo Empresa"), .caption = s("Empresa"), .width = 60},
        {.field = QStringLiteral("Chave"), .caption = s("Chave"), .width = 70},
        {.field = QStringLiteral("Especie"), .caption = s("Esp."), .width = 40},
        {.field = QStringLiteral("Numero"), .caption = s("Número"), .width = 110},
        {.field = QStringLiteral("NUMERO_TITULO_BANCO"), .caption = s("No Titulo Banco"), .width = 110},
        {.field = QStringLiteral("Favorecido"), .caption = s("Favorecido"), .width = 260},
        {.field = QStringLiteral("Vencimento"), .caption = s("Vencimento"), .width = 85, .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("Valor"), .caption = s("Valor"), .width = 100, .displayFormat = QStringLiteral(",0.00")},
    });

    b_adiciona = new SpeedButton(s("&Adiciona"));
    b_remove = new SpeedButton(s("&Remove"));
    b_confirmar = new SpeedButton(s("&Confirmar"));
    b_adiciona->setEnabled(false);
    Label6 = new QLabel(s("0,00"));
    Label6->setMinimumWidth(110);
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label6->setFrameShape(QFrame::StyledPanel);

    DBGrid2 = new DBGrid;
    DBGrid2->setDataSource(DS_Instrucao);
    DBGrid2->setReadOnly(true);
    DBGrid2->addColumns({
        {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = s("Chave"), .width = 70},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número"), .width = 110},
        {.field = QStringLiteral("NUMERO_TITULO_BANCO"), .caption = s("No Título Banco"), .width = 110},
        {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = s("Vencimento"), .width = 85, .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 100, .displayFormat = QStringLiteral(",0.00")},
        {.field = QStringLiteral("DESCRICAO_INSTRUCAO"), .caption = s("Instrução"), .width = 200},
        {.field = QStringLiteral("COMPLEMENTO"), .caption = s("Complemento"), .width = 110},
        {.field = QStringLiteral("OBSERVACAO"), .caption = s("Observação"), .width = 200},
    });

    auto* corpo = new QWidget;
    auto* v = new QGridLayout(corpo);
    v->setContentsMargins(8, 6, 8, 6);
    v->addWidget(escolha, 0, 0);
    v->addWidget(filtros, 1, 0);
    v->addWidget(DBGrid1, 2, 0);
    v->addWidget(linha({b_adiciona, b_remove, b_confirmar}), 3, 0);
    v->addWidget(DBGrid2, 4, 0);
    v->addWidget(linha({rotulo("Total"), Label6}), 5, 0);
    v->setRowStretch(2, 3);
    v->setRowStretch(4, 2);
    ClientLayout()->addWidget(corpo, 1);

    // Menus of the two grids.
    auto* menuTitulos = new QMenu(this);
    Adiciona1 = menuTitulos->addAction(s("&Adiciona"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    // The key works only while the grid or a child of it has the focus, so Insert typed in a text
    // box does not add a title. The same holds for the removal key on the lower grid.
    Adiciona1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid1->addAction(Adiciona1);
    auto* menuPendentes = new QMenu(this);
    Remove1 = menuPendentes->addAction(s("&Remove"));
    Remove1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Remove1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid2->addAction(Remove1);
    connect(Adiciona1, &QAction::triggered, this, guarded([this] {
                // The action itself is never disabled, so it follows the button's state here.
                if (b_adiciona->isEnabled())
                    b_adiciona->Click();
            }));
    connect(Remove1, &QAction::triggered, this, guarded([this] {
                if (b_remove->isEnabled())
                    b_remove->Click();
            }));

    connect(b_instrucao, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_instrucaoClick));
    connect(b_especie, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_especieClick));
    connect(b_pesquisaEmpresaLocal, &SpeedButton::clicked, this, guarded([this] { b_pesquisaEmpresaLocalClick(); }));
    connect(b_pesquisaContaCorrente, &SpeedButton::clicked, this, guarded([this] { b_pesquisaContaCorrenteClick(); }));
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_adicionaClick));
    connect(b_remove, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_removeClick));
    connect(b_confirmar, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_confirmarClick));
    connect(B_Pesquisa, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::B_PesquisaClick));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::SpeedButton2Click));
    connect(b_seleciona, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::b_selecionaClick));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_Instrucao_Titulo::SpeedButton1Click));
    connect(CheckBox1, &QCheckBox::clicked, this, guarded([this] { CheckBox1Click(); }));
    connect(CheckBox2, &QCheckBox::clicked, this, guarded([this] { CheckBox2Click(); }));
    connect(cbEspecie, &QCheckBox::clicked, this, guarded([this] { cbEspecieClick(); }));
    connect(DBGrid1, &DBGrid::TitleClick, this, guarded([this](GridColumn* c) { DBGrid1TitleClick(c); }));

    // F3 in a box with a search; leaving a box checks it.
    const std::pair<QLineEdit*, SpeedButton*> buscas[] = {{Edit_Instrucao, b_instrucao},
                                                          {Edit_Especie, b_especie},
                                                          {edEspecie, SpeedButton1},
                                                          {EdtEmpresaLocal, b_pesquisaEmpresaLocal},
                                                          {EdtContaCorrente, b_pesquisaContaCorrente}};
    for (const auto& [edit, botao] : buscas) {
        auto* f3 = TeclaF3(edit);
        // For these two boxes the test of the button is left to SelecionaEmpresaLocal and
        // SelecionaContaCorrente, which make it themselves before opening a search.
        const bool direto = edit == EdtEmpresaLocal || edit == EdtContaCorrente;
        SpeedButton* b = botao;
        connect(f3, &QAction::triggered, this, guarded([b, direto] {
                    if (direto || b->isEnabled())
                        b->Click();
                }));
        edit->installEventFilter(this);
    }
}

bool TF_Instrucao_Titulo::eventFilter(QObject* watched, QEvent* event)
{
    // A box is checked when the user leaves it for another control, not when the window closes.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // A setFocus call from code carries another reason, so the focus moves made inside the
        // checks do not set off a further check. Each check runs in guarded, which keeps its abort
        // from travelling through Qt's event dispatch. The event is then passed on in every case,
        // so the box still loses the focus normally.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason) {
            if (watched == Edit_Instrucao)
                guarded([this] { Edit_InstrucaoExit(); })();
            else if (watched == Edit_Especie)
                guarded([this] { Edit_EspecieExit(); })();
            else if (watched == edEspecie)
                guarded([this] { edEspecieExit(); })();
            else if (watched == EdtEmpresaLocal)
                guarded([this] { EdtEmpresaLocalExit(); })();
            else if (watched == EdtContaCorrente)
                guarded([this] { EdtContaCorrenteExit(); })();
        }
    }
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_Instrucao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    filtro_pesquisar_incluir.clear();
    pnlContaCorrente->setVisible(false);
    LimpaClausulaIn(0);
    // List 5 holds the titles instructed in goods-return mode. b_confirmarClick fills it and
    // filters the title list by it, so entries from an earlier showing would hide titles that
    // still need an instruction.
    LimpaClausulaIn(5);
    if (!devolucao)
        Lb_Instrucao->setText(s("< Nenhum >"));
    Lb_Especie->setText(s("< Nenhum >"));
    // In goods-return mode the title list and the instruction text are left as they were set
    // before the showing.
    if (!devolucao) {
        Q_Titulo->Close();
        Q_Titulo->ParamByName(QStringLiteral("empresa")).setValue(DBLookupComboBox1->currentData().toDouble());
        Q_Titulo->Open();
    }
    ComboBox1->clear();
    if (Q_Titulo->Active())
        ComboBox1->addItems(Q_Titulo->FieldNames());
    // The fifth field is preselected when there are at least five, otherwise the first.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 4 ? 4 : 0);
    ComboBox2->setCurrentIndex(0);
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    // The statement delivers a dummy row whose purpose is to give the fields their types. Deleting
    // it leaves an empty list ready for Append, and the deletion stays in memory because updates
    // are cached.
    Q_Instrucao->Delete();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    b_adiciona->setEnabled(Q_Titulo->Active() && !Q_Titulo->IsEmpty());
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
    Q_Parametro->Open();
    // These parameters serve only instrucaoPorDevolucao, so they are read only in goods-return
    // mode, for the current company.
    if (devolucao) {
        Q_Parametros_Financeiro->Close();
        Q_Parametros_Financeiro->ParamByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
        Q_Parametros_Financeiro->Open();
    }
}

// ---- Instruction and species ----

void TF_Instrucao_Titulo::b_instrucaoClick()
{
    Edit_Instrucao->setFocus();
    QString texto = sql(kPesquisaInstrucao);
    // The company's parameter row may set a highest instruction code for the search. Without a
    // row, or with a null there, the list is not limited.
    const QVariant limite = Q_Parametro->Active() && !Q_Parametro->IsEmpty()
                                ? Q_Parametro->FieldByName(QStringLiteral("codigo_instrucao_cobranca")).Value()
                                : QVariant();
    QVariantMap params;
    if (!limite.isNull()) {
        // The condition is appended as text, so kPesquisaInstrucao must end inside a WHERE clause.
        // The limit itself travels as a parameter.
        texto += QStringLiteral(" AND codigo_instrucao_cobranca <= :limite");
        params.insert(QStringLiteral("limite"), limite);
    }
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant escolhido = PesquisaGlobal2(this, proprio).Open(texto, 2, 1, 1, pgWordSearch, params);
    if (escolhido.isNull())
        return;
    Edit_Instrucao->setText(escolhido.toString());
    // Setting the text is no focus change, so the check that normally follows leaving the box is
    // called directly.
    Edit_InstrucaoExit();
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    // The label is reset before any check, so a refused code does not keep the description of the
    // one before it. An empty box ends here quietly, without touching the species controls.
    Lb_Instrucao->setText(s("< Nenhum >"));
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty())
        return;
    Query q(&DataBase());
    q.SQL.setText(sql(kInstrucao));
    q.ParamByName(QStringLiteral("codigo")).setValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(s("Instrução cobrança inválida !"), DialogKind::Error, {DialogButton::Ok});
        Edit_Instrucao->setFocus();
        Abort();
    }
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // A user without permission is stopped before the description appears, but the code stays in
    // the box. b_adicionaClick therefore repeats this test.
    if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(permissaoNegada(descricao), DialogKind::Information, {DialogButton::Ok});
        Abort();
    }
    Lb_Instrucao->setText(descricao);
    // "I" marks an instruction that changes the species. For any other, the species, local company
    // and account are all emptied and the panel hidden, because preencheLinha would otherwise
    // carry leftovers of an earlier choice into the new row.
    if (q.FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString() != QLatin1String("I")) {
        Edit_Especie->setEnabled(false);
        b_especie->setEnabled(false);
        EdtEmpresaLocal->clear();
        EdtContaCorrente->clear();
        pnlContaCorrente->setVisible(false);
        for (QLabel* l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia, Lb_Especie})
            l->clear();
        Edit_Especie->clear();
        contaCorrenteSelecionada.limpaDados();
        foca(ComboBox1);
    } else {
        Edit_Especie->setEnabled(true);
        b_especie->setEnabled(true);
        Edit_Especie->setFocus();
    }
}

void TF_Instrucao_Titulo::b_especieClick()
{
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant escolhido = PesquisaGlobal2(this, proprio).Open(sql(kPesquisaEspecie), 1, 1, 2, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit_Especie->setText(escolhido.toString());
    Edit_EspecieExit();
}

void TF_Instrucao_Titulo::Edit_EspecieExit()
{
    const QString texto = Edit_Especie->text().trimmed();
    // Unlike the instruction box, this one may not be left empty: the box is enabled only when the
    // instruction needs a species.
    if (texto.isEmpty()) {
        MessageDlg(s("É necessário selecionar uma Espécie Cobrança!"), DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    const double especie = numeroDaCaixa(Edit_Especie);
    Query q(&DataBase());
    q.SQL.setText(sql(kEspecie));
    q.ParamByName(QStringLiteral("id_especie_cobranca")).setValue(especie);
    q.Open();
    // The panel is hidden first and comes back only for a species of type "CO", so an unknown
    // species also leaves it hidden.
    pnlContaCorrente->setVisible(false);
    if (!q.IsEmpty()) {
        Lb_Especie->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        if (q.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("CO"))
            pnlContaCorrente->setVisible(true);
    }
    Lb_Especie->setText(BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("Descricao"),
                                   QStringLiteral("ID_ESPECIE_COBRANCA"), {}, especie)
                            .toString());
    // In goods-return mode the instruction follows from the species and not the other way round,
    // so it is derived once the species is known to exist.
    if (devolucao && !q.IsEmpty())
        instrucaoPorDevolucao();
}

void TF_Instrucao_Titulo::instrucaoPorDevolucao()
{
    if (!F_DevolucaoMercadoria)
        return;
    // Whether the species is electronic picks between the two parameter columns of each case
    // below.
    const bool eletronica = BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("cobranca_eletronica"),
                                       QStringLiteral("ID_ESPECIE_COBRANCA"), {}, numeroDaCaixa(Edit_Especie))
                                .toInt()
                            == 1;
    using D = DevolucaoMercadoriaEstado;
    const int tipo = F_DevolucaoMercadoria->tipo();
    const int escolha = F_DevolucaoMercadoria->escolha();
    // A closed or empty parameter query gives null, which later empties the instruction box.
    const auto parametro = [this](const char* coluna) {
        return Q_Parametros_Financeiro->Active() && !Q_Parametros_Financeiro->IsEmpty()
                   ? Q_Parametros_Financeiro->FieldByName(QString::fromLatin1(coluna)).Value()
                   : QVariant();
    };
    QVariant codigo;
    bool escolhido = false;
    // The order matters: a return for weight break takes the classification instruction even when
    // it is also partial or full. Otherwise the extent decides; a partial return with an
    // electronic species reads codigo_instrucao_parcial, and with any other species
    // instrucao_parcial_deposito.
    if ((tipo == D::Devolucao && F_DevolucaoMercadoria->quebraPeso()) || tipo == D::Classificacao) {
        codigo = parametro(eletronica ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO");
        escolhido = true;
    } else if ((tipo == D::Devolucao || tipo == D::Refaturamento) && escolha == D::Parcial) {
        codigo = parametro(eletronica ? "codigo_instrucao_parcial" : "instrucao_parcial_deposito");
        escolhido = true;
    } else if ((tipo == D::Devolucao || tipo == D::Refaturamento) && escolha == D::Integral) {
        codigo = parametro(eletronica ? "codigo_instrucao_integral" : "instrucao_integral_deposito");
        escolhido = true;
    }
    if (tipo == D::DevolucaoAbatimentoOutraVenda) {
        codigo = parametro(eletronica ? "devolucao_outra_venda_c_envio" : "devolucao_outra_venda_s_envio");
        escolhido = true;
    }
    // Types without a rule of their own leave the instruction in the box as it is, while a matched
    // rule with a null parameter empties it.
    if (!escolhido)
        return;
    Edit_Instrucao->setText(codigo.isNull() ? QString() : QString::number(codigo.toLongLong()));
    Lb_Instrucao->setText(BuscaValor(QStringLiteral("KORVA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), {}, codigo)
                              .toString());
}

// ---- Local company and account ----

bool TF_Instrucao_Titulo::SelecionaEmpresaLocal(bool pesquisa)
{
    // With pesquisa the user picks from a list first; a cancelled search keeps the typed code,
    // which is then checked like any other. An empty box returns false without a message, leaving
    // the caller to complain.
    if (pesquisa && b_pesquisaEmpresaLocal->isEnabled()) {
        std::unique_ptr<TF_PesquisaGlobal2> proprio;
        const QVariant escolhido = PesquisaGlobal2(this, proprio).Open(sql(kPesquisaEmpresaLocal), 1, 1, 2, pgWordSearch);
        if (!escolhido.isNull())
            EdtEmpresaLocal->setText(QString::number(escolhido.toLongLong()));
    }
    if (EdtEmpresaLocal->text().trimmed().isEmpty())
        return false;
    const QVariant nome = BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), {}, numeroDaCaixa(EdtEmpresaLocal));
    if (!nome.isNull()) {
        lblDescricaoEmpresaLocal->setText(nome.toString());
        // The title list depends on the local company through the BeforeOpen handler, so it is
        // searched again as soon as the company is accepted.
        B_Pesquisa->Click();
        return true;
    }
    MessageBox(s("Empresa Local não cadastrada!"), kAtencao, MB_OK | MB_ICONWARNING);
    lblDescricaoEmpresaLocal->clear();
    foca(EdtEmpresaLocal);
    return false;
}

bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool pesquisa)
{
    // The checks follow their dependencies: the species gives the bank, and bank and local company
    // together limit the accounts. Each refusal shows its own message and returns false, with the
    // account chosen earlier left in contaCorrenteSelecionada.
    if (Edit_Especie->text().trimmed().isEmpty()) {
        MessageBox(s("Informe a Epécie de Cobrança!"), kAtencao, MB_OK | MB_ICONWARNING);
        foca(Edit_Especie);
        return false;
    }
    Query especie(&DataBase());
    especie.SQL.setText(sql(kEspecie));
    especie.ParamByName(QStringLiteral("id_especie_cobranca")).setValue(numeroDaCaixa(Edit_Especie));
    especie.Open();
    if (especie.IsEmpty()) {
        MessageBox(s("Espécie de Cobrança não cadastrada!"), kAtencao, MB_OK | MB_ICONWARNING);
        return false;
    }
    const QVariant banco = especie.FieldByName(QStringLiteral("CODIGO_BANCO")).Value();
    if (banco.isNull()) {
        MessageBox(s("Banco não informado na Epécie de Cobrança!"), kAtencao, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (EdtEmpresaLocal->text().trimmed().isEmpty()) {
        MessageBox(s("Informe a Empresa Local!"), kAtencao, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The bank and the local company travel as parameters of the list's statement.
    const QVariantMap params{{QStringLiteral("codigo_banco"), banco},
                             {QStringLiteral("codigo_empresa_local"), numeroDaCaixa(EdtEmpresaLocal)}};
    // Key 0 stands for nothing picked. It stays 0 when the number is typed, and a cancelled search
    // also gives 0.
    double chave = 0;
    if (pesquisa && b_pesquisaContaCorrente->isEnabled()) {
        std::unique_ptr<TF_PesquisaGlobal2> proprio;
        chave = PesquisaGlobal2(this, proprio).Open(sql(kContas), 7, 1, 1, pgWordSearch, params).toDouble();
    }
    if (!EdtContaCorrente->text().trimmed().isEmpty() || pesquisa) {
        Query q(&DataBase());
        q.SQL.setText(sql(kContasRestritas));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.ParamByName(it.key()).setValue(it.value());
        // Exactly one of the two values identifies the account. After a search the number is sent
        // as "0" and the key counts; for a typed number the key is 0 and the number counts.
        q.ParamByName(QStringLiteral("Numero_conta")).setValue(pesquisa ? QStringLiteral("0") : EdtContaCorrente->text().trimmed());
        q.ParamByName(QStringLiteral("sequencial_conta_corrente")).setValue(chave);
        q.Open();
        if (q.IsEmpty()) {
            for (QLabel* l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
                l->clear();
            MessageBox(s("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), kAtencao,
                       MB_OK | MB_ICONWARNING);
            foca(EdtContaCorrente);
            return false;
        }
        // A single match is taken at once.
        if (q.RecordCount() == 1) {
            chave = q.FieldByName(QStringLiteral("Chave")).AsFloat();
        } else {
            // The same number at several agencies: the user picks one.
            QVariantMap todos = params;
            // The dialog repeats the same statement with the same values, so it offers just the
            // accounts that matched.
            todos.insert(QStringLiteral("Numero_conta"), q.ParamByName(QStringLiteral("Numero_conta")).Value);
            todos.insert(QStringLiteral("sequencial_conta_corrente"), chave);
            std::unique_ptr<TF_PesquisaGlobal2> proprio;
            chave = PesquisaGlobal2(this, proprio).Open(sql(kContasRestritas), 7, 1, 1, pgWordSearch, todos).toDouble();
        }
    } else {
        MessageBox(s("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de Espécie "
                     "de Cobrança."),
                   kAtencao, MB_OK | MB_ICONWARNING);
        foca(EdtContaCorrente);
        return false;
    }
    // Cancelling the choice among several agencies arrives here as key 0, which empties the object
    // and makes the method return false. The labels and the box are then filled from the loaded
    // record, so what is shown is what b_adicionaClick will store.
    contaCorrenteSelecionada.carregaDados(chave);
    if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0)
        return false;
    lblDescricaoContaCorrente->setText(contaCorrenteSelecionada.getDescricaoConta());
    lblDescricaoBanco->setText(QString::number(contaCorrenteSelecionada.getCodigoBanco(), 'f', 0) + QStringLiteral(" - ")
                               + contaCorrenteSelecionada.getNomeBanco());
    lblDescricaoAgencia->setText(contaCorrenteSelecionada.getCodigoAgencia() + QStringLiteral(" - ")
                                 + contaCorrenteSelecionada.getNomeAgencia());
    EdtContaCorrente->setText(contaCorrenteSelecionada.getNumeroConta());
    return true;
}

// ---- Pending list ----

void TF_Instrucao_Titulo::preparaComplemento(int temComplemento, const QString& tipoComplemento)
{
    // Writes to the current row, so Q_Instrucao must already be in insert state. Mask and ReadOnly
    // belong to the field and not to a row, which is why each call sets them anew for the
    // instruction at hand.
    Field& complemento = Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"));
    complemento.EditMask.clear();
    QWidget* edit = F_Instrucao_Titulo_Detalhe->DBEdit1;
    if (temComplemento == 1) {
        edit->setEnabled(true);
        DefineCorFundo(edit, kWindowColor);
        // The lock is lifted before the type is looked at, because an earlier "V" instruction may
        // have left the field read-only and the assignment below needs it open.
        complemento.ReadOnly = false;
        if (tipoComplemento == QLatin1String("D")) {
            complemento.EditMask = QStringLiteral("99/99/0000");
        } else if (tipoComplemento == QLatin1String("V")) {
            // For an amount the placeholder is written first and the field locked afterwards. In
            // goods-return mode complementoDevolucao then replaces the placeholder with the
            // computed amount.
            complemento.setAsString(QStringLiteral("."));
            complemento.ReadOnly = true;
        }
    } else {
        complemento.ReadOnly = false;
        // An instruction without a complement stores a dot, not an empty text, and its edit is
        // disabled.
        complemento.setAsString(QStringLiteral("."));
        edit->setEnabled(false);
        DefineCorFundo(edit, kMenuColor);
    }
}

void TF_Instrucao_Titulo::complementoDevolucao()
{
    if (!F_DevolucaoMercadoria)
        return;
    using D = DevolucaoMercadoriaEstado;
    const D::Totais t = F_DevolucaoMercadoria->totais();
    const bool agrupado = F_DevolucaoMercadoria->pedidoAgrupado() == 1;
    const int tipo = F_DevolucaoMercadoria->tipo();
    double valor = 0;
    // Composition "O" takes only the overprice discount, rounded by Truncar. A return that is not
    // grouped takes the second discount plus ICMS-ST when it is full, a bonus or a classification,
    // and the overall total otherwise. Grouped orders take the branch that is limited by the
    // title.
    if (F_DevolucaoMercadoria->composicao() == QLatin1String("O")) {
        valor = Truncar(t.DESCONTO_SOBREPRECO);
    } else if (!agrupado) {
        if (F_DevolucaoMercadoria->escolha() == D::Integral || tipo == D::Bonificacao || tipo == D::Classificacao)
            valor = t.TOTAL_DESCONTO_2 + t.TOTAL_VALOR_ICMS_ST;
        else
            valor = t.TOTAL_GERAL;
    } else {
        const double titulo = Q_Titulo->FieldByName(QStringLiteral("Valor")).AsFloat();
        const double abatimento = Q_Titulo->FieldByName(QStringLiteral("ABATIMENTO")).AsFloat();
        // A grouped return may exceed one title, so the discount is cut to what the title's
        // abatement leaves. Title 1000 with abatement 200 and discount 900 gives 800, since 1000
        // is below 1100; with discount 500 the full 500 is used.
        valor = titulo < abatimento + t.TOTAL_DESCONTO ? titulo - abatimento : t.TOTAL_DESCONTO;
    }
    // The bank is never asked to abate more than the title still owes, whatever the return is worth.
    const double aberto = Q_Titulo->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
    // A negative open balance counts as 0. A computed 800 against 650 still open becomes "650,00".
    const QString texto = valorComplemento(std::min(valor, std::max(aberto, 0.0)));
    Field& complemento = Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"));
    // preparaComplemento may have locked the field, so the lock is lifted for this one assignment
    // and then put back. Running this method before preparaComplemento would lose the amount to
    // the placeholder dot.
    const bool somenteLeitura = complemento.ReadOnly;
    complemento.ReadOnly = false;
    complemento.setAsString(texto);
    complemento.ReadOnly = somenteLeitura;
}

void TF_Instrucao_Titulo::preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao)
{
    // Copies the title under the cursor of Q_Titulo and the chosen instruction into the open
    // pending row; the caller positions the first and puts the second in insert state. An invalid
    // QVariant for complement or observation means "leave the field alone", which keeps a value
    // prepared earlier.
    const auto campo = [this](const char* nome) -> Field& { return Q_Instrucao->FieldByName(QString::fromLatin1(nome)); };
    const auto titulo = [this](const char* nome) { return Q_Titulo->FieldByName(QString::fromUtf8(nome)).Value(); };
    campo("SEQUENCIAL_TITULO_RECEBER").setValue(titulo("Chave"));
    campo("CODIGO_INSTRUCAO_COBRANCA").setValue(Edit_Instrucao->text().trimmed());
    campo("DATA").setValue(data);
    campo("DESCRICAO_INSTRUCAO").setValue(Lb_Instrucao->text());
    // A null species marks a row that does not change it, and b_confirmarClick skips the
    // recalculation of charges for such rows.
    campo("ID_ESPECIE_COBRANCA").setValue(Edit_Especie->isEnabled() ? QVariant(Edit_Especie->text().trimmed()) : QVariant());
    campo("NUMERO_TITULO").setValue(titulo("Numero"));
    campo("NUMERO_TITULO_BANCO").setValue(titulo("NUMERO_TITULO_BANCO"));
    campo("DATA_VENCIMENTO").setValue(titulo("Vencimento"));
    campo("VALOR").setValue(titulo("Valor"));
    campo("FAVORECIDO").setValue(titulo("Favorecido"));
    // The account is stored only while the panel applies, so one chosen for an earlier instruction
    // cannot slip into the row.
    campo("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(pnlContaCorrente->isVisibleTo(this) ? QVariant(contaCorrenteSelecionada.getSequencialContaCorrente())
                                                      : QVariant());
    // A complement that is valid but null may clear an open field, but it does not overwrite a
    // read-only one, which holds a prepared value.
    if (!complemento.isNull() || campo("COMPLEMENTO").ReadOnly == false) {
        if (complemento.isValid()) {
            Field& c = campo("COMPLEMENTO");
            const bool ro = c.ReadOnly;
            c.ReadOnly = false;
            c.setValue(complemento);
            c.ReadOnly = ro;
        }
    }
    if (observacao.isValid())
        campo("OBSERVACAO").setValue(observacao);
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    // The account is checked before a row is appended, so a refusal leaves the pending list
    // untouched. The call also reloads contaCorrenteSelecionada from the typed number, which may
    // have changed since the last search.
    if (pnlContaCorrente->isVisibleTo(this) && !SelecionaContaCorrente(false))
        return;
    // Instruction and permission are read again because the code may have been changed or set from
    // code without Edit_InstrucaoExit accepting it.
    Query q(&DataBase());
    q.SQL.setText(sql(kInstrucaoAdiciona));
    q.ParamByName(QStringLiteral("codigo")).setValue(Edit_Instrucao->text().trimmed());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(s("Instrução cobrança inválida !"), DialogKind::Error, {DialogButton::Ok});
        Edit_Instrucao->setFocus();
        Abort();
    }
    if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(permissaoNegada(q.FieldByName(QStringLiteral("DESCRICAO")).AsString()), DialogKind::Information,
                   {DialogButton::Ok});
        Abort();
    }
    const int temComplemento = q.FieldByName(QStringLiteral("TEM_COMPLEMENTO")).AsInteger();
    const QString tipoComplemento = q.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString();

    // The row is opened before the dialog because preparaComplemento and complementoDevolucao
    // write into it and the dialog is then shown on that prepared row.
    Q_Instrucao->Append();
    preparaComplemento(temComplemento, tipoComplemento);
    if (devolucao)
        complementoDevolucao();

    // When the species changes, its code is itself the complement and the observation is a dot, so
    // there is nothing to ask and the dialog is skipped.
    const bool trocaEspecie = Edit_Especie->isEnabled();
    const QDate hoje = localClock().now().date();
    const QList<int> selecionados = DBGrid1->SelectedRows();
    // With no selection or a single selected row, the title under the cursor is used.
    if (selecionados.size() < 2) {
        preencheLinha(hoje, QVariant(), QVariant());
        bool ok = true;
        if (!trocaEspecie) {
            ok = F_Instrucao_Titulo_Detalhe->ShowModal() == QDialog::Accepted;
        } else {
            preencheLinha(hoje, Edit_Especie->text().trimmed(), QStringLiteral("."));
        }
        // The state is tested as well, so the row is posted and counted only if it is still open
        // after the dialog.
        if (ok && Q_Instrucao->State() == dsInsert) {
            Q_Instrucao->Post();
            valor_total += Q_Instrucao->FieldByName(QStringLiteral("VALOR")).AsFloat();
            if (!devolucao)
                Montar_SQL_Titulo();
        } else if (Q_Instrucao->State() == dsInsert) {
            Q_Instrucao->Cancel();
        }
    } else {
        // For several titles the dialog is shown once, on a row without title data. Only its date,
        // complement and observation are used, and they are repeated for each title.
        Q_Instrucao->FieldByName(QStringLiteral("DATA")).setValue(hoje);
        bool ok = true;
        if (!trocaEspecie)
            ok = F_Instrucao_Titulo_Detalhe->ShowModal() == QDialog::Accepted;
        if (!ok) {
            if (Q_Instrucao->State() == dsInsert)
                Q_Instrucao->Cancel();
        } else {
            // The answers are copied out before the loop, because after the first Post and Append
            // the current row is a different one.
            const QVariant data = trocaEspecie ? QVariant(hoje) : Q_Instrucao->FieldByName(QStringLiteral("DATA")).Value();
            const QVariant complemento = trocaEspecie ? QVariant(Edit_Especie->text().trimmed())
                                                      : Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO")).Value();
            const QVariant observacao = trocaEspecie ? QVariant(QStringLiteral("."))
                                                     : Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO")).Value();
            // The loop moves the title cursor and relies on row numbers taken beforehand, so the
            // grid and the search buttons are locked to keep the list from changing underneath.
            for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, B_Pesquisa, SpeedButton2, b_seleciona})
                w->setEnabled(false);
            Q_Titulo->DisableControls();
            try {
                for (int i = 0; i < selecionados.size(); ++i) {
                    // Grid rows count from 0 and record numbers from 1, so grid row 0 is record 1.
                    Q_Titulo->setRecNo(selecionados.at(i) + 1);
                    preencheLinha(data, complemento, observacao);
                    Q_Instrucao->Post();
                    valor_total += Q_Instrucao->FieldByName(QStringLiteral("VALOR")).AsFloat();
                    // Each pass fills the row opened by the one before and opens the next. Three
                    // titles thus open four rows, and the last is cancelled after the loop.
                    Q_Instrucao->Append();
                    preparaComplemento(temComplemento, tipoComplemento);
                }
                Q_Instrucao->Cancel();
            } catch (...) {
                // Only the open row is dropped. Rows already posted stay in the list and in
                // valor_total, so the two still agree, and the controls are released before the
                // error goes on.
                if (Q_Instrucao->State() == dsInsert)
                    Q_Instrucao->Cancel();
                Q_Titulo->EnableControls();
                for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, B_Pesquisa, SpeedButton2, b_seleciona})
                    w->setEnabled(true);
                throw;
            }
            Q_Titulo->EnableControls();
            // After a batch in goods-return mode only the grid is released; the search buttons
            // stay disabled so the list of the return is not replaced by another search.
            for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, B_Pesquisa, SpeedButton2, b_seleciona})
                w->setEnabled(!devolucao || w == DBGrid1);
        }
        if (!devolucao)
            Montar_SQL_Titulo();
    }
    atualizaBotoes();
}

void TF_Instrucao_Titulo::atualizaBotoes()
{
    // The thousands separator is taken out: 12345.6 is formatted as "12.345,60" and shown as
    // "12345,60".
    Label6->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor_total, 'f', 2).remove(QLatin1Char('.')));
    b_remove->setEnabled(Q_Instrucao->Active() && !Q_Instrucao->IsEmpty());
    b_confirmar->setEnabled(b_remove->isEnabled());
}

void TF_Instrucao_Titulo::b_removeClick()
{
    // Only the current pending row goes: in goods-return mode too (see the close check's keys).
    if (Q_Instrucao->Active() && !Q_Instrucao->IsEmpty()) {
        // The amount is subtracted while the row is still current; after Delete the field would
        // belong to a neighbouring row.
        valor_total -= Q_Instrucao->FieldByName(QStringLiteral("VALOR")).AsFloat();
        Q_Instrucao->Delete();
        if (!devolucao)
            Montar_SQL_Titulo();
    }
    atualizaBotoes();
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    Database& db = DataBase();
    // A transaction is opened only when the window works for itself and none is running. Otherwise
    // commit and rollback belong to whoever started it, and the code below must do neither.
    const bool propria = !devolucao && !db.InTransaction();
    if (propria)
        db.StartTransaction();
    QList<double> gravadas;
    QList<double> instruidos;
    try {
        Query insere(&db);
        insere.SQL.setText(sql(kInsereInstrucao));
        Query relaciona(&db);
        relaciona.SQL.setText(sql(kRelacionaInstrucao));
        Query especie(&db);
        especie.SQL.setText(sql(kEspecieMora));
        Query titulo(&db);
        titulo.SQL.setText(sql(kTituloAltera));
        Query atualiza(&db);
        atualiza.SQL.setText(sql(kAtualizaTitulo));
        const qint64 uid = CodigoUsuarioBanco();
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next()) {
            const auto campo = [this](const char* nome) { return Q_Instrucao->FieldByName(QString::fromLatin1(nome)).Value(); };
            // The key is fetched before the insert because it is needed again, for the link to the
            // goods return and for undoing the row.
            const double chave = ProximaSequencia(QStringLiteral("korva_fin.sq_instrucao_titulo"));
            const QVariant conta = campo("SEQUENCIAL_CONTA_CORRENTE");
            insere.ParamByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
            insere.ParamByName(QStringLiteral("codigo_instrucao_cobranca")).setValue(campo("CODIGO_INSTRUCAO_COBRANCA"));
            insere.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(campo("SEQUENCIAL_TITULO_RECEBER"));
            insere.ParamByName(QStringLiteral("data")).setValue(Q_Instrucao->FieldByName(QStringLiteral("DATA")).AsDateTime().date());
            insere.ParamByName(QStringLiteral("usuario")).setValue(uid);
            insere.ParamByName(QStringLiteral("complemento")).setValue(campo("COMPLEMENTO"));
            insere.ParamByName(QStringLiteral("observacao")).setValue(campo("OBSERVACAO"));
            // Both null and 0 mean no account and are stored as null, so the reference does not
            // point to an account 0.
            insere.ParamByName(QStringLiteral("seq_conta_corrente"))
                .setValue(conta.isNull() || conta.toDouble() == 0 ? QVariant() : conta);
            insere.ExecSQL();
            // Noted right after the insert, so that a failure in any later statement still finds
            // this row among those to undo.
            gravadas.append(chave);
            // In goods-return mode the instruction is linked to the return and its title
            // remembered. The charges of the title are not touched, so the rest of the pass is
            // skipped.
            if (devolucao) {
                relaciona.ParamByName(QStringLiteral("id_devolucao_pedido"))
                    .setValue(F_DevolucaoMercadoria ? QVariant(F_DevolucaoMercadoria->idDevolucaoPedido()) : QVariant());
                relaciona.ParamByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
                relaciona.ExecSQL();
                instruidos.append(campo("SEQUENCIAL_TITULO_RECEBER").toDouble());
                continue;
            }
            const QVariant idEspecie = campo("ID_ESPECIE_COBRANCA");
            if (idEspecie.isNull() || idEspecie.toString().trimmed().isEmpty())
                continue;
            especie.Close();
            especie.ParamByName(QStringLiteral("id_especie_cobranca")).setValue(idEspecie.toString().trimmed().toDouble());
            especie.Open();
            if (especie.IsEmpty())
                continue;
            titulo.Close();
            titulo.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(campo("SEQUENCIAL_TITULO_RECEBER"));
            titulo.Open();
            if (titulo.IsEmpty())
                continue;
            // Fine and interest are recalculated only for a title of origin "D" that goes to a
            // "CO" species at a different bank. In all other cases recording the instruction is
            // enough.
            if (titulo.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("D")
                || especie.FieldByName(QStringLiteral("TIPO")).AsString() != QLatin1String("CO")
                || titulo.FieldByName(QStringLiteral("CODIGO_BANCO")).Value()
                       == especie.FieldByName(QStringLiteral("CODIGO_BANCO")).Value())
                continue;
            // A setting that cannot be read counts as an empty text. The comparison then fails and
            // the other formula applies, instead of the whole batch being stopped.
            const auto metodo = [](const char* coluna) {
                try {
                    return ValorConfig(QString::fromLatin1(coluna)).toString().toUpper();
                } catch (const std::exception&) {
                    return QString();
                }
            };
            const double valor = titulo.FieldByName(QStringLiteral("VALOR")).AsFloat();
            const double percentualMora = especie.FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
            const double multaEspecie = especie.FieldByName(QStringLiteral("MULTA")).AsFloat();
            // METODO_C works in opposite ways for the two charges: interest is then stored as the
            // bare rate, but the fine as an amount. For a title of 1000 with rate 0.1 and fine 2,
            // METODO_C gives interest 0.1 and fine 20; without it the interest is 1 and the fine
            // stays 2.
            const double mora = metodo("CALCULO_MORA") == QLatin1String("METODO_C") ? percentualMora : valor * percentualMora / 100;
            const double multa = metodo("CALCULO_MULTA") == QLatin1String("METODO_C") ? valor * multaEspecie / 100 : multaEspecie;
            atualiza.ParamByName(QStringLiteral("multa")).setValue(multa);
            atualiza.ParamByName(QStringLiteral("mora_diaria")).setValue(mora);
            atualiza.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(campo("SEQUENCIAL_TITULO_RECEBER"));
            atualiza.ExecSQL();
        }
        if (propria)
            db.Commit();
    } catch (...) {
        // A transaction begun elsewhere is left open here, so only the window's own one is rolled
        // back.
        if (propria && db.InTransaction())
            db.Rollback();
        // The caller's transaction goes on after the error window: a failed batch must not stay in it.
        if (devolucao)
            desfazInstrucoes(gravadas);
        throw;
    }
    // The titles are marked only after the whole batch has gone through, so a failed batch hides
    // none of them.
    for (double titulo : std::as_const(instruidos))
        InsereClausulaIn(5, titulo);
    // Keys add up over several confirmations, because the close check may have to undo all that
    // this window wrote.
    m_instrucoesGravadas.append(gravadas);
    Atualiza_Dados();
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    if (devolucao) {
        Q_Titulo->Close();
        // Titles just instructed disappear from the list. The condition is appended as text, so
        // the statement must end inside its WHERE clause, and it reads list 5 at each open.
        Q_Titulo->SQL.Add(QStringLiteral(
            "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)"));
        Q_Titulo->Open();
    } else {
        foca(Edit_Instrucao);
    }
    MessageDlg(s("Operação confirmada !"), DialogKind::Information, {DialogButton::Ok});
}

void TF_Instrucao_Titulo::Atualiza_Dados()
{
    // Reopening discards the cached rows, which have been stored by now, and brings back the dummy
    // row that has to be deleted again.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    Q_Instrucao->Delete();
    // In goods-return mode the code stays, since there it is derived from the return and not
    // typed.
    if (!devolucao)
        Edit_Instrucao->clear();
    Edit_Especie->clear();
    Lb_Instrucao->clear();
    Lb_Especie->clear();
    pnlContaCorrente->setVisible(false);
    EdtEmpresaLocal->clear();
    EdtContaCorrente->clear();
    for (QLabel* l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->clear();
    contaCorrenteSelecionada.limpaDados();
    // Set to zero before atualizaBotoes, which prints the total and disables both buttons for the
    // empty list.
    valor_total = 0;
    atualizaBotoes();
}

double TF_Instrucao_Titulo::Truncar(double valor)
{
    double inteiro = 0;
    const double f = std::modf(valor, &inteiro);
    // Despite the method's name, positive amounts are rounded half up. For 12.345 the fraction
    // becomes 34.5001, that is 34 cents and a rest of 0.5001, and the result is 12.35; 12.344
    // leaves 0.4001 and gives 12.34. The added 0.0001 lifts a half that binary storage holds
    // slightly too low. Negative amounts leave a negative rest, never reach the test and are cut
    // towards zero.
    const double a = f * 100 + 0.0001;
    double centavos = 0;
    const double resto = std::modf(a, &centavos);
    double r = inteiro + centavos / 100;
    if (std::floor(resto * 10) >= 5)
        r += 0.01;
    return r;
}

// ---- Closing ----

void TF_Instrucao_Titulo::closeEvent(QCloseEvent* event)
{
    if (devolucao) {
        bool fecha = true;
        // An exception must not leave a Qt event handler, so it is shown here. A check that could
        // not be completed keeps the window open.
        try {
            fecha = FormCloseDevolucao();
        } catch (...) {
            handleApplicationException(std::current_exception());
            fecha = false;
        }
        if (!fecha) {
            event->ignore();
            return;
        }
    }
    TF_Single_Form::closeEvent(event);
}

bool TF_Instrucao_Titulo::FormCloseDevolucao()
{
    if (!F_DevolucaoMercadoria)
        return true;
    using D = DevolucaoMercadoriaEstado;
    const int tipo = F_DevolucaoMercadoria->tipo();
    // The comparison applies only to a full return or rebilling of a single order whose
    // composition is not "O". Everything else closes without a question.
    if (F_DevolucaoMercadoria->pedidoAgrupado() != 0 || (tipo != D::Devolucao && tipo != D::Refaturamento)
        || F_DevolucaoMercadoria->escolha() != D::Integral || F_DevolucaoMercadoria->composicao() == QLatin1String("O"))
        return true;
    Query q(&DataBase());
    q.SQL.setText(sql(kVerificaInstrucao));
    q.ParamByName(QStringLiteral("codigo_instrucao_cobranca")).setValue(F_DevolucaoMercadoria->codigoInstrucaoIntegral());
    q.ParamByName(QStringLiteral("sequencial_pedido")).setValue(F_DevolucaoMercadoria->sequencialPedido());
    q.Open();
    const double soma = q.FieldByName(QStringLiteral("valor")).AsFloat();
    const double total = F_DevolucaoMercadoria->totais().TOTAL_DESCONTO;
    // Both sums are doubles, so differences under half a cent count as equal: 100.00 against
    // 100.004 passes, against 100.01 it does not.
    if (std::abs(soma - total) < 0.005)
        return true;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QString texto = s("Valor da Instrução (R$ ") + br.toString(soma, 'f', 2) + s(") não confere com o Valor Total da Devolução (R$ ")
                          + br.toString(total, 'f', 2) + s("). Deseja Continuar!");
    // Yes closes the window with the difference in place. No deletes this window's instructions
    // and keeps it open for another attempt.
    if (MessageDlg(texto, DialogKind::Information, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes)
        return true;
    // Only what this window wrote goes; older instructions of the order may already be at the bank.
    desfazInstrucoes(m_instrucoesGravadas);
    // Emptied so that a second closing does not try to delete the same keys again.
    m_instrucoesGravadas.clear();
    return false;
}

void TF_Instrucao_Titulo::desfazInstrucoes(const QList<double>& chaves)
{
    // Works in whatever transaction is open and neither commits nor rolls back. An empty list does
    // nothing.
    Query exclui(&DataBase());
    exclui.SQL.setText(sql(kExcluiInstrucao));
    Query desliga(&DataBase());
    desliga.SQL.setText(sql(kExcluiRelacao));
    for (double chave : chaves) {
        // The link to the goods return goes first, because it refers to the instruction deleted
        // after it.
        desliga.ParamByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
        desliga.ExecSQL();
        exclui.ParamByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
        exclui.ExecSQL();
    }
}
