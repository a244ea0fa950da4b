#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include "framework/FormToolBar.h"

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

QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {
constexpr auto kSqlHistoricoCancelamentoPagFor =
    "SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO, H.RETORNO, "
    "H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO "
    "FROM KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H, KORVA_FIN.PAGAMENTO_ELETRONICO P, "
    "KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "AND P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO "
    "AND M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE "
    "ORDER BY H.DATA_CANCELAMENTO DESC";
constexpr auto kSqlHistoricoCancelamento =
    "SELECT data_criacao, usuario, data, valor FROM korva_fin.historico_cancelamento_liquida "
    "WHERE tipo = 'P' AND id_documento = :sequencial_titulo ORDER BY data_criacao DESC";
// The minimum due term of the local company and the title's term, one row also without parameters.
constexpr auto kSqlPrazoMinimo =
    "SELECT NVL(MAX(P.DIAS_MINIMO_VENCIMENTO), 0) MINIMO, "
    "TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) PRAZO "
    "FROM KORVA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL";
constexpr auto kSqlPrazoMinimoEmpenho =
    "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) MINIMO "
    "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.PARAMETROS P, KORVA_FIN.PARAMETROS_EMPENHO PE "
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO";
constexpr auto kSqlConversao =
    "SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE";
// The tabs whose rules come with later work keep their statements here, unopened.
constexpr auto kSqlCusto =
    "SELECT C.* FROM KORVA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY C.ID_CUSTO_TITULO_PAGAR";
constexpr auto kSqlTotalCusto =
    "SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlModalidade =
    "SELECT M.* FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
constexpr auto kSqlTotalModalidade =
    "SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlBaixa =
    "SELECT P.* FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
constexpr auto kSqlOcorrencia =
    "SELECT H.* FROM KORVA_FIN.HISTORICO_OCORRENCIA H WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY H.DATA";
constexpr auto kSqlNotaEntrada =
    "SELECT N.* FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA";
// The compensation totals of an advance title; until its sources are read, the title's own value.
constexpr auto kSqlTotal =
    "SELECT VALOR VALOR_ADIANTAMENTO, 0 T_COMPENSADO, 0 T_RESARCIDO, VALOR SALDO FROM KORVA_FIN.TITULO_PAGAR "
    "WHERE SEQUENCIAL_TITULO_PAGAR = :Chave AND ORIGEM = 'A'";
constexpr auto kSqlConversaoTitulos =
    "SELECT I.*, T.NUMERO_TITULO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T "
    "WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND T.SEQUENCIAL_TITULO_PAGAR = I.%1";

const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

DBEdit* edit(DataSource* ds, const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(s(campo));
    e->setFixedWidth(largura);
    return e;
}

DBText* texto(DataSource* ds, const char* campo, int largura = 0)
{
    auto* t = new DBText;
    t->setDataSource(ds);
    t->setDataField(s(campo));
    if (largura > 0)
        t->setMinimumWidth(largura);
    t->setFrameShape(QFrame::StyledPanel);
    return t;
}

DBDateEdit* dataEdit(DataSource* ds, const char* campo)
{
    auto* d = new DBDateEdit;
    d->setDataSource(ds);
    d->setDataField(s(campo));
    d->setFixedWidth(90);
    return d;
}

SpeedButton* pesquisa()
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, 24);
    b->setHint(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QLabel* rotulo(const char* t, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(s(t));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Puts the widgets in a row, left to right, and the rest of the row empty.
QWidget* linha(std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget* c : widgets)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

// A menu item that clicks its button, only while the button can be clicked.
QAction* itemMenu(QWidget* alvo, QMenu* menu, const char* texto, const QKeySequence& tecla, SpeedButton* botao)
{
    QAction* a = menu->addAction(s(texto));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    alvo->addAction(a);
    if (botao)
        QObject::connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled() && botao->isVisible())
                botao->Click();
        });
    return a;
}
} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    FormCreate();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    // The exit handlers watch focus-out: the focus leaves while they and the window are still whole.
    OnExit.clear();
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // The grids and their sources go before the datasets they show.
    for (DBGrid* g : findChildren<DBGrid*>())
        delete g;
    for (DataSource* d : findChildren<DataSource*>())
        delete d;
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

TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::registro() const
{
    if (auto* r = qobject_cast<TF_Titulo_Pagar*>(parent()))
        return r;
    return F_Titulo_Pagar;
}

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
    criaAbas(ds);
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

    DBText1 = texto(ds, "SEQUENCIAL_TITULO_PAGAR", 80);
    DBEdit20 = edit(ds, "CODIGO_EMPRESA", 50);
    b_Empresa = pesquisa();
    DBText2 = texto(ds, "RAZAO_SOCIAL_EMPRESA", 260);
    DBEdit15 = edit(ds, "CODIGO_ESPECIE", 50);
    B_Especie = pesquisa();
    DBText3 = texto(ds, "DESCRICAO_ESPECIE_TITULO", 160);
    DBEdit1 = edit(ds, "NUMERO_TITULO", 130);
    DBEdit2 = edit(ds, "CODIGO_FORNECEDOR", 70);
    b_Fornecedor = pesquisa();
    DBText4 = texto(ds, "RAZAO_SOCIAL_FORNECEDOR", 260);
    DBText25 = texto(ds, "CGC_FORNECEDOR", 140);
    DBEdit13 = edit(ds, "CODIGO_EMPRESA_LOCAL", 50);
    B_Local = pesquisa();
    DBText16 = texto(ds, "RAZAO_SOCIAL_LOCAL", 260);
    DBEdit18 = edit(ds, "ID_CONTRATO", 70);
    B_Contrato = pesquisa();
    Label40 = rotulo("Contrato", DBEdit18);
    dbdtDocumento = edit(ds, "DOCUMENTO", 100);
    b_Matricula = pesquisa();
    lblDocumento = rotulo("Documento", dbdtDocumento);
    Label32 = rotulo("Emissão");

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
    g->addWidget(linha({Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula}), r++, 2, 1, 2);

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
    DBDateEdit1->setEnabled(false);
    Label6 = rotulo("Emissão", DBDateEdit1);
    DBDateEdit2 = dataEdit(ds, "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = dataEdit(ds, "DATA_VENCIMENTO");
    DBEdit7 = edit(ds, "VALOR", 110);
    DBEdit4 = edit(ds, "CODIGO_INDICE", 50);
    b_indice = pesquisa();
    DBText5 = texto(ds, "DESCRICAO_INDICE", 140);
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
    DBEdit16 = edit(ds, "DESCONTO_DIARIO", 90);
    DBEdit8 = edit(ds, "MULTA", 90);
    dbMultaPerc = edit(ds, "JUROS_MULTA", 60);
    DBEdit9 = edit(ds, "MORA_DIARIA", 90);
    dbMoraPerc = edit(ds, "JUROS_MORA", 60);
    DBEdit12 = edit(ds, "VALOR_JUROS", 90);
    DBEdit14 = edit(ds, "DESPESAS", 90);
    DBText26 = texto(ds, "ABATIMENTO", 90);
    dbEdtTaxaBoleto = edit(ds, "TAXA_BOLETO", 90);
    DBEdit11 = edit(ds, "NUMERO_TITULO_BANCO", 180);
    DBEdit10 = edit(ds, "CODIGO_BANCO", 50);
    b_Banco = pesquisa();
    DBText6 = texto(ds, "NOME_BANCO", 220);
    DBText7 = texto(ds, "VALOR_ATUALIZADO", 110);
    DBText28 = texto(ds, "COTACAO_DIA", 160);
    Label45 = rotulo("Cotação Dia");
    Label45->setVisible(false);
    DBText28->setVisible(false);
    cxDBDateEdit1 = dataEdit(ds, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = edit(ds, "VALOR_FECHAMENTO_CAMBIO", 90);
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
    g->addWidget(rotulo("Valor Atualizado"), r, 2);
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
    for (const auto& x : usuarios) {
        u->addWidget(rotulo(x.legenda), 0, c);
        u->addWidget(texto(ds, x.usuario, 90), 1, c);
        u->addWidget(texto(ds, x.quando, 130), 2, c++);
    }
    g->addWidget(GroupBox4, r++, 0, 1, 4);

    pgcObservacao = new PageControl;
    pgcObservacao->setFixedHeight(132);
    edmObservacao = new DBMemo;
    edmObservacao->setDataSource(ds);
    edmObservacao->setDataField(QStringLiteral("OBSERVACAO"));
    edmObservacaoPagEletronico = new DBMemo;
    edmObservacaoPagEletronico->setDataSource(ds);
    edmObservacaoPagEletronico->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    for (auto [legenda, memo] : {std::pair{"Observação", edmObservacao},
                                 std::pair{"Observação Pagamento Eletrônico", edmObservacaoPagEletronico}}) {
        TabSheet* aba = pgcObservacao->addPage(s(legenda));
        auto* al = new QVBoxLayout(aba);
        al->setContentsMargins(2, 2, 2, 2);
        al->addWidget(memo);
    }
    g->addWidget(pgcObservacao, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

void TF_Titulo_Pagar_Detalhe::criaAbas(DataSource* ds)
{
    const auto aba = [this](const char* legenda) {
        TabSheet* t = PageControl1->addPage(s(legenda));
        auto* l = new QVBoxLayout(t);
        l->setContentsMargins(8, 8, 8, 8);
        return t;
    };
    const auto grade = [this](Query* q, std::initializer_list<GridColumnSpec> colunas) {
        auto* g = new DBGrid;
        g->addColumns(colunas);
        g->setDataSource(new DataSource(q, this));
        g->setReadOnly(true);
        g->setRowSelect(true);
        return g;
    };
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
    const QString valor = QStringLiteral("##,###,##0.00");
    const QString dia = QStringLiteral("dd/mm/yyyy");
    const QString momento = QStringLiteral("dd/mm/yyyy hh:nn:ss");

    TabSheet2 = aba("Distribuição Financeira");
    Q_Custo_Titulo_Pagar = consulta("Q_Custo_Titulo_Pagar", s(kSqlCusto));
    Q_Total_Custo = consulta("Q_Total_Custo", s(kSqlTotalCusto));
    DBGrid2 = grade(Q_Custo_Titulo_Pagar, {{.field = QStringLiteral("CODIGO_EMPENHO"), .caption = s("Empenho"), .width = 90},
                                           {.field = QStringLiteral("CODIGO_OBJETO_CUSTO"), .caption = s("Objeto Custo"), .width = 100},
                                           {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor},
                                           {.field = QStringLiteral("OBSERVACAO"), .caption = s("Observação"), .width = 300}});
    b_adiciona = new SpeedButton(s("&Adiciona"));
    b_modifica = new SpeedButton(s("&Modifica"));
    b_exclui = new SpeedButton(s("&Exclui"));
    Panel12 = new Panel;
    Panel12->setCaption(s("Tabela"));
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
        pl->addWidget(Label44, 1);
        pl->addWidget(SpeedButton5);
    }
    TabSheet2->layout()->addWidget(DBGrid2);
    TabSheet2->layout()->addWidget(botoes({b_adiciona, b_modifica, b_exclui}));
    TabSheet2->layout()->addWidget(Panel12);
    for (auto [item, botao] : {std::pair{Adiciona1, b_adiciona}, {Modifica1, b_modifica}, {Exclui1, b_exclui}})
        connect(item, &QAction::triggered, botao, [b = botao] {
            if (b->isEnabled() && b->isVisible())
                b->Click();
        });
    for (QAction* a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TabSheet2->addActions(PopupMenu2->actions());

    tbFavorecido = aba("Favorecido");
    {
        edtFavorecido = edit(ds, "CODIGO_FAVORECIDO", 70);
        btnFavorecido = pesquisa();
        auto* f = new QWidget;
        auto* g = new QGridLayout(f);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(rotulo("Favorecido", edtFavorecido), 0, 0);
        g->addWidget(linha({edtFavorecido, btnFavorecido, texto(ds, "RAZAO_FAVORECIDO", 320)}), 0, 1);
        g->addWidget(rotulo("CNPJ/CPF"), 1, 0);
        g->addWidget(linha({texto(ds, "CGC_FAVORECIDO", 160)}), 1, 1);
        g->addWidget(rotulo("Banco"), 2, 0);
        g->addWidget(linha({texto(ds, "BANCO_FAV", 320)}), 2, 1);
        g->addWidget(rotulo("Agência"), 3, 0);
        g->addWidget(linha({texto(ds, "CODIGO_AGENCIA_FAV", 100), rotulo("Conta"), texto(ds, "CONTA_CORRENTE_FAV", 160)}),
                     3, 1);
        g->setRowStretch(4, 1);
        tbFavorecido->layout()->addWidget(f);
    }

    TabSheet4 = aba("Modalidade Pagamento");
    DBEditValorCarteira = edit(ds, "VALOR_CARTEIRA", 110);
    Q_Titulo_Modalidade = consulta("Q_Titulo_Modalidade", s(kSqlModalidade));
    Q_Total_Modalidade = consulta("Q_Total_Modalidade", s(kSqlTotalModalidade));
    DBGrid3 = grade(Q_Titulo_Modalidade,
                    {{.field = QStringLiteral("MODALIDADE_PAGAMENTO"), .caption = s("Modalidade"), .width = 80},
                     {.field = QStringLiteral("DESCRICAO_MODALIDADE"), .caption = s("Descrição"), .width = 260},
                     {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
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
    connect(DBGrid3, &DBGrid::DblClick, SpeedButton2, [b = SpeedButton2] {
        if (b->isEnabled())
            b->Click();
    });

    TabSheet3 = aba("Histórico Pagamento");
    Q_Baixa = consulta("Q_Baixa", s(kSqlBaixa));
    DBGrid1 = grade(Q_Baixa, {{.field = QStringLiteral("DATA"), .caption = s("Data"), .width = 90, .displayFormat = dia},
                              {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110, .displayFormat = valor}});
    b_imprimir = new SpeedButton(s("Imprime"));
    lbMoedaNacional = rotulo("Moeda Nacional");
    LbNacional = rotulo("Liquidado");
    LbEstrangeira1 = rotulo("Liquidado");
    LbEstrangeira2 = rotulo("Liquidado");
    TabSheet3->layout()->addWidget(DBGrid1);
    TabSheet3->layout()->addWidget(linha({lbMoedaNacional, LbNacional, LbEstrangeira1, LbEstrangeira2}));
    TabSheet3->layout()->addWidget(botoes({b_imprimir}));
    PopupMenu5 = new QMenu(this);
    itemMenu(DBGrid1, PopupMenu5, "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), b_imprimir);

    TabSheet5 = aba("Ocorrências");
    Q_HistoricoOcorrencia = consulta("Q_HistoricoOcorrencia", s(kSqlOcorrencia));
    DBGrid4 = grade(Q_HistoricoOcorrencia,
                    {{.field = QStringLiteral("DATA"), .caption = s("Data"), .width = 90, .displayFormat = dia},
                     {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 100},
                     {.field = QStringLiteral("COMPLEMENTO"), .caption = s("Complemento"), .width = 300}});
    b_add_ocorrencia = new SpeedButton(s("Adiciona"));
    b_del_ocorrencia = new SpeedButton(s("Exclui"));
    TabSheet5->layout()->addWidget(DBGrid4);
    TabSheet5->layout()->addWidget(botoes({b_add_ocorrencia, b_del_ocorrencia}));
    PopupMenu4 = new QMenu(this);
    itemMenu(DBGrid4, PopupMenu4, "Adiciona", QKeySequence(Qt::Key_Insert), b_add_ocorrencia);
    itemMenu(DBGrid4, PopupMenu4, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_ocorrencia);

    tabAnexos = aba("Anexos");
    Q_TituloPagarAnexos = consulta("Q_TituloPagarAnexos", QString());
    DBGridAnexos = grade(Q_TituloPagarAnexos, {{.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição"), .width = 300},
                                               {.field = QStringLiteral("NOME_ARQUIVO"), .caption = s("Arquivo"), .width = 260}});
    tabAnexos->layout()->addWidget(DBGridAnexos);
    PopupMenu7 = new QMenu(this);
    itemMenu(DBGridAnexos, PopupMenu7, "&Adiciona", QKeySequence(Qt::Key_Insert), nullptr);
    itemMenu(DBGridAnexos, PopupMenu7, "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), nullptr);
    itemMenu(DBGridAnexos, PopupMenu7, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), nullptr);

    TabSheet6 = aba("Nota Entrada");
    Q_NotaEntrada = consulta("Q_NotaEntrada", s(kSqlNotaEntrada));
    Q_Total = consulta("Q_Total", s(kSqlTotal));
    Q_TipoBaixa = consulta("Q_TipoBaixa", QString());
    DBGridNotaEntrada = grade(Q_NotaEntrada,
                              {{.field = QStringLiteral("NUMERO_NOTA"), .caption = s("Nota"), .width = 90},
                               {.field = QStringLiteral("SERIE"), .caption = s("Série"), .width = 50},
                               {.field = QStringLiteral("DATA_EMISSAO"), .caption = s("Emissão"), .width = 90, .displayFormat = dia},
                               {.field = QStringLiteral("VALOR_TOTAL"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    SpeedButton6 = new SpeedButton(s("&Vencimentos"));
    TabSheet6->layout()->addWidget(DBGridNotaEntrada);
    TabSheet6->layout()->addWidget(botoes({SpeedButton6}));
    PopupMenu6 = new QMenu(this);
    itemMenu(DBGridNotaEntrada, PopupMenu6, "&Vencimentos", QKeySequence(Qt::ALT | Qt::Key_V), SpeedButton6);

    TabSheet7 = aba("Histórico Cancelamento PagFor");
    Q_HistoricoCancelamentoPagFor = consulta("Q_HistoricoCancelamentoPagFor", s(kSqlHistoricoCancelamentoPagFor));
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
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", s(kSqlConversaoTitulos).arg(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM")));
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", s(kSqlConversaoTitulos).arg(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")));
    const std::initializer_list<GridColumnSpec> conversao = {
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 130},
        {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}};
    DBGridConversaoOrigem = grade(Q_ConversaoOrigem, conversao);
    DBGridConversaoDestino = grade(Q_ConversaoDestino, conversao);
    tbs_Conversao->layout()->addWidget(rotulo("Origem"));
    tbs_Conversao->layout()->addWidget(DBGridConversaoOrigem);
    tbs_Conversao->layout()->addWidget(rotulo("Destino"));
    tbs_Conversao->layout()->addWidget(DBGridConversaoDestino);

    tabTitulosAdiantamento = aba("Títulos de Adiantamento");
    Q_TitulosAdiantamento = consulta("Q_TitulosAdiantamento", QString());
    DBGridTitulosAdiantamento = grade(
        Q_TitulosAdiantamento,
        {{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = s("Chave"), .width = 60},
         {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 120},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor Título"), .width = 110, .displayFormat = valor},
         {.field = QStringLiteral("DATA_BAIXA"), .caption = s("Data Baixa"), .width = 90, .displayFormat = dia},
         {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = s("Fornecedor"), .width = 240},
         {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110, .displayFormat = valor}});
    tabTitulosAdiantamento->layout()->addWidget(DBGridTitulosAdiantamento);

    tbHistoricoCancelamentoBaixa = aba("Hist. Cancelamento Baixa");
    Q_HistoricoCancelamento = consulta("Q_HistoricoCancelamento", s(kSqlHistoricoCancelamento));
    DBGridCancelamentoBaixa = grade(
        Q_HistoricoCancelamento,
        {{.field = QStringLiteral("DATA_CRIACAO"), .caption = s("Cancelamento"), .width = 130, .displayFormat = momento},
         {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 100},
         {.field = QStringLiteral("DATA"), .caption = s("Baixa"), .width = 90, .displayFormat = dia},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = valor}});
    tbHistoricoCancelamentoBaixa->layout()->addWidget(DBGridCancelamentoBaixa);
}

void TF_Titulo_Pagar_Detalhe::FormCreate()
{
    nao_gravou = false;
    FirstTabField = RG_Origem;
    // The origin items; "Acadêmico" only where the academic module is used.
    QStringList itens = {s("Notas de Entradas"), s("Contratos"), s("Adiantamento"), s("Outras Despesas"), s("Previsões")};
    QStringList valores = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                           QStringLiteral("P")};
    if (ValorConfig(QStringLiteral("utiliza_academico")).toInt() == 1) {
        itens << s("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << s("Conversão") << s("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->setValues(valores);
    RG_Origem->setItems(itens);
    RG_Origem->Buttons(2)->setEnabled(false);
    ligaRegras();
    ligaValores();
    connect(RG_Origem, &DBRadioGroup::itemClicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemClick));
}

void TF_Titulo_Pagar_Detalhe::ligaRegras()
{
    if (!registro() || !registro()->Regras)
        return;
    const auto foca = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    GanchosTituloPagar& g = registro()->Regras->Ganchos;
    g.linhasCusto = [this] { return Q_Custo_Titulo_Pagar->Active() ? Q_Custo_Titulo_Pagar->RecordCount() : 0; };
    g.focaDataDesconto = [this, foca] { foca(DBDateEdit4); };
    g.focaEspecie = [this, foca] { foca(DBEdit15); };
    g.travaDataEmissao = [this] { DBDateEdit1->setEnabled(false); };
    g.geraCusto = [this] { GeraCustoTituloPagar(); };
    g.travaEmpresa = [this] {
        HabilitaEdicao(DBEdit20, false);
        b_Empresa->setEnabled(false);
    };
}

void TF_Titulo_Pagar_Detalhe::DetailShow()
{
    if (registro())
        MainTable = registro()->Q_TituloPagar;
    gerou_parcela = 0;
    m_excluiVinculosNotas = false;
    AbreHistoricos();
    Query* t = MainTable;
    const bool temTitulo = t && t->Active() && (!t->IsEmpty() || t->State() == dsInsert);
    if (temTitulo && mainTableEditing() && t->FieldByName(QStringLiteral("ORIGEM")).AsString().isEmpty())
        t->FieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("M"));
    if (temTitulo && t->FieldByName(QStringLiteral("PEDIDO_CHEQUE")).AsInteger() == 1)
        MessageDlg(s("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), DialogKind::Information,
                   {DialogButton::Ok});
    if (temTitulo) {
        const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
        const bool cotacaoDia = !indice.isEmpty() && indice != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString()
                                && indice != ValorConfig(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
        Label45->setVisible(cotacaoDia);
        DBText28->setVisible(cotacaoDia);
        const DecisaoExibicao decisao = RegrasExibicaoTitulo(SituacaoParaExibir());
        if (decisao.preencheDevolucao)
            preencheDevolucao();
        AplicaRegrasExibicao(decisao);
        AjustaPainelFechamentoCambio();
        RG_Origem->Buttons(2)->setEnabled(false);
        oldOrigem = RG_Origem->ItemIndex();
    }
    TF_DetailGrid2::DetailShow();
}

void TF_Titulo_Pagar_Detalhe::preencheDevolucao()
{
    TF_Titulo_Pagar& r = *registro();
    Query& t = *MainTable;
    if (!mainTableEditing())
        t.Edit();
    t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(r.v_EmpresaDevolucao);
    t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(r.v_ClienteDevolucao);
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
        .setValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_FORNECEDOR"), QString(), r.v_ClienteDevolucao));
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(r.v_ValorDevolucao);
    Query agora(&DataBase());
    agora.SQL.setText(QStringLiteral("SELECT SYSDATE FROM DUAL"));
    agora.Open();
    t.FieldByName(QStringLiteral("DATA_EMISSAO")).setValue(agora.Fields(0).Value());
    if (DBEdit1->isVisible())
        DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricos()
{
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                               : QVariant();
    Q_HistoricoCancelamentoPagFor->Close();
    Q_HistoricoCancelamentoPagFor->ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
    Q_HistoricoCancelamentoPagFor->Open();
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());
    Q_HistoricoCancelamento->Close();
    Q_HistoricoCancelamento->ParamByName(QStringLiteral("sequencial_titulo")).setValue(chave);
    Q_HistoricoCancelamento->Open();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {}

void TF_Titulo_Pagar_Detalhe::Gravar(Query& titulo)
{
    try {
        titulo.Post();
        titulo.ApplyUpdates();
        titulo.CommitUpdates();
        titulo.Edit();
    } catch (...) {
        if (titulo.State() != dsEdit && titulo.State() != dsInsert)
            titulo.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    // A change of a stored title is audited inside the save's transaction; a new title is not.
    m_gravandoAlteracao = MainTable && MainTable->State() == dsEdit;
    const auto doRegistro = OnCommit;
    OnCommit = [this, doRegistro](bool excluindo) {
        if (!excluindo && m_excluiVinculosNotas)
            ExcluiVinculosNotas();
        if (doRegistro)
            doRegistro(excluindo);
    };
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        OnCommit = doRegistro;
        throw;
    }
    OnCommit = doRegistro;
    m_excluiVinculosNotas = false;
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick()
{
    Query& t = *MainTable;
    if (t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().isEmpty()) {
        MessageDlg(s("Numero do Titulo Precisa Ser Preenchido !"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    if (t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().isEmpty()) {
        MessageDlg(s("Espécie de Título não permitida para o usuário! Por favor, verifique!"), DialogKind::Error,
                   {DialogButton::Ok});
        Abort();
    }
    if (t.State() != dsEdit && t.State() != dsInsert)
        t.Edit();
    if (registro() && registro()->utiliza_devolucao == 1) {
        Gravar(t);
        close();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick()
{
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!mainTableEditing())
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled() && RG_Origem->isVisible())
        RG_Origem->setFocus();
    HabilitaEdicao(DBEdit20, true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, b_Empresa, AdrockDBCalcEdit4, DBDateEdit4, edmObservacao,
                                                      edmObservacaoPagEletronico})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::closeEvent(QCloseEvent* event)
{
    Query* t = MainTable;
    if (registro() && registro()->utiliza_devolucao == 1) {
        // Merchandise-return mode: saved without a transaction of this window, or left as it is.
        if (t && t->CachedUpdates && (t->UpdatesPending() || RegistroAlterado(t))
            && MessageDlg(kPergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes
            && !executaOuFica(event, [t] {
                   t->Post();
                   t->ApplyUpdates();
                   t->CommitUpdates();
               }))
            return;
    } else {
        const DialogButton resposta = perguntaAoFechar(event, kPergunta, [this] { Grava(); });
        if (resposta == DialogButton::Cancel)
            return;
        if (resposta == DialogButton::No)
            nao_gravou = true;
    }
    if (AtivaOuDesativa) {
        Verifica_Rateio();
        if (gerou_parcela == 1)
            refazPesquisaDoRegistro();
        bool aceito = false;
        if (!executaOuFica(event, [this, &aceito] { aceito = prazoVencimentoAceito(); }))
            return;
        if (!aceito) {
            event->ignore();
            return;
        }
    }
    restauraLegendas();
    reabilitaControles();
    if (mainTableEditing())
        MainTable->Cancel();
    Form::closeEvent(event);
}

bool TF_Titulo_Pagar_Detalhe::prazoVencimentoAceito()
{
    Query* t = MainTable;
    if (!t || !t->Active() || t->IsEmpty())
        return true;
    const auto campo = [t](const char* nome) { return t->FieldByName(QLatin1String(nome)).Value(); };
    Query prazo(&DataBase());
    prazo.SQL.setText(s(kSqlPrazoMinimo));
    prazo.ParamByName(QStringLiteral("DATA_VENCIMENTO")).setValue(campo("DATA_VENCIMENTO"));
    prazo.ParamByName(QStringLiteral("DATA_EMISSAO")).setValue(campo("DATA_EMISSAO"));
    prazo.ParamByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setValue(campo("CODIGO_EMPRESA_LOCAL"));
    prazo.Open();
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
    if (const int porEmpenho = empenho.FieldByName(QStringLiteral("MINIMO")).AsInteger(); porEmpenho >= 0)
        minimo = porEmpenho;
    if (minimo <= 0 || dias >= minimo || t->Modified())
        return true;
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR"));
    Q_Conversao->Open();
    if (!Q_Conversao->IsEmpty())
        return true;
    MessageDlg(s("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + s(" dias!"),
               DialogKind::Information, {DialogButton::Ok});
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible())
        DBDateEdit2->setFocus();
    return false;
}

void TF_Titulo_Pagar_Detalhe::refazPesquisaDoRegistro()
{
    TF_Titulo_Pagar& r = *registro();
    r.Q_TituloPagar->Close();
    r.Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).setValue(0);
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
    for (QLabel* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setText(s("Liquidado"));
    lbMoedaNacional->setText(s("Moeda Nacional"));
}

void TF_Titulo_Pagar_Detalhe::reabilitaControles()
{
    // What show time may lock for one title is open again for the next one.
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit20, DBEdit15, DBEdit1, DBEdit2, DBEdit13, DBEdit18, dbdtDocumento, DBDateEdit2, DBDateEdit3, DBEdit7,
             DBEdit4, DBEdit16, DBEdit8, dbMultaPerc, DBEdit9, dbMoraPerc, DBEdit12, DBEdit14, dbEdtTaxaBoleto, DBEdit11,
             DBEdit10, cxDBDateEdit1, DBEdit3, edtFavorecido, DBEditValorCarteira, DBDateEdit4, edmObservacao,
             edmObservacaoPagEletronico}) {
        w->setEnabled(true);
        HabilitaEdicao(w, true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{b_Empresa, B_Especie, b_Fornecedor, B_Local, B_Contrato,
                                                      b_Matricula, b_indice, b_Banco, btnFavorecido, AdrockDBCalcEdit4,
                                                      DBComboBox1, RG_Origem})
        w->setEnabled(true);
    RG_Origem->setReadOnly(false);
}
