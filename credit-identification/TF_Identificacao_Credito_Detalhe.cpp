/*
 * Runs the identification of one credit: the register's current row is edited in the header, and
 * titles, cheques and returns are tied to it on three pages. The credit row belongs to the
 * register and is reached through Credito(), while the queries of totals and lists belong to this
 * window. A typical change saves the credit first so that it has its bank movement, adds or
 * removes an item, then refreshes the totals, from which the pending value and the identification
 * date follow. Saving and leaving are held back while linked titles belong to foreign clients or
 * the totals exceed the credit.
 */
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

#include "credit-identification/LigacaoCampos.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"
#include "credit-identification/Recusa.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The join keeps out receipts of the bank movement that have no link in CREDITO_IDENTIFICADO. A
// sum without grouping returns one row even when nothing matches, and nvl turns its null into 0,
// so AtualizaTotais can read the field without testing for an empty result.
constexpr auto kSqlTotal = R"(SELECT /*PRG # 6359*/ nvl(SUM(r.valor_liquido),0) valor_total
  FROM KORVA_FIN.RECEBIMENTO_TITULO r, KORVA_FIN.CREDITO_IDENTIFICADO ci
 WHERE ci.id_recebimento_titulo = r.id_recebimento_titulo
   AND r.sequencial_movimento_bancario = :sequencial_movimento_bancario)";

// Cheques are summed straight from their movements, without a link table: a cheque movement on the
// credit's bank movement counts as identified.
constexpr auto kSqlTotalCheque = R"(SELECT /*PRG # 6359*/ nvl(SUM(m.valor_liquido),0) valor_total
  FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE m
 WHERE m.sequencial_movimento_bancario = :sequencial_movimento_bancario)";

// Keyed by the credit and not by its bank movement, because each return has a debit movement of
// its own and is reached through the link table.
constexpr auto kSqlTotalDevolucao = R"(SELECT /*PRG # 6359*/ NVL(SUM(M.valor),0) valor_total
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO C
 WHERE M.sequencial_movimento_bancario = C.sequencial_movimento_bancario
   AND C.id_credito_indefinido = :id_credito_indefinido)";

constexpr auto kSqlDataIdentificacao = " select /*PRG #6359*/ data_identificacao_ci from korva_fin.parametros "
                                       " where codigo_empresa = :codigo_empresa";

constexpr auto kSqlControleOrdemVenda = R"(select nvl(p.ativa_controle_financeiro_op,0) ativa_controle_financeiro_op
  from KORVA_VEN.PARAMETRO_EXPORTACAO p
 where p.codigo_empresa = :codigo_empresa)";

constexpr auto kSqlPendente = "UPDATE /*PRG # 6359*/ KORVA_FIN.CREDITO_INDEFINIDO\n"
                              "   SET DATA_IDENTIFICACAO = NULL\n"
                              " WHERE ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO";

// Stores the database server's day without a time, so the clock of the workstation has no
// influence on it.
constexpr auto kSqlIdentificado = "UPDATE /*PRG # 6359*/ KORVA_FIN.CREDITO_INDEFINIDO\n"
                                  "   SET DATA_IDENTIFICACAO = TRUNC(SYSDATE)\n"
                                  " WHERE ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO";

constexpr auto kSqlClientePrimeira = "UPDATE /*PRG # 6359*/ KORVA_FIN.CREDITO_INDEFINIDO\n"
                                     "   SET CLIENTE_PRIMEIRA_IDENTIFICACAO = :CLIENTE_PRIMEIRA_IDENTIFICACAO\n"
                                     " WHERE ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO";

constexpr auto kSqlSemClientePrimeira = "UPDATE /*PRG # 6359*/ KORVA_FIN.CREDITO_INDEFINIDO\n"
                                        "   SET CLIENTE_PRIMEIRA_IDENTIFICACAO = NULL\n"
                                        " WHERE ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO";

constexpr auto kSqlMovimentoDoCredito = R"(select ci.sequencial_movimento_bancario
  from KORVA_FIN.CREDITO_INDEFINIDO ci
 where ci.id_credito_indefinido = :id_credito_indefinido)";

// Offers credit histories only, without transfers and without those that generate undefined
// credits. A null flag is read as 0, so a history whose flags were left blank is still offered.
constexpr auto kPesquisaHistorico = R"(SELECT /*PRG # 6359*/ h.descricao "Descrição", h.codigo_historico_bancario "Código",
       h.codigo_especie_movimento "Espécie Movimento"
  FROM KORVA_FIN.HISTORICO_BANCARIO h, KORVA_FIN.ESPECIE_MOVIMENTO m
 WHERE m.codigo_especie_movimento = h.codigo_especie_movimento
   AND NVL(h.transferencia, 0) = 0
   AND NVL(h.gera_credito_indefinido, 0) = 0
   AND NVL(h.transferencia_automatica, 0) = 0
   AND m.tipo = 'C'
   AND h.descricao LIKE :WordSearch)";

constexpr auto kPesquisaEspecie = R"(SELECT /*PRG # 6359*/ codigo_especie_movimento "Espécie", tipo "Tipo"
  FROM KORVA_FIN.ESPECIE_MOVIMENTO
 WHERE tipo = 'C')";

constexpr auto kPesquisaTipoBaixa = R"(SELECT /*PRG # 6359*/ descricao "Descrição", codigo_tipo_baixa "Código"
  FROM KORVA_FIN.TIPO_BAIXA
 WHERE tipo = 'B'
   AND receber = 1
   AND descricao LIKE :WordSearch)";

constexpr auto kPesquisaCliente = R"(SELECT /*PRG # 6359*/ razao_social "Razão Social", codigo_cliente "Código"
  FROM KORVA_FIN.CLIENTE)";

// An advance accepts any pair: the row client always shares the network with itself.
constexpr auto kSqlRedeAdiantamento = R"(select 1
  from KORVA_FIN.CLIENTE c1, KORVA_FIN.CLIENTE c2
 where (c2.codigo_cliente = :codigo_cliente_titulo and c1.codigo_cliente = :codigo_cliente
        and c1.cgc_matriz is not null and c1.cgc_matriz = c2.cgc_matriz)
    or (c1.codigo_cliente = :codigo_cliente and c2.codigo_cliente = :codigo_cliente))";

// Finds titles settled today in which either code appears as client or as assignor.
// ClienteForaDaRede needs just the existence of a row: one hit is enough to let the pair through.
constexpr auto kSqlBaixadoHoje = R"(select t.codigo_cedente, t.codigo_cliente
  from KORVA_FIN.TITULO_RECEBER t
 where (t.codigo_cliente = :codigo_cedente or t.codigo_cedente = :codigo_cedente
        or t.codigo_cliente = :codigo_cliente_titulo or t.codigo_cedente = :codigo_cliente_titulo)
   and t.data_baixa = trunc(sysdate))";

// Two clients share a network when their cgc_matriz values are equal. The null test states the
// rule openly: two clients without the value are not related by it, since null equals nothing in
// SQL.
constexpr auto kSqlMesmaRede = R"(select 1
  from KORVA_FIN.CLIENTE c1, KORVA_FIN.CLIENTE c2
 where c1.codigo_cliente = :codigo_cliente_titulo
   and c2.codigo_cliente = :codigo_cliente
   and c1.cgc_matriz is not null
   and c1.cgc_matriz = c2.cgc_matriz)";

// Settled titles of the key list that belong neither to the credit's client, as client or assignor,
// nor to its network, nor to an assignor of the network; the criterion line is added by the caller.
constexpr auto kSqlTitulosForaDaRede = R"(select t.sequencial_titulo_receber
  from KORVA_FIN.TITULO_RECEBER t, KORVA_FIN.CLIENTE c
 where c.codigo_cliente = t.codigo_cliente
   and t.data_baixa is not null
   and t.codigo_cliente <> :CODIGO_CLIENTE
   and (t.codigo_cedente is null or t.codigo_cedente <> :CODIGO_CLIENTE)
   and not exists (select 1 from KORVA_FIN.CLIENTE r
                    where r.codigo_cliente = :CODIGO_CLIENTE
                      and r.cgc_matriz is not null
                      and r.cgc_matriz = c.cgc_matriz)
   and not exists (select 1
                     from KORVA_FIN.CLIENTE c2, KORVA_FIN.TITULO_RECEBER a, KORVA_FIN.CLIENTE c1
                    where c2.codigo_cliente = t.codigo_cedente
                      and a.codigo_cliente = c2.codigo_cliente
                      and c1.cgc_matriz is not null
                      and c1.cgc_matriz = c2.cgc_matriz
                      and (c1.codigo_cliente = :CODIGO_CLIENTE or a.codigo_cedente = :CODIGO_CLIENTE)))";

constexpr auto kForaDaRedeCorrija = "Atenção! Operação não permitida! Os Títulos vinculados pertencem a Clientes ou Cedentes "
                                    "diferentes do Cliente ou Rede do Cliente da Identificação de Crédito! Por favor, efetue a "
                                    "correção para prosseguir!";
constexpr auto kForaDaRedeVerifique = "Atenção! Operação não permitida! Os Títulos vinculados pertencem a Clientes ou Cedentes "
                                      "diferentes do Cliente ou Rede do Cliente da Identificação de Crédito! Por favor, verifique.";

// The returns of the credit: each link with its debit movement.
constexpr auto kSqlDevolucao = R"(SELECT /*PRG # 6359*/ C.ID_CREDITO_IDENTIFICADO_DEV, C.ID_CREDITO_INDEFINIDO, M.*,
       B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA,
       CC.NUMERO_CONTA, CC.NOME_CONTA, CC.SEQUENCIAL_AGENCIA,
       H.DESCRICAO DESCRICAO_HISTORICO, E.DESCRICAO DESCRICAO_EMPENHO
  FROM KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO C, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.CONTA_CORRENTE CC,
       KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B, KORVA_FIN.HISTORICO_BANCARIO H, KORVA_GER.EMPENHO E
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND M.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE(+)
   AND CC.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA(+)
   AND A.CODIGO_BANCO = B.CODIGO_BANCO(+)
   AND H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO
   AND M.CODIGO_EMPENHO = E.CODIGO_EMPENHO(+)
   AND C.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO
 ORDER BY M.DATA, M.CODIGO_ESPECIE_MOVIMENTO)";

// Creates the debit movement of the return in MOVIMENTO_BANCARIO. The link columns shown in the
// list are not part of this statement, so a field added to kSqlDevolucao is not stored unless it
// is also added here.
constexpr auto kSqlInsereDevolucao = R"(INSERT INTO /*PRG # 6359*/ KORVA_FIN.MOVIMENTO_BANCARIO
  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO,
   DOCUMENTO, DATA, VALOR, ORIGEM, NOMINAL)
VALUES
  (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :CODIGO_EMPENHO,
   :DOCUMENTO, :DATA, :VALOR, 'R', :NOMINAL))";

// Removes the link row, not the bank movement. The OLD_ prefix asks for the key as it was read
// from the database, so the row is found even if the field was changed in memory.
constexpr auto kSqlExcluiDevolucao = R"(DELETE FROM /*PRG # 6359*/ KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO
 WHERE ID_CREDITO_IDENTIFICADO_DEV = :OLD_ID_CREDITO_IDENTIFICADO_DEV)";

// Restricted to debit species, so an empty result carries a meaning of its own: the code is
// unknown or its history is a credit one. Q_DevolucaoCreditoBeforePost refuses in both cases.
constexpr auto kSqlHistoricoDevolucao = R"(Select /*PRG # 6359*/ gera_credito_indefinido, transferencia_automatica, transferencia
  From KORVA_FIN.HISTORICO_BANCARIO h, KORVA_FIN.ESPECIE_MOVIMENTO M
 Where M.CODIGO_ESPECIE_MOVIMENTO = h.CODIGO_ESPECIE_MOVIMENTO
   And M.TIPO = 'D'
   And h.CODIGO_HISTORICO_BANCARIO = :codigo_historico)";

constexpr auto kSqlEspecieDevolucao =
    "SELECT /*PRG #6359*/ tipo from korva_fin.especie_movimento WHERE codigo_especie_movimento = :codigo_especie_movimento  ";

// A commitment must be active and flagged for the financial module; the caller asks only whether a
// row comes back.
constexpr auto kSqlEmpenhoValido = R"( SELECT /*PRG #6359*/ X.* FROM(
  SELECT e.codigo_empenho, e.descricao
    FROM korva_ger.empenho e
   WHERE e.codigo_empenho = :codigo_empenho
  And e.ativo = 1
  And e.tipo_empenho_financeiro = 1
     )X )";

// In the unified chart of accounts the commitment is a ledger account of the company (or of a company
// tied to it as its branch) without accounts below it.
constexpr auto kSqlContaContabilValida = R"( SELECT /*PRG #6359*/ X.* FROM(
  SELECT cc.conta codigo_empenho, e.descricao
    FROM korva_ger.empenho e, korva_fis.conta_contabil cc
   WHERE e.codigo_empenho = cc.conta
     AND cc.conta = :codigo_empenho
     AND (cc.codigo_empresa = :codigo_empresa
          OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                    WHERE f.codigo_empresa_filial = :codigo_empresa))
     AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0
  And e.ativo = 1
  And e.tipo_empenho_financeiro = 1
     )X )";

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

/// A list scanned with its controls' display suspended, restored also on failure.
struct Varredura
{
    // The guard covers the display, not the position: nothing here puts the cursor back, so a
    // completed scan leaves the list past its last row. Code that needs a current row afterwards
    // must move to it.
    explicit Varredura(Query& q) : lista(q) { lista.DisableControls(); }
    ~Varredura() { lista.EnableControls(); }
    Query& lista;
};

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}


} // namespace

// The order matters. The data sets come first because the pages bind to their sources, the
// controls next because the pages are filled inside PageControl1, and the returns dialog last
// because it receives this window. The register must have created its query and data source
// beforehand and must outlive this window.
TF_Identificacao_Credito_Detalhe::TF_Identificacao_Credito_Detalhe(TF_Identificacao_Credito& registro, QWidget* parent)
    : TF_DetailGrid2(parent), m_registro(registro)
{
    setObjectName(u"F_Identificacao_Credito_Detalhe"_s);
    MainTable = registro.Q_Identificao_Credito;
    CreateDataSets();
    CreateControls();
    criaAbaTitulos();
    criaAbaCheques();
    criaAbaDevolucao();
    F_Identificacao_Credito_Detalhe_Devolucao = std::make_unique<TF_Identificacao_Credito_Detalhe_Devolucao>(*this, this);
}

TF_Identificacao_Credito_Detalhe::~TF_Identificacao_Credito_Detalhe()
{
    // The returns dialog holds a reference to this window, so it goes while the window is still
    // complete.
    F_Identificacao_Credito_Detalhe_Devolucao.reset();
    // The controls and the sources go before the queries they show.
    delete PageControl1;
    // Left to Qt, these child sources would be deleted by the QObject base, which runs after the
    // member queries are already destroyed, and would then point to freed data sets.
    qDeleteAll(findChildren<DataSource*>(Qt::FindDirectChildrenOnly));
}

// The window owns the query through m_consultas; callers keep a plain pointer. Since the list
// stores pointers, adding further queries moves no Query object, and the returned address stays
// good as long as the entry exists.
Query* TF_Identificacao_Credito_Detalhe::NovaConsulta(const QString& nome, const char* sql)
{
    auto& q = m_consultas.emplace_back(std::make_unique<Query>(&DataBase()));
    q->Name = nome;
    q->SQL.setText(QString::fromUtf8(sql));
    return q.get();
}

Query& TF_Identificacao_Credito_Detalhe::Credito() const
{
    return *m_registro.Q_Identificao_Credito;
}

void TF_Identificacao_Credito_Detalhe::CreateDataSets()
{
    const auto nova = [this](const char* nome, const char* sql) { return NovaConsulta(QLatin1String(nome), sql); };
    Q_Total = nova("Q_Total", kSqlTotal);
    Q_Total_Cheque = nova("Q_Total_Cheque", kSqlTotalCheque);
    Q_Total_Devolucao = nova("Q_Total_Devolucao", kSqlTotalDevolucao);
    // The format is set after opening because AtualizaTotais closes and reopens these queries on
    // each refresh, and the fields are reachable once the query is open.
    Q_Total->AfterOpen = [](DataSet& q) { q.FieldByName(u"VALOR_TOTAL"_s).DisplayFormat = u"##,###,##0.00"_s; };
    Q_Total_Cheque->AfterOpen = Q_Total->AfterOpen;
    Q_Total_Devolucao->AfterOpen = [](DataSet& q) { q.FieldByName(u"VALOR_TOTAL"_s).DisplayFormat = u",0.00"_s; };
    DS_Total = new DataSource(Q_Total, this);
    DS_Total_Cheque = new DataSource(Q_Total_Cheque, this);
    DS_Total_Devolucao = new DataSource(Q_Total_Devolucao, this);
}

void TF_Identificacao_Credito_Detalhe::CreateControls()
{
    setCaption(u"Identificação de Créditos"_s);
    resize(940, 620);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);

    DataSource* ds = m_registro.DS_Identificacao_Credito;
    const auto edit = [ds](const char* campo, int largura) { return novoDBEdit(ds, campo, largura); };
    const auto texto = [ds](const char* campo, int largura) { return novoDBText(ds, campo, largura); };

    auto* cabecalho = new QGroupBox;
    auto* g = new QGridLayout(cabecalho);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(6);

    rgTipo = new DBRadioGroup(u"Tipo"_s);
    rgTipo->setItems({u"Indefinido"_s, u"Adiantamento"_s});
    // Item 0 stores "I" and item 1 stores "A". ClienteForaDaRede tests for item index 1 to
    // recognise an advance, so reordering the items here would change which network rule applies.
    rgTipo->setValues({u"I"_s, u"A"_s});
    rgTipo->setColumns(3);
    rgTipo->setDataSource(ds);
    rgTipo->setDataField(u"TIPO"_s);
    FirstTabField = rgTipo;

    pnDataAlteracao = new QWidget;
    edDataAlteracao = new DBDateEdit;
    edDataAlteracao->setDataSource(ds);
    edDataAlteracao->setDataField(u"DATA_ALTERACAO_TIPO"_s);
    edDataAlteracao->setFixedWidth(140);
    {
        auto* l = new QHBoxLayout(pnDataAlteracao);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo(u"Data Alteração"_s));
        l->addWidget(edDataAlteracao);
        l->addStretch(1);
    }
    pnDataAlteracao->setVisible(false);

    pnCliente = new QWidget;
    edCliente = edit("CODIGO_CLIENTE", 70);
    b_Cliente = botaoDePesquisa();
    lbRazaoCliente = texto("RAZAO_SOCIAL_CLIENTE", 280);
    {
        auto* l = new QHBoxLayout(pnCliente);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(rotulo(u"Cliente"_s));
        l->addWidget(edCliente);
        l->addWidget(b_Cliente);
        l->addWidget(lbRazaoCliente, 1);
    }
    pnCliente->setVisible(false);

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(rgTipo);
    auto* ladoTipo = new QVBoxLayout;
    ladoTipo->addWidget(pnCliente);
    ladoTipo->addWidget(pnDataAlteracao);
    tipo->addLayout(ladoTipo, 1);
    g->addLayout(tipo, 0, 0, 1, 6);

    g->addWidget(rotulo(u"Conta"_s), 1, 0);
    g->addWidget(linhaDeControles({texto("NUMERO_CONTA", 80), texto("NOME_CONTA", 220)}), 1, 1, 1, 2);
    g->addWidget(rotulo(u"Banco"_s), 1, 3);
    g->addWidget(linhaDeControles({texto("CODIGO_BANCO", 40), texto("NOME_BANCO", 200)}), 1, 4, 1, 2);
    g->addWidget(rotulo(u"Agência"_s), 2, 0);
    g->addWidget(linhaDeControles({texto("CODIGO_AGENCIA", 60), texto("NOME_AGENCIA", 200)}), 2, 1, 1, 2);
    g->addWidget(rotulo(u"Moeda"_s), 2, 3);
    g->addWidget(linhaDeControles({texto("CODIGO_INDICE", 40), texto("DESCRICAO_INDICE", 200)}), 2, 4, 1, 2);

    edData = new DBDateEdit;
    edData->setDataSource(ds);
    edData->setDataField(u"DATA"_s);
    edData->setFixedWidth(100);
    g->addWidget(rotulo(u"Data"_s), 3, 0);
    g->addWidget(linhaDeControles({edData}), 3, 1);
    edHistorico = edit("CODIGO_HISTORICO", 70);
    b_Historico = botaoDePesquisa();
    lbHistorico = texto("DESCRICAO_HISTORICO", 220);
    g->addWidget(rotulo(u"Histórico"_s), 3, 2);
    g->addWidget(linhaDeControles({edHistorico, b_Historico, lbHistorico}), 3, 3, 1, 3);

    edEspecie = edit("CODIGO_ESPECIE_MOVIMENTO", 60);
    edEspecie->setValidator(new CharCaseValidator(CharCaseValidator::Upper, edEspecie));
    b_Especie = botaoDePesquisa();
    g->addWidget(rotulo(u"Espécie"_s), 4, 0);
    g->addWidget(linhaDeControles({edEspecie, b_Especie}), 4, 1);
    edDocumento = edit("DOCUMENTO", 130);
    g->addWidget(rotulo(u"Documento"_s), 4, 2);
    g->addWidget(linhaDeControles({edDocumento}), 4, 3);
    edValor = edit("VALOR", 120);
    edValor->setAlignment(Qt::AlignRight);
    g->addWidget(rotulo(u"Valor"_s), 4, 4);
    g->addWidget(linhaDeControles({edValor}), 4, 5);

    edTipoBaixa = edit("CODIGO_TIPO_BAIXA", 60);
    b_TipoBaixa = botaoDePesquisa();
    lbTipoBaixa = texto("DESCRICAO_TIPO_BAIXA", 220);
    g->addWidget(rotulo(u"Tipo Baixa"_s), 5, 0);
    g->addWidget(linhaDeControles({edTipoBaixa, b_TipoBaixa, lbTipoBaixa}), 5, 1, 1, 3);
    // A plain label and not a field control: the pending value is no column of the row but is
    // computed and written by AtualizaTotais.
    lbValorPendente = new QLabel;
    lbValorPendente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbValorPendente->setMinimumWidth(120);
    lbValorPendente->setFrameShape(QFrame::StyledPanel);
    QFont negrito = lbValorPendente->font();
    negrito.setBold(true);
    lbValorPendente->setFont(negrito);
    g->addWidget(rotulo(u"Valor Pendente"_s), 5, 4);
    g->addWidget(linhaDeControles({lbValorPendente}), 5, 5);
    g->setColumnStretch(5, 1);
    ClientLayout()->addWidget(cabecalho);

    PageControl1 = new PageControl;
    TabTitulos = PageControl1->addPage(u"Títulos"_s);
    TabCheques = PageControl1->addPage(u"Cheques"_s);
    TabDevolucao = PageControl1->addPage(u"Devoluções Créditos"_s);
    ClientLayout()->addWidget(PageControl1, 1);

    // Ties each code edit to its search button, so the shortcut and a click lead to the same
    // handler.
    for (auto [edit, botao] : {std::pair<QWidget*, SpeedButton*>{edCliente, b_Cliente}, {edHistorico, b_Historico},
                               {edEspecie, b_Especie}, {edTipoBaixa, b_TipoBaixa}})
        AtalhoPesquisaF3(edit, botao);

    // Leaving checks the titles' clients first.
    disconnect(B_Sair, &SpeedButton::clicked, this, nullptr);
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::B_SairClickDetalhe));
    // Handlers stop by throwing, and an exception must not escape through a Qt signal; guarded
    // stands between the two. New connections to handlers that may abort need the same wrapper.
    connect(rgTipo, &RadioGroupBase::itemClicked, this, guarded([this](int) { rgTipoClick(); }));
    connect(PageControl1, &PageControl::Change, this, guarded(this, &TF_Identificacao_Credito_Detalhe::PageControl1Change));
    connect(b_Cliente, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_ClienteClick));
    connect(b_Historico, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_HistoricoClick));
    connect(b_Especie, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_EspecieClick));
    connect(b_TipoBaixa, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_TipoBaixaClick));
    // On leaving a code edit, the description beside it is looked up again. The search buttons
    // call these same exit steps by hand, as setting a field from code leaves no edit.
    LigacaoCampos::aoSair(*this, edCliente, [this] { edClienteExit(); });
    LigacaoCampos::aoSair(*this, edHistorico, [this] { edHistoricoExit(); });
    LigacaoCampos::aoSair(*this, edTipoBaixa, [this] { edTipoBaixaExit(); });
}

void TF_Identificacao_Credito_Detalhe::criaAbaDevolucao()
{
    Q_DevolucaoCredito = NovaConsulta(u"Q_DevolucaoCredito"_s, kSqlDevolucao);
    // With cached updates a posted return stays in memory until it is applied, and
    // Upd_DevolucaoCredito supplies the statements for that moment.
    Q_DevolucaoCredito->CachedUpdates = true;
    Upd_DevolucaoCredito.InsertSQL.setText(s(kSqlInsereDevolucao));
    Upd_DevolucaoCredito.DeleteSQL.setText(s(kSqlExcluiDevolucao));
    Q_DevolucaoCredito->UpdateObject = &Upd_DevolucaoCredito;
    Q_DevolucaoCredito->AfterOpen = [](DataSet& q) {
        q.FieldByName(u"VALOR"_s).DataType = FieldType::Float;
        q.FieldByName(u"VALOR"_s).DisplayFormat = u",0.00"_s;
        q.FieldByName(u"DATA"_s).DataType = FieldType::DateTime;
    };
    Q_DevolucaoCredito->AfterInsert = [this](DataSet&) { Q_DevolucaoCreditoAfterInsert(); };
    Q_DevolucaoCredito->BeforePost = [this](DataSet&) { Q_DevolucaoCreditoBeforePost(); };
    DS_DevolucaoCredito = new DataSource(Q_DevolucaoCredito, this);

    auto* l = new QVBoxLayout(TabDevolucao);
    auto* grade = new QHBoxLayout;
    DBGridDevolucao = new DBGrid;
    // The grid takes no typing: returns are entered through the dialog and removed through the
    // buttons, which also refresh the totals.
    DBGridDevolucao->setReadOnly(true);
    DBGridDevolucao->addColumns({
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 85, .displayFormat = u"dd/mm/yyyy"_s},
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 90},
        {.field = u"CODIGO_ESPECIE_MOVIMENTO"_s, .caption = u"Espécie"_s, .width = 60},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 110},
        {.field = u"DESCRICAO_HISTORICO"_s, .caption = u"Histórico"_s, .width = 240},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 110, .displayFormat = u",0.00"_s},
    });
    DBGridDevolucao->setDataSource(DS_DevolucaoCredito);
    grade->addWidget(DBGridDevolucao, 1);
    auto* botoes = new QVBoxLayout;
    b_AdicionaDevolucao = new SpeedButton(u"Adiciona"_s);
    b_ExcluiDevolucao = new SpeedButton(u"Exclui"_s);
    for (SpeedButton* b : {b_AdicionaDevolucao, b_ExcluiDevolucao}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    grade->addLayout(botoes);
    l->addLayout(grade, 1);
    lbTotalDevolucao = novoDBText(DS_Total_Devolucao, "VALOR_TOTAL", 110);
    lbTotalDevolucao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(linhaDeControles({rotulo(u"Total"_s), lbTotalDevolucao}));

    auto* menu = new QMenu(DBGridDevolucao);
    QAction* adiciona = menu->addAction(u"Adiciona"_s);
    adiciona->setShortcut(QKeySequence(Qt::Key_Insert));
    QAction* exclui = menu->addAction(u"Exclui"_s);
    exclui->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {adiciona, exclui}) {
        // Insert and Ctrl+Delete act only while the grid or a child of it has the focus, so the
        // same keys keep their usual meaning in the header edits. The actions are added to the
        // grid itself because a shortcut is not heard from an action that sits in a menu alone.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGridDevolucao->addAction(a);
    }
    DBGridDevolucao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridDevolucao, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(DBGridDevolucao->mapToGlobal(p)); });
    // Menu items go through their button instead of calling the handler. A button disabled by
    // PreparaVisualizacao therefore blocks its menu item and its shortcut too.
    for (auto [item, botao] : {std::pair{adiciona, b_AdicionaDevolucao}, std::pair{exclui, b_ExcluiDevolucao}})
        connect(item, &QAction::triggered, this, guarded([b = botao] {
                    if (b->isEnabled())
                        b->Click();
                }));
    connect(b_AdicionaDevolucao, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Detalhe::b_AdicionaDevolucaoClick));
    connect(b_ExcluiDevolucao, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Detalhe::b_ExcluiDevolucaoClick));
}

bool TF_Identificacao_Credito_Detalhe::creditoEmEdicao() const
{
    const DataSetState estado = Credito().State();
    return estado == dsEdit || estado == dsInsert;
}

Field& TF_Identificacao_Credito_Detalhe::campo(const char* nome) const
{
    return Credito().FieldByName(QLatin1String(nome));
}

// Writes only while the credit is being edited or inserted, and otherwise does nothing without
// telling the caller. An equal value is skipped so that the row is not marked as changed for
// nothing. Code that must write puts the row in edit first and uses campo() directly.
void TF_Identificacao_Credito_Detalhe::escreve(const char* nome, const QVariant& valor)
{
    Field& f = campo(nome);
    if (!creditoEmEdicao() || f.Value() == valor)
        return;
    f.setValue(valor);
}

// Switches the window to reading. The whole window is disabled first and the exit controls enabled
// afterwards; in the opposite order the user would have no button to leave with. Visualizacao also
// makes the later steps skip their checks and writes.
void TF_Identificacao_Credito_Detalhe::PreparaVisualizacao()
{
    Visualizacao = true;
    MainTable = &Credito();
    HabilitaControles(this, false);
    rgTipo->setReadOnly(true);
    B_Sair->setEnabled(true);
    Sair1->setEnabled(true);
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    Grava1->setEnabled(false);
}

// Prepares the window for the current credit. The titles are opened by the credit's bank movement,
// then the totals are computed, and rgTipoClick is called by hand because no click happens on
// showing. The editing rules of the header are applied only when the row is already being edited
// or inserted.
void TF_Identificacao_Credito_Detalhe::DetailShow()
{
    FirstTabField = rgTipo;
    TF_DetailGrid2::DetailShow();
    MainTable = &Credito();
    baixa_detalhes = 0;
    iniciaAbaTitulos();
    AbreTitulos(campo("SEQUENCIAL_MOVIMENTO_BANCARIO").Value());
    AtualizaTotais(0);
    rgTipoClick();
    vMostraOrdemVenda = ControleFinanceiroOrdemVenda(m_registro.EmpresaSelecionada(), campo("ID_ORDEM_PAGAMENTO_ITEM").Value());
    if (creditoEmEdicao())
        AjustaControlesCabecalho();

    Query parametro(&DataBase());
    parametro.SQL.setText(s(kSqlDataIdentificacao));
    parametro.ParamByName(u"codigo_empresa"_s).setValue(m_registro.EmpresaSelecionada());
    parametro.Open();
    // The value "E" ties the identification date to the credit's own date and locks it. Example: a
    // credit dated 03/04 and opened on 10/04 shows 03/04, locked, with "E", and otherwise 10/04,
    // the server's date, which the user may change unless the window is read-only.
    const bool dataDoCredito = parametro.Fields(0).AsString() == u"E"_s;
    const QDate data = dataDoCredito ? campo("DATA").AsDateTime().date() : DataHoraServidor().date();
    for (DateEdit* e : {DataIdentificacaoTitulo, DataIdentificacaoCheque})
        if (e) {
            e->setEnabled(!dataDoCredito && !Visualizacao);
            e->setDate(data);
        }
    PageControl1->setActivePage(TabTitulos);
}

void TF_Identificacao_Credito_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
}

// Follows the chosen type: the client panel belongs to an advance, and the change date to a credit
// whose type differs from the one it was created with. Called both on a click and on showing, so
// it must give the same result when repeated on an unchanged row.
void TF_Identificacao_Credito_Detalhe::rgTipoClick()
{
    const int item = rgTipo->ItemIndex();
    // With no item selected the index is negative and has no value to look up, so the type stored
    // in the row is used.
    const QString tipo = item >= 0 ? rgTipo->valueOf(item) : campo("TIPO").AsString();
    // Shown over a browse row the handler only shows and hides: it writes nothing.
    const bool escreve = !Visualizacao && creditoEmEdicao();
    const bool adiantamento = tipo == u"A"_s;
    pnCliente->setVisible(adiantamento);
    // Turning an advance back into an undefined credit drops its client. The local flag has the
    // same name as the method, which is why the method is called through this.
    if (!adiantamento && escreve) {
        this->escreve("CODIGO_CLIENTE", QVariant());
        this->escreve("RAZAO_SOCIAL_CLIENTE", QVariant());
    }
    TabTitulos->setTabVisible(true);
    TabCheques->setTabVisible(true);
    const Field& criacao = campo("TIPO_CRIACAO");
    // Example: a credit created as "I" and switched to "A" shows the panel and receives the
    // server's date once; later passes keep that date because it is no longer null. Switching back
    // to "I" hides the panel and clears the date. A credit without a creation type goes the second
    // way.
    if (!criacao.IsNull() && tipo != criacao.AsString()) {
        pnDataAlteracao->setVisible(true);
        if (escreve && campo("DATA_ALTERACAO_TIPO").IsNull())
            this->escreve("DATA_ALTERACAO_TIPO", DataHoraServidor());
    } else {
        pnDataAlteracao->setVisible(false);
        if (escreve)
            this->escreve("DATA_ALTERACAO_TIPO", QVariant());
    }
}

// Pages are loaded when they are chosen. The returns are closed and queried again for the current
// credit at each visit, and the totals with them, so the page shows what the database holds at
// that moment.
void TF_Identificacao_Credito_Detalhe::PageControl1Change()
{
    TabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TabCheques) {
        iniciaAbaCheques();
    } else if (pagina == TabDevolucao) {
        Q_DevolucaoCredito->Close();
        Q_DevolucaoCredito->ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(campo("ID_CREDITO_INDEFINIDO").Value());
        Q_DevolucaoCredito->Open();
        AtualizaTotais(0);
    }
}

void TF_Identificacao_Credito_Detalhe::b_ClienteClick()
{
    edCliente->setFocus();
    // In a call from the folder adjustment the choice is narrowed to the client codes listed under
    // key 6 of CLAUSULA_IN, so the caller must have filled that list before the search opens.
    QString sql = s(kPesquisaCliente);
    if (m_registro.chamadaDoAcertoPasta)
        sql += u" WHERE CODIGO_CLIENTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6)"_s;
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    // A null answer means that nothing was chosen, and the credit is left untouched, not even put
    // in edit.
    const QVariant escolhido = PesquisaGlobal2(this, proprio).Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!creditoEmEdicao())
        Credito().Edit();
    campo("CODIGO_CLIENTE").setValue(escolhido);
    edClienteExit();
}

// Keeps the client's name in step with its code. An emptied code clears the name, so the name of
// the previous client does not stay beside an empty field.
void TF_Identificacao_Credito_Detalhe::edClienteExit()
{
    if (!creditoEmEdicao())
        return;
    const QVariant codigo = campo("CODIGO_CLIENTE").Value();
    escreve("RAZAO_SOCIAL_CLIENTE", codigo.isNull() ? QVariant()
                                                    : BuscaValor(u"KORVA_FIN.CLIENTE"_s, u"RAZAO_SOCIAL"_s,
                                                                 u"CODIGO_CLIENTE"_s, QString(), codigo));
}

void TF_Identificacao_Credito_Detalhe::b_HistoricoClick()
{
    edHistorico->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaHistorico), 2, {}, true);
    if (escolhido.isNull())
        return;
    if (!creditoEmEdicao())
        Credito().Edit();
    campo("CODIGO_HISTORICO").setValue(escolhido);
    edHistoricoExit();
}

// A history brings its species along: the description and CODIGO_ESPECIE_MOVIMENTO are both taken
// from it, replacing a species typed before. An empty code returns early and leaves both fields as
// they were.
void TF_Identificacao_Credito_Detalhe::edHistoricoExit()
{
    if (!creditoEmEdicao())
        return;
    const QVariant codigo = campo("CODIGO_HISTORICO").Value();
    if (codigo.isNull())
        return;
    const QString tabela = u"KORVA_FIN.HISTORICO_BANCARIO"_s;
    const QString chave = u"CODIGO_HISTORICO_BANCARIO"_s;
    const QString condicao = u"(transferencia = 0)"_s;
    escreve("DESCRICAO_HISTORICO", BuscaValor(tabela, u"DESCRICAO"_s, chave, condicao, codigo));
    escreve("CODIGO_ESPECIE_MOVIMENTO", BuscaValor(tabela, u"CODIGO_ESPECIE_MOVIMENTO"_s, chave, condicao, codigo));
}

void TF_Identificacao_Credito_Detalhe::b_EspecieClick()
{
    edEspecie->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaEspecie), 1, {}, false);
    if (escolhido.isNull())
        return;
    if (!creditoEmEdicao())
        Credito().Edit();
    campo("CODIGO_ESPECIE_MOVIMENTO").setValue(escolhido);
}

void TF_Identificacao_Credito_Detalhe::b_TipoBaixaClick()
{
    edTipoBaixa->setFocus();
    const QVariant escolhido = PesquisaLiquidacao(this, s(kPesquisaTipoBaixa), 2, {}, true);
    if (escolhido.isNull())
        return;
    if (!creditoEmEdicao())
        Credito().Edit();
    campo("CODIGO_TIPO_BAIXA").setValue(escolhido);
    edTipoBaixaExit();
}

void TF_Identificacao_Credito_Detalhe::edTipoBaixaExit()
{
    if (!creditoEmEdicao())
        return;
    const QVariant codigo = campo("CODIGO_TIPO_BAIXA").Value();
    // The lookup carries the same limits as the search, settlement types of kind B that apply to
    // receivables, so a typed code is judged like a chosen one.
    escreve("DESCRICAO_TIPO_BAIXA", codigo.isNull() ? QVariant()
                                                    : BuscaValor(u"KORVA_FIN.TIPO_BAIXA"_s, u"DESCRICAO"_s,
                                                                 u"CODIGO_TIPO_BAIXA"_s, u"(tipo = 'B' and receber = 1)"_s,
                                                                 codigo));
}

// Checks the listed titles against the client typed in the header. Without a client, or without
// titles, there is nothing to compare and the check passes. Otherwise the title keys are handed to
// the database through list 2 of CLAUSULA_IN, so one query judges them together.
void TF_Identificacao_Credito_Detalhe::verificaClienteDosTitulos()
{
    Query& titulos = *Q_Titulo;
    if (edCliente->text().trimmed().isEmpty() || !titulos.Active() || titulos.IsEmpty())
        return;
    // The list is emptied first; keys left from an earlier check would be judged together with the
    // present ones.
    LimpaClausulaIn(2);
    {
        // The inner block ends the scan before the query runs, so the grid is live again by the
        // time a refusal message appears.
        const Varredura varredura(titulos);
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            InsereClausulaIn(2, titulos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat());
    }
    if (!TitulosDoClienteOuRede(0))
        Recusa(s(kForaDaRedeCorrija));
}

// The client, network and total checks come before the base's save, and each stops by aborting, so
// a refused credit reaches neither the post nor the commit made there.
void TF_Identificacao_Credito_Detalhe::B_GravaClick()
{
    verificaClienteDosTitulos();
    VerificaRedeTitulos();
    if (TotalUltrapassaCredito(0)) {
        AtualizaTotais(0);
        Abort();
    }
    TF_DetailGrid2::B_GravaClick();
}

void TF_Identificacao_Credito_Detalhe::B_NovoClick()
{
    if (TotalUltrapassaCredito(0)) {
        AtualizaTotais(0);
        return;
    }
    TF_DetailGrid2::B_NovoClick();
}

void TF_Identificacao_Credito_Detalhe::B_SairClickDetalhe()
{
    // A credit that is merely viewed may be left whatever its titles are. In the editing case a
    // refusal aborts before close() is reached and the window stays; the totals are checked
    // afterwards by closeEvent.
    if (!Visualizacao) {
        verificaClienteDosTitulos();
        VerificaRedeTitulos();
    }
    close();
}

void TF_Identificacao_Credito_Detalhe::closeEvent(QCloseEvent* event)
{
    bool ultrapassa = false;
    // The totals read fields of the current row, so the check runs only when the credit list is
    // open and has a row.
    if (!Visualizacao && Credito().Active() && !Credito().IsEmpty()) {
        try {
            ultrapassa = TotalUltrapassaCredito(0);
        } catch (...) {
            // A close event is Qt's: the failure goes to the application's handler, the window stays.
            event->ignore();
            handleApplicationException(std::current_exception());
            return;
        }
    }
    // Ignoring the event keeps the window open until enough titles, cheques or returns are removed
    // for the total to fit the credit.
    if (ultrapassa) {
        AtualizaTotais(0);
        event->ignore();
        return;
    }
    TF_DetailGrid2::closeEvent(event);
}

// Recomputes what is already identified and shows the rest. The argument is an amount not yet in
// the database. Example: a credit of 1000 with titles 600, cheques 200, returns 50 and 100 pending
// gives ValorTotal 950 and shows 50.00. Both ValorTotal and the label keep that pending part until
// the next call.
double TF_Identificacao_Credito_Detalhe::AtualizaTotais(double pendente)
{
    ValorTotal = 0;
    const QVariant movimento = campo("SEQUENCIAL_MOVIMENTO_BANCARIO").Value();
    // A new parameter takes effect on opening, so the query is closed first; this also fetches
    // sums changed since. A null bank movement matches no row and gives 0.
    const auto reabre = [](Query* q, const QString& parametro, const QVariant& valor) {
        q->Close();
        q->ParamByName(parametro).setValue(valor);
        q->Open();
        return q->FieldByName(u"VALOR_TOTAL"_s).AsFloat();
    };
    const double titulos = reabre(Q_Total, u"sequencial_movimento_bancario"_s, movimento);
    const double cheques = reabre(Q_Total_Cheque, u"sequencial_movimento_bancario"_s, movimento);
    const double devolucoes = reabre(Q_Total_Devolucao, u"id_credito_indefinido"_s, campo("ID_CREDITO_INDEFINIDO").Value());
    ValorTotal = pendente + titulos + cheques + devolucoes;
    lbValorPendente->setText(DisplayFormat::formatFloat(u"###,###,###,##0.00"_s, campo("VALOR").AsFloat() - ValorTotal));
    return ValorTotal;
}

// Shows the message itself, so callers only decide how to stop. A total equal to the credit is
// accepted: that is a fully identified credit.
bool TF_Identificacao_Credito_Detalhe::TotalUltrapassaCredito(double pendente)
{
    const double total = AtualizaTotais(pendente);
    const double valor = campo("VALOR").AsFloat();
    // Sums of doubles can end slightly above the exact value, as 0.1 + 0.2 does against 0.3.
    // Comparing the texts as well is meant to keep such a residue from counting as an excess.
    if (total > valor && DisplayFormat::floatToStr(total) != DisplayFormat::floatToStr(valor)) {
        MessageDlg(u"ATENÇÃO: O Total líquido dos (Títulos, Cheques e Devoluções Créditos) ultrapassam o valor do crédito!"_s,
                   DialogKind::Error, {DialogButton::Ok});
        return true;
    }
    return false;
}

// Gives the amount to pass as pending for a row about to be posted. Example: a saved row changed
// from 100 to 130 gives 30, and one changed to 80 gives -20, while a new row of 130 gives the full
// 130.
double ValorPendenteDaLinha(const DataSet& linha, const QString& campoValor)
{
    const Field& f = linha.FieldByName(campoValor);
    // A saved row already counts in the totals: only the change of its value is pending.
    if (linha.State() == dsEdit)
        return f.AsFloat() - f.OldValue().toDouble();
    return f.AsFloat();
}

// Amounts are compared in whole cents: -0.01 becomes -1 and is refused, while a residue such as
// -0.004 rounds to 0 and passes.
void RecusaValoresNegativos(const DataSet& linha)
{
    for (const char* nome : {"VALOR_BRUTO", "VALOR_LIQUIDO"})
        if (qRound64(linha.FieldByName(QLatin1String(nome)).AsFloat() * 100) < 0)
            Recusa("Os valores bruto e líquido não podem ser negativos!");
}

// Sets or clears the identification date according to the saved sums. It reads the three queries
// and not ValorTotal, which may hold a pending amount. Open queries are not refreshed here, so
// after a change AtualizaTotais must have run first.
void TF_Identificacao_Credito_Detalhe::AtualizaDataIdentificacao()
{
    if (Visualizacao || !Credito().Active() || Credito().IsEmpty())
        return;
    if (!Q_Total->Active() || !Q_Total_Cheque->Active() || !Q_Total_Devolucao->Active())
        AtualizaTotais(0);
    const auto total = [](Query* q) { return q->FieldByName(u"VALOR_TOTAL"_s).AsFloat(); };
    const double t = total(Q_Total) + total(Q_Total_Cheque) + total(Q_Total_Devolucao);
    const QString a = DisplayFormat::formatFloat(u",0.00"_s, t);
    const QString b = DisplayFormat::formatFloat(u",0.00"_s, campo("VALOR").AsFloat());
    const QVariant credito = campo("ID_CREDITO_INDEFINIDO").Value();
    Query atualiza(&DataBase());
    // Both sides are formatted to cents before comparing. A credit of 500.00 with 499.99
    // identified becomes pending, and with 500.00 it counts as identified. A credit that has a
    // return movement of its own is treated as identified whatever the sums say.
    if (a != b && campo("SEQUENCIAL_MOVIMENTO_DEVOLUCAO").IsNull()) {
        atualiza.SQL.setText(s(kSqlPendente));
        atualiza.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(credito);
        atualiza.ExecSQL();
        // The update goes straight to the table, past the open list, so the row in memory is given
        // the same value.
        escreve("DATA_IDENTIFICACAO", QVariant());
        return;
    }
    // An existing date is kept, so saving an already identified credit again does not move its
    // identification to today.
    if (!campo("DATA_IDENTIFICACAO").IsNull())
        return;
    atualiza.SQL.setText(s(kSqlIdentificado));
    atualiza.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(credito);
    atualiza.ExecSQL();
    escreve("DATA_IDENTIFICACAO", DataHoraServidor().date());
}

// A client of 0 stands for none and clears the column. That statement has no client parameter,
// which is why the parameter is bound only in the other case.
void TF_Identificacao_Credito_Detalhe::GravaClientePrimeiraIdentificacao(double cliente)
{
    Query atualiza(&DataBase());
    atualiza.SQL.setText(s(cliente != 0 ? kSqlClientePrimeira : kSqlSemClientePrimeira));
    if (cliente != 0)
        atualiza.ParamByName(u"CLIENTE_PRIMEIRA_IDENTIFICACAO"_s).setAsFloat(cliente);
    atualiza.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(campo("ID_CREDITO_INDEFINIDO").Value());
    atualiza.ExecSQL();
    escreve("CLIENTE_PRIMEIRA_IDENTIFICACAO", cliente != 0 ? QVariant(cliente) : QVariant());
}

// History, species, value, settlement type, document and date can be entered only while the credit
// is new. For an existing credit they are locked and coloured as such, while the type and the
// client are left alone. A call from the folder adjustment keeps the state it finds.
void TF_Identificacao_Credito_Detalhe::AjustaControlesCabecalho()
{
    if (m_registro.chamadaDoAcertoPasta)
        return;
    const bool inserindo = Credito().State() == dsInsert;
    for (QWidget* e : std::initializer_list<QWidget*>{edHistorico, edEspecie, edValor, edTipoBaixa, edDocumento, edData}) {
        e->setEnabled(inserindo);
        DefineCorFundo(e, inserindo ? kWindowColor : kMenuColor);
    }
    for (SpeedButton* b : {b_Historico, b_Especie, b_TipoBaixa})
        b->setEnabled(inserindo);
}

// Makes sure the row knows its bank movement, on which titles and cheques hang. The number may
// exist in the database and be absent from the list in memory, so it is fetched by the credit's
// key and written into the row.
void TF_Identificacao_Credito_Detalhe::GaranteMovimentoBancario()
{
    Query& credito = Credito();
    if (!campo("SEQUENCIAL_MOVIMENTO_BANCARIO").IsNull())
        return;
    if (!creditoEmEdicao())
        credito.Edit();
    // Taken before the list can be closed: afterwards the key is the only way back to the same
    // credit.
    const QVariant chave = campo("ID_CREDITO_INDEFINIDO").Value();
    const double movimento = MovimentoBancarioDoCredito(chave.toDouble());
    // MovimentoBancarioDoCredito answers 0 when it finds no credit; 0 is stored as null so that it
    // is not taken for a real movement.
    campo("SEQUENCIAL_MOVIMENTO_BANCARIO").setValue(movimento != 0 ? QVariant(movimento) : QVariant());
    if (campo("SEQUENCIAL_MOVIMENTO_BANCARIO").IsNull()) {
        // Still without a movement, the list is read again from the database. Reopening loses the
        // position, so the credit is located by its key.
        credito.Close();
        credito.Open();
        credito.Locate(u"ID_CREDITO_INDEFINIDO"_s, chave);
    }
}

double TF_Identificacao_Credito_Detalhe::MovimentoBancarioDoCredito(double credito)
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlMovimentoDoCredito));
    q.ParamByName(u"id_credito_indefinido"_s).setAsFloat(credito);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// Titles, cheques and returns refer to a stored credit, so a pending header is saved before one is
// added. Afterwards the row goes back into edit, because escreve() ignores writes to a browsing
// row. A credit already in browse needs none of this.
void TF_Identificacao_Credito_Detalhe::GravaCreditoAntesDeAdicionar()
{
    if (!creditoEmEdicao())
        return;
    Grava();
    GaranteMovimentoBancario();
    if (Credito().Active() && Credito().State() == dsBrowse && !Credito().IsEmpty())
        Credito().Edit();
}

// True means the two clients may not be combined. An advance is judged by the network alone. For
// an undefined credit a title settled today for one of the codes is enough, and the shared network
// is asked only when there is none.
bool TF_Identificacao_Credito_Detalhe::ClienteForaDaRede(double referencia, double cliente, double cedente)
{
    Query q(&DataBase());
    if (rgTipo->ItemIndex() == 1) {
        q.SQL.setText(s(kSqlRedeAdiantamento));
        q.ParamByName(u"codigo_cliente_titulo"_s).setAsFloat(referencia);
        q.ParamByName(u"codigo_cliente"_s).setAsFloat(cliente);
        q.Open();
        // An empty result is the refusal: the query returns a row when the pair is accepted.
        return q.IsEmpty();
    }
    q.SQL.setText(s(kSqlBaixadoHoje));
    q.ParamByName(u"codigo_cedente"_s).setAsFloat(cedente);
    q.ParamByName(u"codigo_cliente_titulo"_s).setAsFloat(referencia);
    q.Open();
    if (!q.IsEmpty())
        return false;
    Query rede(&DataBase());
    rede.SQL.setText(s(kSqlMesmaRede));
    rede.ParamByName(u"codigo_cliente_titulo"_s).setAsFloat(referencia);
    rede.ParamByName(u"codigo_cliente"_s).setAsFloat(cliente);
    rede.Open();
    return rede.IsEmpty();
}

// The query looks for offenders, so an empty result is the good answer. Without a client it
// answers false, which a caller would read as a refusal; verificaClienteDosTitulos therefore tests
// for the client beforehand.
bool TF_Identificacao_Credito_Detalhe::TitulosDoClienteOuRede(int criterio)
{
    const QString cliente = edCliente->text().trimmed();
    if (cliente.isEmpty())
        return false;
    static const char* const kCriterios[] = {"t.sequencial_titulo_receber IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
                                             "t.numero_titulo IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
                                             "t.numero_titulo_banco IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)"};
    Query q(&DataBase());
    // Criterion 0 reads the list as title keys, 1 as title numbers and 2 as bank title numbers.
    // Values out of range are clamped, so 5 acts as 2 and -1 as 0. The last two use the CARACTER
    // column, so the caller must have filled that one.
    q.SQL.setText(s(kSqlTitulosForaDaRede) + u"\n   AND "_s + QLatin1String(kCriterios[qBound(0, criterio, 2)]));
    q.ParamByName(u"CODIGO_CLIENTE"_s).setAsString(cliente);
    q.Open();
    return q.IsEmpty();
}

// Compares a title about to be added with the clients already listed. With an assignor the full
// rule is applied to every row reached; without one, rows of the same client are passed over
// without a query. An empty list accepts the title.
void TF_Identificacao_Credito_Detalhe::VerificaRedeNovoTitulo(qint64 cliente, qint64 cedente)
{
    Query& titulos = *Q_Titulo;
    if (!titulos.Active())
        return;
    const Varredura varredura(titulos);
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const double linha = titulos.FieldByName(u"CODIGO_CLIENTE"_s).AsFloat();
        const bool recusado = cedente != 0 ? ClienteForaDaRede(double(cliente), linha, double(cedente))
                                           : linha != double(cliente) && ClienteForaDaRede(double(cliente), linha, 0);
        if (recusado) {
            MessageDlg(s(kForaDaRedeVerifique), DialogKind::Error, {DialogButton::Ok});
            // The focus returns to the title search before the abort, so another title can be
            // entered at once.
            if (PesquisaTitulo && PesquisaTitulo->isEnabled())
                PesquisaTitulo->setFocus();
            Abort();
        }
    }
}

// Takes the client of the first title as reference and compares the others with it, not with one
// another. Example: clients 10, 10 and 25 cost a single check, 10 against 25, since rows of client
// 10 are skipped.
void TF_Identificacao_Credito_Detalhe::VerificaRedeTitulos()
{
    Query& titulos = *Q_Titulo;
    if (!titulos.Active() || titulos.IsEmpty())
        return;
    const Varredura varredura(titulos);
    titulos.First();
    const double primeiro = titulos.FieldByName(u"CODIGO_CLIENTE"_s).AsFloat();
    for (; !titulos.Eof(); titulos.Next()) {
        const double linha = titulos.FieldByName(u"CODIGO_CLIENTE"_s).AsFloat();
        if (linha != primeiro && ClienteForaDaRede(primeiro, linha, 0)) {
            MessageDlg(s(kForaDaRedeCorrija), DialogKind::Error, {DialogButton::Ok});
            // The client is emptied so that it has to be chosen again; on a credit in browse these
            // two writes have no effect. The abort then stops the save or exit in progress.
            escreve("CODIGO_CLIENTE", QVariant());
            escreve("RAZAO_SOCIAL_CLIENTE", QVariant());
            Abort();
        }
    }
}

void TF_Identificacao_Credito_Detalhe::AbreTitulos(const QVariant& movimento)
{
    Q_Titulo->Close();
    Q_Titulo->ParamByName(u"sequencial_movimento_bancario"_s).setValue(movimento);
    Q_Titulo->Open();
}

bool TF_Identificacao_Credito_Detalhe::ControleFinanceiroOrdemVenda(const QVariant& empresa, const QVariant& itemOrdemPagamento)
{
    // Null values convert to 0, so a credit without a payment order item, or a window without a
    // chosen company, answers false without a query. A company without a parameter row also
    // answers false.
    if (empresa.toDouble() <= 0 || itemOrdemPagamento.toDouble() <= 0)
        return false;
    Query q(&DataBase());
    q.SQL.setText(s(kSqlControleOrdemVenda));
    q.ParamByName(u"codigo_empresa"_s).setValue(empresa);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

// Leaves the list alone when it already shows this credit, so its current row and unapplied
// changes survive. PageControl1Change, in contrast, always reads it again.
void TF_Identificacao_Credito_Detalhe::abreDevolucoes()
{
    Query& q = *Q_DevolucaoCredito;
    const QVariant credito = campo("ID_CREDITO_INDEFINIDO").Value();
    if (q.Active() && q.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).Value == credito)
        return;
    q.Close();
    q.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(credito);
    q.Open();
}

// The credit is saved first because a new return copies the credit's key and account, and the list
// must be on that credit before the dialog inserts into it. The totals follow when the dialog is
// done, whether or not a return was saved.
void TF_Identificacao_Credito_Detalhe::b_AdicionaDevolucaoClick()
{
    GravaCreditoAntesDeAdicionar();
    abreDevolucoes();
    F_Identificacao_Credito_Detalhe_Devolucao->NovoRegistro(*Q_DevolucaoCredito);
    AtualizaTotais(0);
}

void TF_Identificacao_Credito_Detalhe::b_ExcluiDevolucaoClick()
{
    // The return selected in the grid is the one deleted; reopening a list that is already right
    // would lose that selection.
    abreDevolucoes();
    if (Q_DevolucaoCredito->IsEmpty())
        return;
    F_Identificacao_Credito_Detalhe_Devolucao->ExcluiRegistro(*Q_DevolucaoCredito);
    AtualizaTotais(0);
}

// Fills a new return before the user sees it. Both keys are drawn from their sequences now, so the
// movement and its link are known before anything is stored; a cancelled return leaves gaps in the
// numbering.
void TF_Identificacao_Credito_Detalhe::Q_DevolucaoCreditoAfterInsert()
{
    Query& d = *Q_DevolucaoCredito;
    const auto f = [&d](const char* nome) -> Field& { return d.FieldByName(QLatin1String(nome)); };
    f("ID_CREDITO_IDENTIFICADO_DEV").setAsFloat(ProximaSequencia(u"korva_fin.sq_credito_identificado_dev"_s));
    f("SEQUENCIAL_MOVIMENTO_BANCARIO").setAsFloat(ProximaSequencia(u"korva_fin.sq_movimento_bancario"_s));
    f("ID_CREDITO_INDEFINIDO").setValue(campo("ID_CREDITO_INDEFINIDO").Value());
    // The return starts on the account that received the credit. The names and codes are copied
    // too, because they come from joined tables and a new row has not been read through the join.
    for (const char* nome : {"SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_AGENCIA", "CODIGO_BANCO", "NOME_BANCO", "CODIGO_AGENCIA",
                             "NOME_AGENCIA", "NUMERO_CONTA", "NOME_CONTA"})
        f(nome).setValue(campo(nome).Value());
}

// The rules of a return, checked before it is posted: an account, a debit history and species, a
// valid commitment, a value of at least one cent and room left in the credit. Each refusal aborts,
// so the later checks may rely on the earlier ones.
void TF_Identificacao_Credito_Detalhe::Q_DevolucaoCreditoBeforePost()
{
    Query& d = *Q_DevolucaoCredito;
    const auto f = [&d](const char* nome) -> Field& { return d.FieldByName(QLatin1String(nome)); };
    if (f("SEQUENCIAL_CONTA_CORRENTE").IsNull() || f("SEQUENCIAL_CONTA_CORRENTE").AsFloat() == 0)
        Recusa(" ATENÇÃO: A conta corrente deve ser informada!");

    Query historico(&DataBase());
    historico.SQL.setText(s(kSqlHistoricoDevolucao));
    historico.ParamByName(u"codigo_historico"_s).setValue(f("CODIGO_HISTORICO").Value());
    historico.Open();
    if (historico.IsEmpty())
        Recusa("ATENÇÃO: Não é pemitido lançar uma Devolução de Crédito com Histórico Bancário do tipo \"CRÉDITO\" ");
    if (historico.FieldByName(u"GERA_CREDITO_INDEFINIDO"_s).AsInteger() == 1)
        Recusa("ATENÇÃO: O histórico bancário informado está configurado para gerar crédito indefinido \n"
               "e só poderá ser usado a partir do extrato bancário. \n"
               "Por favor, informe um outro histórico.");
    if (historico.FieldByName(u"TRANSFERENCIA"_s).AsInteger() == 1
        || historico.FieldByName(u"TRANSFERENCIA_AUTOMATICA"_s).AsInteger() == 1)
        Recusa("ATENÇÃO: O histórico bancário informado está configurado para transferencia \n"
               "Por favor, informe um outro histórico.");

    // The species is checked on its own although the history has one too, since the row stores
    // both codes and they may differ.
    Query especie(&DataBase());
    especie.SQL.setText(s(kSqlEspecieDevolucao));
    especie.ParamByName(u"codigo_especie_movimento"_s).setAsString(f("CODIGO_ESPECIE_MOVIMENTO").AsString());
    especie.Open();
    if (especie.IsEmpty())
        Recusa("Espécie inválida !");
    if (especie.Fields(0).AsString() != u"D"_s)
        Recusa("ATENÇÃO: Não é pemitido lançar crédito indefinido com espécie do tipo \"CRÉDITO\" !");

    // Under the unified chart of accounts the same field holds a ledger account instead of a
    // commitment, so the query and the messages change together.
    const bool unificado = m_registro.plano_contas_unificado == 1;
    if (f("CODIGO_EMPENHO").IsNull() || f("CODIGO_EMPENHO").AsString().trimmed().isEmpty())
        Recusa(unificado ? "É necessário informar a conta contábil !" : "É necessário informar o empenho !");
    Query empenho(&DataBase());
    empenho.SQL.setText(s(unificado ? kSqlContaContabilValida : kSqlEmpenhoValido));
    empenho.ParamByName(u"codigo_empenho"_s).setValue(f("CODIGO_EMPENHO").Value());
    // Only the ledger account query has a company parameter, so binding it in the other case would
    // look for one that does not exist.
    if (unificado)
        empenho.ParamByName(u"codigo_empresa"_s).setValue(m_registro.EmpresaSelecionada());
    empenho.Open();
    if (empenho.IsEmpty())
        Recusa(unificado ? "Conta Contábil inválida, não pertencente a empresa, não está ativa ou não visível no módulo "
                           "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "
                         : "Empenho inválido, não está ativo ou não visível no módulo Financeiro!  ");

    // The return is money leaving the account: a negative one would be a credit no bank sent.
    if (qRound64(f("VALOR").AsFloat() * 100) <= 0)
        Recusa("O valor da devolução deve ser maior que zero!");
    // The return is not in the saved totals yet, so its whole value is passed as pending. Example:
    // with 850 identified of 1000, a return of 250 makes 1100 and is refused; the second call
    // drops the pending 250 and the label shows 150.00 again.
    if (TotalUltrapassaCredito(f("VALOR").AsFloat())) {
        AtualizaTotais(0);
        Abort();
    }
}
