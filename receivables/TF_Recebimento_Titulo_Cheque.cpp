/*
 * Settles titles with cheques: a window lists the titles' work rows and the cheques received, and
 * a dialog edits one cheque at a time. Both work on the two datasets owned by the receipts window,
 * so a change made in the dialog shows in the grids without copying. The account box sets the key
 * that the receipts window asks for through a callback when a cheque is stored. OK compares the
 * two totals in cents, then inserts one receipt per work row and links it to every cheque. Cancel
 * removes the work rows and the cheques instead.
 */
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/shell/Workstation.h"
#include "framework/text/TextFilters.h"
#include "host/LibraryGlobals.h"
#include "payments/LeitorCheque.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "platform/core/Centavos.h"
#include "receivables/ControlesRecebimento.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Captions and messages are narrow literals with accented letters, so they are decoded as UTF-8
// here. The SQL constants below go through it too.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

using ControlesRecebimento::linha;
using ControlesRecebimento::pesquisa;
using ControlesRecebimento::rotulo;

// Walks every row and returns to the one that was current, so a caller can take a total in the
// middle of an edit screen. The result is a plain binary sum: good for display, or for Centavos to
// round, but not for an equality test. A closed dataset counts as 0.
double soma(Query& q, const char* campo)
{
    double total = 0;
    if (!q.Active())
        return 0;
    const auto marca = q.GetBookmark();
    // Without this the bound grid and boxes would follow the cursor through the whole loop.
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        total += q.FieldByName(QLatin1String(campo)).AsFloat();
    // The row is restored only while its bookmark still holds; otherwise the cursor stays where
    // the loop ended.
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
    return total;
}

// Same walk as soma, but the amounts are kept apart so that MesmoTotalCentavos can round each one
// before adding. The dataset must already be open, as there is no test for it here.
QList<double> valores(Query& q, const char* campo)
{
    QList<double> r;
    const auto marca = q.GetBookmark();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QLatin1String(campo)).AsFloat();
    if (q.BookmarkValid(marca))
        q.GotoBookmark(marca);
    q.EnableControls();
    return r;
}

// Parameters carry the names of their columns, which are also the field names of the work row, so
// grava can bind them in a loop over names. The key is a parameter and not a NEXTVAL in the
// statement because the cheque links need the same value.
constexpr auto kSqlReceberCheque = R"(INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,
  SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
  DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, MOEDA_RECEBIMENTO, VALOR_COTACAO)
VALUES (:ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO,
  :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,
  :CONTA_DESCONTO2, :MOEDA_RECEBIMENTO, :VALOR_COTACAO))";
// The link draws its own key inside the statement, since nothing afterwards has to refer to it.
constexpr auto kSqlLink = R"(INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE,
  ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)
VALUES (KORVA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_CHEQUE_PRE))";

} // namespace

bool MesmoTotalCentavos(const QList<double>& a, const QList<double>& b)
{
    // Each amount as the decimal it shows with up to six places, summed exactly, then half up.
    const auto centavos = [](const QList<double>& v) {
        // Integer millionths add without error. A qint64 has room for totals of about 9.2 trillion
        // currency units.
        qint64 micro = 0;
        for (double x : v)
            micro += std::llround(x * 1e6);
        // Rounding happens once, on the total: three amounts of 0.004 make 12000 millionths and
        // give 1 cent, though each alone would give 0. Integer division cuts toward zero, so a
        // negative total is mirrored first; 0.005 gives 1 and -0.005 gives -1.
        return micro >= 0 ? (micro + 5000) / 10000 : -((-micro + 5000) / 10000);
    };
    return centavos(a) == centavos(b);
}

// ---- the cheque dialog ----

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo& janela,
                                                                           TF_Recebimento_Titulo_Cheque& cheque,
                                                                           QWidget* parent)
    : TF_DetailGrid2(parent), m_janela(janela), m_cheque(cheque)
{
    setObjectName(u"F_Recebimento_Titulo_Cheque_Detalhe"_s);
    // Read once, at construction: the receipts window must already be in goods-return mode when
    // this dialog is created, or the dialog will not know it is inside the return's transaction.
    DentroDaTransacao = janela.devolucao;
    CreateControls();
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() = default;

// Creates the boxes, lays them out and connects them, in that order. The boxes are bound to the
// receipts window's cheque source, so they edit the same row that is current in the cheque grid.
void TF_Recebimento_Titulo_Cheque_Detalhe::CreateControls()
{
    setCaption(s("Detalhe Recebimento Cheque"));
    resize(640, 420);
    DataSource* ds = m_janela.DS_Cheque_Pre;
    B_Porta = addToolButton(ToolBar1, FormGeneration::Second, s("Configurar"), s("Configura o leitor de cheques"), 80);
    ToolBar1->arrange();
    // Has to exist before the controls are grouped and laid out below, as its lamp is part of
    // both.
    Leitor = new LeitorCheque(this);
    DBEdit1 = novoDBEdit(ds, "CODIGO_BANCO", 50);
    b_banco = pesquisa();
    DBText_Banco = novoDBText(ds, "BANCO", 220);
    DBEdit7 = novoDBEdit(ds, "CODIGO_AGENCIA", 60);
    DBEdit2 = novoDBEdit(ds, "NUMERO_CONTA", 110);
    DBEdit3 = novoDBEdit(ds, "NUMERO_CHEQUE", 90);
    DBEdit9 = novoDBEdit(ds, "VALOR", 110);
    DBEdit5 = novoDBEdit(ds, "PORTADOR", 260);
    DBEdit12 = novoDBEdit(ds, "CODIGO_ESPECIE", 60);
    B_Especie = pesquisa();
    DBText_Especie = novoDBText(ds, "DESCRICAO_ESPECIE", 200);
    DBEdit4 = novoDBEdit(ds, "CODIGO_BARRA", 280);
    B_CodigoBarra = new SpeedButton(s("Código Barra"));
    B_CodigoBarra->setFixedSize(100, 22);
    DBDateEdit1 = novoDBDateEdit(ds, "VENCIMENTO_ORIGINAL");
    DBDateEdit2 = novoDBDateEdit(ds, "VENCIMENTO");
    DBText_Cliente = novoDBText(ds, "CODIGO_CLIENTE", 70);
    // Not bound to a field: DetailShow fills it with the client's name, and saving or starting a
    // new row clears it.
    Label11 = rotulo(QString(), 260);
    Label_Empenho = rotulo(s("Empenho"));
    DBText_Empenho = novoDBText(ds, "CODIGO_EMPENHO", 70);
    DBText_DescricaoEmpenho = novoDBText(ds, "EMPENHO", 240);
    // Groups the controls that the shared cheque reader routines show, hide or lock. It takes the
    // pointers as they are now, so it must stay below the creation of all of them.
    m_controlesLeitor = {.doLeitor = {B_Porta, Leitor->ComLed1}, .lidos = {DBEdit1, DBEdit7, DBEdit2, DBEdit3},
                         .pesquisaBanco = b_banco, .codigoBarra = DBEdit4, .botaoCodigoBarra = B_CodigoBarra};
    for (DBText* t : {DBText_Banco, DBText_Especie, DBText_Cliente, DBText_Empenho, DBText_DescricaoEmpenho})
        t->setFixedHeight(22);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    // The row number moves on with the second widget of each pair, so a label and its line share a
    // row. After the last pair it points to the empty row below, which takes the stretch and keeps
    // the form at the top.
    int r = 0;
    g->addWidget(rotulo(s("Cliente")), r, 0);
    g->addWidget(linha({DBText_Cliente, Label11}), r++, 1);
    g->addWidget(Label_Empenho, r, 0);
    g->addWidget(linha({DBText_Empenho, DBText_DescricaoEmpenho}), r++, 1);
    g->addWidget(rotulo(s("Código Barra")), r, 0);
    g->addWidget(linha({DBEdit4, B_CodigoBarra, Leitor->ComLed1}), r++, 1);
    g->addWidget(rotulo(s("Banco")), r, 0);
    g->addWidget(linha({DBEdit1, b_banco, DBText_Banco}), r++, 1);
    g->addWidget(rotulo(s("Agência")), r, 0);
    g->addWidget(linha({DBEdit7, rotulo(s("Conta")), DBEdit2, rotulo(s("Cheque")), DBEdit3}), r++, 1);
    g->addWidget(rotulo(s("Valor")), r, 0);
    g->addWidget(linha({DBEdit9}), r++, 1);
    g->addWidget(rotulo(s("Vencimento Original")), r, 0);
    g->addWidget(linha({DBDateEdit1, rotulo(s("Vencimento")), DBDateEdit2}), r++, 1);
    g->addWidget(rotulo(s("Portador")), r, 0);
    g->addWidget(linha({DBEdit5}), r++, 1);
    g->addWidget(rotulo(s("Espécie")), r, 0);
    g->addWidget(linha({DBEdit12, B_Especie, DBText_Especie}), r++, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(Leitor, &LeitorCheque::Pacote, this, guarded([this](const QString& p) { ComDataPacket1Packet(p); }));
    connect(B_Porta, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick));
    connect(B_CodigoBarra, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick));
    connect(b_banco, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick));
    connect(B_Especie, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick));
    // Leaving a box matters only while the dialog is on screen and the row can be written; the
    // signal can also come when focus is lost as the dialog closes. UpdateRecord goes first
    // because the handlers read the field, not the text in the box.
    const auto saida = [this](DBEdit* e, void (TF_Recebimento_Titulo_Cheque_Detalhe::*m)()) {
        connect(e, &QLineEdit::editingFinished, this, guarded([this, e, m] {
                    if (isVisible() && editando()) {
                        e->UpdateRecord();
                        (this->*m)();
                    }
                }));
    };
    saida(DBEdit4, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit);
    saida(DBEdit1, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit);
    saida(DBEdit12, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit);
    // The date handlers call UpdateRecord themselves, so these connections only test visibility
    // and state.
    for (auto [d, m] : {std::pair{DBDateEdit1, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit},
                        std::pair{DBDateEdit2, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit}})
        connect(d, &QLineEdit::editingFinished, this, guarded([this, m] {
                    if (isVisible() && editando())
                        (this->*m)();
                }));
    AtalhoPesquisaF3(DBEdit1, b_banco);
    AtalhoPesquisaF3(DBEdit12, B_Especie);
}

// Fields may be assigned only in these two states. The table itself may still be unset, hence the
// first test.
bool TF_Recebimento_Titulo_Cheque_Detalhe::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Prepares the dialog for the current row. A new cheque takes its client and account from the
// current title; then names are looked up, the rule on the number of cheques is applied and the
// reader controls are set. A changed cheque keeps its own client, account and amount.
void TF_Recebimento_Titulo_Cheque_Detalhe::DetailShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::DetailShow();
    Label_Empenho->setText(ValorConfig(u"PLANO_CONTAS_UNIFICADO"_s).toInt() != 0 ? s("Conta Contábil") : s("Empenho"));
    Query& c = *m_janela.Q_Cheque_Pre;
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (m_cheque.operacao == u"N" && editando()) {
        c.FieldByName(u"CODIGO_CLIENTE"_s).setValue(w.FieldByName(u"CODIGO_CLIENTE"_s).Value());
        c.FieldByName(u"CODIGO_EMPENHO"_s).setValue(w.FieldByName(u"CODIGO_EMPENHO"_s).Value());
        c.FieldByName(u"NUMERO_COBRANCA"_s).setValue(0);
        // The flag is set by SpeedButton1Click when the list is empty: the first cheque is
        // proposed at the net total of all titles, so rows of 10.10 and 20.20 propose 30.30. When
        // cheques are already listed, the amount is left for the clerk.
        if (mostra_valor)
            // In cents: never a binary sum's 30,299999999999997 as the cheque's amount.
            c.FieldByName(u"VALOR"_s).setAsFloat(Centavos(soma(w, "VALOR_LIQUIDO")));
    }
    // The description is a field of the row, so it can be looked up into it only while the row is
    // being edited.
    if (editando()) {
        c.FieldByName(u"EMPENHO"_s).setValue(BuscaValor(u"KORVA_GER.EMPENHO"_s, u"descricao"_s, u"codigo_empenho"_s, QString(),
                                                        c.FieldByName(u"CODIGO_EMPENHO"_s).Value()));
    }
    Label11->setText(BuscaValor(u"KORVA_FIN.CLIENTE"_s, u"razao_social"_s, u"codigo_cliente"_s, QString(),
                                c.FieldByName(u"CODIGO_CLIENTE"_s).Value())
                         .toString());
    // Several titles are paid by one cheque: a second one is not even started.
    if (w.RecordCount() < 2 || m_janela.v_total_cheques_inserido == 0) {
        // A single title may be split over several cheques, and several titles may still receive
        // their first one. With three titles and one cheque counted, neither applies and one of
        // the branches below is taken.
        m_cheque.SpeedButton1->setEnabled(true);
        B_Novo->setEnabled(true);
    } else if (MainTable && MainTable->State() == dsInsert) {
        // The row was already being inserted when the dialog opened, so both the insert and its
        // pending change are dropped before leaving.
        MainTable->Cancel();
        MainTable->CancelUpdates();
        m_cheque.SpeedButton1->setEnabled(false);
        // The close is queued to run after this show handler has returned, rather than closing a
        // window that is still being shown.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    } else {
        // Changing the existing cheque is still allowed here; only starting another one from
        // inside the dialog is not.
        B_Novo->setEnabled(false);
    }
    utiliza_leitor_cheque = ValorConfig(u"UTILIZA_LEITOR_CHEQUE"_s).toInt();
    // The reader is set up inside the callback, before its type is returned, so Tipo_Leitor holds
    // the type for the current company.
    MostraLeitorCheque(m_controlesLeitor, utiliza_leitor_cheque == 1, [this] {
        ConfiguraLeitor();
        return Tipo_Leitor;
    });
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor()
{
    Leitor->ConfiguraLeitor(EmpresaAtual());
    Tipo_Leitor = Leitor->TipoLeitor();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick()
{
    Leitor->B_PortaClick();
}

// Common path for a packet from the device and for a code line typed by hand, which DBEdit4Exit
// passes on. The callback lets the reading routine refresh the bank name once the bank code is in
// the row.
void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& pacote)
{
    LeituraCmc7(MainTable, pacote, [this] { DBEdit1Exit(); }, DBDateEdit1);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick()
{
    AbreCodigoBarra(m_controlesLeitor);
}

// Handles the typed code line: reads it into the cheque's fields when a reader is in use, checks
// it on a new cheque, and then closes the code box.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit()
{
    // Reading the line moves the focus on, which would leave the box a second time.
    if (m_saindoCodigo)
        return;
    m_saindoCodigo = true;
    // The flag is reset on every way out, also when reading or checking throws; otherwise the box
    // would ignore later exits.
    const auto fim = qScopeGuard([this] { m_saindoCodigo = false; });
    Query& c = *MainTable;
    const QString linha = c.FieldByName(u"CODIGO_BARRA"_s).AsString();
    // A locked or empty box has no line to interpret, and without a reader configured the code is
    // kept only as text.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly() && !linha.isEmpty())
        ComDataPacket1Packet(linha);
    // The field is read again and not taken from the local above, as the reading may have
    // rewritten it. A cheque that is only being changed skips this check.
    if (c.State() == dsInsert)
        ConfereCodigoBarra(c.FieldByName(u"CODIGO_BARRA"_s).AsString(), DBEdit4);
    FechaCodigoBarra(m_controlesLeitor);
}

// Stores the bank's name in the row beside its code. Besides the box exit, the bank search and the
// code reading call it, as a value set by program does not trigger the exit signal. The row must
// be in edit or insert state.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit()
{
    Query& c = *MainTable;
    c.FieldByName(u"BANCO"_s).setValue(BuscaValor(u"KORVA_FIN.BANCO"_s, u"nome"_s, u"codigo_banco"_s, QString(),
                                                  c.FieldByName(u"CODIGO_BANCO"_s).Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(
        this, u"SELECT nome \"Banco\", codigo_banco \"Código\" FROM korva_fin.banco WHERE UPPER(nome) LIKE :WordSearch ORDER BY 1"_s,
        true, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    // The button also works while the row is only being viewed, so it is put into edit state
    // before the code is assigned. A search left without a choice returns above and does not touch
    // the row.
    if (!editando())
        MainTable->Edit();
    MainTable->FieldByName(u"CODIGO_BANCO"_s).setValue(escolhido);
    DBEdit1Exit();
    DBEdit1->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(
        this, u"SELECT descricao \"Descrição\", codigo_especie \"Código\" FROM korva_fin.especie_titulo ORDER BY 1"_s, false, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    // As in the bank search, the row must accept writes before the code is set and its description
    // looked up by the explicit call below.
    if (!editando())
        MainTable->Edit();
    MainTable->FieldByName(u"CODIGO_ESPECIE"_s).setValue(escolhido);
    DBEdit12Exit();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit()
{
    Query& c = *MainTable;
    c.FieldByName(u"DESCRICAO_ESPECIE"_s)
        .setValue(BuscaValor(u"KORVA_FIN.ESPECIE_TITULO"_s, u"Descricao"_s, u"Codigo_Especie"_s, QString(),
                             c.FieldByName(u"CODIGO_ESPECIE"_s).Value()));
}

// The original due date is checked only on a new cheque, so one already stored can be opened and
// changed after its date has passed. An accepted date is copied to the current due date, replacing
// what was there.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit()
{
    Query& c = *MainTable;
    if (c.State() != dsInsert)
        return;
    DBDateEdit1->UpdateRecord();
    const Field& f = c.FieldByName(u"VENCIMENTO_ORIGINAL"_s);
    // Only the day counts: on the 10th, the 9th is refused and the 10th is accepted at any hour.
    // An empty date passes.
    if (!f.IsNull() && f.AsDateTime().date() < localClock().now().date()) {
        MessageDlg(s("Data de vencimento não pode ser menor que a data atual!"), DialogKind::Error, {DialogButton::Ok});
        DBDateEdit1->setFocus();
        // Leaves the handler here, so a refused date is not copied to VENCIMENTO.
        Abort();
    }
    c.FieldByName(u"VENCIMENTO"_s).setValue(f.Value());
}

// Unlike the original date, this one is tested on changed cheques as well as on new ones.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit()
{
    DBDateEdit2->UpdateRecord();
    const Field& f = MainTable->FieldByName(u"VENCIMENTO"_s);
    if (!f.IsNull() && f.AsDateTime().date() < localClock().now().date()) {
        MessageDlg(s("Data de vencimento não pode ser menor que a data atual!"), DialogKind::Error, {DialogButton::Ok});
        DBDateEdit2->setFocus();
    }
}

// The label is cleared after the base has saved, so if saving throws, the client's name stays on
// screen with the row.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick()
{
    TF_DetailGrid2::B_GravaClick();
    Label11->clear();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    Label11->clear();
    // New can be pressed in a dialog opened to change a cheque; without this the window would stay
    // at "A", and DetailShow would not give a new row its client and account.
    m_cheque.operacao = u"N"_s;
}

// ---- the cheque window ----

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    setObjectName(u"F_Recebimento_Titulo_Cheque"_s);
    // With no close button on the title bar, the clerk leaves through the window's own buttons,
    // where Cancel also takes out the cheques typed so far.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    Q_Total = std::make_unique<Query>(&DataBase());
    // The database adds up the rows as stored in the work table, so this total does not follow the
    // grid by itself; reabreTotal refreshes it.
    Q_Total->SQL.setText(u"SELECT SUM(VALOR_LIQUIDO) VALOR_LIQUIDO FROM WORK_RECEBIMENTO"_s);
    // The field can be reached once the query is open, so the format is applied again at each
    // opening.
    Q_Total->AfterOpen = [this](DataSet&) { Q_Total->FieldByName(u"VALOR_LIQUIDO"_s).DisplayFormat = u",0.00"_s; };
    // Needed before CreateControls, which binds the total's text to it.
    DS_Total = new DataSource(Q_Total.get(), this);
    CreateControls();
    // The titles here are adjusted with the same dialog as in the bank receipt.
    F_Recebimento_Titulo_Banco_Detalhe = std::make_unique<TF_Recebimento_Titulo_Banco_Detalhe>(janela, this);
    F_Recebimento_Titulo_Cheque_Detalhe = std::make_unique<TF_Recebimento_Titulo_Cheque_Detalhe>(janela, *this, this);
    // Decided: a new cheque goes to the account the box validated, not to one found again by number.
    m_janela.ContaCheque = [this] { return m_conta; };
    // Lets the receipts window send the clerk back to the account box. Like the callback above, it
    // captures this window and is valid only while the window lives.
    m_janela.FocaContaCheque = [this] { Edit3->setFocus(); };
}

// Both callbacks point into this object, and the receipts window belongs to someone else and may
// live on. Cleared, they can be tested as empty instead of reaching a destroyed window.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque()
{
    m_janela.ContaCheque = nullptr;
    m_janela.FocaContaCheque = nullptr;
}

void TF_Recebimento_Titulo_Cheque::CreateControls()
{
    setCaption(s("Detalhes Recebimento"));
    resize(780, 600);
    const QString valor = u"##,###,##0.00"_s;

    auto* titulos = new QGroupBox(s("Títulos"));
    auto* t = new QGridLayout(titulos);
    DBGrid1 = new DBGrid(titulos);
    // Neither this grid nor the cheque grid is edited in place: changes go through the dialogs,
    // after which the handlers refresh totals and buttons.
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumns({
        {.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60},
        {.field = u"NUMERO_TITULO"_s, .caption = s("Título"), .width = 130},
        {.field = u"VALOR_BRUTO"_s, .caption = s("Valor"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"ACRESCIMOS"_s, .caption = s("Acréscimos"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"DESCONTOS"_s, .caption = s("Descontos"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"VALOR_LIQUIDO"_s, .caption = s("Líquido"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
    });
    DBGrid1->setDataSource(m_janela.DS_Recebimento_Titulo);
    b_modifica = new SpeedButton(s("Modifica"));
    b_exclui = new SpeedButton(s("Exclui"));
    DBText1 = new DBText;
    DBText1->setDataField(u"VALOR_LIQUIDO"_s);
    DBText1->setDataSource(DS_Total);
    DBText1->setMinimumWidth(120);
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* bt = new QVBoxLayout;
    for (SpeedButton* b : {b_modifica, b_exclui}) {
        b->setFixedSize(80, 24);
        bt->addWidget(b);
    }
    bt->addStretch(1);
    t->addWidget(DBGrid1, 0, 0);
    t->addLayout(bt, 0, 1);
    t->addWidget(linha({rotulo(s("Total Líquido")), DBText1}), 1, 0);
    ClientLayout()->addWidget(titulos, 1);

    auto* conta = new QWidget;
    auto* g = new QGridLayout(conta);
    g->setContentsMargins(10, 4, 10, 4);
    Edit3 = new QLineEdit;
    Edit3->setFixedWidth(110);
    b_conta = pesquisa();
    Label_NomeConta = rotulo(QString(), 240);
    Label_Banco = rotulo(QString(), 40);
    Label_NomeBanco = rotulo(QString(), 200);
    Label_Agencia = rotulo(QString(), 50);
    Label_NomeAgencia = rotulo(QString(), 200);
    g->addWidget(rotulo(s("Conta")), 0, 0);
    g->addWidget(linha({Edit3, b_conta, Label_NomeConta}), 0, 1);
    g->addWidget(rotulo(s("Banco")), 1, 0);
    g->addWidget(linha({Label_Banco, Label_NomeBanco, rotulo(s("Agência")), Label_Agencia, Label_NomeAgencia}), 1, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(conta);

    auto* cheques = new QGroupBox(s("Cheques"));
    auto* c = new QGridLayout(cheques);
    DBGrid2 = new DBGrid(cheques);
    DBGrid2->setReadOnly(true);
    DBGrid2->addColumns({
        {.field = u"CODIGO_BANCO"_s, .caption = s("Banco"), .width = 55},
        {.field = u"CODIGO_AGENCIA"_s, .caption = s("Agência"), .width = 65},
        {.field = u"NUMERO_CONTA"_s, .caption = s("Conta"), .width = 95},
        {.field = u"NUMERO_CHEQUE"_s, .caption = s("Cheque"), .width = 80},
        {.field = u"CLIENTE"_s, .caption = s("Sacado"), .width = 220},
        {.field = u"VALOR"_s, .caption = s("Valor"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
    });
    DBGrid2->setDataSource(m_janela.DS_Cheque_Pre);
    SpeedButton1 = new SpeedButton(s("Adiciona"));
    SpeedButton2 = new SpeedButton(s("Modifica"));
    SpeedButton3 = new SpeedButton(s("Exclui"));
    auto* bc = new QVBoxLayout;
    for (SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        b->setFixedSize(80, 24);
        bc->addWidget(b);
    }
    bc->addStretch(1);
    // A plain label, unlike the titles' total: each handler that changes the cheques has to call
    // Valor_Total_Cheque afterwards.
    lbTotalCheque = rotulo(u"0.00"_s, 120);
    lbTotalCheque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->addWidget(DBGrid2, 0, 0);
    c->addLayout(bc, 0, 1);
    c->addWidget(linha({rotulo(s("Total Cheques")), lbTotalCheque}), 1, 0);
    ClientLayout()->addWidget(cheques, 1);

    // Focus also leaves the box when the window goes away; the test keeps that from validating the
    // account and showing its message.
    connect(Edit3, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    Edit3Exit(true);
            }));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::b_contaClick));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::SpeedButton1Click));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click));
    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::SpeedButton3Click));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Cheque::b_excluiClick));
    // A double click calls the same handler as the Modify button, so conditions such as an empty
    // list are tested in the handlers.
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick));
    connect(DBGrid2, &DBGrid::DblClick, this, guarded(this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click));
    AtalhoPesquisaF3(Edit3, b_conta);
}

// The sum is computed when the query opens, so it has to be closed and opened after a work row
// changes or disappears.
void TF_Recebimento_Titulo_Cheque::reabreTotal()
{
    Q_Total->Close();
    Q_Total->Open();
}

// Sets the window up for a new receipt or an existing one, then loads the default account of the
// settlement type and fills both totals.
void TF_Recebimento_Titulo_Cheque::FormShow()
{
    TFilter::FormShow();
    const bool nova = operacao_cheque == u"N";
    // On an existing receipt the sets of cheques and titles are fixed: nothing can be added or
    // removed, while the Modify buttons stay available.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton3, b_exclui})
        w->setEnabled(nova);
    reabreTotal();
    const ContaTipoBaixa tipo = LeContaTipoBaixa(m_janela.Edit3->Value());
    Edit3->setText(tipo.numero);
    // Setting the text by program does not fire the exit signal, so the account is looked up by
    // hand. With false, an unknown default clears the names without a message. This also sets the
    // account key when the box is locked just below.
    Edit3Exit(false);
    Edit3->setReadOnly(!tipo.alteraConta);
    DefineCorFundo(Edit3, tipo.alteraConta ? kWindowColor : kBtnFaceColor);
    b_conta->setEnabled(tipo.alteraConta);
    Valor_Total_Cheque();
}

// Besides the labels, this updates m_conta, the key handed to the receipts window for new cheques;
// it becomes null when the number is unknown.
bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool usuario)
{
    return MostraContaRecebimento({Edit3, Label_NomeConta, Label_Banco, Label_NomeBanco, Label_Agencia, Label_NomeAgencia},
                                  m_janela.Edit3->Value(), m_janela.Local(), usuario, m_conta);
}

void TF_Recebimento_Titulo_Cheque::b_contaClick()
{
    const QVariant numero = PesquisaContaRecebimento(this, m_janela.Edit3->Value(), m_janela.Local(), true);
    if (numero.isNull())
        return;
    Edit3->setText(numero.toString());
    // The chosen number goes through the same validation as a typed one, which also fills the
    // labels and the key.
    Edit3Exit(true);
}

// Several titles may be paid by one cheque, or one title by several, but not several by several.
// One title with two cheques leaves the button on; three titles with one cheque turn it off;
// deleting two of those titles turns it on again.
void TF_Recebimento_Titulo_Cheque::RegraAdiciona()
{
    SpeedButton1->setEnabled(
        !(m_janela.Q_Recebimento_Titulo->RecordCount() > 1 && m_janela.Q_Cheque_Pre->RecordCount() >= 1));
}

// For display only: the binary sum is formatted to two places, while OK decides with
// MesmoTotalCentavos.
void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque()
{
    lbTotalCheque->setText(DisplayFormat::formatFloat(u",0.00"_s, soma(*m_janela.Q_Cheque_Pre, "VALOR")));
}

// The operation and the amount flag must be set before the dialog opens, because DetailShow reads
// both to fill the new row.
void TF_Recebimento_Titulo_Cheque::SpeedButton1Click()
{
    // Tested here too, so that the rule set by RegraAdiciona holds however this method is reached.
    if (!SpeedButton1->isEnabled())
        return;
    operacao = u"N"_s;
    F_Recebimento_Titulo_Cheque_Detalhe->mostra_valor = m_janela.Q_Cheque_Pre->IsEmpty();
    F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(*m_janela.Q_Cheque_Pre);
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click()
{
    if (m_janela.Q_Cheque_Pre->IsEmpty())
        return;
    // With "A", DetailShow leaves the cheque's client, account and amount as they are stored.
    operacao = u"A"_s;
    F_Recebimento_Titulo_Cheque_Detalhe->B_Novo->setEnabled(operacao_cheque == u"N");
    F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(*m_janela.Q_Cheque_Pre);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click()
{
    if (m_janela.Q_Cheque_Pre->IsEmpty() || !SpeedButton3->isEnabled())
        return;
    F_Recebimento_Titulo_Cheque_Detalhe->ExcluiRegistro(*m_janela.Q_Cheque_Pre);
    // Removing the only cheque of several titles makes room for another, so the rule is applied
    // again.
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick()
{
    if (m_janela.Q_Recebimento_Titulo->IsEmpty())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(*m_janela.Q_Recebimento_Titulo);
    // The adjustment may have changed the title's net. The cheques are not adapted to it; a
    // difference is caught when OK compares the totals.
    reabreTotal();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick()
{
    if (m_janela.Q_Recebimento_Titulo->IsEmpty() || !b_exclui->isEnabled())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(*m_janela.Q_Recebimento_Titulo);
    reabreTotal();
    // With one title fewer, the limit of one cheque may no longer apply.
    RegraAdiciona();
}

// Refuses unequal totals, writes the receipts, runs the receipts window's own execution and only
// then closes. In that order, an exception on the way leaves before the closing step.
void TF_Recebimento_Titulo_Cheque::B_OKClick()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    Query& c = *m_janela.Q_Cheque_Pre;
    // The sums are compared as they show, each amount as typed: never a binary double's rounding.
    if (!MesmoTotalCentavos(valores(w, "VALOR_LIQUIDO"), valores(c, "VALOR"))) {
        MessageDlg(s("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado."),
                   DialogKind::Warning, {DialogButton::Ok});
        // Nothing has been written at this point, and the window stays open for the clerk to
        // correct a title or a cheque.
        Abort();
    }
    // In goods-return mode the receipts and their cheque links are one unit inside the return's
    // transaction, which this window neither commits nor rolls back.
    const QString oQue = s("o recebimento em cheque do(s) título(s) %1").arg(m_janela.TitulosDaBaixa());
    // Both modes go through this call; grava itself finds out whether it needs a transaction of
    // its own.
    m_janela.UnidadeDevolucao(oQue, [this] { grava(); });
    m_janela.b_executaClick();
    TFilter::B_OKClick();
}

// Writes one receipt per title and one link per pair of receipt and cheque. One title with three
// cheques gives 1 receipt and 3 links; three titles with one cheque give 3 receipts and 3 links,
// all to that cheque.
void TF_Recebimento_Titulo_Cheque::grava()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    Query& c = *m_janela.Q_Cheque_Pre;
    Database& db = DataBase();
    // Only now, with everything the clerk decided at hand, is the write lock taken: each cheque was
    // saved on its own, and no transaction stays open while the dialog waits on the clerk. In
    // goods-return mode the return's savepoint holds the unit instead.
    std::optional<TransactionScope> transacao;
    // In goods-return mode the optional stays empty, and the test at the end uses that to skip the
    // commit.
    if (!m_janela.devolucao)
        transacao.emplace(db);
    // For an existing receipt no receipt or link is inserted again.
    if (operacao_cheque == u"N") {
        w.CancelUpdates();
        Query Q_Sequence(&db);
        Q_Sequence.SQL.setText(u"select korva_fin.sq_recebimento_titulo_cheque.nextval sequence from dual"_s);
        Query ins(&db);
        ins.SQL.setText(s(kSqlReceberCheque));
        Query link(&db);
        link.SQL.setText(s(kSqlLink));
        for (w.First(); !w.Eof(); w.Next()) {
            // The sequence advances when the query is opened, so it is reopened for every title; a
            // single opening would give all receipts the same key.
            Q_Sequence.Close();
            Q_Sequence.Open();
            // Kept as a value of its own because it is used twice: as the receipt's key and in
            // each of its links.
            const QVariant id = Q_Sequence.Fields(0).Value();
            ins.ParamByName(u"ID_RECEBIMENTO_TITULO_CHEQUE"_s).setValue(id);
            for (const char* campo : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                                      "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                                      "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
                ins.ParamByName(QLatin1String(campo)).setAsFloat(w.FieldByName(QLatin1String(campo)).AsFloat());
            // These go over as the row holds them, without the conversion to a number used for the
            // fields above.
            for (const char* campo : {"DATA", "MOEDA_RECEBIMENTO", "VALOR_COTACAO"})
                ins.ParamByName(QLatin1String(campo)).setValue(w.FieldByName(QLatin1String(campo)).Value());
            ins.ExecSQL();
            // The previous title's pass left the cheques at their end, so each receipt starts
            // again from the first. The cheques must already be saved, since the link uses their
            // keys.
            for (c.First(); !c.Eof(); c.Next()) {
                link.ParamByName(u"ID_RECEBIMENTO_TITULO_CHEQUE"_s).setValue(id);
                link.ParamByName(u"SEQUENCIAL_CHEQUE_PRE"_s).setValue(c.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).Value());
                link.ExecSQL();
            }
        }
    }
    if (transacao)
        transacao->Commit();
}

// Closes through the base, undoes a transaction still open, and then removes the typed rows.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick()
{
    TFilter::B_CancelaClick();
    // The goods return's transaction holds the return's earlier receipts: the cheques typed here are
    // taken out one by one below instead.
    if (!m_janela.devolucao && DataBase().InTransaction())
        DataBase().Rollback();
    // Comes after the rollback: done before it, the removal of the cheques could be undone along
    // with the rest.
    Cancelar_Operacao();
}

// Empties the work rows and then the cheques. A cheque list that was never opened has nothing to
// remove.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (w.Active()) {
        // A row still being edited or inserted is abandoned first, so the loop deletes from a
        // settled dataset.
        if (w.State() == dsEdit || w.State() == dsInsert)
            w.Cancel();
        // Deleting moves the cursor, so each round goes back to the first row until none is left.
        while (!w.IsEmpty()) {
            w.First();
            w.Delete();
        }
    }
    Query& c = *m_janela.Q_Cheque_Pre;
    if (!c.Active())
        return;
    try {
        while (!c.IsEmpty()) {
            c.First();
            c.Delete();
        }
        // The cheque deletions are held back until this call sends them; CommitUpdates then clears
        // the list of pending changes.
        c.ApplyUpdates();
        c.CommitUpdates();
    } catch (...) {
        // If the database refuses, the pending deletions are dropped, so the list again shows the
        // cheques that still exist, and the error goes on to the caller. The work rows removed
        // above are not brought back.
        c.CancelUpdates();
        throw;
    }
}

// F4 is swallowed here and does not reach the base window. A key event starts out accepted, so
// returning without ignoring it also keeps it from the parent.
void TF_Recebimento_Titulo_Cheque::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4)
        return;
    TFilter::keyPressEvent(event);
}

void TF_Recebimento_Titulo_Cheque::closeEvent(QCloseEvent* event)
{
    TFilter::closeEvent(event);
}
