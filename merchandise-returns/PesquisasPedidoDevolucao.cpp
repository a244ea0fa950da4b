/*
 * Runs the searches and exit checks for the coded fields of an order header held in a Query.
 * Pesquisa gets a statement from ConsultaDe, lets the user choose a row, writes the code to the
 * column named by colunaDe and calls Sai, so a chosen code meets the same checks as a typed one.
 * Sai passes to one method per field, which looks the code up, fills in descriptions and may stop
 * with Abort. Order matters: the agent's exit sets CODIGO_REPRESENTANTE and the client's sets
 * CODIGO_CLIENTE, which later searches and checks bind. Settings are shared through m_campos.
 */
#include "merchandise-returns/PesquisasPedidoDevolucao.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace {

using C = CampoPedido;

// Typed codes go to the statements as bound values, never as statement text.
constexpr auto kSqlEmpresas =
    "SELECT /*PRG #5122*/ codigo_empresa \"Código Empresa\", "
    "'(' || LPAD(codigo_empresa, 2, '0') || ') ' || razao_social \"Razão Social\" "
    "FROM korva_fis.empresa WHERE KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 ";
// USER is the database session's user, so the list holds just the teams that user is linked to.
constexpr auto kSqlEquipes =
    "SELECT /*PRG#270*/ DISTINCT EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\" "
    "FROM KORVA_VEN.EQUIPE_VENDA EQP, KORVA_VEN.EQUIPE_VENDA_USUARIO EQP_U "
    "WHERE EQP.ID_EQUIPE_VENDA = EQP_U.ID_EQUIPE_VENDA AND EQP_U.USERNAME = USER ORDER BY EQP.DESCRICAO";
// An agent reaches the user through a shared team. DISTINCT is needed because an agent in two of
// the user's teams would be listed twice. The text ends inside the WHERE clause with a space, so
// ConsultaDe can append a team condition.
constexpr auto kSqlAgentesDaEquipe =
    "SELECT /*PRG #5122*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" "
    "FROM korva_ven.entidade e, korva_fin.representante r, korva_ven.equipe_venda_membro eqp_membro, "
    "korva_ven.equipe_venda_usuario eqp_usuario, korva_ven.equipe_venda eqp "
    "WHERE e.id_entidade = r.id_entidade AND r.codigo_representante = eqp_membro.codigo_representante "
    "AND eqp_membro.id_equipe_venda = eqp.id_equipe_venda AND eqp_usuario.id_equipe_venda = eqp.id_equipe_venda "
    "AND eqp_usuario.username        = USER ";
// Agents are found through the regions they serve. A region with several users repeats its agents
// once per user when no user condition is added, and DISTINCT removes those repeats. ConsultaDe
// appends the region and, where needed, the user condition.
constexpr auto kSqlAgentesDaRegiao =
    "SELECT /*PRG #5122*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" "
    "FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E, KORVA_FIN.REGIAO_REPRESENTANTE RR, "
    "KORVA_FIN.REGIAO_USUARIO RU, KORVA_FIN.REGIAO_VENDA RV "
    "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
    "AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
    "AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA ";
// The leading SELECT is left out because each branch of ConsultaDe puts its own in front.
// Conditions and the ORDER BY are appended, so each added piece must begin with a space. A client
// with two agents still gives one row, as no column of CR is selected.
constexpr auto kSqlClientes =
    " DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" "
    "FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
    "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE";
// A category with PERMISSAO_EMPRESA = 0 is open to every company; with 1 it needs a row for the
// order's company in CATEGORIA_PEDIDO_EMPRESA. The outer parentheses keep the OR from escaping the
// conditions this text is appended to.
constexpr auto kCategoriaEmpresa =
    "   AND ((CP.PERMISSAO_EMPRESA = 1) AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE  "
    "WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    ")      OR  (CP.PERMISSAO_EMPRESA = 0)) ";
// %1 takes an extra column: empty when the agent's list stands alone, a \"Tipo\" marker when it is
// joined with the client's list.
constexpr auto kCategoriasAgente =
    "SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
    "CP.CATEGORIA_DEFAULT \"Default\"%1 "
    "FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR "
    "WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CPR.SEQUENCIAL_CATEGORIA_PEDIDO "
    "     AND CPR.CODIGO_REPRESENTANTE       = :CODIGO_REPRESENTANTE";
// Must keep the same columns in the same order as kCategoriasAgente, since the two are joined by
// UNION ALL.
constexpr auto kCategoriasCliente =
    "SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
    "CP.CATEGORIA_DEFAULT \"Default\"%1 "
    "FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC "
    "WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CPC.SEQUENCIAL_CATEGORIA_PEDIDO "
    "     AND CPC.CODIGO_CLIENTE             = :CODIGO_CLIENTE";
// The description comes first and the number second, so searches on this statement return column
// 2. The same holds for the conditions, species and sections below.
constexpr auto kSqlTabelas =
    "SELECT /*PRG #5122*/ T.descricao \"Descrição\", T.Numero_Tabela \"Número\" "
    "FROM KORVA_VEN.Tabela_Preco T, KORVA_VEN.Tabela_Preco_Representante TR "
    "WHERE T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
    "AND T.Cancelado <> 1";
// Conditions are not tied to the client directly: they are those allowed for the client's
// situation, SEQUENCIAL_SITUACAO_CLIENTE.
constexpr auto kSqlCondicoes =
    "SELECT /*PRG #5122*/ P.descricao \"Descrição\", P.Codigo_Condicao_Pagamento \"Código\" "
    "FROM KORVA_VEN.Condicao_Pagamento P, KORVA_FIN.Condicao_Situacao S, KORVA_FIN.Cliente C "
    "WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO "
    "AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE";
// %1 is the link table and %2 the condition on it, so one text serves both the client's species
// and the agent's. DECODE falls back to the raw C.Tipo for a type it does not list.
constexpr auto kSqlEspecies =
    "SELECT /*PRG #5122*/ C.descricao \"Descrição\", C.id_especie_cobranca \"Código\", "
    "DECODE(C.Tipo, 'CO','Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', C.Tipo) \"Tipo\" "
    "FROM KORVA_FIN.Especie_Cobranca C, %1 EC WHERE EC.ID_ESPECIE_COBRANCA = C.ID_ESPECIE_COBRANCA AND %2";
// EXISTS keeps one row per section however many link rows the client has.
constexpr auto kSqlSecoes =
    "SELECT /*PRG #5122*/ S.descricao \"Descrição\", S.id_secao_comercial \"Código\" FROM korva_ven.secao_comercial S "
    "WHERE EXISTS (SELECT 1 FROM korva_ven.secao_comercial_cliente SC "
    "WHERE SC.id_secao_comercial = S.id_secao_comercial AND SC.codigo_cliente = :CODIGO_CLIENTE)";

// Exit checks.
constexpr auto kSqlRegiaoDoUsuario = "SELECT /*PRG #5122*/ DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME "
                                     "FROM KORVA_FIN.REGIAO_VENDA RV, KORVA_FIN.REGIAO_USUARIO RU "
                                     " WHERE RV.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA "
                                     "  AND RU.USUARIO = USER AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA";
// Takes the entity code as typed and returns the agent's own code with it. No row means that the
// agent is unknown or shares no team with the user. The trailing space lets saiRepresentante add a
// team condition.
constexpr auto kSqlAgenteDaEquipe =
    "SELECT         r.codigo_representante,        r.razao_social,        r.nome_fantasia   FROM korva_ven.entidade e  "
    "     ,korva_fin.representante r       ,korva_ven.equipe_venda_membro eqp_membro       "
    ",korva_ven.equipe_venda_usuario eqp_usuario       ,korva_ven.equipe_venda eqp  WHERE e.id_entidade               "
    "= r.id_entidade    AND r.codigo_representante      = eqp_membro.codigo_representante    AND "
    "eqp_membro.id_equipe_venda  = eqp.id_equipe_venda    AND eqp_usuario.id_equipe_venda = eqp.id_equipe_venda     "
    "AND eqp_usuario.username        = USER                    AND e.codigo_entidade           = "
    ":codigo_entidade_representante ";
// Typed agent and client codes are entity codes; this gives the ID_ENTIDADE through which the
// agent's or client's own code is then found.
constexpr auto kSqlEntidade = "SELECT /*PRG #5122*/ ID_ENTIDADE"
                              "  FROM KORVA_VEN.ENTIDADE"
                              " WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE";
// TRUNC drops the time of day, so an order issued at 14:30 equals a :HOJE bound as a plain date.
// Just whether a row exists is used.
constexpr auto kSqlMesmoDia = " SELECT /*PRG #5122*/ * FROM KORVA_VEN.PEDIDO "
                              "  WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
                              "    AND TRUNC(DATA_EMISSAO) = :HOJE ";
// The inner query picks the client's latest history date, so an older block that was later lifted
// does not count.
constexpr auto kSqlBloqueio = "SELECT /*PRG #5122*/ TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE C1"
                              " WHERE C1.DATA = (SELECT MAX(DATA)                                    "
                              "                 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE C2         "
                              "                WHERE C2.CODIGO_CLIENTE = C1.CODIGO_CLIENTE )         "
                              "   AND C1.CODIGO_CLIENTE = :CLIENTE                                   ";
// A row here means that the client is linked to the agent; its columns are not read.
constexpr auto kSqlClienteRepresentante = "SELECT /*PRG #5122*/ * FROM KORVA_FIN.CLIENTE_REPRESENTANTE"
                                          " WHERE CODIGO_CLIENTE = :CLIENTE"
                                          "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE";
// A client whose table is cancelled gives no row, and therefore no default table.
constexpr auto kSqlTabelaCliente = "SELECT /*PRG #5122*/ T.Numero_Tabela,"
                                   "       T.Descricao "
                                   "  FROM KORVA_FIN.CLIENTE C"
                                   "     , KORVA_VEN.TABELA_PRECO T"
                                   " WHERE C.CODIGO_CLIENTE = :CLIENTE "
                                   "   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                                   "   AND T.CANCELADO <> 1 ";
// Gives the conditions allowed for the client's situation; saiCliente uses the result as a default
// just when there is a single row.
constexpr auto kSqlCondicaoCliente = "SELECT /*PRG #5122*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO "
                                     "  FROM KORVA_FIN.CLIENTE C"
                                     "     , KORVA_FIN.CONDICAO_SITUACAO S"
                                     "     , KORVA_VEN.CONDICAO_PAGAMENTO P"
                                     " WHERE C.CODIGO_CLIENTE = :CLIENTE"
                                     "   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE"
                                     "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO";
// %1 is either empty, to learn whether the client has species of its own, or the condition
// EC.PADRAO = 1, to find its default.
constexpr auto kSqlEspecieCliente = "SELECT /*PRG #5122*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO"
                                    "  FROM KORVA_FIN.ESPECIE_COBRANCA E"
                                    "     , KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC"
                                    " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA"
                                    "%1   AND EC.CODIGO_CLIENTE = :CLIENTE";
// Turns the team code into ID and description, but just for a team the user is linked to; another
// team's code gives no row, as an unknown one does.
constexpr auto kSqlEquipeDoUsuario =
    " SELECT DISTINCT /*PRG#270*/        EQP.ID_EQUIPE_VENDA,         EQP.DESCRICAO    FROM KORVA_VEN.EQUIPE_VENDA "
    "EQP,         KORVA_VEN.EQUIPE_VENDA_USUARIO EQP_U   WHERE EQP.ID_EQUIPE_VENDA     = EQP_U.ID_EQUIPE_VENDA     AND "
    "EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA    AND EQP_U.USERNAME          = USER ";
// A section's price table is set per client, in SCC, so both the client and the section are bound.
// The inner join to T means that a link without a matching price table gives no row.
constexpr auto kSqlSecao = "SELECT /*PRG #5122*/ SC.descricao descricao_secao, T.numero_tabela, T.descricao descricao_tabela "
                           "  FROM korva_ven.secao_comercial SC, korva_ven.secao_comercial_cliente SCC, "
                           "korva_ven.tabela_preco T "
                           " WHERE SCC.id_secao_comercial    = SC.id_secao_comercial "
                           "   AND SCC.codigo_cliente        = :codigo_cliente "
                           "   AND T.sequencial_tabela_preco = SCC.sequencial_tabela_preco "
                           "   AND SC.id_secao_comercial     = :id_secao_comercial ";
// :PEDIDO takes the category code, not an order number. The column list must match
// kCategoriaDoCliente, because saiCategoria joins the two with UNION.
constexpr auto kCategoriaDoAgente = "SELECT /*PRG #5122*/ P.DESCRICAO, P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                    "  FROM KORVA_VEN.Categoria_Pedido P, "
                                    "        KORVA_VEN.Categoria_Pedido_Representante PR "
                                    " WHERE P.SEQUENCIAL_CATEGORIA_PEDIDO = PR.SEQUENCIAL_CATEGORIA_PEDIDO "
                                    "    AND PR.CODIGO_REPRESENTANTE       = :REPRESENTANTE "
                                    "    AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO ";
constexpr auto kCategoriaDoCliente = "SELECT /*PRG #5122*/ P.DESCRICAO, P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                     "  FROM KORVA_VEN.Categoria_Pedido P, "
                                     "        KORVA_VEN.Categoria_Pedido_Cliente PC "
                                     " WHERE P.SEQUENCIAL_CATEGORIA_PEDIDO = PC.SEQUENCIAL_CATEGORIA_PEDIDO "
                                     "    AND PC.CODIGO_CLIENTE             = :CLIENTE"
                                     "    AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO ";
// Selects a constant because the caller tests just for a row. The text ends right after a
// parameter name, so an appended condition must begin with a space.
constexpr auto kSqlTabelaDoAgente = "SELECT /*PRG #5122*/ 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE R, KORVA_VEN.TABELA_PRECO T"
                                    " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                                    "   AND T.NUMERO_TABELA           = :NUMERO_TABELA"
                                    "   AND R.CODIGO_REPRESENTANTE    = :REPRESENTANTE";
// Follows the same path as kSqlCondicoes, through the client's situation, narrowed to one
// condition code, so the exit accepts what the search lists.
constexpr auto kSqlCondicaoDoCliente =
    "SELECT /*PRG #5122*/ S.Sequencial_Condicao_Pagamento  "
    "  FROM KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C "
    " WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO "
    "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
    "   AND P.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO "
    "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE   ";
// This check and the next one mirror the two link tables that ConsultaDe puts into kSqlEspecies;
// especie_pagamento_cliente decides which applies.
constexpr auto kSqlEspecieDoCliente = "SELECT /*PRG #5122*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE"
                                      " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                      "   AND CODIGO_CLIENTE = :CLIENTE";
constexpr auto kSqlEspecieDoAgente = "SELECT /*PRG #5122*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"
                                     " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                     "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE";

// Tells whether a code field counts as not filled in. Null, blank, \"0\" and \"0.0\" give true;
// \"7\" gives false, and so does \"abc\", so text that is no number still goes on to the checks.
bool vazioOuZero(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return true;
    bool numero = false;
    const double d = v.toString().toDouble(&numero);
    return numero && d == 0;
}

/// A typed code as an integer, 0 when it is not a number.
qint64 inteiro(const QVariant& v)
{
    // Converts through double, so \"12\" and \"12.0\" both give 12 and a fraction is cut off:
    // \"12.7\" gives 12. Null turns into an empty string, fails to convert and gives 0.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

// Shows the message and then leaves through Abort, so control does not come back. Callers rely on
// this: the lines after a refusal run just when the check has passed.
[[noreturn]] void recusa(const QString& texto, DialogKind tipo)
{
    MessageDlg(texto, tipo, {DialogButton::Ok});
    Abort();
}

// A category mode without statements cannot list or check anything: the parameter must be set.
[[noreturn]] void modoCategoriaInvalido(int modo, const QVariant& empresa)
{
    // The company is formatted with no decimals, so mode 5 in company 12 reads \"(5) da empresa
    // 12\"; a null company is shown as 0.
    recusa(QStringLiteral("O parâmetro FILTRO_CATEGORIA_PEDIDO (%1) da empresa %2 não é válido: use 0, 1, 2 ou 3.")
               .arg(modo)
               .arg(empresa.toDouble(), 0, 'f', 0),
           DialogKind::Information);
}

} // namespace

// Names the header column that receives the code chosen in a search. For the agent and the client
// it is the entity code, as the user types it; their own codes, CODIGO_REPRESENTANTE and
// CODIGO_CLIENTE, are filled in later by the exit checks.
QString colunaDe(CampoPedido campo)
{
    switch (campo) {
    case C::Empresa: return QStringLiteral("CODIGO_EMPRESA");
    case C::Regiao: return QStringLiteral("SEQUENCIAL_REGIAO_VENDA");
    case C::Representante: return QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE");
    case C::Cliente: return QStringLiteral("CODIGO_ENTIDADE_CLIENTE");
    case C::EquipeVenda: return QStringLiteral("CODIGO_EQUIPE_VENDA");
    case C::Secao: return QStringLiteral("ID_SECAO_COMERCIAL");
    case C::Categoria: return QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO");
    case C::TabelaPreco: return QStringLiteral("NUMERO_TABELA");
    case C::Condicao: return QStringLiteral("CODIGO_CONDICAO_PAGAMENTO");
    case C::Especie: return QStringLiteral("ID_ESPECIE_COBRANCA");
    }
    // Reached just for a value outside the enumeration; the empty name matches no column.
    return {};
}

// Nothing is opened or looked up here. The hooks, such as Foca, ReabreCliente and
// VisualizaDescontos, are tested before each call, so the owner may leave any of them unset.
PesquisasPedidoDevolucao::PesquisasPedidoDevolucao(Query& pedido, QWidget* dono, CamposDigitacaoPedido& campos)
    : m_pedido(pedido), m_dono(dono), m_campos(campos)
{
}

PesquisasPedidoDevolucao::~PesquisasPedidoDevolucao() = default;

// Without the hook the result is an invalid QVariant, whose toInt() is 0, so callers treat it as
// the restricted case.
QVariant PesquisasPedidoDevolucao::visualizar() const
{
    return VisualizarPedidos ? VisualizarPedidos() : QVariant();
}

// Focus is a convenience: with no hook the checks still run and still refuse.
void PesquisasPedidoDevolucao::foca(CampoPedido campo) const
{
    if (Foca)
        Foca(campo);
}

// Builds the statement for a field's search, with its bound values and the dialog's settings. The
// three numbers are campoResultado, campoPadrao and operadorPadrao, with columns counted from 1:
// companies use 1, 2, 1 because the code is in column 1 and the name in column 2, while price
// tables use 2, 1, 1 because the description comes first. Values are read from the header at call
// time, so the fields a search depends on must be filled beforehand.
PesquisasPedidoDevolucao::Consulta PesquisasPedidoDevolucao::ConsultaDe(CampoPedido campo) const
{
    const auto valor = [this](const char* nome) { return m_pedido.FieldByName(QLatin1String(nome)).Value(); };
    // Without a permission row the user sees only his own regions, as with 0.
    const bool soDoUsuario = visualizar().toInt() == 0;
    Consulta c;
    switch (campo) {
    case C::Empresa:
        c = {QString::fromUtf8(kSqlEmpresas), {}, 1, 2, 1};
        break;
    case C::Regiao:
        c = {QStringLiteral("SELECT /*PRG #5122*/ DISTINCT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Nome\" "
                            "FROM KORVA_FIN.REGIAO_VENDA RV")
                 + (soDoUsuario ? QStringLiteral(", KORVA_FIN.REGIAO_USUARIO RU "
                                                 "WHERE RV.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA "
                                                 "AND RU.USUARIO = USER")
                                : QString()),
             {}, 1, 2, 1};
        break;
    case C::Representante:
        // With \"R\" agents are searched by the header's region; any other setting goes by sales
        // team.
        if (m_campos.vFiltro_digitacao_pedido == QLatin1String("R")) {
            c = {QString::fromUtf8(kSqlAgentesDaRegiao) + (soDoUsuario ? QStringLiteral("     AND RU.USUARIO = USER ") : QString())
                     + QStringLiteral(" AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
                 {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), valor("SEQUENCIAL_REGIAO_VENDA")}}, 1, 2, 1};
        } else {
            // Here the user's own teams already limit the list, so the region permission plays no
            // part.
            c = {QString::fromUtf8(kSqlAgentesDaEquipe), {}, 1, 2, 1};
            const QVariant equipe = valor("CODIGO_EQUIPE_VENDA");
            // An empty team or \"0\" means no team chosen, and the agents of all the user's teams
            // are listed.
            if (!equipe.toString().isEmpty() && equipe.toString() != QLatin1String("0")) {
                c.sql += QStringLiteral(" AND eqp.codigo_equipe_venda    = :CODIGO_EQUIPE_VENDA");
                c.params.insert(QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe.toString());
            }
        }
        break;
    case C::Cliente:
        // By region, both the agent and the region are bound, so both belong in the header before
        // the client is searched.
        if (m_campos.vFiltro_digitacao_pedido == QLatin1String("R")) {
            c = {QStringLiteral("SELECT /*PRG #5122*/") + QString::fromUtf8(kSqlClientes)
                     + QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                                      "   AND C.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA ORDER BY E.FANTASIA "),
                 {{QStringLiteral("CODIGO_REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")},
                  {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), valor("SEQUENCIAL_REGIAO_VENDA")}},
                 1, 2, 1};
        } else {
            c = {QStringLiteral("SELECT /*PRG#270*/") + QString::fromUtf8(kSqlClientes), {}, 1, 2, 1};
            // Without an agent the condition is left out and clients of all agents are listed;
            // binding a null would match no row, since = NULL is not true in SQL.
            if (!valor("CODIGO_REPRESENTANTE").isNull()) {
                c.sql += QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
                c.params.insert(QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(valor("CODIGO_REPRESENTANTE")));
            }
            // The order clause is added last, because the agent condition still belongs to the
            // WHERE.
            c.sql += QStringLiteral(" ORDER BY E.FANTASIA ");
        }
        break;
    case C::EquipeVenda:
        c = {QString::fromUtf8(kSqlEquipes), {}, 1, 2, 1};
        break;
    case C::Categoria: {
        const int modo = m_campos.vFiltroCategoriaVenda;
        // Tested before any text is built: an unknown mode would otherwise fall into the last
        // branch and be handled as 3.
        if (modo < 0 || modo > 3)
            modoCategoriaInvalido(modo, valor("CODIGO_EMPRESA"));
        const QString empresa = QString::fromUtf8(kCategoriaEmpresa);
        const QString agente = QString::fromUtf8(kCategoriasAgente);
        const QString cliente = QString::fromUtf8(kCategoriasCliente);
        // Mode 0 lists the agent's categories and 1 the client's; 2 and 3 list both.
        // arg(QString()) removes the %1 marker, so no \"Tipo\" column appears in the single lists.
        if (modo == 0) {
            c.sql = agente.arg(QString()) + empresa + QStringLiteral("  ORDER BY CP.CATEGORIA_DEFAULT DESC ");
        } else if (modo == 1) {
            c.sql = cliente.arg(QString()) + empresa + QStringLiteral("  ORDER BY CP.CATEGORIA_DEFAULT DESC ");
        } else {
            // Both halves carry a \"Tipo\" of 'R' for the agent or 'C' for the client. Mode 2
            // sorts it descending, so the agent's rows come first; mode 3 sorts it ascending, so
            // the client's do. DISTINCT compares \"Tipo\" too, so a category linked to both is
            // listed twice, once under each letter.
            c.sql = QStringLiteral("SELECT DISTINCT * FROM (") + agente.arg(QStringLiteral(", 'R' \"Tipo\"")) + empresa
                + QStringLiteral("       UNION ALL                                                                 ")
                + cliente.arg(QStringLiteral(", 'C' \"Tipo\"")) + empresa
                + (modo == 2 ? QStringLiteral(") ORDER BY \"Tipo\" DESC, \"Default\" DESC, \"Código\" DESC")
                             : QStringLiteral(") ORDER BY \"Tipo\" ASC, \"Default\" ASC, \"Código\" DESC"));
        }
        // The dialog binds every value it is given: each mode gets only the codes its statement names.
        c.params = {{QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA")}};
        // Mode 0 thus binds company and agent, mode 1 company and client, and modes 2 and 3 all
        // three.
        if (modo != 1)
            c.params.insert(QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(valor("CODIGO_REPRESENTANTE")));
        if (modo != 0)
            c.params.insert(QStringLiteral("CODIGO_CLIENTE"), inteiro(valor("CODIGO_CLIENTE")));
        c.campoResultado = 1;
        c.campoPadrao = 1;
        c.operadorPadrao = 3;
        break;
    }
    case C::TabelaPreco:
        c = {QString::fromUtf8(kSqlTabelas), {{QStringLiteral("CODIGO_REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")}}, 2, 1, 1};
        // When price tables are kept per company, the list is narrowed to the order's company and
        // the extra value is bound along with its condition. saiTabelaPreco applies the same
        // condition.
        if (m_campos.tabela_preco_descentralizada == 1) {
            c.sql += QStringLiteral("   AND T.Codigo_Empresa = :CODIGO_EMPRESA ");
            c.params.insert(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"));
        }
        break;
    case C::Condicao:
        // Needs CODIGO_CLIENTE, which saiCliente writes; with a null client the statement finds no
        // condition.
        c = {QString::fromUtf8(kSqlCondicoes), {{QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE")}}, 2, 1, 1};
        break;
    case C::Especie:
        // The flag is set by saiCliente when it finds species linked to the client. Search and
        // exit check both read it, so they use the same link table. The two-argument arg fills %1
        // and %2 in one pass.
        if (m_campos.especie_pagamento_cliente == 1)
            c = {QString::fromUtf8(kSqlEspecies)
                     .arg(QStringLiteral("KORVA_FIN.Especie_Cobranca_Cliente"), QStringLiteral("EC.CODIGO_CLIENTE = :CODIGO_CLIENTE")),
                 {{QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE")}}, 2, 1, 1};
        else
            c = {QString::fromUtf8(kSqlEspecies)
                     .arg(QStringLiteral("KORVA_FIN.Especie_Cobranca_Repres"),
                          QStringLiteral("EC.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE")),
                 {{QStringLiteral("CODIGO_REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")}}, 2, 1, 1};
        break;
    case C::Secao:
        c = {QString::fromUtf8(kSqlSecoes), {{QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE")}}, 2, 1, 3};
        break;
    }
    return c;
}

// Returns false when the user chooses nothing, and the record is then left untouched. True means
// that the code was written and its exit check returned normally; a check that ends in Abort
// leaves through here without a return value.
bool PesquisasPedidoDevolucao::Pesquisa(CampoPedido campo)
{
    // Focus moves before the statement is built, so it is already on the field if ConsultaDe
    // refuses the category mode.
    foca(campo);
    const Consulta c = ConsultaDe(campo);
    const QVariant escolhido = PesquisaGlobal2(m_dono, m_pesquisa)
                                   .Open(c.sql, c.campoResultado, c.campoPadrao, c.operadorPadrao, pgWordSearch, c.params);
    if (escolhido.isNull())
        return false;
    // A field can be written just in edit or insert state; a record already in either keeps its
    // state and its pending changes.
    if (m_pedido.State() != dsEdit && m_pedido.State() != dsInsert)
        m_pedido.Edit();
    m_pedido.FieldByName(colunaDe(campo)).setValue(escolhido);
    // Runs after the write because the exit methods read the code from the record, not from an
    // argument.
    Sai(campo);
    return true;
}

// Entry point for leaving a field, whether after typing or from Pesquisa. A method may leave
// through Abort, so code after this call should not count on being reached.
void PesquisasPedidoDevolucao::Sai(CampoPedido campo)
{
    switch (campo) {
    case C::Empresa: saiEmpresa(); break;
    case C::Regiao: saiRegiao(); break;
    case C::Representante: saiRepresentante(); break;
    case C::Cliente: saiCliente(); break;
    case C::EquipeVenda: saiEquipeVenda(); break;
    case C::Secao: saiSecao(); break;
    case C::Categoria: saiCategoria(); break;
    case C::TabelaPreco: saiTabelaPreco(); break;
    case C::Condicao: saiCondicao(); break;
    case C::Especie: saiEspecie(); break;
    }
}

// Fills in the company name without checking permission; the search list is what applies
// PERMISSAO_EMPRESA. A null code leaves the old name in place.
void PesquisasPedidoDevolucao::saiEmpresa()
{
    Field& empresa = m_pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (empresa.IsNull())
        return;
    m_pedido.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .setAsString(BuscaValor(QStringLiteral("KORVA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                QStringLiteral("codigo_empresa"), QString(), empresa.Value())
                         .toString());
}

// Checks the region against the user's own regions just when the permission is 0; otherwise the
// code is simply translated to its name.
void PesquisasPedidoDevolucao::saiRegiao()
{
    Field& regiao = m_pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    Field& nome = m_pedido.FieldByName(QStringLiteral("REGIAO_VENDA"));
    if (visualizar().toInt() != 0) {
        if (!regiao.IsNull())
            nome.setValue(BuscaValor(QStringLiteral("KORVA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                     QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao.Value()));
        return;
    }
    // With no region the name is cleared, so that the name of an earlier region does not stay on
    // screen.
    if (vazioOuZero(regiao.Value())) {
        nome.Clear();
        return;
    }
    const auto q = AbreConsulta(QString::fromUtf8(kSqlRegiaoDoUsuario), {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao.Value()}});
    // A region that is not the user's brings no message: focus goes back to the field and the name
    // is cleared, while the typed code stays in the record.
    if (q->IsEmpty()) {
        foca(C::Regiao);
        nome.Clear();
        return;
    }
    nome.setValue(q->FieldByName(QStringLiteral("NOME")).Value());
}

// Turns the typed entity code into the agent's own code and trade name, then takes the order form
// from the agent. Later searches and checks bind CODIGO_REPRESENTANTE, so they depend on this
// having run.
void PesquisasPedidoDevolucao::saiRepresentante()
{
    const QVariant typed = m_pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")).Value();
    // Nothing is looked up for an empty or zero code, for a record RegistroAlterado reports as
    // unchanged, or while m_campos.sair is set.
    if (vazioOuZero(typed) || !RegistroAlterado(&m_pedido) || m_campos.sair)
        return;
    Field& codigo = m_pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    Field& fantasia = m_pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));
    if (m_campos.vFiltro_digitacao_pedido == QLatin1String("E")) {
        QString sql = QString::fromUtf8(kSqlAgenteDaEquipe);
        QVariantMap p{{QStringLiteral("codigo_entidade_representante"), typed}};
        const QString equipe = m_pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).AsString();
        // Same rule as in ConsultaDe: an empty team or \"0\" adds no condition, and the agent may
        // then belong to any of the user's teams.
        if (!equipe.isEmpty() && equipe != QLatin1String("0")) {
            sql += QStringLiteral("\n AND eqp.codigo_equipe_venda    = :codigo_equipe_venda");
            p.insert(QStringLiteral("codigo_equipe_venda"), equipe);
        }
        const auto q = AbreConsulta(sql, p);
        if (q->IsEmpty()) {
            MessageDlg(QStringLiteral("Este representante não existe ou não está relacionado\r"
                                      "com a Equipe de Venda informada !"),
                       DialogKind::Warning, {DialogButton::Ok});
            // vRepresentanteDigitando holds back just the change of focus; the message and the
            // Abort happen either way.
            if (!m_campos.vRepresentanteDigitando)
                foca(C::Representante);
            Abort();
        }
        // An agent in several of the user's teams can give several rows, but they carry the same
        // agent data, so reading the first is enough.
        codigo.setValue(q->FieldByName(QStringLiteral("codigo_representante")).Value());
        fantasia.setValue(q->FieldByName(QStringLiteral("nome_fantasia")).Value());
    } else if (m_campos.vFiltro_digitacao_pedido == QLatin1String("R")) {
        // By region the code is resolved in two steps: entity code to ID_ENTIDADE, then
        // ID_ENTIDADE to CODIGO_REPRESENTANTE. For example, a typed 310 might lead to ID 88 and
        // from there to agent 12; 310 itself is never used as an agent code.
        const auto entidade = AbreConsulta(QString::fromUtf8(kSqlEntidade), {{QStringLiteral("CODIGO_ENTIDADE"), typed}});
        const QVariant id = entidade->IsEmpty() ? QVariant() : entidade->FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
        codigo.setValue(BuscaValor(QStringLiteral("KORVA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                   QStringLiteral("ID_ENTIDADE"), QString(), id));
        fantasia.setValue(BuscaValor(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                     QStringLiteral("ID_ENTIDADE"), QString(), id));
    }
    // Runs for either setting and has to come after the branches, because it looks up VENDA_PADRAO
    // with the agent code they have just written.
    m_pedido.FieldByName(QStringLiteral("FORMA_PEDIDO"))
        .setAsString(BuscaValor(QStringLiteral("KORVA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                QStringLiteral("CODIGO_REPRESENTANTE"), QString(), codigo.Value())
                         .toString());
    if (VisualizaDescontos)
        VisualizaDescontos();
}

// The checks bind the client code looked up from the typed entity and the header's agent code:
// an entity code is no client or agent code.
void PesquisasPedidoDevolucao::saiCliente()
{
    const QVariant typed = m_pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")).Value();
    if (typed.isNull() || !RegistroAlterado(&m_pedido) || m_campos.sair)
        return;
    // The hook runs before the checks, and its result is nonzero when sections fix the price
    // table. Without a hook 0 is assumed, so the client's own table may be suggested below.
    const int temSecao = ReabreCliente ? ReabreCliente(typed) : 0;
    const auto entidade = AbreConsulta(QString::fromUtf8(kSqlEntidade), {{QStringLiteral("CODIGO_ENTIDADE"), typed}});
    const QVariant id = entidade->IsEmpty() ? QVariant() : entidade->FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
    const QVariant cliente = BuscaValor(QStringLiteral("KORVA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                        QStringLiteral("ID_ENTIDADE"), QString(), id);
    // Read from the header as saiRepresentante left it, so the agent must be settled before the
    // client.
    const QVariant agente = m_pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value();

    // The day comes from the server, so the workstation's clock has no influence. An existing
    // order is no refusal: the user is asked, and just No stops the entry.
    if (!AbreConsulta(QString::fromUtf8(kSqlMesmoDia), {{QStringLiteral("CODIGO_CLIENTE"), cliente},
                                               {QStringLiteral("HOJE"), DataHoraServidor().date()}})
             ->IsEmpty()
        && MessageDlg(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
                      DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
               == DialogButton::No)
        Abort();
    const auto bloqueio = AbreConsulta(QString::fromUtf8(kSqlBloqueio), {{QStringLiteral("CLIENTE"), cliente}});
    // TIPO is \"B\" in the latest history row when the client is blocked; a client with no history
    // passes.
    if (!bloqueio->IsEmpty() && bloqueio->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), DialogKind::Error);
    if (AbreConsulta(QString::fromUtf8(kSqlClienteRepresentante), {{QStringLiteral("CLIENTE"), cliente},
                                                          {QStringLiteral("REPRESENTANTE"), agente}})
            ->IsEmpty())
        recusa(QStringLiteral("Esse Cliente não é desse Representante!"), DialogKind::Error);

    // The client's code and name are written just after the question and both refusals are passed,
    // so an Abort above leaves the header's earlier CODIGO_CLIENTE as it was.
    m_pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    m_pedido.FieldByName(QStringLiteral("NOME_FANTASIA_CLIENTE"))
        .setValue(BuscaValor(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"), QStringLiteral("ID_ENTIDADE"),
                             QString(), id));
    if (VisualizaDescontos)
        VisualizaDescontos();
    // The hooks come after the client code is stored, so they can read the new client from the
    // header.
    if (ReabreCredito)
        ReabreCredito();

    // Defaults from the client: its price table (unless sections fix it), and the payment condition
    // and species when the client offers exactly one.
    Field& numeroTabela = m_pedido.FieldByName(QStringLiteral("NUMERO_TABELA"));
    // A table already in the order is kept, and with sections the table comes from saiSecao
    // instead. In both cases the hook that enables the table field is not called.
    if (temSecao == 0 && numeroTabela.IsNull()) {
        const auto tabela = AbreConsulta(QString::fromUtf8(kSqlTabelaCliente), {{QStringLiteral("CLIENTE"), cliente}});
        if (!tabela->IsEmpty()) {
            numeroTabela.setValue(tabela->FieldByName(QStringLiteral("Numero_Tabela")).Value());
            // The description is read again by number and the order's company, so it is the text
            // of that company's table; with no match it is set to null.
            const auto descricao = AbreConsulta(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.TABELA_PRECO "
                                                       "WHERE NUMERO_TABELA = :NUMERO_TABELA AND (CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
                                        {{QStringLiteral("NUMERO_TABELA"), numeroTabela.Value()},
                                         {QStringLiteral("CODIGO_EMPRESA"), m_pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
            m_pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
                .setValue(descricao->IsEmpty() ? QVariant() : descricao->FieldByName(QStringLiteral("DESCRICAO")).Value());
            // A table taken from the client locks the field against changes; when the client has
            // none, the branch below opens it for typing.
            if (HabilitaTabelaPreco)
                HabilitaTabelaPreco(false);
        } else if (HabilitaTabelaPreco) {
            HabilitaTabelaPreco(true);
        }
    }
    if (m_pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).IsNull()) {
        const auto condicoes = AbreConsulta(QString::fromUtf8(kSqlCondicaoCliente), {{QStringLiteral("CLIENTE"), cliente}});
        // A single allowed condition leaves nothing to choose, so it is filled in. With two or
        // more, or none, the field stays empty for the user to decide.
        if (condicoes->RecordCount() == 1) {
            m_pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))
                .setValue(condicoes->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value());
            m_pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
                .setValue(condicoes->FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    }
    if (m_pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).IsNull()) {
        const QString especies = QString::fromUtf8(kSqlEspecieCliente);
        // Remembers whether the client has species of its own. ConsultaDe and saiEspecie then use
        // the client's species for 1 and the agent's for 0. The flag is renewed just when the
        // order has no species yet.
        m_campos.especie_pagamento_cliente =
            AbreConsulta(especies.arg(QString()), {{QStringLiteral("CLIENTE"), cliente}})->IsEmpty() ? 0 : 1;
        if (m_campos.especie_pagamento_cliente == 1) {
            const auto padrao = AbreConsulta(especies.arg(QStringLiteral("   AND EC.PADRAO = 1")), {{QStringLiteral("CLIENTE"), cliente}});
            // What counts is the number of species marked PADRAO = 1, not how many the client has:
            // of three with one marked, that one is filled in; with none or two marked, the field
            // stays empty.
            if (padrao->RecordCount() == 1) {
                m_pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                    .setValue(padrao->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
                m_pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
                    .setValue(padrao->FieldByName(QStringLiteral("DESCRICAO")).Value());
            }
        }
    }
    // Comes last, so the hook can choose the next field knowing which defaults were filled in.
    if (FocaAposCliente)
        FocaAposCliente();
}

void PesquisasPedidoDevolucao::saiEquipeVenda()
{
    Field& equipe = m_pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    if (equipe.IsNull() || !RegistroAlterado(&m_pedido))
        return;
    const auto q = AbreConsulta(QString::fromUtf8(kSqlEquipeDoUsuario), {{QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe.AsString()}});
    // A team that is unknown or not the user's sets description and ID to null without a message,
    // so neither keeps the value of an earlier team.
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA"))
        .setValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO")).Value());
    m_pedido.FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))
        .setValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
}

// A section brings its own price table, which replaces the one in the order. It needs
// CODIGO_CLIENTE in the header, because the table depends on the pair of client and section.
void PesquisasPedidoDevolucao::saiSecao()
{
    Field& secao = m_pedido.FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"));
    if (secao.IsNull() || !RegistroAlterado(&m_pedido))
        return;
    const auto q = AbreConsulta(QString::fromUtf8(kSqlSecao),
                        {{QStringLiteral("codigo_cliente"), m_pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()},
                         {QStringLiteral("id_secao_comercial"), secao.Value()}});
    // Without a matching link the header keeps its present description and price table.
    if (q->IsEmpty())
        return;
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_SECAO_COMERCIAL")).setValue(q->FieldByName(QStringLiteral("descricao_secao")).Value());
    m_pedido.FieldByName(QStringLiteral("NUMERO_TABELA")).setValue(q->FieldByName(QStringLiteral("numero_tabela")).Value());
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO")).setValue(q->FieldByName(QStringLiteral("descricao_tabela")).Value());
}

// Accepts the category if it is linked to the agent, the client or either, following the same mode
// that builds the search list.
void PesquisasPedidoDevolucao::saiCategoria()
{
    const QVariant categoria = m_pedido.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).Value();
    if (vazioOuZero(categoria) || !RegistroAlterado(&m_pedido))
        return;
    const int modo = m_campos.vFiltroCategoriaVenda;
    // Same test as in ConsultaDe, needed here because a typed code arrives without a search; an
    // unknown mode would be checked as 3.
    if (modo < 0 || modo > 3)
        modoCategoriaInvalido(modo, m_pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    const QString agente = QString::fromUtf8(kCategoriaDoAgente);
    const QString cliente = QString::fromUtf8(kCategoriaDoCliente);
    // Both modes 2 and 3 accept a category linked to either side: the order of the halves matters
    // for the list, not for this test. UNION also merges equal rows, so a category linked to both
    // comes back once.
    const QString sql = modo == 0 ? agente
        : modo == 1               ? cliente
        : modo == 2               ? agente + QStringLiteral("  UNION ") + cliente
                                  : cliente + QStringLiteral("  UNION ") + agente;
    const auto q = AbreConsulta(sql, {{QStringLiteral("REPRESENTANTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value()},
                              {QStringLiteral("CLIENTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()},
                              {QStringLiteral("PEDIDO"), categoria}});
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"), DialogKind::Warning,
                   {DialogButton::Ok});
        // Focus is moved before Abort, since nothing after Abort runs.
        foca(C::Categoria);
        Abort();
    }
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA")).setValue(q->FieldByName(QStringLiteral("DESCRICAO")).Value());
}

// The table must be linked to the agent; the description is fetched just after that check has
// passed.
void PesquisasPedidoDevolucao::saiTabelaPreco()
{
    const QVariant numero = m_pedido.FieldByName(QStringLiteral("NUMERO_TABELA")).Value();
    if (vazioOuZero(numero) || !RegistroAlterado(&m_pedido))
        return;
    const QVariant empresa = m_pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    QString sql = QString::fromUtf8(kSqlTabelaDoAgente);
    // The company takes part in the check just when tables are kept per company, but the
    // description below is looked up by company in either case.
    if (m_campos.tabela_preco_descentralizada == 1)
        sql += QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    if (AbreConsulta(sql, {{QStringLiteral("NUMERO_TABELA"), numero},
                   {QStringLiteral("REPRESENTANTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value()},
                   {QStringLiteral("CODIGO_EMPRESA"), empresa}})
            ->IsEmpty())
        recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), DialogKind::Error);
    const auto descricao = AbreConsulta(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.TABELA_PRECO "
                                               "WHERE NUMERO_TABELA = :NUMERO_TABELA AND (CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
                                {{QStringLiteral("NUMERO_TABELA"), numero}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // A table accepted for the agent but absent from the order's company gets a null description,
    // not the text of an earlier table.
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        .setValue(descricao->IsEmpty() ? QVariant() : descricao->FieldByName(QStringLiteral("DESCRICAO")).Value());
}

// Unlike most of the other exits, this one does not ask RegistroAlterado, so a filled-in condition
// is checked again each time the field is left, even on an unchanged record. That also tests it
// against the client now in the header.
void PesquisasPedidoDevolucao::saiCondicao()
{
    const QVariant condicao = m_pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value();
    if (vazioOuZero(condicao))
        return;
    if (AbreConsulta(QString::fromUtf8(kSqlCondicaoDoCliente),
             {{QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), condicao.toString()},
              {QStringLiteral("CODIGO_CLIENTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()}})
            ->IsEmpty())
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), DialogKind::Error);
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
        .setValue(BuscaValor(QStringLiteral("KORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), condicao));
}

void PesquisasPedidoDevolucao::saiEspecie()
{
    const QVariant especie = m_pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    if (vazioOuZero(especie) || !RegistroAlterado(&m_pedido))
        return;
    // The flag left by saiCliente picks the link table, the same choice as in the search: a
    // species offered from the client's list is checked against the client, and otherwise against
    // the agent.
    if (m_campos.especie_pagamento_cliente == 1) {
        if (AbreConsulta(QString::fromUtf8(kSqlEspecieDoCliente),
                 {{QStringLiteral("ID_ESPECIE_COBRANCA"), especie},
                  {QStringLiteral("CLIENTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()}})
                ->IsEmpty())
            recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), DialogKind::Error);
    } else if (AbreConsulta(QString::fromUtf8(kSqlEspecieDoAgente),
                    {{QStringLiteral("ID_ESPECIE_COBRANCA"), especie},
                     {QStringLiteral("REPRESENTANTE"), m_pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value()}})
                   ->IsEmpty()) {
        recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), DialogKind::Error);
    }
    // Reached just when the species was accepted, as both refusals leave through Abort.
    m_pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
        .setValue(BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
}
