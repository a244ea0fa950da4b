// The detail window itself: its header, "Documento" controls and tabs, binding to the register's
// title and the header's show steps.
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/AssistenteDevolucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/TF_GerarParcelasContasReceber.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds the detail window in code and keeps it tied to whichever title the register is on.
// Construction creates the controls first, then the choices and helper windows that depend on
// them, and last the boleto actions. No control has data at that point: each one made through
// titulo leaves a binding in m_ligacoes, and setDS_Titulo_Receber later runs them all and sets
// MainTable. The other methods read and write the current title through MainTable by field name.
// Leaving the company field refreshes the company's name and parameters, which decide whether the
// cost object is shown.
QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

using namespace ControlesTituloReceber;

namespace {
// Read again for the title's company each time DBEdit30Exit runs.
constexpr auto kSqlParametro =
    "select /*PRG #4050*/ p.* from korva_fin.parametros p where p.codigo_empresa = :codigo_empresa";
constexpr auto kSqlParametrosVenda =
    "select /*PRG# 4048*/ p.* from korva_ven.parametros p where p.codigo_empresa = :codigo_empresa";
// The account of the commitment in the company or in a company that has it as branch; the allowed
// cost objects counted, the single one (and its description) only when there is exactly one.
constexpr auto kSqlContaContabil = R"(SELECT /*PRG #4050*/ C.CONTA CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO,
       NVL(N.QTDE, 0) POSSUI_OBJETO_CUSTO, DECODE(N.QTDE, 1, N.CODIGO_OBJETO_CUSTO, NULL) CODIGO_OBJETO_CUSTO,
       C.CODIGO_CONTA_CONTABIL, C.CONTA, O.DESCRICAO
  FROM KORVA_FIS.CONTA_CONTABIL C
  LEFT JOIN (SELECT CO.CODIGO_CONTA_CONTABIL, COUNT(*) QTDE, MIN(CO.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO
               FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
              GROUP BY CO.CODIGO_CONTA_CONTABIL) N ON N.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL
  LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = DECODE(N.QTDE, 1, N.CODIGO_OBJETO_CUSTO, NULL)
 WHERE C.CONTA = :codigo_empenho
   AND (C.CODIGO_EMPRESA = :codigo_empresa
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))
 ORDER BY C.CODIGO_CONTA_CONTABIL)";
} // namespace

// The order matters: FormCreate fills AdrockDBRadioGroup1, which exists only after CreateControls.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    FormCreate();
    ligaAcoesBoleto();
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe()
{
    // The exit handlers watch focus-out: the focus leaves while they and the window are still whole.
    OnExit.clear();
    // Only a focus inside this window is cleared; a focused control elsewhere in the application
    // keeps it.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
}

// Registers a control for binding and hands it back, so creation and registration fit in one
// expression. It works for any type with setDataSource. The control is not bound here: one
// registered after setDS_Titulo_Receber stays without data until that method runs again. The
// stored function keeps a bare pointer, so the control must live as long as the binding may be
// called.
template <class T>
T* TF_Titulo_Receber_Novo_Detalhe::titulo(T* controle)
{
    m_ligacoes.push_back([controle](DataSource* ds) { controle->setDataSource(ds); });
    return controle;
}

// Binds every registered control to ds and takes its dataset as MainTable. A null ds detaches them
// and leaves MainTable null, which editando and DBEdit30Exit test for; MainTable is also null when
// the dataset is not a Query.
void TF_Titulo_Receber_Novo_Detalhe::setDS_Titulo_Receber(DataSource* ds)
{
    m_ds = ds;
    for (const auto& liga : m_ligacoes)
        liga(ds);
    MainTable = ds ? dynamic_cast<Query*>(ds->DataSet()) : nullptr;
    // Commissions and cancelled settlements follow the title the register is on.
    for (Query* q : {Q_Comissao, Q_HistCancelamentoBaixa}) {
        // Closed before the source changes, so rows of the former title do not remain under the
        // new one.
        q->Close();
        q->setDataSource(ds);
    }
}

// Creates a named query, still closed and without parameter values. m_consultas owns it; the
// returned pointer stays valid as the list grows, because only the owning pointers move, not the
// queries.
Query* TF_Titulo_Receber_Novo_Detalhe::consulta(const char* nome, const char* sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->Name = QLatin1String(nome);
    q->SQL.setText(s(sql));
    m_consultas.push_back(std::move(q));
    return m_consultas.back().get();
}

// True while the title is being changed or inserted, false when no dataset is bound, so it can be
// asked before escreve without a separate null test.
bool TF_Titulo_Receber_Novo_Detalhe::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Reads the current row and needs a bound MainTable; it makes no test of its own.
QVariant TF_Titulo_Receber_Novo_Detalhe::campo(const char* nome) const
{
    return MainTable->FieldByName(QLatin1String(nome)).Value();
}

// Checks neither the dataset nor its state: the caller asks editando first, as DBEdit30Exit does.
void TF_Titulo_Receber_Novo_Detalhe::escreve(const char* nome, const QVariant& valor)
{
    MainTable->FieldByName(QLatin1String(nome)).setValue(valor);
}

void TF_Titulo_Receber_Novo_Detalhe::CreateControls()
{
    setCaption(s("Detalhes do Título a Receber"));
    // Wide enough for the twelve tabs to show side by side.
    resize(1300, 720);
    addToolDivider(ToolBar1);
    b_parcela = addToolButton(ToolBar1, FormGeneration::Second, s("G&erar Parcelas"), s("Gera as parcelas do Título"),
                              110);
    B_EnviarAprovacao = addToolButton(ToolBar1, FormGeneration::Second, s("Enviar Aprovação"),
                                      s("Enviar Título para Aprovação"), 120);
    B_EnviarAprovacao->setVisible(false);

    auto* corpo = new QWidget;
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(8, 4, 8, 8);
    l->addWidget(criaCabecalho());
    PageControl1 = new PageControl;
    // Added before criaAbas runs, so "Documento" is the first tab; the eleven of criaAbas make up
    // the twelve the width is meant for.
    TabSheet1 = PageControl1->addPage(s("Documento"));
    auto* doc = new QVBoxLayout(TabSheet1);
    doc->setContentsMargins(8, 8, 8, 8);
    doc->addWidget(criaDocumento());
    doc->addStretch(1);
    criaAbas();
    criaAbasConteudo();
    l->addWidget(PageControl1, 1);
    ClientLayout()->addWidget(corpo, 1);

    // These queries start closed; Q_Parametro gets its company and its first rows here in
    // DBEdit30Exit.
    Q_Parametro = consulta("Q_Parametro", kSqlParametro);
    Q_ContaContabil = consulta("Q_ContaContabil", kSqlContaContabil);
    Q_ParametrosVenda = consulta("Q_ParametrosVenda", kSqlParametrosVenda);
    ligaPesquisas();
}

// Makes all the controls first and lays them out afterwards, since the captions take the control
// they belong to. The names beside the codes are fields of the title's own row, so they follow the
// register from title to title without a lookup. The search buttons get no action here.
QWidget* TF_Titulo_Receber_Novo_Detalhe::criaCabecalho()
{
    Panel1 = new Panel;
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    DBTextChave = titulo(texto("CHAVE", 80));
    DBEdit30 = titulo(edit("CODIGO_EMPRESA", 50));
    b_empresa = pesquisa();
    DBTextEmpresa = titulo(texto("RAZAO_SOCIAL_EMPRESA", 250));
    DBEdit11 = titulo(edit("CODIGO_EMPRESA_LOCAL", 50));
    b_Local = pesquisa();
    DBTextLocal = titulo(texto("RAZAO_SOCIAL_EMPRESA_ORIGEM", 250));
    DBEdit12 = titulo(edit("CODIGO_ESPECIE", 50));
    B_Especie = pesquisa();
    DBTextEspecie = titulo(texto("DESCRICAO_ESPECIE_TITULO", 150));
    DBEdit1 = titulo(edit("NUMERO_TITULO", 130));
    DBEdit2 = titulo(edit("CODIGO_CLIENTE", 70));
    b_cliente = pesquisa();
    DBTextCliente = titulo(texto("RAZAO_SOCIAL_CLIENTE", 250));
    // A plain label outside the binding: its text does not come from the title and has to be set
    // by code.
    Label32 = new QLabel;
    Label32->setMinimumWidth(130);
    edtCedente = titulo(edit("CODIGO_CEDENTE", 70));
    btnCedente = pesquisa();
    DBTextCedente = titulo(texto("RAZAO_SOCIAL_CEDENTE", 250));
    DBEdit14 = titulo(edit("CODIGO_CLIENTE_EMITENTE", 70));
    b_emitente = pesquisa();
    DBTextEmitente = titulo(texto("EMITENTE", 250));
    DBEdit16 = titulo(edit("CODIGO_REPRESENTANTE", 70));
    b_representante = pesquisa();
    DBTextRepresentante = titulo(texto("RAZAO_SOCIAL_REPRESENTANTE", 250));
    DBEdit3 = titulo(edit("CODIGO_EMPENHO", 70));
    b_empenho = pesquisa();
    DBTextEmpenho = titulo(texto("DESCRICAO_EMPENHO", 250));
    Label4 = rotulo("Empenho", DBEdit3);
    DBEdit15 = titulo(edit("CODIGO_OBJETO_CUSTO", 70));
    b_objeto_custo = pesquisa();
    DBText25 = titulo(texto("DESCRICAO_OBJETO_CUSTO", 250));
    // Kept as a member, unlike most captions, because it is shown and hidden together with its
    // field.
    Label48 = rotulo("Objeto Custo", DBEdit15);
    DBEdit8 = titulo(edit("ID_ESPECIE_COBRANCA", 50));
    b_Especie_Cobranca = pesquisa();
    DBTextEspecieCobranca = titulo(texto("DESCRICAO_ESPECIE_COBRANCA", 250));
    DBEdit27 = titulo(edit("CODIGO_BANCO", 50));
    b_banco = pesquisa();
    DBTextBanco = titulo(texto("NOME_BANCO", 250));
    DBEdit17 = titulo(edit("NUMERO_CONTA", 100));
    b_conta_corrente = pesquisa();
    DBText27 = titulo(texto("NOME_CONTA_CORRENTE", 250));
    lbContaCorrente = rotulo("Conta Corrente", DBEdit17);

    // Two columns of code, search and name rows.
    int r = 0;
    // Puts a caption and its controls in one half of the form: coluna 0 uses grid columns 0 and 1,
    // coluna 1 uses 2 and 3. r is captured by reference, so each ++r below moves the next pair
    // down a row.
    const auto par = [&](int coluna, QLabel* legenda, std::initializer_list<QWidget*> ws) {
        g->addWidget(legenda, r, coluna * 2);
        g->addWidget(linha(ws), r, coluna * 2 + 1);
    };
    g->addWidget(rotulo("Chave"), r, 0);
    g->addWidget(linha({DBTextChave, rotulo("Número", DBEdit1), DBEdit1}), r, 1);
    par(1, rotulo("Espécie", DBEdit12), {DBEdit12, B_Especie, DBTextEspecie});
    ++r;
    par(0, rotulo("Empresa", DBEdit30), {DBEdit30, b_empresa, DBTextEmpresa});
    par(1, rotulo("Local", DBEdit11), {DBEdit11, b_Local, DBTextLocal});
    ++r;
    par(0, rotulo("Cliente", DBEdit2), {DBEdit2, b_cliente, DBTextCliente, Label32});
    par(1, rotulo("Cedente", edtCedente), {edtCedente, btnCedente, DBTextCedente});
    ++r;
    par(0, rotulo("Emitente", DBEdit14), {DBEdit14, b_emitente, DBTextEmitente});
    par(1, rotulo("Agente", DBEdit16), {DBEdit16, b_representante, DBTextRepresentante});
    ++r;
    par(0, Label4, {DBEdit3, b_empenho, DBTextEmpenho});
    par(1, Label48, {DBEdit15, b_objeto_custo, DBText25});
    ++r;
    par(0, rotulo("Espécie Cobrança", DBEdit8), {DBEdit8, b_Especie_Cobranca, DBTextEspecieCobranca});
    par(1, rotulo("Banco", DBEdit27), {DBEdit27, b_banco, DBTextBanco});
    ++r;
    // Only the right half of row 6 is used; the origin group follows in row 7 and the users in row
    // 8.
    par(1, lbContaCorrente, {DBEdit17, b_conta_corrente, DBText27});
    ++r;

    AdrockDBRadioGroup1 = titulo(new DBRadioGroup(s("Origem")));
    AdrockDBRadioGroup1->setDataField(QStringLiteral("ORIGEM"));
    // Seven columns hold the longest list FormCreate builds, five fixed origins plus
    // "Mensalidades" and "Conversão", in one line.
    AdrockDBRadioGroup1->setColumns(7);
    g->addWidget(AdrockDBRadioGroup1, r, 0, 1, 2);
    ++r;

    GroupBoxUsuarios = new QGroupBox(s("Usuários"));
    auto* u = new QHBoxLayout(GroupBoxUsuarios);
    u->setContentsMargins(8, 2, 8, 2);
    u->addWidget(rotulo("Criação"));
    // No member keeps these texts; the binding recorded by titulo is what connects them to the
    // title.
    u->addWidget(titulo(texto("USUARIO_CRIACAO", 90)));
    u->addWidget(titulo(texto("DATA_CRIACAO", 120)));
    u->addSpacing(12);
    u->addWidget(rotulo("Aprovação"));
    u->addWidget(titulo(texto("DESCRICAO_SITUACAO_APROVACAO", 140)));
    u->addWidget(titulo(texto("USUARIO_APROVA", 90)));
    u->addWidget(titulo(texto("DATA_APROVA", 120)));
    u->addStretch(1);
    g->addWidget(GroupBoxUsuarios, r, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The cost object waits for a company that asks for one; the issuer for the configuration.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, Label48, b_objeto_custo, DBText25})
        w->setVisible(false);
    return Panel1;
}

// Builds the "Documento" page the same way: controls first, then the rows of a four-column grid.
// Fields the user may not type in are locked at creation, and those that depend on the title's
// circumstances start hidden.
QWidget* TF_Titulo_Receber_Novo_Detalhe::criaDocumento()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    AdrockDBDateTimeEdit1 = titulo(dataEdit("DATA_EMISSAO"));
    Label5 = rotulo("Emissão", AdrockDBDateTimeEdit1);
    AdrockDBDateTimeEdit2 = titulo(dataEdit("DATA_VENCIMENTO_ORIGINAL"));
    AdrockDBDateTimeEdit3 = titulo(dataEdit("DATA_VENCIMENTO"));
    DBEdit4 = titulo(edit("VALOR", 110));
    // The two currency labels are plain labels too, one beside the value and one beside the
    // updated value; both start hidden and without text.
    DBTextMoeda1 = new QLabel;
    DBTextMoeda2 = new QLabel;
    DBEdit5 = titulo(edit("MULTA", 90));
    DBEdit6 = titulo(edit("MORA_DIARIA", 90));
    DBEdit7 = titulo(edit("DESCONTO", 90));
    DBDateEdit4 = titulo(dataEdit("DATA_DESCONTO"));
    DBEdit9 = titulo(edit("DESPESAS", 90));
    DBTextAbatimento = titulo(texto("ABATIMENTO", 90));
    DBTextValorAtualizado = titulo(texto("VALOR_ATUALIZADO", 110));
    DBEdit13 = titulo(edit("CODIGO_INDICE", 50));
    b_indice = pesquisa();
    DBTextIndice = titulo(texto("DESCRICAO_INDICE", 140));
    Label45 = rotulo("Cotação Dia");
    DBText28 = titulo(texto("COTACAO_DIA", 170));
    DBEditNotaSaida = titulo(edit("NOTA_SAIDA", 80));
    DBEditEspecieNota = titulo(edit("ESPECIE_NOTA", 40));
    DBEditSerieNota = titulo(edit("SERIE_NOTA", 40));
    // The invoice number, kind and series are shown from the title but cannot be edited here.
    for (DBEdit* e : {DBEditNotaSaida, DBEditEspecieNota, DBEditSerieNota})
        HabilitaEdicao(e, false);
    Label40 = rotulo("Documento Origem");
    // Made without titulo and without a field name, so setDS_Titulo_Receber does not reach it.
    DBText26 = new DBText;
    DBText26->setMinimumWidth(120);
    DBText26->setFrameShape(QFrame::StyledPanel);
    DBEditNumeroTituloBanco = titulo(edit("NUMERO_TITULO_BANCO", 160));
    HabilitaEdicao(DBEditNumeroTituloBanco, false);

    // The correspondent bank and account share one panel, so the whole line can be shown or hidden
    // at once.
    Panel8 = new Panel;
    auto* p8 = new QHBoxLayout(Panel8);
    p8->setContentsMargins(0, 0, 0, 0);
    p8->setSpacing(4);
    p8->addWidget(rotulo("Banco Correspondente"));
    p8->addWidget(titulo(texto("BANCO_CORRESPONDENTE", 50)));
    p8->addWidget(titulo(texto("NOME_BANCO_CORRESPONDENTE", 200)));
    p8->addWidget(rotulo("Conta"));
    p8->addWidget(titulo(texto("NUMERO_CONTA_CORRES", 90)));
    p8->addWidget(titulo(texto("NOME_CONTA_CORRES", 200)));
    p8->addStretch(1);

    int r = 0;
    g->addWidget(Label5, r, 0);
    g->addWidget(linha({AdrockDBDateTimeEdit1, rotulo("Vencimento Original", AdrockDBDateTimeEdit2),
                        AdrockDBDateTimeEdit2, rotulo("Vencimento", AdrockDBDateTimeEdit3), AdrockDBDateTimeEdit3}),
                 r, 1);
    g->addWidget(rotulo("Valor", DBEdit4), r, 2);
    // The r++ in the last cell of a row closes it: the value goes to row 0 and the currency line
    // starts at row 1. A new cell for the same row has to be added before this call.
    g->addWidget(linha({DBEdit4, DBTextMoeda1}), r++, 3);
    g->addWidget(rotulo("Moeda", DBEdit13), r, 0);
    g->addWidget(linha({DBEdit13, b_indice, DBTextIndice, Label45, DBText28}), r, 1);
    g->addWidget(rotulo("Valor Atualizado"), r, 2);
    g->addWidget(linha({DBTextValorAtualizado, DBTextMoeda2}), r++, 3);
    g->addWidget(rotulo("Multa", DBEdit5), r, 0);
    g->addWidget(linha({DBEdit5, rotulo("Mora Diária", DBEdit6), DBEdit6}), r, 1);
    g->addWidget(rotulo("Despesas", DBEdit9), r, 2);
    g->addWidget(linha({DBEdit9}), r++, 3);
    g->addWidget(rotulo("Desconto", DBEdit7), r, 0);
    g->addWidget(linha({DBEdit7, rotulo("Até", DBDateEdit4), DBDateEdit4}), r, 1);
    g->addWidget(rotulo("Abatimento"), r, 2);
    g->addWidget(linha({DBTextAbatimento}), r++, 3);
    g->addWidget(rotulo("Nota Fiscal", DBEditNotaSaida), r, 0);
    g->addWidget(linha({DBEditNotaSaida, rotulo("Espécie", DBEditEspecieNota), DBEditEspecieNota,
                        rotulo("Série", DBEditSerieNota), DBEditSerieNota, Label40, DBText26}),
                 r, 1);
    g->addWidget(rotulo("Nº Título Banco", DBEditNumeroTituloBanco), r, 2);
    g->addWidget(linha({DBEditNumeroTituloBanco}), r++, 3);
    g->addWidget(Panel8, r++, 0, 1, 4);

    DBMemoObservacao = titulo(new DBMemo);
    DBMemoObservacao->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemoObservacao->MaxLength = 1024;
    DBMemoObservacao->setFixedHeight(80);
    g->addWidget(rotulo("Observação", DBMemoObservacao), r, 0, Qt::AlignTop);
    g->addWidget(DBMemoObservacao, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // Quotation, origin document and currency labels take up no room until code makes them
    // visible.
    for (QWidget* x : std::initializer_list<QWidget*>{Label45, DBText28, Label40, DBText26, DBTextMoeda1, DBTextMoeda2})
        x->setVisible(false);
    return w;
}

// Pairs the address of each page member with its caption, so one loop creates the page and stores
// it in the member. The order of the table is the order of the tabs. PageControl1 must already
// exist.
void TF_Titulo_Receber_Novo_Detalhe::criaAbas()
{
    const std::pair<TabSheet**, const char*> abas[] = {
        {&TabSheet5, "Instruções"},           {&TabBoleto, "Boleto"},
        {&TabSheet4, "Negociação"},           {&TabSheet2, "Histórico Recebimento"},
        {&TabConversao, "Conversão"},         {&TabSerasa, "Serasa/PEFIN"},
        {&TabSheet7, "Lucros e Perdas"},      {&TabSheet3, "Observações"},
        {&TabSheet6, "Comentários"},          {&TabSheet8, "Comissão"},
        {&TabSheet9, "Hist. Cancelamento Baixa"},
    };
    for (const auto& [aba, legenda] : abas) {
        *aba = PageControl1->addPage(s(legenda));
        // The layout installs itself on the page given as its parent, which then owns it; content
        // can be added through the page's layout.
        new QVBoxLayout(*aba);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate()
{
    // "Mensalidades" only for schools.
    QStringList itens{s("Diversos"), s("Previsões"), s("Faturamento"), s("Contrato"), s("Adiantamento")};
    // Parallel to itens: the entry at each position is the code stored in ORIGEM for the caption
    // at the same position, so both lists must grow together.
    QStringList valores{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("A")};
    // A setting that is absent or not a number converts to 0 and leaves the option out. With 1,
    // "Mensalidades" takes position 5 and "Conversão" moves to 6; without it "Conversão" is at 5.
    // Its code is "O" either way, so stored titles do not depend on the position.
    if (ValorConfig(QStringLiteral("UTILIZA_ACADEMICO")).toInt() == 1) {
        itens << s("Mensalidades");
        valores << QStringLiteral("M");
    }
    itens << s("Conversão");
    valores << QStringLiteral("O");
    AdrockDBRadioGroup1->setValues(valores);
    AdrockDBRadioGroup1->setItems(itens);
    // Both flags start down; the register's boleto run raises the first around its calls and tests
    // the second at the end.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
    criaJanelas();
    ligaParcelasObservacoes();
}

void TF_Titulo_Receber_Novo_Detalhe::criaJanelas()
{
    // The window receives a function instead of MainTable itself, which is still null during
    // construction and changes with each setDS_Titulo_Receber.
    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(DSQ_Instrucao_Titulo, [this] { return MainTable; }, this);
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    m_assistenteDevolucao = std::make_unique<AssistenteDevolucao>();
    // A second, non-owning name for the assistant; m_assistenteDevolucao holds and destroys it.
    F_DevolucaoMercadoriaAssistente = m_assistenteDevolucao.get();
}

// The register's boleto run also calls this directly, to prepare the window for the first row
// before it asks for the new boletos.
void TF_Titulo_Receber_Novo_Detalhe::DetailShow()
{
    FormShow_Titulo();
}

// Without a habilitarDataEmissao function the date keeps its present state; otherwise the answer
// is asked anew at each call.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataEmissao()
{
    if (habilitarDataEmissao)
        HabilitaEdicao(AdrockDBDateTimeEdit1, habilitarDataEmissao());
}

// Handles leaving the company code, and does nothing until a title dataset is bound.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit()
{
    if (!MainTable)
        return;
    // The name is looked up and written only during an edit or insert, so passing through the
    // field while browsing does not touch the row.
    if (editando())
        escreve("RAZAO_SOCIAL_EMPRESA", BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("Razao_Social"),
                                                    QStringLiteral("Codigo_Empresa"), {}, campo("CODIGO_EMPRESA")));
    // Runs while browsing as well, because the parameters must match the company of the title
    // shown; the query is closed first so that it reopens with the new company.
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_Parametro->Open();
    // A value of 1 reveals the code, caption, search button and description of the cost object,
    // which criaCabecalho left hidden.
    if (Q_Parametro->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).AsFloat() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, Label48, b_objeto_custo, DBText25})
            w->setVisible(true);
}
