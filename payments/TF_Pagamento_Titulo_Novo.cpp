/*
 * Searches the open payable titles by one of ten criteria, shows them with their totals and
 * prepares their payment lines. The exit handler of a criterion's field, or the search button,
 * checks the input and calls AtualizaTitulos. That method switches the blocks of the two title
 * statements, records the currencies of the listed titles in the session's work table and then
 * opens the list. Criteria that work by key first collect their titles in IN list 1, which grows
 * until the criterion changes. The chosen companies are read from the current rows of Q_Empresa
 * and Q_Local, so the combo boxes and these datasets must move together.
 */
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "framework/CampoCodigo.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/shell/Workstation.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "payables/VisualizaTituloPagar.h"
#include "payments/PagamentoTituloSql.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

// A QPointer, so it turns null by itself if the window is destroyed. InicializaDados refuses to
// work while it is null.
QPointer<TF_Pagamento_Titulo_Novo> F_Pagamento_Titulo_Novo;

namespace {

// Common beginning of the refusal; mensagemNaoEncontrado adds the reason according to the release
// rule.
const QString kNaoEncontrado = QStringLiteral("Título pagar inexistente nesta empresa !");

QLabel* rotulo(const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

SpeedButton* botaoPesquisa(const QString& hint = {})
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, 22);
    if (!hint.isEmpty())
        b->setHint(hint);
    return b;
}

QString formata(double v, const QString& mascara)
{
    return DisplayFormat::formatFloat(mascara, v);
}

} // namespace

// The order of the calls matters: the grid made in CreateControls is bound to a data source of
// CreateDatasets, and ligaEventos connects controls that must exist by then. The company lists are
// filled after that, from datasets opened here.
TF_Pagamento_Titulo_Novo::TF_Pagamento_Titulo_Novo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo"));
    CreateDatasets();
    CriaConsultasPagos();
    CreateControls();
    CriaAbaPagos();
    ligaEventos();
    CriaBaixasEstornadas();
    ligaEventosPagos();
    // Creation.
    PageControl1->setActivePage(TabSheet1);
    const QVariant atual = EmpresaAtual();
    // Read before the companies are placed, because the starting company and the visibility of the
    // local list depend on it.
    V_UtilizaEmpresaLocalConformeContaCorrente = UtilizaEmpresaLocalContaCorrente(atual.toDouble());
    Q_Local->Close();
    Q_Local->Open();
    DBLookupComboBox1->clear();
    // Each item carries the company code as its data. posicionaEmpresa and the CloseUp handlers go
    // by that code and not by the item's position.
    for (Q_Local->First(); !Q_Local->Eof(); Q_Local->Next())
        DBLookupComboBox1->addItem(Q_Local->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                   Q_Local->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    posicionaEmpresa(DBLookupComboBox1, Q_Local, atual.toLongLong());
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox2->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox2->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                   Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    // Without the local rule the list starts on code 0, which the title check takes as every
    // company. With the rule it starts on the session's company.
    posicionaEmpresa(DBLookupComboBox2, Q_Empresa, V_UtilizaEmpresaLocalConformeContaCorrente != 1 ? 0 : atual.toLongLong());
    // Taken from the local row just positioned; ContaContabilAtiva looks for accounts of this
    // company.
    empresa = static_cast<double>(LocalEscolhido());
    Q_MovimentoBancario->Close();
    // Opened with a null key: no movement is chosen yet, but the dataset is active.
    Q_MovimentoBancario->ParamByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).setValue(QVariant());
    Q_MovimentoBancario->Open();
    // The texts are kept here as they were created, before a search switches their blocks.
    sql_anterior_titulo = Q_Titulo_Aberto->SQL.Text();
    sql_anterior_auxiliar = Q_Auxiliar->SQL.Text();
    sql_anterior = Q_Pagamento_Titulo->SQL.Text();
    v_sql_anterior_titulo = sql_anterior;
    DateEdit3->setDate(localClock().now().date());
    const bool regraLocal = V_UtilizaEmpresaLocalConformeContaCorrente == 1;
    // When the local company follows the chosen company there is nothing to choose, so the list is
    // hidden and its panel shrinks from 38 to 15.
    Label_Local->setVisible(V_UtilizaEmpresaLocalConformeContaCorrente == 0);
    DBLookupComboBox1->setVisible(V_UtilizaEmpresaLocalConformeContaCorrente == 0);
    Pnl_EmpresaLocal->setFixedHeight(regraLocal ? 15 : 38);
    // Published at the end, when the datasets and controls that InicializaDados uses are in place.
    F_Pagamento_Titulo_Novo = this;
}

TF_Pagamento_Titulo_Novo::~TF_Pagamento_Titulo_Novo()
{
    // The grid is deleted here, while the members still exist. Left to Qt's deletion of children
    // it would go only after the members, still bound to the title dataset.
    delete cxGridTitulosAbertos;
    cxGridTitulosAbertos = nullptr;
    // Another window may have published itself since, so the pointer is cleared only if it still
    // names this one.
    if (F_Pagamento_Titulo_Novo == this)
        F_Pagamento_Titulo_Novo = nullptr;
}

// Creates the queries, their update statements and their events without opening any of them. The
// statements come from PagamentoTituloSql, except for the three that maintain the currency work
// table.
void TF_Pagamento_Titulo_Novo::CreateDatasets()
{
    const auto atualiza = [this](Query* q, const QString& ins, const QString& mod, const QString& del) {
        return m_queries.atualizacao(*q, ins, mod, del);
    };
    using namespace PagamentoTituloSql;
    Q_Local = m_queries.nova(QStringLiteral("Q_Local"), Local());
    Q_Empresa = m_queries.nova(QStringLiteral("Q_Empresa"), Empresa());
    Q_Tipo_Baixa = m_queries.nova(QStringLiteral("Q_Tipo_Baixa"), TipoBaixa());
    Q_ParametrosFinanceiro = m_queries.nova(QStringLiteral("Q_ParametrosFinanceiro"), ParametrosFinanceiro());
    Q_Indice = m_queries.nova(QStringLiteral("Q_Indice"), Indice());
    // The currency work table is the session's own: written without a COMMIT, so that a caller's
    // open transaction is neither committed nor ended by it.
    Q_AtualizaMoeda = m_queries.nova(QStringLiteral("Q_AtualizaMoeda"),
                           QStringLiteral("UPDATE /*PRG # 3739*/ KORVA_FIN.TEMP_MOEDA_LIQUIDACAO SET MOEDA = :MOEDA_PAGAMENTO "
                                          "WHERE CHAVE = :SEQUENCIAL_TITULO_PAGAR"));
    // AtualizaMoeda runs this only when its update found no row for the title.
    Q_InsereMoeda = m_queries.nova(QStringLiteral("Q_InsereMoeda"),
                         QStringLiteral("INSERT /*PRG # 3739*/ INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) "
                                        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :MOEDA_PAGAMENTO)"));
    // Has no WHERE on purpose: it empties the work table for the session.
    Q_ExcluiMoeda = m_queries.nova(QStringLiteral("Q_ExcluiMoeda"),
                         QStringLiteral("DELETE /*PRG # 3739*/ FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"));
    Q_Titulo_Aberto = m_queries.nova(QStringLiteral("Q_Titulo_Aberto"), TituloAberto());
    // MarcaSelecao posts a change for each title it marks; with cached updates these posts stay in
    // memory instead of going to the database.
    Q_Titulo_Aberto->CachedUpdates = true;
    DS_Titulo_Aberto = new DataSource(Q_Titulo_Aberto, this);
    Q_Auxiliar = m_queries.nova(QStringLiteral("Q_Auxiliar"), Auxiliar());
    Q_Pagamento_Titulo = m_queries.nova(QStringLiteral("Q_Pagamento_Titulo"), PagamentoTitulo());
    Upd_Pagamento_Titulo =
        atualiza(Q_Pagamento_Titulo, PagamentoTituloInsert(), PagamentoTituloModify(), PagamentoTituloDelete());
    DS_Pagamento_Titulo = new DataSource(Q_Pagamento_Titulo, this);
    Q_Transacao = m_queries.nova(QStringLiteral("Q_Transacao"), Transacao());
    Upd_Transacao = atualiza(Q_Transacao, TransacaoInsert(), TransacaoModify(), TransacaoDelete());
    Q_TransacaoPag = m_queries.nova(QStringLiteral("Q_TransacaoPag"), TransacaoPag());
    // No delete statement is supplied for this dataset, nor for the bank movement below.
    Updt_TransacaoPag = atualiza(Q_TransacaoPag, TransacaoPagInsert(), TransacaoPagModify(), QString());
    Q_MovimentoBancario = m_queries.nova(QStringLiteral("Q_MovimentoBancario"), MovimentoBancario());
    Upd_MovimentoBancario = atualiza(Q_MovimentoBancario, MovimentoBancarioInsert(), MovimentoBancarioModify(), QString());
    Q_ValidaConta = m_queries.nova(QStringLiteral("Q_ValidaConta"), ValidaConta());
    Q_TitulosAdiantamento = m_queries.nova(QStringLiteral("Q_TitulosAdiantamento"), TitulosAdiantamento());
    Q_Verifica_Banco = m_queries.nova(QStringLiteral("Q_Verifica_Banco"), VerificaBanco());
    Q_DescIndice = m_queries.nova(QStringLiteral("Q_DescIndice"), DescIndice());

    Q_Titulo_Aberto->AfterOpen = [this](DataSet&) { Q_Titulo_AbertoAfterOpen(); };
    Q_Pagamento_Titulo->BeforeOpen = [this](DataSet&) { Q_Pagamento_TituloBeforeOpen(); };
    Q_Pagamento_Titulo->AfterOpen = [this](DataSet&) {
        // The columns are looked up with FindField, so one that the opened statement does not have
        // is passed over.
        for (const char* nome : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                                 "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"})
            if (Field* f = Q_Pagamento_Titulo->FindField(QLatin1String(nome)))
                f->DisplayFormat = QStringLiteral("##,###,##0.00");
        // The title's value shows in its own currency's mask.
        if (Field* f = Q_Pagamento_Titulo->FindField(QStringLiteral("VALOR")))
            f->OnGetText = [this](Field& campo, QString& texto, bool) {
                // The mask is read from the current row each time a cell is drawn, so titles of
                // different currencies each keep their own. A null value shows as blank instead of
                // zero, and a row without a mask uses ",0.00".
                const QString mascara = Q_Pagamento_Titulo->FieldByName(QStringLiteral("MASCARA")).AsString();
                texto = campo.IsNull() ? QString() : formata(campo.AsFloat(), mascara.isEmpty() ? QStringLiteral(",0.00") : mascara);
            };
    };
    Q_Pagamento_Titulo->AfterInsert = [this](DataSet&) { Q_Pagamento_TituloAfterInsert(); };
    Q_Pagamento_Titulo->BeforePost = [this](DataSet&) { Q_Pagamento_TituloBeforePost(); };
    Q_Transacao->BeforeOpen = [this](DataSet&) {
        // A parameter is bound only if the present text has it, and just before the opening, so
        // the transaction number is the one current at that moment.
        if (ExisteParametro(*Q_Transacao, QStringLiteral("ID_TRANSACAO_PAGAMENTO")))
            Q_Transacao->ParamByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(seqTransacaoPag);
        if (ExisteParametro(*Q_Transacao, QStringLiteral("usuario")))
            Q_Transacao->ParamByName(QStringLiteral("usuario")).setAsString(UsuarioBanco().trimmed().toUpper());
    };
    Q_TransacaoPag->AfterOpen = [this](DataSet&) {
        if (Field* f = Q_TransacaoPag->FindField(QStringLiteral("TC_VALOR")))
            f->DisplayFormat = QStringLiteral("##,###,##0.0000");
        if (Field* f = Q_TransacaoPag->FindField(QStringLiteral("VALOR_LIMITE_COBRANCA")))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    Q_MovimentoBancario->AfterInsert = [this](DataSet&) {
        // A new movement takes the company of the payment line on which Q_Pagamento_Titulo stands.
        // With that dataset closed, the company is left for the caller to fill.
        if (Q_Pagamento_Titulo->Active())
            Q_MovimentoBancario->FieldByName(QStringLiteral("codigo_empresa"))
                .setValue(Q_Pagamento_Titulo->FieldByName(QStringLiteral("codigo_empresa")).Value());
    };
    Q_MovimentoBancario->AfterPost = [this](DataSet&) { Q_MovimentoBancario->CommitUpdates(); };
}

// Builds the window from top to bottom: local company, criteria, then the tabs, which take the
// remaining height. Nothing is connected here; ligaEventos does that.
void TF_Pagamento_Titulo_Novo::CreateControls()
{
    setCaption(QStringLiteral("Pagamento Título"));
    resize(1280, 720);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Detalhes"),
                               QStringLiteral("Visualiza o título"), 80);
    // Stays off until a search finds rows; atualizaDetalhes and PageControl1Change decide from
    // then on.
    b_detalhes->setEnabled(false);
    ToolBar1->arrange();

    // Local company.
    Pnl_EmpresaLocal = new Panel(this);
    auto* linhaLocal = new QHBoxLayout(Pnl_EmpresaLocal);
    linhaLocal->setContentsMargins(8, 4, 8, 4);
    Label_Local = rotulo(QStringLiteral("Local"));
    Label_Local->setFixedWidth(70);
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setFixedWidth(360);
    linhaLocal->addWidget(Label_Local);
    linhaLocal->addWidget(DBLookupComboBox1);
    linhaLocal->addStretch(1);
    ClientLayout()->addWidget(Pnl_EmpresaLocal);

    // Criteria.
    auto* criterios = new Panel(this);
    auto* grade = new QVBoxLayout(criterios);
    grade->setContentsMargins(8, 2, 8, 4);
    grade->setSpacing(4);
    auto* linha1 = new QHBoxLayout;
    auto* lEmpresa = rotulo(QStringLiteral("Empresa"));
    lEmpresa->setFixedWidth(70);
    DBLookupComboBox2 = new QComboBox;
    DBLookupComboBox2->setFixedWidth(360);
    DateEdit3 = new DateEdit;
    DateEdit3->setFixedWidth(100);
    EdtGrupoEmpenho = novoCampoCodigo(70);
    SpdB_GrupoEmpenho = botaoPesquisa(QStringLiteral("Pesquisar contas"));
    Lbl_DescricaoGrupoEmpenho = rotulo(QStringLiteral("<Todos>"));
    Lbl_DescricaoGrupoEmpenho->setMinimumWidth(160);
    linha1->addWidget(lEmpresa);
    linha1->addWidget(DBLookupComboBox2);
    linha1->addSpacing(12);
    linha1->addWidget(rotulo(QStringLiteral("&Data Base")));
    linha1->addWidget(DateEdit3);
    linha1->addSpacing(12);
    linha1->addWidget(rotulo(QStringLiteral("Grupo Empenho")));
    linha1->addWidget(EdtGrupoEmpenho);
    linha1->addWidget(SpdB_GrupoEmpenho);
    linha1->addWidget(Lbl_DescricaoGrupoEmpenho);
    linha1->addStretch(1);
    grade->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    auto* lCriterio = rotulo(QStringLiteral("&Critério"));
    lCriterio->setFixedWidth(70);
    ComboBox1 = new QComboBox;
    ComboBox1->setFixedWidth(220);
    Edit1 = novoCampoCodigo(110);
    Edit4 = new QLineEdit;
    Edit4->setFixedWidth(200);
    Edit3 = novoCampoCodigo(80);
    b_fornecedor = botaoPesquisa();
    Label2 = rotulo(QString());
    Label2->setMinimumWidth(220);
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    DateEdit2 = new DateEdit;
    DateEdit2->setFixedWidth(100);
    edtRemessaPagto = novoCampoCodigo(90);
    B_RemessaPagto = botaoPesquisa();
    b_executa = new SpeedButton(QStringLiteral("&Pesquisar"));
    b_executa->setFixedSize(90, 24);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(edtRemessaPagto)})
        w->setToolTip(QStringLiteral("Tecle insert para inserir um título"));
    linha2->addWidget(lCriterio);
    linha2->addWidget(ComboBox1);
    // The inputs of the different criteria share this one row. mostraEntradasCriterio shows those
    // of the chosen criterion, so the order here is also the order on the screen.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, Edit3, b_fornecedor, DateEdit1, DateEdit2, edtRemessaPagto,
                                                      B_RemessaPagto, Label2, b_executa})
        linha2->addWidget(w);
    linha2->addSpacing(12);
    auto* lMoeda = rotulo(QStringLiteral("Moeda"));
    edtIndice = novoCampoCodigo(60);
    btnInidce = botaoPesquisa();
    lblDescricaoIndice = rotulo(QString());
    lblDescricaoIndice->setMinimumWidth(140);
    linha2->addWidget(lMoeda);
    linha2->addWidget(edtIndice);
    linha2->addWidget(btnInidce);
    linha2->addWidget(lblDescricaoIndice);
    linha2->addStretch(1);
    grade->addLayout(linha2);
    ClientLayout()->addWidget(criterios);

    // Tabs.
    PageControl1 = new PageControl(this);
    TabSheet1 = PageControl1->addPage(QStringLiteral("Títulos Vencidos"));
    TabSheet2 = PageControl1->addPage(QStringLiteral("Títulos Pagos"));
    TabS_BaixasEstornadas = PageControl1->addPage(QStringLiteral("Baixas Estornadas"));
    auto* aberto = new QVBoxLayout(TabSheet1);
    aberto->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    Edit2 = new QLineEdit;
    Edit2->setFixedWidth(60);
    b_banco = botaoPesquisa();
    Label5 = rotulo(QStringLiteral("< Nenhum >"));
    Label5->setMinimumWidth(260);
    SpeedButton3 = new SpeedButton(QStringLiteral("&Baixar"));
    SpeedButton3->setFixedSize(80, 24);
    // Enabled by AtualizaTitulos when the list has at least one title.
    SpeedButton3->setEnabled(false);
    topo->addWidget(rotulo(QStringLiteral("Tipo Baixa")));
    topo->addWidget(Edit2);
    topo->addWidget(b_banco);
    topo->addWidget(Label5);
    topo->addWidget(SpeedButton3);
    topo->addStretch(1);
    aberto->addLayout(topo);

    cxGridTitulosAbertos = new DBGrid(TabSheet1);
    // Returns a read-only copy of a column. The columns below pass through it except SELECIONADO,
    // which is therefore the only one that can be changed in the grid.
    const auto so = [](GridColumnSpec s) {
        s.readOnly = true;
        return s;
    };
    const QString valor = QStringLiteral(",0.00");
    for (const GridColumnSpec& s : std::initializer_list<GridColumnSpec>{
             {.field = QStringLiteral("SELECIONADO"), .caption = QStringLiteral(" "), .width = 26, .alignment = Qt::AlignCenter,
              .checkBox = true},
             so({.field = QStringLiteral("DESCRICAO_ORIGEM"), .caption = QStringLiteral("Origem"), .width = 120}),
             so({.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 60}),
             so({.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 70}),
             so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60}),
             so({.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 90}),
             so({.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Favorecido"), .width = 230}),
             so({.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 85,
                 .displayFormat = QStringLiteral("dd/mm/yyyy")}),
             so({.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50}),
             so({.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 95, .displayFormat = valor}),
             so({.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Valor Aberto"), .width = 100,
                 .displayFormat = QStringLiteral("##,###,##0.00")}),
             so({.field = QStringLiteral("COTACAO_DIA"), .caption = QStringLiteral("Cotação (Data Base)"), .width = 130}),
             so({.field = QStringLiteral("NUMERO_ORDEM_VENDA"), .caption = QStringLiteral("No. Ordem Venda"), .width = 115}),
             so({.field = QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"),
                 .caption = QStringLiteral("No. Referência Frigorífico"), .width = 175}),
             so({.field = QStringLiteral("NUMERO_REFERENCIA_CLIENTE"), .caption = QStringLiteral("No. Frigorífico Cliente"),
                 .width = 160}),
         })
        cxGridTitulosAbertos->addColumn(s);
    cxGridTitulosAbertos->setDataSource(DS_Titulo_Aberto);
    aberto->addWidget(cxGridTitulosAbertos, 1);

    Pnl_Totais = new Panel(TabSheet1);
    auto* rodape = new QHBoxLayout(Pnl_Totais);
    rodape->setContentsMargins(0, 2, 0, 2);
    SpB_MarcarTodos = new SpeedButton(QStringLiteral("Selecionar Todos"));
    SpB_DesmarcarTodos = new SpeedButton(QStringLiteral("Desmarcar Todos"));
    SpB_InverteSelecao = new SpeedButton(QStringLiteral("Inverter Seleção"));
    for (SpeedButton* b : {SpB_MarcarTodos, SpB_DesmarcarTodos, SpB_InverteSelecao}) {
        b->setFixedSize(120, 22);
        rodape->addWidget(b, 0, Qt::AlignTop);
    }
    rodape->addStretch(1);
    auto* totais = new QVBoxLayout;
    totais->setSpacing(0);
    // The labels are received by reference to the member pointers, so one call creates both and
    // stores them in the window. The starting text is 0,00, as on an empty list.
    const auto linhaTotal = [totais](QLabel*& legenda, QLabel*& valorTotal) {
        auto* l = new QHBoxLayout;
        legenda = rotulo(QStringLiteral("Valor Total"));
        valorTotal = rotulo(QStringLiteral("0,00"));
        valorTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valorTotal->setMinimumWidth(130);
        QFont f = valorTotal->font();
        f.setBold(true);
        valorTotal->setFont(f);
        l->addWidget(legenda);
        l->addWidget(valorTotal);
        totais->addLayout(l);
    };
    linhaTotal(Label_TotalNac, VALOR_TOTAL_ABERTO_NAC);
    linhaTotal(Label_TotalEst1, VALOR_TOTAL_ABERTO_EST1);
    rodape->addLayout(totais);
    // Room for two lines of totals; FormShow lowers it to 25 when there is no foreign currency to
    // show.
    Pnl_Totais->setFixedHeight(41);
    aberto->addWidget(Pnl_Totais);
    ClientLayout()->addWidget(PageControl1, 1);
}

// The combo boxes are connected to activated, which Qt emits for a choice made by the user and not
// for setCurrentIndex. Code that changes a criterion or a company must therefore call the handler
// itself, as FormShow does. The slots go through guarded, where an exception or an Abort raised
// inside them arrives.
void TF_Pagamento_Titulo_Novo::ligaEventos()
{
    connect(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { DBLookupComboBox1CloseUp(); }));
    connect(DBLookupComboBox2, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { DBLookupComboBox2CloseUp(); }));
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::Edit1Exit));
    connect(Edit4, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::Edit4Exit));
    connect(Edit3, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::Edit3Exit));
    connect(edtRemessaPagto, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::edtRemessaPagtoExit));
    connect(EdtGrupoEmpenho, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::EdtGrupoEmpenhoExit));
    connect(edtIndice, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::edtIndiceExit));
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo::Edit2Exit));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_executaClick));
    connect(b_fornecedor, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_fornecedorClick));
    connect(B_RemessaPagto, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::B_RemessaPagtoClick));
    connect(SpdB_GrupoEmpenho, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpdB_GrupoEmpenhoClick));
    connect(btnInidce, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::btnInidceClick));
    connect(b_banco, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_bancoClick));
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_detalhesClick));
    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpeedButton3Click));
    connect(SpB_MarcarTodos, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpB_MarcarTodosClick));
    connect(SpB_DesmarcarTodos, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpB_DesmarcarTodosClick));
    connect(SpB_InverteSelecao, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpB_InverteSelecaoClick));
    connect(PageControl1, &PageControl::Change, this, guarded(this, &TF_Pagamento_Titulo_Novo::PageControl1Change));
    // A double click follows the state of the Detalhes button, so it does nothing on an empty
    // list.
    connect(cxGridTitulosAbertos, &DBGrid::DblClick, this, [this] {
        if (b_detalhes->isEnabled())
            b_detalhes->Click();
    });
}

// Read from the dataset's row and not from the combo box, hence the need to keep both together. A
// closed or empty dataset gives 0, which lifts the company condition of the title check.
qint64 TF_Pagamento_Titulo_Novo::EmpresaEscolhida() const
{
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() : 0;
}

// Zero lifts nothing here: the title check compares it with CODIGO_EMPRESA_LOCAL unless the local
// rule is 1.
qint64 TF_Pagamento_Titulo_Novo::LocalEscolhido() const
{
    return Q_Local->Active() && !Q_Local->IsEmpty() ? Q_Local->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() : 0;
}

// Moving the list from code does not emit activated, so the CloseUp handlers do not run and the
// two company lists can be placed from each other's handlers without a loop. With an empty dataset
// nothing moves.
void TF_Pagamento_Titulo_Novo::posicionaEmpresa(QComboBox* lista, Query* consulta, qint64 codigo)
{
    // The list and its dataset stay on the same row; an unknown code leaves both on the first one.
    if (consulta->Locate(QStringLiteral("CODIGO_EMPRESA"), codigo)) {
        lista->setCurrentIndex(lista->findData(codigo));
    } else if (!consulta->IsEmpty()) {
        consulta->First();
        lista->setCurrentIndex(0);
    }
}

// Puts the window in its starting state at each showing: no keys collected, no currencies
// recorded, first criterion chosen. What a caller prepares before the showing is reset here, the
// CHAVE block of the paid list included.
void TF_Pagamento_Titulo_Novo::FormShow()
{
    TF_Single_Form::FormShow();
    existe_retencao = 0;
    LimpaClausulaIn(1);
    vParametrizacaoImpressoraCheque = ImpressoraChequeEstacao(NomeEstacao());
    ExcluiMoeda();
    // The items must exist before an index can be chosen. setCurrentIndex does not emit activated,
    // so ComboBox1Change is called by hand to show the right inputs.
    preencheFiltroCriterio();
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    // The paid list shows one row per movement until a caller asks for one per title.
    AtivaBlocosSQL(*Q_Cheque, {QStringLiteral("CHAVE")}, false);
    b_detalhes->setEnabled(false);
    Lbl_DescricaoGrupoEmpenho->setText(QStringLiteral("<Todos>"));
    const QVariant cancelar = BuscaValor(QStringLiteral("KORVA_RH.FUNCIONARIO"), QStringLiteral("CANCELAR_LIQUIDACAO"),
                                         QStringLiteral("USERNAME"), QString(), UsuarioBanco());
    // A user without a row, or with a null right, gets 0.
    permite_cancelar = cancelar.isNull() ? 0 : cancelar.toInt();
    if (ComboBox1->isEnabled())
        ComboBox1->setFocus();
    // Currency symbols of the two totals (and of the paid tab's fixed ones).
    std::unique_ptr<Query> cifras;
    AbreConsultaSQL(cifras, QStringLiteral(
                                "SELECT /*PRG# 3739*/ (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_NACIONAL) NACIONAL, "
                                "(SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) ESTRANGEIRA, "
                                "C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1 FROM KORVA.CONFIG_KORVA C"));
    const bool semLinha = cifras->IsEmpty();
    const QString nacional = semLinha ? QString() : cifras->FieldByName(QStringLiteral("NACIONAL")).AsString();
    const QVariant estrangeira = semLinha ? QVariant() : cifras->FieldByName(QStringLiteral("ESTRANGEIRA")).Value();
    // Rebuilt at each showing, since the list would otherwise grow. The national currency comes
    // first and the foreign one is added only if it has a symbol; mostraTotaisPagos is called
    // after the list is complete.
    m_moedasTotais.clear();
    if (!semLinha) {
        m_moedasTotais.push_back({cifras->FieldByName(QStringLiteral("MOEDA_NACIONAL")).AsInteger(), nacional});
        if (!estrangeira.isNull())
            m_moedasTotais.push_back({cifras->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).AsInteger(), estrangeira.toString()});
    }
    mostraTotaisPagos();
    Label_TotalNac->setText(QStringLiteral("Valor Total (") + nacional + QStringLiteral(") "));
    // The second total depends on the symbol and not on the currency code: a null symbol hides the
    // line and lowers the panel.
    if (!estrangeira.isNull()) {
        Label_TotalEst1->setText(QStringLiteral("Valor Total (") + estrangeira.toString() + QStringLiteral(") "));
        Label_TotalEst1->setVisible(true);
        VALOR_TOTAL_ABERTO_EST1->setVisible(true);
        Pnl_Totais->setFixedHeight(41);
    } else {
        Label_TotalEst1->setVisible(false);
        VALOR_TOTAL_ABERTO_EST1->setVisible(false);
        Pnl_Totais->setFixedHeight(25);
    }
}

void TF_Pagamento_Titulo_Novo::B_SairClick()
{
    TF_Single_Form::B_SairClick();
}

void TF_Pagamento_Titulo_Novo::closeEvent(QCloseEvent* event)
{
    try {
        ExcluiMoeda();
    } catch (...) {
        // Closing goes on: the table is the session's and empties with it.
    }
    TF_Single_Form::closeEvent(event);
}

// F9 presses the search button and F3 the search button of the field in focus. A field without
// one, like other keys, goes on to the base form.
void TF_Pagamento_Titulo_Novo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        b_executa->Click();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        QWidget* f = focusWidget();
        SpeedButton* b = f == Edit2 ? b_banco : f == Edit3 ? b_fornecedor : f == edtRemessaPagto ? B_RemessaPagto
                         : f == EdtGrupoEmpenho ? SpdB_GrupoEmpenho : f == edtIndice ? btnInidce : nullptr;
        if (b) {
            b->Click();
            return;
        }
    }
    if (event->key() == Qt::Key_Insert && (focusWidget() == Edit1 || focusWidget() == Edit3 || focusWidget() == edtRemessaPagto)) {
        // The function is wrapped and called at once, so that an Abort from Edit1Exit is handled
        // here in the same way as in the connected slots.
        guarded([this] {
            Edit1Exit();
            Edit1->setFocus();
        })();
        return;
    }
    TF_Single_Form::keyPressEvent(event);
}

// ---- Company and local ----

void TF_Pagamento_Titulo_Novo::reabreParametrosFinanceiro(qint64 empresaLocal)
{
    // Closed before the new company is bound, so that Open reads again. The release rule and the
    // cap on the net value are both taken from this row.
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresaLocal);
    Q_ParametrosFinanceiro->Open();
}

// Without the local rule only Q_Empresa moves and the local company stays as chosen. With it the
// list is closed, as its titles belong to the former choice, and the local company follows: code 0
// leads to the session's company, another code to itself.
void TF_Pagamento_Titulo_Novo::DBLookupComboBox2CloseUp()
{
    const qint64 escolhida = DBLookupComboBox2->currentData().toLongLong();
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), escolhida);
    if (V_UtilizaEmpresaLocalConformeContaCorrente != 1)
        return;
    Q_Titulo_Aberto->Close();
    posicionaEmpresa(DBLookupComboBox1, Q_Local, escolhida == 0 ? EmpresaAtual().toLongLong() : escolhida);
    const int indice = ComboBox1->currentIndex();
    // Called for the financial parameters, which it reopens for the local company just placed; the
    // items themselves come back the same.
    preencheFiltroCriterio();
    ComboBox1->setCurrentIndex(indice);
}

// The company follows the local chosen here. If Q_Empresa does not have that code,
// posicionaEmpresa leaves it on the first row.
void TF_Pagamento_Titulo_Novo::DBLookupComboBox1CloseUp()
{
    const qint64 escolhido = DBLookupComboBox1->currentData().toLongLong();
    Q_Local->Locate(QStringLiteral("CODIGO_EMPRESA"), escolhido);
    posicionaEmpresa(DBLookupComboBox2, Q_Empresa, escolhido);
    const int indice = ComboBox1->currentIndex();
    preencheFiltroCriterio();
    ComboBox1->setCurrentIndex(indice);
}

// ---- Write-off type ----

void TF_Pagamento_Titulo_Novo::b_bancoClick()
{
    Edit2->setFocus();
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* dialogo = &PesquisaGlobal(this, proprio);
    // The setting decides which write-off types are offered: only B and N when it is on, and also
    // A, T and CD when it is off. PAGAR = 1 and the user's permission are required in both cases.
    const bool internacional = ValorConfig(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).toInt() != 0;
    dialogo->Query.Close();
    dialogo->Query.SQL.setText(
        QStringLiteral("SELECT /*PRG# 3739*/ Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\",\n"
                       "       DECODE(TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha',\n"
                       "              'D', 'A Vista', 'A', 'Compensação de Adiantamentos', 'T', 'Compensação de Cheque de Terceiro',\n"
                       "              'CD', 'Compensação Financeira (Encontro de Contas)', ' ') \"Tipo\"\n"
                       "  FROM KORVA_FIN.TIPO_BAIXA\n WHERE descricao like :wordsearch \n")
        + (internacional ? QStringLiteral("   AND TIPO IN ('B', 'N' )\n") : QStringLiteral("   AND TIPO IN ('B','N', 'A', 'T', 'CD' )\n"))
        + QStringLiteral("   AND PAGAR = 1 \n   AND korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1\n ORDER BY descricao"));
    // The second column, the code, is what Open returns. A null means that nothing was chosen, and
    // the present type is kept.
    dialogo->ResultField = 2;
    dialogo->WordSearch = true;
    const QVariant codigo = dialogo->Open();
    if (codigo.isNull())
        return;
    Q_Tipo_Baixa->Close();
    Q_Tipo_Baixa->ParamByName(QStringLiteral("tipo_baixa")).setValue(codigo);
    Q_Tipo_Baixa->Open();
    Edit2->setText(codigo.toString());
    // Setting the text in code does not emit editingFinished, so the description and the rules of
    // the type are brought up to date by this call.
    Edit2Exit();
}

// Reads the type's description, its single-cheque setting and its TIPO. The lookups repeat the
// conditions of the search window, so a typed code that is not for payables or not allowed to the
// user finds nothing and leaves the description blank.
void TF_Pagamento_Titulo_Novo::Edit2Exit()
{
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) {
        Label5->setText(QStringLiteral("< Nenhum >"));
        return;
    }
    const QString condicao = QStringLiteral("PAGAR = 1 and korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1");
    const QString tabela = QStringLiteral("KORVA_FIN.TIPO_BAIXA");
    const QString chave = QStringLiteral("Codigo_Tipo_Baixa");
    Label5->setText(BuscaValor(tabela, QStringLiteral("descricao"), chave, condicao, texto).toString());
    bool ok = false;
    // A null or a text that is not a number counts as 0.
    const int avulso = BuscaValor(tabela, QStringLiteral("imprime_cheque_avulso"), chave, condicao, texto).toString().toInt(&ok);
    imprime_cheque_avulso = ok ? avulso : 0;
    const QString tipo = BuscaValor(tabela, QStringLiteral("TIPO"), chave, condicao, texto).toString();
    // Type N, a cancellation, works without the marks: the column and the three selection buttons
    // disappear, and another type brings them back.
    const bool cancelamento = tipo == QLatin1String("N");
    if (GridColumn* c = cxGridTitulosAbertos->ColumnByField(QStringLiteral("SELECIONADO")))
        c->setVisible(!cancelamento);
    for (SpeedButton* b : {SpB_MarcarTodos, SpB_DesmarcarTodos, SpB_InverteSelecao})
        b->setVisible(!cancelamento);
    // A mark still being edited is dropped, as its column has just been hidden.
    if (cancelamento && Q_Titulo_Aberto->Active() && (Q_Titulo_Aberto->State() == dsEdit || Q_Titulo_Aberto->State() == dsInsert))
        Q_Titulo_Aberto->Cancel();
}

// ---- Selection, totals, viewer, tabs ----

void TF_Pagamento_Titulo_Novo::MarcaSelecao(int modo)
{
    // Mode 0 marks the list, mode 1 clears it and mode 2 inverts it; a closed or empty list is
    // left alone.
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    Query& q = *Q_Titulo_Aberto;
    // The walk moves the dataset's current row. The bookmark brings it back to where the user was,
    // and the controls are disabled so that the grid does not follow each step.
    const auto marca = q.GetBookmark();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        Field& f = q.FieldByName(QStringLiteral("SELECIONADO"));
        const int atual = f.AsInteger();
        int novo = atual;
        if (modo == 0 && atual == 0)
            novo = 1;
        else if (modo == 1)
            novo = 0;
        else if (modo == 2)
            novo = atual != 0 ? 0 : 1;
        // Only rows whose mark changes are edited and posted. In mode 2 a value other than 0
        // counts as marked, so 0 becomes 1 and 1 becomes 0.
        if (novo != atual) {
            q.Edit();
            f.setAsInteger(novo);
            q.Post();
        }
    }
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
}

// Runs after each opening of the list. The totals, the currency codes and the symbols are columns
// of the list itself, so they are read from the row on which it opens and no second query is
// needed.
void TF_Pagamento_Titulo_Novo::Q_Titulo_AbertoAfterOpen()
{
    Query& q = *Q_Titulo_Aberto;
    for (const char* nome : {"VALOR", "VALOR_PAGO", "VALOR_TOTAL_ABERTO_NAC", "VALOR_TOTAL_ABERTO_EST1"})
        if (Field* f = q.FindField(QLatin1String(nome)))
            f->DisplayFormat = QStringLiteral(",0.00");
    if (Field* f = q.FindField(QStringLiteral("VALOR_ABERTO")))
        f->DisplayFormat = QStringLiteral("##,###,##0.00");
    // The marks live in the window only.
    q.FieldByName(QStringLiteral("SELECIONADO")).ProviderFlags = pfInWhere;
    // An empty list shows both totals as zero; the currency codes and symbols keep their former
    // values, as there is no row to read them from.
    double nac = 0, est = 0;
    if (!q.IsEmpty()) {
        moeda_nacional = static_cast<int>(q.FieldByName(QStringLiteral("MOEDA_NACIONAL")).AsInteger());
        moeda_estrangeira1 = static_cast<int>(q.FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).AsInteger());
        cifra_nacional = q.FieldByName(QStringLiteral("CIFRA_NACIONAL")).AsString();
        cifra_estrangeira1 = q.FieldByName(QStringLiteral("CIFRA_ESTRANG1")).AsString();
        nac = q.FieldByName(QStringLiteral("VALOR_TOTAL_ABERTO_NAC")).AsFloat();
        est = q.FieldByName(QStringLiteral("VALOR_TOTAL_ABERTO_EST1")).AsFloat();
    }
    VALOR_TOTAL_ABERTO_NAC->setText(formata(nac, QStringLiteral(",0.00")));
    VALOR_TOTAL_ABERTO_EST1->setText(formata(est, QStringLiteral(",0.00")));
}

// Empties the currency work table and opens the viewer on the list's current row. The table is
// emptied even if there is no title to show; the next search records the currencies again.
void TF_Pagamento_Titulo_Novo::b_detalhesClick()
{
    ExcluiMoeda();
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    VisualizaTituloPagar(Q_Titulo_Aberto->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(),
                         Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

void TF_Pagamento_Titulo_Novo::PageControl1Change()
{
    // The reversed tab is filled by its own search (later); only the viewer follows.
    if (PageControl1->ActivePage() == TabSheet1)
        b_detalhes->setEnabled(Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty());
    else
        b_detalhes->setEnabled(false);
    if (PageControl1->ActivePage() == TabS_BaixasEstornadas)
        EntraBaixasEstornadas();
    // The paid tab opens on the criteria's period, or on today.
    if (PageControl1->ActivePage() == TabSheet2) {
        // Index 3 is the period criterion. Its dates become the period of the paid list, which is
        // searched at once.
        const bool periodo = ComboBox1->currentIndex() == 3;
        const QDate hoje = localClock().now().date();
        dDataInicial->setDate(periodo ? DateEdit1->Date() : hoje);
        dDataFinal->setDate(periodo ? DateEdit2->Date() : hoje);
        b_ExecutaTitClick();
    }
}

// With regraBotao the button also requires the first tab to be in front, which the search button
// asks for. The key and number criteria pass false and look at the rows only.
void TF_Pagamento_Titulo_Novo::atualizaDetalhes(bool regraBotao)
{
    const bool temLinhas = Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty();
    if (!regraBotao)
        b_detalhes->setEnabled(temLinhas);
    else
        b_detalhes->setEnabled(PageControl1->ActivePage() == TabSheet1 && temLinhas);
}

// ---- Criteria ----

void TF_Pagamento_Titulo_Novo::preencheFiltroCriterio()
{
    // The position is kept because clearing the items loses it. At the first call it is -1, and
    // FormShow then chooses the first item.
    const int indice = ComboBox1->currentIndex();
    reabreParametrosFinanceiro(LocalEscolhido());
    ComboBox1->clear();
    // The order of these items is fixed by the code: the criterion is recognised by its index,
    // from 0 for the key to 9 for the customer reference. Moving an item means changing the
    // comparisons with currentIndex as well.
    ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Fornecedor"),
                         QStringLiteral("Período"), QStringLiteral("Código Barras"), QStringLiteral("Remessa Pagamento"),
                         QStringLiteral("Código Retenção"), QStringLiteral("No. Ordem Venda"),
                         QStringLiteral("No. Referência Frigorifico"), QStringLiteral("No. Referência Cliente")});
    ComboBox1->setCurrentIndex(indice);
}

// Groups the ten criteria by kind of input: 0 has the key field, 1, 4 and 7 to 9 share the text
// field, 2 and 6 share the code field, 3 has two dates and 5 has the remittance. The inputs are
// also emptied, so no value passes from one criterion to another.
void TF_Pagamento_Titulo_Novo::mostraEntradasCriterio()
{
    const int c = ComboBox1->currentIndex();
    const bool chave = c == 0;
    const bool texto = c == 1 || c == 4 || c >= 7;
    const bool codigo = c == 2 || c == 6;
    const bool periodo = c == 3;
    const bool remessa = c == 5;
    Edit1->setVisible(chave);
    Edit4->setVisible(texto);
    Edit3->setVisible(codigo);
    b_fornecedor->setVisible(codigo);
    Label2->setVisible(codigo || remessa);
    DateEdit1->setVisible(periodo);
    DateEdit2->setVisible(periodo);
    edtRemessaPagto->setVisible(remessa);
    B_RemessaPagto->setVisible(remessa);
    // The key and text criteria search as soon as their field is left, so the button is shown only
    // for the others.
    b_executa->setVisible(codigo || periodo || remessa);
    Edit1->clear();
    Edit4->clear();
    Edit3->clear();
    edtRemessaPagto->clear();
    Label2->clear();
    if (periodo) {
        // The period starts as today to today, so a search right away is valid.
        DateEdit1->setDate(localClock().now().date());
        DateEdit2->setDate(localClock().now().date());
    }
}

// The keys collected so far are thrown away and the list is closed, so that titles found by one
// criterion do not mix with those of the next.
void TF_Pagamento_Titulo_Novo::ComboBox1Change()
{
    LimpaClausulaIn(1);
    Q_Titulo_Aberto->Close();
    mostraEntradasCriterio();
    b_detalhes->setEnabled(false);
    m_criterioAnterior = ComboBox1->currentIndex();
}

// Gives the list and the recording statement the same blocks. They must agree, because the
// currencies are recorded for the titles that the auxiliary statement returns.
void TF_Pagamento_Titulo_Novo::AtivaBlocos()
{
    const QStringList todos = {QStringLiteral("FORNECEDOR"), QStringLiteral("VENCIMENTO"), QStringLiteral("CHAVE"),
                               QStringLiteral("RETENCAO"), QStringLiteral("GRUPOEMPENHO")};
    QString bloco;
    // No criterion chosen, -1, is treated as the period. The remittance, 5, turns on no block and
    // depends on its parameter alone. The default covers the key, both title numbers and the three
    // order references, which work from the collected keys.
    switch (ComboBox1->currentIndex()) {
    case -1:
    case 3: bloco = QStringLiteral("VENCIMENTO"); break;
    case 2: bloco = QStringLiteral("FORNECEDOR"); break;
    case 6: bloco = QStringLiteral("RETENCAO"); break;
    case 5: break;
    default: bloco = QStringLiteral("CHAVE"); break;
    }
    for (Query* q : {Q_Titulo_Aberto, Q_Auxiliar}) {
        // The statement is closed before its text changes, and the blocks are first turned off
        // together, so nothing of an earlier search remains. The expense group then adds to the
        // criterion's block instead of replacing it.
        q->Close();
        AtivaBlocosSQL(*q, todos, false);
        if (!bloco.isEmpty())
            AtivaBlocosSQL(*q, {bloco}, true);
        if (EdtGrupoEmpenho->Value() > 0)
            AtivaBlocosSQL(*q, {QStringLiteral("GRUPOEMPENHO")}, true);
    }
}

// Every search binds every parameter of both statements afresh, the list's index and user included:
// the recording pass then records exactly the titles the list shows.
void TF_Pagamento_Titulo_Novo::bindBusca(Query& q, const Busca& b, bool)
{
    // A name that the statement does not have is skipped, so the same binding serves the list, the
    // auxiliary statement and the two statements of GravaMoedasListadas that contain its text.
    const auto define = [&q](const char* nome, const QVariant& v) {
        if (Param* p = q.Params.FindParam(QLatin1String(nome)))
            p->setValue(v);
    };
    define("EMPRESA", EmpresaEscolhida());
    define("LOCAL", LocalEscolhido());
    define("UTILIZA_EMPRESA_LOCAL_CC", V_UtilizaEmpresaLocalConformeContaCorrente);
    // The three dates go in as dates and not as general values, so the database compares them as
    // such.
    if (Param* p = q.Params.FindParam(QStringLiteral("DATA_BASE")))
        p->setAsDate(DateEdit3->Date());
    if (Param* p = q.Params.FindParam(QStringLiteral("INICIAL")))
        p->setAsDate(DateEdit1->Date());
    if (Param* p = q.Params.FindParam(QStringLiteral("FINAL")))
        p->setAsDate(DateEdit2->Date());
    define("CODIGO_GRUPO_EMPENHO", static_cast<qint64>(EdtGrupoEmpenho->Value()));
    define("CODIGO_INDICE", static_cast<qint64>(edtIndice->Value()));
    define("USUARIO", UsuarioBanco().trimmed().toUpper());
    // A search fills only the field of its own criterion; the others keep the starting values of
    // Busca.
    define("FORNECEDOR", b.fornecedor);
    define("CHAVE", b.chave);
    define("VENCIMENTO", b.vencimento);
    define("SEQUENCIAL_PAGAMENTO", b.sequencialPagamento);
    define("codigoRetencao", b.codigoRetencao);
}

// Runs one search from start to end. AtivaBlocos has already closed the old list, so if a later
// step fails the window is left without a list instead of with the titles of the former search.
void TF_Pagamento_Titulo_Novo::AtualizaTitulos(const Busca& b)
{
    AtivaBlocos();
    bindBusca(*Q_Auxiliar, b, false);
    {
        // One transaction for the whole pass when the caller has none (the rows are the session's).
        TransactionScope escopo(DataBase());
        GravaMoedasListadas(b);
        escopo.Commit();
    }
    // Only for write-offs that come from the trip closing and only in a search by key. The first
    // title whose species the user may not handle aborts the search, before the list is opened.
    if (FBaixarPeloFechamentoViagem == 1 && b.chave == QLatin1String("S")) {
        Q_Auxiliar->Open();
        for (Q_Auxiliar->First(); !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
            ValidaUsuarioEspecieTitulo(UsuarioBanco().trimmed().toUpper(),
                                       Q_Auxiliar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    }
    Q_Auxiliar->Close();
    Q_Titulo_Aberto->Close();
    bindBusca(*Q_Titulo_Aberto, b, true);
    Q_Titulo_Aberto->Open();
    SpeedButton3->setEnabled(!Q_Titulo_Aberto->IsEmpty());
}

// A row per listed title (CONFIG_KORVA has one row, PARAMETROS one per company), so a title's row is
// first removed where an earlier search recorded it and then written anew: what AtualizaMoeda's update
// or insert leaves, without a statement per title.
void TF_Pagamento_Titulo_Novo::GravaMoedasListadas(const Busca& b)
{
    // The text of the auxiliary statement becomes a subquery of both statements, so it must keep
    // the columns SEQUENCIAL_TITULO_PAGAR and CODIGO_INDICE. Only the text is taken over; the
    // parameters have to be bound again in each new query.
    const QString listados = Q_Auxiliar->SQL.Text();
    Query exclui(&DataBase());
    exclui.SQL.setText(QStringLiteral("DELETE /*PRG # 3739*/ FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE IN "
                                      "(SELECT L.SEQUENCIAL_TITULO_PAGAR FROM (")
                       + listados + QStringLiteral(") L)"));
    Query insere(&DataBase());
    insere.SQL.setText(QStringLiteral("INSERT /*PRG # 3739*/ INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) "
                                      "SELECT L.SEQUENCIAL_TITULO_PAGAR, L.CODIGO_INDICE FROM (")
                       + listados + QStringLiteral(") L"));
    // An empty table (the first search of the session) has nothing to remove: the list is read once.
    Query gravados(&DataBase());
    gravados.SQL.setText(QStringLiteral("SELECT /*PRG # 3739*/ 1 FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE ROWNUM = 1"));
    gravados.Open();
    // The removal must come before the insertion. If title 10 was recorded earlier and the list
    // now has 10 and 11, the old row of 10 goes and both are written; without the removal, 10
    // would be there twice.
    if (!gravados.IsEmpty()) {
        bindBusca(exclui, b, false);
        exclui.ExecSQL();
    }
    bindBusca(insere, b, false);
    insere.ExecSQL();
}

// Tells whether titles need a released remittance before payment. Opens the parameters for the
// chosen company if they are closed; a company without parameters does not use the rule.
bool TF_Pagamento_Titulo_Novo::utilizaLiberacao()
{
    if (!Q_ParametrosFinanceiro->Active())
        reabreParametrosFinanceiro(EmpresaEscolhida());
    return !Q_ParametrosFinanceiro->IsEmpty()
           && Q_ParametrosFinanceiro->FieldByName(QStringLiteral("UTILIZA_LIBERACAO_PAGAMENTO")).AsInteger() == 1;
}

// Cannot open the parameters itself, being const, so the callers run utilizaLiberacao first; with
// them closed the electronic payment text is returned. The argument only chooses the spacing
// before the last word.
QString TF_Pagamento_Titulo_Novo::mensagemNaoEncontrado(bool doisEspacos) const
{
    const bool liberacao = Q_ParametrosFinanceiro->Active() && !Q_ParametrosFinanceiro->IsEmpty()
                           && Q_ParametrosFinanceiro->FieldByName(QStringLiteral("UTILIZA_LIBERACAO_PAGAMENTO")).AsInteger() == 1;
    if (liberacao)
        return kNaoEncontrado + QStringLiteral("\r Já liquidado, ou não autorizado para ") +
               (doisEspacos ? QStringLiteral(" pagamento!") : QStringLiteral("pagamento!"));
    return kNaoEncontrado + QStringLiteral("\r Já liquidado, ou já enviado para pagamento eletrônico!");
}

// With the setting at 1, a title needs an approval date unless its origin is T, A, D or C. A
// refusal shows the message and aborts, so the title does not enter the list of keys.
void TF_Pagamento_Titulo_Novo::verificaAceite(const QVariant& origem, const QVariant& aprovacao)
{
    if (ValorConfig(QStringLiteral("OBRIGATORIO_ACEITE_PAGAMENTO")).toInt() != 1)
        return;
    const QString o = origem.toString();
    if (o != QLatin1String("T") && o != QLatin1String("A") && o != QLatin1String("D") && o != QLatin1String("C") && aprovacao.isNull()) {
        MessageDlg(QStringLiteral("Este título deve passar pelo processo de aceite !"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
}

namespace {

// The title check of the key and number criteria: company, local company, open, release rule.
QString SqlVerificaTitulo(const QString& juncao, const QString& condicao)
{
    // juncao continues the FROM list, so it starts with a comma when it is not empty, and condicao
    // completes the last AND. Both are fixed pieces of the callers; typed values go in as
    // parameters. Company 0 accepts every company, and a local rule of 1 lifts the local
    // condition. With :liberacao at 1, the title must also be in a remittance of type C and
    // situation A for the base date.
    return QStringLiteral("SELECT /*PRG# 3739*/ T.SEQUENCIAL_TITULO_PAGAR, T.ORIGEM, T.DATA_APROVACAO_PAGTO FROM KORVA_FIN.TITULO_PAGAR T ")
           + juncao + QStringLiteral(R"(
 WHERE (T.CODIGO_EMPRESA = :codigo_empresa OR :codigo_empresa = 0)
   AND (T.CODIGO_EMPRESA_LOCAL = :local OR NVL(:utiliza_local_cc, 0) = 1)
   AND T.DATA_BAIXA IS NULL
   AND (:liberacao = 0
        OR EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I, KORVA_FIN.PAGAMENTO_ELETRONICO P
                    WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO
                      AND I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                      AND P.DATA_PAGAMENTO = :data_base AND P.TIPO = 'C' AND P.SITUACAO = 'A'))
   AND )") + condicao;
}

} // namespace

// Adds one title to the list by its key and lists again what has been collected, so key 10
// followed by key 20 shows both. A key of 0 adds nothing and only repeats the search.
void TF_Pagamento_Titulo_Novo::Edit1Exit()
{
    const bool liberacao = utilizaLiberacao();
    const qint64 chave = static_cast<qint64>(Edit1->Value());
    if (chave != 0) {
        Query q(&DataBase());
        q.SQL.setText(SqlVerificaTitulo(QString(), QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR = :chave")));
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaEscolhida());
        q.ParamByName(QStringLiteral("local")).setAsInteger(LocalEscolhido());
        q.ParamByName(QStringLiteral("utiliza_local_cc")).setAsFloat(V_UtilizaEmpresaLocalConformeContaCorrente);
        q.ParamByName(QStringLiteral("liberacao")).setAsInteger(liberacao ? 1 : 0);
        q.ParamByName(QStringLiteral("data_base")).setAsDate(DateEdit3->Date());
        q.ParamByName(QStringLiteral("chave")).setAsInteger(chave);
        q.Open();
        // No row means that the title fails one of the conditions, not only that the key is
        // unknown. The abort comes before the key is collected, so the list on the screen stays as
        // it was.
        if (q.IsEmpty()) {
            MessageDlg(mensagemNaoEncontrado(false), DialogKind::Error, {DialogButton::Ok});
            Edit1->setFocus();
            Abort();
        }
        verificaAceite(q.FieldByName(QStringLiteral("ORIGEM")).Value(), q.FieldByName(QStringLiteral("DATA_APROVACAO_PAGTO")).Value());
        InsereClausulaIn(1, static_cast<double>(chave));
    }
    AtualizaTitulos(Busca{.chave = QStringLiteral("S")});
    atualizaDetalhes(false);
    // Emptied and focused again, ready for the next key.
    Edit1->clear();
    Edit1->setFocus();
}

// The counterpart of Edit1Exit for the text criteria. An empty text returns at once, without
// repeating the search.
void TF_Pagamento_Titulo_Novo::Edit4Exit()
{
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    const bool liberacao = utilizaLiberacao();
    const int c = ComboBox1->currentIndex();
    QString juncao;
    QString condicao;
    switch (c) {
    case 1: condicao = QStringLiteral("T.NUMERO_TITULO = :numero_titulo"); break;
    case 4: condicao = QStringLiteral("T.NUMERO_TITULO_BANCO = :numero_titulo"); break;
    // The three order criteria look in the view of titles by sale order, which is joined only for
    // them. Index 7 is the order number, 8 the packing plant's reference and the remaining one, 9,
    // the customer's.
    default: {
        juncao = QStringLiteral(", KORVA_FIN.V_TITULO_PAGAR_ORDEM_VENDA OV");
        const QString coluna = c == 7 ? QStringLiteral("NUMERO_ORDEM_VENDA")
                               : c == 8 ? QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO")
                                        : QStringLiteral("NUMERO_REFERENCIA_CLIENTE");
        condicao = QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR = OV.SEQUENCIAL_TITULO_PAGAR AND OV.") + coluna
                   + QStringLiteral(" = :numero_titulo");
    }
    }
    Query q(&DataBase());
    q.SQL.setText(SqlVerificaTitulo(juncao, condicao));
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaEscolhida());
    q.ParamByName(QStringLiteral("local")).setAsInteger(LocalEscolhido());
    q.ParamByName(QStringLiteral("utiliza_local_cc")).setAsFloat(V_UtilizaEmpresaLocalConformeContaCorrente);
    q.ParamByName(QStringLiteral("liberacao")).setAsInteger(liberacao ? 1 : 0);
    q.ParamByName(QStringLiteral("data_base")).setAsDate(DateEdit3->Date());
    q.ParamByName(QStringLiteral("numero_titulo")).setAsString(texto);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(mensagemNaoEncontrado(true), DialogKind::Error, {DialogButton::Ok});
        Edit4->setFocus();
        Abort();
    }
    verificaAceite(q.FieldByName(QStringLiteral("ORIGEM")).Value(), q.FieldByName(QStringLiteral("DATA_APROVACAO_PAGTO")).Value());
    // One number can belong to several titles; the key of each one found is collected, and they
    // are listed together.
    for (q.First(); !q.Eof(); q.Next())
        InsereClausulaIn(1, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    AtualizaTitulos(Busca{.chave = QStringLiteral("S")});
    atualizaDetalhes(false);
    Edit4->clear();
    Edit4->setFocus();
}

// The same field serves two criteria, a supplier at index 2 and a retention code at 6, so the
// description comes from a different table for each. A code of 0 clears the description and
// searches nothing. The retention code is looked up as text.
void TF_Pagamento_Titulo_Novo::Edit3Exit()
{
    const qint64 codigo = static_cast<qint64>(Edit3->Value());
    if (codigo == 0) {
        Label2->clear();
        return;
    }
    if (ComboBox1->currentIndex() == 2)
        Label2->setText(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo).toString());
    else
        Label2->setText(BuscaValor(QStringLiteral("KORVA_FIS.TIPO_RETENCAO_IRRF"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_RETENCAO"), QString(), QString::number(codigo)).toString());
    b_executaClick();
}

// The remittance has to exist for the base date with type C and be approved before the search
// starts, and each failure has its own message. The search button then also asks for the release
// rule.
void TF_Pagamento_Titulo_Novo::edtRemessaPagtoExit()
{
    const qint64 numeroRemessa = static_cast<qint64>(edtRemessaPagto->Value());
    if (numeroRemessa == 0)
        return;
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT /*PRG# 3739*/ SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                 "WHERE SEQUENCIAL_PAGAMENTO = :sequencial AND TRUNC(DATA_PAGAMENTO) = :data_base AND TIPO = 'C'"));
    q.ParamByName(QStringLiteral("sequencial")).setAsInteger(numeroRemessa);
    q.ParamByName(QStringLiteral("data_base")).setAsDate(DateEdit3->Date());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Remessa Pagamento não localizada. Por favor verifique."), DialogKind::Warning,
                   {DialogButton::Ok});
        Abort();
    }
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Esta Remessa Pagamento precisa ser Aprovada. Por favor verifique."),
                   DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    b_executaClick();
}

// Zero or less means every group, in agreement with AtivaBlocos, which turns the group's block on
// only above 0.
void TF_Pagamento_Titulo_Novo::EdtGrupoEmpenhoExit()
{
    const qint64 grupo = static_cast<qint64>(EdtGrupoEmpenho->Value());
    if (grupo <= 0) {
        Lbl_DescricaoGrupoEmpenho->setText(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant descricao = BuscaValor(QStringLiteral("KORVA_GER.GRUPO_EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_GRUPO_EMPENHO"), QString(), grupo);
    // Existence is tested on the code and not on the description, since a registered group may
    // have a null description and would then look unknown.
    const QVariant existe = BuscaValor(QStringLiteral("KORVA_GER.GRUPO_EMPENHO"), QStringLiteral("CODIGO_GRUPO_EMPENHO"),
                                       QStringLiteral("CODIGO_GRUPO_EMPENHO"), QString(), grupo);
    if (existe.isNull()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Grupo Empenho não cadastrado."), DialogKind::Warning, {DialogButton::Ok});
        Lbl_DescricaoGrupoEmpenho->clear();
        EdtGrupoEmpenho->setFocus();
        Abort();
    }
    Lbl_DescricaoGrupoEmpenho->setText(descricao.toString());
}

// Only fills the description. The chosen currency takes effect at the next search, where bindBusca
// sends it as CODIGO_INDICE, with 0 for none.
void TF_Pagamento_Titulo_Novo::edtIndiceExit()
{
    const qint64 indice = static_cast<qint64>(edtIndice->Value());
    if (indice <= 0) {
        lblDescricaoIndice->clear();
        return;
    }
    lblDescricaoIndice->setText(BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_INDICE"), QString(), indice).toString());
}

// Searches for the period, supplier, retention and remittance criteria, each filling its own field
// of Busca. The other criteria search when their field is left, so for them only the Detalhes
// button is brought up to date.
void TF_Pagamento_Titulo_Novo::b_executaClick()
{
    const int c = ComboBox1->currentIndex();
    switch (c) {
    case 3: {
        Edit1->clear();
        // Equal dates are accepted as a period of one day. On a refusal the first date is emptied
        // and focused, so it must be typed again before the next search.
        if (DateEdit2->Date() < DateEdit1->Date()) {
            MessageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), DialogKind::Error, {DialogButton::Ok});
            DateEdit1->setDate(QDate());
            DateEdit1->setFocus();
            Abort();
        }
        AtualizaTitulos(Busca{.vencimento = QStringLiteral("S")});
        break;
    }
    case 2: AtualizaTitulos(Busca{.fornecedor = static_cast<qint64>(Edit3->Value())}); break;
    case 6: AtualizaTitulos(Busca{.codigoRetencao = QString::number(static_cast<qint64>(Edit3->Value()))}); break;
    case 5:
        // A remittance search makes sense only where payments are released by remittance, so it is
        // refused for a company that does not use the rule.
        if (!utilizaLiberacao()) {
            MessageDlg(QStringLiteral("Não Está Parametrizado que Utiliza Processo de Liberação de Pagamento. Por Favor Verifique!"),
                       DialogKind::Error, {DialogButton::Ok});
            ComboBox1->setFocus();
            Abort();
        }
        AtualizaTitulos(Busca{.sequencialPagamento = static_cast<qint64>(edtRemessaPagto->Value())});
        break;
    default: break;
    }
    atualizaDetalhes(true);
}

// The button follows the criterion in use, supplier or retention. The code is the second column of
// the supplier query and the first of the other, which explains the different first number given
// to Open.
void TF_Pagamento_Titulo_Novo::b_fornecedorClick()
{
    Edit3->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2* dialogo = &PesquisaGlobal2(this, proprio);
    QVariant escolhido;
    if (ComboBox1->currentIndex() == 2)
        escolhido = dialogo->Open(QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\", "
                                                 "NOME_FANTASIA \"Fantasia\" FROM KORVA_MAT.FORNECEDOR"),
                                  2, 1, 1, pgWordSearch);
    else
        escolhido = dialogo->Open(QStringLiteral("SELECT CODIGO_RETENCAO \"Código Retenção\", DESCRICAO \"Descrição\" "
                                                 "FROM KORVA_FIS.TIPO_RETENCAO_IRRF ORDER BY CODIGO_RETENCAO"),
                                  1, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit3->setValue(escolhido.toDouble());
    // A value set in code does not emit editingFinished, so the handler is called to fill the
    // description and start the search.
    Edit3Exit();
}

// Offers the remittances of the local company for the base date in whatever situation, with the
// situation spelled out. The choice still goes through edtRemessaPagtoExit, where only an approved
// one is accepted.
void TF_Pagamento_Titulo_Novo::B_RemessaPagtoClick()
{
    edtRemessaPagto->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2* dialogo = &PesquisaGlobal2(this, proprio);
    // Company and date travel as parameters of the statement.
    const QVariant escolhido = dialogo->Open(
        QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO \"Código\", DATA_PAGAMENTO \"Data Pagamento\", "
                       "DECODE(SITUACAO, 'P', 'Pendente', 'G', 'Aguardando Aprovação', 'A', 'Aprovado', 'E', 'Enviado', "
                       "'R', 'Rejeitado', 'Finalizado') \"Situação\" FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DATA_PAGAMENTO) = :DATA_BASE AND TIPO = 'C'"),
        1, 1, 1, pgWordSearch,
        QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), LocalEscolhido()}, {QStringLiteral("DATA_BASE"), DateEdit3->Date()}});
    if (escolhido.isNull())
        return;
    edtRemessaPagto->setValue(escolhido.toDouble());
    edtRemessaPagtoExit();
}

void TF_Pagamento_Titulo_Novo::SpdB_GrupoEmpenhoClick()
{
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2* dialogo = &PesquisaGlobal2(this, proprio);
    const QVariant escolhido = dialogo->Open(
        QStringLiteral("SELECT CODIGO_GRUPO_EMPENHO \"Código\", DESCRICAO \"Grupo Empenho\" FROM KORVA_GER.GRUPO_EMPENHO"), 1, 2,
        1, pgWordSearch);
    if (escolhido.isNull()) {
        Lbl_DescricaoGrupoEmpenho->clear();
        return;
    }
    // As in the other searches, the exit handler is called by hand after the value is set, which
    // also checks that the group exists.
    EdtGrupoEmpenho->setValue(escolhido.toDouble());
    EdtGrupoEmpenhoExit();
}

void TF_Pagamento_Titulo_Novo::btnInidceClick()
{
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2* dialogo = &PesquisaGlobal2(this, proprio);
    const QVariant escolhido = dialogo->Open(
        QStringLiteral("SELECT CODIGO_INDICE \"Código\", DESCRICAO \"Descrição\", CIFRA \"Cifra\" FROM KORVA_FIN.INDICE"), 1, 2, 1,
        pgWordSearch);
    if (escolhido.isNull()) {
        lblDescricaoIndice->clear();
        return;
    }
    edtIndice->setValue(escolhido.toDouble());
    edtIndiceExit();
}

// ---- Utility operations ----

double TF_Pagamento_Titulo_Novo::Redonda(unsigned char casas, double VR)
{
    // The value is scaled, rounded to a whole number and scaled back. With 2 places, 2.125 becomes
    // 212.5, then 212 and 2.12, while 2.375 becomes 237.5, then 238 and 2.38.
    const double fator = std::pow(10.0, casas);
    // nearbyint rounds an exact half to the even neighbour.
    return std::nearbyint(VR * fator) / fator;
}

// Reads the value of one index for a date, with a new opening of Q_Indice at each call.
double TF_Pagamento_Titulo_Novo::ValorIndice(int codigo_indice, const QDateTime& data_base)
{
    Q_Indice->Close();
    Q_Indice->ParamByName(QStringLiteral("CODIGO_INDICE")).setAsInteger(codigo_indice);
    Q_Indice->ParamByName(QStringLiteral("DATA_BASE")).setAsDateTime(data_base);
    Q_Indice->Open();
    return Q_Indice->FieldByName(QStringLiteral("valor")).AsFloat();
}

// Gives the factor from the title's currency to the account's. An exchange closing rate above 0 on
// the current payment line has priority over the day's quotation, and the two currencies given are
// then not looked at.
double TF_Pagamento_Titulo_Novo::ConversaoMoedas(int indice_titulo, int indice_conta, const QDateTime& data_base)
{
    if (Q_Pagamento_Titulo->Active() && !Q_Pagamento_Titulo->IsEmpty()) {
        if (Field* f = Q_Pagamento_Titulo->FindField(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")); f && f->AsFloat() > 0)
            return f->AsFloat();
    }
    // The day's quotation or a refusal with its message: a rate of 1 in its place would propose a
    // dollar as a real. An index not given is the national currency.
    const auto moeda = [](int indice) { return indice != 0 ? qint64(indice) : MoedaNacional(); };
    return FatorCotacao(moeda(indice_titulo), moeda(indice_conta), data_base.date());
}

// Leaves one row per title with the currency given: the update is tried first, and the insert runs
// only when it touched no row. Nothing is committed here, so the caller's transaction decides.
void TF_Pagamento_Titulo_Novo::AtualizaMoeda(double moeda, double sequencial_titulo_pagar)
{
    Q_AtualizaMoeda->ParamByName(QStringLiteral("MOEDA_PAGAMENTO")).setAsFloat(moeda);
    Q_AtualizaMoeda->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsFloat(sequencial_titulo_pagar);
    Q_AtualizaMoeda->ExecSQL();
    if (Q_AtualizaMoeda->RowsAffected() > 0)
        return;
    Q_InsereMoeda->ParamByName(QStringLiteral("MOEDA_PAGAMENTO")).setAsFloat(moeda);
    Q_InsereMoeda->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsFloat(sequencial_titulo_pagar);
    Q_InsereMoeda->ExecSQL();
}

void TF_Pagamento_Titulo_Novo::ExcluiMoeda()
{
    Q_ExcluiMoeda->ExecSQL();
}

// Compares the names without regard to case, so "usuario" finds USUARIO. The BeforeOpen handlers
// ask this before they bind a parameter.
bool TF_Pagamento_Titulo_Novo::ExisteParametro(Query& consulta, const QString& nome)
{
    const QString procurado = nome.toUpper();
    for (int i = 0; i < consulta.Params.Count(); ++i)
        if (consulta.Params.Items(i).Name.toUpper() == procurado)
            return true;
    return false;
}

// Refuses a title whose species is not registered for the user. An unknown title gives a null
// species, which equals nothing in SQL, so it is refused as well.
void TF_Pagamento_Titulo_Novo::ValidaUsuarioEspecieTitulo(const QString& usuario, double titulo)
{
    const QVariant especie = BuscaValor(QStringLiteral("KORVA_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), static_cast<qint64>(titulo));
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :especie AND USUARIO = :usuario"));
    q.ParamByName(QStringLiteral("especie")).setValue(especie);
    q.ParamByName(QStringLiteral("usuario")).setAsString(usuario);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("O Usuário \"") + usuario + QStringLiteral("\", não esta cadastrado na Espécie De Títulos ")
                       + especie.toString() + QStringLiteral(" Por favor, verifique!"),
                   DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
}

// The condition already asks for the value 1, so finding a row means 1 and finding none means 0. A
// company without parameters therefore has no local rule.
double TF_Pagamento_Titulo_Novo::UtilizaEmpresaLocalContaCorrente(double codigo_empresa)
{
    const QVariant v = BuscaValor(QStringLiteral("KORVA_FIN.PARAMETROS"), QStringLiteral("NVL(UTILIZA_EMPRESA_LOCAL_CC, 0)"),
                                  QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("UTILIZA_EMPRESA_LOCAL_CC = 1"),
                                  static_cast<qint64>(codigo_empresa));
    return v.isNull() ? 0 : 1;
}

// Throws if the title is the origin of a conversion, since such a write-off is undone through the
// conversion. It returns normally when the cancellation may go on.
void TF_Pagamento_Titulo_Novo::ValidaBaixaConversao(double titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("select 1 from korva_fin.item_conversao_pagar i where i.sequencial_titulo_origem = :sequencial_titulo"));
    q.ParamByName(QStringLiteral("sequencial_titulo")).setAsFloat(titulo);
    q.Open();
    if (!q.IsEmpty())
        throw KorvaError(QStringLiteral("Atenção! Baixas realizadas atraves do processo de conversão não podem ser canceladas. "
                                        "A conversão deverá ser desfeita e a baixa será cancelada automaticamente."));
}

// Lets another window open this one on a given title. Type B prepares its write-off through the
// same handlers the user would set off; another type shows it in the paid list. Call it after the
// window is shown, because FormShow resets the criterion and the CHAVE block. False means that the
// title was not found or that something failed, an Abort included.
bool TF_Pagamento_Titulo_Novo::InicializaDados(double empresaLocal, double empresaTitulo, double sequencialTitulo,
                                               double codigoTipoBaixa, const QDateTime&, const QDateTime& dataBase,
                                               const QString& Tipo)
{
    // Nothing can be prepared before the constructor has finished and published the window.
    if (!F_Pagamento_Titulo_Novo)
        return false;
    try {
        // The paid list shows one row per title, so that the title is found by its key.
        AtivaBlocosSQL(*Q_Cheque, {QStringLiteral("CHAVE")}, true);
        posicionaEmpresa(DBLookupComboBox1, Q_Local, static_cast<qint64>(empresaLocal));
        posicionaEmpresa(DBLookupComboBox2, Q_Empresa, static_cast<qint64>(empresaTitulo));
        // Set before the title is searched, because the check and the list both use the base date.
        DateEdit3->setDate(dataBase.date());
        if (Tipo != QLatin1String("B")) {
            const QVariant cancelar = BuscaValor(QStringLiteral("KORVA_RH.FUNCIONARIO"), QStringLiteral("CANCELAR_LIQUIDACAO"),
                                                 QStringLiteral("USERNAME"), QString(), UsuarioBanco());
            permite_cancelar = cancelar.isNull() ? 0 : cancelar.toInt();
            // The period runs from the base date to the server's present date, so a payment made
            // on that day or since is in the list where the title is then looked for.
            dDataInicial->setDate(dataBase.date());
            dDataFinal->setDate(DataHoraServidor().date());
            b_ExecutaTitClick();
            return Q_Cheque->Locate(QStringLiteral("CHAVE"), static_cast<qint64>(sequencialTitulo));
        }
        // The same steps as choosing the key criterion and typing the key. ComboBox1Change comes
        // before the key because it empties the field.
        ComboBox1->setCurrentIndex(0);
        ComboBox1Change();
        Edit1->setValue(sequencialTitulo);
        Edit1Exit();
        Q_Tipo_Baixa->Close();
        Q_Tipo_Baixa->ParamByName(QStringLiteral("tipo_baixa")).setAsFloat(codigoTipoBaixa);
        Q_Tipo_Baixa->Open();
        Edit2->setText(QString::number(static_cast<qint64>(codigoTipoBaixa)));
        Edit2Exit();
        return true;
    } catch (...) {
        return false;
    }
}

// Tells whether the account can receive postings: it is active, has no accounts below it and
// belongs to the window's company or to a company that has it as a branch. The number is compared
// as text, so it is first written as a whole number without decimals.
bool TF_Pagamento_Titulo_Novo::ContaContabilAtiva(double conta)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(R"(SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C
 WHERE C.CONTA = :conta AND C.ATIVA = 1
   AND korva_fis.pkg_conta_contabil.possui_filhos(C.codigo_conta_contabil) = 0
   AND (C.CODIGO_EMPRESA = :empresa
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)))"));
    q.ParamByName(QStringLiteral("conta")).setAsString(QString::number(static_cast<qint64>(conta)));
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.Open();
    return !q.IsEmpty();
}

// ---- Payment-line datasets ----

void TF_Pagamento_Titulo_Novo::Q_Pagamento_TituloBeforeOpen()
{
    // The base date is handed over as dd/MM/yyyy text here, unlike in the title searches, where it
    // is bound as a date.
    Query& q = *Q_Pagamento_Titulo;
    if (ExisteParametro(q, QStringLiteral("ID_TRANSACAO_PAGAMENTO")))
        q.ParamByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(seqTransacaoPag);
    if (ExisteParametro(q, QStringLiteral("DATA_BASE")))
        q.ParamByName(QStringLiteral("DATA_BASE")).setAsString(DateEdit3->Date().toString(QStringLiteral("dd/MM/yyyy")));
    if (ExisteParametro(q, QStringLiteral("USUARIO")))
        q.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco().trimmed().toUpper());
}

// Gives the new line its own key from the sequence and ties it to the current transaction.
// seqTransacaoPag must therefore be set before a line is inserted.
void TF_Pagamento_Titulo_Novo::Q_Pagamento_TituloAfterInsert()
{
    Query& q = *Q_Pagamento_Titulo;
    q.FieldByName(QStringLiteral("ID_TRANSACAO_TITULO_PAGAR")).setAsFloat(ProximaSequencia(QStringLiteral("korva_fin.sq_transacao_titulo_pagar")));
    q.FieldByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(seqTransacaoPag);
}

// Checks the accounts of the line, works out its net value and applies the cap. An Abort at one of
// these points stops the post and leaves the line in editing.
void TF_Pagamento_Titulo_Novo::Q_Pagamento_TituloBeforePost()
{
    Query& q = *Q_Pagamento_Titulo;
    // One addition or discount account of the line: the field with the typed number, the field
    // that receives its key, and the two messages for an account that is not of the last level or
    // not active.
    struct Conta
    {
        const char* numero;
        const char* chave;
        const char* ultimoNivel;
        const char* inativa;
    };
    static const Conta kContas[] = {
        {"CONTA_CA1", "CONTA_ACRESCIMO1", "A conta acréscimo 1 não é do último nível !",
         "ATENÇÃO: Conta Acréscimo 1 não está ativa. Por Favor, selecione outra."},
        {"CONTA_CA2", "CONTA_ACRESCIMO2", "A conta acréscimo 2 não é do último nível !",
         "ATENÇÃO: Conta Acréscimo 2 não está ativa. Por Favor, selecione outra."},
        {"CONTA_CD1", "CONTA_DESCONTO1", "A conta desconto 1 não é do último nível !",
         "ATENÇÃO: Conta Desconto 1 não está ativa. Por Favor, selecione outra."},
        {"CONTA_CD2", "CONTA_DESCONTO2", "A conta desconto 2 não é do último nível !",
         "ATENÇÃO: Conta Desconto 2 não está ativa. Por Favor, selecione outra."},
    };
    // The company is the same for the four accounts and is bound once; the loop then changes only
    // the number.
    Q_ValidaConta->Close();
    Q_ValidaConta->ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(LocalEscolhido());
    for (const Conta& c : kContas) {
        Field& numero = q.FieldByName(QLatin1String(c.numero));
        Field& chave = q.FieldByName(QLatin1String(c.chave));
        const QString texto = numero.AsString().trimmed();
        // A blank or "0" means no account. The key is cleared, so an account that was removed does
        // not stay behind through its old key.
        if (texto.isEmpty() || texto == QLatin1String("0")) {
            chave.Clear();
            continue;
        }
        Q_ValidaConta->Close();
        Q_ValidaConta->ParamByName(QStringLiteral("numero_conta")).setAsString(texto);
        Q_ValidaConta->Open();
        // An unknown number gives no row and passes this test; ContaContabilAtiva, just below,
        // finds no such account and refuses it.
        if (!Q_ValidaConta->IsEmpty() && Q_ValidaConta->FieldByName(QStringLiteral("possui_filhos")).AsInteger() > 0) {
            MessageDlg(QString::fromUtf8(c.ultimoNivel), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        if (!ContaContabilAtiva(numero.AsFloat())) {
            MessageDlg(QString::fromUtf8(c.inativa), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        // Reached only when both tests have passed, so the row of Q_ValidaConta is the one of the
        // typed number.
        chave.setValue(Q_ValidaConta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value());
    }
    // The net value is worked out at each post and replaces what the field held: a gross of 100
    // with additions of 5 and discounts of 3 and 2 gives 100 again.
    const auto v = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); };
    q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))
        .setAsFloat(v("VALOR_BRUTO") + v("ACRESCIMO1") + v("ACRESCIMO2") - (v("DESCONTO1") + v("DESCONTO2")));
    // A line loaded by the statement carries its net as read; a line of the paid tab's modify path
    // has none and its amounts are read-only there, so only a loaded net is a cap.
    const bool bloqueia = Q_ParametrosFinanceiro->Active() && !Q_ParametrosFinanceiro->IsEmpty()
                          && Q_ParametrosFinanceiro->FieldByName(QStringLiteral("BLOQUEA_PAGAMENTO_VALOR_MAIOR")).AsInteger() == 1;
    // The cap applies to a line being edited, not to a new one. If the net was loaded as 99.9996
    // it rounds to 100.00, so 100.00 is accepted and 100.01 is refused.
    Field* antigo = q.FindField(QStringLiteral("VALOR_LIQUIDO_OLD"));
    // Compared to the cent shown: a converted net a hair under its cents is no cap on the same amount.
    if (bloqueia && q.State() == dsEdit && antigo && !antigo->IsNull()
        && Redonda(2, v("VALOR_LIQUIDO")) > Redonda(2, antigo->AsFloat())) {
        MessageDlg(QStringLiteral("Operação não permitida! O valor líquido do título não pode ser maior que o valor calculado R$ ")
                       + formata(antigo->AsFloat(), QStringLiteral("#,###,###,##0.00")) + QStringLiteral("!"),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
}
