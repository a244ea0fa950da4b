/*
 * Lists a customer's open receivable titles so that some can be ticked and added to a
 * compensation. The ticks are a column the query supplies as 0, changed only in the dataset's
 * cache by the grid and the three selection buttons. OK passes each ticked title's key to
 * InsereClausulaIn under key 7, the same key the list's SQL uses to leave titles out, so titles
 * already chosen are not offered again. InseriuCompensacao tells the caller whether anything was
 * added. No method here sets the query's parameters or opens it; that has to happen before the
 * list can show rows.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao.h"

#include "framework/FormToolBar.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The customer is found as the offer of the write-off finds it: the client whose entity is the
// supplier's code.
constexpr auto kSqlTitulos = R"(SELECT 0 Selecionado, R.* FROM (
SELECT /*PRG# 3740*/ E.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
       SUBSTR(NVL(CL.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,
       CL.ID_ENTIDADE, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE CL, KORVA_VEN.ENTIDADE EN,
       KORVA_GER.EMPENHO EM, KORVA_FIN.INDICE I
 WHERE T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
   AND T.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+)
   AND CL.ID_ENTIDADE = EN.ID_ENTIDADE(+)
   AND T.CODIGO_EMPENHO = EM.CODIGO_EMPENHO
   AND T.CODIGO_INDICE = I.CODIGO_INDICE
   AND CL.ID_ENTIDADE = :CODIGO_CLIENTE
   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND (NVL(:MOEDA, 0) = 0 OR T.CODIGO_INDICE = :MOEDA)
   AND T.DATA_BAIXA IS NULL
   AND T.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)) R
 WHERE R.VALOR_ABERTO > 0
 ORDER BY R.DATA_VENCIMENTO)";

} // namespace

// Builds the query, the grid and the buttons in code, and connects the handlers last, when the
// widgets they use exist.
TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao"));
    setCaption(QStringLiteral("Adicionar Títulos a Receber"));
    resize(1120, 430);
    // m_lista owns the query; Q_Titulo_Compensacao is a plain pointer to the same object and must
    // not be deleted.
    m_lista = std::make_unique<Query>(&DataBase());
    Q_Titulo_Compensacao = m_lista.get();
    Q_Titulo_Compensacao->Name = QStringLiteral("Q_Titulo_Compensacao");
    // A company or currency parameter that is null or 0 turns its filter off, while the customer
    // parameter has no such way out: a null there matches no title.
    Q_Titulo_Compensacao->SQL.setText(QString::fromUtf8(kSqlTitulos));
    // Lets SELECIONADO, a computed column with no table behind it, be edited and posted in memory.
    // ApplyUpdates is not called here, so no tick reaches the database.
    Q_Titulo_Compensacao->CachedUpdates = true;
    Q_Titulo_Compensacao->AfterOpen = [this](DataSet&) { Q_Titulo_CompensacaoAfterOpen(); };

    btnAdiciona = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&OK"), QStringLiteral("Adiciona à Compensação"));
    btnAdiciona->Tag = 0;
    B_Sair->setText(QStringLiteral("&Cancela"));
    B_Sair->Tag = 1;

    auto* grupo = new QGroupBox(QStringLiteral(" Selecionar Títulos "), this);
    auto* l = new QVBoxLayout(grupo);
    GridTitulos = new DBGrid(grupo);
    // Takes the column description by value and returns it read-only. Every column but the tick
    // goes through it, so the tick is the only one left editable.
    const auto so = [](GridColumnSpec s) {
        s.readOnly = true;
        return s;
    };
    const QString data = QStringLiteral("dd/mm/yyyy");
    GridTitulos->addColumns({
        {.field = QStringLiteral("SELECIONADO"), .caption = QStringLiteral(" "), .width = 26, .alignment = Qt::AlignCenter,
         .checkBox = true},
        so({.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 85, .displayFormat = data}),
        so({.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 100}),
        so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60}),
        so({.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = QStringLiteral("Chave"), .width = 70}),
        so({.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 85, .displayFormat = data}),
        so({.field = QStringLiteral("FAVORECIDO"), .caption = QStringLiteral("Cliente"), .width = 250}),
        so({.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 65}),
        so({.field = QStringLiteral("CODIGO_EMPRESA_LOCAL"), .caption = QStringLiteral("Empresa Local"), .width = 95}),
        so({.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 55}),
        so({.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Valor Aberto"), .width = 110,
            .displayFormat = QStringLiteral("###,###,##0.00"), .footer = GridSummary::Sum,
            .footerFormat = QStringLiteral("###,###,##0.00")}),
    });
    GridTitulos->setShowFooter(true);
    GridTitulos->setDataSource(new DataSource(Q_Titulo_Compensacao, this));
    l->addWidget(GridTitulos, 1);
    auto* botoes = new QHBoxLayout;
    // Each call also adds its button to the row, so the order of the calls below is the order on
    // screen.
    const auto botao = [&](const QString& texto) {
        auto* b = new SpeedButton(texto);
        b->setHint(texto);
        b->setFixedSize(120, 24);
        botoes->addWidget(b);
        return b;
    };
    b_DesmarcarTodos = botao(QStringLiteral("Desmarcar Todos"));
    b_MarcarTodos = botao(QStringLiteral("Selecionar Todos"));
    b_InverterSelecao = botao(QStringLiteral("Inverter Seleção"));
    botoes->addStretch(1);
    l->addLayout(botoes);
    ClientLayout()->addWidget(grupo, 1);

    connect(btnAdiciona, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::btnAdicionaClick));
    connect(b_DesmarcarTodos, &SpeedButton::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::b_DesmarcarTodosClick));
    connect(b_MarcarTodos, &SpeedButton::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::b_MarcarTodosClick));
    connect(b_InverterSelecao, &SpeedButton::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::b_InverterSelecaoClick));
}

// Defined here, where Query is a complete type, because destroying the unique_ptr in m_lista needs
// its full definition.
TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::~TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao() = default;

// The bar is arranged after its buttons have been put in order, so the layout follows the final
// order.
void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::FormShow()
{
    TF_Single_Form::FormShow();
    OrdenaBotoesBarra(ToolBar1);
    ToolBar1->arrange();
}

void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::Q_Titulo_CompensacaoAfterOpen()
{
    Query& q = *Q_Titulo_Compensacao;
    q.FieldByName(QStringLiteral("VALOR_ABERTO")).DisplayFormat = QStringLiteral("###,###,##0.00");
    // The ticks live in the window only.
    q.FieldByName(QStringLiteral("SELECIONADO")).ProviderFlags = pfInWhere;
}

// Sets every tick to valor, 1 to select and 0 to clear. Like the other walks over the list, it
// does nothing on a closed or empty query, and it keeps the controls disabled so the grid does not
// follow the cursor row by row.
void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::MarcaTodos(int valor)
{
    Query& q = *Q_Titulo_Compensacao;
    if (!q.Active() || q.IsEmpty())
        return;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        Field& f = q.FieldByName(QStringLiteral("SELECIONADO"));
        // Rows that already have the value are not edited: with ticks 1, 0, 1 and valor 1, only
        // the second row is written.
        if (f.AsInteger() != valor) {
            q.Edit();
            f.setAsInteger(valor);
            q.Post();
        }
    }
    // Puts the user back on the row they were on, provided the bookmark still holds.
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
}

void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::InverteSelecao()
{
    Query& q = *Q_Titulo_Compensacao;
    if (!q.Active() || q.IsEmpty())
        return;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        Field& f = q.FieldByName(QStringLiteral("SELECIONADO"));
        // Anything other than 1 counts as unticked, so ticks 1, 0, 0 become 0, 1, 1. Every row
        // changes, which is why there is no test for equal values as in MarcaTodos.
        const int novo = f.AsInteger() == 1 ? 0 : 1;
        q.Edit();
        f.setAsInteger(novo);
        q.Post();
    }
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
}

// Counts by walking the dataset, since the ticks exist nowhere else; the cursor is put back
// afterwards, so calling it does not move the user's row.
int TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::ContaSelecionados()
{
    Query& q = *Q_Titulo_Compensacao;
    if (!q.Active() || q.IsEmpty())
        return 0;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("SELECIONADO")).AsInteger() == 1)
            ++n;
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
    return n;
}

void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::btnAdicionaClick()
{
    // Without a tick the window stays open and nothing is inserted, so the user can still choose
    // or cancel.
    if (ContaSelecionados() == 0) {
        MessageDlg(QStringLiteral("Não há Títulos selecionados!"), DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    Query& q = *Q_Titulo_Compensacao;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("SELECIONADO")).AsInteger() == 1) {
                InsereClausulaIn(7, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
                // Set after each successful insert and not once at the end: if the third of three
                // inserts throws, the flag already reports the first two.
                InseriuCompensacao = true;
            }
    } catch (...) {
        // Without this an insert that throws would leave the grid disconnected from its data. The
        // exception goes on to the caller, close is skipped and the cursor stays on the row that
        // failed.
        q.EnableControls();
        throw;
    }
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
    close();
}

// Cancelling reports that nothing was added. The flag is written after the base class has handled
// the exit, so the form object must still exist when that call returns.
void TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao::B_SairClick()
{
    TF_Single_Form::B_SairClick();
    InseriuCompensacao = false;
}
