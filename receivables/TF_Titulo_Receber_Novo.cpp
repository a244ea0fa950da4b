/*
 * Runs the register of receivable titles: a search panel, a grid with a mark per title, and a
 * detail window for creating, changing and deleting. Each open of Q_Titulo_Receber passes through
 * Q_Titulo_ReceberBeforeOpen, which completes the query from the panel and the chosen sort, and
 * then through AfterOpen, which sets the field formats. Regras holds the rules and reaches the
 * panel and the detail window through callbacks, so the controls are built before ligaDetalhe
 * connects them. The free functions at the end create a register of their own to open the detail
 * window on one title or on a new one.
 */
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "payables/PainelPesquisaTitulos.h"
#include "platform/core/Errors.h"

#include "framework/TF_DetailGrid2.h"
#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "receivables/JanelasTituloReceberRegistro.h"
#include "receivables/TF_Titulo_Receber_Inconsistencias.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>
#include <algorithm>

// As a QPointer it turns null by itself when its register is destroyed. RegistroDoTituloReceber
// and NovoTituloReceber point it at the register they create.
QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace {

// The expenses take the value's format too, as leaving the detail window's currency gives them.
const char* const kFormatoValor[] = {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                                     "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                                     "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
                                     "VALOR_ABERTO_DOLAR", "DESPESAS"};
const char* const kFormatoTaxa[] = {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

/// Runs an action with the hourglass, restored also when it fails.
template <class F>
void comAmpulheta(F&& acao)
{
    // Qt stacks override cursors, so this call must be matched by exactly one restore on either
    // way out; a missed one would leave the hourglass on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        acao();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

/// The registers alive, latest last: the latest one serves the boleto windows, and when it closes the
/// one opened before it serves them again (a batch opens a register on a title from another's window).
std::vector<JanelasTituloReceber*>& registrosAbertos()
{
    // The entries are plain pointers that own nothing, so each register must take its own out
    // before its m_janelas is destroyed.
    static std::vector<JanelasTituloReceber*> abertos;
    return abertos;
}

} // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* parent) : TF_EntryGrid2(parent)
{
    // Must come first: it creates Regras, the queries and the controls that all the following
    // steps use.
    CreateControls();
    // FormCreate.
    Regras->vSelecao = false;
    Regras->id_adiantamento_fornecedor = 0;
    ligaDetalhe();
    MainTable = Q_Titulo_Receber;
    // Saved before the first open, so B_PesquisaClick can start each search from the same base
    // text.
    sql_anterior = Q_Titulo_Receber->SQL.Text();
    reabreEmpresas();
    LimpaClausulaIn(33);
    // Reads the key from the query's current record at the moment of the call, so the title shown
    // is the one the dataset stands on.
    MostraInconsistencias = [this] {
        TF_Titulo_Receber_Inconsistencias janela(this);
        janela.Mostra(Q_Titulo_Receber->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
    };
    ligaBoleto();
    m_janelas = std::make_unique<JanelasTituloReceberRegistro>(*this);
    // Registering and taking over go together; the destructor undoes both.
    registrosAbertos().push_back(m_janelas.get());
    setJanelasTituloReceber(m_janelas.get());
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo()
{
    // Registers may close in any order, so the entry is removed wherever it stands, and the role
    // is handed on only if this one held it. With A and then B open, closing B makes A serve
    // again, while closing A first leaves B serving.
    std::erase(registrosAbertos(), m_janelas.get());
    if (janelasTituloReceber() == m_janelas.get())
        setJanelasTituloReceber(registrosAbertos().empty() ? nullptr : registrosAbertos().back());
    // The detail window goes first because its callbacks capture this register and its data
    // source; the grid follows, then the data source, all while the query and Regras still exist.
    delete F_Titulo_Receber_Novo_Detalhe;
    delete view_TituloReceber;
    delete DS_Titulo_Receber;
    // The query behind MainTable belongs to a member of this class, which is destroyed before the
    // base destructor runs, so the base must not keep the pointer.
    MainTable = nullptr;
    MainTableFiltro = nullptr;
}

void TF_Titulo_Receber_Novo::CreateControls()
{
    setCaption(QStringLiteral("Títulos a Receber"));
    resize(1200, 680);

    m_titulo = std::make_unique<Query>(&DataBase());
    Q_Titulo_Receber = m_titulo.get();
    Q_Titulo_Receber->Name = QStringLiteral("Q_Titulo_Receber");
    Q_Titulo_Receber->SQL.setText(ConsultaTituloReceber::Sql());
    // Posted edits stay in the dataset until they are applied, and the three statements of the
    // update object are what then writes them.
    Q_Titulo_Receber->CachedUpdates = true;
    Q_Titulo_Receber->KeyFields = QStringLiteral("CHAVE");
    m_update = std::make_unique<UpdateSQL>();
    Upd_Titulo_Receber = m_update.get();
    Upd_Titulo_Receber->InsertSQL.setText(ConsultaTituloReceber::SqlInsert());
    Upd_Titulo_Receber->ModifySQL.setText(ConsultaTituloReceber::SqlModify());
    Upd_Titulo_Receber->DeleteSQL.setText(ConsultaTituloReceber::SqlDelete());
    Q_Titulo_Receber->UpdateObject = Upd_Titulo_Receber;
    // The callbacks read the controls when they are called, not now. The detail window is created
    // later, in ligaDetalhe, which is why detalheVisivel tests the pointer before asking for
    // visibility.
    Regras = std::make_unique<RegrasTituloReceber>(
        *Q_Titulo_Receber, GanchosTituloReceber{.empresaEscolhida = [this] { return EmpresaEscolhida(); },
                                                .detalheVisivel = [this] {
                                                    return F_Titulo_Receber_Novo_Detalhe
                                                           && F_Titulo_Receber_Novo_Detalhe->isVisible();
                                                }});
    // Set on the query itself, so opens from the company combo, the sorting and the free functions
    // below also pick up the panel's state, not only those of the search button.
    Q_Titulo_Receber->BeforeOpen = [this](DataSet&) { Q_Titulo_ReceberBeforeOpen(); };
    Q_Titulo_Receber->AfterOpen = [this](DataSet&) {
        // Names that are not in the result are skipped. Amounts get two decimals and rates four,
        // so a rate of 3.5 shows as 3.5000.
        for (const char* nome : kFormatoValor)
            if (Field* f = Q_Titulo_Receber->FindField(QLatin1String(nome)))
                f->DisplayFormat = QStringLiteral(",0.00");
        for (const char* nome : kFormatoTaxa)
            if (Field* f = Q_Titulo_Receber->FindField(QLatin1String(nome)))
                f->DisplayFormat = QStringLiteral(",0.0000");
        // The mark lives in the dataset only: ticking it is never a change to save.
        Field& marca = Q_Titulo_Receber->FieldByName(QStringLiteral("CHECK"));
        marca.ProviderFlags = pfInWhere;
        marca.OnChange = [this](Field&) { Regras->vSelecao = true; };
    };
    DS_Titulo_Receber = new DataSource(Q_Titulo_Receber, this);

    m_empresa = std::make_unique<Query>(&DataBase());
    Q_Empresa = m_empresa.get();
    // The union adds a company 0, "<Todas>", to those the permission function allows;
    // reabreEmpresas selects it, and EmpresaEscolhida returns the same 0 when nothing is chosen.
    Q_Empresa->SQL.setText(QStringLiteral(
        "select /*PRG #4049*/ * from(select codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social "
        "razao_social from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 union all select 0, "
        "'<Todas>' from dual)order by razao_social"));

    // The search panel.
    QStringList campos;
    // The combo keeps the order of Campos(), because its index is what ComboBox1Change and
    // PesquisaAtual hand on to identify the field. Sorting or filtering the items here would
    // search by the wrong one.
    for (const ConsultaTituloReceber::Campo& c : ConsultaTituloReceber::Campos())
        campos << QString::fromUtf8(c.item);
    const PainelPesquisaTitulos p = CriaPainelPesquisaTitulos(
        this, {.empresa = QStringLiteral("Em&presa"), .conteudo = QStringLiteral("Con&teúdo"),
               .minusculas = QStringLiteral("Minúsc&ulas"), .identico = QStringLiteral("I&dêntico"),
               .pesquisa = QStringLiteral("Pesquisa"), .larguraEmpresa = 280, .larguraCampo = 210, .campos = campos,
               .situacoes = {QStringLiteral("Abertos"), QStringLiteral("Liquidados"), QStringLiteral("Vencidos")}});
    QGroupBox* painel = GuardaPainelPesquisa(p);
    // Qt emits clicked for the user's clicks but not for setChecked, so CheckBoxClick can tick
    // another box without being called again.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
    ClientLayout()->addWidget(painel);

    // The grid: the mark is its only editable column.
    view_TituloReceber = new DBGrid(this);
    const auto so = [](GridColumnSpec s) {
        s.readOnly = true;
        return s;
    };
    const QString data = QStringLiteral("dd/mm/yyyy");
    const QString valor = QStringLiteral("#,##0.00");
    for (const GridColumnSpec& s : std::initializer_list<GridColumnSpec>{
             so({.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 60, .band = 0}),
             so({.field = QStringLiteral("CHAVE"), .caption = QStringLiteral("Chave"), .width = 65, .band = 0}),
             so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Esp."), .width = 45, .band = 0}),
             so({.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Número"), .width = 100, .band = 0}),
             so({.field = QStringLiteral("CODIGO_CLIENTE"), .caption = QStringLiteral("Cliente"), .width = 60, .band = 0}),
             so({.field = QStringLiteral("DESCRICAO_TITULO"), .caption = QStringLiteral("Favorecido"), .width = 240, .band = 0}),
             so({.field = QStringLiteral("CIDADE_CLIENTE"), .caption = QStringLiteral("Cidade"), .width = 120, .band = 0}),
             so({.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 85,
                 .displayFormat = data, .band = 0}),
             so({.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50, .band = 0}),
             so({.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 95, .displayFormat = valor,
                 .band = 0}),
             so({.field = QStringLiteral("DATA_BAIXA"), .visible = false, .band = 0}),
             so({.field = QStringLiteral("TIPO_COBRANCA"), .visible = false, .band = 0}),
             so({.field = QStringLiteral("QTDE_INCONSISTENCIAS"), .visible = false, .band = 0}),
             so({.field = QStringLiteral("QTDE_BOLETOS"), .visible = false, .band = 0}),
             {.field = QStringLiteral("CHECK"), .caption = QStringLiteral("Gerar"), .width = 50,
              .alignment = Qt::AlignCenter, .checkBox = true, .band = 1},
             so({.field = QStringLiteral("GERADO"), .caption = QStringLiteral("Gerado"), .width = 70, .band = 1,
                 .cellButton =
                     [](const GridCell& c) {
                         // The button shows only where the text is "Não" and there is at least one
                         // message: "Não" with 2 messages has it, "Não" with 0 does not. The
                         // comparison is with the displayed text, so it must change along with the
                         // wording of GERADO.
                         return c.text == QStringLiteral("Não") && c.value(QStringLiteral("QTDE_INCONSISTENCIAS")).toInt() > 0;
                     },
                 .cellButtonHint = QStringLiteral("Visualizar as inconsistências")}),
             so({.field = QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), .caption = QStringLiteral("Espécie Cobrança"),
                 .width = 130, .band = 1}),
             so({.field = QStringLiteral("VALOR_CANCELADO"), .caption = QStringLiteral("Valor Cancelado"), .width = 105,
                 .displayFormat = valor, .band = 2}),
             so({.field = QStringLiteral("VALOR_RECEBIDO_GRID"), .caption = QStringLiteral("Valor Recebido"), .width = 105,
                 .displayFormat = valor, .band = 2}),
             so({.field = QStringLiteral("VALOR_ATUALIZADO"), .caption = QStringLiteral("Valor Atualizado"), .width = 110,
                 .displayFormat = valor, .band = 2}),
             so({.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 85,
                 .displayFormat = data, .band = 2}),
             so({.field = QStringLiteral("CODIGO_TIPO_BAIXA"), .caption = QStringLiteral("Tipo Baixa"), .width = 70, .band = 2}),
             so({.field = QStringLiteral("CODIGO_EMPENHO"), .caption = QStringLiteral("Empenho"), .width = 90, .band = 2}),
             so({.field = QStringLiteral("DATA_BAIXA"), .caption = QStringLiteral("Liquidacao"), .width = 85,
                 .displayFormat = data, .band = 2}),
             so({.field = QStringLiteral("SEQUENCIAL_BORDERO"), .caption = QStringLiteral("Borderô"), .width = 65, .band = 2}),
             so({.field = QStringLiteral("NUMERO_ORDEM_VENDA"), .caption = QStringLiteral("No. Ordem Venda"), .width = 115,
                 .band = 3}),
             so({.field = QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"),
                 .caption = QStringLiteral("No. Referência Frigorífico"), .width = 170, .band = 3}),
             so({.field = QStringLiteral("NUMERO_REFERENCIA_CLIENTE"), .caption = QStringLiteral("No. Referência Cliente"),
                 .width = 150, .band = 3}),
         })
        view_TituloReceber->addColumn(s);
    // The band number of each column is an index into this list: 0 and 2 have no heading, 1 is the
    // boleto group and 3 the sales order group.
    view_TituloReceber->setBands({QString(), QStringLiteral("Boleto"), QString(), QStringLiteral("Ordem Venda")});
    view_TituloReceber->setDataSource(DS_Titulo_Receber);
    view_TituloReceber->setRowSelect(true);
    // Open titles past due in red, other open ones in blue, liquidated ones black; the selected row
    // white on navy.
    view_TituloReceber->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        style.foreground = Qt::black;
        if (cell.selected) {
            style.foreground = Qt::white;
            style.background = QColor(0, 0, 128);
            return;
        }
        if (!cell.value(QStringLiteral("DATA_BAIXA")).isNull())
            return;
        // The comparison is strict, so a title due today is still blue and turns red tomorrow. An
        // open title without a valid due date is blue as well.
        const QDate vencimento = cell.value(QStringLiteral("DATA_VENCIMENTO")).toDate();
        style.foreground =
            vencimento.isValid() && localClock().now().date() > vencimento ? QColor(Qt::red) : QColor(Qt::blue);
    };
    ClientLayout()->addWidget(view_TituloReceber, 1);
    Grid = view_TituloReceber;
    connect(view_TituloReceber, &DBGrid::TitleClick, this, guarded([this](GridColumn* c) { OrdenaPor(c); }));
    connect(view_TituloReceber, &DBGrid::DblClick, this, [this] { B_Altera->Click(); });
    // The column and row passed in are ignored, since MostraInconsistencias works on the current
    // record. The test is there because the constructor assigns that callback only after this
    // method has returned.
    connect(view_TituloReceber, &DBGrid::CellButtonClick, this, guarded([this](GridColumn*, int) {
                if (MostraInconsistencias)
                    MostraInconsistencias();
            }));

    // The bottom bar: the selection buttons.
    auto* rodape = new QHBoxLayout;
    const auto botao = [this, rodape](const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        rodape->addWidget(b);
        return b;
    };
    B_SelecionarTodos = botao(QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"));
    B_DesmarcarTodos = botao(QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"));
    B_InverterSelecao = botao(QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"));
    rodape->addStretch(1);
    ClientLayout()->addLayout(rodape);
    // The argument picks the action of MarcaTodos: 1 marks, 0 clears and a negative value inverts
    // each mark.
    connect(B_SelecionarTodos, &QPushButton::clicked, this, guarded([this] { MarcaTodos(1); }));
    connect(B_DesmarcarTodos, &QPushButton::clicked, this, guarded([this] { MarcaTodos(0); }));
    connect(B_InverterSelecao, &QPushButton::clicked, this, guarded([this] { MarcaTodos(-1); }));

    // The tool bar: the base's buttons, the listing enabled, then the register's own.
    B_Print->setEnabled(true);
    b_reabertura = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Reabertura"), QString(), 90);
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
    b_exportar = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("E&xportar"), QStringLiteral("Exportar dados"), 80);
    b_Boleto = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Boleto"), QStringLiteral("Exportar dados"), 70);
    connect(b_exportar, &SpeedButton::clicked, this, guarded([this] { b_exportarClick(); }));
    Permisses1->setText(QStringLiteral("Exportar"));
    connect(Permisses1, &QAction::triggered, this, guarded([this] { b_exportarClick(); }));

    connect(B_Pesquisa, &QPushButton::clicked, this, guarded([this] { B_PesquisaClick(); }));
    connect(Combo_Empresa, qOverload<int>(&QComboBox::activated), this, guarded([this](int) { Combo_EmpresaCloseUp(); }));
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { ComboBox1Change(); });
    // Called once by hand because the signal comes only with a change of index; without it the
    // operators would stay empty until the user picked another field.
    ComboBox1Change();
}

// Wires the two sides together: the hooks in g let the rules read and change the detail window,
// and the functions set on d let the window call back into the register. They capture raw
// pointers, so neither side may be used once the other has been destroyed.
void TF_Titulo_Receber_Novo::ligaDetalhe()
{
    auto* d = new TF_Titulo_Receber_Novo_Detalhe(this);
    // The member and the global of the same name both get the new window, so the global refers to
    // the detail of the register created last.
    F_Titulo_Receber_Novo_Detalhe = d;
    ::F_Titulo_Receber_Novo_Detalhe = d;
    d->setDS_Titulo_Receber(DS_Titulo_Receber);
    d->habilitarDataEmissao = [this] { return Regras->habilitarDataEmissao(); };
    GanchosTituloReceber& g = Regras->Ganchos;
    g.saidaEmpresaLocal = [d] { d->DBEdit11Exit(); };
    g.habilitaOrigem = [d](int escolha, bool habilitada) {
        // A choice without a button in the group is passed over.
        if (QRadioButton* b = d->AdrockDBRadioGroup1->Buttons(escolha))
            b->setEnabled(habilitada);
    };
    g.empresaDetalhe = [d] { return QVariant(d->DBEdit30->text()); };
    g.objetoCustoDetalhe = [d] { return d->DBEdit15->text(); };
    g.verifica_conta_contabil = [d](const QVariant& empenho) { d->verifica_conta_contabil(empenho); };
    g.contaContabil = [d] {
        // With the account query closed or empty there is no record to read, so the rules get a
        // default ContaContabilTitulo instead.
        Query& c = *d->Q_ContaContabil;
        if (!c.Active() || c.IsEmpty())
            return ContaContabilTitulo{};
        return ContaContabilTitulo{
            .possui_centro_custo = int(c.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger()),
            .possui_objeto_custo = int(c.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger()),
            .codigo_conta_contabil = c.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value()};
    };
    g.ValidaContaCorrente = [d] { d->ValidaContaCorrente(); };
    g.mostraBancoCorrespondente = [d](bool mostra) { d->Panel8->setVisible(mostra); };
    g.travaDataEmissao = [d] { HabilitaEdicao(d->AdrockDBDateTimeEdit1, false); };
    g.travaEmpresa = [d] {
        HabilitaEdicao(d->DBEdit30, false);
        d->b_empresa->setEnabled(false);
    };
    d->pesquisaRegistro = [this] { B_Pesquisa->click(); };
    // Puts the panel back to its starting state, with all companies and only open titles, and then
    // searches through the button, so the reset takes the same path as a user's search.
    d->reiniciaPesquisaRegistro = [this] {
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE")).setValue(0);
        // findData gives -1 when no item carries company 0; the max then falls back to the first
        // item rather than leaving the combo without a selection.
        Combo_Empresa->setCurrentIndex(std::max(0, Combo_Empresa->findData(0)));
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(false);
        CheckBox3->setChecked(false);
        ComboBox1->setCurrentIndex(0);
        // Needed on its own: if the field combo already stood at 0, setting it again sends no
        // signal and ComboBox1Change would not reset the operator.
        ComboBox2->setCurrentIndex(0);
        Word_Search->clear();
        B_Pesquisa->click();
    };
    d->zeraAdiantamentoFornecedor = [this] { Regras->id_adiantamento_fornecedor = 0; };
    g.gravouConta = [d](const QVariant& banco, const QVariant& conta) {
        d->old_banco = banco;
        d->old_conta = conta;
    };
}

void TF_Titulo_Receber_Novo::reabreEmpresas()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Clearing and refilling moves the combo's index several times; with signals blocked no
    // listener acts on those passing values.
    const QSignalBlocker bloqueio(Combo_Empresa);
    Combo_Empresa->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        Combo_Empresa->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                               Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));
    // Leaves the query on the same company the combo shows.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
}

qint64 TF_Titulo_Receber_Novo::EmpresaEscolhida() const
{
    const int i = Combo_Empresa->currentIndex();
    return i < 0 ? 0 : Combo_Empresa->itemData(i).toLongLong();
}

void TF_Titulo_Receber_Novo::FormShow()
{
    Regras->vSelecao = false;
    // The sort of an earlier showing is dropped before the search below, because opening the query
    // reads OrdenacaoCxGrid.
    OrdenacaoCxGrid.clear();
    m_ordem.clear();
    B_PesquisaClick();
    TF_EntryGrid2::FormShow();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    consulta = false;
    // The heading follows the configuration: 1 in PLANO_CONTAS_UNIFICADO gives "Conta Contábil",
    // any other value "Empenho". The field shown stays the same.
    if (GridColumn* c = view_TituloReceber->ColumnByField(QStringLiteral("CODIGO_EMPENHO")))
        c->setCaption(ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1 ? QStringLiteral("Conta Contábil")
                                                                                        : QStringLiteral("Empenho"));
}

void TF_Titulo_Receber_Novo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        // Qt does not support exceptions leaving an event handler, so the search goes through
        // guarded here just as it does from the button. The key is then consumed and does not
        // reach the base class.
        guarded([this] { B_PesquisaClick(); })();
        return;
    }
    TF_EntryGrid2::keyPressEvent(event);
}

void TF_Titulo_Receber_Novo::B_PesquisaClick()
{
    // The marks belong to the result about to be replaced, so the flag that records a selection
    // starts over with it.
    Regras->vSelecao = false;
    comAmpulheta([this] {
        Query& q = *Q_Titulo_Receber;
        q.Close();
        // Puts the saved text back while the query is closed, and before the parameters are set,
        // so nothing an earlier open changed in the SQL carries over.
        q.SQL.setText(sql_anterior);
        const auto sn = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
        q.ParamByName(QStringLiteral("EMPRESA")).setValue(EmpresaEscolhida());
        // Zero stands for no particular title here; RegistroDoTituloReceber passes a real key in
        // the same parameter.
        q.ParamByName(QStringLiteral("CHAVE")).setValue(0);
        q.ParamByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
        q.ParamByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
        q.ParamByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
        q.Open();
    });
}

// Changes only the company. The open, settled and overdue flags stay as last set, while field,
// operator and text are read afresh from the panel when the query opens.
void TF_Titulo_Receber_Novo::Combo_EmpresaCloseUp()
{
    Query& q = *Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).setValue(EmpresaEscolhida());
    q.Open();
}

void TF_Titulo_Receber_Novo::ComboBox1Change()
{
    // The operators depend on the field, so the list is rebuilt and its first entry chosen;
    // signals are held back while it is briefly empty.
    const QSignalBlocker bloqueio(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItems(ConsultaTituloReceber::Operadores(ComboBox1->currentIndex()));
    ComboBox2->setCurrentIndex(0);
}

// Keeps at least one situation ticked, as otherwise the search would send "N" for all three.
// Unticking CheckBox1 as the last one ticks CheckBox2; unticking either of the others as the last
// one ticks CheckBox1.
void TF_Titulo_Receber_Novo::CheckBoxClick(QCheckBox* caixa)
{
    if (CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked())
        return;
    (caixa == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

ConsultaTituloReceber::Pesquisa TF_Titulo_Receber_Novo::PesquisaAtual() const
{
    using Caixa = ConsultaTituloReceber::Pesquisa::Caixa;
    return {.campo = ComboBox1->currentIndex(),
            .operador = ComboBox2->currentText(),
            .conteudo = Word_Search->text(),
            .caixa = RadioMaiuscula->isChecked()   ? Caixa::Maiusculas
                     : RadioMinuscula->isChecked() ? Caixa::Minusculas
                                                   : Caixa::Identico,
            .ordenacao = OrdenacaoCxGrid};
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen()
{
    QString operadorChave;
    ConsultaTituloReceber::Completa(*Q_Titulo_Receber, PesquisaAtual(), &operadorChave);
    // When Completa hands back an operator, the combo moves to its fourth entry so that the panel
    // follows; blocking its signals keeps this from setting off anything in the middle of an open.
    if (!operadorChave.isEmpty()) {
        const QSignalBlocker bloqueio(ComboBox2);
        ComboBox2->setCurrentIndex(3);
    }
}

void TF_Titulo_Receber_Novo::OrdenaPor(GridColumn* coluna)
{
    if (!coluna || coluna->FieldName().isEmpty())
        return;
    // One sorted column at a time; a second click on it reverses the order.
    const bool descendente = !m_ordem.isEmpty() && m_ordem.first().first == coluna->FieldName() && !m_ordem.first().second;
    m_ordem = {{coluna->FieldName(), descendente}};
    // Clicking VALOR gives "VALOR ASC", a second click "VALOR DESC " and a third "VALOR ASC"
    // again; clicking CHAVE then starts over with "CHAVE ASC".
    QStringList partes;
    for (const auto& [campo, desc] : m_ordem)
        partes << campo + (desc ? QStringLiteral(" DESC ") : QStringLiteral(" ASC"));
    OrdenacaoCxGrid = partes.join(QLatin1Char(','));
    comAmpulheta([this] {
        // The sort is done by the query, not by the grid: reopening passes OrdenacaoCxGrid on
        // through PesquisaAtual.
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->Open();
    });
}

void TF_Titulo_Receber_Novo::MarcaTitulo(bool marcado)
{
    Query& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty())
        return;
    // Set here as well as in the field's OnChange, so the flag is raised even when the mark
    // already had the requested value.
    Regras->vSelecao = true;
    q.Edit();
    q.FieldByName(QStringLiteral("CHECK")).setAsInteger(marcado ? 1 : 0);
    q.Post();
}

void TF_Titulo_Receber_Novo::MarcaTodos(int valor)
{
    Query& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty())
        return;
    // MarcaTitulo works on the current record, so the loop has to move through the dataset. The
    // position is kept to return to, and the controls are disabled so the grid does not follow
    // each step.
    const int linha = q.RecNo();
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            // When inverting, each row is judged by its own mark: 0 becomes 1 and anything else
            // becomes 0.
            const bool marcado = valor < 0 ? q.FieldByName(QStringLiteral("CHECK")).AsInteger() == 0 : valor == 1;
            MarcaTitulo(marcado);
        }
        q.setRecNo(linha);
    } catch (...) {
        // Every DisableControls needs its EnableControls; without this one a failed row would
        // leave the grid no longer following the query.
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

void TF_Titulo_Receber_Novo::B_NovoClick()
{
    // b_parcela is enabled for a new title and disabled by B_AlteraClick for an existing one. It
    // is looked up by object name, so a renamed control is silently passed over.
    if (QWidget* parcela = F_Titulo_Receber_Novo_Detalhe->findChild<QWidget*>(QStringLiteral("b_parcela")))
        parcela->setEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->emConsulta = consulta;
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick()
{
    if (QWidget* parcela = F_Titulo_Receber_Novo_Detalhe->findChild<QWidget*>(QStringLiteral("b_parcela")))
        parcela->setEnabled(false);
    F_Titulo_Receber_Novo_Detalhe->emConsulta = consulta;
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick()
{
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(*Q_Titulo_Receber);
}

// Uses a query of its own, so the register's dataset and current record are untouched. The id
// comes from a sequence, and the inconsistency window orders by that id.
void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, double sequencial_titulo_receber)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(
        " insert into korva_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, "
        "mensagem) values (korva_fin.sq_titulo_receb_inconsistencia.nextval, :sequencial_titulo_receber, :mensagem)"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).setAsFloat(sequencial_titulo_receber);
    q.ParamByName(QStringLiteral("mensagem")).setAsString(msg);
    q.ExecSQL();
}

// Builds a register that is never shown and opens it on one title. The caller owns the result and
// must keep it for as long as it uses the detail window, which the register deletes with itself.
std::unique_ptr<TF_Titulo_Receber_Novo> RegistroDoTituloReceber(double chave, const QVariant& empresa)
{
    auto registro = std::make_unique<TF_Titulo_Receber_Novo>();
    F_Titulo_Receber_Novo = registro.get();
    Query& q = *registro->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).setValue(empresa);
    q.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    // All three situations are let in, so the title is found whether it is open, settled or
    // overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QLatin1String(p)).setAsString(QStringLiteral("S"));
    q.Open();
    return registro;
}

void VisualizaTituloReceber(double chave)
{
    // The title is looked up with company 0, the code of "<Todas>", so the caller need not know
    // its company.
    auto registro = RegistroDoTituloReceber(chave, 0);
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *registro->F_Titulo_Receber_Novo_Detalhe;
    // Only a view: no handler of the window may enable a control or put the title in edit.
    detalhe.SomenteLeitura = true;
    HabilitaControles(&detalhe, false);
    // Has to follow the general disabling, which would otherwise take the exit button with it.
    detalhe.B_Sair->setEnabled(true);
    detalhe.ShowModal();
}

void VisualizaTituloReceberAltera(double chave, double empresa)
{
    // Unlike in VisualizaTituloReceber, a company of 0 here means the current one: 0 searches in
    // EmpresaAtual(), 5 in company 5.
    auto registro = RegistroDoTituloReceber(chave, empresa != 0 ? QVariant(empresa) : EmpresaAtual());
    // Checked before the window is prepared, so a missing title ends in a message and not in an
    // empty window. The key is written without decimals: 1234.0 appears as 1234.
    if (registro->Q_Titulo_Receber->IsEmpty())
        throw KorvaError(QStringLiteral("O título a receber %1 não foi encontrado.").arg(chave, 0, 'f', 0));
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *registro->F_Titulo_Receber_Novo_Detalhe;
    // Shown through "&Altera" yet only to be read: closing asks nothing and writes nothing.
    detalhe.SomenteLeitura = true;
    HabilitaControles(&detalhe, false);
    detalhe.B_Sair->setEnabled(true);
    detalhe.Novo1->setVisible(false);
    detalhe.Grava1->setVisible(false);
    for (const char* nome : {"b_parcela"})
        if (QWidget* w = detalhe.findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(false);
    if (QWidget* origem = detalhe.findChild<QWidget*>(QStringLiteral("AdrockDBRadioGroup1")))
        HabilitaEdicao(origem, false);
    registro->B_Altera->Click();
    if (QWidget* w = detalhe.findChild<QWidget*>(QStringLiteral("b_del_instrucao")))
        w->setEnabled(false);
}

// Opens a new title in a temporary register. The first callback runs with the query open but
// before the new record is started, the second after the click on B_Novo has returned. The
// register is destroyed on return, so neither callback may keep the reference it receives.
void NovoTituloReceber(const std::function<void(TF_Titulo_Receber_Novo&)>& antes,
                       const std::function<void(TF_Titulo_Receber_Novo&)>& depois)
{
    auto registro = std::make_unique<TF_Titulo_Receber_Novo>();
    F_Titulo_Receber_Novo = registro.get();
    Query& empresas = *registro->Q_Empresa;
    if (!empresas.Active())
        empresas.Open();
    // The company parameter is taken from the first row of the company list, which is ordered by
    // name.
    empresas.First();
    Query& q = *registro->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).setValue(empresas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    q.ParamByName(QStringLiteral("CHAVE")).setValue(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QLatin1String(p)).setAsString(QStringLiteral("S"));
    q.Open();
    if (antes)
        antes(*registro);
    registro->B_Novo->Click();
    if (depois)
        depois(*registro);
}
