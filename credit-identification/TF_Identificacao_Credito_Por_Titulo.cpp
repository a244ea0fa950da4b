/*
 * Finds a title to receive, loads it with its settlement values and shows them beside a cheque
 * page and a list of credits. A search sets the selected key, the row is reopened if that key is
 * another one, and the additions and discounts are worked out from the company's parameters into
 * member fields that feed the labels. The detail dialogs edit the same cached rows; posting one
 * resolves its account keys, and RecebeValores then copies the result back into the members.
 */
#include "credit-identification/LeituraBaixaTitulo.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"

#include "credit-identification/DistribuicaoBaixaTitulo.h"
#include "credit-identification/IdentificacaoPorTituloApoio.h"
#include "credit-identification/IdentificacaoPorTituloSql.h"
#include "credit-identification/RateioCreditos.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"
#include "framework/FormToolBar.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/search/CliqueTituloGrid.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridCell.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoPorTituloSql;
using namespace IdentificacaoPorTituloApoio;

// Set at the end of the constructor; being a QPointer, it turns null by itself when the window is
// destroyed.
QPointer<TF_Identificacao_Credito_Por_Titulo> F_Identificacao_Credito_Por_Titulo;

namespace {

// Lists the companies for which PERMISSAO_EMPRESA returns 1. The '09' mask pads the code to two
// digits after a blank for the sign, so code 7 gives a label starting with "( 07) ".
constexpr auto kEmpresa = R"(SELECT /*PRG # 6746*/ CODIGO_EMPRESA, RAZAO_SOCIAL,
       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO
  FROM KORVA_FIS.EMPRESA
 WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY RAZAO_SOCIAL)";

// The values are the positions of the entries in ComboBox1 and are also bound as the criterio
// parameter, so the enum, the combo entries and the search statement must change together.
enum CriterioTitulo { Chave = 0, NumeroTitulo = 1, CodigoBarras = 2 };

// These three arrays run in parallel: index i is the same slot in the message name, the column
// with the account number and the column with the account key. Index 2, for example, joins
// "desconto 1", CONTA_CD1 and CONTA_DESCONTO1.
const char* const kNomesConta[] = {"acréscimo 1", "acréscimo 2", "desconto 1", "desconto 2"};
const char* const kContasNumero[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kContasChave[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};

/// Dates the statement computes (a bound base date, the server's day) carry no declared type.
void datas(DataSet& q, std::initializer_list<const char*> campos)
{
    // FindField yields null for a column the statement does not return, and such names are
    // skipped.
    for (const char* c : campos)
        if (Field* f = q.FindField(QLatin1String(c))) {
            f->DataType = FieldType::Date;
            f->DisplayFormat = u"dd/mm/yyyy"_s;
        }
}

/// Placeholders and computed columns take their type from the rows read: whole amounts must not make
/// them integers.
void valoresDecimais(DataSet& q, std::initializer_list<const char*> campos, const QString& formato)
{
    // As in datas, absent columns are skipped. An empty format leaves the number without a money
    // mask, which is what the account columns pass.
    for (const char* c : campos)
        if (Field* f = q.FindField(QLatin1String(c))) {
            f->DataType = FieldType::Float;
            f->DisplayFormat = formato;
        }
}

} // namespace

TF_Identificacao_Credito_Por_Titulo::TF_Identificacao_Credito_Por_Titulo(TF_Identificacao_Credito& registro, QWidget* parent)
    : TF_Single_Form(parent), m_registro(registro)
{
    // Must come first: it creates the queries, buttons and data sources that the rest of the
    // constructor uses.
    CreateControls();
    Q_Empresa->Open();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox2->addItem(Q_Empresa->FieldByName(u"DESCRICAO"_s).AsString(),
                                   Q_Empresa->FieldByName(u"CODIGO_EMPRESA"_s).Value());
    // Keeps the statement text as CreateControls set it, apart from the query's own SQL.
    m_sqlDisponiveis = qryCreditoIndefinido->SQL.Text();
    // The search field starts empty and textChanged has not fired yet, so the two buttons are
    // disabled by hand here.
    b_baixar->setEnabled(false);
    b_baixardetalhe->setEnabled(false);
    // The dialogs are built after CreateControls because they bind to this window's data sources
    // in their own constructors; the cheque dialog, for one, takes DS_Cheque there.
    F_Identificacao_Credito_Por_Titulo_Detalhe = new TF_Identificacao_Credito_Por_Titulo_Detalhe(*this, this);
    F_Identificacao_Credito_Por_Cheque_Detalhe = new TF_Identificacao_Credito_Por_Cheque_Detalhe(*this, this);
    SpeedButton3->setEnabled(false);
    F_Identificacao_Credito_Por_Titulo = this;
}

TF_Identificacao_Credito_Por_Titulo::~TF_Identificacao_Credito_Por_Titulo()
{
    // The dialogs go first, since their controls are bound to the data sources deleted below. Left
    // to Qt, child objects would be destroyed in the base destructor, after the members of this
    // class and so after the queries in m_consultas.
    delete F_Identificacao_Credito_Por_Titulo_Detalhe;
    delete F_Identificacao_Credito_Por_Cheque_Detalhe;
    // The grids and sources go before the datasets they show.
    delete DBGrid1;
    delete DBGrid2;
    qDeleteAll(findChildren<DataSource*>(Qt::FindDirectChildrenOnly));
}

// The window owns the query through m_consultas; the returned pointer stays valid until the window
// is destroyed, and callers must not delete it. Growth of the container moves the owning pointers,
// not the Query objects.
Query* TF_Identificacao_Credito_Por_Titulo::novaConsulta(const QString& nome, const char* sql)
{
    auto& q = m_consultas.emplace_back(std::make_unique<Query>(&DataBase()));
    q->Name = nome;
    q->SQL.setText(QString::fromUtf8(sql));
    return q.get();
}

// Asked anew at each call, so a change of company in the register window takes effect at the next
// query. A value that is no number gives 0.
qint64 TF_Identificacao_Credito_Por_Titulo::EmpresaRegistro() const
{
    return m_registro.EmpresaSelecionada().toLongLong();
}

void TF_Identificacao_Credito_Por_Titulo::CreateControls()
{
    setCaption(u"Identificação de Crédito por Título / Cheque"_s);
    setObjectName(u"F_Identificacao_Credito_Por_Titulo"_s);
    resize(1100, 680);

    Q_Titulo = novaConsulta(u"Q_Titulo"_s, Sql::kTitulo);
    // With cached updates, a Post changes the local row and sends nothing to the database by
    // itself.
    Q_Titulo->CachedUpdates = true;
    // The field types are set again after every open.
    Q_Titulo->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO_DIA", "ACRESCIMO1",
                            "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "ACRESCIMOS", "DESCONTOS"},
                        u"##,###,##0.00"_s);
        valoresDecimais(q, {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "CONTA_CA1",
                            "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"},
                        {});
        datas(q, {"DATA_BASE", "DATA_DIA", "DATA_VENCIMENTO"});
    };
    // Makes each post of a title row, whoever starts it, pass through the account resolution
    // first.
    Q_Titulo->BeforePost = [this](DataSet&) { Q_TituloBeforePost(); };
    DS_Titulo = new DataSource(Q_Titulo, this);
    Q_Cheque_Selecionado = novaConsulta(u"Q_Cheque_Selecionado"_s, Sql::kCheque);
    Q_Cheque_Selecionado->CachedUpdates = true;
    Q_Cheque_Selecionado->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR", "VALOR_BAIXADO", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO_DIA",
                            "VALOR_ATUALIZADO", "VALOR_MORA", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                            "ACRESCIMOS", "DESCONTOS"},
                        u"##,###,###,##0.00"_s);
        valoresDecimais(q, {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "CONTA_CA1",
                            "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"},
                        {});
        datas(q, {"DATA", "DATA_DIA", "VENCIMENTO", "DATA_VENCIMENTO"});
    };
    Q_Cheque_Selecionado->BeforePost = [this](DataSet&) { Q_Cheque_SelecionadoBeforePost(); };
    DS_Cheque = new DataSource(Q_Cheque_Selecionado, this);
    qryCreditoIndefinido = novaConsulta(u"qryCreditoIndefinido"_s, Sql::kCreditosDisponiveis);
    qryCreditoIndefinido->AfterOpen = [](DataSet& q) { valoresDecimais(q, {"VALOR", "VALOR1"}, u",0.00"_s); };
    DS_CreditoIndefinido = new DataSource(qryCreditoIndefinido, this);
    qryCredito = novaConsulta(u"qryCredito"_s, Sql::kCreditosAlocados);
    qryCredito->CachedUpdates = true;
    qryCredito->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR_CREDITO", "VALOR", "VALOR_ABERTO", "TOTAL_VALOR_ABERTO"}, u",0.00"_s);
    };
    qryCredito->BeforePost = [this](DataSet&) { qryCreditoBeforePost(); };
    // The total follows posted rows; an amount still being typed is not counted until its row is
    // posted.
    qryCredito->AfterPost = [this](DataSet&) { AtualizaTotalCreditos(); };
    // Handles the current row before the cursor leaves it. Leaving the grid does not scroll the
    // dataset, so eventFilter makes the same call when the grid loses focus.
    qryCredito->BeforeScroll = [this](DataSet&) { postaAlocado(); };
    // A row typed into the grid as new is no credit: it is never kept.
    qryCredito->BeforeInsert = [](DataSet&) { Abort(); };
    DS_Credito = new DataSource(qryCredito, this);
    Q_ValidaConta = novaConsulta(u"Q_ValidaConta"_s, Sql::kValidaConta);
    Q_Parametros = novaConsulta(u"Q_Parametros"_s, Sql::kParametros);
    Q_Empresa = novaConsulta(u"Q_Empresa"_s, kEmpresa);
    Q_TotalIdentificado = novaConsulta(u"Q_TotalIdentificado"_s, Sql::kTotalIdentificado);
    Q_Identificado = novaConsulta(u"Q_Identificado"_s, Sql::kIdentificado);
    Q_Pendente = novaConsulta(u"Q_Pendente"_s, Sql::kPendente);

    SpeedButton3 = addToolButton(ToolBar1, FormGeneration::First, u"&Grava"_s, u"Grava os dados"_s);
    ToolBar1->arrange();

    PageControl1 = new PageControl;
    TabTitulo = PageControl1->addPage(u"Título"_s);
    TabCheque = PageControl1->addPage(u"Cheque"_s);
    auto* lt = new QVBoxLayout(TabTitulo);
    lt->addWidget(criaAbaTitulo());
    auto* lc = new QVBoxLayout(TabCheque);
    lc->addWidget(criaAbaCheque());
    // The pages keep a fixed height, and the credits area below takes the remaining space through
    // its stretch of 1.
    PageControl1->setFixedHeight(130);
    ClientLayout()->addWidget(PageControl1);
    ClientLayout()->addWidget(criaCreditos(), 1);

    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::SpeedButton3Click));
    // The signal fires for both pages, but the cheque page is the one with work to do when it
    // comes up.
    connect(PageControl1, &PageControl::Change, this, guarded([this] {
                if (PageControl1->ActivePage() == TabCheque)
                    TabChequeShow();
            }));
}

QWidget* TF_Identificacao_Credito_Por_Titulo::criaAbaTitulo()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    ComboBox1 = new QComboBox;
    ComboBox1->addItems({u"Chave"_s, u"Número Título"_s, u"Código Barras"_s});
    auto* criterio = new QLabel(u"&Critério"_s);
    criterio->setBuddy(ComboBox1);
    edPesquisa = new QLineEdit;
    edPesquisa->setFixedWidth(370);
    // Sends the field's key presses through eventFilter, which opens the title search on F3.
    edPesquisa->installEventFilter(this);
    b_titulos = new SpeedButton(u"..."_s);
    b_titulos->setFixedSize(24, 22);
    b_baixar = new SpeedButton(u"&Baixar"_s);
    b_baixar->setFixedSize(80, 24);
    b_baixardetalhe = new SpeedButton(u"Baixar(&Detalhes)"_s);
    b_baixardetalhe->setFixedSize(130, 24);
    auto* busca = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{criterio, ComboBox1, edPesquisa, b_titulos, b_baixar, b_baixardetalhe})
        busca->addWidget(c);
    busca->addStretch(1);
    g->addLayout(busca, 0, 0, 1, 7);
    criaValores(g, ValoresTitulo);

    // Both buttons follow the text, so neither can start a search for an empty value.
    connect(edPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
        b_baixar->setEnabled(!t.isEmpty());
        b_baixardetalhe->setEnabled(!t.isEmpty());
    });
    // editingFinished comes on Enter and on loss of focus, so leaving a filled field already looks
    // up the title without a button.
    connect(edPesquisa, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::edPesquisaExit));
    connect(b_titulos, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_titulosClick));
    connect(b_baixar, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixarClick));
    connect(b_baixardetalhe, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixardetalheClick));
    return w;
}

// Gives F3 to the search of the field that has the focus and swallows the key by returning true.
// Anything else, including the grid's loss of focus, goes on to the base class.
bool TF_Identificacao_Credito_Por_Titulo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edPesquisa) {
            guarded([this] { b_titulosClick(); })();
            return true;
        }
        if (watched == ePesqCheque) {
            guarded([this] { b_ChequeClick(); })();
            return true;
        }
        if (watched == Edit1) {
            guarded([this] { b_contaClick(); })();
            return true;
        }
    }
    // DBGrid2 is tested because the filter is already installed on the search field while the
    // controls are still being built, when the grid may not exist yet.
    if (DBGrid2 && watched == DBGrid2->View() && event->type() == QEvent::FocusOut)
        guarded([this] { postaAlocado(); })();
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_Identificacao_Credito_Por_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    ComboBox1->setCurrentIndex(Chave);
    PageControl1->setActivePage(TabTitulo);
    // Zero stands for no selection in both keys; AtualizaDadosTitulo also falls back to it when
    // the title row comes back empty.
    vTituloSelecionado = 0;
    vChequeSelecionado = 0;
}

void TF_Identificacao_Credito_Por_Titulo::closeEvent(QCloseEvent* event)
{
    qryCredito->Close();
    TF_Single_Form::closeEvent(event);
}

// ---- Title ----

void TF_Identificacao_Credito_Por_Titulo::b_titulosClick()
{
    // With the focus in the field, leaving it later fires editingFinished and loads the title.
    // Setting the text below does not fire that signal; it just enables the buttons.
    edPesquisa->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    // The combo index is passed counted from 1, so "Número Título", at index 1, goes as 2. A null
    // result means nothing was chosen and leaves the typed text alone.
    const QVariant escolhido =
        PesquisaGlobal2(this, proprio).Open(s(Sql::kPesquisaTitulo), ComboBox1->currentIndex() + 1, 2, 1, pgWordSearch);
    if (!escolhido.isNull())
        edPesquisa->setText(escolhido.toString());
}

// Turns the typed text into vTituloSelecionado. When nothing matches, Abort ends the running
// command after the message, so the callers do not go on to AtualizaDadosTitulo and the earlier
// selection stays as it was.
void TF_Identificacao_Credito_Por_Titulo::LocalizaTitulo()
{
    const int criterio = ComboBox1->currentIndex();
    const QString texto = edPesquisa->text();
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kLocalizaTitulo));
    q.ParamByName(u"criterio"_s).setAsInteger(criterio);
    // The text is converted to a number just for the key criterion; for a title number or a bar
    // code the parameter is bound as 0 and the text goes in numero.
    q.ParamByName(u"chave"_s).setAsFloat(criterio == Chave ? numeroDigitado(texto) : 0);
    q.ParamByName(u"numero"_s).setAsString(texto);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(u"Título não encontrado."_s, DialogKind::Error, {DialogButton::Ok});
        if (criterio == Chave)
            edPesquisa->setFocus();
        Abort();
    }
    vTituloSelecionado = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
}

// Loads the selected title and works out its values, but if the row is already open for that title
// it just redraws the labels. Values handed over by the detail dialog therefore survive another
// search for the same title.
void TF_Identificacao_Credito_Por_Titulo::AtualizaDadosTitulo()
{
    Query& t = *Q_Titulo;
    if (Query* const parametros = reabreSeOutro(t, "SEQUENCIAL_TITULO_RECEBER", "sequencial_titulo_receber", "data_base",
                                                vTituloSelecionado)) {
        Query& par = *parametros;
        // Computed before leValoresComuns, which may replace FData_Base with the date in the row;
        // the distribution uses the date chosen up to this point.
        const DistribuicaoBaixa d = DistribuiBaixaTitulo(ValoresDoTitulo(t), SlotsDosParametros(par), FData_Base);
        vTituloSelecionado = t.IsEmpty() ? 0 : t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
        leValoresComuns(t, "NUMERO_TITULO", "DATA_BASE");
        // Needs the valor_aberto that leValoresComuns has just read.
        valor_bruto = valor_aberto;
        acrescimo1 = t.IsEmpty() ? 0 : d.acrescimo1;
        acrescimo2 = t.IsEmpty() ? 0 : d.acrescimo2;
        desconto1 = t.IsEmpty() ? 0 : d.desconto1;
        desconto2 = t.IsEmpty() ? 0 : d.desconto2;
        // With a gross value of 1000, additions of 20 and 5 and discounts of 10 and 0, the net
        // value is 1000 + 20 + 5 - 10 - 0 = 1015.
        valor_liquido = valor_liquido_titulo = valor_bruto + acrescimo1 + acrescimo2 - desconto1 - desconto2;
        // A freshly loaded title has no account keys yet; RecebeValores fills them after the
        // dialog posts.
        conta_acrescimo1 = conta_acrescimo2 = conta_desconto1 = conta_desconto2 = 0;
        codigo_especie = t.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
    }
    mostraValores(ValoresTitulo);
}

// Puts the captions in grid row 1 and the boxes in row 2, below the search line in row 0. The
// order of the captions must match the indexes that mostraValores writes to.
void TF_Identificacao_Credito_Por_Titulo::criaValores(QGridLayout* g, QLabel* (&valores)[7])
{
    const char* rotulos[] = {"Número", "Vencimento", "Valor Aberto", "Valor Bruto", "Acréscimo", "Desconto", "Valor Líquido"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(s(rotulos[i])), 1, i);
        valores[i] = caixa(i < 2 ? 110 : 100);
        g->addWidget(valores[i], 2, i);
    }
    valores[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valores[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The result carries two answers: null says the row is already the selected one and nothing was
// reloaded, while a pointer says the row was reopened and gives the company's parameters for
// recalculating it. The pointer refers to the window's own query, so callers do not free it.
Query* TF_Identificacao_Credito_Por_Titulo::reabreSeOutro(Query& linha, const char* chave, const char* parametroChave,
                                                          const char* parametroData, double selecionado)
{
    // Compares the key alone, not the base date. To read the same row again for another date, the
    // query has to be closed beforehand.
    if (linha.Active() && !linha.IsEmpty() && linha.FieldByName(QLatin1String(chave)).AsFloat() == selecionado)
        return nullptr;
    linha.Close();
    linha.ParamByName(QLatin1String(parametroChave)).setAsFloat(selecionado);
    linha.ParamByName(QLatin1String(parametroData)).setAsDate(FData_Base);
    linha.Open();
    return &abreParametros();
}

// Reopened at each call, so the parameters belong to the company selected at that moment. A
// company without a parameter row is refused.
Query& TF_Identificacao_Credito_Por_Titulo::abreParametros()
{
    Query& par = *Q_Parametros;
    par.Close();
    par.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaRegistro());
    par.Open();
    if (par.IsEmpty())
        Recusa("Parâmetros Financeiros inexistente nesta empresa!");
    return par;
}

// Reads the values into the members that mostraValores and the settlement use. The number and base
// date columns are passed by name, so rows that name these two differently can share the rest.
void TF_Identificacao_Credito_Por_Titulo::leValoresComuns(const Query& q, const char* numero, const char* dataBase)
{
    const auto v = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); };
    numero_titulo = q.FieldByName(QLatin1String(numero)).AsString();
    vencimento = dia(q.FieldByName(u"DATA_VENCIMENTO"_s));
    valor = v("VALOR");
    valor_aberto = v("VALOR_ABERTO");
    datadia = dia(q.FieldByName(u"DATA_DIA"_s));
    // An empty row keeps the date the clerk chose.
    if (!q.IsEmpty())
        FData_Base = q.FieldByName(QLatin1String(dataBase)).AsDateTime().date();
    valorabertodia = v("VALOR_ABERTO_DIA");
}

// Writes the boxes in the caption order of criaValores. Both additions share one box and so do
// both discounts: 20 and 5 show as 25. An invalid due date leaves its box blank.
void TF_Identificacao_Credito_Por_Titulo::mostraValores(QLabel* const (&r)[7])
{
    r[0]->setText(numero_titulo);
    r[1]->setText(vencimento.isValid() ? vencimento.toString(u"dd/MM/yyyy"_s) : QString());
    // The "Valor Aberto" box takes the day's open value, not valor_aberto, from which the gross
    // value starts; the two boxes can therefore differ.
    r[2]->setText(dinheiro(valorabertodia));
    r[3]->setText(dinheiro(valor_bruto));
    r[4]->setText(dinheiro(acrescimo1 + acrescimo2));
    r[5]->setText(dinheiro(desconto1 + desconto2));
    r[6]->setText(dinheiro(valor_liquido));
}

void TF_Identificacao_Credito_Por_Titulo::edPesquisaExit()
{
    // Leaving the empty field is no search and must not bring up the message that the title was
    // not found.
    if (edPesquisa->text().isEmpty())
        return;
    LocalizaTitulo();
    AtualizaDadosTitulo();
    DBLookupComboBox2->setFocus();
}

// Does the same as leaving the field. If that has already loaded the title, the row is not read
// again.
void TF_Identificacao_Credito_Por_Titulo::b_baixarClick()
{
    edPesquisaExit();
}

// Searches again on its own, since the criterion may have changed after the text was entered. The
// dialog then gets the live Q_Titulo row, not a copy.
void TF_Identificacao_Credito_Por_Titulo::b_baixardetalheClick()
{
    LocalizaTitulo();
    AtualizaDadosTitulo();
    F_Identificacao_Credito_Por_Titulo_Detalhe->AlteraRegistro(*Q_Titulo);
}

// ---- Account resolution (the settlement dialogs' post) ----

void TF_Identificacao_Credito_Por_Titulo::resolveContas(Query& linha)
{
    for (int i = 0; i < 4; ++i) {
        const Field& numero = linha.FieldByName(QLatin1String(kContasNumero[i]));
        Field& codigo = linha.FieldByName(QLatin1String(kContasChave[i]));
        if (numero.IsNull() || numero.AsFloat() == 0) {
            codigo.Clear();
            continue;
        }
        Query& q = *Q_ValidaConta;
        // One query serves all four slots, so it is closed before new parameters are bound.
        q.Close();
        q.ParamByName(u"numero_conta"_s).setValue(numero.Value());
        q.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaRegistro());
        q.Open();
        // An account with child accounts is a grouping level and takes no postings; the message
        // names the slot, as in "A conta acréscimo 1 não é do último nível !".
        if (!q.IsEmpty() && q.FieldByName(u"POSSUI_FILHOS"_s).AsInteger() > 0)
            Recusa(u"A conta "_s + s(kNomesConta[i]) + u" não é do último nível !"_s);
        // A number of no account of the company leaves the slot without an account.
        if (q.IsEmpty())
            codigo.Clear();
        else
            codigo.setValue(q.FieldByName(u"CODIGO_CONTA_CONTABIL"_s).Value());
    }
}

// Takes over the values of a posted row, since posting is what settles the account keys read here.
// The flag picks which net value is kept, the cheque's or the title's, while valor_liquido holds
// the latest of either.
void TF_Identificacao_Credito_Por_Titulo::RecebeValores(const Query& linha, bool cheque)
{
    const auto v = [&linha](const char* nome) { return linha.FieldByName(QLatin1String(nome)).AsFloat(); };
    valor_bruto = v("VALOR_BRUTO");
    valor_liquido = v("VALOR_LIQUIDO");
    (cheque ? valor_liquido_cheque : valor_liquido_titulo) = valor_liquido;
    acrescimo1 = v("ACRESCIMO1");
    acrescimo2 = v("ACRESCIMO2");
    desconto1 = v("DESCONTO1");
    desconto2 = v("DESCONTO2");
    conta_acrescimo1 = v("CONTA_ACRESCIMO1");
    conta_acrescimo2 = v("CONTA_ACRESCIMO2");
    conta_desconto1 = v("CONTA_DESCONTO1");
    conta_desconto2 = v("CONTA_DESCONTO2");
}

// Finds the key by account number in the chart of the register's company, or of a company that has
// it listed as a branch in korva_fis.filial. The outer parentheses hold the two alternatives
// together as one condition.
QVariant TF_Identificacao_Credito_Por_Titulo::CodigoConta(const QVariant& numero) const
{
    const QString e = QString::number(EmpresaRegistro());
    return BuscaValor(u"KORVA_FIS.Conta_Contabil"_s, u"codigo_conta_contabil"_s, u"Conta"_s,
                      u"(    (codigo_empresa = "_s + e
                          + u")  OR (codigo_empresa IN (SELECT e.codigo_empresa"
                            "                           FROM korva_fis.filial e"
                            "                          WHERE e.codigo_empresa_filial = "_s
                          + e + u")))"_s,
                      numero);
}

void TF_Identificacao_Credito_Por_Titulo::Q_TituloBeforePost()
{
    Query& t = *Q_Titulo;
    // Goes before the totals, so accounts are checked before anything is added up.
    resolveContas(t);
    const auto v = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    // The two sums always come from the slots at the moment of posting: additions of 20 and 5
    // store 25 in ACRESCIMOS.
    t.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
    t.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
}

// Resolves the accounts alone; unlike the title's handler it leaves ACRESCIMOS and DESCONTOS
// untouched, and the cheque dialog fills those before it posts.
void TF_Identificacao_Credito_Por_Titulo::Q_Cheque_SelecionadoBeforePost()
{
    resolveContas(*Q_Cheque_Selecionado);
}
