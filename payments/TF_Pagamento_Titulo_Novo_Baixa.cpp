/*
 * Runs the dialog that writes off payable titles: the operator sets account, bank history,
 * movement species and means of payment, sees the chosen title lines with their totals, and OK
 * posts the payment. The header and line datasets belong to the main window m_janela and are
 * edited in place. FormShow first puts fields, panels and totals in a known state; leaving a
 * header field then validates it and refreshes what depends on it. Changes to the lines flow into
 * total, from there into liquido, and then to the labels. B_OKClick repeats the checks and takes
 * one of three posting roads. A refused check leaves by exception, so the code after it does not
 * run.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include "framework/FormToolBar.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "payments/BaixaPagamentoSql.h"
#include "payments/ImpressaoCheque.h"
#include "payments/LeitorCheque.h"
#include "payments/PagamentoTituloSql.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/ValoresLinhaTitulo.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Report.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTextEdit>
#include <QVBoxLayout>

#include <QLocale>

#include <cmath>
#include <map>

namespace {

// One mask serves both the total labels and the zero test made on their text, so the two cannot
// drift apart when it is changed.
const QString kMascaraTotal = QStringLiteral("#,###,###,##0.00");

// The OK rule of type "CD" compares a label's text with formata(0), so texts written to the total
// labels must come from here.
QString formata(double v)
{
    return DisplayFormat::formatFloat(kMascaraTotal, v);
}

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// Read-only controls take the button face, as a locked field does.
void trava(QLineEdit* e, bool somenteLeitura)
{
    e->setReadOnly(somenteLeitura);
    QPalette p = e->palette();
    // The locked colour is read from the widget's own palette, so it follows the current style;
    // unlocking puts plain white back.
    p.setColor(QPalette::Base, somenteLeitura ? e->palette().color(QPalette::Button) : QColor(Qt::white));
    e->setPalette(p);
}

// Enabled state and background change together, as in trava, but this takes a QWidget, so date
// fields can use it too.
void habilita(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// Reports a refused value and leaves by exception through Abort(), so callers need no return after
// it. Pass a null field when the error belongs to no single control.
[[noreturn]] void erroNoCampo(const QString& texto, QWidget* campo)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    // A disabled control cannot take the focus, so it is skipped and only the message remains.
    if (campo && campo->isEnabled())
        campo->setFocus();
    Abort();
}

// Insert counts as editing as well, so callers neither call Edit() on a new row nor forget to
// cancel one.
bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

// Amounts are compared in whole cents: two doubles that print differently may be the same money.
qint64 centavos(double v)
{
    // For example 0.1 + 0.2 gives 0.30000000000000004, which times 100 rounds to 30, the same as
    // 0.3.
    return std::llround(v * 100);
}

/// An amount typed the Brazilian way ("1.234,56"); none when it is not a number.
std::optional<double> valorDigitado(const QString& texto)
{
    // The order matters: thousand dots go first, then the comma becomes the decimal point, so
    // "1.234,56" passes through "1234,56" to 1234.56. A dot is never read as a decimal sign:
    // "12.50" gives 1250. Empty text is not a number and gives none.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

// The steps depend on each other: the data sources must exist before CreateControls binds fields
// to them, and CreateControls must build GridCheques before criaCheques connects it to its
// dataset.
TF_Pagamento_Titulo_Novo_Baixa::TF_Pagamento_Titulo_Novo_Baixa(TF_Pagamento_Titulo_Novo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    DS_TransacaoPag = new DataSource(janela.Q_TransacaoPag, this);
    DS_DescIndice = new DataSource(janela.Q_DescIndice, this);
    CreateControls();
    criaCheques();
    criaRecibos();
    criaAdiantamentos();
    criaCreditos();
    criaChequesTerceiro();
    // Creation.
    F_Detalhe = new TF_Pagamento_Titulo_Novo_Baixa_Detalhe(janela, this);
    existe_retencao = 0;
    VerificaExcecao = true;
    // Until RegraLiquido first runs, the net label repeats the total label.
    lblLiquidoValor->setText(Label9->text());
}

TF_Pagamento_Titulo_Novo_Baixa::~TF_Pagamento_Titulo_Novo_Baixa()
{
    // The grid and its source go before the cheque dataset they show.
    delete GridCheques;
    // Both are Qt children, and the base class would delete them only after this class's own
    // members, the cheque dataset among them, had been destroyed. Deleting them here keeps them
    // from pointing at a dataset that is gone.
    delete DS_Cheques;
}

// Prepares the working table of own cheques: an editable dataset for the grid, plus separate
// statements that RateiaCheques uses to empty the table, work out the split and insert the rows.
void TF_Pagamento_Titulo_Novo_Baixa::criaCheques()
{
    const auto consulta = [](const QString& sql) {
        auto q = std::make_unique<Query>(&DataBase());
        q->SQL.setText(sql);
        return q;
    };
    Q_Cheques = consulta(BaixaPagamentoSql::Cheques());
    Q_Cheques->Name = QStringLiteral("Q_Cheques");
    upd_Cheques = std::make_unique<UpdateSQL>();
    upd_Cheques->ModifySQL.setText(BaixaPagamentoSql::ChequesModify());
    upd_Cheques->InsertSQL.setText(BaixaPagamentoSql::ChequesInsert());
    // Grid edits are held in the cache and written with the insert and modify statements of
    // upd_Cheques; the AfterPost handler below flushes them.
    Q_Cheques->CachedUpdates = true;
    Q_Cheques->UpdateObject = upd_Cheques.get();
    Q_Cheques->AfterOpen = [this](DataSet&) {
        if (Field* f = Q_Cheques->FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    // Refuses a cheque row without a due date while the post-dated box is ticked. Abort stops the
    // post, so the AfterPost write does not happen for that row.
    Q_Cheques->BeforePost = [this](DataSet&) {
        if (CbDtVencimento->isChecked() && Q_Cheques->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
            MessageDlg(QStringLiteral("Atenção! Data de vencimento do Cheque Pré não informada!"), DialogKind::Warning,
                       {DialogButton::Ok});
            Abort();
        }
    };
    // The table holds what the grid shows: the posting reads it.
    Q_Cheques->AfterPost = [this](DataSet&) {
        // Each post is written at once and then cleared from the cache. ValidaTotalCheques sums
        // the table itself, so an edit left only in the cache would be missing from its total.
        Q_Cheques->ApplyUpdates();
        Q_Cheques->CommitUpdates();
    };
    Q_insereCheques = consulta(BaixaPagamentoSql::InsereCheque());
    Q_DeleteCheques = consulta(BaixaPagamentoSql::ExcluiCheques());
    q_rateio = consulta(BaixaPagamentoSql::Rateio());
    DS_Cheques = new DataSource(Q_Cheques.get(), this);
    GridCheques->setDataSource(DS_Cheques);
}

// Builds the form from top to bottom: the order in which parts are added to ClientLayout() is
// their order on screen. Signals are connected at the end, when the widgets they name exist.
void TF_Pagamento_Titulo_Novo_Baixa::CreateControls()
{
    setCaption(QStringLiteral("Pagamento Título"));
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Baixa"));
    resize(1000, 560);

    // The cheque reader's controls on the tool bar (own cheques).
    B_Porta = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Leitor"), QString(), 67);
    b_CodBarManual = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("CodBar &Manual"), QString(), 110);
    Leitor = new LeitorCheque(this);
    ComLed1 = Leitor->ComLed1;
    ToolBar1->addControl(ComLed1);
    // The reader's controls stay hidden until FormShow finds the reader switched on and the type
    // other than "T".
    for (QWidget* w : {static_cast<QWidget*>(B_Porta), static_cast<QWidget*>(b_CodBarManual), ComLed1})
        w->hide();

    auto* cabecalho = new Panel(this);
    auto* g = new QGridLayout(cabecalho);
    g->setContentsMargins(8, 6, 8, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    dbNumeroConta = novoDBEdit(DS_TransacaoPag, "NUMERO_CONTA", 100);
    b_conta = botaoDePesquisa();
    dbLbNomeConta = novoDBText(DS_TransacaoPag, "NOME_CONTA_CORRENTE", 220, QFrame::NoFrame);
    Label16 = rotulo(QString());
    Label22 = rotulo(QString());
    Label17 = rotulo(QString());
    Label11 = rotulo(QString());
    // The codes stand apart from their captions ("Banco", "Agência").
    for (QLabel* l : {Label16, Label17}) {
        l->setMinimumWidth(40);
        l->setIndent(6);
    }
    for (QLabel* l : {Label22, Label11})
        l->setMinimumWidth(150);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(dbNumeroConta);
    linhaConta->addWidget(b_conta);
    linhaConta->addWidget(dbLbNomeConta, 1);
    linhaConta->addWidget(rotulo(QStringLiteral("Banco")));
    linhaConta->addWidget(Label16);
    linhaConta->addWidget(Label22);
    linhaConta->addWidget(rotulo(QStringLiteral("Agência")));
    linhaConta->addWidget(Label17);
    linhaConta->addWidget(Label11);
    QLabel* rotuloConta = rotulo(QStringLiteral("Co&nta"));
    // The buddy makes the "Co&nta" shortcut move the focus to the account field.
    rotuloConta->setBuddy(dbNumeroConta);
    g->addWidget(rotuloConta, 0, 0);
    g->addLayout(linhaConta, 0, 1);

    dbHistBanc = novoDBEdit(DS_TransacaoPag, "CODIGO_HISTORICO_BANCARIO", 70);
    b_historico = botaoDePesquisa();
    dbLbDescHistBanc = novoDBText(DS_TransacaoPag, "DESCRICAO_HISTORICO", 220, QFrame::NoFrame);
    dbEspMov = novoDBEdit(DS_TransacaoPag, "CODIGO_ESPECIE_MOVIMENTO", 60);
    b_especie = botaoDePesquisa();
    dbDocumento = novoDBEdit(DS_TransacaoPag, "DOCUMENTO", 110);
    dbdDataBaixa = novoDBDateEdit(DS_TransacaoPag, "DATA_BAIXA");
    auto* linhaHistorico = new QHBoxLayout;
    linhaHistorico->addWidget(dbHistBanc);
    linhaHistorico->addWidget(b_historico);
    linhaHistorico->addWidget(dbLbDescHistBanc, 1);
    linhaHistorico->addWidget(rotulo(QStringLiteral("Espécie")));
    linhaHistorico->addWidget(dbEspMov);
    linhaHistorico->addWidget(b_especie);
    linhaHistorico->addSpacing(8);
    linhaHistorico->addWidget(rotulo(QStringLiteral("Documento")));
    linhaHistorico->addWidget(dbDocumento);
    linhaHistorico->addSpacing(8);
    linhaHistorico->addWidget(rotulo(QStringLiteral("Data")));
    linhaHistorico->addWidget(dbdDataBaixa);
    g->addWidget(rotulo(QStringLiteral("Histórico")), 1, 0);
    g->addLayout(linhaHistorico, 1, 1);

    dbNominal = novoDBEdit(DS_TransacaoPag, "NOMINAL", 300);
    dbNominal->setMaxLength(40);
    PanelChequePre = new Panel;
    auto* pre = new QHBoxLayout(PanelChequePre);
    pre->setContentsMargins(0, 0, 0, 0);
    CbDtVencimento = new QCheckBox(QStringLiteral("Cheque Pré-Datado Para"));
    dbdVencimento = novoDBDateEdit(DS_TransacaoPag, "DATA_VENCIMENTO");
    pre->addWidget(CbDtVencimento);
    pre->addWidget(dbdVencimento);
    // dbEspMovExit shows this panel when the species asks for a due date, and B_OKClick demands
    // the date only while the panel is shown.
    PanelChequePre->hide();
    PanelRecibo = new Panel;
    auto* recibo = new QHBoxLayout(PanelRecibo);
    recibo->setContentsMargins(0, 0, 0, 0);
    CheckNumRecibo = new QCheckBox(QStringLiteral("Número Recibo"));
    dbNumeroRecibo = novoDBEdit(DS_TransacaoPag, "NUMERO_RECIBO", 100);
    recibo->addWidget(CheckNumRecibo);
    recibo->addWidget(dbNumeroRecibo);
    // B_OKClick asks for a receipt number only when this panel is shown and its box is ticked.
    PanelRecibo->hide();
    gbLiqChequeFracionada = new QGroupBox;
    auto* fracionada = new QHBoxLayout(gbLiqChequeFracionada);
    fracionada->setContentsMargins(6, 2, 6, 2);
    cbLiqChequeFracionada = new QCheckBox(QStringLiteral("Liquidação Fracionada"));
    lblValorLimite = rotulo(QStringLiteral("Valor limite"));
    dbValorLimiteLiqCheque = novoDBEdit(DS_TransacaoPag, "VALOR_LIMITE_COBRANCA", 90);
    fracionada->addWidget(cbLiqChequeFracionada);
    fracionada->addWidget(lblValorLimite);
    fracionada->addWidget(dbValorLimiteLiqCheque);
    // AtualizaLiquidacaoFracionada alone decides when this group appears.
    gbLiqChequeFracionada->hide();
    pnlValorcambio = new Panel;
    auto* cambio = new QHBoxLayout(pnlValorcambio);
    cambio->setContentsMargins(0, 0, 0, 0);
    Label18 = rotulo(QStringLiteral("Valor Câmbio"));
    dbTcValor = novoDBEdit(DS_TransacaoPag, "TC_VALOR", 90);
    cambio->addWidget(Label18);
    cambio->addWidget(dbTcValor);
    auto* linhaNominal = new QHBoxLayout;
    linhaNominal->addWidget(dbNominal);
    linhaNominal->addSpacing(8);
    linhaNominal->addWidget(PanelChequePre);
    linhaNominal->addWidget(PanelRecibo);
    linhaNominal->addWidget(gbLiqChequeFracionada);
    linhaNominal->addStretch(1);
    linhaNominal->addWidget(pnlValorcambio);
    g->addWidget(rotulo(QStringLiteral("Nominal")), 2, 0);
    g->addLayout(linhaNominal, 2, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(cabecalho);

    // Hidden groups of the later means of payment.
    const auto painelOculto = [this](const QString& texto) {
        auto* p = new Panel(this);
        auto* l = new QHBoxLayout(p);
        l->addWidget(rotulo(texto));
        p->hide();
        ClientLayout()->addWidget(p);
        return p;
    };
    PanelAdiantamento = painelOculto(QStringLiteral("Existem Adiantamentos..."));
    PanelCredito = painelOculto(QStringLiteral("Existem Créditos..."));
    pnlQtdeValorCheque = new Panel(this);
    {
        auto* l = new QHBoxLayout(pnlQtdeValorCheque);
        l->setContentsMargins(8, 2, 8, 2);
        // This field is not bound to a dataset: its text is the only copy of the cheque value, and
        // AtualizaCheques and RateiaCheques each parse it again with valorDigitado.
        EdtValor = new QLineEdit;
        EdtValor->setFixedWidth(110);
        EdtValor->setAlignment(Qt::AlignRight);
        lblQtdCheques = rotulo(QStringLiteral("1"));
        lblQtdCheques->setMinimumWidth(40);
        QLabel* rotuloValor = rotulo(QStringLiteral("Valor Cheque"));
        rotuloValor->setBuddy(EdtValor);
        l->addWidget(rotuloValor);
        l->addWidget(EdtValor);
        l->addSpacing(16);
        l->addWidget(rotulo(QStringLiteral("Qtd Cheques")));
        l->addWidget(lblQtdCheques);
        l->addStretch(1);
        pnlQtdeValorCheque->hide();
        ClientLayout()->addWidget(pnlQtdeValorCheque);
    }
    pnlComprovanteRetencao = painelOculto(QStringLiteral("Comp. Retencion"));
    pnlAdiantamentosFornecedor = painelOculto(QStringLiteral("Existem Adiantamentos para o(s) Fornecedor(es) "));
    richAdiantamentos = new QTextEdit(pnlAdiantamentosFornecedor);
    richAdiantamentos->setReadOnly(true);
    pnlAdiantamentosFornecedor->layout()->addWidget(richAdiantamentos);
    gbAdiantamentos = new QGroupBox(QStringLiteral("Adiantamentos"), this);
    gbAdiantamentos->hide();
    grpCheques = new QGroupBox(QStringLiteral("Cheques"), this);
    {
        auto* l = new QHBoxLayout(grpCheques);
        l->setContentsMargins(6, 4, 6, 6);
        GridCheques = new DBGrid(grpCheques);
        // The due date column starts hidden; AtualizaCheques shows it when the post-dated box is
        // ticked.
        GridCheques->addColumns({
            {.field = QStringLiteral("DOCUMENTO"), .caption = QStringLiteral("Documento"), .width = 120},
            {.field = QStringLiteral("NOMINAL"), .caption = QStringLiteral("Nominal"), .width = 330},
            {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Data Vencto"), .width = 100,
             .displayFormat = QStringLiteral("dd/mm/yyyy"), .visible = false},
            {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 110,
             .displayFormat = QStringLiteral(",0.00")},
        });
        GridCheques->setMinimumHeight(130);
        l->addWidget(GridCheques, 1);
    }
    grpCheques->hide();
    // The groups' captions line up with the header's captions, not with the window's edge.
    const auto comMargem = [this](QGroupBox* grupo, int stretch) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(8, 0, 0, 0);
        l->addWidget(grupo);
        ClientLayout()->addLayout(l, stretch);
    };
    comMargem(gbAdiantamentos, 0);
    comMargem(grpCheques, 0);

    grpTitulos = new QGroupBox(QStringLiteral("&Títulos Selecionados"), this);
    auto* titulos = new QHBoxLayout(grpTitulos);
    titulos->setContentsMargins(6, 4, 6, 6);
    View_Titulos = new DBGrid(grpTitulos);
    const QString valor = QStringLiteral("##,###,##0.00");
    // The two identifier columns are loaded but hidden, and every column is read-only: amounts are
    // changed through the detail dialog, which is followed by a new computation of the totals.
    for (const GridColumnSpec& s : std::initializer_list<GridColumnSpec>{
             {.field = QStringLiteral("ID_TRANSACAO_PAGAMENTO"), .visible = false, .readOnly = true},
             {.field = QStringLiteral("id_transacao_titulo_pagar"), .visible = false, .readOnly = true},
             {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60, .readOnly = true},
             {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 95, .readOnly = true},
             {.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 65, .readOnly = true},
             {.field = QStringLiteral("NUMERO_TITULO_BANCO"), .caption = QStringLiteral("Título Banco"), .width = 95, .readOnly = true},
             {.field = QStringLiteral("DESCRICAO_TITULO"), .caption = QStringLiteral("Favorecido"), .width = 210, .readOnly = true},
             {.field = QStringLiteral("VALOR_BRUTO"), .caption = QStringLiteral("Bruto"), .width = 95, .displayFormat = valor, .readOnly = true},
             {.field = QStringLiteral("ACRESCIMOS"), .caption = QStringLiteral("Acréscimos"), .width = 85, .displayFormat = valor,
              .readOnly = true},
             {.field = QStringLiteral("DESCONTOS"), .caption = QStringLiteral("Descontos"), .width = 85, .displayFormat = valor,
              .readOnly = true},
             {.field = QStringLiteral("VALOR_LIQUIDO"), .caption = QStringLiteral("Líquido"), .width = 95, .displayFormat = valor,
              .readOnly = true},
         })
        View_Titulos->addColumn(s);
    View_Titulos->setReadOnly(true);
    View_Titulos->setDataSource(m_janela.DS_Pagamento_Titulo);
    titulos->addWidget(View_Titulos, 1);
    auto* botoes = new QVBoxLayout;
    b_exclui = new SpeedButton(QStringLiteral("Exclui"));
    b_modifica = new SpeedButton(QStringLiteral("Modifica"));
    b_adiciona = new SpeedButton(QStringLiteral("Adiciona"));
    for (SpeedButton* b : {b_exclui, b_modifica, b_adiciona}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    titulos->addLayout(botoes);
    comMargem(grpTitulos, 1);

    Pn_ChequesSelecionados = new Panel(this);
    Pn_ChequesSelecionados->hide();
    Pn_CompensacaoFinanceira = new Panel(this);
    Pn_CompensacaoFinanceira->hide();
    criaCompensacao();
    ClientLayout()->addWidget(Pn_ChequesSelecionados);
    ClientLayout()->addWidget(Pn_CompensacaoFinanceira);

    auto* totais = new Panel(this);
    auto* t = new QHBoxLayout(totais);
    t->setContentsMargins(8, 4, 8, 6);
    // Makes one bold, right-aligned amount label. The minimum width keeps the bar from shifting as
    // the amounts change.
    const auto valorTotal = [] {
        auto* l = rotulo(QStringLiteral("0,00"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    Label9 = valorTotal();
    lblTotalCompValor = valorTotal();
    lblLiquidoValor = valorTotal();
    // Shows the description from Q_DescIndice, which dbNumeroContaExit reopens when the lines are
    // converted to another currency.
    DBText1 = novoDBText(DS_DescIndice, "DESCRICAO", 120, QFrame::NoFrame);
    t->addStretch(1);
    t->addWidget(rotulo(QStringLiteral("Total")));
    t->addWidget(Label9);
    t->addSpacing(16);
    t->addWidget(rotulo(QStringLiteral("Total a Compensar")));
    t->addWidget(lblTotalCompValor);
    t->addSpacing(16);
    t->addWidget(rotulo(QStringLiteral("Líquido")));
    t->addWidget(lblLiquidoValor);
    t->addWidget(DBText1);
    ClientLayout()->addWidget(totais);

    // The field passes itself as Sender. The exit handlers take a non-null Sender as the
    // operator's own action and report errors that they let pass when called with null.
    connect(dbNumeroConta, &QLineEdit::editingFinished, this, guarded([this] { dbNumeroContaExit(dbNumeroConta); }));
    connect(dbHistBanc, &QLineEdit::editingFinished, this, guarded([this] { dbHistBancExit(dbHistBanc); }));
    connect(dbEspMov, &QLineEdit::editingFinished, this, guarded([this] { dbEspMovExit(dbEspMov); }));
    connect(dbDocumento, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::dbDocumentoExit));
    connect(dbTcValor, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::dbTcValorExit));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_contaClick));
    connect(b_historico, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_historicoClick));
    connect(b_especie, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_especieClick));
    // QCheckBox emits clicked only for the operator's action, not for setChecked(). Code that
    // changes the box must therefore do the follow-up work itself, as dbEspMovExit does.
    connect(CbDtVencimento, &QCheckBox::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::CbDtVencimentoClick));
    connect(cbLiqChequeFracionada, &QCheckBox::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::cbLiqChequeFracionadaClick));
    connect(EdtValor, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::EdtValorExit));
    connect(dbdVencimento, &DBDateEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::dbdVencimentoChange));
    connect(B_Porta, &SpeedButton::clicked, this, guarded([this] { Leitor->B_PortaClick(); }));
    connect(b_CodBarManual, &SpeedButton::clicked, this, guarded([this] { Leitor->b_CodBarManualClick(); }));
    connect(Leitor, &LeitorCheque::Pacote, this, guarded([this](const QString& p) { ComDataPacket1Packet(p); }));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_excluiClick));
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_adicionaClick));
    // A double click on a line does the same as the Modifica button.
    connect(View_Titulos, &DBGrid::DblClick, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_modificaClick));
}

// Returns the write-off type code, or an empty string when the type dataset is closed or empty. An
// empty code matches none of the special types "T", "CD" and "A", so such a payment follows the
// ordinary rules.
QString TF_Pagamento_Titulo_Novo_Baixa::tipoBaixa() const
{
    const Query& t = *m_janela.Q_Tipo_Baixa;
    return t.Active() && !t.IsEmpty() ? t.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() : QString();
}

bool TF_Pagamento_Titulo_Novo_Baixa::adiantamentosVisivel() const
{
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false while
    // the window is not yet on screen, and FormShow already depends on this answer.
    return !gbAdiantamentos->isHidden();
}

// More than a display question: this state decides whether ValidaTotalCheques runs, which
// liquidation routine efetivaBaixa calls and what cancelaTransacao clears. Showing or hiding
// grpCheques changes how the payment is posted.
bool TF_Pagamento_Titulo_Novo_Baixa::chequesVisivel() const
{
    return !grpCheques->isHidden();
}

// Must come before a write to a header field. It leaves a row already in edit or insert as it is.
void TF_Pagamento_Titulo_Novo_Baixa::editaCabecalho()
{
    Query& c = *m_janela.Q_TransacaoPag;
    if (!editando(c))
        c.Edit();
}

// Label texts are also read back: mostraValorCheque copies the total, and the type "CD" rule tests
// the net. Call this after changing total, totalCompensar or liquido.
void TF_Pagamento_Titulo_Novo_Baixa::mostraValores()
{
    Label9->setText(formata(total));
    lblTotalCompValor->setText(formata(totalCompensar));
    lblLiquidoValor->setText(formata(liquido));
}

// F3 opens the search of the focused account, history or species field by clicking that field's
// button.
void TF_Pagamento_Titulo_Novo_Baixa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        QWidget* f = focusWidget();
        SpeedButton* b = f == dbNumeroConta ? b_conta : f == dbHistBanc ? b_historico : f == dbEspMov ? b_especie : nullptr;
        if (b) {
            // With the button disabled, F3 is still consumed: the search stays closed and the key
            // does not reach the base class.
            if (b->isEnabled())
                b->Click();
            return;
        }
    }
    TFilter::keyPressEvent(event);
}

// ---- Show ----

void TF_Pagamento_Titulo_Novo_Baixa::FormShow()
{
    // Brings the dialog to a known state for the payment at hand. Fields are locked first, then
    // the history step runs, then rate and split settings are read. The panels of each means of
    // payment are shown next, and the totals come last, because the cheque value is copied from
    // them.
    TFilter::FormShow();
    Query& cab = *m_janela.Q_TransacaoPag;
    const QString tipo = tipoBaixa();
    // 1.
    LimpaClausulaIn(7);
    // 3. and 4.
    valor_retencao = 0;
    dbNumeroConta->setFocus();
    utiliza_leitor_cheque = ValorConfig(QStringLiteral("utiliza_leitor_cheque")).toInt();
    codigo_fornecedor = m_janela.codigo_fornecedor;
    // 5. The cheque reader; the dialog goes on without it when its set-up fails.
    const bool leitor = utiliza_leitor_cheque == 1 && tipo != QLatin1String("T");
    for (QWidget* w : {static_cast<QWidget*>(B_Porta), static_cast<QWidget*>(b_CodBarManual), ComLed1})
        w->setVisible(leitor);
    ToolBar1->arrange();
    if (leitor) {
        try {
            Leitor->ConfiguraLeitor(EmpresaAtual());
        } catch (const std::exception&) {
        }
    }
    // 6.
    const bool nova = operacao == QLatin1String("N");
    // Account, species and write-off date open only when operacao is "N"; the date also needs the
    // setting Permite_alterar_data_baixa to be 1.
    habilita(dbNumeroConta, nova);
    habilita(dbEspMov, nova);
    habilita(dbdDataBaixa, nova && ValorConfig(QStringLiteral("Permite_alterar_data_baixa")).toInt() == 1);
    b_especie->setEnabled(nova);
    b_exclui->setEnabled(nova);
    dbdVencimento->setEnabled(nova);
    // 7. The type's default-account rules.
    bool contaLivre = true;
    bool historicoLivre = true;
    {
        // Without a rule row for this type and company, both account and history stay free. With a
        // row, a 0 in either column locks the matching field.
        Query regras(&DataBase());
        regras.SQL.setText(BaixaPagamentoSql::RegrasContaDefault());
        regras.ParamByName(QStringLiteral("codigo_tipo_baixa")).setAsString(m_janela.Edit2->text().trimmed());
        regras.ParamByName(QStringLiteral("empresa")).setAsInteger(m_janela.LocalEscolhido());
        regras.Open();
        if (!regras.IsEmpty()) {
            contaLivre = regras.FieldByName(QStringLiteral("permite_alterar_conta")).AsInteger() != 0;
            historicoLivre = regras.FieldByName(QStringLiteral("permite_alterar_historico")).AsInteger() != 0;
        }
    }
    trava(dbNumeroConta, !contaLivre);
    // The null Sender lets an empty history pass without a message while the dialog opens. A
    // filled one loads its description and species and goes on through dbEspMovExit, so the
    // species panels are set here too.
    dbHistBancExit(nullptr);
    trava(dbHistBanc, !historicoLivre);
    b_historico->setEnabled(historicoLivre);
    // 8.
    b_conta->setEnabled(nova && contaLivre);
    // 9. The exchange rate.
    editaCabecalho();
    // With no foreign currency configured, or with the account already in the national currency,
    // there is nothing to convert: the rate is 1 and its field is hidden.
    const bool semEstrangeira = ValorConfig(QStringLiteral("moeda_estrangeira1")).isNull()
                                && ValorConfig(QStringLiteral("conta_moeda_internacional")).toInt() == 0;
    if (semEstrangeira || m_janela.indice_conta_default == m_janela.moeda_nacional) {
        cab.FieldByName(QStringLiteral("TC_VALOR")).setAsFloat(1);
        Label18->hide();
        dbTcValor->hide();
    } else {
        const Query& lista = *m_janela.Q_Titulo_Aberto;
        const double fechamento = lista.Active() && !lista.IsEmpty()
                                      ? lista.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).AsFloat()
                                      : 0;
        // A closed exchange contract wins over the day's quotation. With VALOR_FECHAMENTO_CAMBIO
        // at 5.20 the rate is 5.20; with 0, or no open title listed, ValorIndice is asked for the
        // rate on DATA_BAIXA.
        cab.FieldByName(QStringLiteral("TC_VALOR"))
            .setAsFloat(fechamento > 0 ? fechamento
                                       : m_janela.ValorIndice(m_janela.indice_conta_default,
                                                              cab.FieldByName(QStringLiteral("DATA_BAIXA")).AsDateTime()));
    }
    // 10. and 11. Receipts, advances and credits come with their own steps.
    PanelAdiantamento->hide();
    PanelRecibo->hide();
    PanelCredito->hide();
    // 12. Split liquidation.
    valor_limite_cobranca = 0;
    // These are reset before the query, so a company without a row does not inherit the settings
    // of an earlier opening.
    liquida_varios_cheques = 0;
    liquidacao_cheque_fracionada = false;
    cbLiqChequeFracionada->setChecked(false);
    try {
        Query par(&DataBase());
        par.SQL.setText(BaixaPagamentoSql::LiquidacaoFracionada());
        par.ParamByName(QStringLiteral("empresa")).setAsInteger(m_janela.LocalEscolhido());
        par.Open();
        if (!par.IsEmpty()) {
            valor_limite_cobranca = par.FieldByName(QStringLiteral("valor_limite_cobranca")).AsFloat();
            liquida_varios_cheques = static_cast<int>(par.FieldByName(QStringLiteral("liquida_varios_cheques")).AsInteger());
        }
        // The limit itself is the switch: split liquidation is offered only when it is not zero.
        liquidacao_cheque_fracionada = valor_limite_cobranca != 0;
    } catch (...) {
        // The option is switched on only at the end of the block above, so here it is still off:
        // the group gets hidden and its limit zeroed before the error goes on.
        AtualizaLiquidacaoFracionada();
        throw;
    }
    AtualizaLiquidacaoFracionada();
    // 13.
    editaCabecalho();
    // The document must not be blank when the payment is posted, so a dash stands in until the
    // operator types one.
    if (cab.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed().isEmpty())
        cab.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("-"));
    // 15. to 19. Each group starts hidden and its own step shows it.
    gbAdiantamentos->hide();
    mostraRecibos(); // 2., 10., 11. and 16.
    MostraCreditos(); // 11.
    MostraAdiantamentos();
    pnlAdiantamentosFornecedor->hide();
    Pn_ChequesSelecionados->hide();
    MostraChequesTerceiro();
    Pn_CompensacaoFinanceira->hide();
    // The totals bar.
    totalCompensar = 0;
    // The offsetting panel has just been hidden, so the net starts equal to the total. This also
    // writes Label9, which mostraValorCheque copies further down.
    RegraLiquido();
    // 19. Offsetting receivable titles: shown for type "CD", offered for the others.
    if (!mostraCompensacao(tipo))
        return;
    // 14. The cheque value starts as the total shown.
    grpCheques->hide();
    mostraValorCheque();
    // 20.
    if (tipo == QLatin1String("CD"))
        B_OK->setEnabled(lblLiquidoValor->text() == formata(0));
}

void TF_Pagamento_Titulo_Novo_Baixa::ArmazenaPropriedades()
{
    // Keeps the account number and history code as typed. An empty field leaves the value stored
    // earlier. efetivaBaixa calls this after a failed posting, before it rolls back.
    const Query& c = *m_janela.Q_TransacaoPag;
    const QString conta = c.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    if (!conta.isEmpty())
        NumeroConta = conta.toDouble();
    const QString historico = c.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString();
    if (!historico.isEmpty())
        Historico = historico.toDouble();
}

// ---- History, species, document ----

bool TF_Pagamento_Titulo_Novo_Baixa::ValidaHistorico()
{
    // An empty code passes, since callers treat that case themselves. A code that fails does not
    // return false: erroNoCampo leaves by exception.
    const QString codigo = m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString().trimmed();
    if (codigo.isEmpty())
        return true;
    Query q(&DataBase());
    q.SQL.setText(BaixaPagamentoSql::ValidaHistorico());
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.Open();
    // A code that is not found gives an empty type, which is neither "D" nor "M", so unknown
    // histories are refused by the same test.
    const QString tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO")).AsString();
    if (tipo != QLatin1String("D") && tipo != QLatin1String("M"))
        erroNoCampo(QStringLiteral("ATENÇÃO: Apenas é permitido informar histórico bancário que possua espécie de tipo 'Débito' ou "
                                   "\"Demonstrativo\". Por favor verifique!"),
                    dbHistBanc);
    if (q.FieldByName(QStringLiteral("GERA_CREDITO_INDEFINIDO")).AsInteger() == 1)
        erroNoCampo(QStringLiteral("ATENÇÃO: Não é permitido informar histórico bancário que gera crédito indefinido. Por favor verifique!"),
                    dbHistBanc);
    return true;
}

// Runs when the history changes: validates it, fills in the description, takes over its species
// and runs the species step. Sender is null when other code calls it, and then an empty code is no
// error.
void TF_Pagamento_Titulo_Novo_Baixa::dbHistBancExit(QObject* Sender)
{
    Query& cab = *m_janela.Q_TransacaoPag;
    const QString codigo = cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString().trimmed();
    if (codigo.isEmpty()) {
        // With a null Sender the header is not put into edit just to clear the description; it is
        // cleared only if the row is being edited already.
        if (editando(cab) || Sender)
            editaCabecalho(), cab.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).Clear();
        if (Sender)
            erroNoCampo(QStringLiteral("Histórico Inexistente !"), dbHistBanc);
        return;
    }
    // Validation comes before any write, so a refused history leaves the description and species
    // as they were.
    ValidaHistorico();
    Query q(&DataBase());
    q.SQL.setText(BaixaPagamentoSql::DadosHistorico(adiantamentosVisivel()));
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.Open();
    editaCabecalho();
    cab.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).setValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("descricao")).Value());
    // The species follows the history, replacing one typed earlier. An unknown history leaves it
    // alone.
    if (!q.IsEmpty())
        cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setValue(q.FieldByName(QStringLiteral("codigo_especie_movimento")).Value());
    // Setting the dataset field does not trigger the editor's exit, so the species step is called
    // directly to validate the new species and update the cheque panels.
    dbEspMovExit(Sender);
    // The history decides whether its species may be changed; without a row the species stays
    // free.
    const bool livre = q.IsEmpty() || q.FieldByName(QStringLiteral("permite_alterar_especie")).AsInteger() != 0;
    trava(dbEspMov, !livre);
    b_especie->setEnabled(livre);
}

// The accepted type depends on how the payment is made: "M" while the advances group is shown,
// otherwise "D". An empty code passes, and an unknown one has an empty type and is refused.
// Refusal leaves by exception, so the result is true whenever it returns.
bool TF_Pagamento_Titulo_Novo_Baixa::ValidaEspecie()
{
    const QString codigo = m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().trimmed();
    if (codigo.isEmpty())
        return true;
    Query q(&DataBase());
    q.SQL.setText(BaixaPagamentoSql::TipoEspecie());
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO")).AsString();
    if (adiantamentosVisivel()) {
        if (tipo != QLatin1String("M"))
            erroNoCampo(QStringLiteral("ATENÇÃO: Apenas é permitido informar Espécie de tipo 'Demonstrativo'. Por favor verifique!"), dbEspMov);
    } else if (tipo != QLatin1String("D")) {
        erroNoCampo(QStringLiteral("ATENÇÃO: Apenas é permitido informar Espécie de tipo 'Débito'. Por favor verifique!"), dbEspMov);
    }
    return true;
}

// Applies what the species implies: whether a due date is asked for, whether split liquidation
// applies and whether the cheque value is shown. It reads the code from the header, so write the
// field before calling it.
void TF_Pagamento_Titulo_Novo_Baixa::dbEspMovExit(QObject*)
{
    ValidaEspecie();
    Query& cab = *m_janela.Q_TransacaoPag;
    Query q(&DataBase());
    q.SQL.setText(BaixaPagamentoSql::DadosEspecie(adiantamentosVisivel()));
    q.ParamByName(QStringLiteral("codigo")).setAsString(cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().trimmed());
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("solicita_vencimento")).AsInteger() != 1) {
        // setChecked() does not emit clicked, so the due date is cleared by hand just below.
        // Otherwise a date from the former species would stay in the header.
        CbDtVencimento->setChecked(false);
        PanelChequePre->hide();
        // The null test keeps the header out of edit when there is nothing to clear.
        if (!cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
            editaCabecalho();
            cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).Clear();
        }
    } else {
        PanelChequePre->show();
    }
    // The due date and split liquidation steps are left out when advances pay the titles.
    if (!adiantamentosVisivel()) {
        CbDtVencimentoClick();
        AtualizaLiquidacaoFracionada();
    }
    mostraValorCheque();
}

// A blank document is reported and replaced by a dash, so the header does not keep an empty value
// even if the operator leaves it at that. Abort then stops the handling of this exit.
void TF_Pagamento_Titulo_Novo_Baixa::dbDocumentoExit()
{
    Query& cab = *m_janela.Q_TransacaoPag;
    if (!cab.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed().isEmpty())
        return;
    MessageDlg(QStringLiteral("Documento não pode ficar em branco!"), DialogKind::Error, {DialogButton::Ok});
    editaCabecalho();
    cab.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("-"));
    dbDocumento->setFocus();
    Abort();
}

void TF_Pagamento_Titulo_Novo_Baixa::CbDtVencimentoClick()
{
    // Called by the box and also by dbEspMovExit, so it sets the date field from the box's state
    // rather than assuming that it has just changed.
    const bool marcado = CbDtVencimento->isChecked();
    dbdVencimento->setVisible(marcado);
    dbdVencimento->setEnabled(marcado && operacao == QLatin1String("N"));
    Query& cab = *m_janela.Q_TransacaoPag;
    // Unticking removes the date from the header as well; a hidden date would otherwise be posted
    // with the payment.
    if (!marcado && cab.Active() && !cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        editaCabecalho();
        cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).Clear();
    }
    // The rows are rebuilt with or without the due date.
    if (chequesVisivel())
        AtualizaCheques();
}

void TF_Pagamento_Titulo_Novo_Baixa::cbLiqChequeFracionadaClick()
{
    AtualizaLiquidacaoFracionada();
}

// Keeps the split liquidation group and the header's limit in step: whenever the option is hidden
// or unticked, VALOR_LIMITE_COBRANCA is 0.
void TF_Pagamento_Titulo_Novo_Baixa::AtualizaLiquidacaoFracionada()
{
    Query& cab = *m_janela.Q_TransacaoPag;
    if (!cab.Active())
        return;
    editaCabecalho();
    // Offered only for species "CHE", in upper or lower case, and only when the company has a
    // limit configured.
    const bool visivel = liquidacao_cheque_fracionada
                         && cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().toUpper() == QLatin1String("CHE");
    gbLiqChequeFracionada->setVisible(visivel);
    Field& limite = cab.FieldByName(QStringLiteral("VALOR_LIMITE_COBRANCA"));
    if (visivel) {
        const bool marcado = cbLiqChequeFracionada->isChecked();
        lblValorLimite->setEnabled(marcado);
        dbValorLimiteLiqCheque->setEnabled(marcado);
        // The company's limit is proposed only when the field is 0, so a limit typed by the
        // operator survives later calls.
        if (marcado && limite.AsFloat() == 0)
            limite.setAsFloat(valor_limite_cobranca);
        else if (!marcado)
            limite.setAsFloat(0);
    } else {
        cbLiqChequeFracionada->setChecked(false);
        limite.setAsFloat(0);
    }
}

// Opens the global search over the given SQL; resultField picks the value returned, and prepara
// lets the caller fill in parameters. Callers take a null result as nothing chosen and change
// nothing.
QVariant TF_Pagamento_Titulo_Novo_Baixa::pesquisa(const QString& sql, int resultField, bool wordSearch,
                                                 const std::function<void(Query&)>& prepara)
{
    return EscolhePesquisaGlobal(this, sql, wordSearch, resultField, prepara);
}

void TF_Pagamento_Titulo_Novo_Baixa::b_especieClick()
{
    dbEspMov->setFocus();
    const QVariant escolhida = pesquisa(BaixaPagamentoSql::PesquisaEspecie(adiantamentosVisivel()), 1, false);
    if (escolhida.isNull())
        return;
    editaCabecalho();
    m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setValue(escolhida);
    // A value set in the dataset does not count as leaving the editor, so the exit step is run
    // here.
    dbEspMovExit(b_especie);
}

void TF_Pagamento_Titulo_Novo_Baixa::b_historicoClick()
{
    dbHistBanc->setFocus();
    const QVariant escolhido = pesquisa(BaixaPagamentoSql::PesquisaHistorico(adiantamentosVisivel()), 2, true);
    if (escolhido.isNull())
        return;
    editaCabecalho();
    m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setValue(escolhido);
    // The button goes in as Sender, so this choice is held to the same rules as typed input.
    dbHistBancExit(b_historico);
}

// ---- Title lines and totals ----

double TF_Pagamento_Titulo_Novo_Baixa::TotalLiquidoTitulos()
{
    // Sums VALOR_LIQUIDO over all lines. It does so by moving the shared dataset's cursor, so the
    // controls are detached during the walk and the current line is restored through a bookmark.
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (!q.Active() || q.IsEmpty())
        return 0;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    View_Titulos->setEnabled(false);
    double soma = 0;
    for (q.First(); !q.Eof(); q.Next())
        soma += q.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat();
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
    View_Titulos->setEnabled(true);
    return soma;
}

// Derives the net from total and refreshes the labels. While the offsetting panel is shown, a
// total of 1000 with 300 to offset leaves 700; with 1200 to offset, the amount is capped at 1000
// and the net is 0. Set total before calling.
void TF_Pagamento_Titulo_Novo_Baixa::RegraLiquido()
{
    if (Pn_CompensacaoFinanceira->isHidden()) {
        liquido = total;
    } else {
        const double t = CalculaTotalCompensar();
        liquido = total <= t ? 0 : total - t;
    }
    mostraValores();
}

// To be called after the lines change. The order is fixed: the sum first, then the net that uses
// it, then the OK button, which depends on the net label.
void TF_Pagamento_Titulo_Novo_Baixa::AtualizaTotais()
{
    total = TotalLiquidoTitulos();
    RegraLiquido();
    if (ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        AtualizaTotalRetencao();
    // Type "CD" is settled by offsetting alone, so OK opens only when the net shows zero.
    if (tipoBaixa() == QLatin1String("CD"))
        B_OK->setEnabled(lblLiquidoValor->text() == formata(0));
}

// Besides returning the amount, it stores it in totalCompensar and writes its label.
double TF_Pagamento_Titulo_Novo_Baixa::CalculaTotalCompensar()
{
    Query q(&DataBase());
    q.SQL.setText(BaixaPagamentoSql::TotalCompensar());
    q.Open();
    const double aCompensar = q.FieldByName(QStringLiteral("TOTAL_COMPENSAR")).AsFloat();
    // The result stays between 0 and total: the titles cannot be offset by more than they are
    // worth, and a negative sum counts as nothing.
    totalCompensar = aCompensar > 0 ? std::min(aCompensar, total) : 0;
    lblTotalCompValor->setText(formata(totalCompensar));
    return totalCompensar;
}

void TF_Pagamento_Titulo_Novo_Baixa::b_modificaClick()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (!q.Active() || q.IsEmpty())
        return;
    // Read before the dialog and the reopening, then written to the first line afterwards, so the
    // earlier net value is carried across the reload.
    const QVariant anterior = q.FieldByName(QStringLiteral("VALOR_LIQUIDO_OLD")).Value();
    F_Detalhe->MostraCriterio(false);
    F_Detalhe->Tag = 0;
    F_Detalhe->AlteraRegistro(q);
    for (q.First(); !q.Eof(); q.Next())
        m_janela.AtualizaMoeda(q.FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat(),
                               q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    // Closing and reopening reads the lines again after the AtualizaMoeda calls, so the totals are
    // taken from fresh rows.
    q.Close();
    q.Open();
    if (!q.IsEmpty()) {
        q.First();
        q.Edit();
        q.FieldByName(QStringLiteral("VALOR_LIQUIDO_OLD")).setValue(anterior);
        q.Post();
    }
    AtualizaTotais();
}

void TF_Pagamento_Titulo_Novo_Baixa::b_excluiClick()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    // The button state is checked as well as the data: FormShow disables deletion unless operacao
    // is "N".
    if (!b_exclui->isEnabled() || !q.Active() || q.IsEmpty())
        return;
    F_Detalhe->ExcluiRegistro(q);
    AtualizaTotais();
}

void TF_Pagamento_Titulo_Novo_Baixa::b_adicionaClick()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d = *F_Detalhe;
    d.Tag = 9;
    d.MostraCriterio(true);
    d.B_Novo->setEnabled(true);
    if (q.Active() && !q.IsEmpty()) {
        // The first fields hand the current line's currency and supplier to the detail dialog, as
        // the starting point for the line to be added.
        d.v_Indice_titulo = static_cast<int>(q.FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger());
        d.v_codigo_indice = d.v_Indice_titulo;
        d.v_cgc_fornecedor = q.FieldByName(QStringLiteral("CGC_FORNECEDOR")).AsString();
        d.v_codigoFornecedorAnterior = q.FieldByName(QStringLiteral("CODIGO")).AsFloat();
        // Collects the keys of the titles already in the payment, each followed by a comma: titles
        // 12 and 15 give "12,15,".
        QString filtro;
        const auto marca = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next())
            filtro += q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString() + QStringLiteral(",");
        if (q.BookmarkValid(marca))
            q.GotoBookmark(marca);
        d.v_filtro_titulo_pagar = filtro;
    }
    d.NovoRegistro(q);
    // The total must be read again before RegraLiquido, which only derives the net from it.
    total = TotalLiquidoTitulos();
    RegraLiquido();
    if (tipoBaixa() == QLatin1String("CD"))
        B_OK->setEnabled(lblLiquidoValor->text() == formata(0));
}

// Each line is recomputed from its own title (found in the list, else read by its key), so lines of
// several titles each keep their own charges and discounts.
double TF_Pagamento_Titulo_Novo_Baixa::recalculaLinhas(const std::function<std::optional<std::pair<double, double>>()>& fator,
                                                       int moedaPagamento, bool gravaMoeda)
{
    // fator is called with the cursor on each line. Its first number is the rate applied to the
    // amounts, its second the quotation stored in the line; no value leaves the line untouched.
    // The returned sum covers recomputed lines only, so a caller that skips lines must take the
    // total another way, as dbTcValorExit does.
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    Query& lista = *m_janela.Q_Titulo_Aberto;
    const QDate base = m_janela.DateEdit3->Date();
    const QDate dataBaixa = m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("DATA_BAIXA")).AsDateTime().date();
    std::unique_ptr<Query> avulso;
    double soma = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const std::optional<std::pair<double, double>> f = fator();
        if (!f)
            continue;
        const QVariant chave = linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        Query* titulo = &lista;
        // The list of open titles is tried first; only a title missing from it costs a query. That
        // query is created once and reopened for the following lines.
        if (!lista.Active() || !lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) {
            if (!avulso) {
                avulso = std::make_unique<Query>(&DataBase());
                avulso->SQL.setText(PagamentoTituloSql::Titulo());
            }
            avulso->Close();
            avulso->ParamByName(QStringLiteral("EMPRESA")).setAsInteger(0);
            avulso->ParamByName(QStringLiteral("LOCAL")).setAsInteger(m_janela.LocalEscolhido());
            avulso->ParamByName(QStringLiteral("UTILIZA_EMPRESA_LOCAL_CC")).setAsInteger(1);
            avulso->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsInteger(0);
            avulso->ParamByName(QStringLiteral("DATA_BASE")).setAsDate(base);
            avulso->ParamByName(QStringLiteral("CODIGO_INDICE")).setAsInteger(0);
            avulso->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
            avulso->Open();
            titulo = avulso.get();
        }
        // When the title cannot be read at all, its charges and discounts count as 0 and its dates
        // as invalid, so the line is computed from its own open value.
        const bool achou = !titulo->IsEmpty();
        const auto t = [titulo, achou](const char* nome) { return achou ? titulo->FieldByName(QLatin1String(nome)).AsFloat() : 0.0; };
        const auto d = [titulo, achou](const char* nome) {
            return achou ? titulo->FieldByName(QLatin1String(nome)).AsDateTime().date() : QDate();
        };
        // The open value comes from the line, while charges and discounts come from the title.
        ValoresLinhaTitulo::Titulo valores{
            .valor = 0, .valorAberto = linhas.FieldByName(QStringLiteral("F_VALOR_ABERTO")).AsFloat(), .despesas = t("DESPESAS"),
            .juros = t("VALOR_JUROS"), .multa = t("MULTA"), .mora = t("VALOR_MORA"), .abatimento = t("ABATIMENTO"),
            .descontoDiario = t("DESCONTO_DIARIO"), .taxaBoleto = 0, .diasAtraso = static_cast<int>(t("DIAS_ATRASO")),
            .desconto = t("DESCONTO"), .tipoDesconto = achou ? titulo->FieldByName(QStringLiteral("TIPO_DESCONTO")).AsString() : QString(),
            .dataDesconto = d("DATA_DESCONTO"), .vencimentoOriginal = d("DATA_VENCIMENTO_ORIGINAL")};
        // Charges and discounts are worked out for the write-off date; the base date of the main
        // window stands in when that date is not filled.
        const ValoresLinhaTitulo::Valores v = ValoresLinhaTitulo::Calcula(
            valores, m_janela.SlotsDistribuicao(),
            {.taxa = f->first, .taxaValor = f->first, .referencia = dataBaixa.isValid() ? dataBaixa : base,
             .descontoFixo = ValoresLinhaTitulo::DescontoFixo::Soma, .jurosComDespesas = true});
        linhas.Edit();
        const auto l = [&linhas](const char* nome) -> Field& { return linhas.FieldByName(QLatin1String(nome)); };
        l("VALOR_BRUTO").setAsFloat(v.bruto);
        l("VALOR_BRUTO2").setAsFloat(v.bruto);
        l("VALOR_ABERTO").setAsFloat(v.bruto);
        l("ACRESCIMO1").setAsFloat(v.acrescimo[0]);
        l("ACRESCIMO2").setAsFloat(v.acrescimo[1]);
        l("DESCONTO1").setAsFloat(v.desconto[0]);
        l("DESCONTO2").setAsFloat(v.desconto[1]);
        l("VALOR_LIQUIDO").setAsFloat(v.liquido);
        // A mere change of rate keeps the line's payment currency; only a change of account writes
        // a new one.
        if (gravaMoeda)
            l("MOEDA_PAGAMENTO").setAsInteger(moedaPagamento);
        l("VALOR_COTACAO").setAsFloat(f->second);
        linhas.Post();
        soma += v.liquido;
    }
    // The lines are written together after the loop, before AtualizaMoeda runs for each title and
    // the dataset is reopened. Reopening earlier would drop the cached changes.
    linhas.ApplyUpdates();
    linhas.CommitUpdates();
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        m_janela.AtualizaMoeda(linhas.FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat(),
                               linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    linhas.Close();
    linhas.Open();
    return soma;
}

void TF_Pagamento_Titulo_Novo_Baixa::dbTcValorExit()
{
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    // With the lines closed there is nothing to recompute.
    if (!linhas.Active())
        return;
    const double tc = m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("TC_VALOR")).AsFloat();
    recalculaLinhas(
        [&linhas, tc]() -> std::optional<std::pair<double, double>> {
            const auto n = [&linhas](const char* nome) { return linhas.FieldByName(QLatin1String(nome)).AsInteger(); };
            const qint64 ci = n("CODIGO_INDICE");
            const qint64 mn = n("MOEDA_NACIONAL");
            const qint64 me1 = n("MOEDA_ESTRANGEIRA1");
            const qint64 me2 = n("MOEDA_ESTRANGEIRA2");
            // A typed rate applies only to lines in a currency that is neither the national one
            // nor a configured foreign one. With national 1 and no foreign currencies, a line in 3
            // is recomputed; if the first foreign currency is 3, that line is left alone.
            const bool recalcula = me1 == 0 && me2 == 0 ? ci != mn : ci != mn && ci != me1 && ci != me2;
            if (!recalcula)
                return std::nullopt;
            // The typed rate serves both to convert the amounts and as the quotation stored in the
            // line.
            return std::pair{tc, tc};
        },
        0, false);
    // "Total" sums every line, recomputed or not.
    AtualizaTotais();
}

// ---- Account ----

void TF_Pagamento_Titulo_Novo_Baixa::cambioDaConta(int a, int ci, int mn, bool temEstrangeira)
{
    // Sets TC_VALOR and its field for a new account: a is the account's currency, ci the line's,
    // mn the national one. The header must already be in edit, because the fields are written
    // directly.
    Query& cab = *m_janela.Q_TransacaoPag;
    const auto umOculto = [&] {
        cab.FieldByName(QStringLiteral("TC_VALOR")).setAsFloat(1);
        Label18->hide();
        dbTcValor->hide();
    };
    const auto doTitulo = [&] {
        const Query& lista = *m_janela.Q_Titulo_Aberto;
        const bool temLista = lista.Active() && !lista.IsEmpty();
        const double fechamento = temLista ? lista.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).AsFloat() : 0;
        // A closed exchange contract fixes the rate, so the field is locked and the caption gives
        // the contract's date. Without one the quotation is proposed and stays editable.
        if (fechamento <= 0) {
            cab.FieldByName(QStringLiteral("TC_VALOR"))
                .setAsFloat(m_janela.ValorIndice(a, cab.FieldByName(QStringLiteral("DATA_BAIXA")).AsDateTime()));
            dbTcValor->setEnabled(true);
            Label18->setText(QStringLiteral("Valor Câmbio(") + m_janela.DateEdit3->text() + QStringLiteral(")"));
        } else {
            cab.FieldByName(QStringLiteral("TC_VALOR")).setAsFloat(fechamento);
            dbTcValor->setEnabled(false);
            Label18->setText(QStringLiteral("Fechamento Câmbio(")
                             + DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                             lista.FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO")).AsDateTime())
                             + QStringLiteral(")"));
        }
        Label18->show();
        dbTcValor->show();
    };
    // With a foreign currency configured, only an account in another currency than the national
    // one needs a rate. Without one, a foreign account gets rate 1, and a national account needs
    // the rate only if the line is in another currency. A national account paying a national line
    // changes nothing here.
    if (temEstrangeira) {
        if (a == mn)
            umOculto();
        else
            doTitulo();
    } else if (a != mn) {
        umOculto();
    } else if (ci != mn) {
        doTitulo();
    }
}

// Checks the typed account and, once accepted, loads its data and converts the lines to its
// currency. Lookup, active flag, currency and conversion rates are all checked before the header
// takes the new account. Each refusal disables OK, except the silent one with a null Sender, and a
// later accepted account enables it again.
void TF_Pagamento_Titulo_Novo_Baixa::dbNumeroContaExit(QObject* Sender)
{
    Query& cab = *m_janela.Q_TransacaoPag;
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    const QString texto = cab.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    // 10. (always, also after an empty number)
    struct Fim
    {
        TF_Pagamento_Titulo_Novo_Baixa* d;
        QString texto;
        // Running in a destructor, this also covers early returns and the exceptions of refused
        // accounts. The next call can thus tell whether the text changed since the last attempt.
        ~Fim() { d->new_value = texto; }
    } fim{this, texto};
    // 1.
    if (texto.isEmpty()) {
        // An empty number is no error here: bank and branch are cleared, and B_OKClick asks for
        // the account later if there is something to pay.
        editaCabecalho();
        cab.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).Clear();
        for (QLabel* l : {Label16, Label17, Label22, Label11})
            l->clear();
        return;
    }
    // 2.
    if (texto != new_value)
        v_sequencialConta = QVariant();
    // 3.
    const bool restringe = ValorConfig(QStringLiteral("utiliza_empresa_local")).toInt() == 1
                           || m_janela.V_UtilizaEmpresaLocalConformeContaCorrente == 1;
    Query q(&DataBase());
    // A number alone may not tell accounts apart, so the key chosen in the search narrows the
    // query while the text is unchanged. The two flags decide which parameters the statement has,
    // and those are bound below under the same conditions.
    q.SQL.setText(BaixaPagamentoSql::LocalizaConta(!v_sequencialConta.isNull(), restringe));
    q.ParamByName(QStringLiteral("conta")).setAsString(texto);
    if (!v_sequencialConta.isNull())
        q.ParamByName(QStringLiteral("sequencial")).setValue(v_sequencialConta);
    if (restringe) {
        // The company chosen in the main window counts only when the rule by current account is on
        // and one is really chosen; otherwise the selected local is used.
        const qint64 escolhida = m_janela.EmpresaEscolhida();
        q.ParamByName(QStringLiteral("codigo_empresa"))
            .setAsInteger(m_janela.V_UtilizaEmpresaLocalConformeContaCorrente == 1 && escolhida != 0 ? escolhida
                                                                                                    : m_janela.LocalEscolhido());
    }
    q.ParamByName(QStringLiteral("tipo_baixa")).setAsString(m_janela.Edit2->text().trimmed());
    q.Open();
    // 4.
    if (q.IsEmpty()) {
        // A null Sender, as from the cheque reader, gives up quietly and leaves header and OK
        // button as they were.
        if (!Sender)
            return;
        editaCabecalho();
        // The former account's key is removed, so a wrong number cannot stand beside a valid key.
        cab.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
        B_OK->setEnabled(false);
        erroNoCampo(QStringLiteral("Número de Conta Corrente Inválido !"), dbNumeroConta);
    }
    // 5.
    if (q.FieldByName(QStringLiteral("Ativa")).AsString() == QLatin1String("N")) {
        B_OK->setEnabled(false);
        erroNoCampo(QStringLiteral("Esta conta não está ativa !"), dbNumeroConta);
    }
    // 6. The account's currency must be able to pay the current line's title.
    const int a = static_cast<int>(q.FieldByName(QStringLiteral("codigo_indice")).AsInteger());
    const bool temLinha = linhas.Active() && !linhas.IsEmpty();
    const auto n = [&linhas, temLinha](const char* nome) {
        // Without a current line the codes read as 0. If the national currency is not 0, the test
        // below then accepts an account in any currency.
        return temLinha ? static_cast<int>(linhas.FieldByName(QLatin1String(nome)).AsInteger()) : 0;
    };
    const int ci = n("codigo_indice");
    const int mn = temLinha ? n("moeda_nacional") : m_janela.moeda_nacional;
    const int me1 = n("moeda_estrangeira1");
    const int me2 = n("moeda_estrangeira2");
    const bool internacional = n("conta_moeda_internacional") == 1;
    const bool nenhumaEstrangeira = me1 == 0 && me2 == 0;
    // With national 1, first foreign 2 and a line in 2, accounts in 1 or 2 are accepted, while one
    // in 3 is refused unless conta_moeda_internacional is 1. A line in a currency that is neither
    // national nor configured may be paid from any account.
    const bool aceita = a == mn || (me1 != 0 && a == me1) || (internacional && ci != mn) || (nenhumaEstrangeira && ci != mn)
                        || (!nenhumaEstrangeira && ci != mn && ci != me1 && ci != me2);
    if (!aceita) {
        B_OK->setEnabled(false);
        erroNoCampo(QStringLiteral("A moeda cadastrada nesta conta não pode ser utilizada para pagamento !"), dbNumeroConta);
    }
    // The rates a change of the payment currency converts the lines at (step 8), read before anything
    // changes: a day without a quotation refuses the account, and the lines and the header stay.
    const int padrao = m_janela.indice_conta_default;
    const int nacional = m_janela.moeda_nacional;
    const bool outraMoeda =
        (me1 == 0 && me2 == 0 && ci != mn) || ((me1 != 0 || me2 != 0) && ci != mn && ci != me1 && ci != me2);
    // Nothing is converted when the account keeps the payment currency, except where that is the
    // national one and the line is in an unconfigured currency: there the lines are converted
    // again even though the currency did not change.
    const bool mantem = (a == padrao && a != nacional) || (a == padrao && a == nacional && !outraMoeda);
    std::map<qint64, std::pair<double, double>> fatores;
    if (!mantem && temLinha) {
        const QDateTime d(m_janela.DateEdit3->Date(), QTime());
        Query& lista = *m_janela.Q_Titulo_Aberto;
        // The loop moves the cursor through the lines, so the position is saved and restored both
        // on success and on failure.
        const int posicao = linhas.RecNo();
        try {
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                const QVariant chave = linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
                const int indiceLinha =
                    static_cast<int>(linhas.FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger());
                // A title's open value may be held in another currency than its line, so the
                // list's INDICE_VLR_ABERTO is used when the title is found there.
                int indiceAberto = indiceLinha;
                if (lista.Active() && lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave))
                    indiceAberto = static_cast<int>(lista.FieldByName(QStringLiteral("INDICE_VLR_ABERTO")).AsInteger());
                // First the rate that converts the open value, second the quotation to record for
                // the line's own currency, in the order recalculaLinhas expects.
                fatores[chave.toLongLong()] = {m_janela.ConversaoMoedas(indiceAberto, a, d),
                                               m_janela.ConversaoMoedas(indiceLinha, a, d)};
            }
        } catch (const KorvaError& e) {
            linhas.setRecNo(posicao);
            B_OK->setEnabled(false);
            erroNoCampo(e.message(), dbNumeroConta);
        }
        linhas.setRecNo(posicao);
    }
    // 7.
    editaCabecalho();
    cab.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(q.FieldByName(QStringLiteral("sequencial_conta_corrente")).Value());
    cab.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).setValue(q.FieldByName(QStringLiteral("nome_conta")).Value());
    Label16->setText(q.FieldByName(QStringLiteral("codigo_banco")).AsString());
    Label17->setText(q.FieldByName(QStringLiteral("codigo_agencia")).AsString());
    Label22->setText(q.FieldByName(QStringLiteral("nome_banco")).AsString());
    Label11->setText(q.FieldByName(QStringLiteral("nome_agencia")).AsString());
    // Only with both codes empty is the cheque species "CHE" proposed. A filled history runs its
    // own step, which brings its species; a species without history is left as typed.
    const QString especie = cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().trimmed();
    const QString historico = cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString().trimmed();
    if (especie.isEmpty() && historico.isEmpty()) {
        cab.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setAsString(QStringLiteral("CHE"));
        dbEspMovExit(Sender);
    } else if (!historico.isEmpty()) {
        dbHistBancExit(Sender);
    }
    // Keeps the account's currency for the dialog; indice_conta_default follows only after the
    // conversion, since cambioDaConta and the comparison above still belong to the change from the
    // old one.
    v_codigo_indice = a;
    // 8. A change of the payment currency converts every line.
    if (!mantem && temLinha) {
        // The rate field is updated first; the lines then use the factors gathered earlier, not
        // TC_VALOR.
        cambioDaConta(a, ci, mn, me1 > 0 || me2 > 0);
        total = recalculaLinhas(
            [&]() -> std::optional<std::pair<double, double>> {
                // at() throws for an unknown key. The map was filled from these same lines, so
                // each title has its entry; keep the two loops over the same rows.
                return fatores.at(linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger());
            },
            a, true);
        RegraLiquido();
        m_janela.Q_DescIndice->Close();
        m_janela.Q_DescIndice->ParamByName(QStringLiteral("codigo_indice")).setAsInteger(a);
        m_janela.Q_DescIndice->Open();
    }
    // 9.
    m_janela.indice_conta_default = a;
    // An accepted account enables OK again after an earlier refusal, but type "CD" still has to
    // show a net of zero.
    B_OK->setEnabled(tipoBaixa() != QLatin1String("CD") || lblLiquidoValor->text() == formata(0));
}

void TF_Pagamento_Titulo_Novo_Baixa::b_contaClick()
{
    dbNumeroConta->setFocus();
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    const bool temLinha = linhas.Active() && !linhas.IsEmpty();
    // Limits the account search when the selection counts more than one in CIFRAS_SELECIONADAS and
    // neither foreign currency is set.
    const bool soNacional = temLinha && linhas.FieldByName(QStringLiteral("CIFRAS_SELECIONADAS")).AsInteger() > 1
                            && linhas.FieldByName(QStringLiteral("moeda_estrangeira1")).IsNull()
                            && linhas.FieldByName(QStringLiteral("moeda_estrangeira2")).IsNull();
    const bool restringe = ValorConfig(QStringLiteral("utiliza_empresa_local")).toInt() == 1
                           || m_janela.V_UtilizaEmpresaLocalConformeContaCorrente == 1;
    // The parameters must match the statement: codigo_empresa is bound only when the company
    // restriction is part of it.
    const QVariant escolhida = pesquisa(BaixaPagamentoSql::PesquisaConta(soNacional, restringe), 6, true, [&](Query& q) {
        if (restringe) {
            const qint64 empresa = m_janela.EmpresaEscolhida();
            q.ParamByName(QStringLiteral("codigo_empresa"))
                .setAsInteger(m_janela.V_UtilizaEmpresaLocalConformeContaCorrente == 1 && empresa != 0 ? empresa
                                                                                                       : m_janela.LocalEscolhido());
        }
        q.ParamByName(QStringLiteral("tipo_baixa")).setAsString(m_janela.Edit2->text().trimmed());
    });
    // Leaving the search without a choice keeps the account already in the header.
    if (escolhida.isNull())
        return;
    v_sequencialConta = QVariant();
    Query c(&DataBase());
    c.SQL.setText(BaixaPagamentoSql::NumeroConta());
    c.ParamByName(QStringLiteral("sequencial")).setValue(escolhida);
    c.Open();
    editaCabecalho();
    m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("NUMERO_CONTA")).setValue(c.FieldByName(QStringLiteral("numero_conta")).Value());
    v_sequencialConta = escolhida;
    // dbNumeroContaExit drops the chosen key when the text differs from new_value. Setting both
    // before the call makes the lookup use the exact account picked, not just its number.
    new_value = c.FieldByName(QStringLiteral("numero_conta")).AsString();
    dbNumeroContaExit(b_conta);
}

// ---- Own cheques ----

void TF_Pagamento_Titulo_Novo_Baixa::mostraValorCheque()
{
    // Offers payment by several cheques only for species "CHE", with the company setting on and a
    // type other than "A". In other cases it also hides the cheque list, which switches posting
    // back to the single routine.
    const QString especie = m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().trimmed();
    if (tipoBaixa() != QLatin1String("A") && liquida_varios_cheques == 1 && especie == QLatin1String("CHE")) {
        // Starting from the full total means one cheque; the operator lowers the value to split
        // the payment.
        EdtValor->setText(Label9->text());
        lblQtdCheques->setText(QStringLiteral("1"));
        pnlQtdeValorCheque->show();
    } else {
        pnlQtdeValorCheque->hide();
        grpCheques->hide();
    }
}

void TF_Pagamento_Titulo_Novo_Baixa::EdtValorExit()
{
    // Takes the value of one cheque, brings it to whole cents and redoes the split with it.
    const std::optional<double> lido = valorDigitado(EdtValor->text());
    // A value of 0 or less has no count of cheques: refused like a text that is no number.
    if (!lido || centavos(*lido) <= 0) {
        MessageDlg(QStringLiteral("Atenção! Informe o valor do cheque!"), DialogKind::Warning, {DialogButton::Ok});
        EdtValor->setFocus();
        Abort();
    }
    // Extra decimals are rounded to the cent: "33,336" becomes 3334 cents and then 33.34.
    const double valor = static_cast<double>(centavos(*lido)) / 100;
    // AtualizaCheques and RateiaCheques read the text again, so it is first written in the
    // Brazilian form that valorDigitado understands; the display mask is applied only after they
    // have run.
    EdtValor->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2));
    AtualizaCheques();
    EdtValor->setText(formata(valor));
}

// Compares cheque value and total in cents. With a total of 1000, a value of 300 shows the list
// and splits the payment, 1000 hides the list and pays with the header's document, and 1200 only
// warns and returns to the field.
void TF_Pagamento_Titulo_Novo_Baixa::AtualizaCheques()
{
    Query& cab = *m_janela.Q_TransacaoPag;
    // With the post-dated box ticked and no date yet, no rows are made: they would all lack their
    // due date.
    if (CbDtVencimento->isChecked() && cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a Data de vencimento do Cheque pré!"), DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    if (GridColumn* c = GridCheques->ColumnByField(QStringLiteral("DATA_VENCIMENTO")))
        c->setVisible(CbDtVencimento->isChecked());
    const qint64 totalCentavos = centavos(total);
    const qint64 valorCentavos = centavos(valorDigitado(EdtValor->text()).value_or(0));
    if (totalCentavos > valorCentavos) {
        grpCheques->show();
        RateiaCheques();
    } else if (valorCentavos > totalCentavos) {
        MessageDlg(QStringLiteral("O valor do(s) cheque(s) é maior que o total do(s) título(s), favor verificar!"), DialogKind::Warning,
                   {DialogButton::Ok});
        EdtValor->setFocus();
    } else {
        // One cheque: the header's own document; the table is left as it is.
        grpCheques->hide();
    }
}

// Rebuilds the cheque table from the cheque value and the total. Rows edited in the grid are lost,
// because the table is emptied first.
void TF_Pagamento_Titulo_Novo_Baixa::RateiaCheques()
{
    Query& cab = *m_janela.Q_TransacaoPag;
    const double valor = valorDigitado(EdtValor->text()).value_or(0);
    if (centavos(valor) <= 0)
        return;
    q_rateio->Close();
    q_rateio->ParamByName(QStringLiteral("VALOR")).setAsFloat(valor);
    q_rateio->ParamByName(QStringLiteral("TOTAL_LIQUIDACAO")).setAsFloat(total);
    q_rateio->Open();
    // The query answers the number of cheques, the common value and the value of the last one. The
    // loop below relies on the three adding up to the total, which ValidaTotalCheques checks again
    // on OK.
    const int qtde = static_cast<int>(q_rateio->FieldByName(QStringLiteral("QTDE")).AsInteger());
    const double ultima = q_rateio->FieldByName(QStringLiteral("VALOR_ULTIMA_PARCELA")).AsFloat();
    const double cheque = q_rateio->FieldByName(QStringLiteral("VALOR_RATEIO")).AsFloat();
    lblQtdCheques->setText(QString::number(qtde));
    // Emptying the table keeps a repeated split from adding its rows to the former ones.
    Q_DeleteCheques->ExecSQL();
    const QString documento = cab.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    bool numerico = false;
    qint64 d = documento.trimmed().toLongLong(&numerico);
    // A document that is not a number, such as "-", cannot be counted up, so all cheques receive
    // the same text.
    if (!numerico)
        d = 0;
    const QString nominal = dbNominal->text();
    const QVariant vencimento =
        CbDtVencimento->isChecked() ? cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).Value() : QVariant();
    Query& insere = *Q_insereCheques;
    // Counts down so that row 1 is inserted last and takes the last value. If the query gives 4
    // cheques of 300 with a last one of 100 and the document is 500, rows 4, 3 and 2 get 300 with
    // documents 500, 501 and 502, and row 1 gets 100 with 503.
    for (int k = qtde; k >= 1; --k) {
        insere.ParamByName(QStringLiteral("ID_TEMP_PAG_CHEQUES")).setAsInteger(k);
        insere.ParamByName(QStringLiteral("VALOR")).setAsFloat(k == 1 ? ultima : cheque);
        insere.ParamByName(QStringLiteral("DOCUMENTO")).setAsString(d != 0 ? QString::number(d) : documento);
        insere.ParamByName(QStringLiteral("NOMINAL")).setAsString(nominal);
        // The type is set first, so that a cleared parameter still goes to the database as a date.
        insere.ParamByName(QStringLiteral("DATA_VENCIMENTO")).DataType = FieldType::DateTime;
        if (vencimento.isNull())
            insere.ParamByName(QStringLiteral("DATA_VENCIMENTO")).Clear();
        else
            insere.ParamByName(QStringLiteral("DATA_VENCIMENTO")).setAsDateTime(vencimento.toDateTime());
        insere.ExecSQL();
        // Reopening the dataset makes the grid show the row just inserted, which went in through
        // another query.
        Q_Cheques->Close();
        Q_Cheques->Open();
        if (d != 0)
            ++d;
    }
}

bool TF_Pagamento_Titulo_Novo_Baixa::ValidaTotalCheques()
{
    // A row still being typed is posted first, which writes it to the table through AfterPost; the
    // sum below reads the table, not the grid.
    if (Q_Cheques->Active() && editando(*Q_Cheques))
        Q_Cheques->Post();
    Query soma(&DataBase());
    soma.SQL.setText(BaixaPagamentoSql::TotalCheques());
    soma.Open();
    const double cheques = soma.FieldByName(QStringLiteral("valor_total_cheques")).AsFloat();
    // Compared in cents, so rounding noise in the doubles cannot block a correct split.
    if (centavos(cheques) != centavos(total)) {
        MessageDlg(QStringLiteral("A somatória dos Cheques ") + formata(cheques) + QStringLiteral(" deve ser igual ao valor total do Pagamento ")
                       + Label9->text() + QStringLiteral(" . Por Favor verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        return false;
    }
    // Rows are checked in the table too, since the box may have been ticked after some of them
    // were saved without a date.
    if (CbDtVencimento->isChecked()) {
        Query semData(&DataBase());
        semData.SQL.setText(QStringLiteral("SELECT /*PRG# 3740*/ COUNT(*) QTDE FROM KORVA_FIN.TEMP_PAG_CHEQUES WHERE DATA_VENCIMENTO IS NULL"));
        semData.Open();
        if (semData.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0) {
            MessageDlg(QStringLiteral("Atenção! Data de vencimento do Cheque Pré não informada!"), DialogKind::Warning,
                       {DialogButton::Ok});
            return false;
        }
    }
    return true;
}

void TF_Pagamento_Titulo_Novo_Baixa::dbdVencimentoChange()
{
    // A new due date has to reach each cheque row, so the split is made again; with a single
    // cheque the header's date is enough.
    if (chequesVisivel())
        AtualizaCheques();
}

void TF_Pagamento_Titulo_Novo_Baixa::ComDataPacket1Packet(const QString& pacote)
{
    // Once the account number has been taken from the packet, it follows the same path as a typed
    // one. The null Sender keeps an unknown account from raising a message.
    LeituraChequeBaixa(pacote, [this](const QString& numeroConta) {
        editaCabecalho();
        m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(numeroConta);
        dbNumeroContaExit(nullptr);
    });
}

void TF_Pagamento_Titulo_Novo_Baixa::closeEvent(QCloseEvent* event)
{
    // The reader's port is closed together with the dialog, so it does not stay open behind it.
    Leitor->ComPort->Fecha();
    TFilter::closeEvent(event);
}

// ---- OK and Cancela ----

void TF_Pagamento_Titulo_Novo_Baixa::B_OKClick()
{
    // Checks everything first, then posts by one of three roads: offsetting alone, received
    // cheques, or the ordinary payment after a confirmation. A failed check leaves by exception,
    // so the base class's OK, called at the end of each road, is reached only when nothing was
    // refused.
    TF_Pagamento_Titulo_Novo& w = m_janela;
    Query& cab = *w.Q_TransacaoPag;
    Query& linhas = *w.Q_Pagamento_Titulo;
    const QString tipo = tipoBaixa();
    // 1.
    ValidaHistorico();
    // The species is checked again because what it may be depends on the advances group, and its
    // code can be set without leaving the field.
    ValidaEspecie();
    // 2.
    verificaComprovanteRetencao();
    // 3. The advances cover the lines to the cent. 4.
    if (adiantamentosVisivel() && !ConfereAdiantamentos())
        Abort();
    const double l = total;
    // 5. Received cheques (type "T") cover the lines to the cent.
    if (tipo == QLatin1String("T") && !ConfereChequesTerceiro(l))
        Abort();
    // 6. No line pays more than its title's open value.
    valor_retencao = 0;
    const QDateTime base(w.DateEdit3->Date(), QTime());
    Query pesquisa(&DataBase());
    pesquisa.SQL.setText(BaixaPagamentoSql::PesquisaTitulo());
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const auto campo = [&linhas](const char* nome) -> Field& { return linhas.FieldByName(QLatin1String(nome)); };
        // The title is brought to the account's currency before its open value is read.
        w.AtualizaMoeda(w.indice_conta_default, campo("SEQUENCIAL_TITULO_PAGAR").AsFloat());
        pesquisa.Close();
        pesquisa.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsFloat(campo("SEQUENCIAL_TITULO_PAGAR").AsFloat());
        pesquisa.ParamByName(QStringLiteral("DATA_BASE")).setAsDateTime(base);
        pesquisa.Open();
        // A title the query does not return has no balance to compare, so its line passes this
        // check.
        if (pesquisa.IsEmpty())
            continue;
        // The open value is in the title's currency (the national one when no foreign currency is
        // configured), the line in the account's: the balance is compared and shown in the latter, at
        // the base date's quotation.
        const double aberto = pesquisa.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
        const int indice = static_cast<int>(campo("CODIGO_INDICE").AsInteger());
        const int moedaAberto = w.moeda_estrangeira1 != 0 ? indice : w.moeda_nacional;
        double convertido = aberto;
        // If a title has 100 open in a foreign currency and the quotation is 5.25, its balance is
        // 525 in the account's currency, and a line of 530 gross is refused. Equal currencies need
        // no quotation.
        if (moedaAberto != w.indice_conta_default) {
            try {
                convertido = Centavos(aberto * FatorCotacao(moedaAberto, w.indice_conta_default, base.date()));
            } catch (const KorvaError& e) {
                erroNoCampo(e.message(), nullptr);
            }
        }
        // Both sides go through the same rounding, and the gross value is compared, before
        // additions and discounts.
        if (TF_Pagamento_Titulo_Novo::Redonda(2, campo("VALOR_BRUTO").AsFloat()) > TF_Pagamento_Titulo_Novo::Redonda(2, convertido))
            erroNoCampo(QStringLiteral("O Valor da Baixa do Título ") + campo("NUMERO_TITULO").AsString()
                            + QStringLiteral(" ultrapassa o Valor Aberto! O Saldo disponível é R$ ")
                            + DisplayFormat::formatFloat(QStringLiteral("##,###,##0.00"), convertido),
                        nullptr);
    }
    // 7.
    preencheComprovanteRetencao();
    // 8. to 10.
    if (cab.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed().isEmpty())
        erroNoCampo(QStringLiteral("É necessário informar o Documento !"), dbDocumento);
    if (CbDtVencimento->isChecked() && !PanelChequePre->isHidden() && cab.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull())
        erroNoCampo(QStringLiteral("É necessário informar a data vencimento !"), dbdVencimento);
    if (!PanelRecibo->isHidden() && CheckNumRecibo->isChecked()) {
        // A receipt number of 0 counts as not filled in.
        const QString recibo = cab.FieldByName(QStringLiteral("NUMERO_RECIBO")).AsString().trimmed();
        if (recibo.isEmpty() || recibo == QLatin1String("0"))
            erroNoCampo(QStringLiteral("É necessário informar o número do recibo !"), dbNumeroRecibo);
    }
    // 11.
    TotalCompensacao = CalculaTotalCompensar();
    // The net as last set by RegraLiquido; the header data below is demanded only if there is
    // something left to pay.
    const double n = liquido;
    (void)l;

    // Road 3: type "CD" with titles to offset; the offsetting alone is the write-off.
    if (tipo == QLatin1String("CD") && TotalCompensacao > 0) {
        // This road and the next return early: they skip the confirmation question, the check of
        // the addition and discount accounts, and efetivaBaixa.
        baixaCompensacao();
        existe_retencao = 0;
        TFilter::B_OKClick();
        return;
    }
    // Road 2: received customer cheques, without the confirmation question.
    if (tipo == QLatin1String("T")) {
        BaixaChequesTerceiro();
        existe_retencao = 0;
        TFilter::B_OKClick();
        return;
    }

    // Road 1 (type "CD" with titles to offset took road 3).
    if (tipo != QLatin1String("CD") && n > 0) {
        const auto vazio = [&cab](const char* nome) { return cab.FieldByName(QLatin1String(nome)).AsString().trimmed().isEmpty(); };
        if (vazio("NUMERO_CONTA") || vazio("CODIGO_ESPECIE_MOVIMENTO") || cab.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()
            || vazio("CODIGO_HISTORICO_BANCARIO"))
            erroNoCampo(QStringLiteral("Verifique se foram informados os dados da conta, do histórico, da espécie ou da data !"), nullptr);
    }
    // 2. Several own cheques must add up to the total (the check shows its own message).
    if (chequesVisivel() && !ValidaTotalCheques())
        Abort();
    // 3. Every line names the accounts of its additions and discounts; the first line lacking one
    // becomes the current line.
    struct Conta
    {
        // The first two members are column names of the line dataset, the third the message shown
        // when the account is missing.
        const char* conta;
        const char* valor;
        const char* texto;
    };
    // One entry for each pair of account and amount; the loop below treats them alike, so another
    // pair needs only another entry.
    static const Conta kContas[] = {{"CONTA_ACRESCIMO1", "ACRESCIMO1", "Falta digitar Conta Acréscimo 1 !"},
                                    {"CONTA_ACRESCIMO2", "ACRESCIMO2", "Falta digitar Conta Acréscimo 2 !"},
                                    {"CONTA_DESCONTO1", "DESCONTO1", "Falta digitar Conta Desconto 1 !"},
                                    {"CONTA_DESCONTO2", "DESCONTO2", "Falta digitar Conta Desconto 2 !"}};
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        for (const Conta& c : kContas) {
            const QString conta = linhas.FieldByName(QLatin1String(c.conta)).AsString().trimmed();
            const double valor = linhas.FieldByName(QLatin1String(c.valor)).AsFloat();
            // An account is needed only where there is an amount: an ACRESCIMO1 of 15 with account
            // "0" stops the posting, while an amount of 0 passes without one.
            if ((conta.isEmpty() || conta == QLatin1String("0")) && valor != 0)
                erroNoCampo(QString::fromUtf8(c.texto) + QStringLiteral("\rVerifique os Parâmetros Financeiro da Empresa (")
                                + QString::number(static_cast<qint64>(w.empresa)) + QStringLiteral(")")
                                + QStringLiteral(", na aba \"Liquidação Título\", ou clique em Modifica e informe a Conta."),
                            nullptr);
        }
    if (!linhas.IsEmpty())
        linhas.Last();
    // 4. to 6.
    bool sucesso = false;
    // Lets imprimeRecibos tell a refused confirmation from a completed posting.
    bool recusou = false;
    if (MessageDlg(QStringLiteral("Confirma baixa do título!"), DialogKind::Information, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes) {
        recusou = true;
        // Answering No is not a return to editing: the prepared transaction is cancelled and the
        // dialog still goes through the closing steps.
        cancelaTransacao(true);
    } else {
        // A failed posting does not come back as false; it leaves by exception, so the closing
        // steps below are skipped and the operator can correct and try again.
        sucesso = efetivaBaixa();
    }
    // Closing steps.
    existe_retencao = 0;
    TFilter::B_OKClick();
    imprimeRecibos(sucesso, recusou);
}

// Posts the payment in one database transaction: header, retention receipt, offsetting, one row
// per title line, and finally the liquidation routine. Success returns true. On failure it rolls
// back, puts the datasets in order and leaves by exception. Cheques are printed only after the
// commit.
bool TF_Pagamento_Titulo_Novo_Baixa::efetivaBaixa()
{
    TF_Pagamento_Titulo_Novo& w = m_janela;
    Database& db = DataBase();
    Query& cab = *w.Q_TransacaoPag;
    Query& linhas = *w.Q_Pagamento_Titulo;
    Query& postadas = *w.Q_Transacao;
    const double chave = w.seqTransacaoPag;
    try {
        // A transaction already open is joined instead of starting a second one; the commit below
        // then closes it.
        if (!db.InTransaction())
            db.StartTransaction();
        // The header is written inside the transaction: a failure leaves nothing of it written.
        if (editando(cab))
            cab.Post();
        cab.ApplyUpdates();
        gravaComprovanteRetencao();
        CompensouTitulosReceber = false;
        // Type "CD" without an amount to offset posts no lines. For other types the offsetting
        // step may also decide that nothing remains to be posted.
        bool posta = tipoBaixa() != QLatin1String("CD");
        // The offsetting comes first; the lines then pay what it left open.
        if (TotalCompensacao > 0)
            posta = compensaAntesDaBaixa() && posta;
        if (posta) {
            postadas.Close();
            postadas.Open();
            const QDateTime dataBaixa = cab.FieldByName(QStringLiteral("DATA_BAIXA")).AsDateTime();
            const bool regraLocal = w.V_UtilizaEmpresaLocalConformeContaCorrente == 1;
            Query empresaLocal(&db);
            empresaLocal.SQL.setText(BaixaPagamentoSql::AtualizaEmpresaLocal());
            const qint64 escolhida = w.EmpresaEscolhida();
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                const auto l = [&linhas](const char* nome) -> Field& { return linhas.FieldByName(QLatin1String(nome)); };
                // After an offset the line's stored amounts are out of date, so gross and net are
                // both taken from what is still open on the title.
                ValorBrutoBaixa = l(CompensouTitulosReceber ? "F_VALOR_ABERTO" : "VALOR_BRUTO").AsFloat();
                ValorLiquidoBaixa = l(CompensouTitulosReceber ? "F_VALOR_ABERTO" : "VALOR_LIQUIDO").AsFloat();
                // A line with nothing left to pay gets no posting row.
                if (ValorLiquidoBaixa > 0) {
                    postadas.Append();
                    const auto p = [&postadas](const char* nome) -> Field& { return postadas.FieldByName(QLatin1String(nome)); };
                    // These columns are copied unchanged from the line. Gross, net and date are
                    // set separately below, because they may differ from it.
                    for (const char* nome : {"ID_TRANSACAO_TITULO_PAGAR", "ID_TRANSACAO_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR",
                                             "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1",
                                             "DESCONTO2", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "MOEDA_PAGAMENTO",
                                             "VALOR_COTACAO", "VALOR_ABERTO", "VALOR_BRUTO2", "NUMERO_RECIBO", "OBSERVACAO"})
                        p(nome).setValue(l(nome).Value());
                    p("VALOR_BRUTO").setAsFloat(ValorBrutoBaixa);
                    p("VALOR_LIQUIDO").setAsFloat(ValorLiquidoBaixa);
                    p("DATA").setAsDateTime(dataBaixa);
                    postadas.Post();
                    // Each row reaches the database before the next one, and before the
                    // liquidation routine that runs after the loop in the same transaction.
                    postadas.ApplyUpdates();
                    postadas.CommitUpdates();
                }
                // With the rule by current account on, a title whose local company differs from
                // its company is moved to the chosen company, or to the selected local if none is
                // chosen.
                if (regraLocal && l("CODIGO_EMPRESA_LOCAL").Value() != l("CODIGO_EMPRESA").Value()) {
                    empresaLocal.ParamByName(QStringLiteral("codigo_empresa_local"))
                        .setAsInteger(escolhida != 0 ? escolhida : w.LocalEscolhido());
                    empresaLocal.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(l("SEQUENCIAL_TITULO_PAGAR").Value());
                    empresaLocal.ExecSQL();
                }
            }
            Query liquida(&db);
            // The cheques' routine relates the retention receipt itself.
            const bool retencaoCheques = chequesVisivel() && !pnlComprovanteRetencao->isHidden();
            // The cheque list has priority over the advances group; without either, the ordinary
            // routine runs. What is visible on the form thus decides how the titles are
            // liquidated.
            liquida.SQL.setText(chequesVisivel()         ? BaixaPagamentoSql::LiquidacaoTitulosCheques(retencaoCheques)
                                : adiantamentosVisivel() ? QStringLiteral("BEGIN\n  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULO_ADIANTAMENTO("
                                                                          ":id_transacao_pagamento);\nEND;")
                                                         : BaixaPagamentoSql::LiquidacaoTitulos());
            liquida.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(chave);
            // These parameters are bound only when the statement was built with the retention
            // receipt.
            if (retencaoCheques) {
                liquida.ParamByName(QStringLiteral("p_comprovante_retencao"))
                    .setValue(Q_ComprovanteRetencao->FieldByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).Value());
                liquida.ParamByName(QStringLiteral("p_manter_valor_cheques")).setAsInteger(1);
            }
            liquida.ExecSQL();
            relacionaComprovanteRetencao();
        }
        // The working data of several cheques goes with the posting.
        if (chequesVisivel()) {
            Query limpa(&db);
            limpa.SQL.setText(BaixaPagamentoSql::CancelaAoRecusar(false, false));
            limpa.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(chave);
            limpa.ExecSQL();
        }
        if (db.InTransaction())
            db.Commit();
        // The caches are cleared only after the commit. If anything fails earlier, the header's
        // change is still pending and can be written on the next attempt.
        cab.CommitUpdates();
        Q_ComprovanteRetencao->CommitUpdates();
    } catch (const SilentAbort&) {
        // The reason has been shown to the operator already, so this branch only undoes the
        // transaction and passes the abort on.
        if (db.InTransaction())
            db.Rollback();
        throw;
    } catch (const std::exception& e) {
        // KorvaError carries its own text; for other exceptions the plain what() text is shown.
        const QString mensagem = dynamic_cast<const KorvaError*>(&e) ? static_cast<const KorvaError&>(e).message()
                                                                     : QString::fromUtf8(e.what());
        VerificaExcecao = false;
        ArmazenaPropriedades();
        if (db.InTransaction())
            db.Rollback();
        if (editando(linhas))
            linhas.Cancel();
        // The rolled back rows must not linger in the caches, or the next attempt would send them
        // again along with the new ones.
        linhas.CancelUpdates();
        if (postadas.Active()) {
            if (editando(postadas))
                postadas.Cancel();
            postadas.CancelUpdates();
        }
        if (w.Q_MovimentoBancario->Active())
            w.Q_MovimentoBancario->CancelUpdates();
        MessageBox(mensagem, QStringLiteral(".:: Advertência ::."), MB_ICONERROR);
        // Back in edit with what was typed: the header's change is still cached, not written.
        if (!editando(cab))
            cab.Edit();
        // Leaving by Abort keeps B_OKClick from reaching its closing steps, and no second message
        // follows the one just shown.
        Abort();
    }
    // Printed once the payment is committed: a printer failure cannot undo what the cheques pay.
    imprimeCheques();
    return true;
}

// Offers to print the cheques of the committed payment. It applies only to species "CHE" with
// imprime_cheque_avulso on.
void TF_Pagamento_Titulo_Novo_Baixa::imprimeCheques()
{
    TF_Pagamento_Titulo_Novo& w = m_janela;
    const QString especie = w.Q_TransacaoPag->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString().trimmed();
    if (w.imprime_cheque_avulso == 0 || especie != QLatin1String("CHE"))
        return;
    if (MessageDlg(QStringLiteral("Deseja imprimir o Cheque?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The payment stands already, so a printing error is shown here and goes no further; B_OKClick
    // continues as after a good posting.
    try {
        Query movimentos(&DataBase());
        movimentos.SQL.setText(BaixaPagamentoSql::MovimentosCheque());
        movimentos.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(w.seqTransacaoPag);
        movimentos.Open();
        for (movimentos.First(); !movimentos.Eof();) {
            Impressao_Cheque(w, movimentos.FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
            // The number is read before Next() moves on, because the question names the cheque
            // just printed. Moving first also shows whether another one follows, so the last
            // cheque ends without a question.
            const QString documento = movimentos.FieldByName(QStringLiteral("documento")).AsString();
            movimentos.Next();
            if (movimentos.Eof())
                break;
            if (MessageBox(QStringLiteral("Cheque n°") + documento
                               + QStringLiteral(" impresso!\rPressione \"OK\" para imprimir o próximo ou \"Cancelar\" para "
                                                "interromper a impressão."),
                           QString(), MB_ICONINFORMATION | MB_OKCANCEL)
                == IDCANCEL)
                break;
        }
    } catch (const std::exception& e) {
        const QString mensagem = dynamic_cast<const KorvaError*>(&e) ? static_cast<const KorvaError&>(e).message()
                                                                     : QString::fromUtf8(e.what());
        MessageBox(mensagem, QStringLiteral(".:: Advertência ::."), MB_ICONERROR);
    }
}

// Undoes the prepared payment in the database. A refused confirmation and the Cancela button use
// different statements, and both are told whether cheques or advances are in use.
void TF_Pagamento_Titulo_Novo_Baixa::cancelaTransacao(bool aoRecusar)
{
    Query cancela(&DataBase());
    cancela.SQL.setText(aoRecusar ? BaixaPagamentoSql::CancelaAoRecusar(chequesVisivel(), adiantamentosVisivel())
                                  : BaixaPagamentoSql::CancelaTransacao(chequesVisivel(), adiantamentosVisivel()));
    cancela.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(m_janela.seqTransacaoPag);
    cancela.ExecSQL();
    // The header row is gone with the transaction: drop its pending change.
    Query& cab = *m_janela.Q_TransacaoPag;
    if (editando(cab))
        cab.Cancel();
    // Leaving edit mode is not enough: an earlier post may still sit in the cache, and it would be
    // written against a row that no longer exists.
    cab.CancelUpdates();
}

// Drops the pending line changes and retention receipt, then cancels the transaction in the
// database. The retention receipt is deleted before the transaction it refers to.
void TF_Pagamento_Titulo_Novo_Baixa::B_CancelaClick()
{
    TFilter::B_CancelaClick();
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    if (linhas.Active()) {
        if (editando(linhas))
            linhas.Cancel();
        linhas.CancelUpdates();
    }
    // Only a receipt still being inserted is cancelled here; where the company's country is 5860,
    // the delete below also removes one already stored for this payment.
    if (Q_ComprovanteRetencao->State() == dsInsert)
        Q_ComprovanteRetencao->Cancel();
    if (ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) {
        Query exclui(&DataBase());
        exclui.SQL.setText(BaixaPagamentoSql::ExcluiComprovanteRetencao());
        exclui.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(m_janela.seqTransacaoPag);
        exclui.ExecSQL();
    }
    cancelaTransacao(false);
    // Cleared here as at the end of each posting road, so the flag does not carry over to the next
    // payment.
    existe_retencao = 0;
}
