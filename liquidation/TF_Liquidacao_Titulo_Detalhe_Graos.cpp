// The liquidation editor's panels of details held on the payment-type row itself: the grain receipt's
// warehouse, the retention receipt and the cancellation notes.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/CampoCodigo.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

constexpr int kTamanhoObservacao = 512;

// The warehouse join is an inner one, so a payment-type row without a warehouse gives no record
// and the panel's texts stay blank. The outer join (+) keeps a warehouse whose supplier is not
// found.
constexpr auto kGraos = R"(SELECT /*PRG #6025*/ A.ID_ARMAZEM, A.NOME, A.CIDADE, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA,
       A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL
  FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA T, KORVA_MAT.ARMAZEM A, KORVA_MAT.FORNECEDOR F
 WHERE A.ID_ARMAZEM = T.ID_ARMAZEM
   AND F.CODIGO_FORNECEDOR(+) = A.CODIGO_FORNECEDOR
   AND T.ID_TRANSACAO_TIPO_BAIXA = :ID_TRANSACAO_TIPO_BAIXA)";
// Finds a supplier only if it has at least one warehouse, which is why the refusal message names
// both causes.
constexpr auto kFornecedor = R"(SELECT /*PRG #6025*/ F.RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :codigo
   AND EXISTS (SELECT 1 FROM KORVA_MAT.ARMAZEM A WHERE A.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR))";
// A supplier with three warehouses would be listed three times without DISTINCT. The code is the
// first column, matching the 1 passed to PesquisaLiquidacao.
constexpr auto kPesquisaFornecedor = R"(SELECT /*PRG #6025*/ DISTINCT F.CODIGO_FORNECEDOR "Código", F.RAZAO_SOCIAL "Nome"
  FROM KORVA_MAT.FORNECEDOR F, KORVA_MAT.ARMAZEM A
 WHERE A.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)";
// Tests the pair: a warehouse that exists but belongs to another supplier gives no row.
constexpr auto kArmazem = "SELECT /*PRG #6025*/ A.ID_ARMAZEM FROM KORVA_MAT.ARMAZEM A "
                          "WHERE A.ID_ARMAZEM = :id_armazem AND A.CODIGO_FORNECEDOR = :fornecedor";
constexpr auto kPesquisaArmazem = R"(SELECT /*PRG #6025*/ A.ID_ARMAZEM "Código", A.NOME "Nome"
  FROM KORVA_MAT.ARMAZEM A
 WHERE A.CODIGO_FORNECEDOR = :fornecedor)";
// The warehouse and the notes are saved by direct updates of the payment-type row, at the moment
// their edit is left, not through the fields of Q_Transacao_Tipo_Baixa.
constexpr auto kGravaArmazem = "UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_TIPO_BAIXA SET ID_ARMAZEM = :id_armazem "
                               "WHERE ID_TRANSACAO_TIPO_BAIXA = :id_transacao_tipo_baixa";
constexpr auto kGravaObservacao = "UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_TIPO_BAIXA SET OBSERVACAO = :observacao "
                                  "WHERE id_transacao_tipo_baixa = :id_transacao_tipo_baixa";

// Does not return: Abort leaves by an exception after the message. Callers rely on this and have
// no return after it.
void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// The cast is unchecked, so the group box must already have a QVBoxLayout as its layout.
QVBoxLayout* corpo(QGroupBox* g)
{
    return static_cast<QVBoxLayout*>(g->layout());
}

} // namespace

// Builds the query, the edits and the signals of the warehouse panel. Just the supplier and
// warehouse codes are typed; the other values are read-only texts fed by the query, which
// ReabreGraos reopens.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelGraos()
{
    // m_graos owns the query; Q_Recebimento_Graos is a plain pointer to it and must not be
    // deleted.
    m_graos = std::make_unique<Query>(&DataBase());
    Q_Recebimento_Graos = m_graos.get();
    Q_Recebimento_Graos->Name = u"Q_Recebimento_Graos"_s;
    Q_Recebimento_Graos->SQL.setText(s(kGraos));
    Q_Recebimento_Graos->CachedUpdates = true;
    // Set on opening because ReabreGraos closes and reopens the query; the capacity then shows
    // three decimals each time, 1234.5 as 1,234.500.
    Q_Recebimento_Graos->AfterOpen = [](DataSet& d) {
        d.FieldByName(u"CAPACIDADE_ARMAZENAMENTO"_s).DisplayFormat = u"###,##0.000"_s;
    };
    DS_Recebimento_Graos = new DataSource(Q_Recebimento_Graos, this);

    edFornecedor = novoCampoCodigo(80);
    b_fornecedor = botaoDePesquisa(QString(), 24);
    lblFornecedor = new QLabel(u"-"_s);
    edArmazem = novoCampoCodigo(80);
    b_armazem = botaoDePesquisa(QString(), 24);
    dbNomeArmazem = novoDBText(DS_Recebimento_Graos, "NOME", 80, QFrame::NoFrame);
    dbCidadeArmazem = novoDBText(DS_Recebimento_Graos, "CIDADE", 80, QFrame::NoFrame);
    dbCapacidadeArmazem = novoDBText(DS_Recebimento_Graos, "CAPACIDADE_ARMAZENAMENTO", 80, QFrame::NoFrame);
    dbUnidadeArmazem = novoDBText(DS_Recebimento_Graos, "UNIDADE_MEDIDA", 80, QFrame::NoFrame);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    // Adds one captioned line. The widget list must not be empty, because its last element is read
    // to decide how the spare width is used.
    const auto linha = [&](int l, const QString& rotulo, std::initializer_list<QWidget*> ws) {
        g->addWidget(new QLabel(rotulo), l, 0);
        auto* h = new QHBoxLayout;
        // A closing text takes the rest of the line; edits keep their width.
        for (QWidget* w : ws)
            h->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
        // When the line ends in an edit or a button, a spring takes the remaining width so that
        // the widgets stay on the left.
        if (!qobject_cast<QLabel*>(*(ws.end() - 1)))
            h->addStretch(1);
        g->addLayout(h, l, 1);
    };
    linha(0, u"Fornecedor"_s, {edFornecedor, b_fornecedor, lblFornecedor});
    linha(1, u"Armazem"_s, {edArmazem, b_armazem, dbNomeArmazem});
    linha(2, u"Cidade"_s, {dbCidadeArmazem});
    linha(3, u"Capacidade Armazen."_s, {dbCapacidadeArmazem});
    linha(4, u"Unidade Medida"_s, {dbUnidadeArmazem});
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    corpo(grpGraos)->addLayout(g);

    connect(edFornecedor, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::edFornecedorExit));
    connect(edArmazem, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::edArmazemExit));
    connect(b_fornecedor, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_fornecedorClick));
    connect(b_armazem, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_armazemClick));
    edFornecedor->installEventFilter(this);
    edArmazem->installEventFilter(this);
}

// These edits are bound to the payment-type dataset, so their values travel with the row and need
// no leave handlers, unlike the warehouse and the notes.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelRetencao()
{
    dbComprovanteRetencao = novoDBEdit(DS_Transacao_Tipo_Baixa, "NUMERO_COMPROVANTE_RETENCAO", 160);
    dbDataPagamento = novoDBDateEdit(DS_Transacao_Tipo_Baixa, "DATA_PAGAMENTO");
    dbNumeroFatura = novoDBEdit(DS_Transacao_Tipo_Baixa, "NUMERO_FATURA", 160);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(s("Número Comprovante Retenção")), 0, 0);
    g->addWidget(dbComprovanteRetencao, 0, 1);
    g->addWidget(new QLabel(u"Data de Pagamento"_s), 1, 0);
    g->addWidget(dbDataPagamento, 1, 1);
    g->addWidget(new QLabel(s("Número da Fatura")), 2, 0);
    g->addWidget(dbNumeroFatura, 2, 1);
    // Column 2 holds nothing; giving it the stretch keeps the edits at their own width.
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    corpo(grpRetencao)->addLayout(g);
}

// The memo is not bound to a dataset: its text is corrected while typed and stored by
// MemoObservacaoExit.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelObservacoes()
{
    MemoObservacao = new QPlainTextEdit;
    corpo(grpObservacoes)->addWidget(MemoObservacao);
    // Upper case and at most 512 characters, as they are typed.
    connect(MemoObservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = MemoObservacao->toPlainText();
        // The cut comes after the upper-casing because that can lengthen the text: "ß" becomes
        // "SS", so 512 characters could turn into 513.
        const QString certo = texto.toUpper().left(kTamanhoObservacao);
        // Text that is already right is left alone, which keeps the cursor, the selection and the
        // undo history undisturbed.
        if (certo == texto)
            return;
        QTextCursor cursor = MemoObservacao->textCursor();
        // Replacing the text sends the cursor to the start, so its place is remembered, limited to
        // the new length: a cursor at 530 after a long paste goes to 512.
        const int posicao = std::min(cursor.position(), static_cast<int>(certo.size()));
        // Without the blocker, setPlainText would emit textChanged and enter this handler again.
        const QSignalBlocker bloqueio(MemoObservacao);
        MemoObservacao->setPlainText(certo);
        cursor = MemoObservacao->textCursor();
        cursor.setPosition(posicao);
        MemoObservacao->setTextCursor(cursor);
    });
    MemoObservacao->installEventFilter(this);
}

// Reloads the warehouse shown for the current payment-type row. With no row the key is bound as 0,
// so that the query opens without the previous row's warehouse.
void TF_Liquidacao_Titulo_Detalhe::ReabreGraos()
{
    Query& g = *Q_Recebimento_Graos;
    g.Close();
    g.ParamByName(u"ID_TRANSACAO_TIPO_BAIXA"_s)
        .setAsFloat(Q_Transacao_Tipo_Baixa->Active() && !Q_Transacao_Tipo_Baixa->IsEmpty()
                        ? Q_Transacao_Tipo_Baixa->FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).AsFloat()
                        : 0);
    g.Open();
}

// Checks the typed supplier and shows its name. The supplier itself is not stored; it serves to
// narrow and check the warehouse.
void TF_Liquidacao_Titulo_Detalhe::edFornecedorExit()
{
    if (edFornecedor->isReadOnly())
        return;
    // Resets the name and returns the focus before the message, since erro leaves by an exception
    // and nothing after it would run. For the same reason the code below goes on only with a valid
    // supplier.
    const auto recusa = [this](const QString& mensagem) {
        lblFornecedor->setText(u"-"_s);
        edFornecedor->setFocus();
        erro(mensagem);
    };
    const qint64 codigo = qRound64(edFornecedor->Value());
    if (codigo == 0)
        recusa(s("É Necessário Informar um Fornecedor !"));
    Query f(&DataBase());
    f.SQL.setText(s(kFornecedor));
    f.ParamByName(u"codigo"_s).setAsInteger(codigo);
    f.Open();
    if (f.IsEmpty())
        recusa(s("Fornecedor Inexistente ou Fornecedor sem Armazém Cadastrado !"));
    lblFornecedor->setText(f.Fields(0).AsString());
}

void TF_Liquidacao_Titulo_Detalhe::b_fornecedorClick()
{
    edFornecedor->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaFornecedor), 1, [](Query&) {});
    if (escolhido.isNull())
        return;
    edFornecedor->setValue(escolhido.toDouble());
    // Setting a value from code does not emit editingFinished, so the check is called directly and
    // the name appears for a picked supplier too.
    edFornecedorExit();
}

// Accepts a warehouse only if it belongs to the supplier now in edFornecedor, saves it at once and
// reloads the panel, so the supplier has to be entered first.
void TF_Liquidacao_Titulo_Detalhe::edArmazemExit()
{
    if (edArmazem->isReadOnly())
        return;
    Query a(&DataBase());
    a.SQL.setText(s(kArmazem));
    a.ParamByName(u"id_armazem"_s).setAsInteger(qRound64(edArmazem->Value()));
    a.ParamByName(u"fornecedor"_s).setAsInteger(qRound64(edFornecedor->Value()));
    a.Open();
    if (a.IsEmpty()) {
        MessageDlg(s("Armazem Inválido ou Não Cadastrado para o Fornecedor Selecionado !"), DialogKind::Error,
                   {DialogButton::Ok});
        edArmazem->clear();
        edArmazem->setFocus();
        // Nothing has been saved at this point, so reloading brings back the details of the
        // warehouse still stored. It must come before Abort, which ends the method and keeps the
        // update below from running.
        ReabreGraos();
        Abort();
    }
    Query grava(&DataBase());
    grava.SQL.setText(s(kGravaArmazem));
    grava.ParamByName(u"id_armazem"_s).setValue(a.Fields(0).Value());
    grava.ParamByName(u"id_transacao_tipo_baixa"_s)
        .setValue(Q_Transacao_Tipo_Baixa->FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
    grava.ExecSQL();
    // The name, city, capacity and unit come from the stored warehouse, so they are reread after
    // the update.
    ReabreGraos();
}

void TF_Liquidacao_Titulo_Detalhe::b_armazemClick()
{
    edArmazem->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaArmazem), 1, [this](Query& q) {
        // The list depends on the supplier typed at this moment; a supplier without warehouses
        // gives an empty list.
        q.ParamByName(u"fornecedor"_s).setAsInteger(qRound64(edFornecedor->Value()));
    });
    if (escolhido.isNull())
        return;
    edArmazem->setValue(escolhido.toDouble());
    edArmazemExit();
}

// Stores the memo on the payment-type row each time it is called, changed or not, so an emptied
// memo is written as well.
void TF_Liquidacao_Titulo_Detalhe::MemoObservacaoExit()
{
    Query& t = *Q_Transacao_Tipo_Baixa;
    if (!t.Active() || t.IsEmpty())
        return;
    const Field& id = t.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s);
    // Without a key the update would have no row to find, so nothing is sent.
    if (id.IsNull() || id.AsFloat() == 0)
        return;
    Query grava(&DataBase());
    grava.SQL.setText(s(kGravaObservacao));
    grava.ParamByName(u"observacao"_s).setAsString(MemoObservacao->toPlainText());
    grava.ParamByName(u"id_transacao_tipo_baixa"_s).setAsFloat(id.AsFloat());
    grava.ExecSQL();
}
