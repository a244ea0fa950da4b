/*
 * Lets a user settle open receivable titles: it lists them, takes a write-off type, copies the
 * chosen titles into the work_recebimento table and passes them to the step that completes the
 * receipt. Titles reach Q_Titulo_Aberto either key by key through adicionaTitulo or by a period or
 * person search in b_executaClick. b_baixarClick checks type, titles and parameters, then goes to
 * baixaDireta for one title or baixaVarios for several, and both fill the work table through
 * insereWork. Searches append conditions to the sql_anterior copies, so those are taken once the
 * datasets exist. For a goods return, PreparaRecebimentoDevolucao must run before the window is
 * shown, because FormShow branches on devolucao.
 */
#include "receivables/TF_Recebimento_Titulo.h"

#include "framework/CampoCodigo.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/pgStyle.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/SavepointScope.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "platform/core/Centavos.h"
#include "receivables/RecebimentoTituloSql.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using namespace RecebimentoTituloSql;

// Points to the window constructed last. Being a QPointer, it turns null by itself when that
// window is destroyed; the destructor clears it earlier, and only when it still points to the
// window being destroyed.
QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

namespace {

// The values are compared with ComboBox1's current index, so their order must match the items
// added in CreateControls: Chave is item 0 and Representante is item 5.
enum Criterio { Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

// Literals are decoded as UTF-8 so that accented captions and messages come out right.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The label is created without a parent; it gets one when the layout it is added to is installed
// in a panel.
QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// Tells the types that settle a single title (D, F and N) from those that go through baixaVarios
// (B, C and V). An empty type also gives false, so b_baixarClick validates the type before it
// relies on this.
bool direta(const QString& tipo)
{
    return tipo == u"D" || tipo == u"F" || tipo == u"N";
}

double num(const Query& q, const char* campo)
{
    return q.FieldByName(QLatin1String(campo)).AsFloat();
}

} // namespace

// The order matters: the controls are bound to the datasets, the events are bound to the controls,
// and the statement copies need the datasets' initial SQL.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(u"F_Recebimento_Titulo"_s);
    CreateDatasets();
    CreateControls();
    CreateLiquidados();
    ligaEventos();
    // The base statements are kept because the searches and both receipt paths replace the
    // datasets' SQL with base plus condition. Without the copies, conditions would pile up from
    // one search to the next.
    sql_anterior_titulo = Q_Titulo_Aberto->SQL.Text();
    sql_anterior_cheque = Q_Cheque_Pre->SQL.Text();
    sql_anterior = Q_Recebimento_Titulo->SQL.Text();
    // The work table is the session's own (created with the connection): nothing to drop or create,
    // so an open transaction goes on and a second window never touches the first one's rows.
    F_Recebimento_Titulo = this;
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo()
{
    // The grids go first because they show datasets held by m_queries. That member is destroyed
    // when this body ends, while child widgets would live on until the QWidget base destructor.
    delete DBGrid3;
    DBGrid3 = nullptr;
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DBGrid2;
    DBGrid2 = nullptr;
    if (F_Recebimento_Titulo == this)
        F_Recebimento_Titulo = nullptr;
}

// Creates the queries, gives three of them their insert, modify and delete statements, and hangs
// on their events the rules that must hold whichever window edits them.
void TF_Recebimento_Titulo::CreateDatasets()
{
    const auto nova = [this](const char* nome, const char* sql) { return m_queries.nova(QLatin1String(nome), s(sql)); };
    const auto atualiza = [this](Query* q, const char* ins, const char* mod, const char* del) {
        return m_queries.atualizacao(*q, s(ins), s(mod), s(del));
    };
    Q_Local = nova("Q_Local", kLocal);
    Q_Empresa = nova("Q_Empresa", kEmpresa);
    Q_Titulo_Aberto = nova("Q_Titulo_Aberto", kTituloAberto);
    // Marking a title edits and posts its row. With cached updates that Post stays in memory, and
    // no update statements are attached to this query.
    Q_Titulo_Aberto->CachedUpdates = true;
    DS_Titulo_Aberto = new DataSource(Q_Titulo_Aberto, this);
    Q_Recebimento_Titulo = nova("Q_Recebimento_Titulo", kRecebimentoTitulo);
    Upd_Recebimento_Titulo = atualiza(Q_Recebimento_Titulo, kWorkInsert, kWorkModify, kWorkDelete);
    DS_Recebimento_Titulo = new DataSource(Q_Recebimento_Titulo, this);
    Q_Movimento = nova("Q_Movimento", kMovimento);
    Upd_Movimento = atualiza(Q_Movimento, kMovimentoInsert, kMovimentoModify, kMovimentoDelete);
    Q_Cheque_Pre = nova("Q_Cheque_Pre", kChequePre);
    UpdateSQL3 = atualiza(Q_Cheque_Pre, kChequeInsert, kChequeModify, kChequeDelete);
    DS_Cheque_Pre = new DataSource(Q_Cheque_Pre, this);
    Q_Parametros = nova("Q_Parametros", kParametros);

    // The amounts are looked up with FindField, so a column that is absent from the statement is
    // skipped. SELECIONADO is taken with FieldByName instead: a statement put in place of the base
    // one must return it.
    Q_Titulo_Aberto->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "ACRESCIMO1", "DESCONTO1"})
            if (Field* f = Q_Titulo_Aberto->FindField(QLatin1String(nome)))
                f->DisplayFormat = u"##,###,##0.00"_s;
        // The marks live in the window only.
        Q_Titulo_Aberto->FieldByName(u"SELECIONADO"_s).ProviderFlags = pfInWhere;
        b_detalhes->setEnabled(!Q_Titulo_Aberto->IsEmpty());
    };
    Q_Recebimento_Titulo->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR",
                                 "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"})
            if (Field* f = Q_Recebimento_Titulo->FindField(QLatin1String(nome)))
                f->DisplayFormat = u"##,###,##0.00"_s;
        // Joined columns are shown and typed in the dialogs, never written to the work table.
        for (int i = 0; i < Q_Recebimento_Titulo->FieldCount(); ++i) {
            // The split goes by position: columns 0 to 15 are written to the work table and those
            // from 16 on are display only. A column added or moved in kRecebimentoTitulo shifts
            // this border, so the number must follow the select list.
            Field& f = Q_Recebimento_Titulo->Fields(i);
            if (i >= 16)
                f.ProviderFlags = pfInWhere;
        }
    };
    // Runs on every Post of a receipt row, from insereWork or from a dialog, so the account codes
    // follow the account numbers in both cases.
    Q_Recebimento_Titulo->BeforePost = [this](DataSet&) { Q_Recebimento_TituloBeforePost(); };
    // A new bank movement takes the company of the current receipt row. With no receipt rows open
    // the field is left as it is.
    Q_Movimento->AfterInsert = [this](DataSet&) {
        if (Q_Recebimento_Titulo->Active() && !Q_Recebimento_Titulo->IsEmpty())
            Q_Movimento->FieldByName(u"codigo_empresa"_s).setValue(Q_Recebimento_Titulo->FieldByName(u"CODIGO_EMPRESA"_s).Value());
    };
    // Counted before the row is added, so the number holds the cheques that were already there and
    // excludes the new one.
    Q_Cheque_Pre->BeforeInsert = [this](DataSet&) { v_total_cheques_inserido = Q_Cheque_Pre->RecordCount(); };
    Q_Cheque_Pre->AfterInsert = [this](DataSet&) { Q_Cheque_PreAfterInsert(); };
    Q_Cheque_Pre->BeforePost = [this](DataSet&) { Q_Cheque_PreBeforePost(); };
    Q_Cheque_Pre->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
            if (Field* f = Q_Cheque_Pre->FindField(QLatin1String(nome)))
                f->DisplayFormat = u"##,###,##0.00"_s;
        // The view's names are shown only.
        for (const char* nome : {"CODIGO_ESPECIE", "DESCRICAO_ESPECIE", "EMPENHO", "CLIENTE", "BANCO"})
            if (Field* f = Q_Cheque_Pre->FindField(QLatin1String(nome)))
                f->ProviderFlags = pfInWhere;
    };
}

// Builds the filter panel, the two tabs and the grid of pending titles. The fields of the
// different criteria share one row, and mostraCriterio decides which of them are visible.
void TF_Recebimento_Titulo::CreateControls()
{
    setCaption(s("Liquidação de Títulos"));
    resize(1000, 620);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, s("&Detalhes"), s("Visualiza o título"), 80);
    b_detalhes->setEnabled(false);
    ToolBar1->arrange();

    auto* topo = new Panel(this);
    auto* grade = new QVBoxLayout(topo);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setSpacing(4);
    const auto legenda = [](const char* t) {
        QLabel* l = rotulo(s(t));
        l->setFixedWidth(70);
        return l;
    };
    auto* linha1 = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setFixedWidth(300);
    DBLookupComboBox3 = new QComboBox;
    DBLookupComboBox3->setFixedWidth(300);
    DataBase = new DateEdit;
    DataBase->setFixedWidth(100);
    linha1->addWidget(legenda("Local"));
    linha1->addWidget(DBLookupComboBox1);
    linha1->addSpacing(12);
    linha1->addWidget(rotulo(s("Empresa")));
    linha1->addWidget(DBLookupComboBox3);
    linha1->addSpacing(12);
    linha1->addWidget(rotulo(s("Data Base")));
    linha1->addWidget(DataBase);
    linha1->addStretch(1);
    grade->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    ComboBox1 = new QComboBox;
    // Keep these items in the order of the Criterio enum; the code tests the index, not the text.
    ComboBox1->addItems({s("Chave"), s("Número Título"), s("Cliente"), s("Período"), s("Código Barras"), s("Representante")});
    ComboBox1->setFixedWidth(150);
    Edit1 = novoCampoCodigo(110);
    Edit4 = new QLineEdit;
    Edit4->setFixedWidth(220);
    Edit2 = novoCampoCodigo(80);
    b_cliente = botaoDePesquisa(u"Pesquisa (F3)"_s);
    Label2 = rotulo(QString());
    Label2->setMinimumWidth(260);
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    Label_Mes = rotulo(s("Mês"));
    Edit_Mes = novoCampoCodigo(40);
    // Months run from 1 to 12, and 0 stands for no month filter.
    Edit_Mes->MaxValue = 12;
    b_executa = new SpeedButton(s("&Pesquisar"));
    b_executa->setFixedSize(90, 24);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit4)})
        w->setToolTip(s("Tecle insert para inserir um título"));
    linha2->addWidget(legenda("Critério"));
    linha2->addWidget(ComboBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, Edit2, b_cliente, Label2, DateEdit1, DateEdit2, Label_Mes,
                                                      Edit_Mes, b_executa})
        linha2->addWidget(w);
    linha2->addStretch(1);
    grade->addLayout(linha2);
    ClientLayout()->addWidget(topo);

    PageControl1 = new PageControl(this);
    TabSheet1 = PageControl1->addPage(s("Títulos Pendentes"));
    TabSheet2 = PageControl1->addPage(s("Títulos Liquidados"));
    auto* aberto = new QVBoxLayout(TabSheet1);
    aberto->setContentsMargins(4, 4, 4, 4);
    auto* tipo = new QHBoxLayout;
    Edit3 = novoCampoCodigo(60);
    b_tipobaixa = botaoDePesquisa(u"Pesquisa (F3)"_s);
    Label4 = rotulo(QString());
    Label4->setMinimumWidth(260);
    b_baixar = new SpeedButton(s("&Baixar"));
    b_baixar->setFixedSize(80, 24);
    // Stays disabled until Edit3Exit accepts a write-off type.
    b_baixar->setEnabled(false);
    tipo->addWidget(rotulo(s("Tipo Baixa")));
    tipo->addWidget(Edit3);
    tipo->addWidget(b_tipobaixa);
    tipo->addWidget(Label4);
    tipo->addWidget(b_baixar);
    tipo->addStretch(1);
    aberto->addLayout(tipo);

    DBGrid3 = new DBGrid(TabSheet1);
    // Takes the column specification by value and returns a read-only copy. The mark column is the
    // one not passed through it, so it can be ticked in the grid.
    const auto so = [](GridColumnSpec c) {
        c.readOnly = true;
        return c;
    };
    const QString valor = u"##,###,##0.00"_s;
    // The mark column starts hidden; Edit3Exit shows it when the chosen type accepts several
    // titles at once.
    DBGrid3->addColumns({
        {.field = u"SELECIONADO"_s, .caption = u" "_s, .width = 26, .alignment = Qt::AlignCenter, .visible = false,
         .checkBox = true},
        so({.field = u"CODIGO_EMPRESA"_s, .caption = s("Empresa"), .width = 60}),
        so({.field = u"SEQUENCIAL_TITULO_RECEBER"_s, .caption = s("Chave"), .width = 70}),
        so({.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60}),
        so({.field = u"NUMERO_TITULO"_s, .caption = s("Título"), .width = 100}),
        so({.field = u"DESCRICAO"_s, .caption = s("Favorecido"), .width = 230}),
        so({.field = u"DATA_VENCIMENTO"_s, .caption = s("Vencimento"), .width = 85, .displayFormat = u"dd/mm/yyyy"_s}),
        so({.field = u"VALOR"_s, .caption = s("Valor"), .width = 95, .displayFormat = valor, .alignment = Qt::AlignRight}),
        so({.field = u"VALOR_ABERTO"_s, .caption = s("Valor Aberto"), .width = 100, .displayFormat = valor,
            .alignment = Qt::AlignRight}),
        so({.field = u"VALOR_ATUALIZADO"_s, .caption = s("Valor Atualizado"), .width = 115, .displayFormat = valor,
            .alignment = Qt::AlignRight}),
    });
    DBGrid3->setDataSource(DS_Titulo_Aberto);
    aberto->addWidget(DBGrid3, 1);
    ClientLayout()->addWidget(PageControl1, 1);
}

// Handlers that can throw are wrapped in guarded, because an exception must not travel out of a
// slot into Qt's event loop.
void TF_Recebimento_Titulo::ligaEventos()
{
    // The activated signal comes from a user's choice and not from setCurrentIndex. Code that sets
    // the criterion itself, such as FormShow, therefore has to call ComboBox1Change too.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { ComboBox1Change(); }));
    connect(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) {
                // Local() reads the current row of Q_Local and not the combo box, so the dataset
                // has to follow the choice before DBLookupComboBox1CloseUp asks for it.
                Q_Local->Locate(u"CODIGO_EMPRESA"_s, DBLookupComboBox1->currentData());
                DBLookupComboBox1CloseUp();
            }));
    connect(DBLookupComboBox3, QOverload<int>::of(&QComboBox::activated), this,
            guarded([this](int) { Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, DBLookupComboBox3->currentData()); }));
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Recebimento_Titulo::Edit1Exit));
    connect(Edit4, &QLineEdit::editingFinished, this, guarded(this, &TF_Recebimento_Titulo::Edit4Exit));
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Recebimento_Titulo::Edit2Exit));
    // Leaving the month field runs the search again, so a new month takes effect without pressing
    // the button.
    connect(Edit_Mes, &QLineEdit::editingFinished, this, guarded(this, &TF_Recebimento_Titulo::b_executaClick));
    connect(Edit3, &QLineEdit::editingFinished, this, guarded([this] { Edit3Exit(); }));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_executaClick));
    connect(b_cliente, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_clienteClick));
    connect(b_tipobaixa, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_tipobaixaClick));
    connect(b_baixar, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_baixarClick));
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_detalhesClick));
    connect(DataBase, &DateEdit::editingFinished, this, guarded(this, &TF_Recebimento_Titulo::DataBaseExit));
    // A double click goes through the button, so it does nothing while the button is disabled.
    connect(DBGrid3, &DBGrid::DblClick, this, [this] {
        if (b_detalhes->isEnabled())
            b_detalhes->Click();
    });
    AtalhoPesquisaF3(Edit2, [this] { b_clienteClick(); });
    AtalhoPesquisaF3(Edit3, [this] { b_tipobaixaClick(); });
    // The Insert key adds the typed title without leaving the field. The shortcut is limited to
    // the widget, so each of the two fields answers only while it has the focus.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Edit1), Edit4}) {
        auto* insere = new QAction(s("Insere Títulos"), e);
        insere->setShortcut(QKeySequence(Qt::Key_Insert));
        insere->setShortcutContext(Qt::WidgetShortcut);
        e->addAction(insere);
        connect(insere, &QAction::triggered, this, guarded([this, e] {
                    e == Edit4 ? Edit4Exit() : Edit1Exit();
                    // An empty field makes the exit handlers return early, before they set the
                    // focus, so it is set here as well.
                    e->setFocus();
                }));
    }
    auto* executa = new QAction(s("Executa Consulta"), this);
    executa->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(executa);
    // F9 runs the search of the tab in front, and only if that tab's search button is visible.
    // With a key criterion b_executa is hidden and F9 does nothing on the pending tab.
    connect(executa, &QAction::triggered, this, guarded([this] {
                if (PageControl1->ActivePage() == TabSheet2) {
                    if (SpeedButton1->isVisible())
                        SpeedButton1Click();
                } else if (b_executa->isVisible()) {
                    b_executaClick();
                }
            }));
}

// The company name becomes the item text and the code its data, which posiciona looks up later.
// The loop leaves the dataset at its end, so a caller that needs a current row has to position it
// afterwards.
void TF_Recebimento_Titulo::preencheLista(QComboBox* lista, Query* q)
{
    lista->clear();
    for (q->First(); !q->Eof(); q->Next())
        lista->addItem(q->FieldByName(u"RAZAO_SOCIAL"_s).AsString(), q->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger());
}

// Moves dataset and combo box together so that they agree on the chosen company. If the code is
// not in the list both fall back to the first row; with an empty dataset neither is touched.
void TF_Recebimento_Titulo::posiciona(QComboBox* lista, Query* q, qint64 codigo)
{
    if (q->Locate(u"CODIGO_EMPRESA"_s, codigo)) {
        lista->setCurrentIndex(lista->findData(codigo));
    } else if (!q->IsEmpty()) {
        q->First();
        lista->setCurrentIndex(0);
    }
}

// Returns 0 when there is no current company. chaveTitulo reads 0 as "any company", so no choice
// means no filter there.
qint64 TF_Recebimento_Titulo::EmpresaEscolhida() const
{
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger() : 0;
}

// In goods-return mode the list can mix titles of several locals, so the focused title's own local
// counts. The result then changes as the cursor moves, and callers must stand on the right title
// before asking.
qint64 TF_Recebimento_Titulo::Local() const
{
    if (devolucao && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty())
        return Q_Titulo_Aberto->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger();
    return Q_Local->Active() && !Q_Local->IsEmpty() ? Q_Local->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger() : 0;
}

void TF_Recebimento_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    PageControl1->setActivePage(TabSheet1);
    // The company list is reopened at every showing, and preencheLista leaves it at the end, which
    // is why both branches below position it again.
    Q_Empresa->Close();
    Q_Empresa->Open();
    preencheLista(DBLookupComboBox3, Q_Empresa);
    // In goods-return mode the local, date, criterion and client were set by
    // PreparaRecebimentoDevolucao, so the search can run at once. Resetting them as the other
    // branch does would lose the client.
    if (devolucao) {
        posiciona(DBLookupComboBox3, Q_Empresa, 0);
        b_executaClick();
    } else {
        Q_Local->Close();
        Q_Local->Open();
        preencheLista(DBLookupComboBox1, Q_Local);
        posiciona(DBLookupComboBox1, Q_Local, EmpresaAtual().toLongLong());
        posiciona(DBLookupComboBox3, Q_Empresa, 0);
        DataBase->setDate(localClock().now().date());
        // Records the starting date, so that DataBaseExit reacts only to a real change.
        v_data_base = DataBase->Date();
        ComboBox1->setCurrentIndex(Chave);
        ComboBox1Change();
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    // Reads the current database user's permission to cancel a settlement. A null result, as for a
    // user without a value there, counts as 0.
    const QVariant cancelar = BuscaValor(u"KORVA_RH.FUNCIONARIO"_s, u"CANCELAR_LIQUIDACAO"_s, u"USERNAME"_s, QString(),
                                         UsuarioBanco());
    permite_cancelar = cancelar.isNull() ? 0 : cancelar.toInt();
    B_Imprime->setVisible(false);
    if (!devolucao)
        DataBase->setFocus();
}

// Derives the visibility of the fields from the selected criterion and then empties them, so that
// a value typed under one criterion cannot filter under another.
void TF_Recebimento_Titulo::mostraCriterio()
{
    const int c = ComboBox1->currentIndex();
    const bool pessoa = c == Cliente || c == Representante;
    const bool chave = c == Chave, numeroOuBarras = c == NumeroTitulo || c == CodigoBarras, periodo = c == Periodo;
    Edit1->setVisible(chave);
    Edit4->setVisible(numeroOuBarras);
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2})
        w->setVisible(periodo);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2, Edit_Mes, Label_Mes})
        w->setVisible(pessoa);
    // The key criteria search when their field is left, so the button is needed just for period,
    // client and representative.
    b_executa->setVisible(periodo || pessoa);
    Edit1->clear();
    Edit4->clear();
    Edit2->clear();
    Label2->clear();
    Edit_Mes->setValue(0);
}

// Starts over: the collected keys are dropped and the list is closed, because they belong to the
// previous criterion and Reativa_Sql would otherwise reopen the list on them.
void TF_Recebimento_Titulo::ComboBox1Change()
{
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->Close();
    b_detalhes->setEnabled(false);
    mostraCriterio();
}

// The condition is appended to the base statement as it stands, so it must begin with AND. The
// three parameters are set after the text is replaced, since they belong to the new statement.
void TF_Recebimento_Titulo::abreTitulos(const QString& condicao)
{
    Query& q = *Q_Titulo_Aberto;
    q.Close();
    q.SQL.setText(sql_anterior_titulo + condicao);
    q.ParamByName(u"EMPRESA"_s).setValue(EmpresaEscolhida());
    q.ParamByName(u"LOCAL"_s).setValue(Local());
    q.ParamByName(u"DATA_BASE"_s).setValue(DataBase->Date());
    q.Open();
}

// Adds one title to the list built key by key. A null key means that the lookup found nothing: the
// user is told, the focus goes back to the field and Abort leaves with the list unchanged.
void TF_Recebimento_Titulo::adicionaTitulo(const QVariant& chave, const QString& mensagem, QWidget* edit)
{
    if (chave.isNull()) {
        MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
        edit->setFocus();
        Abort();
    }
    // Keys come from the database, never from the typed text.
    const QString k = QString::number(chave.toLongLong());
    // Whole keys are compared, so 5 is not mistaken for part of 15. With "12,15" collected, 15
    // again changes nothing, while 20 gives "12,15,20".
    if (!clausula_in_titulo.split(u',', Qt::SkipEmptyParts).contains(k))
        clausula_in_titulo += (clausula_in_titulo.isEmpty() ? QString() : u","_s) + k;
    // The query is reopened with the whole collected list, so titles added earlier stay in the
    // grid.
    abreTitulos(u"AND SEQUENCIAL_TITULO_RECEBER IN ("_s + clausula_in_titulo + u")"_s);
    // The field is emptied for the next title. The exit handlers ignore an empty field, so leaving
    // it now does not start another lookup.
    if (auto* l = qobject_cast<QLineEdit*>(edit))
        l->clear();
    edit->setFocus();
}

namespace {
// Finds a title's key by one column, or returns a null QVariant. The column name goes into the SQL
// text, so it must be a literal of this code; the searched value is a parameter. Company 0 matches
// any company, but local has no such rule and is compared as given.
QVariant chaveTitulo(const char* coluna, const QVariant& valor, qint64 empresa, qint64 local, bool aberto)
{
    Query q(&DataBase());
    q.SQL.setText(u"SELECT /*PRG #4120*/ sequencial_titulo_receber FROM korva_fin.titulo_receber WHERE %1 = :valor "
                  "AND codigo_empresa = DECODE(:empresa, 0, codigo_empresa, :empresa) AND codigo_empresa_local = :local%2 "
                  "ORDER BY sequencial_titulo_receber"_s
                      .arg(QLatin1String(coluna), aberto ? u" AND data_baixa IS NULL"_s : QString()));
    q.ParamByName(u"valor"_s).setValue(valor);
    q.ParamByName(u"empresa"_s).setValue(empresa);
    q.ParamByName(u"local"_s).setValue(local);
    q.Open();
    // The rows are ordered by key, so when several titles share a number the lowest key wins: of
    // keys 40 and 52, the result is 40.
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}
} // namespace

void TF_Recebimento_Titulo::Edit1Exit()
{
    // A value of 0 means that nothing was typed, so passing through the field raises no message.
    if (ComboBox1->currentIndex() != Chave || Edit1->Value() == 0)
        return;
    adicionaTitulo(chaveTitulo("sequencial_titulo_receber", Edit1->Value(), EmpresaEscolhida(), Local(), true),
                   s("Título receber inexistente nesta empresa ou já liquidado !"), Edit1);
}

void TF_Recebimento_Titulo::Edit4Exit()
{
    // One field serves both the title number and the bar code. The bar code lookup passes false
    // for aberto, so it does not ask for an empty settlement date, and its message does not
    // mention settled titles.
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    if (ComboBox1->currentIndex() == NumeroTitulo)
        adicionaTitulo(chaveTitulo("numero_titulo", texto, EmpresaEscolhida(), Local(), true),
                       s("Título receber inexistente nesta empresa ou já liquidado!"), Edit4);
    else if (ComboBox1->currentIndex() == CodigoBarras)
        adicionaTitulo(chaveTitulo("numero_titulo_banco", texto, EmpresaEscolhida(), Local(), false),
                       s("Título receber inexistente nesta empresa!"), Edit4);
}

// Shows the name for the typed code and leaves the search to the button or the month field. An
// unknown code gives a null value, which empties the label.
void TF_Recebimento_Titulo::Edit2Exit()
{
    const bool cliente = ComboBox1->currentIndex() == Cliente;
    const QVariant nome = cliente ? BuscaValor(u"KORVA_FIN.CLIENTE"_s, u"razao_social"_s, u"codigo_cliente"_s, QString(), Edit2->Value())
                                  : BuscaValor(u"KORVA_FIN.REPRESENTANTE"_s, u"razao_social"_s, u"codigo_representante"_s,
                                               QString(), Edit2->Value());
    Label2->setText(nome.toString());
}

// Searches by period or by person. For the key criteria, or when no person code is given, the list
// is closed and stays closed.
void TF_Recebimento_Titulo::b_executaClick()
{
    Query& q = *Q_Titulo_Aberto;
    q.Close();
    // A goods return may bring its own statement, which replaces the base one here; the person
    // condition below is appended to either.
    QString sql = devolucao && !sql_titulo_devolucao.isEmpty() ? sql_titulo_devolucao : sql_anterior_titulo;
    const int c = ComboBox1->currentIndex();
    // Called after the SQL text is set in both branches, because the parameters to fill are those
    // of the new statement.
    const auto comuns = [&] {
        q.ParamByName(u"EMPRESA"_s).setValue(EmpresaEscolhida());
        // The chosen local in both modes (in goods-return mode 0 means every local).
        q.ParamByName(u"LOCAL"_s).setValue(Q_Local->Active() && !Q_Local->IsEmpty()
                                               ? Q_Local->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger()
                                               : 0);
        q.ParamByName(u"DATA_BASE"_s).setValue(DataBase->Date());
    };
    if (c == Periodo) {
        q.SQL.setText(sql + u" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) "_s);
        // Equal dates pass and give a one-day period. A reversed period clears the start date and
        // leaves through Abort, before the query is opened.
        if (DateEdit2->Date() < DateEdit1->Date()) {
            MessageDlg(s("Data Inicial não pode ser maior que Data Final !"), DialogKind::Error, {DialogButton::Ok});
            DateEdit1->setDate(QDate());
            DateEdit1->setFocus();
            Abort();
        }
        q.ParamByName(u"INICIAL"_s).setValue(DateEdit1->Date());
        q.ParamByName(u"FINAL"_s).setValue(DateEdit2->Date());
        comuns();
        q.Open();
    } else if ((c == Cliente || c == Representante) && Edit2->Value() != 0) {
        sql += c == Cliente ? u"AND CODIGO_CLIENTE = :codigo "_s : u"AND CODIGO_REPRESENTANTE = :codigo "_s;
        sql += u"AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) "_s;
        q.SQL.setText(sql);
        q.ParamByName(u"codigo"_s).setValue(Edit2->Value());
        // The month is sent as two digits to match TO_CHAR with 'MM': 3 becomes "03". With 0 it
        // becomes "00", which DECODE compares as a number with 0, so each title is matched with
        // its own month and no month is excluded.
        q.ParamByName(u"MES"_s).setAsString(QString::number(int(Edit_Mes->Value())).rightJustified(2, u'0'));
        comuns();
        q.Open();
    }
    PageControl1->setActivePage(TabSheet1);
}

// Offers clients or representatives according to the criterion, and a cancelled search leaves the
// typed code untouched.
void TF_Recebimento_Titulo::b_clienteClick()
{
    const bool cliente = ComboBox1->currentIndex() == Cliente;
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2& d = PesquisaGlobal2(this, proprio);
    const QVariant escolhido =
        d.Open(cliente ? s("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", nome_fantazia \"Fantasia\" "
                           "FROM KORVA_FIN.Cliente")
                       : s("SELECT razao_social \"Razão Social\", codigo_representante \"Código\", nome \"Fantasia\" "
                           "FROM KORVA_FIN.Representante"),
               2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit2->setValue(escolhido.toDouble());
    // Called by hand to refresh the name, as a value set by code does not raise editingFinished.
    Edit2Exit();
}

void TF_Recebimento_Titulo::DataBaseEnter()
{
    v_data_base = DataBase->Date();
}

void TF_Recebimento_Titulo::DataBaseExit()
{
    // The signal also comes when the field is left without a change, and an equal date must not
    // cost another query.
    if (DataBase->Date() == v_data_base)
        return;
    v_data_base = DataBase->Date();
    // With no list open there is nothing to refresh; the next search reads the date from the
    // field.
    if (Q_Titulo_Aberto->Active()) {
        Q_Titulo_Aberto->ParamByName(u"DATA_BASE"_s).setValue(DataBase->Date());
        Reativa_Sql();
    }
}

// Proposes the company whose code equals the chosen local's, or the first company when there is
// none.
void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp()
{
    posiciona(DBLookupComboBox3, Q_Empresa, Local());
}

// Refreshes the list after a receipt or a change of base date, keeping the current criterion.
void TF_Recebimento_Titulo::Reativa_Sql()
{
    Query& q = *Q_Titulo_Aberto;
    // Apart from the period criterion, the statement and its parameters are kept as the last
    // search left them and the query is just reopened. Without a DATA_BASE parameter no such
    // search is in place and nothing is done.
    if (ComboBox1->currentIndex() != Periodo) {
        if (q.SQL.Text().isEmpty() || !q.Params.FindParam(u"DATA_BASE"_s))
            return;
        const bool aberto = q.Active();
        q.Close();
        // A list that was closed is reopened only if collected keys or a person code say what it
        // should show.
        if (aberto || !clausula_in_titulo.isEmpty() || Edit2->Value() != 0)
            q.Open();
    } else {
        // The period search is rebuilt from the date fields, so it takes the dates, company and
        // local shown now rather than those of the last search.
        q.Close();
        q.SQL.setText(sql_anterior_titulo + u" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) "_s);
        q.ParamByName(u"INICIAL"_s).setValue(DateEdit1->Date());
        q.ParamByName(u"FINAL"_s).setValue(DateEdit2->Date());
        q.ParamByName(u"EMPRESA"_s).setValue(EmpresaEscolhida());
        q.ParamByName(u"LOCAL"_s).setValue(Local());
        q.ParamByName(u"DATA_BASE"_s).setValue(DataBase->Date());
        q.Open();
    }
    b_detalhes->setEnabled(PageControl1->ActivePage() == TabSheet1 && q.Active() && !q.IsEmpty());
}

// ---- Write-off type ----

void TF_Recebimento_Titulo::b_tipobaixaClick()
{
    // The search offers the receivable types of the six handled kinds that this user may use. A
    // code typed directly does not pass through here, so Edit3Exit applies its own tests.
    const QVariant escolhido = EscolhePesquisaGlobal(this, s("SELECT Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\", "
                          "DECODE(Tipo, 'D', 'A Vista', 'F', 'Desconto Folha', 'N', 'Cancelamento', 'B', 'Banco', "
                          "'C', 'Cheque Pré-Datado', 'V', 'Conversão', '') \"Tipo\" "
                          "FROM KORVA_FIN.Tipo_Baixa WHERE UPPER(Descricao) LIKE :WordSearch "
                          "AND Tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND RECEBER = 1 "
                          "AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(Codigo_Tipo_Baixa) = 1 ORDER BY 1"),
                                                     true, 2);
    if (escolhido.isNull())
        return;
    Edit3->setValue(escolhido.toDouble());
    Edit3Exit();
}

// Validates the typed code and prepares the window for its type; true means that v_tipo_baixa
// holds a type that b_baixarClick can act on.
bool TF_Recebimento_Titulo::Edit3Exit()
{
    // Cleared first, so that a blank or unknown code does not leave the previous type in force.
    v_tipo_baixa.clear();
    const double codigo = Edit3->Value();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    // The same condition guards both lookups, so the type is read under the same permission as its
    // description.
    const QString condicao = u"RECEBER = 1 and korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1"_s;
    const QString tabela = u"KORVA_FIN.TIPO_BAIXA"_s, chave = u"Codigo_Tipo_Baixa"_s;
    const QVariant descricao = BuscaValor(tabela, u"Descricao"_s, chave, condicao, codigo);
    Label4->setText(descricao.toString());
    if (descricao.isNull()) {
        // A type the user may not use is as good as unknown.
        b_baixar->setEnabled(false);
        return false;
    }
    v_tipo_baixa = BuscaValor(tabela, u"Tipo"_s, chave, condicao, codigo).toString();
    const bool varios = v_tipo_baixa == u"B" || v_tipo_baixa == u"C" || v_tipo_baixa == u"V";
    if (!direta(v_tipo_baixa) && !varios) {
        MessageDlg(s("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
                     "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."),
                   DialogKind::Information, {DialogButton::Ok});
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return false;
    }
    // A direct write-off takes the focused title only: the grid allows no marks then.
    if (GridColumn* c = DBGrid3->ColumnByField(u"SELECIONADO"_s))
        c->setVisible(varios);
    // Marks set under a type that accepts several titles are removed, or they would stay behind in
    // the hidden column. Marca works on the current row, hence the walk; the bookmark brings the
    // focus back to the user's title.
    if (!varios && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty()) {
        Query& t = *Q_Titulo_Aberto;
        const auto atual = t.GetBookmark();
        t.DisableControls();
        for (t.First(); !t.Eof(); t.Next())
            Marca(false);
        t.GotoBookmark(atual);
        t.EnableControls();
    }
    b_baixar->setEnabled(true);
    return true;
}

// Works on the current row of Q_Titulo_Aberto, so callers position it first. A row already in the
// wanted state is not edited again.
void TF_Recebimento_Titulo::Marca(bool marcado)
{
    Query& q = *Q_Titulo_Aberto;
    Field& f = q.FieldByName(u"SELECIONADO"_s);
    if ((f.AsInteger() != 0) == marcado)
        return;
    q.Edit();
    f.setAsInteger(marcado ? 1 : 0);
    q.Post();
}

// ---- Receipt ----

namespace {
/// The numbers of the marked titles a statement refuses, joined for a message; empty when none.
QString recusados(Query& q)
{
    // The query is opened here, so its parameters must be set before the call. The first column of
    // the statement has to be the title number.
    q.Open();
    QStringList numeros;
    for (; !q.Eof(); q.Next())
        numeros << q.Fields(0).AsString();
    return numeros.join(u", "_s);
}
} // namespace

bool TF_Recebimento_Titulo::verificaEspecie()
{
    // The leading :: is needed because inside this class DataBase is the date field, not the
    // function that gives the connection. The titles are not passed here: b_baixarClick puts their
    // keys under list 1 of the IN-clause table beforehand.
    Query q(&::DataBase());
    q.SQL.setText(s(kEspecieProibida));
    q.ParamByName(u"tipo"_s).setValue(Edit3->Value());
    const QString numeros = recusados(q);
    if (numeros.isEmpty())
        return true;
    MessageDlg(s("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") + numeros
                   + u"!"_s,
               DialogKind::Information, {DialogButton::Ok});
    return false;
}

// A title still in its approval flow (pending, awaiting or refused) is not final: it is not received.
// The database refuses it too, for a change made after this check.
bool TF_Recebimento_Titulo::verificaAprovacao()
{
    Query q(&::DataBase());
    q.SQL.setText(s(kTituloNaoAprovado));
    const QString numeros = recusados(q);
    if (numeros.isEmpty())
        return true;
    MessageDlg(s("O(s) título(s) ") + numeros
                   + s(" não está(ão) aprovado(s) (pendente, aguardando aprovação ou reprovado) e não pode(m) ser recebido(s)!"),
               DialogKind::Information, {DialogButton::Ok});
    return false;
}

// Loads the financial parameters that insereWork reads for its accounts and flags, so a receipt
// must not go on when this returns false. The company comes from Local(), which in goods-return
// mode depends on the focused title.
bool TF_Recebimento_Titulo::leParametros()
{
    Query& p = *Q_Parametros;
    p.Close();
    p.ParamByName(u"empresa"_s).setValue(Local());
    p.Open();
    if (!p.IsEmpty())
        return true;
    MessageDlg(s("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), DialogKind::Warning, {DialogButton::Ok});
    return false;
}

// Runs the checks in order, from type to titles to parameters, and stops at the first that fails.
// No receipt row is written before they have passed.
void TF_Recebimento_Titulo::b_baixarClick()
{
    if (Edit3->Value() == 0) {
        MessageDlg(s("Tipo de baixa inválida !"), DialogKind::Information, {DialogButton::Ok});
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    // The type is validated again at the click, so v_tipo_baixa matches the code now in the field
    // and the permission is tested at this moment.
    if (!Edit3Exit())
        return;
    Query& t = *Q_Titulo_Aberto;
    if (!t.Active() || t.IsEmpty())
        return;
    // Rows left by an earlier receipt would mix with this one: the conversion branch of
    // baixaVarios reads the whole table to count the clients.
    Query limpa(&::DataBase());
    limpa.SQL.setText(u"delete from work_recebimento"_s);
    limpa.ExecSQL();

    // The titles this receipt takes: the focused one for a direct write-off; else the marked ones, with
    // the focused one when a key criterion put it there or when none is marked. All of them are checked.
    const auto atual = t.GetBookmark();
    const int c = ComboBox1->currentIndex();
    const bool porChave = c == Chave || c == NumeroTitulo || c == CodigoBarras;
    const QVariant chaveAtual = t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value();
    // List 1 is emptied first, so that the checks see this receipt's titles and none from the
    // previous attempt.
    LimpaClausulaIn(1);
    // The marked titles are listed without the focused one, which is added once after the loop.
    // With 10 and 12 marked and the focus on 12, the loop inserts 10 and the later line inserts
    // 12.
    if (!direta(v_tipo_baixa)) {
        t.DisableControls();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"SELECIONADO"_s).AsInteger() != 0
                && t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value() != chaveAtual)
                InsereClausulaIn(1, t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat());
        t.GotoBookmark(atual);
        t.EnableControls();
    }
    InsereClausulaIn(1, chaveAtual.toDouble());
    if (!verificaEspecie() || !verificaAprovacao())
        return;
    // The parameters are read for the local of the focused title in goods-return mode, so the
    // cursor must be back on it.
    t.GotoBookmark(atual);
    if (!leParametros())
        return;
    // baixaVarios takes the marked titles when there are any. Marking the focused one makes sure
    // that a title just fetched by key goes along with those marked before.
    if (porChave && !direta(v_tipo_baixa))
        Marca(true);
    if (direta(v_tipo_baixa))
        baixaDireta();
    else
        baixaVarios();
    // The list is read again whether or not the dialog was confirmed, so settled titles drop out
    // and open values are up to date.
    Reativa_Sql();
}

// Writes one proposed receipt row for the focused title. Q_Recebimento_Titulo must be open and
// Q_Parametros must stand on its row, which leParametros ensures.
void TF_Recebimento_Titulo::insereWork()
{
    Query& t = *Q_Titulo_Aberto;
    Query& w = *Q_Recebimento_Titulo;
    Query& p = *Q_Parametros;
    const QDate base = DataBase->Date();
    const qint64 titulo = t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
    // The receipt is in the company's currency (the movement's, shown under the bank window's total);
    // a title indexed in another currency is proposed at the base date's quotation, and the receipt
    // row records that rate, so the title is settled by exactly what the window showed. A day without
    // quotation refuses the title before any row is written.
    Query indice(&::DataBase());
    indice.SQL.setText(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"_s);
    indice.ParamByName(u"titulo"_s).setValue(titulo);
    indice.Open();
    // A title without an index is taken to be in the national currency.
    const qint64 moedaTitulo = indice.Fields(0).IsNull() ? MoedaNacional() : indice.Fields(0).AsInteger();
    const qint64 moeda = MoedaDaEmpresa(Local());
    // The factor turns amounts of the title's currency into the company's. At 5.25, an open value
    // of 100.00 becomes a gross of 525.00.
    const double cotacao = FatorCotacao(moedaTitulo, moeda, base);
    w.Append();
    w.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(titulo);
    // baixaVarios filters its rows on this same value, so the two must stay equal.
    w.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(1);
    w.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).setValue(1);
    const auto poe = [&w](const char* campo, const QVariant& v) { w.FieldByName(QLatin1String(campo)).setValue(v); };
    // A full goods return is settled without money: the amounts are zero and no accounts are
    // proposed.
    if (devolucao && devolucao_integral) {
        for (const char* campo : {"VALOR_LIQUIDO", "VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            poe(campo, 0.0);
        for (const char* campo : {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"})
            poe(campo, QVariant());
    } else {
        // The open value is asked from the database for the base date rather than taken from the
        // grid row.
        Query aberto(&::DataBase());
        aberto.SQL.setText(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:titulo, :data) FROM DUAL"_s);
        aberto.ParamByName(u"titulo"_s).setValue(titulo);
        aberto.ParamByName(u"data"_s).setValue(base);
        aberto.Open();
        // The open value is VALOR less the abatement less what was received: the gross of the row.
        const double bruto = Centavos(aberto.Fields(0).AsFloat() * cotacao);
        poe("VALOR_BRUTO", bruto);
        for (const char* campo : {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"})
            poe(campo, p.FieldByName(QLatin1String(campo)).Value());
        const auto sim = [&p](const char* flag) { return p.FieldByName(QLatin1String(flag)).AsInteger() == 1; };
        double a1 = 0, a2 = 0, d1 = 0, d2 = 0;
        // Fine and late interest apply only to an overdue title. The parameter flags choose the
        // addition column: with a fine of 6.00 flagged for the first and interest of 1.50 for the
        // second, a1 is 6.00 and a2 is 1.50. An amount without a flag is not proposed.
        if (t.FieldByName(u"DIAS_ATRASO"_s).AsInteger() > 0) {
            const double multa = num(t, "VALOR_MULTA") * cotacao, mora = num(t, "VALOR_MORA") * cotacao;
            a1 += (sim("REC_ACRESCIMO1_MULTA") ? multa : 0) + (sim("REC_ACRESCIMO1_MORA") ? mora : 0);
            a2 += (sim("REC_ACRESCIMO2_MULTA") ? multa : 0) + (sim("REC_ACRESCIMO2_MORA") ? mora : 0);
        }
        const Field& dataDesconto = t.FieldByName(u"DATA_DESCONTO"_s);
        // The discount still holds on its last day. DESCONTO is a percentage of the gross already
        // converted, so it needs no factor of its own, unlike the fine and the interest.
        if (!dataDesconto.IsNull() && base <= dataDesconto.AsDateTime().date()) {
            const double desconto = num(t, "DESCONTO") / 100.0 * bruto;
            d1 += sim("REC_DESCONTO1_DESCONTO_ATE") ? desconto : 0;
            d2 += sim("REC_DESCONTO2_DESCONTO_ATE") ? desconto : 0;
        }
        // The abatement is already out of the open value: taking it off as a discount too left the
        // row's net short of what was owed by the abatement.
        // The amount columns hold cents: 3 % of 333,33 is a discount of 10,00, not 9,9999. The net is
        // the row's own gross, additions and discounts, so that what it books adds up; the updated
        // value used to be written as the net whatever the discounts the row carried.
        a1 = Centavos(a1);
        a2 = Centavos(a2);
        d1 = Centavos(d1);
        d2 = Centavos(d2);
        poe("ACRESCIMO1", a1);
        poe("ACRESCIMO2", a2);
        poe("DESCONTO1", d1);
        poe("DESCONTO2", d2);
        // For a gross of 333.33 with a discount of 10.00 and no additions, the net is 323.33. It
        // is computed from the rounded parts, so the row adds up to the cent.
        poe("VALOR_LIQUIDO", Centavos(bruto + a1 + a2 - d1 - d2));
    }
    poe("CODIGO_TIPO_BAIXA", Edit3->Value());
    poe("DATA", base);
    poe("MOEDA_RECEBIMENTO", moeda);
    // The rate is recorded only when the two currencies differ; a null says that no conversion
    // took place.
    poe("VALOR_COTACAO", moeda == moedaTitulo ? QVariant() : QVariant(cotacao));
    w.Post();
    // Sends the row to the work table and then empties the cache. The callers close this dataset
    // and read the rows back through a filtered statement, so the row has to be in the table by
    // now.
    w.ApplyUpdates();
    w.CommitUpdates();
}

void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost()
{
    Query& w = *Q_Recebimento_Titulo;
    // Each pair links an account number, as kept in the parameters and shown to the user, with the
    // account code that goes into the receipt.
    const std::pair<const char*, const char*> pares[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                                                         {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                                                         {"CONTA_CD1", "CONTA_DESCONTO1"},
                                                         {"CONTA_CD2", "CONTA_DESCONTO2"}};
    for (const auto& [numeroConta, codigo] : pares) {
        const Field& conta = w.FieldByName(QLatin1String(numeroConta));
        // Starts null for each pair, so an empty, zero or unknown account number clears the code
        // instead of leaving the one of an earlier number.
        QVariant achado;
        if (!conta.IsNull() && conta.AsFloat() != 0) {
            Query q(&::DataBase());
            q.SQL.setText(s(kContaContabil));
            q.ParamByName(u"conta"_s).setValue(conta.Value());
            q.ParamByName(u"empresa"_s).setValue(Local());
            q.Open();
            if (!q.IsEmpty())
                achado = q.Fields(0).Value();
        }
        w.FieldByName(QLatin1String(codigo)).setValue(achado);
    }
}

// Settles the focused title: writes its work row, lets the user complete it, and runs the final
// insert on confirmation.
void TF_Recebimento_Titulo::baixaDireta()
{
    Query& w = *Q_Recebimento_Titulo;
    const QString chave = QString::number(Q_Titulo_Aberto->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger());
    // Opened first on the plain statement to append the row, then again below, filtered by title,
    // so that the joined columns of the new row are loaded for the dialog.
    w.Close();
    w.SQL.setText(sql_anterior);
    w.UpdateObject = Upd_Recebimento_Titulo;
    w.Open();
    insereWork();
    w.Close();
    w.SQL.setText(sql_anterior + u" AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN ("_s + chave + u")"_s);
    w.Open();
    bool confirmado = false;
    // A handler set by the caller replaces the dialog and its result decides. Otherwise the dialog
    // signals confirmation by leaving 1 in its Tag.
    if (DetalheBaixaDireta) {
        confirmado = DetalheBaixaDireta();
    } else {
        TF_Recebimento_Titulo_Banco_Detalhe dialogo(*this, this);
        dialogo.AdrockDBDateTimeEdit1->setEnabled(true);
        dialogo.AlteraRegistro(w);
        confirmado = dialogo.Tag == 1;
    }
    if (confirmado) {
        // In goods-return mode the dialog posted to the cache only: the values are the dataset's.
        const QString oQue = s("o recebimento do título %1 (%2)")
                                 .arg(TitulosDaBaixa(), DisplayFormat::formatFloat(u"#,###,###,##0.00"_s,
                                                                                   num(w, "VALOR_LIQUIDO")));
        UnidadeDevolucao(oQue, [&w] {
            Query ins(&::DataBase());
            ins.SQL.setText(s(kFatura));
            // Each name is both a parameter of kFatura and a column of the work dataset, so a
            // change to either has to be made in this list too.
            for (const char* campo : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                                      "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA",
                                      "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "OBSERVACAO",
                                      "MOEDA_RECEBIMENTO", "VALOR_COTACAO"})
                ins.ParamByName(QLatin1String(campo)).setValue(w.FieldByName(QLatin1String(campo)).Value());
            ins.ExecSQL();
        });
    }
    w.Close();
    // The base statement is put back so that the title filter does not stay on the shared dataset.
    w.SQL.setText(sql_anterior);
}

// Settles one or more titles together: copies them to the work table, narrows the work dataset to
// them and opens the bank, cheque or conversion step for the type.
void TF_Recebimento_Titulo::baixaVarios()
{
    Query& t = *Q_Titulo_Aberto;
    Query& w = *Q_Recebimento_Titulo;
    double total = 0;
    QStringList chaves;
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->SQL.setText(sql_anterior_cheque);
    w.Close();
    w.SQL.setText(sql_anterior);
    w.UpdateObject = Upd_Recebimento_Titulo;
    w.Open();
    // Copies the focused title. The net is read back from the row just appended, so the total sums
    // the rounded values that were written: 323.33 and 100.00 give 423.33.
    const auto uma = [&] {
        insereWork();
        total += num(w, "VALOR_LIQUIDO");
        chaves << QString::number(t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger());
    };
    const auto atual = t.GetBookmark();
    bool marcado = false;
    // Looks for one mark and stops there. The cursor has moved by then, so it is restored before
    // the focused title is used.
    for (t.First(); !t.Eof() && !marcado; t.Next())
        marcado = t.FieldByName(u"SELECIONADO"_s).AsInteger() != 0;
    t.GotoBookmark(atual);
    if (!marcado) {
        uma();
    } else {
        t.DisableControls();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"SELECIONADO"_s).AsInteger() != 0) {
                uma();
                // The mark is removed once the title is copied, so a later receipt does not pick
                // it up again.
                Marca(false);
            }
        t.First();
        t.EnableControls();
    }
    w.Close();
    // Limits the dataset to the rows that insereWork has just written, by title key and by the
    // movement value it gives them.
    w.SQL.setText(sql_anterior + u" AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) "
                                 "AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN ("_s
                  + chaves.join(u',') + u")"_s);
    w.Open();
    // In each branch a handler set by the caller takes the place of the window. The total goes to
    // the bank window alone.
    if (v_tipo_baixa == u"B") {
        if (AbreBanco) {
            AbreBanco();
        } else {
            auto banco = CriaRecebimentoBanco(*this, total);
            banco->ShowModal();
        }
    } else if (v_tipo_baixa == u"C") {
        // The number is drawn before the cheque dataset is opened. Cheques inserted later take
        // their keys from the same sequence, so their keys are drawn after this one.
        Query seq(&::DataBase());
        seq.SQL.setText(u"select korva_fin.sq_cheque_pre.nextval sequence from dual"_s);
        seq.Open();
        Q_Cheque_Pre->ParamByName(u"ultima_sequence"_s).setValue(seq.Fields(0).Value());
        Q_Cheque_Pre->ParamByName(u"DATA"_s).setValue(DataBase->Date());
        Q_Cheque_Pre->Open();
        if (AbreCheque) {
            AbreCheque();
        } else {
            TF_Recebimento_Titulo_Cheque cheque(*this, this);
            cheque.operacao_cheque = u"N"_s;
            cheque.ShowModal();
        }
    } else if (v_tipo_baixa == u"V") {
        // A conversion is made for one client, so titles of two or more clients are refused. The
        // count covers the whole work table, which b_baixarClick emptied before this receipt.
        Query clientes(&::DataBase());
        clientes.SQL.setText(u"select distinct t.codigo_cliente from work_recebimento w, korva_fin.titulo_receber t"
                             " where t.sequencial_titulo_receber = w.sequencial_titulo_receber "_s);
        clientes.Open();
        if (clientes.RecordCount() > 1) {
            MessageDlg(s("ATENÇÃO: Os titulos devem ser do mesmo cliente !"), DialogKind::Error, {DialogButton::Ok});
        } else if (AbreConversao) {
            AbreConversao();
        } else {
            TF_Recebimento_Titulo_Conversao conversao(*this, this);
            conversao.Q_Titulo_Destino->Close();
            conversao.Q_Titulo_Destino->Open();
            conversao.ShowModal();
        }
    }
    w.Close();
    w.SQL.setText(sql_anterior);
}

// ---- Cheque dataset ----

void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert()
{
    // Fills in what a new cheque can take from the receipt: company, base date, key,
    // representative, bank account and kind of title.
    Query& c = *Q_Cheque_Pre;
    Query& w = *Q_Recebimento_Titulo;
    const auto poe = [&c](const char* campo, const QVariant& v) { c.FieldByName(QLatin1String(campo)).setValue(v); };
    poe("tipo_pessoa", u"F"_s);
    poe("codigo_empresa", Local());
    poe("codigo_empresa_local", Local());
    poe("numero_cobranca", 0);
    poe("data", DataBase->Date());
    poe("sequencial_cheque_pre", ProximaSequencia(u"korva_fin.sq_cheque_pre"_s));
    if (w.Active() && !w.IsEmpty())
        poe("codigo_representante", w.FieldByName(u"CODIGO_REPRESENTANTE"_s).Value());
    // The window that asks for the cheques may supply the bank account. If it has none, the new
    // row is cancelled before Abort leaves, so no half-filled cheque stays open for editing.
    if (ContaCheque) {
        const QVariant conta = ContaCheque();
        if (conta.isNull()) {
            MessageDlg(s("Número de Conta Corrente Inválido !"), DialogKind::Error, {DialogButton::Ok});
            if (FocaContaCheque)
                FocaContaCheque();
            c.Cancel();
            c.CancelUpdates();
            Abort();
        }
        poe("sequencial_conta_corrente", conta);
    }
    // The default kind comes from the parameters of the cheque's company, which is why
    // codigo_empresa is filled in first. If none is configured, both fields stay empty.
    Query e(&::DataBase());
    e.SQL.setText(u"SELECT e.codigo_especie, e.descricao FROM korva_fin.parametros p, korva_fin.especie_titulo e "
                  "WHERE e.sequencial_especie_titulo = p.sequencial_especie_cheque AND p.codigo_empresa = :empresa"_s);
    e.ParamByName(u"empresa"_s).setValue(c.FieldByName(u"codigo_empresa"_s).Value());
    e.Open();
    if (!e.IsEmpty()) {
        poe("CODIGO_ESPECIE", e.Fields(0).Value());
        poe("descricao_especie", e.Fields(1).Value());
    }
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost()
{
    Query& c = *Q_Cheque_Pre;
    // A cheque is only a cheque with its bank, number, good-for date and an amount.
    const auto recusa = [](const char* mensagem) {
        MessageDlg(s(mensagem), DialogKind::Error, {DialogButton::Ok});
        Abort();
    };
    // Trimmed, so that a field of blanks counts as empty.
    if (c.FieldByName(u"CODIGO_BANCO"_s).AsString().trimmed().isEmpty())
        recusa("Informe o banco do cheque !");
    if (c.FieldByName(u"NUMERO_CHEQUE"_s).AsString().trimmed().isEmpty())
        recusa("Informe o número do cheque !");
    if (c.FieldByName(u"VENCIMENTO"_s).IsNull())
        recusa("Informe a data de vencimento (bom para) do cheque !");
    // Compared in cents: 0.004 rounds to 0.00 and is refused like a zero.
    if (Centavos(c.FieldByName(u"VALOR"_s).AsFloat()) <= 0)
        recusa("O valor do cheque deve ser maior que zero !");
    // The user types codes and the table holds keys. An agency code is looked up together with its
    // bank, and an unknown pair leaves the agency key null without refusing the cheque.
    Query a(&::DataBase());
    a.SQL.setText(u"SELECT sequencial_agencia FROM korva_fin.agencia WHERE codigo_agencia = :agencia AND codigo_banco = :banco"_s);
    a.ParamByName(u"agencia"_s).setValue(c.FieldByName(u"codigo_agencia"_s).Value());
    a.ParamByName(u"banco"_s).setValue(c.FieldByName(u"codigo_banco"_s).Value());
    a.Open();
    c.FieldByName(u"sequencial_agencia"_s).setValue(a.IsEmpty() ? QVariant() : a.Fields(0).Value());
    c.FieldByName(u"sequencial_especie_titulo"_s)
        .setValue(BuscaValor(u"KORVA_FIN.ESPECIE_TITULO"_s, u"sequencial_especie_titulo"_s, u"Codigo_Especie"_s, QString(),
                             c.FieldByName(u"CODIGO_ESPECIE"_s).Value()));
}

void TF_Recebimento_Titulo::b_detalhesClick()
{
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    VisualizaTituloReceber(Q_Titulo_Aberto->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat());
}

// Runs one write of a receipt so that, in goods-return mode, a failure undoes just that write and
// leaves the earlier receipts in place. Outside that mode the action runs directly, with no
// savepoint.
void TF_Recebimento_Titulo::UnidadeDevolucao(const QString& oQue, const std::function<void()>& acao)
{
    if (!devolucao) {
        acao();
        return;
    }
    // Decided before: the savepoint lives only while the statements run, never while someone answers.
    std::optional<SavepointScope> unidade(std::in_place, ::DataBase());
    try {
        acao();
        unidade->Commit();
    } catch (const SilentAbort&) {
        // A silent abort goes on to the caller without the failure message; the scope, not
        // committed, ends as the exception leaves.
        throw;
    } catch (...) {
        // The scope is ended before the message is shown, so the savepoint is not held open while
        // the user reads it.
        unidade.reset();
        MessageDlg(s("Falha na gravação: foi desfeito %1. Os recebimentos já gravados nesta devolução continuam gravados.")
                       .arg(oQue),
                   DialogKind::Warning, {DialogButton::Ok});
        // Passed on after the message, so the caller does not carry on as if the receipt had been
        // written.
        throw;
    }
    // Reached only after a successful commit, so the list names just the receipts that were
    // written.
    gravados_devolucao << oQue;
}

// Joins the title numbers of the current work rows, as in "101, 102", and gives an empty text when
// the dataset is closed.
QString TF_Recebimento_Titulo::TitulosDaBaixa()
{
    Query& w = *Q_Recebimento_Titulo;
    QStringList numeros;
    if (!w.Active())
        return {};
    const auto marca = w.GetBookmark();
    w.DisableControls();
    for (w.First(); !w.Eof(); w.Next())
        numeros << w.FieldByName(u"NUMERO_TITULO"_s).AsString();
    // The cursor goes back to where it was, because baixaDireta reads its amounts from the current
    // row around this call.
    if (w.BookmarkValid(marca))
        w.GotoBookmark(marca);
    w.EnableControls();
    return numeros.join(u", "_s);
}

// Sets the window up for a goods return: client, local and date are fixed here, and FormShow then
// runs the search without further input.
void PreparaRecebimentoDevolucao(TF_Recebimento_Titulo& janela, double cliente, const QString& nomeCliente, bool integral,
                                 const QString& sqlTitulos)
{
    janela.devolucao = true;
    janela.devolucao_integral = integral;
    janela.sql_titulo_devolucao = sqlTitulos;
    janela.Q_Local->Close();
    // The local list borrows the company statement, so that the row with code 0, selected below,
    // can be found in it.
    janela.Q_Local->SQL.setText(janela.Q_Empresa->SQL.Text());
    janela.Q_Local->Open();
    janela.DBLookupComboBox1->clear();
    for (janela.Q_Local->First(); !janela.Q_Local->Eof(); janela.Q_Local->Next())
        janela.DBLookupComboBox1->addItem(janela.Q_Local->FieldByName(u"RAZAO_SOCIAL"_s).AsString(),
                                          janela.Q_Local->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger());
    janela.Q_Local->Locate(u"CODIGO_EMPRESA"_s, 0);
    janela.DBLookupComboBox1->setCurrentIndex(janela.DBLookupComboBox1->findData(0));
    janela.DataBase->setDate(localClock().now().date());
    // The order matters: ComboBox1Change empties the person fields, so the client's code and name
    // have to be set after it.
    janela.ComboBox1->setCurrentIndex(Cliente);
    janela.ComboBox1Change();
    janela.Edit2->setValue(cliente);
    janela.Label2->setText(nomeCliente);
    // The filters are locked, so the list stays on the client whose goods are being returned.
    for (QWidget* w : std::initializer_list<QWidget*>{janela.DBLookupComboBox1, janela.DBLookupComboBox3, janela.DataBase,
                                                      janela.ComboBox1, janela.Edit2, janela.Edit_Mes, janela.b_cliente})
        w->setEnabled(false);
}
