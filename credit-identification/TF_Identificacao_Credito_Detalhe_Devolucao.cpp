/*
 * Edits one return of a credit: a debit bank movement that sends money back, with its history,
 * species, commitment, payee and destination account. The controls are bound to a dataset owned by
 * the detail form, so typed values and values picked in a search end up in the same current row.
 * Each search button writes the chosen code and then, where there are dependent fields, calls the
 * handler that also runs on leaving the field. Saving and deleting are left to the base dialog,
 * whose OnCommit hook adds the link of a new return or deletes the movement of a removed one.
 */
#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"

#include "credit-identification/LigacaoCampos.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/CharCaseValidator.h"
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

using namespace Qt::StringLiterals;

namespace {

// The parameter names equal the field names of the return's dataset, because OnCommit binds them
// by the same name in a loop. A renamed column has to change in both places.
constexpr auto kInsereVinculo = R"(BEGIN
   INSERT INTO /*PRG # 6359*/ KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO (ID_CREDITO_IDENTIFICADO_DEV,
          ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, NOMINAL)
   VALUES (:ID_CREDITO_IDENTIFICADO_DEV, :ID_CREDITO_INDEFINIDO, :SEQUENCIAL_MOVIMENTO_BANCARIO, :NOMINAL);
END; )";

// A removed return takes its debit movement with it: the money did not leave the account.
constexpr auto kExcluiMovimento = R"(DELETE FROM /*PRG # 6359*/ KORVA_FIN.MOVIMENTO_BANCARIO
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO
   AND ORIGEM = 'R')";

// Offers only debit histories that are neither transfers nor generators of undefined credits. NVL
// makes a flag that was never filled count as 0, so such histories are still offered. The code is
// the second column, which is why b_HistoricoClick passes 2.
constexpr auto kPesquisaHistorico = R"(SELECT /*PRG # 8204*/ h.descricao "Descrição", h.codigo_historico_bancario "Código",
       h.codigo_especie_movimento "Espécie Movimento"
  FROM KORVA_FIN.HISTORICO_BANCARIO h, KORVA_FIN.ESPECIE_MOVIMENTO m
 WHERE m.codigo_especie_movimento = h.codigo_especie_movimento
   AND NVL(h.transferencia, 0) = 0
   AND NVL(h.gera_credito_indefinido, 0) = 0
   AND NVL(h.transferencia_automatica, 0) = 0
   AND m.tipo = 'D'
   AND h.descricao LIKE :WordSearch)";

// The result is read by position in edHistoricoExit, description first and species second, so the
// column order must not change.
constexpr auto kHistorico = "SELECT /*PRG #8204*/ descricao, codigo_especie_movimento from korva_fin.historico_bancario "
                            " WHERE codigo_historico_bancario = :codigo_historico";

// Has no :WordSearch parameter, unlike the other searches, and b_EspecieClick passes false as the
// last argument accordingly.
constexpr auto kPesquisaEspecie = R"(SELECT /*PRG #8204*/ codigo_especie_movimento "Espécie", tipo "Tipo"
  FROM KORVA_FIN.ESPECIE_MOVIMENTO
 WHERE tipo = 'D')";

// Lists only active commitments enabled for financial use. edEmpenhoExit applies the same two
// conditions to a code typed by hand.
constexpr auto kPesquisaEmpenho = R"( SELECT X.* FROM(
  SELECT e.codigo_empenho "Código", e.descricao "Descrição"
    FROM korva_ger.empenho e
   WHERE e.descricao LIKE :WordSearch
  And e.ativo = 1
  And e.tipo_empenho_financeiro = 1
     )X )";

// Used when the chart of accounts is unified, where an account's number is also a commitment code.
// It keeps accounts without children and accepts those of the company itself or of a company it is
// a branch of: if 12 is a branch of 10, company 12 sees the accounts of both.
constexpr auto kPesquisaContaContabil = R"( SELECT X.* FROM(
  SELECT cc.conta "Código", e.descricao "Descrição"
    FROM korva_ger.empenho e, korva_fis.conta_contabil cc
   WHERE e.codigo_empenho = cc.conta
     AND e.descricao LIKE :WordSearch
     AND (cc.codigo_empresa = :codigo_empresa
          OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                    WHERE f.codigo_empresa_filial = :codigo_empresa))
     AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0
  And e.ativo = 1
  And e.tipo_empenho_financeiro = 1
     )X )";

// Reads the flags instead of filtering on them, so that edEmpenhoExit can tell an unknown code
// from a disabled one and give the matching message.
constexpr auto kEmpenho = " Select /*PRG #8204*/ ativo, tipo_empenho_financeiro, descricao from korva_ger.empenho "
                          " where codigo_empenho = :codigo_empenho";

constexpr auto kPesquisaConta = R"(SELECT /*PRG #6358*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", A.NOME "Agência"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ATIVA = 'S'
   AND C.NOME_CONTA LIKE :WordSearch)";

// Looks up one active account of the company by its exact number. The joins are inner, so an
// account whose agency, bank or currency index is not found counts as invalid. The aliases match
// the dataset's field names, which edContaExit uses to copy the values.
constexpr auto kConta = R"(select /*PRG #6358*/ C.sequencial_conta_corrente, C.numero_conta, C.nome_conta,
       C.codigo_indice, I.descricao descricao_indice, B.codigo_banco, B.nome nome_banco,
       A.sequencial_agencia, A.codigo_agencia, A.nome nome_agencia
  from KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B, KORVA_FIN.INDICE I
 where A.sequencial_agencia = C.sequencial_agencia
   and B.codigo_banco = A.codigo_banco
   and I.codigo_indice = C.codigo_indice
   and C.numero_conta = :numero_conta
   and C.codigo_empresa = :codigo_empresa
   and C.ativa = 'S')";

// The SQL texts hold accented column titles, so they are converted as UTF-8.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}


} // namespace

// The detail form must have created its dataset and data source before this dialog is built,
// because CreateControls binds to them. The reference is kept for the dialog's whole life, so the
// detail form has to outlive it.
TF_Identificacao_Credito_Detalhe_Devolucao::TF_Identificacao_Credito_Detalhe_Devolucao(TF_Identificacao_Credito_Detalhe& detalhe,
                                                                                       QWidget* parent)
    : TF_DetailGrid2(parent), m_detalhe(detalhe)
{
    setObjectName(u"F_Identificacao_Credito_Detalhe_Devolucao"_s);
    CreateControls();
    // Inside the save's transaction: the link of a new return after its movement; a removed return's
    // movement after its link, so that both go or both stay.
    OnCommit = [this](bool excluindo) {
        Query& d = *m_detalhe.Q_DevolucaoCredito;
        Query q(&DataBase());
        if (excluindo) {
            q.SQL.setText(s(kExcluiMovimento));
            // The deleted row can no longer be asked for its movement here, so the key saved by
            // ExcluiRegistro is used.
            q.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(m_movimentoExcluido);
        } else {
            q.SQL.setText(s(kInsereVinculo));
            for (const char* campo : {"ID_CREDITO_IDENTIFICADO_DEV", "ID_CREDITO_INDEFINIDO", "SEQUENCIAL_MOVIMENTO_BANCARIO", "NOMINAL"})
                q.ParamByName(QLatin1String(campo)).setValue(d.FieldByName(QLatin1String(campo)).Value());
        }
        q.ExecSQL();
        // Reached only when the statement succeeded, since a failure leaves by exception.
        m_detalhe.AjustaControlesCabecalho();
    };
}

TF_Identificacao_Credito_Detalhe_Devolucao::~TF_Identificacao_Credito_Detalhe_Devolucao() = default;

void TF_Identificacao_Credito_Detalhe_Devolucao::CreateControls()
{
    setCaption(u"Detalhes Devolução Crédito"_s);
    resize(640, 330);
    // Every control shares this one source, so the handlers can read what was typed straight from
    // the dataset's current row.
    DataSource* ds = m_detalhe.DS_DevolucaoCredito;
    const auto edit = [ds](const char* campo, int largura) { return novoDBEdit(ds, campo, largura); };
    const auto texto = [ds](const char* campo, int largura) { return novoDBText(ds, campo, largura); };

    auto* caixa = new QGroupBox;
    auto* g = new QGridLayout(caixa);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(6);
    int r = 0;
    edHistorico = edit("CODIGO_HISTORICO", 70);
    b_Historico = botaoDePesquisa();
    lbHistorico = texto("DESCRICAO_HISTORICO", 280);
    g->addWidget(new QLabel(u"Histórico"_s), r, 0);
    // The label above uses row r, and r++ here moves on only after the controls have joined it on
    // the same row. Each new line of the form has to keep this pairing.
    g->addWidget(linhaDeControles({edHistorico, b_Historico, lbHistorico}), r++, 1);
    edEspecie = edit("CODIGO_ESPECIE_MOVIMENTO", 60);
    edEspecie->setValidator(new CharCaseValidator(CharCaseValidator::Upper, edEspecie));
    b_Especie = botaoDePesquisa();
    g->addWidget(new QLabel(u"Espécie"_s), r, 0);
    g->addWidget(linhaDeControles({edEspecie, b_Especie}), r++, 1);
    edDocumento = edit("DOCUMENTO", 140);
    g->addWidget(new QLabel(u"Documento"_s), r, 0);
    g->addWidget(linhaDeControles({edDocumento}), r++, 1);
    edData = new DBDateEdit;
    edData->setDataSource(ds);
    edData->setDataField(u"DATA"_s);
    edData->setFixedWidth(100);
    g->addWidget(new QLabel(u"Data"_s), r, 0);
    g->addWidget(linhaDeControles({edData}), r++, 1);
    edValor = edit("VALOR", 120);
    edValor->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(u"Valor"_s), r, 0);
    g->addWidget(linhaDeControles({edValor}), r++, 1);
    // Kept as a member, unlike the other labels, because DetailShow changes its text.
    lbEmpenho = new QLabel(u"Empenho"_s);
    edEmpenho = edit("CODIGO_EMPENHO", 100);
    b_Empenho = botaoDePesquisa();
    lbDescricaoEmpenho = texto("DESCRICAO_EMPENHO", 250);
    g->addWidget(lbEmpenho, r, 0);
    g->addWidget(linhaDeControles({edEmpenho, b_Empenho, lbDescricaoEmpenho}), r++, 1);
    edNominal = edit("NOMINAL", 320);
    edNominal->setValidator(new CharCaseValidator(CharCaseValidator::Upper, edNominal));
    g->addWidget(new QLabel(u"Nominal"_s), r, 0);
    g->addWidget(linhaDeControles({edNominal}), r++, 1);
    edConta = edit("NUMERO_CONTA", 100);
    b_Conta = botaoDePesquisa();
    lbNomeConta = texto("NOME_CONTA", 250);
    g->addWidget(new QLabel(u"Conta"_s), r, 0);
    g->addWidget(linhaDeControles({edConta, b_Conta, lbNomeConta}), r++, 1);
    lbCodigoBanco = texto("CODIGO_BANCO", 40);
    lbNomeBanco = texto("NOME_BANCO", 150);
    lbCodigoAgencia = texto("CODIGO_AGENCIA", 50);
    lbNomeAgencia = texto("NOME_AGENCIA", 150);
    g->addWidget(new QLabel(u"Banco"_s), r, 0);
    g->addWidget(linhaDeControles({lbCodigoBanco, lbNomeBanco, new QLabel(u"Agência"_s), lbCodigoAgencia, lbNomeAgencia}), r++, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(caixa, 1);

    // F3: history, species and commitment only while their button is enabled; the account always.
    AtalhoPesquisaF3(edHistorico, b_Historico);
    AtalhoPesquisaF3(edEspecie, b_Especie);
    AtalhoPesquisaF3(edEmpenho, b_Empenho);
    AtalhoPesquisaF3(edConta, b_Conta);
    connect(b_Historico, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe_Devolucao::b_HistoricoClick));
    connect(b_Especie, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe_Devolucao::b_EspecieClick));
    connect(b_Empenho, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe_Devolucao::b_EmpenhoClick));
    connect(b_Conta, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe_Devolucao::b_ContaClick));
    // The exit handlers complete the fields that depend on a typed code. The search buttons call
    // the same handlers, so a picked code and a typed one are treated alike.
    LigacaoCampos::aoSair(*this, edHistorico, [this] { edHistoricoExit(); });
    LigacaoCampos::aoSair(*this, edEmpenho, [this] { edEmpenhoExit(); });
    LigacaoCampos::aoSair(*this, edConta, [this] { edContaExit(); });
}

Query& TF_Identificacao_Credito_Detalhe_Devolucao::Devolucao() const
{
    return *m_detalhe.Q_DevolucaoCredito;
}

// Fields may be written only while the row is being edited or inserted. The exit handlers return
// when this is false, so moving through the fields of a row that is just being viewed changes
// nothing. The search buttons open the row for editing instead.
bool TF_Identificacao_Credito_Detalhe_Devolucao::editando() const
{
    const DataSetState estado = Devolucao().State();
    return estado == dsEdit || estado == dsInsert;
}

void TF_Identificacao_Credito_Detalhe_Devolucao::DetailShow()
{
    // Set before the base method runs, so that the base already finds the first field when it
    // shows the dialog.
    FirstTabField = edHistorico;
    TF_DetailGrid2::DetailShow();
    // Read again at each showing, so that the label agrees with the search that b_EmpenhoClick
    // will choose.
    lbEmpenho->setText(m_detalhe.Registro().plano_contas_unificado == 1 ? u"Conta Contábil"_s : u"Empenho"_s);
}

void TF_Identificacao_Credito_Detalhe_Devolucao::ExcluiRegistro(Query& MTable)
{
    // The movement's key is taken while the row still exists. The base method deletes the row and
    // triggers OnCommit, which needs the key afterwards.
    m_movimentoExcluido = MTable.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value();
    TF_DetailGrid2::ExcluiRegistro(MTable);
}

void TF_Identificacao_Credito_Detalhe_Devolucao::b_HistoricoClick()
{
    edHistorico->setFocus();
    // Null means the search was closed without a choice, and the row is then left as it was,
    // without even entering edit mode.
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaHistorico), 2, {}, true);
    if (escolhido.isNull())
        return;
    if (!editando())
        Devolucao().Edit();
    Devolucao().FieldByName(u"CODIGO_HISTORICO"_s).setValue(escolhido);
    // Assigning the field by code does not count as leaving the control, so the lookup of
    // description and species is called here.
    edHistoricoExit();
}

// Fills the description and the species from the history code. An unknown code sets both to null
// without a message. The species is replaced each time this runs, so one picked by hand lasts only
// until the history field is left again.
void TF_Identificacao_Credito_Detalhe_Devolucao::edHistoricoExit()
{
    if (!editando())
        return;
    Query& d = Devolucao();
    Query q(&DataBase());
    q.SQL.setText(s(kHistorico));
    q.ParamByName(u"codigo_historico"_s).setValue(d.FieldByName(u"CODIGO_HISTORICO"_s).Value());
    q.Open();
    d.FieldByName(u"DESCRICAO_HISTORICO"_s).setValue(q.IsEmpty() ? QVariant() : q.Fields(0).Value());
    d.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(q.IsEmpty() ? QVariant() : q.Fields(1).Value());
}

// The chosen species has no dependent fields, so no exit handler follows as it does in the other
// searches.
void TF_Identificacao_Credito_Detalhe_Devolucao::b_EspecieClick()
{
    edEspecie->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaEspecie), 1, {}, false);
    if (escolhido.isNull())
        return;
    if (!editando())
        Devolucao().Edit();
    Devolucao().FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(escolhido);
}

void TF_Identificacao_Credito_Detalhe_Devolucao::b_EmpenhoClick()
{
    edEmpenho->setFocus();
    const bool unificado = m_detalhe.Registro().plano_contas_unificado == 1;
    // The company is bound only for the unified chart, because the plain commitment search has no
    // such parameter.
    const QVariant escolhido = PesquisaLiquidacao(this, s(unificado ? kPesquisaContaContabil : kPesquisaEmpenho), 1, [&](Query& q) {
        if (unificado)
            q.ParamByName(u"codigo_empresa"_s).setValue(m_detalhe.Registro().EmpresaSelecionada());
    });
    if (escolhido.isNull())
        return;
    if (!editando())
        Devolucao().Edit();
    Devolucao().FieldByName(u"CODIGO_EMPENHO"_s).setValue(escolhido);
    edEmpenhoExit();
}

// Shows the description and then applies the rules of the search to a typed code. An unknown code
// only clears the description and returns without a message.
void TF_Identificacao_Credito_Detalhe_Devolucao::edEmpenhoExit()
{
    if (!editando())
        return;
    Query& d = Devolucao();
    Query q(&DataBase());
    q.SQL.setText(s(kEmpenho));
    q.ParamByName(u"codigo_empenho"_s).setValue(d.FieldByName(u"CODIGO_EMPENHO"_s).Value());
    q.Open();
    d.FieldByName(u"DESCRICAO_EMPENHO"_s).setValue(q.IsEmpty() ? QVariant() : q.FieldByName(u"DESCRICAO"_s).Value());
    if (q.IsEmpty())
        return;
    const bool unificado = m_detalhe.Registro().plano_contas_unificado == 1;
    // The description is already filled at this point, so the user sees which entry was refused.
    // Focus returns to the field before the refusal, so the code can be corrected straight away.
    if (q.FieldByName(u"ATIVO"_s).AsInteger() == 0) {
        edEmpenho->setFocus();
        Recusa(unificado ? "Conta contábil desativada !!" : "Empenho desativado !!");
    }
    if (q.FieldByName(u"TIPO_EMPENHO_FINANCEIRO"_s).AsInteger() == 0) {
        edEmpenho->setFocus();
        Recusa(unificado ? "Conta contábil não ativada para Financeiro !!" : "Empenho não ativado para Financeiro !!");
    }
}

// The search yields the account number, not its internal key. edContaExit then finds the account
// by number and company and fills in the rest, including the key.
void TF_Identificacao_Credito_Detalhe_Devolucao::b_ContaClick()
{
    edConta->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaConta), 1, [&](Query& q) {
        q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(m_detalhe.Registro().EmpresaSelecionada());
    });
    if (escolhido.isNull())
        return;
    if (!editando())
        Devolucao().Edit();
    Devolucao().FieldByName(u"NUMERO_CONTA"_s).setValue(escolhido);
    edContaExit();
}

// Handles three cases: a blank number clears the account's details, an unknown one clears them and
// refuses, and a valid one copies account, bank and agency into the row.
void TF_Identificacao_Credito_Detalhe_Devolucao::edContaExit()
{
    if (!editando())
        return;
    Query& d = Devolucao();
    const auto f = [&d](const char* nome) -> Field& { return d.FieldByName(QLatin1String(nome)); };
    // Details that would describe the wrong account if they stayed behind after the number
    // changed. NUMERO_CONTA is left out because the two cases that use the list treat it
    // differently.
    const QStringList limpos{u"SEQUENCIAL_CONTA_CORRENTE"_s, u"CODIGO_BANCO"_s, u"NOME_BANCO"_s,
                             u"CODIGO_AGENCIA"_s, u"NOME_AGENCIA"_s, u"NOME_CONTA"_s};
    const QString numero = f("NUMERO_CONTA").AsString().trimmed();
    if (numero.isEmpty()) {
        for (const QString& c : limpos)
            d.FieldByName(c).Clear();
        // Turns a number made only of spaces into null, so that "no account" is stored in a single
        // form.
        f("NUMERO_CONTA").Clear();
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(s(kConta));
    q.ParamByName(u"numero_conta"_s).setAsString(numero);
    q.ParamByName(u"codigo_empresa"_s).setValue(m_detalhe.Registro().EmpresaSelecionada());
    q.Open();
    // The typed number stays in the field for correction, while the details are cleared first so
    // that the previous account's bank and name do not stand beside it. Abort then stops whatever
    // action made the field lose focus.
    if (q.IsEmpty()) {
        for (const QString& c : limpos)
            d.FieldByName(c).Clear();
        MessageDlg(u"Número de Conta Corrente Inválido !"_s, DialogKind::Error, {DialogButton::Ok});
        edConta->setFocus();
        Abort();
    }
    // Source and target names are the same, so one loop copies them all. NUMERO_CONTA is among
    // them, which replaces the typed text, spaces included, with the number as stored.
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA", "CODIGO_BANCO", "NOME_BANCO",
                          "SEQUENCIAL_AGENCIA", "CODIGO_AGENCIA", "NOME_AGENCIA"})
        f(c).setValue(q.FieldByName(QLatin1String(c)).Value());
}
