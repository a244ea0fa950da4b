/*
 * Opens, closes, partially closes or moves money between cash registers, which are rows of
 * CONTA_CORRENTE, and prints a slip for the operation. FormShow reads the settings and proposes
 * the user's latest register; edtCaixaExit then reads its state and balance and enables the
 * operations which that state allows. The chosen operation and the automatic transfer box decide,
 * through AplicaTransferencia, which transfer fields can be edited. B_OKClick trusts none of the
 * state shown: it reads the register again before and inside the write transaction, records the
 * operation, and prints after the commit. The slip's text is also the text stored in the journal,
 * and the transfer summary searches it later.
 */
#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"
#include "liquidation/Autenticadora.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/SenhaBanco.h"

#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "liquidation/ContaRecebedora.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Used by both edtCaixaExit and leCaixa, so the check on screen and the checks at confirmation
// accept the same accounts. The appended condition brings the parameters :utiliza_empresa_local
// and :empresa, which must be bound each time. In SITUACAO, "A" is treated as open and "F" as
// closed.
constexpr auto kConta = "SELECT /*PRG #6027*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA NOME,\n"
                        "       KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO(C.SEQUENCIAL_CONTA_CORRENTE) SITUACAO,\n"
                        "       KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(C.SEQUENCIAL_CONTA_CORRENTE) SALDO,\n"
                        "       KORVA_FIN.PKG_CAIXA_FINANCEIRA.ULTIMO_SEQUENCIAL(C.SEQUENCIAL_CONTA_CORRENTE) ULTIMO_SEQUENCIAL\n"
                        "  FROM KORVA_FIN.CONTA_CORRENTE C\n"
                        " WHERE C.NUMERO_CONTA = :conta\n" KORVA_CONTA_RECEBEDORA;
// Ends with the same account condition as kConta, so the search offers accounts under the rule
// edtCaixaExit checks. The outer joins keep accounts that have no agency or bank row.
constexpr auto kPesquisaCaixa = "Select /*PRG #6027*/ c.numero_conta \"Conta\", c.nome_conta \"Nome\", a.nome \"Agência\", b.nome \"Banco\"\n"
                                "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B\n"
                                " WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                                "   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA\n"
                                "   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                                "   AND c.nome_conta like :WordSearch\n" KORVA_CONTA_RECEBEDORA;
// The other side of a transfer is limited by company and not by the receiving-account condition,
// so it need not be a cash register.
constexpr auto kPesquisaConta = "Select /*PRG #6027*/ c.numero_conta \"Conta\", c.nome_conta \"Nome\", a.nome \"Agência\"\n"
                                "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A\n"
                                " WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                                "   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA\n"
                                "   AND c.codigo_empresa = :empresa\n"
                                "   AND c.nome_conta like :WordSearch";
// The filter transferencia = 1 is repeated in edtHistoricoExit; change both together, or a code
// found here would show no description there.
constexpr auto kPesquisaHistorico = "SELECT /*PRG #6027*/ descricao \"Histórico\",  codigo_historico_bancario \"Código\"\n"
                                    "  FROM KORVA_FIN.HISTORICO_BANCARIO\n"
                                    " WHERE transferencia = 1\n"
                                    "   AND descricao like :WordSearch";
// The account of the user's latest opening or total closing.
constexpr auto kUltimoCaixa = R"(SELECT /*PRG #6027*/ C.NUMERO_CONTA
  FROM KORVA_FIN.CAIXA_FINANCEIRA F, KORVA_FIN.CONTA_CORRENTE C
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = F.SEQUENCIAL_CONTA_CORRENTE
   AND F.ID_CAIXA_FINANCEIRA = (SELECT MAX(X.ID_CAIXA_FINANCEIRA) FROM KORVA_FIN.CAIXA_FINANCEIRA X
                                 WHERE X.USUARIO = TRIM(USER) AND X.TIPO IN ('A', 'F')))";
constexpr auto kTransferencia = "BEGIN /*PRG #6027*/ KORVA_FIN.PKG_CAIXA_FINANCEIRA.TRANSFERENCIA(:numero_conta_origem, "
                                ":numero_conta_destino, :historico, :documento, :complemento, :valor, :tipo); END;";
// An opening stores value 0 and sequence 0 whatever is bound, and a partial closing stores its
// value with sequence 0. Transfers and total closings store both as bound. A partial closing of
// 350.00 with last number 41 is therefore stored as 350.00 and 0.
constexpr auto kDiario = R"(INSERT INTO korva_fin.caixa_financeira (id_caixa_financeira, sequencial_conta_corrente, valor, tipo, linha_impressa, sequencial)
VALUES (korva_fin.sq_caixa_financeira.NEXTVAL, :sequencial_conta_corrente, DECODE(:tipo, 'A', 0, :valor), :tipo, :linha_impressa, DECODE(:tipo, 'A', 0, 'P', 0, :sequencial)))";

// Payment types received since this user's latest opening of the register, for the closing's summary.
constexpr auto kResumoTipoBaixa = R"(SELECT /*PRG #6027*/ TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, SUM(TTB.VALOR) VALOR
  FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB, KORVA_FIN.TRANSACAO_LIQUIDACAO TL, KORVA_FIN.TIPO_BAIXA TB
 WHERE TL.ID_TRANSACAO_LIQUIDACAO = TTB.ID_TRANSACAO_LIQUIDACAO
   AND TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA
   AND TL.ID_CAIXA_ABERTURA = (SELECT MAX(F.ID_CAIXA_FINANCEIRA)
                                 FROM KORVA_FIN.CAIXA_FINANCEIRA F, KORVA_FIN.CONTA_CORRENTE C
                                WHERE C.SEQUENCIAL_CONTA_CORRENTE = F.SEQUENCIAL_CONTA_CORRENTE
                                  AND F.USUARIO = TRIM(USER) AND F.TIPO = 'A' AND C.NUMERO_CONTA = :conta)
 GROUP BY TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO
 ORDER BY TB.CODIGO_TIPO_BAIXA)";
// Transfers sent since the user's latest opening of the register (the greatest opening of the latest
// day that has one), found through their journal rows; each transfer counts once.
constexpr auto kResumoTransferencias = R"(SELECT /*PRG #6027*/ H.DESCRICAO, D.NUMERO_CONTA, SUM(T.VALOR) VALOR
  FROM KORVA_FIN.TRANSFERENCIA_BANCARIA T, KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.CONTA_CORRENTE D
 WHERE H.CODIGO_HISTORICO_BANCARIO(+) = T.CODIGO_HISTORICO_ORIGEM
   AND D.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_DESTINO
   AND EXISTS (SELECT 1 FROM KORVA_FIN.CAIXA_FINANCEIRA F
                WHERE F.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_ORIGEM
                  AND TRUNC(F.DATA) = TRUNC(T.DATA)
                  AND ROUND(F.VALOR, 2) = ROUND(T.VALOR, 2)
                  AND F.TIPO <> 'F'
                  AND F.LINHA_IMPRESSA LIKE '%TRANSF%'
                  AND F.ID_CAIXA_FINANCEIRA >
                      (SELECT MAX(A.ID_CAIXA_FINANCEIRA)
                         FROM KORVA_FIN.CAIXA_FINANCEIRA A, KORVA_FIN.CONTA_CORRENTE C
                        WHERE C.SEQUENCIAL_CONTA_CORRENTE = A.SEQUENCIAL_CONTA_CORRENTE
                          AND A.USUARIO = TRIM(USER) AND A.TIPO = 'A' AND C.NUMERO_CONTA = :conta
                          AND TRUNC(A.DATA) = (SELECT MAX(TRUNC(B.DATA))
                                                 FROM KORVA_FIN.CAIXA_FINANCEIRA B, KORVA_FIN.CONTA_CORRENTE E
                                                WHERE E.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
                                                  AND B.USUARIO = TRIM(USER) AND B.TIPO = 'A' AND E.NUMERO_CONTA = :conta)))
 GROUP BY T.CODIGO_HISTORICO_ORIGEM, H.DESCRICAO, D.NUMERO_CONTA
 ORDER BY H.DESCRICAO, D.NUMERO_CONTA)";

// Indexed by the selected position of rgOperacao, so the order must follow its items. The longest
// title has 37 characters and fits the 40-column slip. The transfer title must keep "TRANSF":
// kResumoTransferencias looks for that text in the stored slip, and without it later transfers
// would drop out of the summary.
const char* const kTitulos[] = {"**** ABERTURA LOCAL DE CAIXA ****", "**** TRANSFERENCIA DE CAIXA ****",
                                "**** FECHAMENTO TOTAL DE CAIXA ****", "**** FECHAMENTO PARCIAL DE CAIXA ****"};

constexpr QChar kEsc(27);
constexpr QChar kLf(10);
constexpr QChar kSi(15);

QString esc(const char* resto)
{
    return QString(kEsc) + QLatin1String(resto);
}

// A fixed width, so that the column sums in the summaries below hold.
QString valor14(double valor)
{
    return AlinhaDireita(LinhaAutenticacao::FormataValor(valor), 14);
}

// Printer reset: every register press starts from the printer's defaults.
QStringList reinicia()
{
    return {esc("@"), esc("y0")};
}

// The numeric field holds a double, while the queries compare the account number as text. Rounding
// to an integer gives plain digits with neither decimals nor an exponent: 1234567.0 becomes
// "1234567".
QString numeroConta(const TNumEdit* e)
{
    return QString::number(static_cast<qint64>(std::llround(e->Value())));
}

// Locks a field by making it read-only instead of disabling it, so its content can still be read
// and copied; the grey base colour marks the lock. TNumEdit is a QLineEdit and takes the same
// path.
void escreve(QWidget* w, bool permitido)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(!permitido);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, permitido ? QColor(Qt::white) : QColor(0xd4, 0xd0, 0xc8));
    w->setPalette(p);
}

TNumEdit* numero(int largura, int decimais)
{
    auto* e = new TNumEdit;
    e->setDecimals(decimais);
    // Account numbers and codes are shown as typed, without thousands separators.
    e->AtribuiSeparador(decimais > 0);
    e->setFixedWidth(largura);
    return e;
}

} // namespace

// janela may be null: FormShow then keeps the company and printer members as they are.
TF_Liquidacao_Titulo_Caixa::TF_Liquidacao_Titulo_Caixa(TF_Liquidacao_Titulo* janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    setObjectName(u"F_Liquidacao_Titulo_Caixa"_s);
    // The pause goes through a replaceable function, so that it can be swapped for one that does
    // not block.
    Espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    CreateControls();
}

TF_Liquidacao_Titulo_Caixa::~TF_Liquidacao_Titulo_Caixa() = default;

// Builds the controls first and connects them at the end, so setting the initial values runs no
// handler.
void TF_Liquidacao_Titulo_Caixa::CreateControls()
{
    setCaption(u"Abertura / Fechamento de Caixa"_s);
    B_Espaco = addToolButton(ToolBar1, FormGeneration::First, s("Espaço"), s("Avança o papel da autenticadora"), 67);
    B_Espaco->setFixedHeight(25);

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(8, 6, 8, 6);

    auto* caixa = new QGroupBox(u"Caixa Recebedor"_s);
    auto* hc = new QHBoxLayout(caixa);
    edtCaixa = numero(90, 0);
    b_caixa = botaoDePesquisa(u"Pesquisar (F3)"_s);
    lblNomeCaixa = new QLabel(u"Nenhum"_s);
    lblNomeCaixa->setMinimumWidth(200);
    pnlSaldo = new Panel;
    auto* hs = new QHBoxLayout(pnlSaldo);
    hs->setContentsMargins(6, 2, 6, 2);
    hs->addWidget(new QLabel(u"Caixa "_s));
    lblSaldo = new QLabel(u"0,00"_s);
    lblSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSaldo->setMinimumWidth(100);
    hs->addWidget(lblSaldo);
    hc->addWidget(edtCaixa);
    hc->addWidget(b_caixa);
    hc->addWidget(lblNomeCaixa, 1);
    hc->addWidget(pnlSaldo);
    v->addWidget(caixa);

    auto* meio = new QHBoxLayout;
    rgOperacao = new RadioGroup(s(" Operação "));
    // The positions here are the operation numbers used throughout, including as the index into
    // kTitulos.
    rgOperacao->setItems({u"Abertura"_s, s("Transferência"), u"Fechamento"_s, u"Fechamento Parcial"_s});
    rgOperacao->setItemIndex(Abertura);
    meio->addWidget(rgOperacao);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(s("Senha do usuário")));
    edtSenha = new QLineEdit;
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setValidator(new CharCaseValidator(CharCaseValidator::Lower, edtSenha));
    edtSenha->setFixedWidth(160);
    direita->addWidget(edtSenha);
    cbTransferencia = new QCheckBox(s("Transferência Automática"));
    // Starts disabled because the first operation is an opening, which carries no transfer;
    // rgOperacaoClick enables it for the operations that may have one.
    cbTransferencia->setEnabled(false);
    direita->addWidget(cbTransferencia);
    direita->addStretch(1);
    meio->addLayout(direita, 1);
    v->addLayout(meio);

    auto* grupo = new QGroupBox(s("Transferência"));
    auto* g = new QGridLayout(grupo);
    rgTipo = new RadioGroup;
    // The position is passed to the transfer procedure as its type and also picks the journal
    // sign: 0 sends and gives "-", 1 receives and gives "+".
    rgTipo->setItems({u"Enviar"_s, u"Receber"_s});
    rgTipo->setColumns(2);
    rgTipo->setItemIndex(0);
    g->addWidget(rgTipo, 0, 0, 1, 4);
    edtConta = numero(90, 0);
    b_conta = botaoDePesquisa(u"Pesquisar (F3)"_s);
    lblConta = new QLabel;
    lblConta->setMinimumWidth(220);
    g->addWidget(new QLabel(u"Conta"_s), 1, 0);
    g->addWidget(edtConta, 1, 1);
    g->addWidget(b_conta, 1, 2);
    g->addWidget(lblConta, 1, 3);
    edtHistorico = numero(90, 0);
    b_historico = botaoDePesquisa(u"Pesquisar (F3)"_s);
    lblHistorico = new QLabel;
    g->addWidget(new QLabel(s("Histórico")), 2, 0);
    g->addWidget(edtHistorico, 2, 1);
    g->addWidget(b_historico, 2, 2);
    g->addWidget(lblHistorico, 2, 3);
    edtDocumento = new QLineEdit;
    edtDocumento->setMaxLength(30);
    edtDocumento->setFixedWidth(160);
    g->addWidget(new QLabel(u"Documento"_s), 3, 0);
    g->addWidget(edtDocumento, 3, 1, 1, 3, Qt::AlignLeft);
    edtComplemento = new QLineEdit;
    edtComplemento->setMaxLength(40);
    g->addWidget(new QLabel(u"Complemento"_s), 4, 0);
    g->addWidget(edtComplemento, 4, 1, 1, 3);
    edtValor = numero(120, 2);
    g->addWidget(new QLabel(u"Valor"_s), 5, 0);
    g->addWidget(edtValor, 5, 1, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    v->addWidget(grupo);
    ClientLayout()->addWidget(corpo, 1);
    resize(640, 430);

    // A field is left for another field of this window; the window losing its activation (a message
    // box, another window, its own close) also ends the editing but is no exit, else the account
    // check would show its message again over its own message.
    auto aoSair = [this](void (TF_Liquidacao_Titulo_Caixa::*saida)()) {
        return guarded([this, saida] {
            if (isActiveWindow())
                (this->*saida)();
        });
    };
    connect(edtCaixa, &QLineEdit::editingFinished, this, aoSair(&TF_Liquidacao_Titulo_Caixa::edtCaixaExit));
    connect(b_caixa, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Caixa::b_caixaClick));
    connect(rgOperacao, &RadioGroup::itemClicked, this, guarded([this](int) { rgOperacaoClick(); }));
    connect(cbTransferencia, &QCheckBox::clicked, this, guarded([this](bool) { cbTransferenciaClick(); }));
    connect(edtConta, &QLineEdit::editingFinished, this, aoSair(&TF_Liquidacao_Titulo_Caixa::edtContaExit));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Caixa::b_contaClick));
    connect(edtHistorico, &QLineEdit::editingFinished, this, aoSair(&TF_Liquidacao_Titulo_Caixa::edtHistoricoExit));
    connect(b_historico, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Caixa::b_historicoClick));
    connect(B_Espaco, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Caixa::B_EspacoClick));
    // No operation has been clicked yet, so the transfer fields are locked here to match the
    // initial opening.
    AplicaTransferencia();
}

// The order matters: the company and the local-company setting are bound by the account check, and
// the printer name and line of business decide vImprime, so all of them are set before
// edtCaixaExit runs at the end.
void TF_Liquidacao_Titulo_Caixa::FormShow()
{
    TFilter::FormShow();
    // A setting that is not a number counts as 0.
    utiliza_empresa_local = ValorConfig(u"UTILIZA_EMPRESA_LOCAL"_s).toInt();
    if (m_janela) {
        vEmpresa = m_janela->LocalEscolhido();
        vImpressora = m_janela->v_impressora_padrao;
    }
    vRamoAtividade = RamoAtividadeEmpresa(static_cast<double>(vEmpresa));
    // Decided once per showing; B_OKClick and B_EspacoClick only consult the result.
    vImprime = LinhaAutenticacao::ImpressaoLigada(ValorConfig(u"AUTENTICA_DOCUMENTO_LIQUIDACAO"_s).toInt() == 1,
                                                  vRamoAtividade, vImpressora);
    Query ultimo(&DataBase());
    ultimo.SQL.setText(QString::fromUtf8(kUltimoCaixa));
    ultimo.Open();
    // A user with no opening or total closing in the journal starts from account 0, which goes
    // through the same check as a typed number.
    edtCaixa->setValue(ultimo.IsEmpty() ? 0.0 : TNumEdit::TextoParaValor(ultimo.Fields(0).AsString()));
    edtCaixaExit();
}

// Runs on leaving the field and is also called after a search, on showing, and after a refusal,
// whenever the window must catch up with the database. It refreshes the balance, the allowed
// operations and the OK button together.
void TF_Liquidacao_Titulo_Caixa::edtCaixaExit()
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kConta));
    q.ParamByName(u"conta"_s).setAsString(numeroConta(edtCaixa));
    q.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
    q.ParamByName(u"empresa"_s).setAsFloat(static_cast<double>(vEmpresa));
    q.Open();
    // An unknown account leaves nothing to confirm: OK and all the operations are disabled until a
    // valid number is checked, and the old balance is cleared so that a total closing cannot show
    // it.
    if (q.IsEmpty()) {
        B_OK->setEnabled(false);
        lblNomeCaixa->clear();
        vSaldo = 0;
        lblSaldo->setText(u"0,00"_s);
        for (int i = Abertura; i <= FechamentoParcial; ++i)
            rgOperacao->Buttons(i)->setEnabled(false);
        MessageDlg(s("Número de Conta Corrente Inválido !"), DialogKind::Error, {DialogButton::Ok});
        edtCaixa->setFocus();
        return;
    }
    B_OK->setEnabled(true);
    lblNomeCaixa->setText(q.FieldByName(u"NOME"_s).AsString());
    vSaldo = q.FieldByName(u"SALDO"_s).AsFloat();
    lblSaldo->setText(DisplayFormat::formatFloat(u",0.00;-,0.00;,0.00"_s, vSaldo));
    const QString situacao = q.FieldByName(u"SITUACAO"_s).AsString();
    const bool aberto = situacao == u"A"_s;
    const bool fechado = situacao == u"F"_s;
    // Opening needs a closed register, and the other three operations an open one. A state other
    // than "A" or "F" disables all four.
    rgOperacao->Buttons(Abertura)->setEnabled(fechado);
    for (int i : {Transferencia, Fechamento, FechamentoParcial})
        rgOperacao->Buttons(i)->setEnabled(aberto);
    // Moves the selection off an operation that was just disabled. With an opening selected, an
    // open register switches to the transfer; with a transfer or closing selected, a closed one
    // switches to the opening. A selection that is still allowed stays as the cashier left it.
    if (fechado && rgOperacao->ItemIndex() != Abertura) {
        rgOperacao->setItemIndex(Abertura);
        // The position was changed from code, so the handler is called by hand to bring the
        // automatic transfer box and the fields in line.
        rgOperacaoClick();
    } else if (aberto && rgOperacao->ItemIndex() == Abertura) {
        rgOperacao->setItemIndex(Transferencia);
        rgOperacaoClick();
    }
}

void TF_Liquidacao_Titulo_Caixa::b_caixaClick()
{
    edtCaixa->setFocus();
    const QVariant escolhida = PesquisaLiquidacao(this, QString::fromUtf8(kPesquisaCaixa), 1, [this](Query& q) {
        q.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
        q.ParamByName(u"empresa"_s).setAsFloat(static_cast<double>(vEmpresa));
    });
    // A search left without a choice keeps the number already in the field.
    if (escolhida.isNull())
        return;
    edtCaixa->setValue(TNumEdit::TextoParaValor(escolhida.toString()));
    // Setting the value from code is not leaving the field, so the new account is checked
    // explicitly.
    edtCaixaExit();
}

void TF_Liquidacao_Titulo_Caixa::rgOperacaoClick()
{
    const int op = rgOperacao->ItemIndex();
    // Openings and partial closings carry no transfer. The box is disabled but keeps its tick, so
    // the tick counts again when the operation changes back.
    cbTransferencia->setEnabled(op == Transferencia || op == Fechamento);
    AplicaTransferencia();
}

// Unticking the box during a transfer does not last, since AplicaTransferencia ticks it again;
// only for a total closing is it a real choice.
void TF_Liquidacao_Titulo_Caixa::cbTransferenciaClick()
{
    AplicaTransferencia();
}

// Both conditions are needed: a tick left over from an earlier operation stays in the disabled box
// and must not count.
bool TF_Liquidacao_Titulo_Caixa::transfere() const
{
    return cbTransferencia->isEnabled() && cbTransferencia->isChecked();
}

// Derives the state of the transfer fields from the operation and the box. An opening or partial
// closing locks them, a transfer frees them, and a total closing frees them when the box is
// ticked, except for the amount.
void TF_Liquidacao_Titulo_Caixa::AplicaTransferencia()
{
    const int op = rgOperacao->ItemIndex();
    // A transfer always carries its transfer data.
    if (op == Transferencia && cbTransferencia->isEnabled() && !cbTransferencia->isChecked())
        cbTransferencia->setChecked(true);
    // Read after the box may have been ticked above; reading it earlier would lock the fields of a
    // transfer.
    const bool permitido = transfere();
    for (QWidget* w : std::initializer_list<QWidget*>{edtConta, edtHistorico, edtDocumento, edtComplemento, edtValor})
        escreve(w, permitido);
    for (QWidget* w : std::initializer_list<QWidget*>{b_conta, b_historico, rgTipo})
        w->setEnabled(permitido);
    // A total closing sends the whole balance.
    if (op == Fechamento) {
        // Has to follow the loop above, which would otherwise free the amount again when the box
        // is ticked. The value shown is the balance of the last check; B_OKClick sends the one it
        // reads under the lock.
        escreve(edtValor, false);
        edtValor->setValue(vSaldo);
    }
}

// Looks the name up within the chosen company only. A null result empties the label, so an old
// name does not remain beside a new number.
void TF_Liquidacao_Titulo_Caixa::edtContaExit()
{
    const QVariant nome = BuscaValor(u"KORVA_FIN.CONTA_CORRENTE"_s, u"NOME_CONTA"_s, u"NUMERO_CONTA"_s,
                                     u"Codigo_Empresa = %1"_s.arg(vEmpresa), numeroConta(edtConta));
    lblConta->setText(nome.toString());
}

void TF_Liquidacao_Titulo_Caixa::b_contaClick()
{
    edtConta->setFocus();
    const QVariant escolhida = PesquisaLiquidacao(this, QString::fromUtf8(kPesquisaConta), 1, [this](Query& q) {
        q.ParamByName(u"empresa"_s).setAsFloat(static_cast<double>(vEmpresa));
    });
    if (escolhida.isNull())
        return;
    edtConta->setValue(TNumEdit::TextoParaValor(escolhida.toString()));
    edtContaExit();
}

// Uses the same filter as the search, so the label is filled just for codes that are meant for
// transfers.
void TF_Liquidacao_Titulo_Caixa::edtHistoricoExit()
{
    const QVariant descricao = BuscaValor(u"KORVA_FIN.HISTORICO_BANCARIO"_s, u"DESCRICAO"_s, u"CODIGO_HISTORICO_BANCARIO"_s,
                                          u"transferencia = 1"_s, edtHistorico->Value());
    lblHistorico->setText(descricao.toString());
}

void TF_Liquidacao_Titulo_Caixa::b_historicoClick()
{
    edtHistorico->setFocus();
    // The code is the second column of kPesquisaHistorico, after the description, hence 2 here;
    // the account searches have the number first and pass 1. Reordering the columns of a search
    // means changing this argument too.
    const QVariant escolhido = PesquisaLiquidacao(this, QString::fromUtf8(kPesquisaHistorico), 2, [](Query&) {});
    if (escolhido.isNull())
        return;
    edtHistorico->setValue(escolhido.toDouble());
    edtHistoricoExit();
}

// Builds the slip that is both printed and stored in linha_impressa, so its wording is also data
// for the transfer summary. The rule and the centred title share a width of 40 characters.
QString TF_Liquidacao_Titulo_Caixa::TextoCaixa(const QString& titulo, qint64 empresa, qint64 sequencial, const QDate& data,
                                               const QString& usuario, double valor, QChar sinal)
{
    const QString separador = ReplicaCaracter(QLatin1Char('-'), 40);
    // A register operation is stamped as a document of no transaction, customer or title.
    const QString linha = LinhaAutenticacao::Linha({.codigoEmpresa = static_cast<int>(empresa),
                                                    .sequencia = static_cast<int>(sequencial),
                                                    .data = data,
                                                    .usuario = usuario,
                                                    .valor = valor},
                                                   sinal);
    return QString(kEsc) + QLatin1Char('P') + separador + kLf + Centraliza(titulo, 40) + kLf + linha + separador + kLf;
}

namespace {

// The register as the database holds it now.
struct EstadoCaixa
{
    // A default value stands for an account that was not found; the other fields have no meaning
    // while this is false.
    bool existe = false;
    double sequencialConta = 0;
    double saldo = 0;
    // Used as read, without adding one: an operation on the register repeats the journal's last
    // number on its slip, whereas title stamps take the next one.
    qint64 ultimo = 0;
    QString situacao;
};

// Takes its inputs as arguments and reads the database each time, so B_OKClick can call it before
// the transaction and again inside it and compare both results against the same rule.
EstadoCaixa leCaixa(const QString& conta, int utilizaEmpresaLocal, qint64 empresa)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kConta));
    q.ParamByName(u"conta"_s).setAsString(conta);
    q.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utilizaEmpresaLocal);
    q.ParamByName(u"empresa"_s).setAsFloat(static_cast<double>(empresa));
    q.Open();
    if (q.IsEmpty())
        return {};
    return {.existe = true,
            .sequencialConta = q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat(),
            .saldo = q.FieldByName(u"SALDO"_s).AsFloat(),
            .ultimo = q.FieldByName(u"ULTIMO_SEQUENCIAL"_s).AsInteger(),
            .situacao = q.FieldByName(u"SITUACAO"_s).AsString()};
}

} // namespace

// Goes from cheap checks to lasting effects: password, state of the register, printer, then the
// locked transaction, and last the closing of the window and the printing. A stop at any point
// before the commit leaves no record of the operation and the window open.
void TF_Liquidacao_Titulo_Caixa::B_OKClick()
{
    if (!SenhaBancoConfere(edtSenha)) {
        MessageDlg(s("Senha inválida !"), DialogKind::Error, {DialogButton::Ok});
        edtSenha->setFocus();
        return;
    }
    const int op = rgOperacao->ItemIndex();
    // A register is opened only when closed and moved or closed only when open.
    const QString situacaoPedida = op == Abertura ? u"F"_s : u"A"_s;
    const QString invalida = s("Número de Conta Corrente Inválido !");
    const QString alterada = s("A situação do caixa foi alterada. Verifique a operação!");
    // The operations were offered for the state read when the account was checked; another cashier
    // (or an account typed without leaving the field) may have changed it since.
    const EstadoCaixa visto = leCaixa(numeroConta(edtCaixa), utiliza_empresa_local, vEmpresa);
    // An early refusal that spares the printer reset and the wait; the reading under the lock is
    // the one that decides.
    if (!visto.existe || visto.situacao != situacaoPedida) {
        MessageDlg(visto.existe ? alterada : invalida, DialogKind::Error, {DialogButton::Ok});
        // The account exists but its state moved on, so the window is refreshed to offer the
        // operations that are possible now.
        if (visto.existe)
            edtCaixaExit();
        return;
    }
    // Taken from the controls once, before the transaction, so that the decision cannot differ
    // between the steps below.
    const bool comTransferencia = transfere();
    // This letter becomes the journal type and the sign on the slip. A total closing with a
    // transfer is still stored as "F"; "-" and "+" are left for the transfer operation, by its
    // direction.
    const QString tipo = op == Abertura            ? u"A"_s
                         : op == Fechamento        ? u"F"_s
                         : op == FechamentoParcial ? u"P"_s
                         : rgTipo->ItemIndex() == 0 ? u"-"_s
                                                    : u"+"_s;

    // The printer is reset before anything is written: a printer that cannot be reached stops the
    // operation with nothing recorded, and the cashier may confirm again once it works. Neither the
    // printer nor the pause happens inside the transaction: no other user waits on them.
    if (vImprime && !Autenticadora::Imprime(reinicia()))
        return;
    // Runs with printing switched off as well.
    Espera(500);

    // Both are declared outside the block because they are filled under the lock and used after
    // it: texto for the printer, recusa for the message.
    QString texto;
    QString recusa;
    {
        // The write lock first, then the state and balance again: a second cashier confirming at the
        // same moment waits here and then finds the register as this one left it. The transfer and
        // its journal row stand or fall together.
        TransactionScope transacao(DataBase(), TransactionScope::Write);
        const EstadoCaixa caixa = leCaixa(numeroConta(edtCaixa), utiliza_empresa_local, vEmpresa);
        if (!caixa.existe)
            recusa = invalida;
        else if (caixa.situacao != situacaoPedida)
            recusa = alterada;
        // A refusal skips all the writes, and the scope ends without a commit.
        if (recusa.isEmpty()) {
            // With a balance of 350.00, both closings record 350.00, a transfer records the amount
            // typed, and an opening records 0.
            const double valor = op == Transferencia ? edtValor->Value() : op == Abertura ? 0.0 : caixa.saldo;
            // The date comes from the database server, so that slips from different machines agree
            // whatever their own clocks say.
            texto = TextoCaixa(QString::fromLatin1(kTitulos[op]), vEmpresa, caixa.ultimo, DataHoraServidor().date(),
                               UsuarioBanco(), valor, tipo.at(0));
            // Runs for a transfer, whose box is always ticked, and for a total closing when the
            // box is ticked.
            if (comTransferencia) {
                Query t(&DataBase());
                t.SQL.setText(QString::fromUtf8(kTransferencia));
                t.ParamByName(u"numero_conta_origem"_s).setAsString(numeroConta(edtCaixa));
                t.ParamByName(u"numero_conta_destino"_s).setAsString(numeroConta(edtConta));
                t.ParamByName(u"historico"_s).setAsFloat(edtHistorico->Value());
                t.ParamByName(u"documento"_s).setAsString(edtDocumento->text());
                t.ParamByName(u"complemento"_s).setAsString(edtComplemento->text());
                // A total closing sends the balance it stores, read under the lock: money received
                // since the field showed it would otherwise stay behind in the closed register.
                t.ParamByName(u"valor"_s).setAsFloat(op == Fechamento ? caixa.saldo : edtValor->Value());
                t.ParamByName(u"tipo"_s).setAsInteger(rgTipo->ItemIndex());
                t.ExecSQL();
            }
            Query diario(&DataBase());
            diario.SQL.setText(QString::fromUtf8(kDiario));
            // Uses the key read under the lock, so the journal row belongs to the same account
            // whose state was just confirmed.
            diario.ParamByName(u"sequencial_conta_corrente"_s).setAsFloat(caixa.sequencialConta);
            diario.ParamByName(u"tipo"_s).setAsString(tipo);
            diario.ParamByName(u"valor"_s).setAsFloat(valor);
            diario.ParamByName(u"linha_impressa"_s).setAsString(texto);
            diario.ParamByName(u"sequencial"_s).setAsFloat(static_cast<double>(caixa.ultimo));
            diario.ExecSQL();
            // Has to stay the last step of the block: an exception from the transfer or from the
            // journal insert leaves before it, so neither is committed alone.
            transacao.Commit();
        }
    }
    // Told once the transaction is over: the cashier reads it with no lock held.
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, DialogKind::Error, {DialogButton::Ok});
        // An account that was not found has no new state to load; a changed one has.
        if (recusa == alterada)
            edtCaixaExit();
        return;
    }
    // Closed once the operation is recorded; a refused transfer wrote nothing and the cashier may
    // correct it and confirm again.
    TFilter::B_OKClick();
    // Printing is off, so the work is complete. The code below still reads edtCaixa after the base
    // handler ran, so the window object must outlive that call.
    if (!vImprime)
        return;
    // Printed after the commit: a printer failing now leaves the operation recorded, and says so.
    const QString registrada = s("A operação foi registrada no caixa; a impressão não foi concluída.");
    // The slip is printed for each operation, but the two summaries follow only a total closing,
    // and each one only if the print before it succeeded.
    if (!Autenticadora::Imprime({texto}, registrada) || op != Fechamento)
        return;
    // The summaries count from the user's latest row of type "A". The closing just committed is of
    // type "F", so it does not move that starting point.
    if (Autenticadora::Imprime({ResumoTipoBaixa(numeroConta(edtCaixa))}, registrada))
        Autenticadora::Imprime({ResumoTransferencias(numeroConta(edtCaixa))}, registrada);
}

namespace {

// Separator, title, the rows (or "INEXISTENTE"), the total and a closing separator.
QString resumo(const char* titulo, const QStringList& linhas, double total)
{
    const QString separador = esc("P") + ReplicaCaracter(QLatin1Char('-'), 40) + kLf;
    QString t = separador + QLatin1String(titulo) + kLf;
    if (linhas.isEmpty())
        t += QString(kEsc) + kSi + u"   INEXISTENTE"_s + kLf;
    for (const QString& l : linhas)
        t += QString(kEsc) + kSi + Espacos(3) + l + kLf;
    t += QString(kEsc) + kSi + u"TOTAL"_s + Espacos(40) + valor14(total) + kLf;
    return t + separador;
}

/// The summary of the account's rows read by sql, one printed line per row (linha, given the row and its
/// VALOR), with their total.
QString resumo(const char* sql, const QString& numeroConta, const char* titulo,
               const std::function<QString(const Query&, double)>& linha)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(sql));
    q.ParamByName(u"conta"_s).setAsString(numeroConta);
    q.Open();
    QStringList linhas;
    // Summed from the very values that are printed, so the slip's total agrees with its rows
    // without a second query.
    double total = 0;
    for (; !q.Eof(); q.Next()) {
        const double v = q.FieldByName(u"VALOR"_s).AsFloat();
        linhas << linha(q, v);
        total += v;
    }
    // Picks the overload above, which only formats; this one only reads.
    return resumo(titulo, linhas, total);
}

} // namespace

// A row holds 2 digits of code, a space, 30 characters of description and 9 spaces, which makes
// the 42 characters expected before the amount. A change to one of these widths must be balanced
// in another.
QString TF_Liquidacao_Titulo_Caixa::ResumoTipoBaixa(const QString& numeroConta)
{
    return resumo(kResumoTipoBaixa, numeroConta, "RESUMO POR TIPO DE BAIXA", [](const Query& q, double v) {
        return ZerosEsquerda(q.FieldByName(u"CODIGO_TIPO_BAIXA"_s).AsString(), 2) + QLatin1Char(' ')
             + AlinhaEsquerdaCorta(q.FieldByName(u"DESCRICAO"_s).AsString(), 30) + Espacos(9) + valor14(v);
    });
}

QString TF_Liquidacao_Titulo_Caixa::ResumoTransferencias(const QString& numeroConta)
{
    // The destination account groups the rows but is not printed.
    return resumo(kResumoTransferencias, numeroConta, "RESUMO DE TRANSFERENCIA POR DESTINO", [](const Query& q, double v) {
        // 30 characters of description and 12 spaces make the same 42 as in the other summary. Two
        // destinations with the same description give two lines that look alike.
        return AlinhaEsquerdaCorta(q.FieldByName(u"DESCRICAO"_s).AsString(), 30) + Espacos(12) + valor14(v);
    });
}

// F3 stands for the search button of the focused field. The register's search is always offered,
// while the transfer searches need their button enabled, since Click is called from code for a
// field that still takes the focus when it is read-only. Other cases go to the base class.
void TF_Liquidacao_Titulo_Caixa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        QWidget* foco = focusWidget();
        if (foco == edtCaixa) {
            b_caixa->Click();
            return;
        }
        if (foco == edtConta && b_conta->isEnabled()) {
            b_conta->Click();
            return;
        }
        if (foco == edtHistorico && b_historico->isEnabled()) {
            b_historico->Click();
            return;
        }
    }
    TFilter::keyPressEvent(event);
}

// Prints a lone centred "#" after the reset, which moves the paper on; it writes nothing to the
// journal and does nothing while printing is off. The + operators bind before <<, so the line is
// appended as one string.
void TF_Liquidacao_Titulo_Caixa::B_EspacoClick()
{
    if (vImprime)
        Autenticadora::Imprime(reinicia() << esc("P") + Centraliza(u"#"_s, 40) + kLf);
}
