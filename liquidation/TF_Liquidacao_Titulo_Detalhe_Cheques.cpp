// The cheques of a cheque payment type (kind C) in the liquidation editor: their dataset with the
// defaults of a new cheque and the checks before one is saved, the item total net of the change, the
// change edit "Troco" and the buttons that open the cheque dialog.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Outer joins (+) keep a cheque in the list when its bank, kind, bank history, issuer or cost
// object is empty or unknown; its name column is then null. The joined names are for display: the
// insert and update below write TRANSACAO_RECEBIMENTO columns alone. A null
// :id_transacao_tipo_baixa returns no rows.
constexpr auto kCheques = R"(SELECT /*PRG #6025*/ R.ID_TRANSACAO_RECEBIMENTO, R.ID_TRANSACAO_TIPO_BAIXA, R.CODIGO_BANCO,
       B.NOME NOME_BANCO, R.CODIGO_AGENCIA, R.SEQUENCIAL_AGENCIA, R.NUMERO_CONTA, R.NUMERO_CHEQUE, R.VALOR,
       R.CODIGO_BARRA, R.PORTADOR, R.DATA_EMISSAO, R.DATA_VENCIMENTO_ORIGINAL, R.DATA_VENCIMENTO,
       R.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE, R.CODIGO_HISTORICO_BANCARIO,
       H.DESCRICAO DESCRICAO_HISTORICO_BANCARIO, R.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESCRICAO_OBJETO_CUSTO,
       R.CODIGO_CLIENTE_EMITENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE
  FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R, KORVA_FIN.BANCO B, KORVA_FIN.ESPECIE_TITULO E,
       KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.CLIENTE C, KORVA_GER.OBJETO_CUSTO O
 WHERE B.CODIGO_BANCO(+) = R.CODIGO_BANCO
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = R.SEQUENCIAL_ESPECIE_TITULO
   AND H.CODIGO_HISTORICO_BANCARIO(+) = R.CODIGO_HISTORICO_BANCARIO
   AND C.CODIGO_CLIENTE(+) = R.CODIGO_CLIENTE_EMITENTE
   AND O.CODIGO_OBJETO_CUSTO(+) = R.CODIGO_OBJETO_CUSTO
   AND R.ID_TRANSACAO_TIPO_BAIXA = :id_transacao_tipo_baixa
 ORDER BY R.ID_TRANSACAO_RECEBIMENTO)";
// The parameters carry the names of the dataset's fields. CODIGO_ESPECIE has no column here: what
// is stored is SEQUENCIAL_ESPECIE_TITULO, which the before-post handler derives from the typed
// code, as it does SEQUENCIAL_AGENCIA from bank and agency.
constexpr auto kChequesInsert = R"(INSERT /*PRG #6025*/ INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO,
  ID_TRANSACAO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, CODIGO_HISTORICO_BANCARIO, VALOR, NUMERO_CHEQUE,
  DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, PORTADOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA, DATA_EMISSAO,
  SEQUENCIAL_AGENCIA, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO)
VALUES (:ID_TRANSACAO_RECEBIMENTO, :ID_TRANSACAO_TIPO_BAIXA, :CODIGO_BANCO, :CODIGO_AGENCIA, :NUMERO_CONTA,
  :CODIGO_HISTORICO_BANCARIO, :VALOR, :NUMERO_CHEQUE, :DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO, :PORTADOR,
  :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_BARRA, :DATA_EMISSAO, :SEQUENCIAL_AGENCIA, :CODIGO_CLIENTE_EMITENTE,
  :CODIGO_OBJETO_CUSTO))";
// The row is found by the OLD_ value of the key, the one it was read with, because the SET list
// writes the key too. A field added to the cheque must go into the select, the insert and this
// statement alike.
constexpr auto kChequesModify = R"(UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_RECEBIMENTO SET
  ID_TRANSACAO_RECEBIMENTO = :ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA = :ID_TRANSACAO_TIPO_BAIXA,
  CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA, NUMERO_CONTA = :NUMERO_CONTA,
  CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, VALOR = :VALOR, NUMERO_CHEQUE = :NUMERO_CHEQUE,
  DATA_VENCIMENTO_ORIGINAL = :DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO = :DATA_VENCIMENTO, PORTADOR = :PORTADOR,
  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA = :CODIGO_BARRA, DATA_EMISSAO = :DATA_EMISSAO,
  SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA, CODIGO_CLIENTE_EMITENTE = :CODIGO_CLIENTE_EMITENTE,
  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO
 WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO)";
constexpr auto kChequesDelete =
    "DELETE /*PRG #6025*/ FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO";

// An aggregate without GROUP BY returns one row even when there are no cheques, so TOTAL can be
// read without an empty test. Cheques of 60.00 and 50.00 with 10.00 of change give 100.00; no
// cheques and no change give 0. The sum is over the table, so a cheque still waiting in the cached
// updates is not in it.
constexpr auto kTotalRecebimento = R"(SELECT /*PRG #6025*/ NVL(SUM(tr.valor), 0) - NVL(:valor_troco_cheque, 0) TOTAL
  FROM KORVA_FIN.TRANSACAO_RECEBIMENTO tr
 WHERE tr.id_transacao_tipo_baixa = :id_transacao_tipo_baixa)";

// The inner join drops a title whose cost object is empty or unregistered; the new cheque then
// starts with cost object 0.
constexpr auto kObjetoCustoTitulo = R"(SELECT /*PRG #6025*/ T.CODIGO_OBJETO_CUSTO, O.DESCRICAO
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_GER.OBJETO_CUSTO O
 WHERE O.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO
   AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)";
// The default kind of a cheque is a parameter of the company. Without that parameter the query is
// empty and the kind is left for the user to type.
constexpr auto kEspecieCheque = R"(SELECT /*PRG #6025*/ E.CODIGO_ESPECIE, E.DESCRICAO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIN.ESPECIE_TITULO E
 WHERE E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE
   AND P.CODIGO_EMPRESA = :codigo_empresa)";
// Both the bank and the agency are bound: the agency of another bank is not this cheque's.
constexpr auto kAgencia = R"(SELECT /*PRG #6025*/ sequencial_agencia FROM KORVA_FIN.AGENCIA
 WHERE codigo_agencia = :codigo_agencia AND CODIGO_BANCO = :codigo_banco)";
// Agency, account and number compared as numbers: leading zeros do not make another cheque. The
// number's cast finds the candidates through the company, bank and number index.
constexpr auto kChequeCadastrado = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_FIN.CHEQUE_PRE C
 WHERE C.CODIGO_EMPRESA = :codigo_empresa
   AND C.CODIGO_BANCO = :codigo_banco
   AND CAST(C.NUMERO_CHEQUE AS INTEGER) = CAST(:numero_cheque AS INTEGER)
   AND NVL(LTRIM(C.CODIGO_AGENCIA, '0'), '0') = NVL(LTRIM(:codigo_agencia, '0'), '0')
   AND NVL(LTRIM(C.NUMERO_CONTA, '0'), '0') = NVL(LTRIM(:numero_conta, '0'), '0')
   AND NVL(LTRIM(C.NUMERO_CHEQUE, '0'), '0') = NVL(LTRIM(:numero_cheque, '0'), '0'))";

// Callers put no else or return after erro(): they count on Abort() leaving the handler, so the
// lines that follow a check run when it has passed.
void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Amounts are compared and subtracted as whole cents, because a double rarely holds a decimal
// amount exactly: 19.99 * 100 comes out just under 1999, and llround brings it back to 1999 where
// a plain cast would give 1998.
qint64 centavos(double valor)
{
    return std::llround(valor * 100);
}

// The button is created without a parent; it gets one when its layout is placed inside the group
// box's layout.
SpeedButton* botao(const QString& caption)
{
    auto* b = new SpeedButton(caption);
    b->setFixedSize(80, 24);
    return b;
}

} // namespace

// Creates the two queries, their data sources and the controls of the panel, and opens nothing.
// The unique_ptr members own the queries, while the Q_ pointers are plain handles to them.
// grpCheques with its layout, and DS_Transacao_Tipo_Baixa, must exist before this runs.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelCheques()
{
    m_cheques = std::make_unique<Query>(&DataBase());
    Q_Transacao_Recebimento_Cheque = m_cheques.get();
    Q_Transacao_Recebimento_Cheque->Name = u"Q_Transacao_Recebimento_Cheque"_s;
    Q_Transacao_Recebimento_Cheque->SQL.setText(QString::fromUtf8(kCheques));
    m_updCheques = std::make_unique<UpdateSQL>();
    m_updCheques->InsertSQL.setText(QString::fromUtf8(kChequesInsert));
    m_updCheques->ModifySQL.setText(QString::fromUtf8(kChequesModify));
    m_updCheques->DeleteSQL.setText(QString::fromUtf8(kChequesDelete));
    // The select joins six tables, so the dataset is given its own insert, update and delete
    // statements through the UpdateSQL object, and its changes are held as cached updates.
    Q_Transacao_Recebimento_Cheque->CachedUpdates = true;
    Q_Transacao_Recebimento_Cheque->UpdateObject = m_updCheques.get();
    Q_Transacao_Recebimento_Cheque->OnNewRecord = [this](DataSet&) { Q_Transacao_Recebimento_ChequeNewRecord(); };
    Q_Transacao_Recebimento_Cheque->BeforePost = [this](DataSet&) { Q_Transacao_Recebimento_ChequeBeforePost(); };
    // The display format is set after each opening, when the fields of the result are there to
    // receive it. Opening the cheques also opens the total, whose own AfterOpen calls
    // HabilitaMoedaRecebimento, so one opening refreshes all three in that order.
    Q_Transacao_Recebimento_Cheque->AfterOpen = [this](DataSet&) {
        Q_Transacao_Recebimento_Cheque->FieldByName(u"VALOR"_s).DisplayFormat = u"##,###,##0.00"_s;
        AtualizaTotalRecebimento();
    };
    DS_Transacao_Recebimento_Cheque = new DataSource(Q_Transacao_Recebimento_Cheque, this);

    m_totalRecebimento = std::make_unique<Query>(&DataBase());
    Q_Total_Recebimento = m_totalRecebimento.get();
    Q_Total_Recebimento->Name = u"Q_Total_Recebimento"_s;
    Q_Total_Recebimento->SQL.setText(QString::fromUtf8(kTotalRecebimento));
    // Runs at each recalculation of the total, since AtualizaTotalRecebimento closes and opens
    // this query each time. Code put here is therefore run after every cheque change, change edit
    // and new-row default.
    Q_Total_Recebimento->AfterOpen = [this](DataSet&) {
        Q_Total_Recebimento->FieldByName(u"TOTAL"_s).DisplayFormat = u"##,###,##0.00"_s;
        HabilitaMoedaRecebimento();
    };
    DS_Total_Recebimento = new DataSource(Q_Total_Recebimento, this);

    // The cast is unchecked: the group box must already have a QVBoxLayout. Another kind of layout
    // there would compile and then misbehave at run time.
    auto* v = static_cast<QVBoxLayout*>(grpCheques->layout());
    auto* corpo = new QHBoxLayout;
    GridCheques = new DBGrid(grpCheques);
    GridCheques->setReadOnly(true);
    GridCheques->setDataSource(DS_Transacao_Recebimento_Cheque);
    GridCheques->addColumns({
        {.field = u"CODIGO_BANCO"_s, .caption = u"Banco"_s, .width = 50},
        {.field = u"CODIGO_AGENCIA"_s, .caption = u"Agência"_s, .width = 60},
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 80},
        {.field = u"NUMERO_CHEQUE"_s, .caption = u"Cheque"_s, .width = 70},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 100, .displayFormat = u"##,###,##0.00"_s},
    });
    corpo->addWidget(GridCheques, 1);
    auto* botoes = new QVBoxLayout;
    b_adicionaCheque = botao(u"Adiciona"_s);
    b_modificaCheque = botao(u"Modifica"_s);
    b_excluiCheque = botao(u"Exclui"_s);
    for (SpeedButton* b : {b_adicionaCheque, b_modificaCheque, b_excluiCheque})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    v->addLayout(corpo, 1);
    auto* rodape = new QHBoxLayout;
    lblTroco = new QLabel(u"Troco"_s);
    dbTroco = new DBEdit;
    // The change belongs to the payment type's row, not to a cheque, which is why this edit is
    // bound to the payment type while the grid above shows the cheques.
    dbTroco->setDataSource(DS_Transacao_Tipo_Baixa);
    dbTroco->setDataField(u"VALOR_TROCO_CHEQUE"_s);
    dbTroco->setFixedWidth(100);
    dbTotalCheques = new DBText;
    // Shows the query's TOTAL, already net of the change, so it can be lower than the sum of the
    // grid's value column.
    dbTotalCheques->setDataSource(DS_Total_Recebimento);
    dbTotalCheques->setDataField(u"TOTAL"_s);
    dbTotalCheques->setMinimumWidth(100);
    dbTotalCheques->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblTroco);
    rodape->addWidget(dbTroco);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(u"Total"_s));
    rodape->addWidget(dbTotalCheques);
    v->addLayout(rodape);

    connect(b_adicionaCheque, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_adicionaChequeClick));
    connect(b_modificaCheque, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_modificaChequeClick));
    connect(b_excluiCheque, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_excluiChequeClick));
    // A double click reaches the grid even while the button is disabled, so the button's state is
    // tested here to give both ways in the same rule.
    connect(GridCheques, &DBGrid::DblClick, this, guarded([this] {
                if (b_modificaCheque->isEnabled())
                    b_modificaChequeClick();
            }));
    // editingFinished comes on Enter and on loss of focus, which can also happen while the editor
    // is being hidden; the visibility test keeps that from posting the payment type row.
    connect(dbTroco, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    dbTrocoExit();
            }));
}

// Closes the total, binds the current payment type and opens it again. The change is taken from
// the dataset's field, so a new value counts before it reaches the database. With no payment type
// row both parameters are null and the total is 0.
void TF_Liquidacao_Titulo_Detalhe::AtualizaTotalRecebimento()
{
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    Query& total = *Q_Total_Recebimento;
    total.Close();
    const bool linha = tipos.Active() && !tipos.IsEmpty();
    total.ParamByName(u"id_transacao_tipo_baixa"_s)
        .setValue(linha ? tipos.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value() : QVariant());
    total.ParamByName(u"valor_troco_cheque"_s).setValue(linha ? tipos.FieldByName(u"VALOR_TROCO_CHEQUE"_s).Value() : QVariant());
    total.Open();
}

// What the cheques still have to cover: the payment type's value less the net total. Value 100.00,
// cheques 70.00 and change 10.00 give 10000 - 6000 = 4000 cents, that is 40.00. The result is
// negative when the cheques come to more. It reopens the total first, so calling it also fires
// that query's AfterOpen.
double TF_Liquidacao_Titulo_Detalhe::ValorRestanteTipoBaixa()
{
    AtualizaTotalRecebimento();
    const double valor = Q_Transacao_Tipo_Baixa->FieldByName(u"VALOR"_s).AsFloat();
    return double(centavos(valor) - centavos(Q_Total_Recebimento->FieldByName(u"TOTAL"_s).AsFloat())) / 100;
}

// Fills a new cheque with what can be known beforehand: key, payment type, remaining value, cost
// object, dates and kind. They are suggestions in the dataset row; the rules are applied when the
// row is posted.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Recebimento_ChequeNewRecord()
{
    Query& c = *Q_Transacao_Recebimento_Cheque;
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    const double restante = ValorRestanteTipoBaixa();
    // The key is drawn when the row is created, not when it is saved, so a cheque that is given up
    // leaves a gap in the sequence.
    c.FieldByName(u"ID_TRANSACAO_RECEBIMENTO"_s).setAsFloat(ProximaSequencia(u"korva_fin.sq_transacao_recebimento"_s));
    c.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).setValue(tipos.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
    // When the payment type is already covered the suggestion is zero or negative, and the
    // before-post check refuses it until the user types another value.
    c.FieldByName(u"VALOR"_s).setAsFloat(restante);

    Query objeto(&DataBase());
    objeto.SQL.setText(QString::fromUtf8(kObjetoCustoTitulo));
    // The cost object is that of the title row the cursor is on. With no titles the parameter is
    // null, the query finds nothing, and the fallback of 0 below applies.
    objeto.ParamByName(u"sequencial_titulo_receber"_s)
        .setValue(Q_Transacao_Titulo_Receber->IsEmpty() ? QVariant()
                                                        : Q_Transacao_Titulo_Receber->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
    objeto.Open();
    c.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(objeto.IsEmpty() ? QVariant(0) : objeto.Fields(0).Value());
    c.FieldByName(u"DESCRICAO_OBJETO_CUSTO"_s).setValue(objeto.IsEmpty() ? QVariant() : objeto.Fields(1).Value());

    const QVariant dataBaixa = Q_Transacao_Liquidacao->FieldByName(u"DATA_BAIXA"_s).Value();
    // Issue and original due date both start as the settlement date. DATA_VENCIMENTO is not filled
    // here.
    c.FieldByName(u"DATA_EMISSAO"_s).setValue(dataBaixa);
    c.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setValue(dataBaixa);

    Query especie(&DataBase());
    especie.SQL.setText(QString::fromUtf8(kEspecieCheque));
    especie.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaLiquidacao());
    especie.Open();
    if (!especie.IsEmpty()) {
        // The code and description shown are set, not the key SEQUENCIAL_ESPECIE_TITULO: the
        // before-post handler looks that up from the code, whether it was suggested here or typed.
        c.FieldByName(u"CODIGO_ESPECIE"_s).setValue(especie.Fields(0).Value());
        c.FieldByName(u"DESCRICAO_ESPECIE"_s).setValue(especie.Fields(1).Value());
    }
}

// First derives the two internal keys from the typed codes, then checks value, issuer and
// duplicates, stopping at the first failure. The keys are derived at each post, so they follow a
// code changed on an existing cheque.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Recebimento_ChequeBeforePost()
{
    Query& c = *Q_Transacao_Recebimento_Cheque;
    // An empty bank or agency binds null and finds nothing, as an unregistered agency.
    Query agencia(&DataBase());
    agencia.SQL.setText(QString::fromUtf8(kAgencia));
    agencia.ParamByName(u"codigo_agencia"_s).setValue(c.FieldByName(u"CODIGO_AGENCIA"_s).Value());
    agencia.ParamByName(u"codigo_banco"_s).setValue(c.FieldByName(u"CODIGO_BANCO"_s).Value());
    agencia.Open();
    // An unregistered agency does not stop the cheque: the key is set to null, which also clears
    // the key left by an earlier bank or agency.
    c.FieldByName(u"SEQUENCIAL_AGENCIA"_s).setValue(agencia.IsEmpty() ? QVariant() : agencia.Fields(0).Value());

    c.FieldByName(u"SEQUENCIAL_ESPECIE_TITULO"_s)
        .setValue(BuscaValor(u"KORVA_FIN.ESPECIE_TITULO"_s, u"sequencial_especie_titulo"_s, u"Codigo_especie"_s, QString(),
                             c.FieldByName(u"CODIGO_ESPECIE"_s).Value()));

    // The test is on rounded cents, so 0.004 counts as zero and is refused, while 0.01 passes.
    if (centavos(c.FieldByName(u"VALOR"_s).AsFloat()) <= 0)
        erro(u"O valor do cheque tem que ser maior que zero!"_s);

    const Field& emitente = c.FieldByName(u"CODIGO_CLIENTE_EMITENTE"_s);
    // The issuer is required when the company's line of business is "ESCO". Both null and 0 count
    // as not filled in.
    if (RamoAtividadeEmpresa(double(EmpresaLiquidacao())).trimmed() == u"ESCO" && (emitente.IsNull() || emitente.AsFloat() == 0))
        erro(u"O emitente deve ser preenchido !"_s);

    // Looks in the company's CHEQUE_PRE, not in the rows of this dataset, so a cheque being
    // altered is not compared with itself.
    Query cadastrado(&DataBase());
    cadastrado.SQL.setText(QString::fromUtf8(kChequeCadastrado));
    cadastrado.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaLiquidacao());
    cadastrado.ParamByName(u"codigo_banco"_s).setValue(c.FieldByName(u"CODIGO_BANCO"_s).Value());
    cadastrado.ParamByName(u"codigo_agencia"_s).setAsString(c.FieldByName(u"CODIGO_AGENCIA"_s).AsString().trimmed());
    cadastrado.ParamByName(u"numero_conta"_s).setAsString(c.FieldByName(u"NUMERO_CONTA"_s).AsString().trimmed());
    // Numbers are compared without leading zeros: 000123 matches 123. Oracle treats an empty text
    // as null, so a blank agency or account compares as '0'. A blank cheque number matches
    // nothing, as its cast is null; a number with letters makes the cast fail.
    cadastrado.ParamByName(u"numero_cheque"_s).setAsString(c.FieldByName(u"NUMERO_CHEQUE"_s).AsString().trimmed());
    cadastrado.Open();
    // COUNT(*) returns exactly one row, so the field is read without an empty test.
    if (cadastrado.Fields(0).AsInteger() > 0)
        erro(u"Atenção! Ja existe um Cheque cadastrado para este mesmo Banco, Agência, Conta e Número Cheque! "
             "Por favor, verifique."_s);
}

void TF_Liquidacao_Titulo_Detalhe::b_adicionaChequeClick()
{
    // Tested here as well as by the button itself, because NovoChequeSeVazio calls this method
    // directly.
    if (!b_adicionaCheque->isEnabled())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Cheque>(*this);
    dialogo->NovoRegistro(*Q_Transacao_Recebimento_Cheque);
    // The dialog, whose controls work on this dataset, is destroyed before the total is read
    // again. The total is refreshed whether the cheque was saved or given up.
    dialogo.reset();
    AtualizaTotalRecebimento();
}

void TF_Liquidacao_Titulo_Detalhe::b_modificaChequeClick()
{
    // An empty grid has no row to alter; the double click can arrive here in that state.
    if (!b_modificaCheque->isEnabled() || Q_Transacao_Recebimento_Cheque->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Cheque>(*this);
    dialogo->AlteraRegistro(*Q_Transacao_Recebimento_Cheque);
    dialogo.reset();
    AtualizaTotalRecebimento();
}

void TF_Liquidacao_Titulo_Detalhe::b_excluiChequeClick()
{
    if (!b_excluiCheque->isEnabled() || Q_Transacao_Recebimento_Cheque->IsEmpty())
        return;
    // The same dialog serves inclusion, change and exclusion; which of them it does depends on the
    // method called on it.
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Cheque>(*this);
    dialogo->ExcluiRegistro(*Q_Transacao_Recebimento_Cheque);
    dialogo.reset();
    AtualizaTotalRecebimento();
}

void TF_Liquidacao_Titulo_Detalhe::dbTrocoExit()
{
    // The typed text is handed to the field first, since the edit may not yet have done so when
    // this runs; posting before it could save the old change.
    dbTroco->UpdateRecord();
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    // Leaving the edit without typing leaves the row in browse state, where there is nothing to
    // post. The total is refreshed either way: with cheques of 110.00, typing 10.00 of change
    // takes it to 100.00.
    if (tipos.State() == dsEdit || tipos.State() == dsInsert)
        tipos.Post();
    AtualizaTotalRecebimento();
}

// Reads the cheques of the current payment type and, if there are none, goes straight to the
// dialog for the first one. A row whose key is still null or 0 is left alone, as a cheque could
// not be tied to it.
void TF_Liquidacao_Titulo_Detalhe::NovoChequeSeVazio()
{
    Query& c = *Q_Transacao_Recebimento_Cheque;
    const Field& id = Q_Transacao_Tipo_Baixa->FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s);
    if (id.IsNull() || id.AsFloat() == 0)
        return;
    // A row just created has its cheques read for the first time here.
    c.Close();
    // The parameter has to be bound between Close and Open. The opening fires AfterOpen, so the
    // total is already that of this payment type when the dialog suggests a value.
    c.ParamByName(u"id_transacao_tipo_baixa"_s).setValue(id.Value());
    c.Open();
    if (c.IsEmpty())
        b_adicionaChequeClick();
}
