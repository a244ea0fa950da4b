/*
 * Receives a set of titles through a bank account: the window gathers account, history, species,
 * date and document, and OK writes one bank movement followed by one receipt for each
 * WORK_RECEBIMENTO row. CriaRecebimentoBanco must run before the window is shown, because it sets
 * operacao and opens Q_Movimento, and FormShow then lays the write-off type's account and history
 * over those defaults. The detail dialog alters one row of the list, deriving gross from net or
 * net from gross. Both work on the datasets of the receipts window they are given, and its
 * devolucao flag decides whether the transaction is ended here or left to the caller. The account
 * functions take their inputs as arguments, so they do not depend on this window.
 */
#include "receivables/TF_Recebimento_Titulo_Banco.h"

#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/core/Centavos.h"
#include "receivables/ControlesRecebimento.h"
#include "receivables/TF_Recebimento_Titulo.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The literals hold accented Portuguese in UTF-8; reading them as Latin-1 would garble captions
// and messages.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// This table and the four below share one index: 0 and 1 are the surcharges, 2 and 3 the
// discounts. The dialog's Valores, Contas, Pesquisas and Descricoes arrays follow the same order,
// so index 2 pairs DESCONTO1 with CONTA_CD1, its message and its two permissions. Reordering one
// table alone would check or report the wrong entry.
const char* const kValores[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const kContas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kFaltaConta[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                   "Falta Conta Desconto 2 !"};
const char* const kPermiteConta[] = {"REC_ACRESCIMO1_PERMITE_CONTA", "REC_ACRESCIMO2_PERMITE_CONTA",
                                     "REC_DESCONTO1_PERMITE_CONTA", "REC_DESCONTO2_PERMITE_CONTA"};
const char* const kPermiteValor[] = {"REC_ACRESCIMO1_PERMITE_VALOR", "REC_ACRESCIMO2_PERMITE_VALOR",
                                     "REC_DESCONTO1_PERMITE_VALOR", "REC_DESCONTO2_PERMITE_VALOR"};

// The statement stops inside its WHERE clause so that more AND conditions can be appended.
// LeContaRecebimento reads the columns by position, so a new column belongs at the end. The left
// joins keep an account whose bank or agency is not registered.
constexpr auto kSqlConta = R"(SELECT /*PRG #4111*/ c.sequencial_conta_corrente, c.numero_conta, c.nome_conta,
       c.codigo_banco, b.nome nome_banco, c.codigo_agencia, a.nome nome_agencia
  FROM korva_fin.conta_corrente c
  LEFT JOIN korva_fin.banco b ON b.codigo_banco = c.codigo_banco
  LEFT JOIN korva_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia
 WHERE c.ativa = 'S'
   AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo, c.sequencial_conta_corrente) = 1)";
// Needs the alias c of the statement it is appended to. It accepts accounts of the local itself
// and of the companies that have the local registered as a branch; both places use the same
// :empresa parameter.
constexpr auto kSqlLocal = R"( AND (c.codigo_empresa = :empresa
        OR c.codigo_empresa IN (SELECT codigo_empresa FROM korva_fis.filial WHERE codigo_empresa_filial = :empresa)))";

// The parameters carry the same names as the columns read from WORK_RECEBIMENTO in grava, which
// binds them by field name. A column added here has to be added to that SELECT too, or its
// parameter stays unbound.
constexpr auto kSqlReceber = R"(INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO,
  SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
  DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, MOEDA_RECEBIMENTO, VALOR_COTACAO)
VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA,
  :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2,
  :CONTA_DESCONTO1, :CONTA_DESCONTO2, :MOEDA_RECEBIMENTO, :VALOR_COTACAO))";

// Changes the enabled state and the background together, so a locked box also looks locked.
void pinta(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    DefineCorFundo(w, habilitado ? kWindowColor : kBtnFaceColor);
}

// A null amount counts as 0, which lets the sums below skip null checks.
double num(const Query& q, const char* campo)
{
    return q.FieldByName(QLatin1String(campo)).AsFloat();
}

using ControlesRecebimento::linha;
using ControlesRecebimento::pesquisa;
using ControlesRecebimento::rotulo;

// The ledger accounts of the local and of the companies it is a branch of.
QString condicaoContaLocal(qint64 local)
{
    // The condition is passed on as text, both inside a search statement and to BuscaValor, so the
    // local is written into it; the one arg fills both %1 places. The outer parentheses keep the
    // OR together once an AND stands before it.
    return u"(codigo_empresa = %1 OR codigo_empresa IN (SELECT codigo_empresa FROM korva_fis.filial "
           "WHERE codigo_empresa_filial = %1))"_s
        .arg(local);
}

} // namespace

// ---- shared account reads ----

ContaTipoBaixa LeContaTipoBaixa(const QVariant& tipo)
{
    Query q(&DataBase());
    // The left join still returns a type that has no default account, so its history and
    // permissions are read while the account number comes back empty.
    q.SQL.setText(u"SELECT /*PRG #4111*/ c.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario, "
                  "t.permite_alterar_historico FROM korva_fin.tipo_baixa t "
                  "LEFT JOIN korva_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente "
                  "WHERE t.codigo_tipo_baixa = :tipo"_s);
    q.ParamByName(u"tipo"_s).setValue(tipo);
    q.Open();
    ContaTipoBaixa c;
    // An unknown type is not an error: the caller gets the struct with its initial values.
    if (q.IsEmpty())
        return c;
    c.numero = q.Fields(0).AsString();
    // A null permission counts as granted; an explicit 0 is what locks the account, and the
    // history two lines down follows the same rule.
    c.alteraConta = q.Fields(1).IsNull() || q.Fields(1).AsInteger() != 0;
    c.historico = q.Fields(2).Value();
    c.alteraHistorico = q.Fields(3).IsNull() || q.Fields(3).AsInteger() != 0;
    return c;
}

// Looks up an active account by its number, on condition that the write-off type may use it. With
// UTILIZA_EMPRESA_LOCAL at 1 the account must also belong to the local or to a company it is a
// branch of. An unknown, inactive, forbidden or foreign account gives the same nullopt, so the
// caller cannot tell these cases apart.
std::optional<ContaRecebimento> LeContaRecebimento(const QString& numero, const QVariant& tipo, qint64 local)
{
    const bool limitaLocal = ValorConfig(u"UTILIZA_EMPRESA_LOCAL"_s).toInt() == 1;
    Query q(&DataBase());
    q.SQL.setText(s(kSqlConta) + u" AND c.numero_conta = :numero"_s + (limitaLocal ? s(kSqlLocal) : QString()));
    q.ParamByName(u"tipo"_s).setValue(tipo);
    q.ParamByName(u"numero"_s).setAsString(numero);
    // The parameter exists only when the local condition was appended, so it is bound under the
    // same test.
    if (limitaLocal)
        q.ParamByName(u"empresa"_s).setValue(local);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return ContaRecebimento{.chave = q.Fields(0).Value(), .nome = q.Fields(2).AsString(), .banco = q.Fields(3).AsString(),
                            .nomeBanco = q.Fields(4).AsString(), .agencia = q.Fields(5).AsString(),
                            .nomeAgencia = q.Fields(6).AsString()};
}

// Applies the same active, permission and local conditions as LeContaRecebimento, so that a number
// picked here is also accepted when the box is validated; a change to one filter has to be made in
// the other. The result is the account number, or null when nothing was chosen. comBanco adds a
// column to the list and does not change which accounts appear.
QVariant PesquisaContaRecebimento(QWidget* dono, const QVariant& tipo, qint64 local, bool comBanco)
{
    const bool limitaLocal = ValorConfig(u"UTILIZA_EMPRESA_LOCAL"_s).toInt() == 1;
    QString sql = u"SELECT c.numero_conta \"Conta\", c.nome_conta \"Nome\", a.nome \"Agência\""_s
                  + (comBanco ? u", b.nome \"Banco\""_s : QString())
                  + u" FROM korva_fin.conta_corrente c LEFT JOIN korva_fin.banco b ON b.codigo_banco = c.codigo_banco "
                    "LEFT JOIN korva_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia "
                    "WHERE c.ativa = 'S' AND UPPER(c.nome_conta) LIKE :WordSearch "
                    "AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo, c.sequencial_conta_corrente) = 1"_s;
    if (limitaLocal)
        sql += s(kSqlLocal);
    // The list is sorted by its second column, the account name, while the value returned is the
    // first, the number. The callback binds what the search itself does not know.
    return EscolhePesquisaGlobal(dono, sql + u" ORDER BY 2"_s, true, 1, [&](Query& q) {
        q.ParamByName(u"tipo"_s).setValue(tipo);
        if (limitaLocal)
            q.ParamByName(u"empresa"_s).setValue(local);
    });
}

// ---- the receipt detail dialog ----

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(TF_Recebimento_Titulo& janela, QWidget* parent)
    : TF_DetailGrid2(parent), m_janela(janela)
{
    setObjectName(u"F_Recebimento_Titulo_Banco_Detalhe"_s);
    // The mode is copied once, at construction, so devolucao must already be set on the receipts
    // window when this dialog is created. The bank window creates it in its own constructor, which
    // makes the rule apply there as well.
    DentroDaTransacao = janela.devolucao;
    CreateControls();
}

// The data controls are bound to the receipts window's own data source, so what is typed lands in
// the current row of the same list the bank window shows in its grid.
void TF_Recebimento_Titulo_Banco_Detalhe::CreateControls()
{
    setCaption(s("Detalhes Recebimento Título"));
    resize(620, 470);
    DataSource* ds = m_janela.DS_Recebimento_Titulo;
    DBText1 = novoDBText(ds, "CODIGO_ESPECIE", 50);
    DBText2 = novoDBText(ds, "NUMERO_TITULO", 150);
    DBText3 = novoDBText(ds, "DATA_VENCIMENTO", 90);
    DBText4 = novoDBText(ds, "VALOR", 110);
    DBText5 = novoDBText(ds, "VALOR_ABERTO", 110);
    for (DBText* t : {DBText1, DBText2, DBText3, DBText4, DBText5})
        t->setFixedHeight(22);
    DBText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AdrockDBDateTimeEdit1 = novoDBDateEdit(ds, "DATA");
    AdrockDBDateTimeEdit1->setEnabled(false);
    RB_Bruto = new QRadioButton(s("&Bruto"));
    RB_Liquido = new QRadioButton(s("&Líquido"));
    RB_Bruto->setChecked(true);
    DBEdit1 = novoDBEdit(ds, "VALOR_BRUTO", 110);
    DBEdit6 = novoDBEdit(ds, "VALOR_LIQUIDO", 110);
    for (int i = 0; i < 4; ++i) {
        Valores[i] = novoDBEdit(ds, kValores[i], 100);
        Contas[i] = novoDBEdit(ds, kContas[i], 110);
        Pesquisas[i] = pesquisa();
        Descricoes[i] = rotulo(QString(), 220);
    }
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(u"OBSERVACAO"_s);
    DBMemo1->setDataSource(ds);
    DBMemo1->MaxLength = 512;

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    int r = 0;
    g->addWidget(rotulo(s("Título")), r, 0);
    g->addWidget(linha({DBText1, DBText2, rotulo(s("Vencimento")), DBText3}), r++, 1);
    g->addWidget(rotulo(s("Valor")), r, 0);
    g->addWidget(linha({DBText4, rotulo(s("Valor em Aberto")), DBText5}), r++, 1);
    g->addWidget(rotulo(s("Data")), r, 0);
    g->addWidget(linha({AdrockDBDateTimeEdit1, RB_Bruto, RB_Liquido}), r++, 1);
    g->addWidget(rotulo(s("Valor Bruto")), r, 0);
    g->addWidget(linha({DBEdit1, rotulo(s("Valor Líquido")), DBEdit6}), r++, 1);
    const char* const legendas[] = {"Acréscimo 1", "Acréscimo 2", "Desconto 1", "Desconto 2"};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(rotulo(s(legendas[i])), r, 0);
        g->addWidget(linha({Valores[i], Contas[i], Pesquisas[i], Descricoes[i]}), r++, 1);
    }
    g->addWidget(rotulo(s("Observações")), r, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, r, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(RB_Bruto, &QRadioButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao));
    connect(RB_Liquido, &QRadioButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao));
    // UpdateRecord has to come first: it moves the typed text into the field, and Atualiza_Valor
    // calculates from fields, not from boxes. Without it the other amount would be worked out from
    // the previous value. A hidden dialog or a row not being edited is left alone.
    for (DBEdit* e : {DBEdit1, DBEdit6, Valores[0], Valores[1], Valores[2], Valores[3]})
        connect(e, &QLineEdit::editingFinished, this, guarded([this, e] {
                    if (isVisible() && MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert)) {
                        e->UpdateRecord();
                        Atualiza_Valor();
                    }
                }));
    for (int i = 0; i < 4; ++i) {
        connect(Pesquisas[i], &SpeedButton::clicked, this, guarded([this, i] { ContaClick(i); }));
        connect(Contas[i], &QLineEdit::editingFinished, this, guarded([this, i] {
                    if (isVisible())
                        ContaExit(i);
                }));
        AtalhoPesquisaF3(Contas[i], Pesquisas[i]);
    }
    // Drops the connections the base class made from this button to the dialog; otherwise the base
    // exit would run as well as SairClick on each click.
    disconnect(B_Sair, nullptr, this, nullptr);
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco_Detalhe::SairClick));
}

// Prepares the dialog for the current row: picks the first focus, lets the base show run, then
// applies the gross or net choice and the local's permissions. The last two come after the base
// show so that they have the final word on what is enabled.
void TF_Recebimento_Titulo_Banco_Detalhe::DetailShow()
{
    // The net box may be chosen as the first field just below, and a disabled widget cannot take
    // the focus. Verifica_Opcao then gives it the state that matches the radio buttons.
    DBEdit6->setEnabled(true);
    FirstTabField = AdrockDBDateTimeEdit1->isEnabled() ? static_cast<QWidget*>(AdrockDBDateTimeEdit1)
                    : RB_Bruto->isChecked()            ? static_cast<QWidget*>(DBEdit1)
                                                       : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    B_Novo->setEnabled(false);
    Verifica_Opcao();
    Query p(&DataBase());
    p.SQL.setText(u"SELECT * FROM korva_fin.parametros WHERE codigo_empresa = :empresa"_s);
    p.ParamByName(u"empresa"_s).setValue(m_janela.Local());
    p.Open();
    // Accounts and amounts are released separately. A local without a parameter row, or a flag
    // that is null or other than 1, leaves the box locked, unlike the write-off type's
    // permissions, where null grants. ContaExit at the end of each turn fills the description of
    // the account the row already has.
    for (int i = 0; i < 4; ++i) {
        const bool conta = !p.IsEmpty() && p.FieldByName(QLatin1String(kPermiteConta[i])).AsInteger() == 1;
        const bool valor = !p.IsEmpty() && p.FieldByName(QLatin1String(kPermiteValor[i])).AsInteger() == 1;
        pinta(Contas[i], conta);
        Pesquisas[i]->setEnabled(conta);
        pinta(Valores[i], valor);
        ContaExit(i);
    }
}

// One of the two totals is typed and the other is calculated, so one box is open at a time.
// Switching changes no amount: the next finished edit or the save recalculates in the new
// direction.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao()
{
    const bool bruto = RB_Bruto->isChecked();
    pinta(DBEdit1, bruto);
    DBEdit6->setEnabled(!bruto);
    DefineCorFundo(DBEdit6, bruto ? kMenuColor : kWindowColor);
}

// Net is gross plus surcharges minus discounts, and the radio button decides which side is
// derived. With gross 100.00, surcharges 3.00 and discounts 1.00 the net becomes 102.00; with
// 102.00 typed as net, the gross comes back as 102.00 - 3.00 + 1.00 = 100.00. A row outside edit
// or insert state is left untouched, since its fields cannot be set.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    Query* q = MainTable;
    if (!q || (q->State() != dsEdit && q->State() != dsInsert))
        return;
    const double acrescimos = num(*q, "ACRESCIMO1") + num(*q, "ACRESCIMO2");
    const double descontos = num(*q, "DESCONTO1") + num(*q, "DESCONTO2");
    if (RB_Bruto->isChecked())
        q->FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(num(*q, "VALOR_BRUTO") + acrescimos - descontos);
    else
        q->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(num(*q, "VALOR_LIQUIDO") - acrescimos + descontos);
}

// Validates and keeps the row, then closes with Tag at 1. Each refusal leaves through Abort before
// anything is posted, so the dialog stays open with the typed values still in the row.
void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    Query& q = *MainTable;
    // Atualiza_Valor does nothing on a row in browse state and the fields below could not be set,
    // so editing starts here even when the user changed nothing.
    if (q.State() == dsBrowse)
        q.Edit();
    Atualiza_Valor();
    // The bank window's grid shows these two totals rather than the four separate amounts, so they
    // have to be brought up to date before the row is kept.
    q.FieldByName(u"ACRESCIMOS"_s).setAsFloat(num(q, "ACRESCIMO1") + num(q, "ACRESCIMO2"));
    q.FieldByName(u"DESCONTOS"_s).setAsFloat(num(q, "DESCONTO1") + num(q, "DESCONTO2"));
    // An amount above zero needs a ledger account. With ACRESCIMO2 at 5.00 and CONTA_CA2 blank, i
    // is 1 and the message for surcharge 2 appears; an amount of 0 passes without an account, and
    // an account holding just spaces counts as blank.
    for (int i = 0; i < 4; ++i)
        if (num(q, kValores[i]) > 0 && q.FieldByName(QLatin1String(kContas[i])).AsString().trimmed().isEmpty()) {
            MessageDlg(s(kFaltaConta[i]), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
    // A receipt never takes more than is open. The open value is the title's currency, the gross the
    // receipt's: the gross goes back at the row's rate, and half a cent of the receipt's currency is
    // what its rounding may leave. The account change of a settled receipt has its amounts read-only.
    if (!DBEdit1->isReadOnly() && q.FindField(u"VALOR_ABERTO"_s)) {
        const Field& cotacao = q.FieldByName(u"VALOR_COTACAO"_s);
        // A null, zero or negative rate is taken as 1, which treats the receipt as being in the
        // title's currency and also keeps the divisions below from dividing by zero.
        const double taxa = cotacao.IsNull() || cotacao.AsFloat() <= 0 ? 1.0 : cotacao.AsFloat();
        // With 33.33 open and a rate of 1.2345 the exact gross is 41.1459, typed as 41.15.
        // Converted back it exceeds the open value by about 0.0033, under the limit of 0.005 /
        // 1.2345 = 0.00405, and passes. A gross of 41.16 exceeds it by about 0.0114 and is
        // refused.
        if (num(q, "VALOR_BRUTO") / taxa - num(q, "VALOR_ABERTO") >= 0.005 / taxa) {
            MessageDlg(s("O valor bruto não pode ser maior que o valor em aberto do título !"), DialogKind::Error,
                       {DialogButton::Ok});
            Abort();
        }
    }
    if (m_janela.devolucao) {
        // Goods-return mode: the typed values go to the cached work list, for the goods-return flow's
        // own transaction; nothing is written or committed here.
        q.Post();
    } else {
        Grava();
    }
    // Set before closing, so that whoever opened the dialog can tell a confirmation from
    // SairClick, which leaves 0.
    Tag = 1;
    close();
}

// Leaves without confirming. In goods-return mode the edit in progress is cancelled, which puts
// the row back as it was, and the base exit is bypassed; outside that mode the base class decides
// what happens to pending changes.
void TF_Recebimento_Titulo_Banco_Detalhe::SairClick()
{
    Atualiza_Valor();
    Tag = 0;
    if (m_janela.devolucao) {
        if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
            MainTable->Cancel();
        close();
        return;
    }
    TF_DetailGrid2::B_SairClick();
}

// In goods-return mode the close is accepted without the base handling, because the transaction in
// progress belongs to the caller.
void TF_Recebimento_Titulo_Banco_Detalhe::closeEvent(QCloseEvent* event)
{
    if (m_janela.devolucao) {
        event->accept();
        return;
    }
    TF_DetailGrid2::closeEvent(event);
}

// Lets the user pick a ledger account of the local. The list shows the description first, but the
// value taken is the second column, the account. Setting the field from code does not fire the
// box's editingFinished, so ContaExit is called by hand to refresh the description.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaClick(int membro)
{
    const QVariant escolhido =
        EscolhePesquisaGlobal(this,
                              u"SELECT descricao \"Descrição\", conta \"Conta Contábil\" FROM korva_fis.conta_contabil "
                              "WHERE UPPER(descricao) LIKE :WordSearch AND "_s
                                  + condicaoContaLocal(m_janela.Local()) + u" ORDER BY 1"_s,
                              true, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QLatin1String(kContas[membro])).setValue(escolhido);
    ContaExit(membro);
}

// Refreshes the description beside an account and refuses nothing: the search is limited to the
// local and the companies it is a branch of, and an empty account simply clears the label.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaExit(int membro)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString conta = MainTable->FieldByName(QLatin1String(kContas[membro])).AsString();
    Descricoes[membro]->setText(conta.isEmpty() ? QString()
                                                : BuscaValor(u"KORVA_FIS.CONTA_CONTABIL"_s, u"Descricao"_s, u"Conta"_s,
                                                             condicaoContaLocal(m_janela.Local()), conta)
                                                      .toString());
}

// ---- the bank window ----

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    setObjectName(u"F_Recebimento_Titulo_Banco"_s);
    // Without the title bar's close button the user is led to leave through OK or Cancel, each of
    // which has its own handling of the pending rows.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    CreateControls();
    // The dialog has this window as Qt parent and a unique_ptr as owner. The member is destroyed
    // before the QWidget base deletes its children, and the dialog then removes itself from the
    // parent, so it is deleted once.
    F_Recebimento_Titulo_Banco_Detalhe = std::make_unique<TF_Recebimento_Titulo_Banco_Detalhe>(janela, this);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() = default;

// The entry boxes are plain edits, not bound to a dataset: their content reaches Q_Movimento when
// grava copies it. The grid, in contrast, shows the receipts window's work rows directly and is
// read-only, so rows change through the two buttons beside it.
void TF_Recebimento_Titulo_Banco::CreateControls()
{
    setCaption(s("Recebimento Título"));
    resize(760, 520);
    const auto linhaEdit = [](int largura) {
        auto* e = new QLineEdit;
        e->setFixedWidth(largura);
        return e;
    };
    Edit3 = linhaEdit(110);
    b_conta = pesquisa();
    Label_NomeConta = rotulo(QString(), 220);
    Label_Banco = rotulo(QString(), 40);
    Label_NomeBanco = rotulo(QString(), 200);
    Label_Agencia = rotulo(QString(), 50);
    Label_NomeAgencia = rotulo(QString(), 200);
    Edit5 = linhaEdit(70);
    b_historico = pesquisa();
    Label_Historico = rotulo(u"-"_s, 260);
    Edit6 = linhaEdit(70);
    b_especie = pesquisa();
    DateEdit1 = new DateEdit;
    DateEdit1->setFixedWidth(100);
    Edit7 = linhaEdit(140);
    Edit7->setText(u"-"_s);
    Label9 = rotulo(u"0,00"_s, 130);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = Label9->font();
    negrito.setBold(true);
    Label9->setFont(negrito);
    Label14 = rotulo(QString(), 120);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 8, 10, 8);
    int r = 0;
    g->addWidget(rotulo(s("Conta")), r, 0);
    g->addWidget(linha({Edit3, b_conta, Label_NomeConta}), r++, 1);
    g->addWidget(rotulo(s("Banco")), r, 0);
    g->addWidget(linha({Label_Banco, Label_NomeBanco, rotulo(s("Agência")), Label_Agencia, Label_NomeAgencia}), r++, 1);
    g->addWidget(rotulo(s("Histórico")), r, 0);
    g->addWidget(linha({Edit5, b_historico, Label_Historico}), r++, 1);
    g->addWidget(rotulo(s("Espécie")), r, 0);
    g->addWidget(linha({Edit6, b_especie, rotulo(s("Data")), DateEdit1, rotulo(s("Documento")), Edit7}), r++, 1);
    g->addWidget(rotulo(s("Moeda")), r, 0);
    g->addWidget(linha({Label14, rotulo(s("Total")), Label9}), r++, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo);

    auto* titulos = new QGroupBox(s("Títulos Selecionados"));
    auto* t = new QHBoxLayout(titulos);
    DBGrid1 = new DBGrid(titulos);
    DBGrid1->setReadOnly(true);
    const QString valor = u"##,###,##0.00"_s;
    DBGrid1->addColumns({
        {.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60},
        {.field = u"NUMERO_TITULO"_s, .caption = s("Título"), .width = 130},
        {.field = u"VALOR_BRUTO"_s, .caption = s("Bruto"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"ACRESCIMOS"_s, .caption = s("Acréscimos"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"DESCONTOS"_s, .caption = s("Descontos"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
        {.field = u"VALOR_LIQUIDO"_s, .caption = s("Líquido"), .width = 100, .displayFormat = valor, .alignment = Qt::AlignRight},
    });
    DBGrid1->setDataSource(m_janela.DS_Recebimento_Titulo);
    t->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    b_modifica = new SpeedButton(s("Modifica"));
    b_exclui = new SpeedButton(s("Exclui"));
    for (SpeedButton* b : {b_modifica, b_exclui}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    t->addLayout(botoes);
    ClientLayout()->addWidget(titulos, 1);

    // Each exit handler first checks isVisible, because a box can lose the focus while the window
    // is being hidden, and a validation message would then appear for a window the user has
    // already left.
    connect(Edit3, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    Edit3Exit(true);
            }));
    connect(Edit5, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    Edit5Exit(true);
            }));
    connect(Edit7, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    Edit7Exit();
            }));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_contaClick));
    connect(b_historico, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_historicoClick));
    connect(b_especie, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_especieClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_excluiClick));
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Recebimento_Titulo_Banco::b_modificaClick));
    AtalhoPesquisaF3(Edit3, b_conta);
    AtalhoPesquisaF3(Edit5, b_historico);
    AtalhoPesquisaF3(Edit6, b_especie);
}

// Builds the window for a new receipt and fills it with the company's defaults;
// Q_Recebimento_Titulo must already be open on the rows to receive. The returned pointer owns the
// window although janela is also its Qt parent, so it must be released before janela is destroyed.
std::unique_ptr<TF_Recebimento_Titulo_Banco> CriaRecebimentoBanco(TF_Recebimento_Titulo& janela, double total)
{
    auto w = std::make_unique<TF_Recebimento_Titulo_Banco>(janela, &janela);
    Query& work = *janela.Q_Recebimento_Titulo;
    w->DateEdit1->setDate(janela.DataBase->Date());
    w->Label9->setText(DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, total));
    // A single title lends its own number to the document; two or more give DIVERSOS. FormShow
    // replaces either one when documents are numbered by sequence.
    w->Edit7->setText(work.RecordCount() < 2 ? work.FieldByName(u"NUMERO_TITULO"_s).AsString() : u"DIVERSOS"_s);
    Query e(&DataBase());
    e.SQL.setText(u"select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, indice.descricao  "
                  "from korva_fin.indice, korva_fis.empresa where indice.codigo_indice = empresa.codigo_indice "
                  "and empresa.codigo_empresa = :empresa"_s);
    e.ParamByName(u"empresa"_s).setValue(janela.Local());
    e.Open();
    // When the company has no matching currency row, history and currency stay blank and the user
    // has to fill in the history.
    if (!e.IsEmpty()) {
        w->Edit5->setText(e.Fields(0).AsString());
        w->Label14->setText(e.Fields(2).AsString());
    }
    // The silent call fills the description and the species of the default history. Whether the
    // species box opens also depends on operacao, set on the next line, which is why FormShow
    // makes the same call again.
    w->Edit5Exit(false);
    w->operacao = u"N"_s;
    Query& mov = *janela.Q_Movimento;
    mov.Close();
    // Reopening with a null key keeps the movement of an earlier receipt out of the dataset, and
    // it has to be open before grava can insert into it.
    mov.ParamByName(u"sequencial_movimento_bancario"_s).setValue(QVariant());
    mov.Open();
    return w;
}

// Applies what depends on the write-off type. The order matters: the new-receipt state is set
// first, and the type's and the history's permissions then narrow it.
void TF_Recebimento_Titulo_Banco::FormShow()
{
    TFilter::FormShow();
    if (ValorConfig(u"GERA_DOC_SEQUENCIAL_BANCARIO"_s).toInt() == 1) {
        // The number is taken as soon as the window shows and kept, because grava uses it as the
        // movement's key too; the document on screen and the key are then the same number.
        seq_movimento_bancario = ProximaSequencia(u"korva_fin.sq_movimento_bancario"_s);
        // QString::number on a double keeps six significant digits, so 1234567 would read
        // 1.23457e+06; the integer cast writes it in full.
        Edit7->setText(QString::number(qint64(seq_movimento_bancario)));
    }
    const bool nova = operacao == u"N";
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, b_especie, DateEdit1, b_exclui})
        w->setEnabled(nova);
    const ContaTipoBaixa tipo = LeContaTipoBaixa(m_janela.Edit3->Value());
    // The type's account replaces the box's content even when it is empty, whereas a type without
    // a history leaves the company's default history in place.
    Edit3->setText(tipo.numero);
    Edit3->setReadOnly(!tipo.alteraConta);
    DefineCorFundo(Edit3, tipo.alteraConta ? kWindowColor : kBtnFaceColor);
    if (!tipo.historico.isNull())
        Edit5->setText(tipo.historico.toString());
    Edit5Exit(false);
    Edit5->setReadOnly(!tipo.alteraHistorico);
    Edit5->setEnabled(tipo.alteraHistorico);
    b_historico->setEnabled(tipo.alteraHistorico);
    b_conta->setEnabled(nova && tipo.alteraConta);
    // Checked silently, since the user has typed nothing yet. If the local may not use this
    // account the labels stay blank, and the complaint comes when OK validates it again.
    if (!tipo.numero.isEmpty())
        Edit3Exit(false);
    AtualizaTotal();
}

// Validates the typed number and fills the labels around it; taking the controls as a struct lets
// another window share the same check. On failure the key and the labels are cleared before the
// message, because Abort leaves the function at once and would otherwise keep the previous account
// on screen. With usuario false a refusal just returns false.
bool MostraContaRecebimento(const CaixaContaRecebimento& caixa, const QVariant& tipo, qint64 local, bool usuario,
                            QVariant& chave)
{
    const auto conta = LeContaRecebimento(caixa.numero->text().trimmed(), tipo, local);
    if (!conta) {
        chave = QVariant();
        for (QLabel* l : {caixa.nomeConta, caixa.banco, caixa.nomeBanco, caixa.agencia, caixa.nomeAgencia})
            l->clear();
        if (usuario) {
            MessageDlg(s("Número de Conta Corrente Inválido !"), DialogKind::Error, {DialogButton::Ok});
            caixa.numero->setFocus();
            Abort();
        }
        return false;
    }
    chave = conta->chave;
    caixa.nomeConta->setText(conta->nome);
    caixa.banco->setText(conta->banco);
    caixa.agencia->setText(conta->agencia);
    caixa.nomeBanco->setText(conta->nomeBanco);
    caixa.nomeAgencia->setText(conta->nomeAgencia);
    return true;
}

bool TF_Recebimento_Titulo_Banco::Edit3Exit(bool usuario)
{
    QVariant chave;
    // The key is kept before a refusal aborts, so a refused box leaves no account behind.
    const auto guarda = qScopeGuard([&] { seq_conta = chave.toDouble(); });
    return MostraContaRecebimento({Edit3, Label_NomeConta, Label_Banco, Label_NomeBanco, Label_Agencia, Label_NomeAgencia},
                                  m_janela.Edit3->Value(), m_janela.Local(), usuario, chave);
}

void TF_Recebimento_Titulo_Banco::b_contaClick()
{
    const QVariant numero = PesquisaContaRecebimento(this, m_janela.Edit3->Value(), m_janela.Local(), false);
    if (numero.isNull())
        return;
    Edit3->setText(numero.toString());
    // A number set from code is not validated by the box itself, so this call fills the labels and
    // seq_conta for the account just picked.
    Edit3Exit(true);
}

// Reads the history's description and lets it decide the species. An empty code shows a dash and
// leaves the species as it was; the user gets a message, but there is no Abort, so callers carry
// on and B_OKClick is what finally stops an empty history.
void TF_Recebimento_Titulo_Banco::Edit5Exit(bool usuario)
{
    const QString texto = Edit5->text().trimmed();
    if (texto.isEmpty()) {
        Label_Historico->setText(u"-"_s);
        if (usuario) {
            MessageDlg(s("Histórico Inexistente !"), DialogKind::Error, {DialogButton::Ok});
            Edit5->setFocus();
        }
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(u"SELECT descricao, codigo_especie_movimento, permite_alterar_especie FROM korva_fin.historico_bancario "
                  "WHERE codigo_historico_bancario = :codigo"_s);
    q.ParamByName(u"codigo"_s).setAsString(texto);
    q.Open();
    // An unknown code blanks both the description and the species without a message. The blank
    // species then makes B_OKClick refuse the receipt.
    Label_Historico->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString());
    Edit6->setText(q.IsEmpty() ? QString() : q.Fields(1).AsString());
    // A known history with a null permission lets the species be changed, while an unknown history
    // locks it. The box opens only if this holds and the receipt is new.
    const bool altera = !q.IsEmpty() && (q.Fields(2).IsNull() || q.Fields(2).AsInteger() != 0);
    Edit6->setReadOnly(!altera);
    DefineCorFundo(Edit6, altera ? kWindowColor : kBtnFaceColor);
    Edit6->setEnabled(altera && operacao == u"N");
    b_especie->setEnabled(altera && operacao == u"N");
}

void TF_Recebimento_Titulo_Banco::b_historicoClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(
        this,
        u"SELECT descricao \"Descrição\", codigo_historico_bancario \"Código\" FROM korva_fin.historico_bancario "
        "WHERE UPPER(descricao) LIKE :WordSearch ORDER BY 1"_s,
        true, 2);
    if (escolhido.isNull())
        return;
    Edit5->setText(escolhido.toString());
    Edit5Exit(true);
}

// Offers the species whose tipo is 'C'. This statement has no :WordSearch, hence the false, and
// the first column is the one returned.
void TF_Recebimento_Titulo_Banco::b_especieClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(
        this,
        u"SELECT codigo_especie_movimento \"Espécie\", tipo \"Tipo\" FROM korva_fin.especie_movimento WHERE tipo = 'C' ORDER BY 1"_s,
        false, 1);
    if (!escolhido.isNull())
        Edit6->setText(escolhido.toString());
}

// Refuses a document number already used on the same account with the same species; the same
// number on another account or species is accepted. It runs just when documents are numbered by
// sequence, and it relies on seq_conta and the species already being settled.
void TF_Recebimento_Titulo_Banco::Edit7Exit()
{
    if (ValorConfig(u"GERA_DOC_SEQUENCIAL_BANCARIO"_s).toInt() != 1)
        return;
    Query q(&DataBase());
    q.SQL.setText(u"SELECT count(*) FROM korva_fin.movimento_bancario WHERE sequencial_conta_corrente = :conta "
                  "AND documento = :documento AND codigo_especie_movimento = :especie"_s);
    q.ParamByName(u"conta"_s).setValue(seq_conta);
    q.ParamByName(u"documento"_s).setAsString(Edit7->text().trimmed());
    q.ParamByName(u"especie"_s).setAsString(Edit6->text().trimmed());
    q.Open();
    if (q.Fields(0).AsInteger() > 0) {
        MessageDlg(s("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"), DialogKind::Error,
                   {DialogButton::Ok});
        Edit7->setFocus();
        Abort();
    }
}

// Adds up the net amounts by walking the shared work rows, so it must put the cursor back
// afterwards: the detail dialog and the grid depend on the current row. A closed or empty dataset
// shows 0,00.
void TF_Recebimento_Titulo_Banco::AtualizaTotal()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    double total = 0;
    if (w.Active()) {
        const auto marca = w.GetBookmark();
        // Keeps the grid from scrolling through each row while the sum is taken.
        w.DisableControls();
        for (w.First(); !w.Eof(); w.Next())
            total += num(w, "VALOR_LIQUIDO");
        if (w.BookmarkValid(marca))
            w.GotoBookmark(marca);
        w.EnableControls();
    }
    Label9->setText(DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (w.IsEmpty())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(w);
    AtualizaTotal();
}

// Takes the current title out of this receipt and adjusts the total. FormShow disables the button
// when the receipt is not new, and the handler repeats that test for calls that do not come
// through a click.
void TF_Recebimento_Titulo_Banco::b_excluiClick()
{
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (w.IsEmpty() || !b_exclui->isEnabled())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(w);
    AtualizaTotal();
}

// Validates, writes, refreshes the open titles and then closes. The account goes first because
// Edit7Exit searches for duplicates by the seq_conta it sets, and both checks leave through Abort
// when they refuse.
void TF_Recebimento_Titulo_Banco::B_OKClick()
{
    Edit3Exit(true);
    Edit7Exit();
    Query& w = *m_janela.Q_Recebimento_Titulo;
    // Decided: a receipt without titles is no receipt; nothing is written.
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || !DateEdit1->Date().isValid()
        || Edit5->text().trimmed().isEmpty() || w.IsEmpty()) {
        MessageDlg(s("Falta Dados !"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // The sum comes from the rows, not from Label9, whose text is formatted and may be older than
    // the last change.
    double total = 0;
    for (w.First(); !w.Eof(); w.Next())
        total += num(w, "VALOR_LIQUIDO");
    // In cents, as the bank statement shows it: never a binary sum's 30,299999999999997.
    total = Centavos(total);
    // In goods-return mode the movement and its receipts are one unit inside the return's transaction.
    const QString oQue = s("o recebimento em banco do(s) título(s) %1 (movimento de %2)")
                             .arg(m_janela.TitulosDaBaixa(), DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, total));
    // A failure inside comes out as an exception, so the refresh and the base OK are skipped and
    // the window stays open with its data.
    m_janela.UnidadeDevolucao(oQue, [&] { grava(total); });
    m_janela.Reativa_Sql();
    TFilter::B_OKClick();
}

// Writes the movement, stamps its key on the work rows and then inserts one receipt for each. The
// movement goes first because the receipts refer to its key. Outside goods-return mode this method
// commits at the end and rolls back on failure; in that mode it does neither, and UnidadeDevolucao
// undoes a failed attempt through its savepoint.
void TF_Recebimento_Titulo_Banco::grava(double total)
{
    const bool devolucao = m_janela.devolucao;
    Database& db = DataBase();
    // A transaction already open is joined rather than nested, so the commit or rollback below
    // ends that one too.
    if (!devolucao && !db.InTransaction())
        db.StartTransaction();
    const auto desfaz = [&db, devolucao] {
        if (!devolucao && db.InTransaction())
            db.Rollback();
    };
    Query& mov = *m_janela.Q_Movimento;
    const bool docSequencial = ValorConfig(u"GERA_DOC_SEQUENCIAL_BANCARIO"_s).toInt() == 1;
    double chave = 0;
    try {
        // With sequential documents the key is the number FormShow already put in the document
        // box; a second one here would make them differ.
        chave = docSequencial ? seq_movimento_bancario : ProximaSequencia(u"korva_fin.sq_movimento_bancario"_s);
        mov.Insert();
        const auto poe = [&mov](const char* campo, const QVariant& v) { mov.FieldByName(QLatin1String(campo)).setValue(v); };
        poe("SEQUENCIAL_MOVIMENTO_BANCARIO", chave);
        poe("SEQUENCIAL_CONTA_CORRENTE", seq_conta);
        poe("DATA", DateEdit1->Date());
        poe("CODIGO_HISTORICO", Edit5->text().trimmed().toInt());
        poe("CODIGO_ESPECIE_MOVIMENTO", Edit6->text().trimmed());
        poe("DOCUMENTO", Edit7->text().trimmed());
        poe("ORIGEM", u"R"_s);
        poe("VALOR", total);
        // Post leaves the row in the dataset's cache, ApplyUpdates sends it to the database, and
        // CommitUpdates clears the pending mark so that it is not sent again.
        mov.Post();
        mov.ApplyUpdates();
        mov.CommitUpdates();
    } catch (...) {
        // Removes the failed insert from the cache; otherwise a second OK would find it still
        // waiting beside the new one.
        mov.CancelUpdates();
        desfaz();
        throw;
    }
    try {
        Query atualiza(&db);
        // There is no WHERE because the work rows are the session's own and all belong to this one
        // receipt. It has to run before the SELECT below, which copies the movement and the
        // window's date into each receipt.
        atualiza.SQL.setText(u"UPDATE work_recebimento SET sequencial_movimento_bancario = :movimento, data = :data"_s);
        atualiza.ParamByName(u"movimento"_s).setValue(chave);
        atualiza.ParamByName(u"data"_s).setValue(DateEdit1->Date());
        atualiza.ExecSQL();
        Query Q_Work_Recebimento(&db);
        Q_Work_Recebimento.SQL.setText(
            u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
            "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
            "CONTA_DESCONTO1, CONTA_DESCONTO2, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM WORK_RECEBIMENTO"_s);
        Q_Work_Recebimento.Open();
        Query ins(&db);
        ins.SQL.setText(s(kSqlReceber));
        for (; !Q_Work_Recebimento.Eof(); Q_Work_Recebimento.Next()) {
            for (int i = 0; i < Q_Work_Recebimento.FieldCount(); ++i) {
                const Field& f = Q_Work_Recebimento.Fields(i);
                // Numbers are copied as numbers: a null account or amount becomes 0. The currency and
                // rate are copied as they are: a receipt without a rate converts at its day's quotation.
                if (f.FieldName == u"DATA" || f.FieldName == u"MOEDA_RECEBIMENTO" || f.FieldName == u"VALOR_COTACAO")
                    ins.ParamByName(f.FieldName).setValue(f.Value());
                else
                    ins.ParamByName(f.FieldName).setAsFloat(f.AsFloat());
            }
            ins.ExecSQL();
        }
    } catch (...) {
        // The movement has already been sent at this point, so the rollback has to take it back
        // together with the receipts inserted so far.
        desfaz();
        throw;
    }
    if (!devolucao)
        db.Commit();
}

// Discards the changes made to the work rows. An edit in progress is cancelled first, so that
// CancelUpdates finds the dataset in browse state and drops what was posted to the cache.
void TF_Recebimento_Titulo_Banco::B_CancelaClick()
{
    TFilter::B_CancelaClick();
    Query& w = *m_janela.Q_Recebimento_Titulo;
    if (w.Active()) {
        if (w.State() == dsEdit || w.State() == dsInsert)
            w.Cancel();
        w.CancelUpdates();
    }
}

// After a successful OK grava has already committed, so outside goods-return mode there is
// normally nothing left to undo here; when the window is left in another way, the rollback ends
// whatever transaction is still open.
void TF_Recebimento_Titulo_Banco::closeEvent(QCloseEvent* event)
{
    // The goods return's transaction holds the return's earlier receipts: never ended from here.
    if (!m_janela.devolucao && DataBase().InTransaction())
        DataBase().Rollback();
    TFilter::closeEvent(event);
}
