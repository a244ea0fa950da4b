/*
 * Converts the titles in the receipts window's work rows into new titles of the same total, and
 * records which went in and which came out. The origins live in that window's dataset; the
 * destinations are in a cached query here, whose insert and post handlers propose values and check
 * the account. Origin totals come from the database table, destination totals from the dataset's
 * rows. "&OK" compares both and links the two sides under one conversion, while cancelling or
 * closing deletes the destinations. This window's own writes go through grava, and m_convertido
 * tells closeEvent that nothing is left to undo.
 */
#include "receivables/TF_Recebimento_Titulo_Conversao.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/core/Centavos.h"
#include "receivables/ConversaoRecebimento.h"
#include "receivables/TF_Recebimento_Titulo.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Sums the table with no filter, so a change to a work row counts here once it has been applied to
// the database, not while it is just cached in the dataset.
constexpr auto kTotal = "SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) VALOR\n  FROM WORK_RECEBIMENTO";

// Opens empty: it holds only the titles created in this window.
constexpr auto kTituloDestino = R"(SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE,
       NVL(SUBSTR(R.RAZAO_SOCIAL, 1, 40), 0) RAZAO_SOCIAL_REPRESENTANTE,
       G.DESCRICAO DESCRICAO_EMPENHO, L.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       E.DESCRICAO DESCRICAO_ESPECIE_TITULO, I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.REPRESENTANTE R, KORVA_GER.EMPENHO G,
       KORVA_FIS.EMPRESA L, KORVA_FIN.INDICE I, KORVA_FIN.CLIENTE C, KORVA_FIN.ESPECIE_COBRANCA EC
 WHERE E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
   AND R.CODIGO_REPRESENTANTE(+) = T.CODIGO_REPRESENTANTE
   AND G.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO
   AND L.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA_LOCAL
   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE
   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE
   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA
   AND T.SEQUENCIAL_TITULO_RECEBER = -1)";

// Writes the columns of TITULO_RECEBER alone. The joined descriptions and CODIGO_ESPECIE are in
// the row for display, so the species reaches the table just through SEQUENCIAL_ESPECIE_TITULO,
// which the BeforePost handler fills. A new column to be saved must be added here and in the
// update below.
constexpr auto kDestinoInsert = R"(INSERT INTO /*PRG# 8003*/ KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,
  CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA,
  MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA,
  NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM, CODIGO_INDICE, CODIGO_BANCO, JUROS, JUROS_BANCO,
  JUROS_CHEQUE, JUROS_DINHEIRO, OBSERVACAO, SITUACAO, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA)
VALUES (:SEQUENCIAL_TITULO_RECEBER, :CODIGO_EMPENHO, :CODIGO_CLIENTE, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL,
  :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, :MULTA, :MORA_DIARIA, :DESCONTO, :DATA_DESCONTO, :SEQUENCIAL_ESPECIE_TITULO,
  :ORIGEM, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA, :NUMERO_TITULO_BANCO, :ABATIMENTO, :DESPESAS, :CODIGO_EMPRESA_ORIGEM,
  :CODIGO_INDICE, :CODIGO_BANCO, :JUROS, :JUROS_BANCO, :JUROS_CHEQUE, :JUROS_DINHEIRO, :OBSERVACAO, :SITUACAO,
  :CODIGO_EMPRESA_LOCAL, :ID_ESPECIE_COBRANCA))";

// The row is found by the key it had before the edit (the OLD_ parameter), and the key itself is
// not among the updated columns.
constexpr auto kDestinoModify = R"(UPDATE /*PRG# 8003*/ KORVA_FIN.TITULO_RECEBER SET
  CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA_EMISSAO = :DATA_EMISSAO,
  DATA_VENCIMENTO_ORIGINAL = :DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR = :VALOR,
  NUMERO_TITULO = :NUMERO_TITULO, MULTA = :MULTA, MORA_DIARIA = :MORA_DIARIA, DESCONTO = :DESCONTO,
  DATA_DESCONTO = :DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, ORIGEM = :ORIGEM,
  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, CODIGO_EMPRESA = :CODIGO_EMPRESA,
  NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO, ABATIMENTO = :ABATIMENTO, DESPESAS = :DESPESAS,
  CODIGO_EMPRESA_ORIGEM = :CODIGO_EMPRESA_ORIGEM, CODIGO_INDICE = :CODIGO_INDICE, CODIGO_BANCO = :CODIGO_BANCO,
  JUROS = :JUROS, JUROS_BANCO = :JUROS_BANCO, JUROS_CHEQUE = :JUROS_CHEQUE, JUROS_DINHEIRO = :JUROS_DINHEIRO,
  OBSERVACAO = :OBSERVACAO, SITUACAO = :SITUACAO, CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL,
  ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
 WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER)";

constexpr auto kDestinoDelete =
    "DELETE /*PRG# 8003*/ FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

// The conversion's key comes in as a parameter, not from the sequence inside the statement,
// because the item rows written afterwards need the same number.
constexpr auto kConversaoInsert = "INSERT INTO /*PRG# 8003*/ korva_fin.conversao_titulo_receber(sequencial_conversao, "
                                  "data, codigo_cliente) \n     VALUES(:sequencial_conversao, :data, :codigo_cliente) ";
// An item row names one title: this statement fills the origin column and kItemDestino the
// destination column, the other being left out. Two origins turned into three destinations thus
// give five item rows under one conversion.
constexpr auto kItemOrigem =
    "INSERT INTO /*PRG# 8003*/ korva_fin.item_conversao_receber(sequencial_item_conversao, sequencial_conversao, "
    "sequencial_titulo_origem) \n     VALUES(korva_fin.sq_item_conversao_receber.nextval, :sequencial_conversao, "
    ":sequencial_titulo_origem) ";
constexpr auto kItemDestino =
    "INSERT INTO /*PRG# 8003*/ korva_fin.item_conversao_receber(sequencial_item_conversao, sequencial_conversao, "
    "sequencial_titulo_destino) \n     VALUES(korva_fin.sq_item_conversao_receber.nextval, :sequencial_conversao, "
    ":sequencial_titulo_destino) ";

QLabel* rotulo(const QString& t, int largura = 0)
{
    auto* l = new QLabel(t);
    if (largura)
        l->setMinimumWidth(largura);
    return l;
}

SpeedButton* botao(const char* texto)
{
    auto* b = new SpeedButton(s(texto));
    b->setFixedSize(90, 24);
    return b;
}

// The shortcut works while the focus is in w or one of its children. Both grids bind Ctrl+Delete,
// to different deletions, so a window-wide context would make the key ambiguous.
QAction* atalho(QWidget* w, const QKeySequence& tecla)
{
    auto* a = new QAction(w);
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(a);
    return a;
}

} // namespace

// ---- the conversion window ----

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    // The datasets come before the controls, since the destination grid is bound to
    // DS_Titulo_Destino as it is built. The detail window comes last, when the window it receives
    // has both.
    setObjectName(u"F_Recebimento_Titulo_Conversao"_s);
    CreateDatasets();
    CreateControls();
    F_Recebimento_Titulo_Conversao = this;
    F_Recebimento_Titulo_Conversao_Detalhe = std::make_unique<TF_Recebimento_Titulo_Conversao_Detalhe>(*this, this);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao()
{
    // The detail window and the grids are deleted here because the queries are members: they are
    // destroyed right after this body, whereas child widgets would live on until the QWidget base
    // destructor, with their dataset already gone.
    F_Recebimento_Titulo_Conversao_Detalhe.reset();
    delete DBGrid1;
    delete DBGrid2;
    DBGrid1 = DBGrid2 = nullptr;
    // Cleared just when it still points here, so that a window created later keeps its own
    // registration.
    if (F_Recebimento_Titulo_Conversao == this)
        F_Recebimento_Titulo_Conversao = nullptr;
}

// The unique_ptr members own the queries and the update object; Q_Total, Q_Titulo_Destino and
// Upd_Titulo_Destino are plain pointers to them and must not be deleted.
void TF_Recebimento_Titulo_Conversao::CreateDatasets()
{
    m_total = std::make_unique<Query>(&DataBase());
    Q_Total = m_total.get();
    Q_Total->Name = u"Q_Total"_s;
    Q_Total->SQL.setText(s(kTotal));
    m_destino = std::make_unique<Query>(&DataBase());
    Q_Titulo_Destino = m_destino.get();
    Q_Titulo_Destino->Name = u"Q_Titulo_Destino"_s;
    Q_Titulo_Destino->SQL.setText(s(kTituloDestino));
    m_updDestino = std::make_unique<UpdateSQL>();
    Upd_Titulo_Destino = m_updDestino.get();
    Upd_Titulo_Destino->InsertSQL.setText(s(kDestinoInsert));
    Upd_Titulo_Destino->ModifySQL.setText(s(kDestinoModify));
    Upd_Titulo_Destino->DeleteSQL.setText(s(kDestinoDelete));
    // With cached updates a posted destination stays in memory until ApplyUpdates sends it through
    // the three statements of the update object. The query is a join, so those statements name the
    // one table to be written.
    Q_Titulo_Destino->CachedUpdates = true;
    Q_Titulo_Destino->UpdateObject = Upd_Titulo_Destino;
    DS_Titulo_Destino = new DataSource(Q_Titulo_Destino, this);

    // Daily interest is shown with four decimals because two would hide most of it: 0,0333 would
    // read 0,03.
    Q_Titulo_Destino->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            Q_Titulo_Destino->FieldByName(QLatin1String(nome)).DisplayFormat = u",0.00"_s;
        Q_Titulo_Destino->FieldByName(u"MORA_DIARIA"_s).DisplayFormat = u",0.0000"_s;
    };
    // Works out what is still to be covered before the new row exists, as moving through the rows
    // during an insert would disturb the pending one. With origins of 1.000,00 and one destination
    // of 600,00, valor_novo_titulo becomes 400,00, which the AfterInsert handler then proposes.
    Q_Titulo_Destino->BeforeInsert = [this](DataSet&) {
        double destinos = 0;
        Query& d = *Q_Titulo_Destino;
        // The user's row is marked and the controls are disabled, so the grid does not scroll
        // along with the sum; the row is restored before the controls are enabled again.
        const auto marca = d.GetBookmark();
        d.DisableControls();
        for (d.First(); !d.Eof(); d.Next())
            destinos += d.FieldByName(u"VALOR"_s).AsFloat();
        if (d.BookmarkValid(marca))
            d.GotoBookmark(marca);
        d.EnableControls();
        // In cents: a binary sum's 20,299999999999997 would become the new title's value.
        valor_novo_titulo = Centavos(TotalOrigens() - destinos);
    };
    Q_Titulo_Destino->AfterInsert = [this](DataSet&) { Q_Titulo_DestinoAfterInsert(); };
    Q_Titulo_Destino->BeforePost = [this](DataSet&) { Q_Titulo_DestinoBeforePost(); };
}

void TF_Recebimento_Titulo_Conversao::CreateControls()
{
    setCaption(s("Detalhes Recebimento"));
    resize(820, 600);
    const QString valor = u",0.00"_s;

    auto* origem = new QGroupBox(s("Origem"));
    auto* o = new QVBoxLayout(origem);
    lbCliente = rotulo(QString());
    QFont negrito = lbCliente->font();
    negrito.setBold(true);
    lbCliente->setFont(negrito);
    o->addWidget(lbCliente);
    auto* linhaOrigem = new QHBoxLayout;
    DBGrid1 = new DBGrid(origem);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = s("Empresa"), .width = 60},
        {.field = u"SEQUENCIAL_TITULO_RECEBER"_s, .caption = s("Chave"), .width = 80},
        {.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60},
        {.field = u"NUMERO_TITULO"_s, .caption = s("Número Titulo"), .width = 150},
        {.field = u"DATA_VENCIMENTO"_s, .caption = s("Vencimento"), .width = 90},
        {.field = u"VALOR_BRUTO"_s, .caption = s("Valor"), .width = 110, .displayFormat = valor, .alignment = Qt::AlignRight},
    });
    // This is the receipts window's own dataset, not a copy: a row deleted in this grid is gone
    // from that window too.
    DBGrid1->setDataSource(m_janela.DS_Recebimento_Titulo);
    linhaOrigem->addWidget(DBGrid1, 1);
    auto* botoesOrigem = new QVBoxLayout;
    b_exclui_origem = botao("E&xclui");
    botoesOrigem->addWidget(b_exclui_origem);
    botoesOrigem->addStretch(1);
    linhaOrigem->addLayout(botoesOrigem);
    o->addLayout(linhaOrigem, 1);
    auto* totalOrigem = new QHBoxLayout;
    totalOrigem->addStretch(1);
    totalOrigem->addWidget(rotulo(s("Total")));
    lbTotal = rotulo(u"0,00"_s, 110);
    lbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotal->setFont(negrito);
    totalOrigem->addWidget(lbTotal);
    // Keeps the total under the grid's right edge by leaving free the width of the button column,
    // whose buttons are 90 pixels wide.
    totalOrigem->addSpacing(96);
    o->addLayout(totalOrigem);
    ClientLayout()->addWidget(origem, 1);

    auto* destino = new QGroupBox(s("Destino"));
    auto* d = new QVBoxLayout(destino);
    auto* linhaDestino = new QHBoxLayout;
    DBGrid2 = new DBGrid(destino);
    DBGrid2->setReadOnly(true);
    DBGrid2->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = s("Empresa"), .width = 60},
        {.field = u"SEQUENCIAL_TITULO_RECEBER"_s, .caption = s("Chave"), .width = 80},
        {.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60},
        {.field = u"NUMERO_TITULO"_s, .caption = s("Número Título"), .width = 150},
        {.field = u"DATA_VENCIMENTO"_s, .caption = s("Vencimento"), .width = 90},
        {.field = u"VALOR"_s, .caption = s("Valor"), .width = 110, .displayFormat = valor, .alignment = Qt::AlignRight},
    });
    DBGrid2->setDataSource(DS_Titulo_Destino);
    linhaDestino->addWidget(DBGrid2, 1);
    auto* botoesDestino = new QVBoxLayout;
    b_adiciona = botao("&Adiciona");
    b_modifica = botao("&Modifica");
    b_exclui = botao("&Exclui");
    b_imprime = botao("Im&prime");
    for (SpeedButton* b : {b_adiciona, b_modifica, b_exclui, b_imprime})
        botoesDestino->addWidget(b);
    botoesDestino->addStretch(1);
    linhaDestino->addLayout(botoesDestino);
    d->addLayout(linhaDestino, 1);
    auto* totalDestino = new QHBoxLayout;
    totalDestino->addStretch(1);
    totalDestino->addWidget(rotulo(s("Total")));
    lbTotalTitulo = rotulo(u"0,00"_s, 110);
    lbTotalTitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotalTitulo->setFont(negrito);
    totalDestino->addWidget(lbTotalTitulo);
    totalDestino->addSpacing(96);
    d->addLayout(totalDestino);
    ClientLayout()->addWidget(destino, 1);

    connect(b_exclui_origem, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick));
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_excluiClick));
    connect(b_imprime, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_imprimeClick));
    // A double click or Enter on an empty grid also arrives at b_modificaClick, which returns when
    // there is no row.
    connect(DBGrid2, &DBGrid::DblClick, this, guarded(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick));
    connect(atalho(DBGrid1, QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QAction::triggered, this,
            guarded(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick));
    connect(atalho(DBGrid2, QKeySequence(Qt::Key_Insert)), &QAction::triggered, this,
            guarded(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick));
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(atalho(DBGrid2, QKeySequence(tecla)), &QAction::triggered, this,
                guarded(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick));
    connect(atalho(DBGrid2, QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QAction::triggered, this,
            guarded(this, &TF_Recebimento_Titulo_Conversao::b_excluiClick));
}

void TF_Recebimento_Titulo_Conversao::FormShow()
{
    TFilter::FormShow();
    Query& w = *m_janela.Q_Recebimento_Titulo;
    // The customer in the heading is that of the current work row; with no rows the heading stays
    // empty.
    if (w.Active() && !w.IsEmpty()) {
        const QVariant cliente = w.FieldByName(u"CODIGO_CLIENTE"_s).Value();
        lbCliente->setText(cliente.toString() + u" - "_s
                           + BuscaValor(u"korva_fin.cliente"_s, u"razao_social"_s, u"codigo_cliente"_s, QString(), cliente)
                                 .toString());
    }
    // Called for the labels they refresh; the returned sums are not needed here.
    TotalOrigens();
    Total_Titulo();
}

// Closing and reopening runs the sum again, so each call reflects the table at that moment. The
// result feeds the label, the value proposed for a new title and the comparison in B_OKClick. With
// no work rows SUM gives null, not zero.
double TF_Recebimento_Titulo_Conversao::TotalOrigens()
{
    Q_Total->Close();
    Q_Total->Open();
    const double total = Q_Total->FieldByName(u"VALOR"_s).AsFloat();
    lbTotal->setText(DisplayFormat::formatFloat(u",0.00"_s, total));
    return total;
}

// Adds up the rows in memory, so destinations posted but not yet applied count as well. A dataset
// that has not been opened gives 0 and the label shows 0,00.
double TF_Recebimento_Titulo_Conversao::Total_Titulo()
{
    double total = 0;
    Query& d = *Q_Titulo_Destino;
    if (d.Active()) {
        const auto marca = d.GetBookmark();
        d.DisableControls();
        for (d.First(); !d.Eof(); d.Next())
            total += d.FieldByName(u"VALOR"_s).AsFloat();
        // An empty dataset has no row to go back to, hence the validity test.
        if (d.BookmarkValid(marca))
            d.GotoBookmark(marca);
        d.EnableControls();
    }
    lbTotalTitulo->setText(DisplayFormat::formatFloat(u",0.00"_s, total));
    return total;
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty())
        return;
    if (MessageDlg(s("Deseja excluir registro?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    try {
        // The delete is applied inside the transaction, and the cache is cleared just after grava
        // has returned. A failure takes the other path: CancelUpdates brings the row back on
        // screen, matching the table, and the error goes on to the caller.
        grava(s("a exclusão da origem da conversão"), [&w] {
            w.Delete();
            w.ApplyUpdates();
        });
        w.CommitUpdates();
    } catch (...) {
        w.CancelUpdates();
        throw;
    }
    // Must follow the applied delete, because the total is read from the table.
    TotalOrigens();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick()
{
    F_Recebimento_Titulo_Conversao_Detalhe->NovoRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (Q_Titulo_Destino->IsEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->AlteraRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (Q_Titulo_Destino->IsEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->ExcluiRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

// Fills a new destination from the current origin row, so the user mostly has to confirm it. Codes
// are put in first and their names looked up at the end, since the lookups read the codes back
// from the new row.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert()
{
    Query& d = *Q_Titulo_Destino;
    Query& w = *m_janela.Q_Recebimento_Titulo;
    const auto poe = [&d](const char* campo, const QVariant& v) { d.FieldByName(QLatin1String(campo)).setValue(v); };
    const auto origem = [&w](const char* campo) { return w.FieldByName(QLatin1String(campo)).Value(); };
    // The number is drawn from the sequence at insertion, so an insert that is cancelled leaves a
    // gap. It serves as the key and as the proposed title number.
    const qint64 chave = qint64(ProximaSequencia(u"korva_fin.sq_titulo_receber"_s));
    poe("SEQUENCIAL_TITULO_RECEBER", chave);
    poe("NUMERO_TITULO", QString::number(chave));
    // With no origin row the companies, customer, account and issue date stay empty for the user
    // to fill.
    if (w.Active() && !w.IsEmpty()) {
        // The three company columns start with the same value, the origin's CODIGO_EMPRESA, even
        // where the origin has others.
        for (const char* campo : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
            poe(campo, origem("CODIGO_EMPRESA"));
        for (const char* campo : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE",
                                  "ID_ESPECIE_COBRANCA"})
            poe(campo, origem(campo));
        poe("DATA_EMISSAO", origem("DATA"));
    }
    poe("ORIGEM", u"D"_s);
    // Zero instead of null, so these amounts are defined in later arithmetic.
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        poe(campo, 0);
    // The our-number column is numeric here: a new note has none until a boleto is issued.
    poe("NUMERO_TITULO_BANCO", QVariant());
    // NPR is proposed just when the species table has it; otherwise the species stays blank. The
    // code alone is set here, and its key is looked up when the row is posted.
    Query npr(&DataBase());
    npr.SQL.setText(u"SELECT /*PRG# 8003*/ descricao FROM korva_fin.especie_titulo\n WHERE codigo_especie = 'NPR' "_s);
    npr.Open();
    if (!npr.IsEmpty()) {
        poe("CODIGO_ESPECIE", u"NPR"_s);
        poe("DESCRICAO_ESPECIE_TITULO", npr.Fields(0).Value());
    }
    // Destinations that already reach or pass the origins propose 0 and not a negative value:
    // 500,00 of origins against 600,00 of destinations gives -100,00, hence 0.
    poe("VALOR", valor_novo_titulo > 0 ? valor_novo_titulo : 0.0);
    // The names of the codes taken from the origin, as the detail window's exits would show them.
    const auto nome = [&](const char* campo, const QString& tabela, const QString& coluna, const QString& chaveTabela,
                          const char* codigo) {
        // A null code is not looked up, and its name stays empty.
        const QVariant v = d.FieldByName(QLatin1String(codigo)).Value();
        if (!v.isNull())
            poe(campo, BuscaValor(tabela, coluna, chaveTabela, QString(), v));
    };
    nome("RAZAO_SOCIAL_EMPRESA_ORIGEM", u"korva_fis.empresa"_s, u"razao_social"_s, u"codigo_empresa"_s,
         "CODIGO_EMPRESA_LOCAL");
    nome("RAZAO_SOCIAL_CLIENTE", u"korva_fin.cliente"_s, u"razao_social"_s, u"codigo_cliente"_s, "CODIGO_CLIENTE");
    // Cut to 40 characters like the same column in kTituloDestino.
    nome("RAZAO_SOCIAL_REPRESENTANTE", u"korva_fin.representante"_s, u"substr(razao_social, 1, 40)"_s,
         u"codigo_representante"_s, "CODIGO_REPRESENTANTE");
    nome("DESCRICAO_EMPENHO", u"korva_ger.empenho"_s, u"descricao"_s, u"codigo_empenho"_s, "CODIGO_EMPENHO");
    nome("DESCRICAO_INDICE", u"korva_fin.indice"_s, u"descricao"_s, u"codigo_indice"_s, "CODIGO_INDICE");
    nome("DESCRICAO_ESPECIE_COBRANCA", u"korva_fin.especie_cobranca"_s, u"descricao"_s, u"id_especie_cobranca"_s,
         "ID_ESPECIE_COBRANCA");
}

// Runs before each post, for new and changed rows alike: it completes the species key and refuses
// an account that may not be used. Abort raises an exception, so the post does not take place.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost()
{
    Query& d = *Q_Titulo_Destino;
    // The user works with the code while the table stores the key, so the key is looked up afresh
    // at each post and follows a changed code.
    d.FieldByName(u"SEQUENCIAL_ESPECIE_TITULO"_s)
        .setValue(BuscaValor(u"KORVA_FIN.ESPECIE_TITULO"_s, u"SEQUENCIAL_ESPECIE_TITULO"_s, u"CODIGO_ESPECIE"_s,
                             QString(), d.FieldByName(u"CODIGO_ESPECIE"_s).Value()));
    const bool unificado = F_Recebimento_Titulo_Conversao_Detalhe->plano_contas_unificado == 1;
    const QVariant empenho = d.FieldByName(u"CODIGO_EMPENHO"_s).Value();
    // The account's group must be of type R or I. An empty account is refused here too: comparing
    // with null matches no row, so the query comes back empty.
    Query grupo(&DataBase());
    grupo.SQL.setText(u"select /*PRG# 8003*/ g.tipo from korva_ger.empenho e, korva_ger.grupo_empenho g\n"
                      " where g.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                      "   and e.codigo_empenho = :codigo_empenho\n"
                      "   and g.tipo in ('R','I') "_s);
    grupo.ParamByName(u"codigo_empenho"_s).setValue(empenho);
    grupo.Open();
    if (grupo.IsEmpty()) {
        MessageDlg(unificado ? s("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                             : s("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                                 "Operacionais' !"),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // With the unified chart of accounts the account must pass a second, stricter test, made
    // against the accounting table.
    if (unificado && !empenho.isNull()) {
        Query conta(&DataBase());
        // Counts the matching accounts: the account is active and marked as financial, an
        // accounting account has the same code, and that one has no children. It must belong to
        // the title's company or to a company that has it as a branch. Zero means it cannot be
        // used.
        conta.SQL.setText(u"select /*PRG# 8003*/ count(*) from korva_ger.empenho e, korva_fis.conta_contabil c\n"
                          " where e.codigo_empenho = :codigo_empenho and e.ativo = 1 and e.tipo_empenho_financeiro = 1\n"
                          "   and c.conta = e.codigo_empenho\n"
                          "   and (c.codigo_empresa = :codigo_empresa or c.codigo_empresa in (select f.codigo_empresa "
                          "from korva_fis.filial f where f.codigo_empresa_filial = :codigo_empresa))\n"
                          "   and korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0"_s);
        conta.ParamByName(u"codigo_empenho"_s).setValue(empenho);
        conta.ParamByName(u"codigo_empresa"_s).setValue(d.FieldByName(u"CODIGO_EMPRESA"_s).Value());
        conta.Open();
        if (conta.Fields(0).AsInteger() == 0) {
            MessageDlg(s("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                         "necessário configurá-la no cadastro de Plano de Contas! "),
                       DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
    }
}

// Records the conversion: one header, then one item per origin and one per destination, all inside
// a single grava so that a failure leaves none of them. The destination titles themselves are not
// written here, just referred to by key.
void TF_Recebimento_Titulo_Conversao::B_OKClick()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    Query& d = *Q_Titulo_Destino;
    const bool semOrigens = !w.Active() || w.IsEmpty();
    // Both sides have to be empty for this message. When one side alone is empty, the comparison
    // of totals below stops the conversion, unless the other side adds up to zero.
    if (d.IsEmpty() && semOrigens) {
        MessageDlg(s("Dados inválidos ! Processo Cancelado."), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // Compared at the cent, as the totals show.
    const QString origens = DisplayFormat::formatFloat(u",##0.00"_s, TotalOrigens());
    const QString destinos = DisplayFormat::formatFloat(u",##0.00"_s, Total_Titulo());
    // The texts are compared because binary sums rarely match exactly: 0,10 + 0,20 gives
    // 0,30000000000000004, which differs from 0,30 as a number but reads the same.
    if (origens != destinos) {
        MessageDlg(s("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\nProcessamento "
                     "Cancelado."),
                   DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    Database& db = DataBase();
    try {
        grava(s("a conversão do(s) título(s) %1").arg(m_janela.TitulosDaBaixa()), [&] {
            const qint64 conversao = qint64(ProximaSequencia(u"korva_fin.sq_conversao_titulo_receber"_s));
            Query cabecalho(&db);
            cabecalho.SQL.setText(s(kConversaoInsert));
            cabecalho.ParamByName(u"sequencial_conversao"_s).setValue(conversao);
            // The date and the customer of the header are those of the work row that is current at
            // this point, before the loop below moves the cursor.
            cabecalho.ParamByName(u"data"_s).setAsDate(w.FieldByName(u"DATA"_s).AsDateTime().date());
            cabecalho.ParamByName(u"codigo_cliente"_s).setValue(w.FieldByName(u"CODIGO_CLIENTE"_s).Value());
            cabecalho.ExecSQL();
            Query item(&db);
            item.SQL.setText(s(kItemOrigem));
            const auto marca = w.GetBookmark();
            w.DisableControls();
            for (w.First(); !w.Eof(); w.Next()) {
                item.ParamByName(u"sequencial_conversao"_s).setValue(conversao);
                item.ParamByName(u"sequencial_titulo_origem"_s).setValue(w.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
                item.ExecSQL();
            }
            if (w.BookmarkValid(marca))
                w.GotoBookmark(marca);
            w.EnableControls();
            // The same query object goes on with the destination statement; both of its parameters
            // are set for each row.
            item.SQL.setText(s(kItemDestino));
            d.DisableControls();
            for (d.First(); !d.Eof(); d.Next()) {
                item.ParamByName(u"sequencial_conversao"_s).setValue(conversao);
                item.ParamByName(u"sequencial_titulo_destino"_s).setValue(d.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
                item.ExecSQL();
            }
            d.EnableControls();
        });
    } catch (...) {
        // An exception inside a loop skips the enabling that follows it, and the grids would stay
        // frozen while the window remains open.
        w.EnableControls();
        d.EnableControls();
        throw;
    }
    // Set once the write has succeeded and before the base class ends the dialog; otherwise
    // closeEvent would delete the titles just linked.
    m_convertido = true;
    // The open titles are searched again as the receipts window searched them.
    m_janela.Reativa_Sql();
    TFilter::B_OKClick();
}

// Undoes the dialog's work: it ends an open transaction, empties the work dataset and deletes the
// destinations from the table. Shared by "&Cancela" and by closing the window.
void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao()
{
    // The goods return's transaction holds the return's earlier receipts: only this dialog's own
    // titles are taken out below.
    Database& db = DataBase();
    if (!m_janela.devolucao && db.InTransaction())
        db.Rollback();
    // The work rows stay in the table until the next receipt empties it; only the dataset forgets them.
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (w.Active()) {
        w.DisableControls();
        while (!w.IsEmpty()) {
            w.First();
            w.Delete();
        }
        // CommitUpdates without ApplyUpdates before it drops the pending deletions instead of
        // sending them.
        w.CommitUpdates();
        w.EnableControls();
    }
    Query& d = *Q_Titulo_Destino;
    // If no destination dataset was opened, there is no title to take out.
    if (!d.Active())
        return;
    try {
        // The deletions are cached one by one and sent together by ApplyUpdates inside the
        // transaction. On failure CancelUpdates puts the rows back in the grid, and the rethrown
        // error lets the caller keep the window open.
        grava(s("a exclusão dos títulos gerados na conversão"), [&d] {
            while (!d.IsEmpty()) {
                d.First();
                d.Delete();
            }
            d.ApplyUpdates();
        });
        d.CommitUpdates();
    } catch (...) {
        d.CancelUpdates();
        throw;
    }
    Total_Titulo();
}

// Runs escrita as one unit that is kept whole or undone whole. oQue describes the operation and is
// handed on in goods-return mode alone. Callers clear their dataset caches after this returns, not
// inside escrita, since a rollback would come too late for a cleared cache.
void TF_Recebimento_Titulo_Conversao::grava(const QString& oQue, const std::function<void()>& escrita)
{
    // In goods-return mode a savepoint of the return's transaction, which this dialog neither commits
    // nor rolls back; otherwise a transaction of its own.
    if (m_janela.devolucao) {
        m_janela.UnidadeDevolucao(oQue, escrita);
        return;
    }
    Database& db = DataBase();
    // A transaction that is already open is joined, not nested: the Commit below then ends it
    // along with whatever else it holds.
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        escrita();
        db.Commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, so the rollback is made just
        // when one is still open.
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
}

// The flag is set after the undo has succeeded, so closeEvent does not repeat it. If the undo
// throws, the flag stays false and the dialog is not closed from here.
void TF_Recebimento_Titulo_Conversao::B_CancelaClick()
{
    Cancelar_Operacao();
    m_convertido = true;
    TFilter::B_CancelaClick();
}

void TF_Recebimento_Titulo_Conversao::closeEvent(QCloseEvent* event)
{
    // Leaving without "&OK" undoes as "&Cancela" does: saved destinations tied to nothing would
    // leave the debt owed twice.
    if (!m_convertido) {
        // The error is shown here because an exception must not pass through Qt's event handling.
        // Ignoring the event keeps the window open, so the user can try again while the
        // destinations still exist.
        try {
            Cancelar_Operacao();
        } catch (...) {
            handleApplicationException(std::current_exception());
            event->ignore();
            return;
        }
        // The flag also covers this case: it means the work is settled, whether converted or
        // undone.
        m_convertido = true;
    }
    TFilter::closeEvent(event);
}

void TF_Recebimento_Titulo_Conversao::b_imprimeClick()
{
    Query& d = *Q_Titulo_Destino;
    if (d.IsEmpty())
        return;
    // Prints the note of the grid's current row, passed as a list of one key; the other
    // destinations are printed by selecting them in turn.
    ImprimeNotasPromissorias(this, {d.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger()});
}
