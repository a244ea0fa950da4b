// The planned new titles of a conversion (kind V) or promissory (kind P) payment type in the
// liquidation editor: their dataset with the defaults of a new title and the checks before one is
// saved, the buttons that open the title dialog, and the promissory note of a planned title.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Conversao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_RRelatorioNotaPromissoria.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The outer joins keep a planned title whose optional codes, such as bank or representative, are
// empty. The bank code is read as CODIGO_BANCO_PORTADOR, and the insert and update below must use
// that name for their parameter.
constexpr auto kConversao = R"(SELECT /*PRG #6025*/ R.ID_TRANSACAO_RECEBIMENTO, R.ID_TRANSACAO_TIPO_BAIXA,
       R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO, R.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE,
       E.DESCRICAO DESCRICAO_ESPECIE_TITULO, R.CODIGO_EMPRESA, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       R.CODIGO_EMPRESA_LOCAL, EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_LOCAL, R.CODIGO_EMPRESA_ORIGEM,
       R.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, R.CODIGO_EMPENHO, G.DESCRICAO DESCRICAO_EMPENHO,
       R.ID_ESPECIE_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, R.CODIGO_BANCO CODIGO_BANCO_PORTADOR,
       B.NOME NOME_BANCO_PORTADOR, R.DATA_EMISSAO, R.DATA_VENCIMENTO_ORIGINAL, R.DATA_VENCIMENTO, R.CODIGO_INDICE,
       I.DESCRICAO DESCRICAO_INDICE, R.VALOR, R.MULTA, R.MORA_DIARIA, R.DESCONTO, R.DATA_DESCONTO, R.DESPESAS,
       R.OBSERVACAO, R.NUMERO_TITULO_BANCO, R.ORIGEM, R.CODIGO_CLIENTE_EMITENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE
  FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIS.EMPRESA EM, KORVA_FIS.EMPRESA EL,
       KORVA_FIN.REPRESENTANTE RP, KORVA_GER.EMPENHO G, KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.BANCO B,
       KORVA_FIN.INDICE I, KORVA_FIN.CLIENTE C
 WHERE E.SEQUENCIAL_ESPECIE_TITULO(+) = R.SEQUENCIAL_ESPECIE_TITULO
   AND EM.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA
   AND EL.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA_LOCAL
   AND RP.CODIGO_REPRESENTANTE(+) = R.CODIGO_REPRESENTANTE
   AND G.CODIGO_EMPENHO(+) = R.CODIGO_EMPENHO
   AND EC.ID_ESPECIE_COBRANCA(+) = R.ID_ESPECIE_COBRANCA
   AND B.CODIGO_BANCO(+) = R.CODIGO_BANCO
   AND I.CODIGO_INDICE(+) = R.CODIGO_INDICE
   AND C.CODIGO_CLIENTE(+) = R.CODIGO_CLIENTE_EMITENTE
   AND R.ID_TRANSACAO_TIPO_BAIXA = :id_transacao_tipo_baixa
 ORDER BY R.ID_TRANSACAO_RECEBIMENTO)";
// Each parameter bears the name of a dataset field, from which its value is taken. The
// descriptions that come from joined tables are left out because they belong to other tables.
constexpr auto kConversaoInsert = R"(INSERT /*PRG #6025*/ INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO,
  ID_TRANSACAO_TIPO_BAIXA, SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA,
  CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA_ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
  DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, CODIGO_INDICE, VALOR, MULTA, MORA_DIARIA, DESCONTO,
  DATA_DESCONTO, DESPESAS, OBSERVACAO, NUMERO_TITULO_BANCO, ORIGEM, CODIGO_CLIENTE_EMITENTE)
VALUES (:ID_TRANSACAO_RECEBIMENTO, :ID_TRANSACAO_TIPO_BAIXA, :SEQUENCIAL_TITULO_RECEBER, :NUMERO_TITULO,
  :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPRESA, :CODIGO_EMPRESA_LOCAL, :CODIGO_EMPRESA_ORIGEM, :CODIGO_REPRESENTANTE,
  :CODIGO_EMPENHO, :ID_ESPECIE_COBRANCA, :CODIGO_BANCO_PORTADOR, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL,
  :DATA_VENCIMENTO, :CODIGO_INDICE, :VALOR, :MULTA, :MORA_DIARIA, :DESCONTO, :DATA_DESCONTO, :DESPESAS, :OBSERVACAO,
  :NUMERO_TITULO_BANCO, :ORIGEM, :CODIGO_CLIENTE_EMITENTE))";
// The OLD_ parameter holds the key as it was read, so the row is found even though the key itself
// is among the assigned columns.
constexpr auto kConversaoModify = R"(UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_RECEBIMENTO SET
  ID_TRANSACAO_RECEBIMENTO = :ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA = :ID_TRANSACAO_TIPO_BAIXA,
  SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO = :NUMERO_TITULO,
  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA = :CODIGO_EMPRESA,
  CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA_ORIGEM = :CODIGO_EMPRESA_ORIGEM,
  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, CODIGO_EMPENHO = :CODIGO_EMPENHO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,
  CODIGO_BANCO = :CODIGO_BANCO_PORTADOR, DATA_EMISSAO = :DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL = :DATA_VENCIMENTO_ORIGINAL,
  DATA_VENCIMENTO = :DATA_VENCIMENTO, CODIGO_INDICE = :CODIGO_INDICE, VALOR = :VALOR, MULTA = :MULTA,
  MORA_DIARIA = :MORA_DIARIA, DESCONTO = :DESCONTO, DATA_DESCONTO = :DATA_DESCONTO, DESPESAS = :DESPESAS,
  OBSERVACAO = :OBSERVACAO, NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO, ORIGEM = :ORIGEM,
  CODIGO_CLIENTE_EMITENTE = :CODIGO_CLIENTE_EMITENTE
 WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO)";
constexpr auto kConversaoDelete =
    "DELETE /*PRG #6025*/ FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_RECEBIMENTO = :OLD_ID_TRANSACAO_RECEBIMENTO";

// The species of the company's new titles: the conversion's for kind V, the promissory note's for P.
constexpr auto kEspecieNova = R"(SELECT /*PRG #6025*/ E.CODIGO_ESPECIE, E.DESCRICAO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIN.ESPECIE_TITULO E
 WHERE E.SEQUENCIAL_ESPECIE_TITULO = DECODE(:tipo, 'P', P.ESPECIE_TITULO_PROMISSORIA, P.ESPECIE_TITULO_CONVERSAO)
   AND P.CODIGO_EMPRESA = :codigo_empresa)";
// Counts the commitment only if its group has type R or I. A null or unknown code matches nothing
// and gives 0, which the caller treats as invalid.
constexpr auto kGrupoEmpenho = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G
 WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
   AND G.TIPO IN ('R', 'I')
   AND E.CODIGO_EMPENHO = :codigo_empenho)";
// The account must be active, be flagged as financial, have no child accounts, and belong either
// to the title's company or to a company that has it as a branch. The company parameter appears
// twice in the text but is set once by name.
constexpr auto kEmpenhoContabil = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C
 WHERE E.CODIGO_EMPENHO = :codigo_empenho
   AND E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND C.CONTA = E.CODIGO_EMPENHO
   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0
   AND (C.CODIGO_EMPRESA = :codigo_empresa
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)))";

// Shows the message and aborts the operation in progress. The checks that call it have no return
// of their own, so they depend on control not coming back.
void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// The button is created without a parent and gets one when the layout holding it is installed in
// the group box.
SpeedButton* botao(const QString& caption)
{
    auto* b = new SpeedButton(caption);
    b->setFixedSize(80, 24);
    return b;
}

} // namespace

// Builds the dataset of the planned titles and the panel that lists them. It needs the group box
// made by CriaTiposBaixa, and the total's data source must already be set when the footer is
// built.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelConversao()
{
    m_conversao = std::make_unique<Query>(&DataBase());
    // m_conversao owns the query, while this pointer is the one the other methods use.
    Query* q = Q_Transacao_Recebimento_Conversao = m_conversao.get();
    q->Name = u"Q_Transacao_Recebimento_Conversao"_s;
    q->SQL.setText(QString::fromUtf8(kConversao));
    m_updConversao = std::make_unique<UpdateSQL>();
    m_updConversao->InsertSQL.setText(QString::fromUtf8(kConversaoInsert));
    m_updConversao->ModifySQL.setText(QString::fromUtf8(kConversaoModify));
    m_updConversao->DeleteSQL.setText(QString::fromUtf8(kConversaoDelete));
    // Posting a planned title only stores it in the dataset's cache. The three statements of the
    // update object reach the database when the cached updates are applied.
    q->CachedUpdates = true;
    q->UpdateObject = m_updConversao.get();
    q->OnNewRecord = [this](DataSet&) { Q_Transacao_Recebimento_ConversaoNewRecord(); };
    q->BeforePost = [this](DataSet&) { Q_Transacao_Recebimento_ConversaoBeforePost(); };
    // The display formats are set at each opening, when the fields are available. The panel total
    // follows, since a reopened query may belong to another payment type.
    q->AfterOpen = [this, q](DataSet&) {
        for (const char* campo : {"VALOR", "DESPESAS", "DESCONTO", "MULTA"})
            q->FieldByName(QLatin1String(campo)).DisplayFormat = u",0.00"_s;
        // Daily interest is shown with four decimals because two would hide small amounts: 0.0333
        // would read 0.03.
        q->FieldByName(u"MORA_DIARIA"_s).DisplayFormat = u",0.0000"_s;
        AtualizaTotalRecebimento();
    };
    DS_Transacao_Recebimento_Conversao = new DataSource(q, this);

    // The cast is valid because pagina gives each of its group boxes a QVBoxLayout.
    auto* v = static_cast<QVBoxLayout*>(grpTitulosConversao->layout());
    auto* corpo = new QHBoxLayout;
    GridConversao = new DBGrid(grpTitulosConversao);
    // The grid only lists the titles. Changes go through the dialog, so the defaults and checks
    // below apply to each of them.
    GridConversao->setReadOnly(true);
    GridConversao->setDataSource(DS_Transacao_Recebimento_Conversao);
    GridConversao->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = u"Emp."_s, .width = 40},
        {.field = u"NUMERO_TITULO"_s, .caption = QString::fromUtf8("Número Título"), .width = 100},
        {.field = u"CODIGO_ESPECIE"_s, .caption = QString::fromUtf8("Espécie"), .width = 55},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 85},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 95, .displayFormat = u",0.00"_s},
    });
    corpo->addWidget(GridConversao, 1);
    auto* botoes = new QVBoxLayout;
    b_adicionaConversao = botao(u"&Adiciona"_s);
    b_modificaConversao = botao(u"&Modifica"_s);
    b_excluiConversao = botao(u"&Exclui"_s);
    // This pointer has no button behind it until the panel is built, which is why the payment type
    // handlers test it before use.
    b_imprime = botao(u"Im&prime"_s);
    b_imprime->setHint(QString::fromUtf8("Imprime Nota Promissória"));
    for (SpeedButton* b : {b_adicionaConversao, b_modificaConversao, b_excluiConversao, b_imprime})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    v->addLayout(corpo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(u"Total"_s));
    dbTotalConversao = new DBText;
    dbTotalConversao->setDataSource(DS_Total_Recebimento);
    dbTotalConversao->setDataField(u"TOTAL"_s);
    dbTotalConversao->setMinimumWidth(100);
    dbTotalConversao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(dbTotalConversao);
    v->addLayout(rodape);

    // The slots are wrapped in guarded because a check that fails while saving ends in an Abort,
    // which must not escape into Qt's signal delivery.
    connect(b_adicionaConversao, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_adicionaConversaoClick));
    connect(b_modificaConversao, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_modificaConversaoClick));
    connect(b_excluiConversao, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_excluiConversaoClick));
    connect(b_imprime, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_imprimeClick));
    connect(GridConversao, &DBGrid::DblClick, this, guarded([this] {
                // A double click respects the lock of the panel through the state of the button,
                // as locking disables the panel's speed buttons.
                if (b_modificaConversao->isEnabled())
                    b_modificaConversaoClick();
            }));
}

// Fills a new planned title from the current title of the transaction, the payment type and the
// receipt. These are only proposals, and BeforePost checks the record once the user has finished
// with it.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Recebimento_ConversaoNewRecord()
{
    Query& c = *Q_Transacao_Recebimento_Conversao;
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    Query& titulo = *Q_Transacao_Titulo_Receber;
    // The remaining amount of the type is determined before the new record is filled, and is
    // stored as the last default.
    const double restante = ValorRestanteTipoBaixa();
    // The number is drawn as soon as the record is begun, so a title that is then cancelled leaves
    // a gap in the sequence.
    c.FieldByName(u"ID_TRANSACAO_RECEBIMENTO"_s).setAsFloat(ProximaSequencia(u"korva_fin.sq_transacao_recebimento"_s));
    // The query selects by this identifier, so the payment type must already have been posted with
    // one. Otherwise the title would not be found again under its type.
    c.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).setValue(tipos.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
    // The new title's key is reserved now; its number is the same key.
    const double chave = ProximaSequencia(u"korva_fin.sq_titulo_receber"_s);
    c.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(chave);
    // The conversion to an integer keeps all the digits. Formatting the double directly would turn
    // 12345678 into "1.23457e+07".
    c.FieldByName(u"NUMERO_TITULO"_s).setAsString(QString::number(qint64(chave)));

    // Reads a field of the current title, or gives a null value if the transaction has no titles,
    // so the defaults that follow need no test of their own.
    const auto doTitulo = [&titulo](const char* campo) {
        return titulo.IsEmpty() ? QVariant() : titulo.FieldByName(QLatin1String(campo)).Value();
    };
    // All three company fields start with the company of the original title.
    const QVariant empresa = doTitulo("CODIGO_EMPRESA");
    for (const char* campo : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        c.FieldByName(QLatin1String(campo)).setValue(empresa);
    c.FieldByName(u"CODIGO_INDICE"_s).setValue(doTitulo("CODIGO_INDICE"));
    for (const char* campo : {"CODIGO_EMPENHO", "CODIGO_REPRESENTANTE"}) {
        const QVariant v = doTitulo(campo);
        // A missing commitment or representative is stored as 0 instead of null. The other fields
        // copied from the title keep their null.
        c.FieldByName(QLatin1String(campo)).setValue(v.isNull() ? QVariant(0) : v);
    }
    c.FieldByName(u"ID_ESPECIE_COBRANCA"_s).setValue(doTitulo("ID_ESPECIE_COBRANCA"));
    c.FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
    // The main window is told the currency of the reserved title key, but only outside a
    // cancellation and while that window exists. With no title to copy from, the currency passed
    // is 0.
    if (!vCancelamento && F_Liquidacao_Titulo)
        F_Liquidacao_Titulo->AtualizaMoeda(doTitulo("CODIGO_INDICE").toDouble(), chave);
    // The new title is issued on the settlement date of the transaction, not on the day it is
    // typed.
    c.FieldByName(u"DATA_EMISSAO"_s).setValue(Q_Transacao_Liquidacao->FieldByName(u"DATA_BAIXA"_s).Value());
    // The charges and the discount start at 0 instead of null, so the grid and the dialog show
    // numbers from the beginning.
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESCONTO", "DESPESAS"})
        c.FieldByName(QLatin1String(campo)).setAsFloat(0);
    c.FieldByName(u"NUMERO_TITULO_BANCO"_s).setAsString(u"."_s);

    Query especie(&DataBase());
    especie.SQL.setText(QString::fromUtf8(kEspecieNova));
    // The statement picks the promissory note's species for kind P and the conversion's for any
    // other kind. With P the note's parameter is used, and with V the other one.
    especie.ParamByName(u"tipo"_s).setAsString(tipos.FieldByName(u"TIPO"_s).AsString());
    especie.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaLiquidacao());
    especie.Open();
    // If the company has no parameters, or they name no species, the code stays empty and the user
    // has to choose one.
    if (!especie.IsEmpty()) {
        // Only the code and the description are set here. The internal key is looked up from the
        // code in BeforePost, so it also follows a species the user changes later.
        c.FieldByName(u"CODIGO_ESPECIE"_s).setValue(especie.Fields(0).Value());
        c.FieldByName(u"DESCRICAO_ESPECIE_TITULO"_s).setValue(especie.Fields(1).Value());
    }
    c.FieldByName(u"VALOR"_s).setAsFloat(restante);
}

// Completes the species key and then makes the checks in order, stopping at the first that fails.
// A refused title is not posted and stays open for correction.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Recebimento_ConversaoBeforePost()
{
    Query& c = *Q_Transacao_Recebimento_Conversao;
    // The table stores the species by its internal key, while the user works with the code. The
    // key is looked up on each post so that the two cannot drift apart.
    c.FieldByName(u"SEQUENCIAL_ESPECIE_TITULO"_s)
        .setValue(BuscaValor(u"KORVA_FIN.ESPECIE_TITULO"_s, u"sequencial_especie_titulo"_s, u"Codigo_especie"_s, QString(),
                             c.FieldByName(u"CODIGO_ESPECIE"_s).Value()));

    // With the unified chart of accounts the commitment code is treated as an account. This
    // changes the wording of the first message and adds the last check.
    const bool unificado = ValorConfig(u"PLANO_CONTAS_UNIFICADO"_s).toInt() == 1;
    const QVariant empenho = c.FieldByName(u"CODIGO_EMPENHO"_s).Value();
    Query grupo(&DataBase());
    grupo.SQL.setText(QString::fromUtf8(kGrupoEmpenho));
    grupo.ParamByName(u"codigo_empenho"_s).setValue(empenho);
    grupo.Open();
    // COUNT returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    if (grupo.Fields(0).AsInteger() == 0)
        erro(unificado ? QString::fromUtf8("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                       : QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));

    const QVariant empresa = c.FieldByName(u"CODIGO_EMPRESA"_s).Value();
    const Field& emitente = c.FieldByName(u"CODIGO_CLIENTE_EMITENTE"_s);
    // For a company of this activity the issuer is mandatory, and 0 counts as not filled just like
    // null. The activity is trimmed first, since padding would make the comparison fail.
    if (RamoAtividadeEmpresa(empresa.toDouble()).trimmed() == u"ESCO" && (emitente.IsNull() || emitente.AsFloat() == 0))
        erro(u"O emitente deve ser preenchido !"_s);

    // This check applies only with the unified chart. It is stricter than the group check, as it
    // also looks at the state of the account and the company it belongs to.
    if (unificado && !empenho.isNull()) {
        Query contabil(&DataBase());
        contabil.SQL.setText(QString::fromUtf8(kEmpenhoContabil));
        contabil.ParamByName(u"codigo_empenho"_s).setValue(empenho);
        contabil.ParamByName(u"codigo_empresa"_s).setValue(empresa);
        contabil.Open();
        if (contabil.Fields(0).AsInteger() == 0)
            erro(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                   "É necessário configurá-la no cadastro de Plano de Contas!"));
    }
}

// Opens the dialog on a new record, which receives its defaults from the NewRecord handler. The
// total is read again even if the user gives up, so it always matches the dataset.
void TF_Liquidacao_Titulo_Detalhe::b_adicionaConversaoClick()
{
    // The button state is tested here too, so a call that does not come from a click still
    // respects the locked panel.
    if (!b_adicionaConversao->isEnabled())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Conversao>(*this);
    dialogo->NovoRegistro(*Q_Transacao_Recebimento_Conversao);
    // The dialog works on this editor's dataset, so it is closed and destroyed before the total is
    // recalculated.
    dialogo.reset();
    AtualizaTotalRecebimento();
}

// Edits the current planned title in the same dialog. An empty list has no record to edit, so the
// method returns without opening it.
void TF_Liquidacao_Titulo_Detalhe::b_modificaConversaoClick()
{
    if (!b_modificaConversao->isEnabled() || Q_Transacao_Recebimento_Conversao->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Conversao>(*this);
    dialogo->AlteraRegistro(*Q_Transacao_Recebimento_Conversao);
    dialogo.reset();
    AtualizaTotalRecebimento();
}

// The deletion goes through the dialog as well, and the total is refreshed afterwards because the
// amount still to be planned may have grown.
void TF_Liquidacao_Titulo_Detalhe::b_excluiConversaoClick()
{
    if (!b_excluiConversao->isEnabled() || Q_Transacao_Recebimento_Conversao->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Detalhe_Conversao>(*this);
    dialogo->ExcluiRegistro(*Q_Transacao_Recebimento_Conversao);
    dialogo.reset();
    AtualizaTotalRecebimento();
}

void TF_Liquidacao_Titulo_Detalhe::b_imprimeClick()
{
    // Only a viewed transaction prints its notes: while it is edited the button stays disabled.
    if (!b_imprime->isEnabled() || !v_consultando || Q_Transacao_Recebimento_Conversao->IsEmpty())
        return;
    // The report is declared before the preview that uses it. Locals are destroyed in reverse
    // order, so it outlives the preview.
    TF_RRelatorioNotaPromissoria relatorio;
    // The report is opened by the key of the row selected in the grid, so the user chooses the
    // title there before printing.
    relatorio.AbreTransacao(Q_Transacao_Recebimento_Conversao->FieldByName(u"ID_TRANSACAO_RECEBIMENTO"_s).Value());
    TF_Preview preview(this);
    preview.Execute(relatorio);
}
