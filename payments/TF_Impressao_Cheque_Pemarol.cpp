/*
 * Loads unnumbered cheque movements into WORK_CHEQUE and works on that copy: the grid, the total
 * and the print run read the rows of the account in seq_conta that still have IMPRIME = 1.
 * Choosing a bank leads through agency to account in the Exit handlers, each setting the key the
 * next one needs, and ReabreLote then shows the account's batch. A print run numbers the first
 * rows in the work table, offers backs, copies and the list, and finally sets IMPRIME = 0 on them.
 * Whatever changes the work table has to be followed by ReabreLote or AtualizaTotal, and by
 * RegraBotoes when the row count may change.
 */
#include "payments/TF_Impressao_Cheque_Pemarol.h"

#include "framework/CampoCodigo.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_Impressao_Cheque_Adiciona_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Modifica_Pemarol.h"
#include "payments/TF_Rel_Cheque_Emitido.h"
#include "payments/TF_Relatorio_Recibo.h"
#include "framework/reports/TF_Preview.h"
#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/textprint/EscPWriter.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include <set>

using namespace Qt::StringLiterals;

QPointer<TF_Impressao_Cheque_Pemarol> F_Impressao_Cheque_Pemarol;

namespace {

// Takes the movements of all accounts at once, so a change of account needs only a new seq_conta
// and a reopened query, not another fill. The constant 1 puts each row into the batch from the
// start.
constexpr auto kPreencheTrabalho =
    R"(INSERT /*PRG# 3771*/ INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                                  SEQUENCIAL_CONTA_CORRENTE, DATA)
SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, 1, M.IMPRIME_RECIBO, M.SEQUENCIAL_MOVIMENTO_BANCARIO,
       M.SEQUENCIAL_CONTA_CORRENTE, M.DATA
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'
   AND M.DOCUMENTO = '-'
 ORDER BY M.DOCUMENTO, M.NOMINAL, M.SEQUENCIAL_MOVIMENTO_BANCARIO)";

// Serves both the grid and ChequesDaExecucao, so the rows a run takes are the top rows the user
// sees. The movement key settles ties: unnumbered rows share the same DOCUMENTO, and two cheques
// to one payee would otherwise have no fixed order.
constexpr auto kWorkCheque =
    R"(SELECT /*PRG# 3771*/ DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,
       SEQUENCIAL_CONTA_CORRENTE, DATA
  FROM WORK_CHEQUE
 WHERE IMPRIME = 1
   AND SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA
 ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO)";

// Only these three columns are ever written back; a change to VALOR or DATA in the query would not
// reach the table. The OLD_ parameter carries the key as it was read.
constexpr auto kWorkModify =
    R"(UPDATE WORK_CHEQUE SET DOCUMENTO = :DOCUMENTO, NOMINAL = :NOMINAL, IMPRIME = :IMPRIME
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO)";
// Removes the work row only. The bank movement stays, so the cheque comes back with the next fill
// as long as its DOCUMENTO is still '-'.
constexpr auto kWorkDelete =
    R"(DELETE FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO)";

// With no matching row SUM still returns one row, holding NULL; AtualizaTotal turns that into an
// empty label.
constexpr auto kTotal =
    R"(SELECT /*PRG# 3771*/ SUM(VALOR) TOTAL FROM WORK_CHEQUE
 WHERE IMPRIME = 1 AND SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA)";

constexpr auto kBancos = R"(SELECT * FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO)";

// The bank row also carries the key of an account, which AdrockSpinEdit1Exit uses as the default
// agency and account.
constexpr auto kBanco =
    R"(SELECT NOME, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO)";
constexpr auto kContaPadrao =
    R"(SELECT C.NUMERO_CONTA, A.CODIGO_AGENCIA
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A
 WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA
   AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE)";
constexpr auto kAgencia =
    R"(SELECT NOME, SEQUENCIAL_AGENCIA FROM KORVA_FIN.AGENCIA
 WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_AGENCIA = :CODIGO_AGENCIA)";
constexpr auto kConta =
    R"(SELECT NOME_CONTA NOME, SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_AGENCIA = :SEQ_AGENCIA AND NUMERO_CONTA = :NUMERO_CONTA)";
// Every numbered cheque of the account, with no filter for odd texts here: ProposicaoInicial sorts
// out which documents are numbers.
constexpr auto kNumerosConta =
    R"(SELECT DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO
 WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA
   AND CODIGO_ESPECIE_MOVIMENTO = 'CHE'
   AND DOCUMENTO <> '-')";

// In the three search statements the aliases are the headings the user reads, and the first column
// is the code or number that the click handlers put into the edit. WordSearch is not among the
// parameters the handlers pass.
constexpr auto kPesquisaBanco =
    R"(SELECT CODIGO_BANCO "Código", NOME "Nome do Banco" FROM KORVA_FIN.BANCO
 WHERE NOME LIKE :WordSearch ORDER BY CODIGO_BANCO)";
constexpr auto kPesquisaAgencia =
    R"(SELECT CODIGO_AGENCIA "Código", NOME "Nome" FROM KORVA_FIN.AGENCIA
 WHERE CODIGO_BANCO = :CODIGO_BANCO AND NOME LIKE :WordSearch ORDER BY CODIGO_AGENCIA)";
constexpr auto kPesquisaConta =
    R"(SELECT NUMERO_CONTA "Nro. da Conta", NOME_CONTA "Nome" FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_AGENCIA = :SEQ_AGENCIA AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND NOME_CONTA LIKE :WordSearch
 ORDER BY NUMERO_CONTA)";

// The run's movements, bound as a list instead of pasted into the statement.
constexpr int kChaveMovimentos = 37;
// The 37 in the text has to stay equal to kChaveMovimentos, under which the keys are inserted; if
// only one is changed, the update finds no rows of the run.
constexpr auto kTiraDoLote =
    R"(UPDATE WORK_CHEQUE SET IMPRIME = 0
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 37))";
constexpr auto kRenumera =
    R"(UPDATE WORK_CHEQUE SET DOCUMENTO = :DOCUMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";

const QString kNaoZero = u"Número inicial e/ou final não pode ser ZERO !"_s;
const QString kInicialMaior = u"Número inicial não pode ser maior que o final !"_s;

// Returns the query already open, for the caller to own. Callers read it through a reference, so
// the unique_ptr must stay in a named variable as long as that reference is used. Each key of
// parametros has to be a parameter of the statement.
std::unique_ptr<Query> consulta(const char* sql, const QVariantMap& parametros = {})
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(QString::fromUtf8(sql));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q->ParamByName(it.key()).setValue(it.value());
    q->Open();
    return q;
}

void executa(const char* sql, const QVariantMap& parametros = {})
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(sql));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.ExecSQL();
}

// Does not return: Abort() ends the whole handler, so callers write no return after it and the
// code below the call can count on the check having passed. The focus is moved first because
// nothing runs after Abort().
[[noreturn]] void recusa(const QString& texto, QWidget* foco)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    if (foco)
        foco->setFocus();
    Abort();
}

// Without a focus policy the field is skipped by Tab, so the user goes straight from one code to
// the next; the lookups alone fill the text.
QLineEdit* nomeSomenteLeitura(int largura)
{
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(largura);
    return e;
}

SpeedButton* botaoPesquisa(const QString& dica)
{
    auto* b = new SpeedButton(u"..."_s);
    b->setFixedSize(24, 24);
    b->setHint(dica);
    return b;
}

} // namespace

QString PortaImpressoraTexto()
{
    return ConfiguracaoEstacao::CaminhoPorta(ConfiguracaoEstacao::Valor(u"cheques/impressora"_s, u"LPT1"_s).toString());
}

// CreateControls comes first because everything after it uses the queries and buttons it creates.
// The batch query is not opened here, so LinhasLote gives 0 and RegraBotoes leaves the batch
// buttons disabled until an account is executed. The edit form is built last since it binds to
// DS_Work_Cheque.
TF_Impressao_Cheque_Pemarol::TF_Impressao_Cheque_Pemarol(QWidget* parent) : TF_Single_Form(parent)
{
    F_Impressao_Cheque_Pemarol = this;
    RDprint.Titulo = u"Cheques"_s;
    // The port is looked up when a document is written, not when the window opens, so it follows
    // the setting in force at that moment.
    RDprint.Destino = [](const TextDocument& documento) {
        EscPWriter::write(documento, PortaImpressoraTexto(), {});
    };
    CreateControls();
    RegraBotoes();
    TB_Banco->Open();
    PreencheTabelaTrabalho();
    m_modifica = new TF_Impressao_Cheque_Modifica_Pemarol(this);
}

// The query is closed before its table is emptied. The global pointer is cleared only if it still
// points here, since a window opened later has already put itself there.
TF_Impressao_Cheque_Pemarol::~TF_Impressao_Cheque_Pemarol()
{
    TB_Work_Cheque->Close();
    // On the connection the window was built on, whatever the library's current one is by now.
    TB_Work_Cheque->database()->Execute(QStringLiteral("DELETE FROM WORK_CHEQUE"));
    if (F_Impressao_Cheque_Pemarol == this)
        F_Impressao_Cheque_Pemarol = nullptr;
}

void TF_Impressao_Cheque_Pemarol::CreateControls()
{
    setCaption(u"Impressão dos Cheques"_s);
    resize(760, 560);
    setObjectName(u"F_Impressao_Cheque_Pemarol"_s);

    const auto botao = [this](const QString& legenda, const QString& dica, int largura = 70) {
        return addToolButton(ToolBar1, FormGeneration::First, legenda, dica, largura);
    };
    b_adiciona = botao(u"&Adiciona"_s, u"Adiciona registros"_s);
    b_modifica = botao(u"&Modifica"_s, u"Modifica o registro corrente"_s);
    b_exclui = botao(u"&Exclui"_s, u"Exclui o registro corrente"_s);
    addToolDivider(ToolBar1);
    B_Print = botao(u"&Cheque"_s, u"Imprime cheques"_s);
    b_verso = botao(u"&Verso"_s, QString());
    SpeedButton1 = botao(u"Cóp&ia "_s, u"Imprime cópia de cheque"_s);
    b_relacao = botao(u"&Relação"_s, QString());
    SpeedButton2 = botao(u"Reci&bo"_s, u"Imprime recibo"_s);
    B_selecionar = botao(u"Selecio&nar Todos"_s, QString(), 110);
    ToolBar1->arrange();

    TB_Work_Cheque = new Query(&DataBase());
    TB_Work_Cheque->Name = u"TB_Work_Cheque"_s;
    TB_Work_Cheque->SQL.setText(QString::fromUtf8(kWorkCheque));
    // The query gets only a raw pointer to this object, while the window owns it through
    // m_updWork. It supplies the statements with which edits and deletions of the joined-up batch
    // rows reach WORK_CHEQUE.
    m_updWork = std::make_unique<UpdateSQL>();
    m_updWork->ModifySQL.setText(QString::fromUtf8(kWorkModify));
    m_updWork->DeleteSQL.setText(QString::fromUtf8(kWorkDelete));
    TB_Work_Cheque->UpdateObject = m_updWork.get();
    // Runs on each reopening, so the amount keeps its format after every ReabreLote.
    TB_Work_Cheque->AfterOpen = [](DataSet& d) {
        if (Field* f = d.FindField(u"VALOR"_s))
            f->DisplayFormat = u"###,###,##0.00"_s;
    };
    DS_Work_Cheque = new DataSource(TB_Work_Cheque, this);
    Q_Total = new Query(&DataBase());
    Q_Total->SQL.setText(QString::fromUtf8(kTotal));
    TB_Banco = new Query(&DataBase());
    TB_Banco->Name = u"TB_Banco"_s;
    TB_Banco->SQL.setText(QString::fromUtf8(kBancos));

    AdrockSpinEdit1 = new QSpinBox;
    AdrockSpinEdit1->setRange(0, 999);
    AdrockSpinEdit1->setFixedWidth(70);
    b_conta = botaoPesquisa(u"Pesquisa Número das Contas"_s);
    E_NomeBanco = nomeSomenteLeitura(300);
    Edit1 = new QLineEdit;
    Edit1->setFixedWidth(70);
    SpeedButton3 = botaoPesquisa(u"Pesquisa Número das Contas"_s);
    E_NomeAgencia = nomeSomenteLeitura(300);
    AdrockSpinEdit2 = new QSpinBox;
    // Nine digits is the largest all-nines limit an int can hold; 0 stands for no account, as
    // AdrockSpinEdit2Exit tests it.
    AdrockSpinEdit2->setRange(0, 999999999);
    AdrockSpinEdit2->setFixedWidth(110);
    SpeedButton4 = botaoPesquisa(u"Pesquisa Número das Contas"_s);
    E_NomeConta = nomeSomenteLeitura(260);
    b_executa = new SpeedButton(u"Executa"_s);
    b_executa->setFixedHeight(24);
    b_executa->setHint(u"Executa a consulta"_s);

    E_Inicial = novoCampoCodigo(90);
    // 0 means that no first number has been proposed or typed yet. AdrockSpinEdit2Exit checks for
    // it before it proposes one, and B_PrintClick refuses to run with it.
    E_Inicial->setValue(0);
    E_Final = novoCampoCodigo(90);
    E_Final->setValue(999999);

    auto* conta = new QWidget;
    auto* g = new QGridLayout(conta);
    g->setContentsMargins(12, 8, 12, 4);
    g->setVerticalSpacing(6);
    g->addWidget(new QLabel(u"Banco"_s), 0, 0);
    g->addWidget(linhaDeControles({AdrockSpinEdit1, b_conta, E_NomeBanco}), 0, 1);
    g->addWidget(new QLabel(u"Agência"_s), 1, 0);
    g->addWidget(linhaDeControles({Edit1, SpeedButton3, E_NomeAgencia}), 1, 1);
    g->addWidget(new QLabel(u"Conta"_s), 2, 0);
    g->addWidget(linhaDeControles({AdrockSpinEdit2, SpeedButton4, b_executa, E_NomeConta}), 2, 1);
    auto* numeracao = new QGroupBox(u"Numeração de Cheques"_s);
    auto* n = new QHBoxLayout(numeracao);
    n->addWidget(new QLabel(u"Inicial"_s));
    n->addWidget(E_Inicial);
    n->addSpacing(12);
    n->addWidget(new QLabel(u"Final"_s));
    n->addWidget(E_Final);
    n->addStretch(1);
    g->addWidget(numeracao, 0, 2, 3, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(conta);

    DBGrid1 = new DBGrid;
    DBGrid1->setDataSource(DS_Work_Cheque);
    DBGrid1->addColumns({{.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 110},
                         {.field = u"NOMINAL"_s, .caption = u"NOMINAL"_s, .width = 380},
                         {.field = u"VALOR"_s, .caption = u"VALOR"_s, .width = 140, .displayFormat = u"###,###,##0.00"_s}});
    // Rows are changed through the edit form, not in the cells. Whole-row multiple selection is
    // what MovimentosSelecionados relies on to pick the receipts.
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);

    L_Total = new QLabel;
    L_Total->setMinimumWidth(140);
    L_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Total->setFrameShape(QFrame::StyledPanel);
    auto* rodape = new QWidget;
    auto* r = new QHBoxLayout(rodape);
    r->setContentsMargins(12, 4, 12, 8);
    r->addStretch(1);
    r->addWidget(new QLabel(u"Valor Total"_s));
    r->addWidget(L_Total);
    ClientLayout()->addWidget(rodape);

    // Several of these handlers leave through Abort(), and an exception must not pass through Qt's
    // event loop, so a new connection should be wrapped in guarded as well.
    connect(AdrockSpinEdit1, &QSpinBox::editingFinished, this, guarded(this, &TF_Impressao_Cheque_Pemarol::AdrockSpinEdit1Exit));
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Impressao_Cheque_Pemarol::Edit1Exit));
    connect(AdrockSpinEdit2, &QSpinBox::editingFinished, this, guarded(this, &TF_Impressao_Cheque_Pemarol::AdrockSpinEdit2Exit));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_contaClick));
    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::SpeedButton3Click));
    connect(SpeedButton4, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::SpeedButton4Click));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_executaClick));
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_adicionaClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_excluiClick));
    connect(B_Print, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::B_PrintClick));
    connect(b_verso, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_versoClick));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::SpeedButton1Click));
    connect(b_relacao, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::b_relacaoClick));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::SpeedButton2Click));
    connect(B_selecionar, &SpeedButton::clicked, this, guarded(this, &TF_Impressao_Cheque_Pemarol::B_selecionarClick));
    // The double click bypasses the button, so it has to respect the button's enabled state
    // itself.
    connect(DBGrid1, &DBGrid::DblClick, this, guarded([this] {
                if (b_modifica->isEnabled())
                    b_modificaClick();
            }));
}

void TF_Impressao_Cheque_Pemarol::PreencheTabelaTrabalho()
{
    // Rows of an earlier window of this connection go first; other connections keep their own.
    executa("DELETE FROM WORK_CHEQUE");
    executa(kPreencheTrabalho);
}

// Before the first ReabreLote the query is closed and has no row count to ask for; that case
// counts as an empty batch.
int TF_Impressao_Cheque_Pemarol::LinhasLote() const
{
    return TB_Work_Cheque->Active() ? TB_Work_Cheque->RecordCount() : 0;
}

// b_adiciona is left out on purpose of the list: an empty batch must still be able to receive
// cheques. Nothing calls this automatically, so each handler that may empty or fill the batch
// calls it after reopening.
void TF_Impressao_Cheque_Pemarol::RegraBotoes()
{
    const bool temLinhas = LinhasLote() > 0;
    for (SpeedButton* b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->setEnabled(temLinhas);
}

// Sums in the database under the same conditions as kWorkCheque, so the label covers the whole
// batch and not just a print run or the selected rows.
void TF_Impressao_Cheque_Pemarol::AtualizaTotal()
{
    Q_Total->Close();
    Q_Total->ParamByName(u"SEQ_CONTA"_s).setAsFloat(static_cast<double>(seq_conta));
    Q_Total->Open();
    const Field& total = Q_Total->FieldByName(u"TOTAL"_s);
    L_Total->setText(total.IsNull() ? QString() : DisplayFormat::formatFloat(u"###,###,##0.00"_s, total.AsFloat()));
}

// Moves the cursor back to the first row and does not touch the buttons; handlers call RegraBotoes
// afterwards when the row count matters. With seq_conta at 0, no account is chosen.
void TF_Impressao_Cheque_Pemarol::ReabreLote()
{
    TB_Work_Cheque->Close();
    TB_Work_Cheque->ParamByName(u"SEQ_CONTA"_s).setAsFloat(static_cast<double>(seq_conta));
    TB_Work_Cheque->Open();
    TB_Work_Cheque->First();
    AtualizaTotal();
}

// Validates the bank and, if it has a default account, fills agency and account too. The number
// range is reset first so that the account found gets its own proposal instead of keeping the one
// of the previous account.
void TF_Impressao_Cheque_Pemarol::AdrockSpinEdit1Exit()
{
    E_Inicial->setValue(0);
    E_Final->setValue(999999);
    const int codigo = AdrockSpinEdit1->value();
    if (codigo == 0)
        return;
    const std::unique_ptr<Query> bancoQ = consulta(kBanco, {{u"CODIGO_BANCO"_s, codigo}});
    Query& banco = *bancoQ;
    if (banco.IsEmpty())
        recusa(u"Banco Inexistente !"_s, AdrockSpinEdit1);
    E_NomeBanco->setText(banco.FieldByName(u"NOME"_s).AsString());
    // The agency and account typed belong to the former bank and are cleared before the default is
    // looked up, which may not exist.
    Edit1->clear();
    AdrockSpinEdit2->setValue(0);
    const std::unique_ptr<Query> padraoQ = consulta(kContaPadrao, {{u"SEQUENCIAL_CONTA_CORRENTE"_s, banco.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value()}});
    Query& padrao = *padraoQ;
    if (padrao.IsEmpty())
        return;
    Edit1->setText(padrao.FieldByName(u"CODIGO_AGENCIA"_s).AsString());
    // setText and setValue do not emit editingFinished, so the Exit handlers are called by hand.
    // The order matters: Edit1Exit sets seq_agencia, and AdrockSpinEdit2Exit searches the account
    // within that agency.
    Edit1Exit();
    AdrockSpinEdit2->setValue(static_cast<int>(padrao.FieldByName(u"NUMERO_CONTA"_s).AsString().toLongLong()));
    AdrockSpinEdit2Exit();
}

// The key is zeroed before anything can fail, so an empty or unknown code leaves no agency chosen
// rather than the previous one. The lookup needs the bank as well, since the agency code is
// searched within it.
void TF_Impressao_Cheque_Pemarol::Edit1Exit()
{
    seq_agencia = 0;
    if (Edit1->text().isEmpty())
        return;
    const std::unique_ptr<Query> agenciaQ = consulta(kAgencia, {{u"CODIGO_BANCO"_s, AdrockSpinEdit1->value()}, {u"CODIGO_AGENCIA"_s, Edit1->text()}});
    Query& agencia = *agenciaQ;
    if (agencia.IsEmpty())
        recusa(u"Agência Inexistente !"_s, Edit1);
    seq_agencia = agencia.FieldByName(u"SEQUENCIAL_AGENCIA"_s).AsInteger();
    E_NomeAgencia->setText(agencia.FieldByName(u"NOME"_s).AsString());
}

// As with the agency, seq_conta drops to 0 first and is set only once the account is found under
// seq_agencia.
void TF_Impressao_Cheque_Pemarol::AdrockSpinEdit2Exit()
{
    seq_conta = 0;
    if (AdrockSpinEdit2->value() == 0)
        return;
    const std::unique_ptr<Query> contaQ = consulta(kConta, {{u"SEQ_AGENCIA"_s, static_cast<double>(seq_agencia)},
                                    {u"NUMERO_CONTA"_s, QString::number(AdrockSpinEdit2->value())}});
    Query& conta = *contaQ;
    if (conta.IsEmpty())
        recusa(u"Conta Inexistente !"_s, AdrockSpinEdit2);
    E_NomeConta->setText(conta.FieldByName(u"NOME"_s).AsString());
    seq_conta = conta.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsInteger();
    // A first number already present is kept, so pressing "Executa", which comes through here
    // again, does not overwrite what the user typed.
    if (E_Inicial->Value() == 0)
        ProposicaoInicial();
}

// Proposes the highest number used on the account plus one. With documents "998", "1000" and
// "A12", the last is skipped, maior ends at 1000 and "Inicial" becomes 1001.
void TF_Impressao_Cheque_Pemarol::ProposicaoInicial()
{
    // Numbers compare as numbers ("1000" after "998"); a document that is no number is not a cheque
    // number, and an account without one leaves "Inicial" for the user to type.
    const std::unique_ptr<Query> numerosQ = consulta(kNumerosConta, {{u"SEQ_CONTA"_s, static_cast<double>(seq_conta)}});
    Query& numeros = *numerosQ;
    // Starts below zero so that a document "0" still counts and gives 1, while an account without
    // any number leaves maior at -1 and the field untouched.
    qint64 maior = -1;
    for (; !numeros.Eof(); numeros.Next()) {
        const QString doc = numeros.FieldByName(u"DOCUMENTO"_s).AsString().trimmed();
        bool ok = !doc.isEmpty();
        // isDigit also accepts digits of other scripts, hence the limit to ASCII; a sign or an
        // inner blank disqualifies the text too.
        for (const QChar c : doc)
            ok = ok && c.isDigit() && c.unicode() < 128;
        // The conversion writes ok again, so a row of digits too long for 64 bits is skipped like
        // any other text that is no number.
        const qint64 n = ok ? doc.toLongLong(&ok) : 0;
        if (ok && n > maior)
            maior = n;
    }
    if (maior >= 0)
        E_Inicial->setValue(static_cast<double>(maior + 1));
}

// The dialog is kept in m_pesquisa and shared by the three searches, so its query is closed and
// given new SQL and parameters each time. Callers take a null result as nothing chosen and leave
// their fields alone.
QVariant TF_Impressao_Cheque_Pemarol::Pesquisa(const QString& sql, const QVariantMap& parametros)
{
    TF_PesquisaGlobal& dialogo = PesquisaGlobal(this, m_pesquisa);
    dialogo.WordSearch = true;
    dialogo.ResultField = 1;
    dialogo.Query.Close();
    dialogo.Query.SQL.setText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        dialogo.Query.ParamByName(it.key()).setValue(it.value());
    return dialogo.Open();
}

void TF_Impressao_Cheque_Pemarol::b_contaClick()
{
    AdrockSpinEdit1->setFocus();
    const QVariant v = Pesquisa(QString::fromUtf8(kPesquisaBanco), {});
    if (v.isNull())
        return;
    AdrockSpinEdit1->setValue(v.toInt());
    // A value set by code raises no editingFinished, so the lookup that follows typing is run here
    // explicitly; the other two search buttons do the same.
    AdrockSpinEdit1Exit();
}

void TF_Impressao_Cheque_Pemarol::SpeedButton3Click()
{
    Edit1->setFocus();
    const QVariant v = Pesquisa(QString::fromUtf8(kPesquisaAgencia), {{u"CODIGO_BANCO"_s, AdrockSpinEdit1->value()}});
    if (v.isNull())
        return;
    Edit1->setText(v.toString());
    Edit1Exit();
}

// Searches within seq_agencia, so the agency has to be looked up first, and only among the
// accounts of the current company.
void TF_Impressao_Cheque_Pemarol::SpeedButton4Click()
{
    AdrockSpinEdit2->setFocus();
    const QVariant v = Pesquisa(QString::fromUtf8(kPesquisaConta),
                                {{u"SEQ_AGENCIA"_s, static_cast<double>(seq_agencia)}, {u"CODIGO_EMPRESA"_s, EmpresaAtual()}});
    if (v.isNull())
        return;
    AdrockSpinEdit2->setValue(static_cast<int>(v.toString().toLongLong()));
    AdrockSpinEdit2Exit();
}

// Looks the account up again before opening, so the batch follows the number now in the field. An
// unknown account aborts in the first call and the lines below do not run.
void TF_Impressao_Cheque_Pemarol::b_executaClick()
{
    AdrockSpinEdit2Exit();
    ReabreLote();
    RegraBotoes();
}

// The dialog works on this window and changes its batch while open, so rows, total and buttons are
// refreshed once it closes, however it was closed.
void TF_Impressao_Cheque_Pemarol::b_adicionaClick()
{
    DBGrid1->setFocus();
    TF_Impressao_Cheque_Adiciona_Pemarol dialogo(*this);
    dialogo.ShowModal();
    ReabreLote();
    RegraBotoes();
}

void TF_Impressao_Cheque_Pemarol::b_modificaClick()
{
    if (LinhasLote() == 0)
        return;
    m_modifica->AlteraRegistro(TB_Work_Cheque);
    AtualizaTotal();
}

void TF_Impressao_Cheque_Pemarol::b_excluiClick()
{
    DBGrid1->setFocus();
    // The answer and the row count are both needed before Delete, which would otherwise have no
    // current row. The deletion goes through m_updWork and so affects the work table alone.
    if (MessageDlg(u"Deseja excluir o registro ?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes
        && LinhasLote() > 0)
        TB_Work_Cheque->Delete();
    RegraBotoes();
    AtualizaTotal();
}

// Reads through a query of its own, so the grid keeps its current row. "Inicial" 101 and "Final"
// 105 give a limit of 5: a batch of 8 yields its first 5 rows, a batch of 3 yields all 3. A
// "Final" below "Inicial" yields none.
std::vector<TF_Impressao_Cheque_Pemarol::ChequeSelecionado> TF_Impressao_Cheque_Pemarol::ChequesDaExecucao() const
{
    // The limit takes the first rows in the sort order, so that the fronts, the renumbering and the
    // list all take the same cheques.
    const double limite = E_Final->Value() - E_Inicial->Value() + 1;
    const std::unique_ptr<Query> qQ = consulta(kWorkCheque, {{u"SEQ_CONTA"_s, static_cast<double>(seq_conta)}});
    Query& q = *qQ;
    std::vector<ChequeSelecionado> r;
    for (; !q.Eof() && static_cast<double>(r.size()) < limite; q.Next())
        r.push_back({.documento = q.FieldByName(u"DOCUMENTO"_s).AsString(),
                     .nominal = q.FieldByName(u"NOMINAL"_s).AsString(),
                     .data = q.FieldByName(u"DATA"_s).AsDateTime().date(),
                     .valor = q.FieldByName(u"VALOR"_s).AsFloat(),
                     .movimento = q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).AsInteger()});
    return r;
}

// Checks the range before any question, since it sets both the first number and how many cheques
// the run takes. The order of the steps then matters: fronts, numbering in the work table, backs
// and copies, list, and only at the end the removal from the batch.
void TF_Impressao_Cheque_Pemarol::B_PrintClick()
{
    const double inicial = E_Inicial->Value();
    const double final_ = E_Final->Value();
    if (inicial == 0 || final_ == 0)
        recusa(kNaoZero, E_Inicial);
    if (final_ < inicial)
        recusa(kInicialMaior, E_Inicial);
    const auto pergunta = [](const QString& texto) {
        return MessageDlg(texto, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes;
    };
    if (pergunta(u"Deseja imprimir o(s) cheque(s) ?"_s))
        Imprime_Cheque();

    // Runs whatever the answer about the fronts was. With "Inicial" 501 and three cheques, they
    // get 501, 502 and 503 in batch order, while their movement keys are collected for the list
    // and the removal.
    numero_cheque = inicial;
    clausula_in_movimento.clear();
    Query renumera(&DataBase());
    renumera.SQL.setText(QString::fromUtf8(kRenumera));
    // The whole list is read before the first update. DOCUMENTO is the first sort key of that
    // query, so numbering rows while still reading them could change which ones come next.
    for (const ChequeSelecionado& c : ChequesDaExecucao()) {
        renumera.ParamByName(u"DOCUMENTO"_s).setAsString(QString::number(static_cast<qint64>(numero_cheque)));
        renumera.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setAsFloat(static_cast<double>(c.movimento));
        renumera.ExecSQL();
        numero_cheque += 1;
        if (!clausula_in_movimento.isEmpty())
            clausula_in_movimento += u',';
        clausula_in_movimento += QString::number(c.movimento);
    }
    // A local copy, because the public member can be rewritten by other steps, as b_relacaoClick
    // does, and the run must end with its own keys.
    const QString movimentosDaExecucao = clausula_in_movimento;
    // Brings the new numbers into the query before the backs and copies are offered.
    ReabreLote();

    if (pergunta(u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s) && LinhasLote() > 0)
        Impressao_Verso();
    if (pergunta(u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s) && LinhasLote() > 0)
        SpeedButton1Click();
    // The renumbered cheques now sort after the unnumbered ones: the run's own list is kept.
    if (pergunta(u"Deseja imprimir a relação de cheques emitidos ?"_s))
        ImprimeRelacao(movimentosDaExecucao);

    // Filled again here because the list may have been declined, in which case key 37 would not
    // hold this run's movements.
    LimpaClausulaIn(kChaveMovimentos);
    for (const QString& chave : movimentosDaExecucao.split(u',', Qt::SkipEmptyParts))
        InsereClausulaIn(kChaveMovimentos, chave.toDouble());
    // The rows stay in the work table with IMPRIME = 0, which takes them out of the grid, the
    // total and later runs alike.
    executa(kTiraDoLote);
    ReabreLote();
    RegraBotoes();
}

// The report is given only the bank's name, so the movement keys have to be in the list table
// before its query opens. When SaidaRelatorio is set it takes the report and no preview appears;
// false tells it that this is not a direct print.
void TF_Impressao_Cheque_Pemarol::ImprimeRelacao(const QString& lista)
{
    LimpaClausulaIn(kChaveMovimentos);
    for (const QString& chave : lista.split(u',', Qt::SkipEmptyParts))
        InsereClausulaIn(kChaveMovimentos, chave.toDouble());
    TF_Rel_Cheque_Emitido relatorio(E_NomeBanco->text());
    relatorio.Q_Cheques->Open();
    if (SaidaRelatorio) {
        SaidaRelatorio(relatorio, false);
        return;
    }
    TF_Preview preview;
    preview.Execute(relatorio);
}

void TF_Impressao_Cheque_Pemarol::b_versoClick()
{
    if (LinhasLote() > 0)
        Impressao_Verso();
}

// Lists the cheques a run would take now, without printing or numbering. The range is not checked
// here: the initial 0 to 999999 gives a limit of 1000000 rows.
void TF_Impressao_Cheque_Pemarol::b_relacaoClick()
{
    clausula_in_movimento.clear();
    for (const ChequeSelecionado& c : ChequesDaExecucao()) {
        if (!clausula_in_movimento.isEmpty())
            clausula_in_movimento += u',';
        clausula_in_movimento += QString::number(c.movimento);
    }
    ImprimeRelacao(clausula_in_movimento);
}

// A selected row yields one index per column; the set reduces them to one entry per row and puts
// the rows in table order, whatever order they were marked in.
QString TF_Impressao_Cheque_Pemarol::MovimentosSelecionados() const
{
    // Only rows the user marked: the grid's current row alone is no choice of receipts.
    std::set<int> linhas;
    for (const QModelIndex& i : DBGrid1->View()->selectionModel()->selectedIndexes())
        if (const int linha = DBGrid1->dataRow(i); linha >= 0)
            linhas.insert(linha);
    QStringList chaves;
    if (!TB_Work_Cheque->Active())
        return {};
    const int coluna = TB_Work_Cheque->FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Index();
    for (const int linha : linhas)
        chaves << QString::number(TB_Work_Cheque->ValueAt(linha, coluna).toLongLong());
    return chaves.join(u',');
}

// The check comes before the dialog is created, so the receipt dialog opens only with at least one
// row selected.
void TF_Impressao_Cheque_Pemarol::SpeedButton2Click()
{
    if (MovimentosSelecionados().isEmpty()) {
        MessageDlg(u"ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"_s, DialogKind::Information,
                   {DialogButton::Ok});
        Abort();
    }
    TF_Relatorio_Recibo dialogo(*this);
    dialogo.ShowModal();
}

// The early return matters: with no rows the last index would be row -1, which is invalid. With 3
// rows and 3 columns the selection runs from (0, 0) to (2, 2), and it is added to what is already
// marked.
void TF_Impressao_Cheque_Pemarol::B_selecionarClick()
{
    if (LinhasLote() == 0)
        return;
    QTableView* v = DBGrid1->View();
    QItemSelection todas(v->model()->index(0, 0), v->model()->index(v->model()->rowCount() - 1, v->model()->columnCount() - 1));
    v->selectionModel()->select(todas, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
