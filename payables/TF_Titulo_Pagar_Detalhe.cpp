// The detail window itself: its header and "Documento" controls, saving and closing.
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

// Edits one payable title in a window that works on the register's own dataset. The constructor
// builds the controls and connects them; DetailShow then opens the dependent datasets for the
// current title and applies the display rules. Saving goes through B_GravaClick and Grava, or
// through aplicaTitulo where no transaction of this window is wanted. closeEvent offers to save,
// checks the cost distribution and the due term, and undoes what one title changed in the
// controls, so that the window can show another. Flags such as m_excluiVinculosNotas and
// gerou_parcela carry pending work from an action to the save or close that completes it.
QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {
// The minimum due term of the local company and the title's term, one row also without parameters.
constexpr auto kSqlPrazoMinimo =
    "SELECT NVL(MAX(P.DIAS_MINIMO_VENCIMENTO), 0) MINIMO, "
    "TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) PRAZO "
    "FROM KORVA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL";
// The lowest minimum among the commitments on the title's cost lines. MIN gives null when none has
// a parameter, and -1 then tells "nothing set" from a real minimum of 0. The parameters are those
// of the title's company, while the query above takes the local company's.
constexpr auto kSqlPrazoMinimoEmpenho =
    "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) MINIMO "
    "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.PARAMETROS P, KORVA_FIN.PARAMETROS_EMPENHO PE "
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO";

const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

} // namespace

using namespace ControlesTituloPagar;

// The order matters: FormCreate fills and connects controls that CreateControls has just created.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    FormCreate();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    // The record dialogs show this window's data sources: they go first.
    m_ocorrencia.reset();
    m_anexos.reset();
    // The exit handlers watch focus-out: the focus leaves while they and the window are still whole.
    OnExit.clear();
    // The line dialog and the installment window go while the cost datasets they use are still there.
    delete F_Custo;
    delete F_Parcelas;
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // The grids and their sources go before the datasets they show.
    for (DBGrid* g : findChildren<DBGrid*>())
        delete g;
    for (DataSource* d : findChildren<DataSource*>())
        delete d;
    // The rules belong to the register, which can outlive this window, and the hooks hold this
    // window's pointer. All six set by ligaRegras are cleared; one left behind would call into a
    // destroyed window.
    if (registro() && registro()->Regras) {
        GanchosTituloPagar& g = registro()->Regras->Ganchos;
        g.linhasCusto = {};
        g.focaDataDesconto = {};
        g.focaEspecie = {};
        g.travaDataEmissao = {};
        g.geraCusto = {};
        g.travaEmpresa = {};
    }
}

// Prefers the parent when it is a register and falls back on the global window, so the result can
// be null. preencheDevolucao and refazPesquisaDoRegistro use it without a test and must only be
// reached with a register present.
TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::registro() const
{
    if (auto* r = qobject_cast<TF_Titulo_Pagar*>(parent()))
        return r;
    return F_Titulo_Pagar;
}

// The window owns the query through m_consultas; the returned pointer is borrowed and must not be
// deleted. It stays valid when more queries are added, since the vector moves only the owning
// pointers.
Query* TF_Titulo_Pagar_Detalhe::consulta(const char* nome, const QString& sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->Name = QLatin1String(nome);
    q->SQL.setText(sql);
    m_consultas.push_back(std::move(q));
    return m_consultas.back().get();
}

void TF_Titulo_Pagar_Detalhe::CreateControls()
{
    setCaption(s("Título Pagar Detalhe"));
    // Wide enough for the tabs of a title without cancelled electronic payments to show side by side.
    resize(1300, 660);
    // Without a register the controls are still built, with a null data source, so later code can
    // rely on the members existing.
    TF_Titulo_Pagar* r = registro();
    DataSource* ds = r ? r->DS_TituloPagar : nullptr;

    addToolDivider(ToolBar1);
    b_parcela = addToolButton(ToolBar1, FormGeneration::Second, s("G&erar Parcelas"), s("Gera as parcelas do Título"),
                              110);

    auto* corpo = new QWidget;
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(8, 4, 8, 8);
    l->addWidget(criaCabecalho(ds));
    PageControl1 = new PageControl;
    TabSheet1 = PageControl1->addPage(s("Documento"));
    auto* doc = new QVBoxLayout(TabSheet1);
    doc->setContentsMargins(8, 8, 8, 8);
    doc->addWidget(criaDocumento(ds));
    // Called after "Documento" has been added, so that page stays the first tab.
    criaAbas(ds);
    ModalidadeTitulo::Liga(*this);
    l->addWidget(PageControl1, 1);
    ClientLayout()->addWidget(corpo, 1);
}

QWidget* TF_Titulo_Pagar_Detalhe::criaCabecalho(DataSource* ds)
{
    Panel1 = new Panel;
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    DBText1 = novoDBText(ds, "SEQUENCIAL_TITULO_PAGAR", 80);
    DBEdit20 = novoDBEdit(ds, "CODIGO_EMPRESA", 50);
    b_Empresa = pesquisa();
    DBText2 = novoDBText(ds, "RAZAO_SOCIAL_EMPRESA", 260);
    DBEdit15 = novoDBEdit(ds, "CODIGO_ESPECIE", 50);
    B_Especie = pesquisa();
    DBText3 = novoDBText(ds, "DESCRICAO_ESPECIE_TITULO", 160);
    DBEdit1 = novoDBEdit(ds, "NUMERO_TITULO", 130);
    DBEdit2 = novoDBEdit(ds, "CODIGO_FORNECEDOR", 70);
    b_Fornecedor = pesquisa();
    DBText4 = novoDBText(ds, "RAZAO_SOCIAL_FORNECEDOR", 260);
    DBText25 = novoDBText(ds, "CGC_FORNECEDOR", 140);
    DBEdit13 = novoDBEdit(ds, "CODIGO_EMPRESA_LOCAL", 50);
    B_Local = pesquisa();
    DBText16 = novoDBText(ds, "RAZAO_SOCIAL_LOCAL", 260);
    DBEdit18 = novoDBEdit(ds, "ID_CONTRATO", 70);
    B_Contrato = pesquisa();
    Label40 = rotulo("Contrato", DBEdit18);
    dbdtDocumento = novoDBEdit(ds, "DOCUMENTO", 100);
    b_Matricula = pesquisa();
    lblDocumento = rotulo("Documento", dbdtDocumento);
    Label32 = rotulo("Emissão");

    // Within a grid row the cells use r, and the last one placed advances it with r++. A new cell
    // has to go before that last call, or it lands one row lower.
    int r = 0;
    g->addWidget(rotulo("Chave"), r, 0);
    g->addWidget(linha({DBText1}), r, 1);
    g->addWidget(rotulo("Número", DBEdit1), r, 2);
    g->addWidget(linha({DBEdit1, Label32}), r++, 3);
    g->addWidget(rotulo("Empresa", DBEdit20), r, 0);
    g->addWidget(linha({DBEdit20, b_Empresa, DBText2}), r, 1);
    g->addWidget(rotulo("Espécie", DBEdit15), r, 2);
    g->addWidget(linha({DBEdit15, B_Especie, DBText3}), r++, 3);
    g->addWidget(rotulo("Fornecedor", DBEdit2), r, 0);
    g->addWidget(linha({DBEdit2, b_Fornecedor, DBText4}), r, 1);
    g->addWidget(rotulo("CNPJ"), r, 2);
    g->addWidget(linha({DBText25}), r++, 3);
    g->addWidget(rotulo("Local", DBEdit13), r, 0);
    g->addWidget(linha({DBEdit13, B_Local, DBText16}), r, 1);
    // These optional controls share one cell spanning two columns, so hiding the contract or the
    // document closes the gap without moving the rest of the header.
    g->addWidget(linha({Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula}), r++, 2, 1, 2);

    // Bound to ORIGEM here but still without items; FormCreate adds them because the list depends
    // on the configuration.
    RG_Origem = new DBRadioGroup(s("Origem"));
    RG_Origem->setDataSource(ds);
    RG_Origem->setDataField(QStringLiteral("ORIGEM"));
    RG_Origem->setColumns(4);
    g->addWidget(RG_Origem, r, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // Shown only when the title's origin asks for them.
    for (QWidget* w : {static_cast<QWidget*>(Label40), static_cast<QWidget*>(DBEdit18), static_cast<QWidget*>(B_Contrato),
                       static_cast<QWidget*>(lblDocumento), static_cast<QWidget*>(dbdtDocumento),
                       static_cast<QWidget*>(b_Matricula), static_cast<QWidget*>(Label32)})
        w->setVisible(false);
    return Panel1;
}

QWidget* TF_Titulo_Pagar_Detalhe::criaDocumento(DataSource* ds)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    DBDateEdit1 = dataEdit(ds, "DATA_EMISSAO");
    // Starts locked; DetailShow calls ConfiguraDataEmissao for the title being shown, and the
    // travaDataEmissao hook locks it again.
    DBDateEdit1->setEnabled(false);
    Label6 = rotulo("Emissão", DBDateEdit1);
    DBDateEdit2 = dataEdit(ds, "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = dataEdit(ds, "DATA_VENCIMENTO");
    DBEdit7 = novoDBEdit(ds, "VALOR", 110);
    DBEdit4 = novoDBEdit(ds, "CODIGO_INDICE", 50);
    b_indice = pesquisa();
    DBText5 = novoDBText(ds, "DESCRICAO_INDICE", 140);
    AdrockDBCalcEdit4 = new DBCalcEdit;
    AdrockDBCalcEdit4->setDataSource(ds);
    AdrockDBCalcEdit4->setDataField(QStringLiteral("DESCONTO"));
    AdrockDBCalcEdit4->setFixedWidth(90);
    DBComboBox1 = new DBComboBox;
    DBComboBox1->setDataSource(ds);
    DBComboBox1->setDataField(QStringLiteral("DESC_TIPO_DESCONTO"));
    DBComboBox1->setItems({QStringLiteral("%"), QStringLiteral("$")});
    DBComboBox1->setFixedWidth(50);
    DBDateEdit4 = dataEdit(ds, "DATA_DESCONTO");
    DBEdit16 = novoDBEdit(ds, "DESCONTO_DIARIO", 90);
    DBEdit8 = novoDBEdit(ds, "MULTA", 90);
    dbMultaPerc = novoDBEdit(ds, "JUROS_MULTA", 60);
    DBEdit9 = novoDBEdit(ds, "MORA_DIARIA", 90);
    dbMoraPerc = novoDBEdit(ds, "JUROS_MORA", 60);
    DBEdit12 = novoDBEdit(ds, "VALOR_JUROS", 90);
    DBEdit14 = novoDBEdit(ds, "DESPESAS", 90);
    DBText26 = novoDBText(ds, "ABATIMENTO", 90);
    dbEdtTaxaBoleto = novoDBEdit(ds, "TAXA_BOLETO", 90);
    DBEdit11 = novoDBEdit(ds, "NUMERO_TITULO_BANCO", 180);
    DBEdit10 = novoDBEdit(ds, "CODIGO_BANCO", 50);
    b_Banco = pesquisa();
    DBText6 = novoDBText(ds, "NOME_BANCO", 220);
    DBText7 = novoDBText(ds, "VALOR_ATUALIZADO", 110);
    DBText28 = novoDBText(ds, "COTACAO_DIA", 160);
    // Hidden until DetailShow finds a currency other than the national one and the first foreign
    // one.
    Label45 = rotulo("Cotação Dia");
    Label45->setVisible(false);
    DBText28->setVisible(false);
    cxDBDateEdit1 = dataEdit(ds, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = novoDBEdit(ds, "VALOR_FECHAMENTO_CAMBIO", 90);
    // The caption and both fields sit in one panel so that they can be shown or hidden together;
    // AjustaPainelFechamentoCambio is called for that on each show with a title.
    pnlFechamentoCambio = linha({rotulo("Fechamento Câmbio"), cxDBDateEdit1, DBEdit3});
    pnlFechamentoCambio->setVisible(false);

    int r = 0;
    g->addWidget(Label6, r, 0);
    g->addWidget(linha({DBDateEdit1, rotulo("Vencimento Original", DBDateEdit2), DBDateEdit2,
                        rotulo("Vencimento", DBDateEdit3), DBDateEdit3}),
                 r, 1);
    g->addWidget(rotulo("Valor", DBEdit7), r, 2);
    g->addWidget(linha({DBEdit7}), r++, 3);
    g->addWidget(rotulo("Moeda", DBEdit4), r, 0);
    g->addWidget(linha({DBEdit4, b_indice, DBText5, Label45, DBText28}), r, 1);
    // Kept as a member because its text can differ from title to title; restauraLegendas puts this
    // caption back on closing.
    lbValorAtualizado = rotulo("Valor Atualizado");
    g->addWidget(lbValorAtualizado, r, 2);
    g->addWidget(linha({DBText7}), r++, 3);
    g->addWidget(rotulo("Desconto", AdrockDBCalcEdit4), r, 0);
    g->addWidget(linha({AdrockDBCalcEdit4, DBComboBox1, rotulo("Até", DBDateEdit4), DBDateEdit4}), r, 1);
    g->addWidget(rotulo("Desconto Diário", DBEdit16), r, 2);
    g->addWidget(linha({DBEdit16, rotulo("Até Vencimento")}), r++, 3);
    g->addWidget(rotulo("Multa", DBEdit8), r, 0);
    g->addWidget(linha({DBEdit8, dbMultaPerc, rotulo("%")}), r, 1);
    g->addWidget(rotulo("Mora Diária", DBEdit9), r, 2);
    g->addWidget(linha({DBEdit9, dbMoraPerc, rotulo("%")}), r++, 3);
    g->addWidget(rotulo("Valor Juros", DBEdit12), r, 0);
    g->addWidget(linha({DBEdit12, rotulo("Despesas", DBEdit14), DBEdit14}), r, 1);
    g->addWidget(rotulo("Abatimento"), r, 2);
    g->addWidget(linha({DBText26}), r++, 3);
    g->addWidget(rotulo("Taxa de Boleto", dbEdtTaxaBoleto), r, 0);
    g->addWidget(linha({dbEdtTaxaBoleto, rotulo("Nº Título Banco", DBEdit11), DBEdit11}), r, 1);
    g->addWidget(rotulo("Banco Portador", DBEdit10), r, 2);
    g->addWidget(linha({DBEdit10, b_Banco, DBText6}), r++, 3);
    g->addWidget(pnlFechamentoCambio, r++, 0, 1, 4);

    GroupBox4 = new QGroupBox(s("Usuários"));
    auto* u = new QGridLayout(GroupBox4);
    u->setContentsMargins(8, 4, 8, 4);
    u->setHorizontalSpacing(6);
    const struct
    {
        const char* legenda;
        const char* usuario;
        const char* quando;
    } usuarios[] = {{"Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
                    {"Visto", "USUARIO_VISTO", "DATA_VISTO"},
                    {"Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
                    {"Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}};
    int c = 0;
    // One column per event, with caption, user and time stacked in rows 0 to 2. The column
    // advances in the third call, after all three cells have used it.
    for (const auto& x : usuarios) {
        u->addWidget(rotulo(x.legenda), 0, c);
        u->addWidget(novoDBText(ds, x.usuario, 90), 1, c);
        u->addWidget(novoDBText(ds, x.quando, 130), 2, c++);
    }
    g->addWidget(GroupBox4, r++, 0, 1, 4);

    pgcObservacao = new PageControl;
    pgcObservacao->setFixedHeight(132);
    edmObservacao = new DBMemo;
    edmObservacao->setDataSource(ds);
    edmObservacao->setDataField(QStringLiteral("OBSERVACAO"));
    edmObservacao->MaxLength = 1024;
    edmObservacaoPagEletronico = new DBMemo;
    edmObservacaoPagEletronico->setDataSource(ds);
    edmObservacaoPagEletronico->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    // Far shorter than the 1024 of the general remark: text for the electronic payment stops at 40
    // characters.
    edmObservacaoPagEletronico->MaxLength = 40;
    for (auto [legenda, memo] : {std::pair{"Observação", edmObservacao},
                                 std::pair{"Observação Pagamento Eletrônico", edmObservacaoPagEletronico}}) {
        TabSheet* aba = pgcObservacao->addPage(s(legenda));
        auto* al = new QVBoxLayout(aba);
        al->setContentsMargins(2, 2, 2, 2);
        al->addWidget(memo);
    }
    g->addWidget(pgcObservacao, r++, 0, 1, 4);
    // r is now the row after the last one used; giving it the stretch sends spare height below the
    // controls instead of between them.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

void TF_Titulo_Pagar_Detalhe::FormCreate()
{
    // The connections below come after the items are set and look at RG_Origem, so the group must
    // be complete before its signals are followed.
    nao_gravou = false;
    FirstTabField = RG_Origem;
    // The origin items; "Acadêmico" only where the academic module is used.
    QStringList itens = {s("Notas de Entradas"), s("Contratos"), s("Adiantamento"), s("Outras Despesas"), s("Previsões")};
    // Parallel to itens: the value at a position is what ORIGEM stores for the caption at the same
    // position, so both lists must change together.
    QStringList valores = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                           QStringLiteral("P")};
    // The academic item goes in at position 5, which moves "O" and "L" from 5 and 6 to 6 and 7. An
    // item index above 4 therefore means different origins in different installations; the stored
    // letter does not.
    if (ValorConfig(QStringLiteral("utiliza_academico")).toInt() == 1) {
        itens << s("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << s("Conversão") << s("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->setValues(valores);
    RG_Origem->setItems(itens);
    // Position 2 is "Adiantamento" with or without the academic module. The item stays in the list
    // but cannot be clicked.
    RG_Origem->Buttons(2)->setEnabled(false);
    ligaRegras();
    ligaValores();
    ligaCustos();
    ligaPesquisas();
    connect(RG_Origem, &DBRadioGroup::itemClicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemClick));
    // The header follows the origin's value, whether chosen, typed in by code or of another row.
    connect(&RG_Origem->dataLink(), &FieldDataLink::refresh, this, guarded([this] {
                // A refresh can arrive without the origin having changed. Comparing with the last
                // index shown limits RG_OrigemChange to real changes, and storing the index before
                // the call keeps a refresh raised by that handler from running it again.
                const int item = RG_Origem->ItemIndex();
                if (item != m_origemMostrada) {
                    m_origemMostrada = item;
                    RG_OrigemChange();
                }
            }));
    // Entering and leaving the group as a whole, not moving between its items.
    connect(qApp, &QApplication::focusChanged, this, guarded([this](QWidget* antes, QWidget* depois) {
                // focusChanged reports focus moves in the whole application. Going from one radio
                // button to another makes both flags true and triggers neither handler; entry
                // needs false then true, exit true then false. The isVisible test keeps a focus
                // lost while the window is hidden from counting as an exit.
                const bool estava = antes && (antes == RG_Origem || RG_Origem->isAncestorOf(antes));
                const bool esta = depois && (depois == RG_Origem || RG_Origem->isAncestorOf(depois));
                if (!estava && esta)
                    RG_OrigemEnter();
                else if (estava && !esta && isVisible())
                    RG_OrigemExit();
            }));
}

// Gives the register's rules a way to act on this window through callbacks. They capture the
// window's pointer, so the destructor has to clear the same set.
void TF_Titulo_Pagar_Detalhe::ligaRegras()
{
    if (!registro() || !registro()->Regras)
        return;
    // A control that is disabled or on a hidden tab is left alone. The helper is local, so the
    // hooks capture it by value.
    const auto foca = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    GanchosTituloPagar& g = registro()->Regras->Ganchos;
    // A closed cost dataset counts as no lines instead of being read.
    g.linhasCusto = [this] { return Q_Custo_Titulo_Pagar->Active() ? Q_Custo_Titulo_Pagar->RecordCount() : 0; };
    g.focaDataDesconto = [this, foca] { foca(DBDateEdit4); };
    g.focaEspecie = [this, foca] { foca(DBEdit15); };
    g.travaDataEmissao = [this] { DBDateEdit1->setEnabled(false); };
    g.geraCusto = [this] { GeraCustoTituloPagar(); };
    // Locks both ways of changing the company, the field and its search button; reabilitaControles
    // opens them again on closing.
    g.travaEmpresa = [this] {
        HabilitaEdicao(DBEdit20, false);
        b_Empresa->setEnabled(false);
    };
}

void TF_Titulo_Pagar_Detalhe::DetailShow()
{
    if (registro()) {
        // The window edits the register's own dataset, not a copy, so what is typed here belongs
        // to the register's current row.
        MainTable = registro()->Q_TituloPagar;
        // The amounts' display formats are set once the dataset has opened: the controls read the
        // row again to show them.
        registro()->DS_TituloPagar->setEnabled(false);
        registro()->DS_TituloPagar->setEnabled(true);
    }
    // Set again for each title: closeEvent repeats the register's search when this is 1, and a
    // value left from the previous title would trigger it without cause.
    gerou_parcela = 0;
    // Dropped here so that links given up on an earlier title, but never saved, are not deleted
    // along with this one.
    m_excluiVinculosNotas = false;
    AbreHistoricos();
    AbreCustos();
    AbreOcorrenciasEAnexos();
    AbreNotasEntrada();
    Query* t = MainTable;
    // An empty dataset counts as a title only while a row is being inserted. Everything below that
    // reads or writes fields depends on this flag.
    const bool temTitulo = t && t->Active() && (!t->IsEmpty() || t->State() == dsInsert);
    // The default origin "M" is written only when the row is already being edited, so merely
    // viewing a title without an origin does not change it.
    if (temTitulo && mainTableEditing() && t->FieldByName(QStringLiteral("ORIGEM")).AsString().isEmpty())
        t->FieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("M"));
    if (temTitulo && t->FieldByName(QStringLiteral("PEDIDO_CHEQUE")).AsInteger() == 1)
        MessageDlg(s("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), DialogKind::Information,
                   {DialogButton::Ok});
    if (temTitulo)
        AbreHistoricoTitulo();
    if (temTitulo) {
        const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
        // True for a title in a currency that is neither national nor the first foreign one; a
        // title without a currency shows no daily quotation.
        const bool cotacaoDia = !indice.isEmpty() && indice != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString()
                                && indice != ValorConfig(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
        Label45->setVisible(cotacaoDia);
        DBText28->setVisible(cotacaoDia);
        // Stored first and followed by a direct call, so the header is rebuilt for this title even
        // when its origin has the same index as the one shown before.
        m_origemMostrada = RG_Origem->ItemIndex();
        RG_OrigemChange();
        // Decided once, from the title as it stands before the return's data and the suggested
        // local company are written; the same decision is then applied to the controls below.
        const DecisaoExibicao decisao = RegrasExibicaoTitulo(SituacaoParaExibir());
        if (decisao.preencheDevolucao)
            preencheDevolucao();
        // The suggested local company is written before the rules decide whether it stays open.
        SugereLocalCobranca();
        AplicaRegrasExibicao(decisao);
        altera_distribuicao = decisao.alteraDistribuicao;
        Panel12->setVisible(decisao.tabelaRateio);
        // The first column lookup can come back null, hence the test. The caption is written in
        // both cases, since the window is reused and could still carry the other title's text.
        if (GridColumn* conta = DBGrid2->ColumnByField(QStringLiteral("DESCRICAO_EMPENHO")))
            conta->setCaption(decisao.tabelaRateio ? s("Conta Contábil") : s("Empenho"));
        AjustaPainelFechamentoCambio();
        // The identity fields show by their colour whether they may be typed in; the working-capital
        // mode's read-only fields (a later step) keep the read-only colour.
        const bool capitalGiro = registro() && registro()->vCapitalGiro;
        for (auto [controle, campo] : {std::pair{ControleTitulo::Empresa, static_cast<QWidget*>(DBEdit20)},
                                       {ControleTitulo::Especie, DBEdit15}, {ControleTitulo::Numero, DBEdit1},
                                       {ControleTitulo::VencimentoOriginal, DBDateEdit2},
                                       {ControleTitulo::Vencimento, DBDateEdit3}, {ControleTitulo::Valor, DBEdit7},
                                       {ControleTitulo::Fornecedor, DBEdit2}, {ControleTitulo::Moeda, DBEdit4}})
            if (!(capitalGiro && decisao[controle] == AcessoControle::SomenteLeitura))
                CorPorHabilitacao(campo);
        ConfiguraDataEmissao();
        // Taken last, so that it holds the origin after the defaults and rules above have had
        // their say.
        oldOrigem = RG_Origem->ItemIndex();
    }
    TF_DetailGrid2::DetailShow();
}

void TF_Titulo_Pagar_Detalhe::preencheDevolucao()
{
    // Needs both the register, which holds the company, client and amount of the return, and an
    // open MainTable; neither is tested here.
    TF_Titulo_Pagar& r = *registro();
    Query& t = *MainTable;
    if (!mainTableEditing())
        t.Edit();
    t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(r.v_EmpresaDevolucao);
    t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(r.v_ClienteDevolucao);
    // The key alone is not enough for the header, which shows the supplier's name from this field,
    // so the name is looked up and written beside it.
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
        .setValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_FORNECEDOR"), QString(), r.v_ClienteDevolucao));
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(r.v_ValorDevolucao);
    // The issue date comes from the database server's clock, so it does not depend on the date set
    // on the workstation.
    Query agora(&DataBase());
    agora.SQL.setText(QStringLiteral("SELECT SYSDATE FROM DUAL"));
    agora.Open();
    t.FieldByName(QStringLiteral("DATA_EMISSAO")).setValue(agora.Fields(0).Value());
    if (DBEdit1->isVisible())
        DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricos()
{
    // Null when there is no open title; both queries are still reopened with it, so rows of the
    // title shown before do not linger.
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                               : QVariant();
    Q_HistoricoCancelamentoPagFor->Close();
    Q_HistoricoCancelamentoPagFor->ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
    Q_HistoricoCancelamentoPagFor->Open();
    // The tab for cancelled electronic payments appears only for a title that has some; the other
    // history is opened without touching a tab.
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());
    Q_HistoricoCancelamento->Close();
    Q_HistoricoCancelamento->ParamByName(QStringLiteral("sequencial_titulo")).setValue(chave);
    Q_HistoricoCancelamento->Open();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // Leaving the amount field makes it hand over what was typed, so the comparison with the
    // stored value below sees the new amount.
    if (DBEdit7->hasFocus())
        dbMultaPerc->setFocus();
    Query& t = *MainTable;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // Costs are generated from an entry note, so a title without one has nothing to do here.
    if (campo("SEQUENCIAL_NOTA_ENTRADA").IsNull())
        return;
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    // Reads the amount and the number of cost lines as stored in the table, to compare with the
    // values in the window.
    Query armazenado(&DataBase());
    armazenado.SQL.setText(QStringLiteral("SELECT /*PRG #4044*/ VALOR, (SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C "
                                          "WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) LINHAS "
                                          "FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL"));
    armazenado.ParamByName(QStringLiteral("SEQUENCIAL")).setValue(chave);
    armazenado.Open();
    // A title not yet in the table gives no row here; it then counts as having no lines and a
    // changed amount, and goes on to the generation.
    const bool semLinhas = armazenado.IsEmpty() || armazenado.FieldByName(QStringLiteral("LINHAS")).AsInteger() == 0;
    const bool valorMudou =
        armazenado.IsEmpty() || armazenado.FieldByName(QStringLiteral("VALOR")).Value() != campo("VALOR").Value();
    const QVariant inicioCusto = ValorConfig(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    // Goes on only when lines are missing or the amount differs, and the configured start date
    // exists and is not after the issue date. An issue on the start day itself passes, one a day
    // earlier does not. With 3 lines and an unchanged amount nothing is regenerated.
    if (!(semLinhas || valorMudou) || inicioCusto.isNull() || inicioCusto.toString().isEmpty()
        || inicioCusto.toDate() > campo("DATA_EMISSAO").AsDateTime().date())
        return;
    // VALOR reaches the table only through the title's own save: a refused save stores nothing.
    if (t.State() == dsEdit || t.State() == dsInsert)
        Gravar(t);
    {
        // Joins a caller's transaction and leaves its end to the caller.
        TransactionScope transacao(DataBase());
        // The commit is reached only when the procedure succeeds; an exception leaves the scope
        // without it, and the reopening below is skipped too.
        Query gera(&DataBase());
        gera.SQL.setText(QStringLiteral("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO, "
                                        ":VENCIMENTO); END;"));
        gera.ParamByName(QStringLiteral("NOTA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").Value());
        gera.ParamByName(QStringLiteral("TITULO")).setValue(chave);
        gera.ParamByName(QStringLiteral("VENCIMENTO")).setValue(campo("DATA_VENCIMENTO").Value());
        gera.ExecSQL();
        transacao.Commit();
    }
    // The procedure writes its lines straight to the database, so the dataset has to be reopened
    // for the grid to show them.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->Open();
}

void TF_Titulo_Pagar_Detalhe::aplicaTitulo(Query& titulo)
{
    // Post moves the edits into the cache, ApplyUpdates sends them to the database, and
    // CommitUpdates at the end makes the cache forget them. It comes last so that a failure in any
    // earlier step leaves the title pending. No transaction is opened here; that is the caller's
    // matter.
    titulo.Post();
    titulo.ApplyUpdates();
    // Note links given up go with this save too, in whatever transaction the caller holds.
    if (m_excluiVinculosNotas) {
        ExcluiVinculosNotas();
        m_excluiVinculosNotas = false;
    }
    titulo.CommitUpdates();
}

// For saves in the middle of editing: the title is in edit state again afterwards, whether the
// save worked or not, so the user and the calling code can go on writing fields.
void TF_Titulo_Pagar_Detalhe::Gravar(Query& titulo)
{
    try {
        aplicaTitulo(titulo);
        titulo.Edit();
    } catch (...) {
        // A failure can come before or after the row left edit state, so Edit is called only if it
        // did. The error then goes on to the caller.
        if (titulo.State() != dsEdit && titulo.State() != dsInsert)
            titulo.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    // Note links given up are deleted inside the save's transaction, before the register's audit row.
    const auto doRegistro = OnCommit;
    // Wraps the register's hook for the length of this one save: the links go first, then the
    // original hook runs with the same argument. For a deletion the links step is skipped.
    OnCommit = [this, doRegistro](bool excluindo) {
        if (!excluindo && m_excluiVinculosNotas)
            ExcluiVinculosNotas();
        if (doRegistro)
            doRegistro(excluindo);
    };
    // The original hook is put back on success and on failure. Otherwise the next save would wrap
    // the wrapper, and the links would be deleted once per layer.
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        OnCommit = doRegistro;
        throw;
    }
    OnCommit = doRegistro;
    // Reached only after a successful save; after a failure the flag stays set and a second
    // attempt deletes the links then.
    m_excluiVinculosNotas = false;
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick()
{
    Query& t = *MainTable;
    // Both required fields are checked before the dataset is touched, so a refused save leaves the
    // row in the state it was in.
    if (t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().isEmpty()) {
        MessageDlg(s("Numero do Titulo Precisa Ser Preenchido !"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    if (t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().isEmpty()) {
        MessageDlg(s("Espécie de Título não permitida para o usuário! Por favor, verifique!"), DialogKind::Error,
                   {DialogButton::Ok});
        Abort();
    }
    // The steps below post the row, which needs edit or insert state even when the user changed
    // nothing.
    if (t.State() != dsEdit && t.State() != dsInsert)
        t.Edit();
    if (registro() && registro()->utiliza_devolucao == 1) {
        // Merchandise-return mode: the commit hook (the return's link to this title) goes in the same
        // save, a caller's transaction joined and left open, a failing hook undoing the title.
        {
            // Title, link deletion and the return's own link stand or fall together: Commit is the
            // last step, and an exception in any of them leaves the scope before it.
            TransactionScope transacao(*t.database());
            try {
                t.Post();
                t.ApplyUpdates();
                if (m_excluiVinculosNotas) {
                    ExcluiVinculosNotas();
                    m_excluiVinculosNotas = false;
                }
                if (OnCommit)
                    OnCommit(false);
                transacao.Commit();
            } catch (...) {
                // The cache keeps the title, so that it can be saved again or dropped.
                if (t.State() != dsEdit && t.State() != dsInsert)
                    t.Edit();
                throw;
            }
        }
        // Outside the scope on purpose: the cache forgets the title's changes only after the
        // transaction scope has ended without an error.
        t.CommitUpdates();
        t.Edit();
        // Goes through closeEvent with no update left waiting in the cache, since CommitUpdates
        // has just emptied it.
        close();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick()
{
    // The title being left is finished first: its costs are generated and its distribution is
    // checked, so a distribution that does not add up stops the new title from being started.
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!mainTableEditing())
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    // The focus goes to the origin, the first choice for a new title, unless starting one is not
    // allowed or the group is hidden.
    if (B_Novo->isEnabled() && RG_Origem->isVisible())
        RG_Origem->setFocus();
    // Opens what the previous title may have locked, such as the company closed by the
    // travaEmpresa hook, because no closeEvent runs between the two titles.
    HabilitaEdicao(DBEdit20, true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, b_Empresa, AdrockDBCalcEdit4, DBDateEdit4, edmObservacao,
                                                      edmObservacaoPagEletronico})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::closeEvent(QCloseEvent* event)
{
    // May be null when the window was never shown with a register, which is why the return branch
    // tests it before use.
    Query* t = MainTable;
    if (registro() && registro()->utiliza_devolucao == 1) {
        // Merchandise-return mode: saved without a transaction of this window, or left as it is.
        if (t && t->CachedUpdates && (t->UpdatesPending() || RegistroAlterado(t))
            && MessageDlg(kPergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes
            && !executaOuFica(event, [this, t] { aplicaTitulo(*t); }))
            return;
    } else {
        // Grava is handed over as the action for a positive answer. Cancel ends the closing here
        // with the window still open; No is remembered in nao_gravou, and the unsaved edit is
        // cancelled further down.
        const DialogButton resposta = perguntaAoFechar(event, kPergunta, [this] { Grava(); });
        if (resposta == DialogButton::Cancel)
            return;
        if (resposta == DialogButton::No)
            nao_gravou = true;
    }
    if (AtivaOuDesativa) {
        // A distribution that does not add up keeps the window open.
        if (!executaOuFica(event, [this] { Verifica_Rateio(); }))
            return;
        // Installments were generated from this title, so the register's list is searched again to
        // include them.
        if (gerou_parcela == 1)
            refazPesquisaDoRegistro();
        // Two different refusals: executaOuFica returns false when the check itself failed, while
        // aceito stays false when it ran and turned the term down. Both keep the window open, and
        // the second has to ignore the event itself.
        bool aceito = false;
        if (!executaOuFica(event, [this, &aceito] { aceito = prazoVencimentoAceito(); }))
            return;
        if (!aceito) {
            event->ignore();
            return;
        }
    }
    // Done only once nothing can stop the closing any more; earlier, a window that stays open
    // would have lost the locks of its title.
    restauraLegendas();
    reabilitaControles();
    // Drops an edit still open, so the register does not get its dataset back in edit state.
    if (mainTableEditing())
        MainTable->Cancel();
    Form::closeEvent(event);
}

bool TF_Titulo_Pagar_Detalhe::prazoVencimentoAceito()
{
    Query* t = MainTable;
    // With no title there is no term to judge, and the window may close.
    if (!t || !t->Active() || t->IsEmpty())
        return true;
    const auto campo = [t](const char* nome) { return t->FieldByName(QLatin1String(nome)).Value(); };
    Query prazo(&DataBase());
    prazo.SQL.setText(s(kSqlPrazoMinimo));
    prazo.ParamByName(QStringLiteral("DATA_VENCIMENTO")).setValue(campo("DATA_VENCIMENTO"));
    prazo.ParamByName(QStringLiteral("DATA_EMISSAO")).setValue(campo("DATA_EMISSAO"));
    prazo.ParamByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setValue(campo("CODIGO_EMPRESA_LOCAL"));
    prazo.Open();
    // The local company's minimum, which the commitment's parameter below can replace. PRAZO
    // counts whole days, as both dates are truncated.
    int minimo = prazo.FieldByName(QStringLiteral("MINIMO")).AsInteger();
    const int dias = prazo.FieldByName(QStringLiteral("PRAZO")).AsInteger();
    // Only a change still waiting in the cache is checked: the close question above saved or
    // dropped every other one.
    if (!(t->CachedUpdates && (t->UpdatesPending() || RegistroAlterado(t))))
        return true;
    Query empenho(&DataBase());
    empenho.SQL.setText(s(kSqlPrazoMinimoEmpenho));
    empenho.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(campo("SEQUENCIAL_TITULO_PAGAR"));
    empenho.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA"));
    empenho.Open();
    // A commitment's value replaces the company's even when it is lower. With 10 for the company
    // and 0 for the commitment the minimum becomes 0 and the check is off; -1 means no such
    // parameter and the 10 stays.
    if (const int porEmpenho = empenho.FieldByName(QStringLiteral("MINIMO")).AsInteger(); porEmpenho >= 0)
        minimo = porEmpenho;
    // With a minimum of 10, a term of 10 days is accepted and one of 9 goes on to the conversion
    // check. A minimum of 0 means no limit.
    if (minimo <= 0 || dias >= minimo || t->Modified())
        return true;
    // The last way out before the message: a title for which this query finds a row is exempt from
    // the minimum term.
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR"));
    Q_Conversao->Open();
    if (!Q_Conversao->IsEmpty())
        return true;
    MessageDlg(s("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + s(" dias!"),
               DialogKind::Information, {DialogButton::Ok});
    // The page comes first, because a field on a hidden tab is not visible and the focus test
    // below would fail.
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible())
        DBDateEdit2->setFocus();
    return false;
}

void TF_Titulo_Pagar_Detalhe::refazPesquisaDoRegistro()
{
    // Called by closeEvent after installments were generated. It clears the register's filters and
    // searches by the text in numero, so the search must come last, after all the fields it reads
    // have been set.
    TF_Titulo_Pagar& r = *registro();
    r.Q_TituloPagar->Close();
    r.Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).setValue(0);
    // findData gives -1 when the list has no entry with value 0; the combo then keeps its
    // selection instead of being emptied.
    const int todas = r.Combo_Empresa->findData(0);
    if (todas >= 0)
        r.Combo_Empresa->setCurrentIndex(todas);
    if (r.Q_Empresa->Active())
        r.Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
    r.CheckBox1->setChecked(true);
    r.CheckBox2->setChecked(false);
    r.CheckBox3->setChecked(false);
    r.ComboBox1->setCurrentIndex(0);
    r.ComboBox2->setCurrentIndex(0);
    r.Word_Search->setText(numero);
    r.B_PesquisaClick();
}

void TF_Titulo_Pagar_Detalhe::restauraLegendas()
{
    // The same caption goes back to all three labels, whatever the last title made of them, so the
    // next one starts from the default text.
    for (QLabel* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setText(s("Liquidado"));
    lbMoedaNacional->setText(s("Moeda Nacional"));
    lbValorAtualizado->setText(s("Valor Atualizado"));
}

void TF_Titulo_Pagar_Detalhe::reabilitaControles()
{
    // What show time may lock for one title is open again for the next one.
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit20, DBEdit15, DBEdit1, DBEdit2, DBEdit13, DBEdit18, dbdtDocumento, DBDateEdit2, DBDateEdit3, DBEdit7,
             DBEdit4, DBEdit16, DBEdit8, dbMultaPerc, DBEdit9, dbMoraPerc, DBEdit12, DBEdit14, dbEdtTaxaBoleto, DBEdit11,
             DBEdit10, cxDBDateEdit1, DBEdit3, edtFavorecido, DBEditValorCarteira, DBDateEdit4, edmObservacao,
             edmObservacaoPagEletronico}) {
        // Two separate locks are undone: the enabled state and the one set by HabilitaEdicao.
        // DBDateEdit1 is missing from this list because the issue date starts locked and is
        // configured at each show.
        w->setEnabled(true);
        HabilitaEdicao(w, true);
    }
    // Buttons, the discount controls and the origin group have just the enabled state restored
    // here.
    for (QWidget* w : std::initializer_list<QWidget*>{b_Empresa, B_Especie, b_Fornecedor, B_Local, B_Contrato,
                                                      b_Matricula, b_indice, b_Banco, btnFavorecido, AdrockDBCalcEdit4,
                                                      DBComboBox1, RG_Origem})
        w->setEnabled(true);
    // Read-only is independent of enabled, so the origin group needs this as well before the next
    // title can change it.
    RG_Origem->setReadOnly(false);
}
