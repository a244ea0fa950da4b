/*
 * Searches settled transactions by account, period, local and company, and decides for the current
 * row which cancellations the user may start. Q_Transacao drives the window: b_executaClick binds
 * the filters and opens it, its AfterOpen fills the totals, and AplicaRegraBotoes sets the buttons
 * on opening and again on scrolling. The search uses v_sequencial_conta_corrente, which
 * edtContaExit resolves from the number in edtConta, so code that changes edtConta must call it.
 * FormShow loads companies, settings, account and the right v_cancelar before it runs the first
 * search.
 */
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"

#include "framework/CampoCodigo.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "framework/search/CliqueTituloGrid.h"
#include "host/LibraryGlobals.h"
#include "liquidation/CancelamentoLiquidacaoApoio.h"
#include "liquidation/CancelamentoLiquidacaoSql.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/LiquidacaoTituloSql.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "liquidation/SeletorEmpresas.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using CancelamentoLiquidacaoApoio::consulta;

// Set by the constructor to the newest form. As a QPointer it turns null by itself if the form is
// deleted, so users have to test it before use.
QPointer<TF_Cancelamento_Liquidacao_Titulo> F_Cancelamento_Liquidacao_Titulo;

namespace {

const QString kFormatoValor = u"##,###,##0.00"_s;

QLabel* rotulo(const QString& texto, QWidget* companheiro = nullptr)
{
    auto* l = new QLabel(texto);
    if (companheiro)
        l->setBuddy(companheiro);
    return l;
}

QString formata(double valor)
{
    return DisplayFormat::formatFloat(kFormatoValor, valor);
}

} // namespace

TF_Cancelamento_Liquidacao_Titulo::TF_Cancelamento_Liquidacao_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(u"F_Cancelamento_Liquidacao_Titulo"_s);
    setCaption(u"Cancelamento de Liquidação de Título"_s);
    // The order matters: the grid made in CreateControls is bound to DS_Transacao, and ligaEventos
    // connects widgets that must exist by then. The dataset handlers touch buttons and labels too,
    // but they run only once the query is opened or closed.
    CreateDatasets();
    CreateControls();
    ligaEventos();
    F_Cancelamento_Liquidacao_Titulo = this;
}

TF_Cancelamento_Liquidacao_Titulo::~TF_Cancelamento_Liquidacao_Titulo()
{
    // The grid reads the list while it goes: it goes first.
    delete grdMovimento;
    grdMovimento = nullptr;
    // A second form may have registered itself in the meantime; its pointer must survive the end
    // of this one.
    if (F_Cancelamento_Liquidacao_Titulo == this)
        F_Cancelamento_Liquidacao_Titulo = nullptr;
}

void TF_Cancelamento_Liquidacao_Titulo::CreateDatasets()
{
    Q_Local = m_queries.nova(u"Q_Local"_s, LiquidacaoTituloSql::Local());
    Q_Empresa = m_queries.nova(u"Q_Empresa"_s, LiquidacaoTituloSql::Empresa());
    Q_Transacao = m_queries.nova(u"Q_Transacao"_s, CancelamentoLiquidacaoSql::Transacao());
    DS_Transacao = new DataSource(Q_Transacao, this);
    Q_Transacao->AfterOpen = [this](DataSet&) { Q_TransacaoAfterOpen(); };
    Q_Transacao->AfterClose = [this](DataSet&) { Q_TransacaoAfterClose(); };
    // The rule depends on fields of the current row, so it is applied again whenever the cursor
    // moves.
    Q_Transacao->AfterScroll = [this](DataSet&) { AplicaRegraBotoes(); };
}

void TF_Cancelamento_Liquidacao_Titulo::CreateControls()
{
    resize(1100, 640);
    B_Reabertura = addToolButton(ToolBar1, FormGeneration::First, u"Reabertura de Caixa"_s, u"Reabertura de Caixa"_s, 150);
    ToolBar1->arrange();

    auto* filtros = new Panel(this);
    auto* grade = new QVBoxLayout(filtros);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setSpacing(4);

    // DBLookupComboBox1 becomes the "Local" list and DBLookupComboBox3 the "Empresa" list; the
    // order of the arguments decides which is which.
    auto* linha1 = SeletorEmpresas::CriaLinha(DBLookupComboBox1, DBLookupComboBox3, 320, 60);
    linha1->addStretch(1);
    grade->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    CheckBoxCaixa = new QCheckBox(u"Caixa Recebedor"_s);
    CheckBoxCaixa->setChecked(true);
    CheckBoxRetorno = new QCheckBox(u"Retorno Bancário"_s);
    edtConta = novoCampoCodigo(90);
    edtConta->setToolTip(u"Conta (F3 para pesquisar)"_s);
    b_conta = new SpeedButton(u"..."_s);
    b_conta->setFixedSize(24, 22);
    b_conta->setHint(u"Pesquisar (F3)"_s);
    lblNomeConta = rotulo(u"Nenhum"_s);
    lblNomeConta->setMinimumWidth(220);
    lblBanco = rotulo(u"-"_s);
    lblBanco->setMinimumWidth(160);
    lblAgencia = rotulo(u"-"_s);
    lblAgencia->setMinimumWidth(160);
    linha2->addWidget(CheckBoxCaixa);
    linha2->addWidget(CheckBoxRetorno);
    linha2->addSpacing(12);
    linha2->addWidget(edtConta);
    linha2->addWidget(b_conta);
    linha2->addWidget(lblNomeConta);
    linha2->addWidget(rotulo(u"Banco"_s));
    linha2->addWidget(lblBanco);
    linha2->addWidget(rotulo(u"Agência"_s));
    linha2->addWidget(lblAgencia);
    linha2->addStretch(1);
    grade->addLayout(linha2);

    auto* linha3 = new QHBoxLayout;
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    DateEdit2->setToolTip(u"F9 pesquisa"_s);
    b_executa = new SpeedButton(u"&Pesquisar"_s);
    b_executa->setFixedSize(90, 24);
    auto* lPeriodo = rotulo(u"Período"_s, DateEdit1);
    lPeriodo->setFixedWidth(60);
    linha3->addWidget(lPeriodo);
    linha3->addWidget(DateEdit1);
    linha3->addWidget(rotulo(u"a"_s));
    linha3->addWidget(DateEdit2);
    linha3->addWidget(b_executa);
    linha3->addSpacing(24);
    auto* obs = rotulo(u"* Obs: O Cancelamento é por Transação e NÃO por Título"_s);
    obs->setStyleSheet(u"color: red; font-weight: bold"_s);
    linha3->addWidget(obs);
    linha3->addStretch(1);
    grade->addLayout(linha3);
    ClientLayout()->addWidget(filtros);

    auto* meio = new QHBoxLayout;
    meio->setContentsMargins(8, 0, 8, 0);
    auto* lista = new QVBoxLayout;
    lista->addWidget(rotulo(u" Movimento "_s));
    grdMovimento = new DBGrid(this);
    const QString data = u"dd/mm/yyyy"_s;
    grdMovimento->addColumns({
        {.field = u"DATA_BAIXA"_s, .caption = u"Data"_s, .width = 85, .displayFormat = data},
        {.field = u"ID_TRANSACAO_LIQUIDACAO"_s, .caption = u"Código Transação"_s, .width = 130},
        {.field = u"DATA"_s, .caption = u"Data Transação"_s, .width = 110, .displayFormat = data},
        {.field = u"USUARIO"_s, .caption = u"Usuário"_s, .width = 120},
        {.field = u"TOTAL_LIQUIDO"_s, .caption = u"Total Líquido"_s, .width = 110, .displayFormat = kFormatoValor},
        {.field = u"TOTAL_BRUTO"_s, .caption = u"Total Bruto"_s, .width = 110, .displayFormat = kFormatoValor},
        {.field = u"QUANTIDADE"_s, .caption = u"Quantidade"_s, .width = 80},
    });
    grdMovimento->setReadOnly(true);
    grdMovimento->setRowSelect(true);
    grdMovimento->setDataSource(DS_Transacao);
    // Blue marks rows whose ID_CAIXA_FECHAMENTO is null, black the others; it is the same test
    // that AplicaRegraBotoes uses to allow a cancellation. The focused selected cell turns white
    // and returns early, so that neither colour replaces it.
    grdMovimento->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        if (cell.selected && cell.focused) {
            style.foreground = Qt::white;
            return;
        }
        style.foreground = cell.value(u"ID_CAIXA_FECHAMENTO"_s).isNull() ? QColor(Qt::blue) : QColor(Qt::black);
    };
    lista->addWidget(grdMovimento, 1);

    auto* totais = new QHBoxLayout;
    totais->addWidget(rotulo(u"Totais"_s));
    totais->addStretch(1);
    // Takes the label pointer by reference, so the member passed in (lblTotalLiquido and the like)
    // ends up pointing at the new label, which Q_TransacaoAfterOpen later fills.
    const auto total = [totais](const QString& legenda, QLabel*& valor) {
        totais->addWidget(rotulo(legenda));
        valor = rotulo(u"0,00"_s);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(110);
        QFont f = valor->font();
        f.setBold(true);
        valor->setFont(f);
        totais->addWidget(valor);
        totais->addSpacing(12);
    };
    total(u"Líquido"_s, lblTotalLiquido);
    total(u"Bruto"_s, lblTotalBruto);
    total(u"Quantidade"_s, lblQuantidade);
    // The lambda starts each total at "0,00"; the quantity is a count and is shown without
    // decimals.
    lblQuantidade->setText(u"0"_s);
    lista->addLayout(totais);
    meio->addLayout(lista, 1);

    auto* botoes = new QVBoxLayout;
    B_Cancelar_Parcial = new SpeedButton(QString());
    B_Cancelar_Integral = new SpeedButton(QString());
    B_Detalhe = new SpeedButton(u"&Detalhe"_s);
    B_Detalhe->setHint(u"Exibir Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)"_s);
    // The buttons start disabled because no list is open yet; opening Q_Transacao decides their
    // state. The two empty captions are filled in by FormShow.
    for (SpeedButton* b : {B_Cancelar_Parcial, B_Cancelar_Integral, B_Detalhe}) {
        b->setFixedSize(100, 44);
        b->setEnabled(false);
        botoes->addWidget(b);
    }
    B_Detalhe->setVisible(false);
    botoes->addStretch(1);
    meio->addLayout(botoes);
    ClientLayout()->addLayout(meio, 1);
}

void TF_Cancelamento_Liquidacao_Titulo::ligaEventos()
{
    // The selector reports a choice made by its drop-down or by Up and Down alike.
    connect(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { DBLookupComboBox1CloseUp(); }));
    // Choosing a company only moves Q_Empresa to that row. The list of transactions changes at the
    // next search, when b_executaClick reads EmpresaEscolhida.
    connect(DBLookupComboBox3, QOverload<int>::of(&QComboBox::activated), this,
            guarded([this](int) { SeletorEmpresas::Segue(DBLookupComboBox3, Q_Empresa); }));
    // Connected to clicked, which setChecked does not emit, so marcaCaixa can untick the other box
    // without setting off that box's handler.
    connect(CheckBoxCaixa, &QCheckBox::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::CheckBoxCaixaClick));
    connect(CheckBoxRetorno, &QCheckBox::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::CheckBoxRetornoClick));
    connect(edtConta, &QLineEdit::editingFinished, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::edtContaExit));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::b_contaClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::b_executaClick));
    connect(B_Cancelar_Integral, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::B_Cancelar_IntegralClick));
    connect(B_Cancelar_Parcial, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::B_Cancelar_ParcialClick));
    connect(B_Detalhe, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::B_DetalheClick));
    connect(B_Reabertura, &SpeedButton::clicked, this, guarded(this, &TF_Cancelamento_Liquidacao_Titulo::B_ReaberturaClick));
    connect(grdMovimento, &DBGrid::TitleClick, this, guarded([this](GridColumn* coluna) { CliqueTituloGrid(*grdMovimento, coluna); }));
}

qint64 TF_Cancelamento_Liquidacao_Titulo::LocalEscolhido() const
{
    return SeletorEmpresas::Escolhida(Q_Local);
}

qint64 TF_Cancelamento_Liquidacao_Titulo::EmpresaEscolhida() const
{
    return SeletorEmpresas::Escolhida(Q_Empresa);
}

void TF_Cancelamento_Liquidacao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    B_Cancelar_Parcial->setCaption(u"Cancelar\n&Parcial"_s);
    B_Cancelar_Integral->setCaption(u"Cancelar\n&Integral"_s);
    SeletorEmpresas::Carrega(DBLookupComboBox3, Q_Empresa);
    SeletorEmpresas::Carrega(DBLookupComboBox1, Q_Local);
    // The local must be positioned before the lines below, as LocalEscolhido reads the current row
    // of Q_Local for the line of business and for the user's account.
    SeletorEmpresas::Posiciona(DBLookupComboBox1, Q_Local, EmpresaAtual().toLongLong());
    // Code 0 selects a row with CODIGO_EMPRESA 0 if the query has one, and otherwise the first
    // company.
    SeletorEmpresas::Posiciona(DBLookupComboBox3, Q_Empresa, 0);

    utiliza_empresa_local = ValorConfig(u"utiliza_empresa_local"_s).toInt();
    utiliza_caixa_financeira = ValorConfig(u"utiliza_caixa_financeira"_s).toInt();
    v_impressora_padrao = TF_Liquidacao_Titulo::NomeImpressoraPadrao();
    autentica_documento_liquidacao = LinhaAutenticacao::ImpressaoLigada(
        ValorConfig(u"autentica_documento_liquidacao"_s).toInt() == 1,
        RamoAtividadeEmpresa(static_cast<double>(LocalEscolhido())), v_impressora_padrao);

    // A period already entered is kept when the form is shown again. If either date is invalid
    // both are replaced, so a valid start date with an empty end date becomes today to today.
    // Today is the server's date, not the workstation's.
    if (!DateEdit1->Date().isValid() || !DateEdit2->Date().isValid()) {
        const QDate hoje = DataHoraServidor().date();
        DateEdit1->setDate(hoje);
        DateEdit2->setDate(hoje);
    }
    CarregaCaixaUsuario();

    std::unique_ptr<Query> funcionario = consulta(
        u"SELECT /*PRG #6029*/ CANCELAR_LIQUIDACAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"_s);
    funcionario->Open();
    // A user without an employee row has no right to cancel, and neither has one whose flag is
    // anything but 1. IsEmpty is tested first, so the field is read only when there is a row.
    v_cancelar = !funcionario->IsEmpty() && funcionario->Fields(0).AsInteger() == 1;
    B_Reabertura->setEnabled(v_cancelar);
    B_Reabertura->setVisible(utiliza_caixa_financeira == 1);
    // Comes last because opening the list runs AplicaRegraBotoes, which needs v_cancelar, and the
    // search needs the account found by CarregaCaixaUsuario.
    b_executaClick();
}

// ---- Account ----

void TF_Cancelamento_Liquidacao_Titulo::CarregaCaixaUsuario()
{
    // Puts the account found for the chosen local into edtConta, or empties the field when there
    // is none.
    std::unique_ptr<Query> q = consulta(CancelamentoLiquidacaoSql::CaixaUsuario());
    q->ParamByName(u"empresa"_s).setAsInteger(LocalEscolhido());
    q->Open();
    if (q->IsEmpty())
        edtConta->clear();
    else
        edtConta->setValue(q->Fields(0).AsFloat());
    // Changing the field from code does not emit editingFinished, so the lookup is called by hand.
    // Without it, v_sequencial_conta_corrente and the labels would still belong to the previous
    // account.
    edtContaExit();
}

void TF_Cancelamento_Liquidacao_Titulo::edtContaExit()
{
    std::unique_ptr<Query> q = consulta(CancelamentoLiquidacaoSql::Conta());
    // The cast to a whole number keeps the text in plain digits: QString::number on the double
    // 1234567 would give "1.23457e+06", which matches no account number.
    q->ParamByName(u"conta"_s).setAsString(QString::number(static_cast<qint64>(edtConta->Value())));
    q->ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
    q->ParamByName(u"empresa"_s).setAsInteger(LocalEscolhido());
    q->Open();
    // An empty field and an unknown number end alike: the key is 0 and the labels go back to their
    // initial texts, so nothing remains of the account shown before.
    if (edtConta->Value() == 0 || q->IsEmpty()) {
        v_sequencial_conta_corrente = 0;
        lblNomeConta->setText(u"Nenhum"_s);
        lblBanco->setText(u"-"_s);
        lblAgencia->setText(u"-"_s);
        return;
    }
    v_sequencial_conta_corrente = q->FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsInteger();
    lblNomeConta->setText(q->FieldByName(u"NOME"_s).AsString());
    lblBanco->setText(q->FieldByName(u"BANCO"_s).AsString());
    lblAgencia->setText(q->FieldByName(u"AGENCIA"_s).AsString());
}

void TF_Cancelamento_Liquidacao_Titulo::b_contaClick()
{
    edtConta->setFocus();
    // The lambda binds the same setting and local that edtContaExit uses, so the search and the
    // lookup after it work for the same company.
    const QVariant escolhida = PesquisaLiquidacao(this, CancelamentoLiquidacaoSql::PesquisaConta(), 1, [this](Query& q) {
        q.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
        q.ParamByName(u"empresa"_s).setAsInteger(LocalEscolhido());
    });
    // A null result means that nothing was chosen; the account and its labels stay as they were.
    if (escolhida.isNull())
        return;
    edtConta->setValue(escolhida.toDouble());
    edtContaExit();
}

void TF_Cancelamento_Liquidacao_Titulo::DBLookupComboBox1CloseUp()
{
    // Q_Local has to move first, because CarregaCaixaUsuario takes the company from its current
    // row through LocalEscolhido.
    SeletorEmpresas::Segue(DBLookupComboBox1, Q_Local);
    CarregaCaixaUsuario();
}

// ---- Check boxes ----

void TF_Cancelamento_Liquidacao_Titulo::marcaCaixa(QCheckBox* marcada, QCheckBox* outra)
{
    // Only a box that has just been ticked clears the other. Both can therefore be off, but a
    // click never leaves both on.
    if (marcada->isChecked())
        outra->setChecked(false);
    // The account field, its button and the name show while either box is ticked. The focus moves
    // only then, since a hidden field cannot take it.
    const bool conta = CheckBoxCaixa->isChecked() || CheckBoxRetorno->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtConta, b_conta, lblNomeConta})
        w->setVisible(conta);
    if (conta)
        edtConta->setFocus();
    if (CheckBoxRetorno->isChecked())
        B_Cancelar_Parcial->setEnabled(false);
    else
        B_Cancelar_Parcial->setEnabled(Q_Transacao->Active() && !Q_Transacao->IsEmpty() && v_cancelar);
}

void TF_Cancelamento_Liquidacao_Titulo::CheckBoxCaixaClick()
{
    marcaCaixa(CheckBoxCaixa, CheckBoxRetorno);
}

void TF_Cancelamento_Liquidacao_Titulo::CheckBoxRetornoClick()
{
    marcaCaixa(CheckBoxRetorno, CheckBoxCaixa);
}

// ---- List ----

void TF_Cancelamento_Liquidacao_Titulo::b_executaClick()
{
    Query& q = *Q_Transacao;
    // Closing also runs Q_TransacaoAfterClose, which disables the cancel buttons until the new
    // rows are in.
    q.Close();
    // The state of the box at the time of the search is kept, because the user can change the box
    // while the old rows are still listed. The headings below and the offset check in
    // AplicaRegraBotoes go by this copy.
    m_retornoPesquisado = CheckBoxRetorno->isChecked();
    q.ParamByName(u"sequencial_conta_corrente"_s).setAsInteger(v_sequencial_conta_corrente);
    q.ParamByName(u"data_inicial"_s).setAsDate(DateEdit1->Date());
    q.ParamByName(u"data_final"_s).setAsDate(DateEdit2->Date());
    q.ParamByName(u"empresa"_s).setAsInteger(EmpresaEscolhida());
    q.ParamByName(u"local"_s).setAsInteger(LocalEscolhido());
    q.ParamByName(u"caixa"_s).setAsInteger(CheckBoxCaixa->isChecked() ? 1 : 0);
    q.ParamByName(u"retorno"_s).setAsInteger(m_retornoPesquisado ? 1 : 0);
    // Columns are addressed by position: 0 is DATA_BAIXA, 1 ID_TRANSACAO_LIQUIDACAO and 2 DATA. A
    // column inserted before them in CreateControls would move these headings to the wrong place.
    grdMovimento->Columns(1).setCaption(m_retornoPesquisado ? u"Número do Título"_s : u"Código Transação"_s);
    grdMovimento->Columns(2).setCaption(m_retornoPesquisado ? u"Data Baixa"_s : u"Data Transação"_s);
    q.Open();
}

void TF_Cancelamento_Liquidacao_Titulo::Q_TransacaoAfterOpen()
{
    Query& q = *Q_Transacao;
    // The grand totals are columns of the result itself, read from the row that is current after
    // opening. With no rows there is none to read, so each total becomes 0.
    const auto total = [&q](const char* nome) { return q.IsEmpty() ? 0.0 : q.FieldByName(QLatin1String(nome)).AsFloat(); };
    lblTotalLiquido->setText(formata(total("TOTAL_GERAL_LIQUIDO")));
    lblTotalBruto->setText(formata(total("TOTAL_GERAL_BRUTO")));
    lblQuantidade->setText(QString::number(static_cast<qint64>(total("TOTAL_GERAL_QUANTIDADE"))));
    const bool linhas = !q.IsEmpty();
    B_Cancelar_Parcial->setEnabled(linhas);
    B_Cancelar_Integral->setEnabled(linhas);
    // Runs after the two lines above and has the last word, as it also weighs the user's right and
    // the state of the row.
    AplicaRegraBotoes();
}

void TF_Cancelamento_Liquidacao_Titulo::Q_TransacaoAfterClose()
{
    B_Detalhe->setVisible(false);
    B_Cancelar_Parcial->setEnabled(false);
    B_Cancelar_Integral->setEnabled(false);
}

// Derives the three buttons from the current row. For a user with v_cancelar, a row with a null
// ID_CAIXA_FECHAMENTO allows both cancellations. If that row is an offset as well, encontro is
// true: Integral stays enabled, Parcial is disabled and Detalhe appears. Once ID_CAIXA_FECHAMENTO
// is filled, both cancellations are disabled, while Detalhe still follows encontro.
void TF_Cancelamento_Liquidacao_Titulo::AplicaRegraBotoes()
{
    Query& q = *Q_Transacao;
    const bool linha = q.Active() && !q.IsEmpty();
    if (CheckBoxRetorno->isChecked()) {
        B_Cancelar_Parcial->setEnabled(false);
        B_Cancelar_Integral->setEnabled(v_cancelar);
        B_Detalhe->setVisible(false);
        return;
    }
    // linha comes first so that the field is read only when there is a current row.
    const bool aberto = linha && q.FieldByName(u"ID_CAIXA_FECHAMENTO"_s).IsNull();
    const bool pode = v_cancelar && aberto;
    bool encontro = false;
    // VerificaEncontroContas is called only for rows with TIPOBAIXA "O", which spares the call on
    // most scrolling. After a "Retorno" search it is skipped as well, since that column is then
    // headed as a title number and not as a transaction.
    if (linha && !m_retornoPesquisado && q.FieldByName(u"TIPOBAIXA"_s).AsString() == u"O"_s)
        encontro = VerificaEncontroContas(q.FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsString().toLongLong());
    B_Cancelar_Integral->setEnabled(pode);
    B_Cancelar_Parcial->setEnabled(pode && !encontro);
    B_Detalhe->setVisible(encontro);
}

void TF_Cancelamento_Liquidacao_Titulo::keyPressEvent(QKeyEvent* event)
{
    // The keys work only in their own field: F9 in the end date starts the search, F3 in the
    // account opens the account search. Both go through the button's Click, so they take the same
    // guarded path as the mouse, and the return keeps the key from the base form.
    if (event->key() == Qt::Key_F9 && focusWidget() == DateEdit2) {
        b_executa->Click();
        return;
    }
    if (event->key() == Qt::Key_F3 && focusWidget() == edtConta) {
        b_conta->Click();
        return;
    }
    TF_Single_Form::keyPressEvent(event);
}
