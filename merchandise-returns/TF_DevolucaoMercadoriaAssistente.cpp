/*
 * Leads the user through a merchandise return as a wizard of twelve pages, numbered 0 to 11, whose
 * tabs are hidden. The return type, its extent and the weight-break box are read from the return
 * window whenever they are needed, and the type decides which page a button opens next. Handlers
 * move with vaiPara and then set the buttons of the page they enter. Some buttons carry state in
 * their caption: while it reads "&Concluir", the click ends the wizard through conclui instead of
 * moving on. FormShow must run first, since it picks the first page and resets the choices.
 */
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "merchandise-returns/TF_MotivoDevolucao.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The inner join gives no row for an order without a category, which PedidoBonificacao answers
// with false.
constexpr auto kSqlCategoria =
    "SELECT PEDIDO.SEQUENCIAL_PEDIDO, CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.OPERACAO "
    "OPERACAO_CATEGORIA FROM KORVA_VEN.PEDIDO, KORVA_VEN.CATEGORIA_PEDIDO WHERE PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
// Starts from an order that is an item of a distribution and finds the exit invoices of the order
// that distribution belongs to, provided that order has a receivable title. EXISTS tests for the
// title without joining it, so several titles do not repeat an invoice.
constexpr auto kSqlPedidoAgrupado =
    "SELECT d.sequencial_pedido, n.sequencial_nota_saida,n.nota_saida,n.valor_total \n"
    " FROM korva_ven.distribuicao_pedido d, \n"
    "      korva_ven.item_distribuicao_pedido ip,\n"
    "      korva_mat.nota_saida n\n"
    " WHERE d.id_distribuicao_pedido = ip.id_distribuicao_pedido\n"
    "   AND n.sequencial_pedido      = d.sequencial_pedido\n"
    "   AND ip.sequencial_pedido     = :sequencial_pedido\n"
    "   AND EXISTS (SELECT 1 \n"
    "                 FROM korva_fin.titulo_receber t, \n"
    "                      korva_fin.relacionamento_titulo_receber r\n"
    "                WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber \n"
    "                  AND r.sequencial_pedido = d.sequencial_pedido)";
// An open title is one whose Data_Baixa is null. Because of EXISTS, an order with three open
// titles is listed once, not three times.
constexpr auto kSqlPedidosAbatimento =
    "SELECT /* PRG #5123 */ p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", p.sequencial_romaneio "
    "\"Romaneio\", p.data_emissao \"Emissão\" FROM korva_ven.pedido p  WHERE EXISTS (SELECT 1 FROM "
    "korva_fin.relacionamento_titulo_receber r, korva_fin.titulo_receber t                 WHERE "
    "r.sequencial_titulo_receber = t.sequencial_titulo_receber AND t.Data_Baixa IS NULL AND r.sequencial_pedido = "
    "p.sequencial_pedido)    AND p.codigo_cliente = :codigo_cliente   and p.codigo_representante = "
    ":codigo_representante";
// The same conditions as kSqlPedidosAbatimento, narrowed to one order. Keep the two in step: if
// they differ, an order offered by the search can be rejected as soon as it is chosen.
constexpr auto kSqlValidaPedido =
    "SELECT /* PRG #5123 */ p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", p.sequencial_romaneio "
    "\"Romaneio\", p.data_emissao \"Emissão\" FROM korva_ven.pedido p\n"
    "WHERE EXISTS (SELECT 1 FROM korva_fin.relacionamento_titulo_receber r, korva_fin.titulo_receber t "
    "WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND t.Data_Baixa IS NULL AND "
    "r.sequencial_pedido = p.sequencial_pedido)\n"
    "AND p.codigo_cliente = :codigo_cliente\n"
    "and p.codigo_representante = :codigo_representante\n"
    "AND p.sequencial_pedido = :sequencial_pedido";
constexpr auto kSqlMotivos = "select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" "
                             "from korva_ven.motivo_devolucao_venda";

// This text is compared as well as shown: ehConcluir decides by it whether a click ends the
// wizard. A button that should finish must get its caption from this constant, not from a similar
// text.
const QString kConcluir = QStringLiteral("&Concluir");
const QString kAvancar = QStringLiteral("&Avançar >");

// The picture strip of every page: a dark-to-light band in the system's colours.
QLabel* faixa()
{
    QPixmap p(153, 267);
    QPainter pintor(&p);
    QLinearGradient g(0, 0, 0, 267);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
    // A new QPixmap has undefined content, so the gradient has to cover the whole rectangle before
    // the text is drawn.
    pintor.fillRect(p.rect(), g);
    pintor.setPen(Qt::white);
    QFont f = pintor.font();
    f.setBold(true);
    f.setPointSize(11);
    pintor.setFont(f);
    pintor.drawText(QRect(10, 190, 133, 60), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Devolução de\nMercadoria"));
    // Painting must end before the pixmap is handed to the label, since a pixmap should not be
    // copied while a painter is active on it.
    pintor.end();
    auto* l = new QLabel;
    l->setPixmap(p);
    l->setFixedWidth(153);
    // The band is 267 high, which is the window's 307 less the 40 of the button bar. Should the
    // layout give the label another height, the picture stretches instead of leaving a gap.
    l->setScaledContents(true);
    return l;
}

QLabel* textoNegrito(const QStringList& linhas)
{
    auto* l = new QLabel(linhas.join(QLatin1Char('\n')));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// "&Avançar" without the arrow also reads as not finished.
bool ehConcluir(const SpeedButton* b)
{
    return b->Caption() == kConcluir;
}
} // namespace

// The return window may be null at this point; devolucaoNecessaria reports that later, when
// FormShow or one of the type readers needs it.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TF_DevolucaoMercadoria* devolucao, QWidget* parent)
    : Form(parent), F_DevolucaoMercadoria(devolucao)
{
    CreateControls();
    m_categoria = std::make_unique<Query>(&DataBase());
    Q_Verifica_Categoria = m_categoria.get();
    Q_Verifica_Categoria->SQL.setText(QString::fromUtf8(kSqlCategoria));
    m_agrupado = std::make_unique<Query>(&DataBase());
    Q_PedidoAgrupado = m_agrupado.get();
    Q_PedidoAgrupado->SQL.setText(QString::fromUtf8(kSqlPedidoAgrupado));
    m_validaPedido = std::make_unique<Query>(&DataBase());
    Q_ValidaPedido = m_validaPedido.get();
    Q_ValidaPedido->SQL.setText(QString::fromUtf8(kSqlValidaPedido));
    m_proc = std::make_unique<StoredProc>(&DataBase());
    StoredProc1 = m_proc.get();
    criaPedido();

    // Default handlers that lead to the wizard's own methods. They capture this, so they must not
    // be called once the wizard is destroyed.
    MostraInstrucaoTitulo = [this](const PreparoInstrucao& p) { instrucaoTitulo(p); };
    MostraRecebimentoTitulo = [this](const PreparoRecebimento& r) { recebimentoTitulo(r); };
}

// Defined here, where Query and StoredProc are complete types, as their deletion through
// unique_ptr requires.
TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() = default;

void TF_DevolucaoMercadoriaAssistente::CreateControls()
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    // The title bar has a minimize button but no close button, so the user is led to leave through
    // the wizard's own Cancel and finish buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(498, 307);
    PageControl1 = new PageControl;
    // With the tabs hidden the user cannot click past a step; the page changes through vaiPara.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    ClientLayout()->addWidget(PageControl1, 1);

    const auto botao = [this](const QString& texto, void (TF_DevolucaoMercadoriaAssistente::*acao)()) {
        auto* b = new SpeedButton(texto);
        b->setMinimumHeight(26);
        b->setMinimumWidth(76);
        connect(b, &SpeedButton::clicked, this, guarded(this, acao));
        return b;
    };
    // One page: the strip, the white text area with its texts and controls, the bar with its buttons.
    const auto pagina = [this](int i, const QStringList& textos, QWidget* acoes, std::initializer_list<SpeedButton*> barra) {
        // addPage appends, while vaiPara later opens a page by its position. The calls below must
        // therefore run in the order 0 to 11 without gaps: a page added out of turn would make
        // vaiPara(5), for example, open the wrong step.
        TabSheet* p = PageControl1->addPage(QStringLiteral("Pagina%1").arg(i));
        Paginas[static_cast<size_t>(i)] = p;
        auto* v = new QVBoxLayout(p);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* cima = new QHBoxLayout;
        cima->setSpacing(0);
        cima->addWidget(faixa());
        auto* area = new QWidget;
        // A plain QWidget does not paint its palette's Window colour unless it fills its
        // background, so without this the area would not turn white.
        area->setAutoFillBackground(true);
        QPalette pal = area->palette();
        pal.setColor(QPalette::Window, Qt::white);
        area->setPalette(pal);
        auto* av = new QVBoxLayout(area);
        av->setContentsMargins(12, 16, 12, 8);
        if (!textos.isEmpty())
            av->addWidget(textoNegrito(textos));
        if (acoes)
            av->addWidget(acoes);
        av->addStretch(1);
        cima->addWidget(area, 1);
        v->addLayout(cima, 1);
        auto* rodape = new QWidget;
        rodape->setFixedHeight(40);
        auto* h = new QHBoxLayout(rodape);
        h->setContentsMargins(8, 6, 8, 6);
        h->addStretch(1);
        for (SpeedButton* b : barra)
            h->addWidget(b);
        v->addWidget(rodape);
    };
    const auto centro = [](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 12, 0, 0);
        for (QWidget* c : ws)
            h->addWidget(c);
        h->addStretch(1);
        return w;
    };
    using A = TF_DevolucaoMercadoriaAssistente;

    B_GerarPedido = botao(QStringLiteral("&Atualiza Pedido Devolvido"), &A::B_GerarPedidoClick);
    SpeedButton25 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton1 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton1Click);
    // Starts with the "&Avançar >" caption, but for type 7 SpeedButton2Click turns this same
    // button into the finishing one once the payable title is saved.
    SpeedButton2 = botao(kAvancar, &A::SpeedButton2Click);
    pagina(0,
           {QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
            QStringLiteral("os Valores de Desconto e quantidade devolvida no "), QStringLiteral("Pedido que está sendo devolvido."),
            QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")},
           centro({B_GerarPedido}), {SpeedButton25, SpeedButton1, SpeedButton2});

    B_Instrucao = botao(QStringLiteral("&Instrução"), &A::B_InstrucaoClick);
    SpeedButton26 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton5 = botao(QStringLiteral("< &Voltar"), &A::VoltarClick);
    // The caption set here is provisional. SpeedButton2Click, SpeedButton23Click and
    // SpeedButton42Click set it again on entering page 1, because the page is the last step for
    // some types and not for others.
    SpeedButton3 = botao(kConcluir, &A::SpeedButton3Click);
    pagina(1, {QStringLiteral("Clique no Botão Instrução para realizar o a Concessão de "), QStringLiteral("Abatimento.")},
           centro({B_Instrucao}), {SpeedButton26, SpeedButton5, SpeedButton3});

    SpeedButton6 = botao(QStringLiteral("&Instrução"), &A::SpeedButton6Click);
    SpeedButton28 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton9 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton9Click);
    SpeedButton7 = botao(kAvancar, &A::SpeedButton7Click);
    pagina(2, {QStringLiteral("Clique no Botão Instrução para realizar o a Devolução "), QStringLiteral("Integral.")},
           centro({SpeedButton6}), {SpeedButton28, SpeedButton9, SpeedButton7});

    B_BaixaTitulo = botao(QStringLiteral("&Baixa Título"), &A::B_BaixaTituloClick);
    SpeedButton29 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton12 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton12Click);
    SpeedButton10 = botao(kConcluir, &A::SpeedButton10Click);
    pagina(3, {QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "), QStringLiteral("Título(s).")},
           centro({B_BaixaTitulo}), {SpeedButton29, SpeedButton12, SpeedButton10});

    b_Pedido = botao(QStringLiteral("&Gerar Pedido"), &A::b_PedidoClick);
    SpeedButton27 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton16 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton16Click);
    SpeedButton15 = botao(kAvancar, &A::SpeedButton15Click);
    pagina(4,
           {QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"),
            QStringLiteral("para os produtos devolvidos.")},
           centro({b_Pedido}), {SpeedButton27, SpeedButton16, SpeedButton15});

    // Pages 1, 5 and 9 share B_InstrucaoClick and VoltarClick, so a change to either handler must
    // hold for the types that reach those three pages.
    SpeedButton4 = botao(QStringLiteral("&Instrução"), &A::B_InstrucaoClick);
    SpeedButton30 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton11 = botao(QStringLiteral("< &Voltar"), &A::VoltarClick);
    SpeedButton8 = botao(kConcluir, &A::SpeedButton8Click);
    pagina(5, {QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")}, centro({SpeedButton4}),
           {SpeedButton30, SpeedButton11, SpeedButton8});

    CurrencyEdit1 = new CurrencyEdit;
    CurrencyEdit1->setDecimalPlaces(0);
    CurrencyEdit1->setDisplayFormat(QStringLiteral("0"));
    CurrencyEdit1->setFixedWidth(80);
    // The filter brings F3 for the search and the check on losing the focus; Enter is connected
    // separately below and runs the same check.
    CurrencyEdit1->installEventFilter(this);
    connect(CurrencyEdit1, &CurrencyEdit::returnPressed, this, guarded(this, &A::CurrencyEdit1Exit));
    SpeedButton17 = botao(QStringLiteral("..."), &A::SpeedButton17Click);
    SpeedButton17->setMinimumWidth(24);
    Label16 = new QLabel(QStringLiteral("-"));
    Label16->setMinimumWidth(150);
    SpeedButton21 = botao(QStringLiteral("Motivos"), &A::SpeedButton21Click);
    // The reason page has its own cancel handler, SpeedButton13Click; the other pages use
    // SpeedButton25Click.
    SpeedButton13 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton13Click);
    SpeedButton14 = botao(QStringLiteral("&Avançar>"), &A::SpeedButton14Click);
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 0);
        v->addWidget(textoNegrito({QStringLiteral("Motivo")}));
        auto* h = new QHBoxLayout;
        h->addWidget(CurrencyEdit1);
        h->addWidget(SpeedButton17);
        h->addWidget(Label16, 1);
        v->addLayout(h);
        v->addWidget(SpeedButton21, 0, Qt::AlignLeft);
        pagina(6, {QStringLiteral("Informe o motivo da Devolução:")}, w, {SpeedButton13, SpeedButton14});
    }

    SpeedButton20 = botao(QStringLiteral("&Título a Receber"), &A::SpeedButton20Click);
    SpeedButton31 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton19 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton19Click);
    SpeedButton18 = botao(kConcluir, &A::SpeedButton18Click);
    pagina(7, {QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")}, centro({SpeedButton20}),
           {SpeedButton31, SpeedButton19, SpeedButton18});

    SpeedButton22 = new SpeedButton(QStringLiteral("Exportação dos Produtos Expedidos"));
    connect(SpeedButton22, &SpeedButton::clicked, this, guarded(this, &A::SpeedButton22Click));
    b_ExpManual = new SpeedButton(QStringLiteral("Exportação dos Produtos - Manual"));
    connect(b_ExpManual, &SpeedButton::clicked, this, guarded(this, &A::b_ExpManualClick));
    SpeedButton32 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton24 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton24Click);
    SpeedButton23 = botao(kAvancar, &A::SpeedButton23Click);
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 8, 0, 0);
        v->addWidget(SpeedButton22, 0, Qt::AlignLeft);
        v->addWidget(b_ExpManual, 0, Qt::AlignLeft);
        pagina(8,
               {QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"),
                QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"), QStringLiteral("botão abaixo.")},
               w, {SpeedButton32, SpeedButton24, SpeedButton23});
    }

    SpeedButton33 = botao(QStringLiteral("&Instrução"), &A::B_InstrucaoClick);
    SpeedButton37 = botao(QStringLiteral("&Título Pagar"), &A::SpeedButton37Click);
    SpeedButton36 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton35 = botao(QStringLiteral("< &Voltar"), &A::VoltarClick);
    SpeedButton34 = botao(kConcluir, &A::SpeedButton34Click);
    pagina(9,
           {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "),
            QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "),
            QStringLiteral("lançamento no valor do desconto.")},
           centro({SpeedButton33, SpeedButton37}), {SpeedButton36, SpeedButton35, SpeedButton34});

    CurrencyEdit2 = new CurrencyEdit;
    CurrencyEdit2->setDecimalPlaces(0);
    CurrencyEdit2->setDisplayFormat(QStringLiteral("0"));
    // Read-only, so the order number comes from the search and not from the keyboard. F3 still
    // works, because eventFilter sees the key before the edit does.
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit2->setFixedWidth(100);
    CurrencyEdit2->installEventFilter(this);
    connect(CurrencyEdit2, &CurrencyEdit::returnPressed, this, guarded(this, &A::CurrencyEdit2Exit));
    SpeedButton38 = botao(QStringLiteral("..."), &A::SpeedButton38Click);
    SpeedButton38->setMinimumWidth(24);
    SpeedButton41 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton40 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton40Click);
    SpeedButton39 = botao(kAvancar, &A::SpeedButton39Click);
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 0);
        v->addWidget(textoNegrito({QStringLiteral("Pedido")}));
        auto* h = new QHBoxLayout;
        h->addWidget(CurrencyEdit2);
        h->addWidget(SpeedButton38);
        h->addStretch(1);
        v->addLayout(h);
        pagina(10, {QStringLiteral("Informe o Pedido de Venda para Abatimento:")}, w, {SpeedButton41, SpeedButton40, SpeedButton39});
    }

    cxRadioGroup1 = new RadioGroup;
    cxRadioGroup1->setItems({QStringLiteral("Instrução"), QStringLiteral("Título a Pagar")});
    // Starts on "Instrução". SpeedButton42Click tests for index 1, so the order of the two items
    // above is part of the logic.
    cxRadioGroup1->setItemIndex(0);
    SpeedButton44 = botao(QStringLiteral("&Cancelar"), &A::SpeedButton25Click);
    SpeedButton43 = botao(QStringLiteral("< &Voltar"), &A::SpeedButton43Click);
    SpeedButton42 = botao(kAvancar, &A::SpeedButton42Click);
    pagina(11, {}, cxRadioGroup1, {SpeedButton44, SpeedButton43, SpeedButton42});
}

// F3 in one of the two number edits opens that edit's search and is consumed. Losing the focus
// runs the exit check but is still passed on, so the edit completes its own focus handling.
bool TF_DevolucaoMercadoriaAssistente::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == CurrencyEdit1)
            guarded(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton17Click)();
        else if (watched == CurrencyEdit2)
            guarded(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton38Click)();
        else
            return Form::eventFilter(watched, event);
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == CurrencyEdit1)
        guarded(this, &TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit)();
    if (event->type() == QEvent::FocusOut && watched == CurrencyEdit2)
        guarded(this, &TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit)();
    return Form::eventFilter(watched, event);
}

// Turns a missing return window into a readable error instead of a null pointer access. Tipo,
// Extensao and QuebraPeso call it first, and so does FormShow, before it changes anything.
void TF_DevolucaoMercadoriaAssistente::devolucaoNecessaria() const
{
    if (!F_DevolucaoMercadoria)
        throw KorvaError(QStringLiteral("Assistente sem a janela de devolução."));
}

// Returns the position of the chosen item, so the type numbers used throughout the wizard depend
// on the order of that radio group's items. Nothing is cached: a changed choice takes effect at
// the next click.
int TF_DevolucaoMercadoriaAssistente::Tipo() const
{
    devolucaoNecessaria();
    return F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex();
}

int TF_DevolucaoMercadoriaAssistente::Extensao() const
{
    devolucaoNecessaria();
    return F_DevolucaoMercadoria->AdrockRadioGroup2->ItemIndex();
}

bool TF_DevolucaoMercadoriaAssistente::QuebraPeso() const
{
    devolucaoNecessaria();
    return F_DevolucaoMercadoria->CheckBox1->isChecked();
}

// The weight-break box wins over the type: type 1 gives "R", but "Q" when the box is ticked. Types
// without a case of their own, such as 0 and 6, give "D".
QString TF_DevolucaoMercadoriaAssistente::CodigoDevolucao() const
{
    if (QuebraPeso())
        return QStringLiteral("Q");
    switch (Tipo()) {
    case 1:
        return QStringLiteral("R");
    case 3:
    case 4:
        return QStringLiteral("B");
    case 8:
        return QStringLiteral("O");
    default:
        return QStringLiteral("D");
    }
}

// Picks the parameter column that holds the instruction code. The order of the tests matters: a
// weight break of type 0 must be caught before the partial and integral columns. With pagina2 set,
// the special columns are skipped. So type 0 with the box ticked and extent 1 gives
// CLASSIFICACAO_SEM_ENVIO normally, and codigo_instrucao_integral with pagina2.
QString TF_DevolucaoMercadoriaAssistente::CodigoInstrucao(bool pagina2) const
{
    const int tipo = Tipo();
    const int extensao = Extensao();
    const char* coluna = nullptr;
    if (!pagina2 && ((tipo == 0 && QuebraPeso()) || tipo == 6))
        coluna = "CLASSIFICACAO_SEM_ENVIO";
    else if ((tipo == 0 || tipo == 1) && extensao == 0)
        coluna = "codigo_instrucao_parcial";
    else if ((tipo == 0 || tipo == 1) && extensao == 1)
        coluna = "codigo_instrucao_integral";
    else if (!pagina2 && (tipo == 3 || tipo == 4))
        coluna = "CODIGO_BONIFICACAO";
    else if (!pagina2 && tipo == 8)
        coluna = "devolucao_outra_venda_s_envio";
    // No column applies to types 2, 5 and 7, nor to types 0 and 1 when the extent is neither 0 nor
    // 1 and no earlier test matched; callers get an empty code.
    if (!coluna)
        return {};
    return F_DevolucaoMercadoria->Q_Parametros->FieldByName(QLatin1String(coluna)).AsString();
}

// Type 2 skips the reason and starts on the instruction page, with Voltar disabled because no page
// precedes it. The other types start on the reason page, where Avançar waits for a reason code.
// The abatement order is cleared so that one chosen in an earlier run is not carried over.
void TF_DevolucaoMercadoriaAssistente::FormShow()
{
    devolucaoNecessaria();
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    if (Tipo() == 2) {
        vaiPara(5);
        SpeedButton11->setEnabled(false);
        SpeedButton8->setCaption(kConcluir);
        SpeedButton8->setEnabled(false);
    } else {
        vaiPara(6);
        SpeedButton14->setEnabled(false);
    }
    SpeedButton1->setEnabled(false);
    F_DevolucaoMercadoria->assistente_ativo = 1;
}

// Changes the page and nothing else. Buttons keep the state they had when their page was last
// shown, so a caller that needs a step done again must disable the forward button itself.
void TF_DevolucaoMercadoriaAssistente::vaiPara(int pagina)
{
    PageControl1->setActivePageIndex(pagina);
}

// The flag is set before close, so code that runs during the closing can already tell a finished
// wizard from a cancelled one.
void TF_DevolucaoMercadoriaAssistente::conclui()
{
    F_DevolucaoMercadoria->assistente_concluido = true;
    close();
}

// Reason page.

void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click()
{
    CurrencyEdit1->setFocus();
    const QVariant escolhido = PesquisaGlobal2(this, m_pesquisa).Open(QString::fromUtf8(kSqlMotivos), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // Setting the value does not run the exit check, so it is called directly to show the
    // description and enable Avançar.
    CurrencyEdit1->setValue(escolhido.toDouble());
    CurrencyEdit1Exit();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit()
{
    // A code of 0 counts as no reason given: the message is shown and the focus returns to the
    // edit.
    if (CurrencyEdit1->Value() != 0) {
        const QVariant descricao =
            BuscaValor(QStringLiteral("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QString(), CurrencyEdit1->Value());
        Label16->setText(descricao.isNull() ? QString() : descricao.toString());
        SpeedButton14->setEnabled(true);
        return;
    }
    // The message box takes the focus: the edit's own leaving must not ask again meanwhile.
    CurrencyEdit1->removeEventFilter(this);
    MessageDlg(QStringLiteral("É necessário informar o motivo da Devolução! "), DialogKind::Information, {DialogButton::Ok});
    CurrencyEdit1->installEventFilter(this);
    // The edit may have been hidden while the message was open; focus is given back if the user
    // can still see it.
    if (CurrencyEdit1->isVisible())
        CurrencyEdit1->setFocus();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click()
{
    TF_MotivoDevolucao lista(this);
    lista.ShowModal();
}

// Abatement-order page: orders of the same client and agent with an open receivable title.

void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click()
{
    CurrencyEdit2->setFocus();
    // The search is limited by the agent of the order being returned, read here from that order's
    // row because the wizard does not hold it.
    const QVariant representante =
        BuscaValor(QStringLiteral("korva_ven.pedido"), QStringLiteral("codigo_representante"),
                   QStringLiteral("sequencial_pedido"), QString(), F_DevolucaoMercadoria->sequencial_pedido);
    const QVariant escolhido = PesquisaGlobal2(this, m_pesquisa)
                                   .Open(QString::fromUtf8(kSqlPedidosAbatimento), 1, 1, 1, pgWordSearch,
                                         {{QStringLiteral("codigo_cliente"), F_DevolucaoMercadoria->codigo_cliente},
                                          {QStringLiteral("codigo_representante"), representante}});
    if (escolhido.isNull())
        return;
    CurrencyEdit2->setValue(escolhido.toDouble());
    CurrencyEdit2Exit();
}

// Checks the chosen order against the database before page 10 can be left. An empty edit, which
// counts as 0, changes nothing.
void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit()
{
    if (!(CurrencyEdit2->Value() > 0))
        return;
    const QVariant representante =
        BuscaValor(QStringLiteral("korva_ven.pedido"), QStringLiteral("codigo_representante"),
                   QStringLiteral("sequencial_pedido"), QString(), F_DevolucaoMercadoria->sequencial_pedido);
    Query& q = *Q_ValidaPedido;
    q.Close();
    q.ParamByName(QStringLiteral("codigo_cliente")).setAsFloat(F_DevolucaoMercadoria->codigo_cliente);
    // Without an agent the parameter is set to NULL. An SQL comparison with NULL matches no row,
    // so the order is then not accepted.
    if (representante.isNull() || representante.toString().isEmpty())
        q.ParamByName(QStringLiteral("codigo_representante")).Clear();
    else
        q.ParamByName(QStringLiteral("codigo_representante")).setAsFloat(representante.toString().toDouble());
    q.ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(CurrencyEdit2->Value());
    q.Open();
    // An order is stored in sequencial_pedido_abatimento once it has passed the check; a rejected
    // one disables Avançar instead.
    if (!q.IsEmpty()) {
        sequencial_pedido_abatimento = CurrencyEdit2->Value();
        SpeedButton39->setEnabled(true);
    } else {
        SpeedButton39->setEnabled(false);
    }
}

// Tells whether the order being returned has a category whose operation is "B". SpeedButton2Click
// asks this for type 4, where the answer decides between ending at once and going on to the
// instruction.
bool TF_DevolucaoMercadoriaAssistente::PedidoBonificacao()
{
    Query& q = *Q_Verifica_Categoria;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(F_DevolucaoMercadoria->sequencial_pedido);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("OPERACAO_CATEGORIA")).AsString() == QLatin1String("B");
}

// Navigation.

void TF_DevolucaoMercadoriaAssistente::SpeedButton14Click()
{
    // Type 8 first needs an abatement order, so it goes through page 10, whose Avançar stays
    // disabled until CurrencyEdit2Exit accepts one. Types 2 and 5 stay where they are. The rest go
    // straight to page 0.
    const int tipo = Tipo();
    if (tipo == 8) {
        vaiPara(10);
        SpeedButton39->setEnabled(false);
        SpeedButton40->setEnabled(true);
        SpeedButton41->setEnabled(true);
    } else if (tipo != 5 && tipo != 2) {
        vaiPara(0);
        SpeedButton1->setEnabled(true);
        SpeedButton2->setEnabled(false);
    }
}

// Brings type 8 back to the common path: page 0 is entered in the same state as from the reason
// page.
void TF_DevolucaoMercadoriaAssistente::SpeedButton39Click()
{
    vaiPara(0);
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton40Click()
{
    vaiPara(6);
}

// Type 8 also returns straight to the reason page, passing over page 10. Going forward again opens
// page 10 with its Avançar disabled, so the abatement order is checked once more.
void TF_DevolucaoMercadoriaAssistente::SpeedButton1Click()
{
    vaiPara(6);
}

// The main branching point after the returned order is updated. Types 0 and 3 go to page 1 and
// finish there, type 1 goes on to the new order on page 4, type 6 to page 9 and type 8 to page 5.
// Type 4 depends on the order's category, and type 7 does its work without leaving page 0.
void TF_DevolucaoMercadoriaAssistente::SpeedButton2Click()
{
    // The caption passed in decides what page 1 leads to. Type 3 passes "&Concluir", so
    // SpeedButton3Click ends the wizard; type 4 passes "&Avançar >", so the same click opens page
    // 7.
    const auto pagina1 = [this](const QString& fim) {
        vaiPara(1);
        SpeedButton5->setEnabled(true);
        SpeedButton3->setCaption(fim);
        SpeedButton3->setEnabled(false);
    };
    switch (Tipo()) {
    case 0:
    case 3:
        pagina1(kConcluir);
        break;
    case 1:
        vaiPara(4);
        SpeedButton16->setEnabled(true);
        SpeedButton15->setCaption(kAvancar);
        SpeedButton15->setEnabled(false);
        break;
    case 6:
        vaiPara(9);
        SpeedButton33->setEnabled(true);
        SpeedButton37->setEnabled(true);
        break;
    case 4:
        if (PedidoBonificacao())
            conclui();
        else
            pagina1(kAvancar);
        break;
    case 7: {
        // For type 7 this button has two roles. The first click runs TituloPagar; if the title is
        // saved the caption becomes "&Concluir" and the next click ends the wizard. If it is not
        // saved, the caption does not match kConcluir and another click tries again.
        if (ehConcluir(SpeedButton2)) {
            conclui();
            break;
        }
        const bool salvo = TituloPagar();
        SpeedButton2->setCaption(salvo ? kConcluir : QStringLiteral("&Avançar"));
        SpeedButton2->setEnabled(true);
        // Once the title is saved, going back, cancelling and updating the order are blocked,
        // which leaves finishing as the way on. If it was not saved they become available again.
        for (SpeedButton* b : {SpeedButton1, SpeedButton25, B_GerarPedido})
            b->setEnabled(!salvo);
        break;
    }
    case 8:
        vaiPara(5);
        SpeedButton11->setEnabled(true);
        SpeedButton8->setCaption(kConcluir);
        SpeedButton8->setEnabled(false);
        break;
    default:
        break;
    }
}

// Ends the wizard or opens the receivable title page, depending on the caption given when page 1
// was entered.
void TF_DevolucaoMercadoriaAssistente::SpeedButton3Click()
{
    if (ehConcluir(SpeedButton3)) {
        conclui();
        return;
    }
    vaiPara(7);
    SpeedButton18->setEnabled(false);
}

// Serves pages 1, 5 and 9, so it goes by the type and not by the current page. Type 1 came through
// the choice on page 11 and returns there; types 2 and 5 have nowhere to return to; the rest go
// back to page 0.
void TF_DevolucaoMercadoriaAssistente::VoltarClick()
{
    const int tipo = Tipo();
    if (tipo == 1)
        vaiPara(11);
    else if (tipo != 2 && tipo != 5)
        vaiPara(0);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton7Click()
{
    vaiPara(3);
    SpeedButton12->setEnabled(true);
    SpeedButton10->setEnabled(false);
}

// Page 2 belongs to integral returns, so another extent leads nowhere. Type 1 goes back to the new
// order page and type 0 to the update page.
void TF_DevolucaoMercadoriaAssistente::SpeedButton9Click()
{
    if (Extensao() != 1)
        return;
    if (Tipo() == 1)
        vaiPara(4);
    else if (Tipo() == 0)
        vaiPara(0);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton10Click()
{
    conclui();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton12Click()
{
    vaiPara(2);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton15Click()
{
    vaiPara(8);
    // The manual export is offered when the CALCULO_FATURAMENTO setting is METODO_E. An unset
    // value becomes an empty text and hides the button. This is evaluated here on entry, and pages
    // that return to page 8 keep the result.
    b_ExpManual->setVisible(ValorConfig(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_E"));
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton16Click()
{
    if (Tipo() == 1)
        vaiPara(0);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton8Click()
{
    conclui();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton18Click()
{
    conclui();
}

// The caption of SpeedButton3 is left as it was. It still reads "&Avançar >" from the way here, so
// once enabled it leads to page 7 again.
void TF_DevolucaoMercadoriaAssistente::SpeedButton19Click()
{
    vaiPara(1);
    SpeedButton5->setEnabled(true);
    SpeedButton3->setEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton23Click()
{
    const int tipo = Tipo();
    // After the export step, type 1 chooses on page 11 between an instruction and a payable title.
    // The three buttons are enabled here because the outcome of that choice can disable Voltar.
    if (tipo == 1) {
        vaiPara(11);
        for (SpeedButton* b : {SpeedButton42, SpeedButton43, SpeedButton44})
            b->setEnabled(true);
    } else if (tipo == 0 && Extensao() == 1) {
        vaiPara(2);
        SpeedButton9->setEnabled(true);
        SpeedButton7->setEnabled(false);
    } else if (tipo == 7) {
        vaiPara(1);
        SpeedButton5->setEnabled(true);
        SpeedButton3->setCaption(kConcluir);
        SpeedButton3->setEnabled(false);
    }
}

// Page 4 has already been passed to get here, so its Avançar is enabled at once. Its Voltar is
// disabled, so the user cannot go back from there to the update of the returned order.
void TF_DevolucaoMercadoriaAssistente::SpeedButton24Click()
{
    vaiPara(4);
    SpeedButton16->setEnabled(false);
    SpeedButton15->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton34Click()
{
    conclui();
}

// Works like the type 7 button on page 0: the same button first carries out the choice and, once a
// payable title is saved, ends the wizard on the next click.
void TF_DevolucaoMercadoriaAssistente::SpeedButton42Click()
{
    if (ehConcluir(SpeedButton42)) {
        conclui();
        F_DevolucaoMercadoria->assistente_ativo = 0;
        return;
    }
    // Anything but the second item counts as the instruction, so that is also the path when
    // nothing is selected.
    if (cxRadioGroup1->ItemIndex() != 1) {
        vaiPara(1);
        SpeedButton5->setEnabled(true);
        SpeedButton3->setCaption(kConcluir);
        SpeedButton3->setEnabled(false);
        return;
    }
    // After a save Voltar is blocked, so the user cannot return to page 8 and come through this
    // choice again. Unlike type 7 on page 0, Cancel stays enabled. A failed save leaves Voltar
    // open and the caption unfinished, so the click can be repeated.
    const bool salvo = TituloPagar();
    SpeedButton42->setCaption(salvo ? kConcluir : QStringLiteral("&Avançar"));
    SpeedButton42->setEnabled(true);
    SpeedButton43->setEnabled(!salvo);
    SpeedButton44->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton43Click()
{
    vaiPara(8);
}
