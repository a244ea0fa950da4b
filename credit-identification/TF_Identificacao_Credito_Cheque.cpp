/*
 * Settles one cheque of a credit from a dialog laid over the current row of the identification
 * window's cheque list. GravaCheque is the route to the save, taken by the save button and by a
 * close with changes: it finishes the active edit, recomputes the values, demands an account for
 * each value and checks the movement date before the base saves. During that save the base calls
 * back InsereLink, which ties the new movement to the credit. Tag, shared by these steps,
 * suppresses that link while it is not zero.
 */
#include "credit-identification/TF_Identificacao_Credito_Cheque.h"

#include "credit-identification/IdentificacaoChequeSql.h"
#include "credit-identification/TF_DataMovimentoCheque.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoChequeSql;

QPointer<TF_Identificacao_Credito_Cheque> F_Identificacao_Credito_Cheque;

namespace {

void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
}

} // namespace

TF_Identificacao_Credito_Cheque::TF_Identificacao_Credito_Cheque(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent)
    : DialogoBaixaIdentificacao(janela, "6697", parent)
{
    setObjectName(u"F_Identificacao_Credito_Cheque"_s);
    CreateControls();
    OnCommit = [this](bool exclusao) { InsereLink(exclusao); };
    // The global is a QPointer, so it turns null by itself when the dialog is destroyed; building
    // a second dialog makes it point to the newer one.
    F_Identificacao_Credito_Cheque = this;
}

TF_Identificacao_Credito_Cheque::~TF_Identificacao_Credito_Cheque() = default;

void TF_Identificacao_Credito_Cheque::CreateControls()
{
    setCaption(u"Detalhes Identificação Crédito Cheques"_s);
    resize(640, 400);
    lblCheque = CriaCorpo({.rotulo = u"Cheque"_s, .vencimento = "VENCIMENTO", .dataAberto = "DATA", .cliente = true}, m_janela.DS_Cheque);

    // Values first, the gross/net choice last.
    setTabOrder(DBEdit1, DBEdit6);
    QWidget* anterior = DBEdit6;
    // Chains the tab order as value 0, account 0, value 1, account 1 and so on, so each amount is
    // followed by the account it is booked on.
    for (int i = 0; i < 4; ++i) {
        setTabOrder(anterior, m_valor[i]);
        setTabOrder(m_valor[i], m_conta[i]);
        anterior = m_conta[i];
    }
    setTabOrder(anterior, rbBruto);
    setTabOrder(rbBruto, rbLiquido);

    // Removes the connections from the button to this dialog made so far, otherwise one click
    // could also run an exit handler of the base.
    disconnect(B_Sair, &SpeedButton::clicked, this, nullptr);
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Cheque::B_SairClickCheque));
}

Query& TF_Identificacao_Credito_Cheque::Linha() const
{
    return *m_janela.Q_Cheque;
}

void TF_Identificacao_Credito_Cheque::DetailShow()
{
    MostraValoresIdentificacao();
    lblCheque->setText(NumeroCheque(Linha()));
    Atualiza_Valor();
}

void TF_Identificacao_Credito_Cheque::PreparaBaixaRapida()
{
    LeContasPadrao(Parametros());
}

void TF_Identificacao_Credito_Cheque::Atualiza_Valor()
{
    DialogoValoresBaixa::Atualiza_Valor();
}

void TF_Identificacao_Credito_Cheque::DBEdit6Exit()
{
    Atualiza_Valor();
}

bool TF_Identificacao_Credito_Cheque::GravaCheque()
{
    ExecutaOnExit();
    Atualiza_Valor();
    Query& t = Linha();
    const auto v = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    // The totals are written only while the row is being edited, as a browsing row accepts no
    // values. Example: ACRESCIMO1 of 10 and ACRESCIMO2 of 5 give ACRESCIMOS 15.
    if (editando()) {
        t.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
        t.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
    }
    static const char* const kFalta[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                         "Falta Conta Desconto 2 !"};
    for (int i = 0; i < 4; ++i) {
        // An account number 0 is no account: the post would clear its key and book the value nowhere.
        const Field& conta = t.FieldByName(QLatin1String(kContas[i]));
        const bool semConta = conta.AsString().trimmed().isEmpty() || conta.AsFloat() == 0;
        // The three arrays share one index, so index 2 pairs the first discount with its account
        // and its message. A missing account aborts, while a refused date returns false.
        if (v(kValores[i]) > 0 && semConta) {
            erro(QString::fromUtf8(kFalta[i]));
            Abort();
        }
    }
    if (!ValidaDataMovimento()) {
        erro(u"Data do movimento inválida. Baixa não efetuada."_s);
        return false;
    }
    Grava();
    return true;
}

void TF_Identificacao_Credito_Cheque::B_GravaClick()
{
    if (GravaCheque())
        close();
}

void TF_Identificacao_Credito_Cheque::closeEvent(QCloseEvent* event)
{
    // A false result is turned into an abort, so the closing routine cannot take the row for
    // saved.
    fechaPerguntando(event, u"Dados alterados. Deseja gravar o registro?"_s, [this] {
        if (!GravaCheque())
            Abort();
    });
}

void TF_Identificacao_Credito_Cheque::B_SairClickCheque()
{
    ExecutaOnExit();
    Atualiza_Valor();
    close();
    // Reset after close() has returned, so the close event still sees the flag.
    Tag = 0;
}

// A cheque without earlier movement passes at once. With a last movement on 10/05, a row dated
// 08/05 asks the user, while 10/05 itself passes because the comparison is strict. "No" and
// failures such as a broken query both answer false, which GravaCheque treats as nothing saved.
bool TF_Identificacao_Credito_Cheque::ValidaDataMovimento()
{
    try {
        Query& t = Linha();
        Query ultima(&DataBase());
        ultima.SQL.setText(QString::fromUtf8(Sql::kUltimaData));
        ultima.ParamByName(u"SEQUENCIAL_CHEQUE_PRE"_s).setValue(t.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).Value());
        ultima.Open();
        const Field& campoUltima = ultima.FieldByName(u"ULTIMA_DATA"_s);
        if (campoUltima.IsNull())
            return true;
        const QDate ultimaData = campoUltima.AsDateTime().date();
        TF_DataMovimentoCheque dialogo(t, this);
        // Reads the row again on each round, so a date changed through the dialog ends the loop;
        // an empty DATA gives an invalid date and keeps the question coming.
        const auto data = [&t] {
            const Field& f = t.FieldByName(u"DATA"_s);
            return f.IsNull() ? QDate() : f.AsDateTime().date();
        };
        while (!data().isValid() || data() < ultimaData) {
            const QString pergunta = u"A última data de movimentação deste cheque ("_s + ultimaData.toString(u"dd/MM/yyyy"_s)
                                     + u")\ré maior do que a data do crédito ("_s + data().toString(u"dd/MM/yyyy"_s)
                                     + u")\rDeseja informar uma data válida ?"_s;
            if (MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
                return false;
            dialogo.DATA->setDate(data());
            dialogo.ShowModal();
        }
        return true;
    } catch (...) {
        return false;
    }
}

void TF_Identificacao_Credito_Cheque::InsereLink(bool exclusao)
{
    if (exclusao || Tag != 0)
        return;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kInsereLinkDialogo));
    q.ParamByName(u"id_credito_indefinido"_s).setValue(m_janela.Credito().FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    q.ParamByName(u"sequencial_movimento_bancario"_s)
        .setValue(m_janela.Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    // The cheque key comes from the window's selection, not from the row, so vChequeSelecionado
    // must be set before the save.
    q.ParamByName(u"sequencial_cheque_pre"_s).setAsInteger(m_janela.vChequeSelecionado);
    q.ExecSQL();
}
