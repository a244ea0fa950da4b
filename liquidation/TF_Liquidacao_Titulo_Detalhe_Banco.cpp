// The liquidation editor's bank receipt: the account, historico, species and document of a bank
// payment type, created with defaults on the row's first value and written whenever the row is left.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Decodes the literal as UTF-8 so that accented messages, labels and SQL aliases keep their
// characters.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The outer joins keep the receipt in the result while its account or historico is still empty.
// The joined columns (number, name, agency, bank, description) are there for the screen; the
// statements below write none of them.
constexpr auto kRecebimento = R"(SELECT /*PRG #6025*/ R.ID_TRANSACAO_RECEBIMENTO, R.ID_TRANSACAO_TIPO_BAIXA,
       R.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME_CONTA, C.CODIGO_INDICE INDICE_CONTA,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       R.CODIGO_HISTORICO_BANCARIO, H.DESCRICAO DESCRICAO_HISTORICO_BANCARIO, R.CODIGO_ESPECIE_MOVIMENTO,
       R.SEQUENCIAL_MOVIMENTO_BANCARIO, R.DOCUMENTO, R.VALOR, R.VALOR_CREDITO_INDEFINIDO
  FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B,
       KORVA_FIN.HISTORICO_BANCARIO H
 WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = R.SEQUENCIAL_CONTA_CORRENTE
   AND A.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA
   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND H.CODIGO_HISTORICO_BANCARIO(+) = R.CODIGO_HISTORICO_BANCARIO
   AND R.ID_TRANSACAO_TIPO_BAIXA = :id_transacao_tipo_baixa)";
// Stores SEQUENCIAL_CONTA_CORRENTE, not the NUMERO_CONTA the clerk types, so
// dbContaRecebimentoExit must have turned the number into the key before the receipt is posted.
constexpr auto kRecebimentoInsert = R"(INSERT INTO /*PRG #6025*/ KORVA_FIN.TRANSACAO_RECEBIMENTO
  (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO,
   CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, VALOR_CREDITO_INDEFINIDO)
VALUES (:ID_TRANSACAO_RECEBIMENTO, :ID_TRANSACAO_TIPO_BAIXA, :SEQUENCIAL_CONTA_CORRENTE, :CODIGO_HISTORICO_BANCARIO,
   :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :SEQUENCIAL_MOVIMENTO_BANCARIO, :VALOR, :VALOR_CREDITO_INDEFINIDO))";
// The row is found by the OLD_ value of the key, the one it had when it was read, because the key
// itself is among the columns being set.
constexpr auto kRecebimentoModify = R"(UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_RECEBIMENTO SET
  ID_TRANSACAO_RECEBIMENTO = :ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA = :ID_TRANSACAO_TIPO_BAIXA,
  SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,
  CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO = :DOCUMENTO,
  SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR = :VALOR,
  VALOR_CREDITO_INDEFINIDO = :VALOR_CREDITO_INDEFINIDO
 WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO)";
constexpr auto kRecebimentoDelete = "DELETE /*PRG #6025*/ FROM KORVA_FIN.TRANSACAO_RECEBIMENTO "
                                    "WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO";

// An aggregate without GROUP BY returns one row even when there are no titles. MAX only serves to
// fetch the number along with the count, and means something when the count is 1.
constexpr auto kNumeroTitulos = R"(SELECT /*PRG #6025*/ COUNT(*), MAX(T.NUMERO_TITULO)
  FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TR, KORVA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
   AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao)";
// The type's default accounts, the company's own before the ones of every company.
constexpr auto kContaDefault = R"(SELECT /*PRG #6025*/ C.NUMERO_CONTA, D.SEQUENCIAL_CONTA_CORRENTE, D.CODIGO_HISTORICO_BANCARIO
  FROM KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT D, KORVA_FIN.CONTA_CORRENTE C
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE
   AND D.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa
   AND (D.CODIGO_EMPRESA = :empresa OR D.CODIGO_EMPRESA IS NULL)
   AND C.ATIVA = 'S'
   AND C.CODIGO_INDICE = :codigo_indice
 ORDER BY DECODE(D.CODIGO_EMPRESA, NULL, 1, 0), D.SEQUENCIAL_CONTA_CORRENTE)";
// DECODE sorts the company's own rows (0) before the general ones (1), and only the first row is
// read. A permission left null counts as granted.
constexpr auto kPermissoesDefault = R"(SELECT /*PRG #6025*/ NVL(D.PERMITE_ALTERAR_CONTA, 1), NVL(D.PERMITE_ALTERAR_HISTORICO, 1)
  FROM KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT D
 WHERE D.CODIGO_TIPO_BAIXA = :codigo_tipo_baixa
   AND (D.CODIGO_EMPRESA = :empresa OR D.CODIGO_EMPRESA IS NULL)
 ORDER BY DECODE(D.CODIGO_EMPRESA, NULL, 1, 0), D.SEQUENCIAL_CONTA_CORRENTE)";
constexpr auto kMoedaConta =
    "SELECT /*PRG #6025*/ CODIGO_INDICE FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :conta";
// The last resort for the historico, used when neither the type's default nor the receipt brought
// one.
constexpr auto kHistoricoEmpresa =
    "SELECT /*PRG #6025*/ CODIGO_HISTORICO_RECEBIMENTO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa";
// Accounts a bank receipt of the type may use: active, of the company when the configuration says
// so, and allowed to the type.
#define KORVA_CONTAS_DO_TIPO                                                                                            \
    "   AND C.ATIVA = 'S'\n"                                                                                            \
    "   AND (:utiliza_empresa_local <> 1 OR C.CODIGO_EMPRESA = :empresa\n"                                               \
    "        OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :empresa))\n" \
    "   AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:codigo_tipo_baixa, C.SEQUENCIAL_CONTA_CORRENTE) = 1"
// Finds a typed account by its exact number. With utiliza_empresa_local = 1 the account must
// belong to the company or to one that has it as a branch; with another value the company does not
// matter. Currency is not filtered here, so that dbContaRecebimentoExit can refuse it with a
// message of its own.
constexpr auto kConta = "SELECT /*PRG #6025*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA, C.CODIGO_INDICE,\n"
                        "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO\n"
                        "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B\n"
                        " WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                        "   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA\n"
                        "   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                        "   AND C.NUMERO_CONTA = :numero_conta\n" KORVA_CONTAS_DO_TIPO;
// Shares the account conditions with kConta, so the list does not offer an account that typing its
// number would refuse. Here the currency is part of the filter.
constexpr auto kPesquisaConta = "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME_CONTA \"Nome\", "
                                "C.CODIGO_EMPRESA \"Código da Empresa\", A.NOME \"Agência\"\n"
                                "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A\n"
                                " WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO\n"
                                "   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA\n"
                                "   AND C.CODIGO_INDICE = :codigo_indice\n" KORVA_CONTAS_DO_TIPO;
#undef KORVA_CONTAS_DO_TIPO
// Because of the outer join, a historico without a species still gives a row, with a null TIPO.
// ValidaHistorico refuses that just as it refuses an unknown code, which gives no row.
constexpr auto kHistoricoValido = R"(SELECT /*PRG #6025*/ E.TIPO, NVL(H.GERA_CREDITO_INDEFINIDO, 0)
  FROM KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.ESPECIE_MOVIMENTO E
 WHERE E.CODIGO_ESPECIE_MOVIMENTO(+) = H.CODIGO_ESPECIE_MOVIMENTO
   AND H.CODIGO_HISTORICO_BANCARIO = :codigo)";
// The third column says whether the species may be changed by hand; null counts as yes.
constexpr auto kHistorico = R"(SELECT /*PRG# 3740*/ H.DESCRICAO, H.CODIGO_ESPECIE_MOVIMENTO, NVL(H.PERMITE_ALTERAR_ESPECIE, 1)
  FROM KORVA_FIN.HISTORICO_BANCARIO H
 WHERE H.CODIGO_HISTORICO_BANCARIO = :codigo)";
// The inner join and the two filters leave out what ValidaHistorico would refuse, so a choice from
// this list passes it.
constexpr auto kPesquisaHistorico = R"(SELECT /*PRG #6025*/ H.CODIGO_HISTORICO_BANCARIO "Código", H.DESCRICAO "Descrição"
  FROM KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.ESPECIE_MOVIMENTO E
 WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO
   AND E.TIPO = 'C'
   AND NVL(H.GERA_CREDITO_INDEFINIDO, 0) = 0)";
constexpr auto kEspecie = "SELECT /*PRG #6025*/ TIPO FROM KORVA_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = :codigo";
constexpr auto kPesquisaEspecie = R"(SELECT /*PRG #6025*/ CODIGO_ESPECIE_MOVIMENTO "Espécie", TIPO "Tipo"
  FROM KORVA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C')";

// Counts an insert as editing too, so callers do not call Edit on a receipt that is still being
// inserted.
bool editando(const DataSet& q)
{
    return q.State() == DataSetState::dsEdit || q.State() == DataSetState::dsInsert;
}

// Does not return to the caller: Abort leaves by exception after the message is closed. The checks
// below rely on this and read query fields right after a call without a return of their own.
void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// No receipt to work on: a receipt being inserted counts, though the dataset lists no row yet.
bool semLinha(const DataSet& q)
{
    return !q.Active() || (q.IsEmpty() && q.State() != DataSetState::dsInsert);
}

// Blanks count as empty, so a field holding only spaces is treated like a null one.
bool vazio(const Field& f)
{
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

// An edit and its search button editable (window colour) or read-only (button-face colour).
void permite(DBEdit* edit, SpeedButton* botao, bool pode)
{
    edit->setReadOnly(!pode);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, pode ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    edit->setPalette(p);
    // The button's state is also the record of the permission: dbContaRecebimentoExit and
    // dbHistoricoExit read it to decide whether to act. Changing how buttons are enabled therefore
    // changes which checks run.
    if (botao)
        botao->setEnabled(pode);
}

} // namespace

// Builds the panel once: the receipt query with its update statements, the data-bound controls,
// their layout and the signals. The receipt itself is opened or created later, by
// CriaRecebimentoBanco.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelBanco()
{
    m_recebimentoBanco = std::make_unique<Query>(&DataBase());
    Q_Transacao_Recebimento_Titulo = m_recebimentoBanco.get();
    Q_Transacao_Recebimento_Titulo->Name = u"Q_Transacao_Recebimento_Titulo"_s;
    Q_Transacao_Recebimento_Titulo->SQL.setText(s(kRecebimento));
    m_updRecebimentoBanco = std::make_unique<UpdateSQL>();
    m_updRecebimentoBanco->InsertSQL.setText(s(kRecebimentoInsert));
    m_updRecebimentoBanco->ModifySQL.setText(s(kRecebimentoModify));
    m_updRecebimentoBanco->DeleteSQL.setText(s(kRecebimentoDelete));
    // A post only reaches the cache; Q_Transacao_Recebimento_TituloAfterPost sends it to the
    // database through the update object. The select joins five tables, so the statements to write
    // it have to be given explicitly.
    Q_Transacao_Recebimento_Titulo->CachedUpdates = true;
    Q_Transacao_Recebimento_Titulo->UpdateObject = m_updRecebimentoBanco.get();
    Q_Transacao_Recebimento_Titulo->AfterOpen = [](DataSet& d) {
        for (const char* nome : {"VALOR", "VALOR_CREDITO_INDEFINIDO"})
            d.FieldByName(QLatin1String(nome)).DisplayFormat = u"##,###,##0.00"_s;
    };
    // Takes the link and the value from the current payment type row, so that query must stand on
    // the right row when Insert is called. A type row of 150.00 starts a receipt of 150.00 with an
    // undefined credit of 0.
    Q_Transacao_Recebimento_Titulo->OnNewRecord = [this](DataSet& d) {
        d.FieldByName(u"ID_TRANSACAO_RECEBIMENTO"_s).setAsFloat(ProximaSequencia(u"korva_fin.sq_transacao_recebimento"_s));
        d.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s)
            .setValue(Q_Transacao_Tipo_Baixa->FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
        d.FieldByName(u"VALOR"_s).setAsFloat(Q_Transacao_Tipo_Baixa->FieldByName(u"VALOR"_s).AsFloat());
        d.FieldByName(u"VALOR_CREDITO_INDEFINIDO"_s).setAsFloat(0);
    };
    Q_Transacao_Recebimento_Titulo->AfterPost = [this](DataSet&) { Q_Transacao_Recebimento_TituloAfterPost(); };
    DS_Transacao_Recebimento_Titulo = new DataSource(Q_Transacao_Recebimento_Titulo, this);

    DataSource* ds = DS_Transacao_Recebimento_Titulo;
    // Created without a parent; the buttons get one when their layout is added to the group box.
    const auto botao = [] {
        auto* b = new SpeedButton(u"..."_s);
        b->setFixedSize(24, 24);
        return b;
    };
    dbContaRecebimento = novoDBEdit(ds, "NUMERO_CONTA", 90);
    b_conta_recebimento = botao();
    dbNomeContaRecebimento = novoDBText(ds, "NOME_CONTA", 60, QFrame::NoFrame);
    dbBancoRecebimento = novoDBText(ds, "BANCO", 60, QFrame::NoFrame);
    dbAgenciaRecebimento = novoDBText(ds, "AGENCIA", 60, QFrame::NoFrame);
    dbHistorico = novoDBEdit(ds, "CODIGO_HISTORICO_BANCARIO", 60);
    b_historico = botao();
    dbDescricaoHistorico = novoDBText(ds, "DESCRICAO_HISTORICO_BANCARIO", 60, QFrame::NoFrame);
    dbEspecie = novoDBEdit(ds, "CODIGO_ESPECIE_MOVIMENTO", 60);
    b_especie = botao();
    dbDocumento = novoDBEdit(ds, "DOCUMENTO", 120);
    dbValorRecebimento = novoDBText(ds, "VALOR", 60, QFrame::NoFrame);
    dbValorRecebimento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dbValorRecebimento->setFixedWidth(100);
    dbCreditoIndefinido = novoDBEdit(ds, "VALOR_CREDITO_INDEFINIDO", 100);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Adds one labelled line to the grid and returns the label, so that the caller can tie it to
    // its edit with setBuddy. The widget list must not be empty, since its last element is
    // examined.
    const auto linha = [&](int l, const QString& rotulo, std::initializer_list<QWidget*> ws) {
        auto* r = new QLabel(rotulo);
        g->addWidget(r, l, 0);
        auto* h = new QHBoxLayout;
        // A closing text takes the rest of the line; edits keep their width.
        for (QWidget* w : ws)
            h->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
        // A line that ends in an edit or a button needs a stretch at its end; otherwise the spare
        // width would be spread between its widgets.
        if (!qobject_cast<QLabel*>(*(ws.end() - 1)))
            h->addStretch(1);
        g->addLayout(h, l, 1);
        return r;
    };
    linha(0, u"Conta"_s, {dbContaRecebimento, b_conta_recebimento, dbNomeContaRecebimento})->setBuddy(dbContaRecebimento);
    linha(1, u"Banco"_s, {dbBancoRecebimento});
    linha(2, s("Agência"), {dbAgenciaRecebimento});
    linha(3, s("Histórico"), {dbHistorico, b_historico, dbDescricaoHistorico})->setBuddy(dbHistorico);
    linha(4, s("Espécie"), {dbEspecie, b_especie})->setBuddy(dbEspecie);
    linha(5, u"Documento"_s, {dbDocumento})->setBuddy(dbDocumento);
    linha(6, u"Valor"_s, {dbValorRecebimento});
    linha(7, s("Crédito Indefinido"), {dbCreditoIndefinido})->setBuddy(dbCreditoIndefinido);
    g->setColumnStretch(1, 1);
    // The lines use rows 0 to 7. The empty row 8 absorbs the spare height and keeps them together
    // at the top.
    g->setRowStretch(8, 1);
    // The cast is unchecked: the group box must already have a QVBoxLayout when this method runs.
    static_cast<QVBoxLayout*>(grpRecebimentoBanco->layout())->addLayout(g);

    // Qt emits editingFinished on Enter as well as on loss of focus, so the exit handlers may run
    // more than once for the same value and have to tolerate it.
    connect(dbContaRecebimento, &QLineEdit::editingFinished, this,
            guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbContaRecebimentoExit));
    connect(dbHistorico, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbHistoricoExit));
    connect(dbEspecie, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbEspecieExit));
    connect(b_conta_recebimento, &SpeedButton::clicked, this,
            guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_conta_recebimentoClick));
    connect(b_historico, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_historicoClick));
    connect(b_especie, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_especieClick));
    for (QWidget* w : {static_cast<QWidget*>(dbContaRecebimento), static_cast<QWidget*>(dbHistorico),
                       static_cast<QWidget*>(dbEspecie)})
        w->installEventFilter(this);
}

// Opens or creates the receipt of the current payment type row and fills its defaults. The order
// matters: the document first, then the account and historico, then the exit handlers that check
// them and complete the dependent fields, and last the permissions. A default refused by an exit
// handler aborts the rest.
void TF_Liquidacao_Titulo_Detalhe::CriaRecebimentoBanco()
{
    Query& tipo = *Q_Transacao_Tipo_Baixa;
    Query& r = *Q_Transacao_Recebimento_Titulo;
    // The query must be closed and reopened for the new parameter to take effect.
    r.Close();
    r.ParamByName(u"id_transacao_tipo_baixa"_s).setValue(tipo.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
    r.Open();
    // A receipt already stored for this row is edited instead of inserting a second one.
    if (r.IsEmpty())
        r.Insert();
    else if (!editando(r))
        r.Edit();

    if (gera_doc_sequencial_bancario == 1) {
        const double movimento = ProximaSequencia(u"korva_fin.sq_movimento_bancario"_s);
        r.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setAsFloat(movimento);
        // One sequence number serves as both movement key and document. The cast to an integer
        // matters: QString::number on the double would turn 1234567 into 1.23457e+06.
        r.FieldByName(u"DOCUMENTO"_s).setAsString(QString::number(static_cast<qint64>(movimento)));
    } else {
        Query titulos(&DataBase());
        titulos.SQL.setText(s(kNumeroTitulos));
        titulos.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
        titulos.Open();
        // One title gives its own number, three give DIVERSOS, and none leaves the document as it
        // was.
        const qint64 quantos = titulos.Fields(0).AsInteger();
        if (quantos == 1)
            r.FieldByName(u"DOCUMENTO"_s).setValue(titulos.Fields(1).Value());
        else if (quantos > 1)
            r.FieldByName(u"DOCUMENTO"_s).setAsString(u"DIVERSOS"_s);
    }
    // Has to come before the exit handlers below: they do nothing when their button is disabled,
    // and in Qt a button inside a disabled panel counts as disabled.
    LiberaPainel(grpRecebimentoBanco);

    Query& cab = *Q_Transacao_Liquidacao;
    Query padrao(&DataBase());
    padrao.SQL.setText(s(kContaDefault));
    padrao.ParamByName(u"codigo_tipo_baixa"_s).setValue(tipo.FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    padrao.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    padrao.ParamByName(u"codigo_indice"_s).setValue(cab.FieldByName(u"CODIGO_INDICE"_s).Value());
    padrao.Open();
    // Only the first row is used, which is the company's own default when it has one. Its
    // historico may be null; the fallback further down deals with that.
    if (!padrao.IsEmpty()) {
        r.FieldByName(u"NUMERO_CONTA"_s).setValue(padrao.Fields(0).Value());
        r.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(padrao.Fields(1).Value());
        r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(padrao.Fields(2).Value());
    } else if (cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat() != 0) {
        // Without a default, the receiving account serves when it is in the receipt currency.
        Query moeda(&DataBase());
        moeda.SQL.setText(s(kMoedaConta));
        moeda.ParamByName(u"conta"_s).setValue(cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
        moeda.Open();
        // An account with no currency is passed over, and the account is then left for the clerk
        // to fill in.
        if (!moeda.IsEmpty() && !moeda.Fields(0).IsNull()
            && moeda.Fields(0).AsInteger() == cab.FieldByName(u"CODIGO_INDICE"_s).AsInteger()) {
            r.FieldByName(u"NUMERO_CONTA"_s).setValue(cab.FieldByName(u"NUMERO_CONTA"_s).Value());
            r.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
        }
    }
    // Called by hand because setting the fields from code does not fire editingFinished. They
    // apply the same checks as to typed values and fill in the account key, the names and the
    // species.
    dbContaRecebimentoExit();
    dbHistoricoExit();
    if (vazio(r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s))) {
        Query empresa(&DataBase());
        empresa.SQL.setText(s(kHistoricoEmpresa));
        empresa.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
        empresa.Open();
        if (!empresa.IsEmpty() && !empresa.Fields(0).IsNull()) {
            r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(empresa.Fields(0).Value());
            // The historico has just changed, so it must be checked again and its description and
            // species fetched.
            dbHistoricoExit();
        }
    }
    // Comes after the historico is settled, since the permission to change the species depends on
    // it.
    ConfiguraEdicaoRecebimentoBanco();
    // The payment type row does not move; its scroll handlers are run by hand, in the order of
    // leaving a row and entering it.
    Q_Transacao_Tipo_BaixaBeforeScroll();
    Q_Transacao_Tipo_BaixaAfterScroll();
}

// Keeps the receipt's value equal to that of its payment type row. If the row goes from 100.00 to
// 80.00 the receipt becomes 80.00, while its account, historico and document stay as the clerk
// left them.
void TF_Liquidacao_Titulo_Detalhe::AcompanhaValorBanco()
{
    Query& r = *Q_Transacao_Recebimento_Titulo;
    // With no receipt yet, creating one is enough: a new record takes the row's value in
    // OnNewRecord.
    if (semLinha(r)) {
        CriaRecebimentoBanco();
        return;
    }
    if (!editando(r))
        r.Edit();
    r.FieldByName(u"VALOR"_s).setAsFloat(Q_Transacao_Tipo_Baixa->FieldByName(u"VALOR"_s).AsFloat());
    Q_Transacao_Tipo_BaixaBeforeScroll();
    Q_Transacao_Tipo_BaixaAfterScroll();
    ConfiguraEdicaoRecebimentoBanco();
}

// Writes the receipt to the database as soon as it is posted, so a post made with the bank panel
// current does not wait in the cache.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Recebimento_TituloAfterPost()
{
    if (PainelAtual() != PainelTipoBaixa::Banco)
        return;
    Query& r = *Q_Transacao_Recebimento_Titulo;
    try {
        r.ApplyUpdates();
    } catch (...) {
        // Drops the refused change from the cache so that it is not sent again with the next post,
        // then passes the error on to whoever posted.
        r.CancelUpdates();
        throw;
    }
    // Clears the cache only after the write succeeded; otherwise the same change would still be
    // pending at the next post.
    r.CommitUpdates();
}

// Sets which bank fields the clerk may change: account and historico by the type's default row,
// the species by the chosen historico.
void TF_Liquidacao_Titulo_Detalhe::ConfiguraEdicaoRecebimentoBanco()
{
    Query permissoes(&DataBase());
    permissoes.SQL.setText(s(kPermissoesDefault));
    permissoes.ParamByName(u"codigo_tipo_baixa"_s).setValue(Q_Transacao_Tipo_Baixa->FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    permissoes.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    permissoes.Open();
    // When the type has no default row, the account and historico controls are left in the state
    // they already have.
    if (!permissoes.IsEmpty()) {
        permite(dbContaRecebimento, b_conta_recebimento, permissoes.Fields(0).AsInteger() != 0);
        permite(dbHistorico, b_historico, permissoes.Fields(1).AsInteger() != 0);
    }
    Query& r = *Q_Transacao_Recebimento_Titulo;
    // The species stays locked unless there is a receipt whose historico exists and allows the
    // change.
    bool especie = false;
    if (!semLinha(r) && !vazio(r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s))) {
        Query h(&DataBase());
        h.SQL.setText(s(kHistorico));
        h.ParamByName(u"codigo"_s).setValue(r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).Value());
        h.Open();
        especie = !h.IsEmpty() && h.Fields(2).AsInteger() != 0;
    }
    permite(dbEspecie, b_especie, especie);
    // The document is open to editing whatever the defaults say, and it has no search button to
    // enable.
    permite(dbDocumento, nullptr, true);
}

// Turns the account number into the account the receipt stores. It runs when the edit is left,
// after a choice from the search list, and from CriaRecebimentoBanco for the defaults.
void TF_Liquidacao_Titulo_Detalhe::dbContaRecebimentoExit()
{
    Query& r = *Q_Transacao_Recebimento_Titulo;
    if (!b_conta_recebimento->isEnabled() || semLinha(r) || vazio(r.FieldByName(u"NUMERO_CONTA"_s)))
        return;
    Query conta(&DataBase());
    conta.SQL.setText(s(kConta));
    conta.ParamByName(u"numero_conta"_s).setAsString(r.FieldByName(u"NUMERO_CONTA"_s).AsString().trimmed());
    conta.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
    conta.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    conta.ParamByName(u"codigo_tipo_baixa"_s).setValue(Q_Transacao_Tipo_Baixa->FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    conta.Open();
    // No row can mean an unknown number, an inactive account, one of another company or one not
    // allowed for the payment type; the one message covers them all.
    if (conta.IsEmpty()) {
        dbContaRecebimento->setFocus();
        erro(s("A conta selecionada não está parametrizada para o Tipo de Baixa selecionado!"));
    }
    // Compares the account's currency with that of the transaction, which applies to all its
    // payment types.
    if (conta.Fields(2).AsInteger() != Q_Transacao_Liquidacao->FieldByName(u"CODIGO_INDICE"_s).AsInteger()) {
        dbContaRecebimento->setFocus();
        erro(s("A moeda do recebimento não pode ser diferente da moeda da conta selecionada!"));
    }
    if (!editando(r))
        r.Edit();
    // This key is what gets saved. The four fields after it only refresh the screen without
    // reopening the query.
    r.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(conta.Fields(0).Value());
    r.FieldByName(u"NOME_CONTA"_s).setValue(conta.Fields(1).Value());
    r.FieldByName(u"INDICE_CONTA"_s).setValue(conta.Fields(2).Value());
    r.FieldByName(u"AGENCIA"_s).setValue(conta.Fields(3).Value());
    r.FieldByName(u"BANCO"_s).setValue(conta.Fields(4).Value());
}

void TF_Liquidacao_Titulo_Detalhe::b_conta_recebimentoClick()
{
    dbContaRecebimento->setFocus();
    const QVariant escolhida = PesquisaLiquidacao(this, s(kPesquisaConta), 1, [&](Query& q) {
        q.ParamByName(u"codigo_indice"_s).setValue(Q_Transacao_Liquidacao->FieldByName(u"CODIGO_INDICE"_s).Value());
        q.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
        q.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
        q.ParamByName(u"codigo_tipo_baixa"_s).setValue(Q_Transacao_Tipo_Baixa->FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    });
    // A null result means nothing was chosen, and the receipt stays untouched.
    if (escolhida.isNull())
        return;
    Query& r = *Q_Transacao_Recebimento_Titulo;
    if (!editando(r))
        r.Edit();
    // Only the number comes from the list; the exit handler finds the key and repeats the checks,
    // so both ways of choosing an account end in the same state.
    r.FieldByName(u"NUMERO_CONTA"_s).setValue(escolhida);
    dbContaRecebimentoExit();
}

// Refuses a historico whose species is not a credit or that generates undefined credit. It writes
// nothing, so B_OKClick can call it before the posting starts. An empty historico passes.
void TF_Liquidacao_Titulo_Detalhe::ValidaHistorico()
{
    Query* r = Q_Transacao_Recebimento_Titulo;
    // The pointer is tested because B_OKClick calls this whatever the payment type, and the
    // receipt query exists only once the bank panel has been built.
    if (!r || semLinha(*r) || vazio(r->FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s)))
        return;
    Query h(&DataBase());
    h.SQL.setText(s(kHistoricoValido));
    h.ParamByName(u"codigo"_s).setValue(r->FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).Value());
    h.Open();
    if (h.IsEmpty() || h.Fields(0).AsString().trimmed() != QLatin1String("C")) {
        // The focus is set before erro, because nothing after that call would run.
        dbHistorico->setFocus();
        erro(s("ATENÇÃO: Apenas é permitido informar histórico bancário que possua espécie de tipo 'Crédito'. Por favor "
               "verifique!"));
    }
    if (h.Fields(1).AsInteger() == 1) {
        dbHistorico->setFocus();
        erro(s("ATENÇÃO: Não é permitido informar histórico bancário que gera crédito indefinido. Por favor verifique!"));
    }
}

void TF_Liquidacao_Titulo_Detalhe::dbHistoricoExit()
{
    if (!b_historico->isEnabled())
        return;
    // Checked before anything is copied, so a refused historico does not bring its description or
    // species into the receipt.
    ValidaHistorico();
    Query& r = *Q_Transacao_Recebimento_Titulo;
    if (semLinha(r) || vazio(r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s)))
        return;
    Query h(&DataBase());
    h.SQL.setText(s(kHistorico));
    h.ParamByName(u"codigo"_s).setValue(r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).Value());
    h.Open();
    if (h.IsEmpty())
        return;
    if (!editando(r))
        r.Edit();
    r.FieldByName(u"DESCRICAO_HISTORICO_BANCARIO"_s).setValue(h.Fields(0).Value());
    // The historico's own species replaces the one in the receipt, including one the clerk had
    // picked by hand.
    r.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(h.Fields(1).Value());
    // Applied at once, so the species edit is locked or released as soon as the historico changes.
    permite(dbEspecie, b_especie, h.Fields(2).AsInteger() != 0);
}

void TF_Liquidacao_Titulo_Detalhe::b_historicoClick()
{
    dbHistorico->setFocus();
    // This search has no parameters to fill, hence the empty function.
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaHistorico), 1, [](Query&) {});
    if (escolhido.isNull())
        return;
    Query& r = *Q_Transacao_Recebimento_Titulo;
    if (!editando(r))
        r.Edit();
    r.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(escolhido);
    dbHistoricoExit();
}

// Accepts only species of type C. Like ValidaHistorico it runs both on leaving the field and at
// the start of B_OKClick, and lets an empty value or a missing receipt pass.
void TF_Liquidacao_Titulo_Detalhe::ValidaEspecie()
{
    Query* r = Q_Transacao_Recebimento_Titulo;
    if (!r || semLinha(*r) || vazio(r->FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s)))
        return;
    Query e(&DataBase());
    e.SQL.setText(s(kEspecie));
    e.ParamByName(u"codigo"_s).setValue(r->FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).Value());
    e.Open();
    if (e.IsEmpty() || e.Fields(0).AsString().trimmed() != QLatin1String("C")) {
        dbEspecie->setFocus();
        erro(s("ATENÇÃO: Apenas é permitido informar Espécie de tipo 'Crédito'. Por favor verifique!"));
    }
}

void TF_Liquidacao_Titulo_Detalhe::dbEspecieExit()
{
    ValidaEspecie();
}

void TF_Liquidacao_Titulo_Detalhe::b_especieClick()
{
    dbEspecie->setFocus();
    const QVariant escolhida = PesquisaLiquidacao(this, s(kPesquisaEspecie), 1, [](Query&) {}, false);
    if (escolhida.isNull())
        return;
    Query& r = *Q_Transacao_Recebimento_Titulo;
    if (!editando(r))
        r.Edit();
    // No check follows here: the list holds only species of type C, and B_OKClick validates the
    // field again before posting.
    r.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(escolhida);
}
