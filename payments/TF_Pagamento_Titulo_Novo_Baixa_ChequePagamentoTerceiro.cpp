/*
 * Finds received cheques that still have an open amount and hands the chosen ones to the
 * write-off. The selected radio button fixes the search: validarRadiosGroup clears the form and
 * prepares the SQL, then the exit handler of the field checks the input and reopens the one shared
 * list through reabre. Two lists in KORVA.CLAUSULA_IN carry the state: CHAVE 1 holds what was
 * typed or scanned in the current search, CHAVE 9 the cheques already chosen, which later searches
 * leave out. B_OKClick moves the ticked rows to list 9, runs the callback received by the
 * constructor and accepts the dialog. The caller has to set codigo_empresa and
 * codigo_empresa_local before showing it, because closing resets both.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro.h"

#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/pgStyle.h"
#include "framework/text/TextFilters.h"
#include "host/LibraryGlobals.h"
#include "payments/LeitorCheque.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "framework/FormToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The company's received cheques a search may offer or find: allowed company, the dialog's company
// (any when 0), its local company.
constexpr auto kDaEmpresa = R"(KORVA.PERMISSAO_EMPRESA(C.CODIGO_EMPRESA) = 1
   AND (:CODIGO_EMPRESA = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND C.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL)";
// The null test is essential: in SQL a single NULL in the list makes NOT IN true for no row, and
// the searches would come back empty.
constexpr auto kEscolhidos = "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 AND NUMERO IS NOT NULL)";

void informa(const QString& texto)
{
    MessageDlg(texto, DialogKind::Information, {DialogButton::Ok});
}

// "0341" gives 341, while blank text and text such as "12-3" give null. Callers bind the null so
// that the SQL can tell a missing number from 0.
QVariant numeroOuNulo(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace

// The callback is kept until OK. The query gets no SQL here: validarRadiosGroup supplies it when
// the dialog is shown.
TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro(
    std::function<void()> aoConfirmar, QWidget* parent)
    : TFilter(parent), m_aoConfirmar(std::move(aoConfirmar))
{
    Q_ChequesTerceiro = std::make_unique<Query>(&DataBase());
    Q_ChequesTerceiro->Name = u"Q_ChequesTerceiro"_s;
    // Ticks stay in the dialog: the update object has no statements and nothing applies them.
    m_semGravacao = std::make_unique<UpdateSQL>();
    Q_ChequesTerceiro->CachedUpdates = true;
    Q_ChequesTerceiro->UpdateObject = m_semGravacao.get();
    Q_ChequesTerceiro->AfterOpen = [this](DataSet& d) {
        if (Field* f = d.FindField(u"VALOR"_s))
            f->DisplayFormat = u"##,###,##0.00"_s;
        // Every open sets the button again, so OK is available only while the list has cheques;
        // validarRadiosGroup disables it when it closes the list.
        B_OK->setEnabled(!d.IsEmpty());
    };
    DS_ChequesTerceiro = new DataSource(Q_ChequesTerceiro.get(), this);
    CreateControls();
}

// The grid reads the data source and the data source points to the query, so they go in that
// order, before the query member is destroyed. Left to the parent's cleanup, both would outlive
// the query they refer to.
TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::~TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro()
{
    delete View_Cheques;
    delete DS_ChequesTerceiro;
}

void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::CreateControls()
{
    setCaption(u"Adicionar Cheques"_s);
    setObjectName(u"F_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro"_s);
    resize(820, 520);
    B_OK->setEnabled(false);
    SB_Leitor = addToolButton(ToolBar1, FormGeneration::First, u"&Leitor"_s, QString(), 67);
    Leitor = new LeitorCheque(this);
    ComLed1 = Leitor->ComLed1;
    ToolBar1->addControl(ComLed1);
    // The button and lamp stay hidden until FormShow has read whether a reader is used; arrange
    // then closes the gap in the bar.
    SB_Leitor->hide();
    ComLed1->hide();
    ToolBar1->arrange();

    auto* grupo = new QGroupBox(u"Pesquisar por"_s, this);
    auto* g = new QGridLayout(grupo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    rbChave = new QRadioButton(u"Chave"_s);
    rbNumeroCheque = new QRadioButton(u"Número Cheque"_s);
    rbCliente = new QRadioButton(u"Cliente"_s);
    rbPeriodo = new QRadioButton(u"Período"_s);
    rbCodigoBarras = new QRadioButton(u"Código de Barras"_s);
    Edit1 = new TNumEdit;
    Edit1->setDecimals(0);
    Edit1->setFixedWidth(100);
    const auto texto = [](int largura) {
        auto* e = new QLineEdit;
        e->setFixedWidth(largura);
        return e;
    };
    Edt_Banco = texto(50);
    Edt_Agencia = texto(60);
    Edt_Conta = texto(90);
    Edt_Cheque = texto(90);
    Edt_Cliente = new TNumEdit;
    Edt_Cliente->setDecimals(0);
    Edt_Cliente->setFixedWidth(100);
    b_cliente = new SpeedButton(u"..."_s);
    b_cliente->setFixedSize(24, 22);
    Lbl_Cliente = new QLabel;
    Lbl_Cliente->setMinimumWidth(300);
    Edt_DataInicio = new DateEdit;
    Edt_DataInicio->setFixedWidth(100);
    Edt_DataFinal = new DateEdit;
    Edt_DataFinal->setFixedWidth(100);
    Edit8 = texto(320);
    const auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws)
            l->addWidget(w);
        l->addStretch(1);
        return l;
    };
    g->addWidget(rbChave, 0, 0);
    g->addLayout(linha({Edit1}), 0, 1);
    g->addWidget(rbNumeroCheque, 1, 0);
    g->addLayout(linha({new QLabel(u"Banco"_s), Edt_Banco, new QLabel(u"Agência"_s), Edt_Agencia, new QLabel(u"Conta"_s), Edt_Conta,
                        new QLabel(u"Cheque"_s), Edt_Cheque}),
                 1, 1);
    g->addWidget(rbCliente, 2, 0);
    g->addLayout(linha({Edt_Cliente, b_cliente, Lbl_Cliente}), 2, 1);
    g->addWidget(rbPeriodo, 3, 0);
    g->addLayout(linha({Edt_DataInicio, new QLabel(u"a"_s), Edt_DataFinal}), 3, 1);
    g->addWidget(rbCodigoBarras, 4, 0);
    g->addLayout(linha({Edit8}), 4, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(grupo);

    View_Cheques = new DBGrid(this);
    // FLAG is the only column open to editing, since the rest describes the stored cheque. It
    // shows only in the client and period searches.
    View_Cheques->addColumns({
        {.field = u"FLAG"_s, .caption = QString(), .width = 30, .checkBox = true},
        {.field = u"CHAVE"_s, .caption = u"Chave"_s, .width = 70, .readOnly = true},
        {.field = u"NUMERO_CHEQUE"_s, .caption = u"Cheque"_s, .width = 90, .readOnly = true},
        {.field = u"CODIGO_BANCO"_s, .caption = u"Banco"_s, .width = 60, .readOnly = true},
        {.field = u"CODIGO_AGENCIA"_s, .caption = u"Agência"_s, .width = 70, .readOnly = true},
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 100, .readOnly = true},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 90, .displayFormat = u"dd/mm/yyyy"_s, .readOnly = true},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 120, .displayFormat = u"##,###,##0.00"_s, .readOnly = true,
         .footer = GridSummary::Sum, .footerFormat = u"#,###,###,##0.00"_s},
    });
    View_Cheques->setShowFooter(true);
    View_Cheques->setMultiSelect(true);
    View_Cheques->setDataSource(DS_ChequesTerceiro);
    ClientLayout()->addWidget(View_Cheques, 1);

    // The clicked signal comes from the user, not from setChecked, so FormShow has to call
    // validarRadiosGroup itself after selecting the first button.
    for (QRadioButton* r : {rbChave, rbNumeroCheque, rbCliente, rbPeriodo, rbCodigoBarras})
        connect(r, &QRadioButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::rbChaveClick));
    // The editingFinished signal comes on Enter and again when focus leaves. The key, cheque and
    // barcode handlers return on a blank field and clear it after a successful search, so the
    // second signal finds nothing to do.
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edit1Exit));
    connect(Edt_Cheque, &QLineEdit::editingFinished, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_ChequeExit));
    connect(Edt_Cliente, &QLineEdit::editingFinished, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_ClienteExit));
    connect(b_cliente, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::b_clienteClick));
    // Only the final date starts the period search; a new initial date takes effect when the final
    // date is left again.
    connect(Edt_DataFinal, &QLineEdit::editingFinished, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_DataFinalExit));
    connect(Edit8, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edit8Exit));
    connect(SB_Leitor, &SpeedButton::clicked, this, guarded([this] { Leitor->B_PortaClick(); }));
    connect(Leitor, &LeitorCheque::Pacote, this, guarded([this](const QString& p) { ComDataPacket1Packet(p); }));
}

// Each showing begins with the key search and an empty form. The configuration is read again here,
// and closeEvent relies on that value to know whether there is a port to close.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::FormShow()
{
    TFilter::FormShow();
    rbChave->setChecked(true);
    validarRadiosGroup();
    utiliza_leitor_cheque = ValorConfig(u"utiliza_leitor_cheque"_s).toInt();
    const bool leitor = utiliza_leitor_cheque == 1;
    SB_Leitor->setVisible(leitor);
    ComLed1->setVisible(leitor);
    ToolBar1->arrange();
    if (leitor) {
        // A reader that cannot be set up must not keep the dialog from opening, since the cheques
        // can still be typed in.
        try {
            Leitor->ConfiguraLeitor(codigo_empresa);
        } catch (const std::exception&) {
        }
    }
}

// Both company fields go back to 0, so a caller that keeps the dialog must set them before the
// next showing. They are not alike in the SQL: codigo_empresa 0 means any company, while
// codigo_empresa_local is compared as it is, even when 0.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::closeEvent(QCloseEvent* event)
{
    if (utiliza_leitor_cheque == 1) {
        // A failure while closing the port is ignored so that the window still closes.
        try {
            Leitor->ComPort->Fecha();
        } catch (const std::exception&) {
        }
    }
    codigo_empresa = 0;
    codigo_empresa_local = 0;
    TFilter::closeEvent(event);
}

void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && focusWidget() == Edt_Cliente) {
        b_clienteClick();
        return;
    }
    TFilter::keyPressEvent(event);
}

// The index ties three lists together: this array, campos in validarRadiosGroup and condicoes in
// MontaSqlCheques. A new search, or a change of order, has to be made in all three. With no button
// checked the key search applies.
int TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::modo() const
{
    const QRadioButton* botoes[] = {rbChave, rbNumeroCheque, rbCliente, rbPeriodo, rbCodigoBarras};
    for (int i = 0; i < 5; ++i)
        if (botoes[i]->isChecked())
            return i;
    return 0;
}

void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::rbChaveClick()
{
    validarRadiosGroup();
}

// Also empties list 1, so cheques gathered by one search do not reappear in the next. List 9 is
// left alone and the choices already confirmed stay excluded. The casts give the loop one common
// pointer type.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::LimpaCampos()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(Edit1), Edt_Banco, Edt_Agencia, Edt_Conta, Edt_Cheque,
                         static_cast<QLineEdit*>(Edt_Cliente), static_cast<QLineEdit*>(Edt_DataInicio),
                         static_cast<QLineEdit*>(Edt_DataFinal), Edit8})
        e->clear();
    Lbl_Cliente->clear();
    LimpaClausulaIn(1);
}

// Starts the search chosen by the radio buttons from nothing. It prepares the SQL without opening
// it: the client and period searches have parameters that only their exit handlers can fill.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::validarRadiosGroup()
{
    LimpaCampos();
    View_Cheques->ColumnByField(u"FLAG"_s)->setVisible(false);
    // The query is closed before its SQL changes, because the open rows belong to the previous
    // search.
    Q_ChequesTerceiro->Close();
    Q_ChequesTerceiro->SQL.Clear();
    B_OK->setEnabled(false);
    const int m = modo();
    const std::vector<std::vector<QWidget*>> campos = {
        {Edit1},
        {Edt_Banco, Edt_Agencia, Edt_Conta, Edt_Cheque},
        {Edt_Cliente, b_cliente},
        {Edt_DataInicio, Edt_DataFinal},
        {Edit8},
    };
    for (int i = 0; i < 5; ++i)
        for (QWidget* w : campos[static_cast<size_t>(i)]) {
            // Only the fields of the current search stay enabled, so the handlers of the others
            // are not reached by typing; the grey base colour marks them.
            w->setEnabled(i == m);
            QPalette p = w->palette();
            p.setColor(QPalette::Base, i == m ? QColor(Qt::white) : p.color(QPalette::Button));
            w->setPalette(p);
        }
    Q_ChequesTerceiro->SQL.setText(MontaSqlCheques(m));
    // Comes after the loop because a disabled widget cannot take the focus.
    campos[static_cast<size_t>(m)].front()->setFocus();
    // Searches by client and period bring cheques the user did not name one by one, so they need
    // ticking. In the others each row was asked for and starts ticked, so the column stays hidden.
    if (m == 2 || m == 3)
        View_Cheques->ColumnByField(u"FLAG"_s)->setVisible(true);
    if (m == 3) {
        const QDate hoje = localClock().now().date();
        // Today in both fields is only a proposal; the list opens when the final date is left.
        Edt_DataInicio->setDate(hoje);
        Edt_DataFinal->setDate(hoje);
    }
}

// Fills one SELECT with the starting tick, the company filter, the exclusion of list 9 and the
// condition of the search. For modo 2 that gives FLAG 0 and C.CODIGO_CLIENTE = :CODIGO_CLIENTE;
// for modo 4, FLAG 1 and the barcodes of list 1. The value indexes condicoes directly, so it must
// lie between 0 and 4.
QString TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::MontaSqlCheques(int modo)
{
    static const char* const condicoes[] = {
        "C.SEQUENCIAL_CHEQUE_PRE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
        "C.SEQUENCIAL_CHEQUE_PRE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
        "C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "C.VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        "C.CODIGO_BARRA IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
    };
    // 0 leaves the row for the user to tick, 1 brings it ticked.
    const int f = modo == 2 || modo == 3 ? 0 : 1;
    return QStringLiteral(R"(SELECT /*PRG #0000*/ %1 FLAG, C.SEQUENCIAL_CHEQUE_PRE CHAVE, C.CODIGO_BANCO, C.CODIGO_AGENCIA,
       C.NUMERO_CONTA, C.NUMERO_CHEQUE, C.VENCIMENTO DATA_VENCIMENTO, C.DATA_BAIXA, C.CODIGO_CLIENTE, C.CODIGO_EMPRESA,
       C.VALOR, C.VALOR_BAIXADO, C.CODIGO_TIPO_BAIXA, C.CODIGO_EMPENHO,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) VALOR_ABERTO,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) VALOR_ATUALIZADO
  FROM KORVA_FIN.CHEQUE_PRE C
 WHERE %2
   AND C.SEQUENCIAL_CHEQUE_PRE NOT IN %3
   AND KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) > 0
   AND %4
   AND C.DATA_BAIXA IS NULL
 ORDER BY CHAVE, C.CODIGO_BANCO)")
        .arg(f)
        .arg(QLatin1String(kDaEmpresa), QLatin1String(kEscolhidos), QLatin1String(condicoes[modo]));
}

// Binds the two company parameters that all the searches share, then lets parametros bind those of
// the current one. Key, cheque and barcode searches pass nothing, as their condition reads list 1.
// The SQL must already be that of the current search, or the parameter bound by the caller would
// not exist in it.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::reabre(const std::function<void(Query&)>& parametros)
{
    Query& q = *Q_ChequesTerceiro;
    q.Close();
    q.ParamByName(u"CODIGO_EMPRESA"_s).setAsFloat(codigo_empresa);
    q.ParamByName(u"CODIGO_EMPRESA_LOCAL"_s).setAsFloat(codigo_empresa_local);
    if (parametros)
        parametros(q);
    q.Open();
}

// The first key of the cheques meeting condicao among the chosen ones (escolhidos) or the others.
QVariant TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::procura(const QString& condicao, bool escolhidos,
                                                                        const std::function<void(Query&)>& parametros)
{
    Query q(&DataBase());
    // The condition is joined as text and followed by AND, so it must be fixed SQL, with any OR
    // inside parentheses. What the user typed goes in through parametros.
    q.SQL.setText(QStringLiteral("SELECT /*PRG #6341*/ C.SEQUENCIAL_CHEQUE_PRE FROM KORVA_FIN.CHEQUE_PRE C\n WHERE ") + condicao
                  + QStringLiteral("\n   AND C.SEQUENCIAL_CHEQUE_PRE ") + (escolhidos ? u"IN "_s : u"NOT IN "_s)
                  + QLatin1String(kEscolhidos) + QStringLiteral("\n   AND (:CODIGO_EMPRESA = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA)")
                  + QStringLiteral("\n   AND C.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL ORDER BY 1"));
    q.ParamByName(u"CODIGO_EMPRESA"_s).setAsFloat(codigo_empresa);
    q.ParamByName(u"CODIGO_EMPRESA_LOCAL"_s).setAsFloat(codigo_empresa_local);
    parametros(q);
    q.Open();
    // All keys found are returned as a list, in ascending order, or a null value when there are
    // none. Edt_ChequeExit uses the whole list; the other callers only test for null.
    QVariantList chaves;
    for (; !q.Eof(); q.Next())
        chaves << q.Fields(0).Value();
    return chaves.isEmpty() ? QVariant() : QVariant(chaves);
}

// Adds one key to list 1 and reopens, so the cheques pile up: after 501 and then 502 the grid
// shows both. When the key is not found among the free cheques, a second search among the chosen
// ones only decides which message to show.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edit1Exit()
{
    const double chave = Edit1->Value();
    if (chave == 0)
        return;
    // Going through an integer keeps the message readable: as a double, 1234567 would be written
    // as 1.23457e+06.
    const QString texto = QString::number(static_cast<qint64>(chave));
    const auto porChave = [chave](Query& q) { q.ParamByName(u"CHAVE"_s).setAsFloat(chave); };
    const QString condicao = u"C.SEQUENCIAL_CHEQUE_PRE = :CHAVE"_s;
    if (procura(condicao, false, porChave).isNull()) {
        informa(procura(condicao, true, porChave).isNull()
                    ? u"A Chave "_s + texto + u" inexistente ou já foi liquidado.!"_s
                    : u"A Chave "_s + texto + u" já foi selecionado pra esta liquidação.!"_s);
        // Clearing the field keeps the next editingFinished from repeating the message for the
        // same key.
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    InsereClausulaIn(1, chave);
    reabre();
    Edit1->clear();
    Edit1->setFocus();
}

// Searches by number, bank, agency and account together and adds what it finds to list 1. The
// cheque number is compared as text, so its leading zeros count, while the other three are
// compared as numbers.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_ChequeExit()
{
    const QString cheque = Edt_Cheque->text().trimmed();
    if (cheque.isEmpty())
        return;
    const auto parametros = [&](Query& q) {
        q.ParamByName(u"NUMERO_CHEQUE"_s).setAsString(cheque);
        // A bank left blank becomes null, and since the condition has no null case for the bank,
        // no cheque is found; the bank is therefore required.
        q.ParamByName(u"CODIGO_BANCO"_s).setValue(numeroOuNulo(Edt_Banco->text()));
        q.ParamByName(u"CODIGO_AGENCIA"_s).setValue(numeroOuNulo(Edt_Agencia->text()));
        q.ParamByName(u"NUMERO_CONTA"_s).setValue(numeroOuNulo(Edt_Conta->text()));
    };
    // A blank agency or account finds only cheques without one.
    const QString condicao = uR"(C.NUMERO_CHEQUE = :NUMERO_CHEQUE AND C.CODIGO_BANCO = :CODIGO_BANCO
   AND ((:CODIGO_AGENCIA IS NULL AND C.CODIGO_AGENCIA IS NULL) OR TO_NUMBER(C.CODIGO_AGENCIA) = :CODIGO_AGENCIA)
   AND ((:NUMERO_CONTA IS NULL AND C.NUMERO_CONTA IS NULL) OR TO_NUMBER(C.NUMERO_CONTA) = :NUMERO_CONTA)
   AND KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) > 0)"_s;
    const QVariant achados = procura(condicao, false, parametros);
    if (achados.isNull()) {
        informa(procura(condicao, true, parametros).isNull()
                    ? u"Cheque "_s + Edt_Cheque->text() + u" inexistente ou já foi liquidado.!"_s
                    : u"Esse Cheque "_s + Edt_Cheque->text() + u" já foi selecionado pra esta liquidação.!"_s);
        Edt_Cheque->clear();
        Edt_Cheque->setFocus();
        return;
    }
    // More than one cheque can meet the condition, and all of them enter the list.
    for (const QVariant& chave : achados.toList())
        InsereClausulaIn(1, chave.toDouble());
    reabre();
    for (QLineEdit* e : {Edt_Cheque, Edt_Banco, Edt_Agencia, Edt_Conta})
        e->clear();
}

void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::b_clienteClick()
{
    Edt_Cliente->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant escolhido = PesquisaGlobal2(this, proprio)
                                   .Open(u"SELECT /*PRG #0000*/ razao_social \"Razão Social\", codigo_cliente \"Código\", "
                                         "nome_fantazia \"Fantasia\" FROM KORVA_FIN.CLIENTE"_s,
                                         2, 1, 1, pgWordSearch);
    // A cancelled search leaves the client and the list as they were.
    if (escolhido.isNull())
        return;
    Edt_Cliente->setValue(escolhido.toDouble());
    // Setting the value in code does not emit editingFinished, so the search is started by hand.
    Edt_ClienteExit();
}

// The name is looked up before the test for 0, so that emptying the code also replaces the name of
// the previous client. Unlike the searches that gather keys, this one shows the cheques of a
// single client and replaces the list each time.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_ClienteExit()
{
    const double cliente = Edt_Cliente->Value();
    const QString codigo = QString::number(static_cast<qint64>(cliente));
    const QString nome = BuscaValor(u"Korva_Fin.Cliente"_s, u"razao_social"_s, u"codigo_cliente"_s, QString(), codigo).toString();
    Lbl_Cliente->setText(nome);
    if (cliente == 0)
        return;
    reabre([cliente](Query& q) { q.ParamByName(u"CODIGO_CLIENTE"_s).setAsFloat(cliente); });
    if (Q_ChequesTerceiro->IsEmpty())
        informa(u"Não foi encontrado cheque para o cliente "_s + codigo + u"-"_s + nome + u" ou o cheque já foi liquidados.!"_s);
}

// Needs both dates and does nothing while one is missing. Equal dates are accepted, as BETWEEN
// includes both ends; only a final date before the initial one is refused, and then the list stays
// as it was.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edt_DataFinalExit()
{
    const QDate inicio = Edt_DataInicio->Date();
    const QDate fim = Edt_DataFinal->Date();
    if (!inicio.isValid() || !fim.isValid())
        return;
    if (fim < inicio) {
        MessageDlg(u"Data Inicial não pode ser maior que Data Final !"_s, DialogKind::Error, {DialogButton::Ok});
        Edt_DataInicio->setFocus();
        return;
    }
    reabre([&](Query& q) {
        q.ParamByName(u"DATA_INICIAL"_s).setAsDate(inicio);
        q.ParamByName(u"DATA_FINAL"_s).setAsDate(fim);
    });
    if (Q_ChequesTerceiro->IsEmpty())
        informa(u"Não foi encontrado cheque no período selecionado ou já foram liquidados. Por favor verifique."_s);
}

void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::Edit8Exit()
{
    if (Edit8->text().trimmed().isEmpty())
        return;
    const QString codigo = RemoveCaracteres(Edit8->text()).trimmed();
    // The cleaned code goes back to the field so that the user sees what was really searched, also
    // in the messages. On failure it stays there to be corrected.
    Edit8->setText(codigo);
    const auto parametros = [&codigo](Query& q) { q.ParamByName(u"CODIGO_BARRA"_s).setAsString(codigo); };
    const QString condicao = u"C.CODIGO_BARRA = :CODIGO_BARRA"_s;
    if (procura(condicao, false, parametros).isNull()) {
        informa(procura(condicao, true, parametros).isNull()
                    ? u"Código de Barras "_s + Edit8->text() + u" inexistente ou já foi liquidado.!"_s
                    : u"Esse Código de Barras "_s + Edit8->text() + u" já foi selecionado pra esta liquidação.!"_s);
        Edit8->setFocus();
        return;
    }
    // The code is added as text, because the barcode condition reads the CARACTER column of list 1
    // and not NUMERO.
    InsereClausulaIn(1, codigo);
    reabre();
    Edit8->clear();
    Edit8->setFocus();
}

// Turns the tick of the current row from 0 to 1 or back. The post stays in the query's cache,
// where B_OKClick reads it.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::View_ChequesFLAGPropertiesEditValueChanged()
{
    Query& q = *Q_ChequesTerceiro;
    if (!q.Active() || q.IsEmpty())
        return;
    q.Edit();
    Field& f = q.FieldByName(u"FLAG"_s);
    f.setAsInteger(f.AsInteger() == 0 ? 1 : 0);
    q.Post();
}

// Goes through all the rows, not just the current one, and copies the ticked keys to list 9. Rows
// of the key, cheque and barcode searches arrive ticked, so they are taken without any action in
// the grid.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::B_OKClick()
{
    Query& q = *Q_ChequesTerceiro;
    // A tick still being edited is posted first, so that it counts in the loop below.
    if (q.State() == dsEdit)
        q.Post();
    int escolhidos = 0;
    if (q.Active())
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(u"FLAG"_s).AsInteger() == 1) {
                InsereClausulaIn(9, q.FieldByName(u"CHAVE"_s).AsFloat());
                ++escolhidos;
            }
    // Without a ticked row the dialog stays open and the callback does not run.
    if (escolhidos == 0) {
        informa(u"ATENÇÃO! Nenhum cheque foi selecionado. Por favor verifique."_s);
        return;
    }
    // The callback runs when list 9 is already complete and before the dialog is accepted, so an
    // exception from it leaves the dialog without an accepted result.
    if (m_aoConfirmar)
        m_aoConfirmar();
    setModalResult(QDialog::Accepted);
}

// Treats a reading as if the user had typed it, in the cheque and barcode searches only; in the
// others the packet is ignored.
void TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro::ComDataPacket1Packet(const QString& pacote)
{
    const int m = modo();
    if (m != 1 && m != 4)
        return;
    try {
        if (m == 1) {
            // The fields sit at fixed positions counted from 0. In
            // "0011234567890001230000000004567" they give bank 001, agency 1234, cheque 000123
            // (from 12) and account 004567 (from 25). A packet too short to reach position 12
            // leaves the cheque blank, and Edt_ChequeExit then returns without searching.
            Edt_Banco->setText(pacote.mid(0, 3));
            Edt_Agencia->setText(pacote.mid(3, 4));
            Edt_Conta->setText(pacote.mid(25, 6));
            Edt_Cheque->setText(pacote.mid(12, 6));
            Edt_ChequeExit();
            // Puts the focus back on the first field, ready for the next cheque.
            if (Edt_Banco->isEnabled())
                Edt_Banco->setFocus();
        } else {
            QString codigo = pacote;
            // The angle brackets that may surround a reading are not part of the code and would
            // keep it from matching.
            codigo.remove(u'<').remove(u'>');
            Edit8->setText(codigo);
            if (Edit8->isEnabled())
                Edit8Exit();
        }
    } catch (const SilentAbort&) {
        // This handler has to stand before the general one so that a silent abort passes through
        // to the caller and is not reported as a reading error.
        throw;
    } catch (const std::exception&) {
        MessageDlg(u"Erro na leitura do cheque.!"_s, DialogKind::Error, {DialogButton::Ok});
    }
}
