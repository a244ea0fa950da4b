// The field rules of the receivable-title detail window: the searches of the header and "Documento"
// fields, the names and checks run when a field is left (entities, ledger account, bank and its
// default account, currency, value, collection species, origin), the two lock sets of the title and
// the discount-date rule. Every rule writes into the register's current title row.
#include "payables/PesquisaSql.h"
#include "platform/ui/TeclaF3.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AoEntrar.h"
#include "platform/ui/CustomEdit.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <cmath>

using ControlesTituloReceber::s;

namespace {

// The join to V_ENTIDADE keeps out clients whose entity that view does not return. The code is the
// second column here, so callers ask the search for result column 2. The same statement serves the
// client and the cedent.
constexpr auto kSqlClientes = R"(SELECT /*PRG #4050*/ C.RAZAO_SOCIAL "Razão Social", C.CODIGO_CLIENTE "Código", C.CGC "CGC"
  FROM KORVA_FIN.CLIENTE C, KORVA_VEN.V_ENTIDADE V
 WHERE V.ID_ENTIDADE = C.ID_ENTIDADE
   AND UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch
 ORDER BY C.RAZAO_SOCIAL)";
// Revenue and non-operating commitments open to finance (%1: under the unified chart, only those whose
// ledger account of the title's company, or of the company it is a branch of, is of the last level).
constexpr auto kSqlEmpenhos = R"(SELECT /*PRG #4050*/ E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código"
  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G
 WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
   AND G.TIPO IN ('R', 'I')
   AND E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND UPPER(E.DESCRICAO) LIKE :WordSearch
%1 ORDER BY E.CODIGO_EMPENHO)";
// Goes in at %1 of kSqlEmpenhos and closes with a line break, so ORDER BY still starts a line of
// its own. CODIGO_EMPRESA appears twice but is bound once by name. Without the unified chart an
// empty text takes its place, and the parameter must then be left out.
constexpr auto kSqlEmpenhosDoPlanoUnificado = R"(   AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C
                WHERE C.CONTA = E.CODIGO_EMPENHO
                  AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
                       OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
                  AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)
)";
// Agents (%1: only those of the title's client, when the configuration asks for it).
constexpr auto kSqlRepresentantes = R"(SELECT /*PRG #4050*/ R.RAZAO_SOCIAL "Razão Social", R.CODIGO_REPRESENTANTE "Código"
  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.V_ENTIDADE V
 WHERE V.ID_ENTIDADE = R.ID_ENTIDADE
   AND UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch
%1 ORDER BY R.RAZAO_SOCIAL)";
// Goes in at %1 of kSqlRepresentantes. A title that has no client yet compares with null, which no
// row satisfies, so the filtered search then lists no agent.
constexpr auto kSqlRepresentantesDoCliente = R"(   AND EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR
                WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
                  AND CR.CODIGO_CLIENTE = :CODIGO_CLIENTE)
)";
constexpr auto kSqlBancos = R"(SELECT /*PRG #4050*/ B.NOME "Nome", B.CODIGO_BANCO "Código"
  FROM KORVA_FIN.BANCO B
 WHERE UPPER(B.NOME) LIKE :WordSearch
 ORDER BY B.NOME)";
// The list holds just the companies for which PERMISSAO_EMPRESA returns 1.
constexpr auto kSqlEmpresas = R"(SELECT /*PRG #4050*/ E.RAZAO_SOCIAL "Empresa", E.CODIGO_EMPRESA "Código"
  FROM KORVA_FIS.EMPRESA E
 WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch
   AND KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.RAZAO_SOCIAL)";
// This statement has no :WordSearch, and neither has kSqlIndices below. Their searches therefore
// pass false for palavras, and adding the placeholder to either means changing that argument too.
constexpr auto kSqlEspecies = R"(SELECT /*PRG #4050*/ E.DESCRICAO "Descrição", E.CODIGO_ESPECIE "Código"
  FROM KORVA_FIN.ESPECIE_TITULO E
 ORDER BY E.DESCRICAO)";
constexpr auto kSqlIndices = R"(SELECT /*PRG #4050*/ I.DESCRICAO "Descricao", I.CODIGO_INDICE "Código"
  FROM KORVA_FIN.INDICE I
 ORDER BY I.DESCRICAO)";
// The code comes first here, unlike in the other searches, so the click handler asks for result
// column 1. Swapping the columns without changing that argument would write a description into a
// numeric key.
constexpr auto kSqlEspeciesCobranca = R"(SELECT /*PRG #4050*/ E.ID_ESPECIE_COBRANCA "Código", E.DESCRICAO "Descrição"
  FROM KORVA_FIN.ESPECIE_COBRANCA E
 WHERE UPPER(E.DESCRICAO) LIKE :WordSearch
 ORDER BY E.DESCRICAO)";

// The commitment and, under the unified chart, its ledger account in the title's company or in the
// company it is a branch of: no row when there is no such account.
constexpr auto kSqlContaDoEmpenho = R"(SELECT /*PRG #4050*/ KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHO,
       E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO
  FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C
 WHERE C.CONTA = E.CODIGO_EMPENHO
   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
 ORDER BY C.CODIGO_CONTA_CONTABIL)";
// Used without the unified chart: the commitment stands alone, with no ledger account and no
// company parameter.
constexpr auto kSqlEmpenho = R"(SELECT /*PRG #4050*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO
  FROM KORVA_GER.EMPENHO E
 WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO)";
// The bank's default account (%1: limited to the title's company and the company it is a branch of).
constexpr auto kSqlContaPadrao = R"(SELECT /*PRG #4050*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA
  FROM KORVA_FIN.BANCO B, KORVA_FIN.CONTA_CORRENTE C
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
   AND B.CODIGO_BANCO = :CODIGO_BANCO
%1)";
// Goes in at %1 of kSqlContaPadrao when accounts are kept by company. It brings the
// :CODIGO_EMPRESA parameter with it, so text and parameter depend on the same condition in
// DBEdit27Exit.
constexpr auto kSqlContaPadraoDaEmpresa = R"(   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
)";
// Returns one ready text, the day followed by the rate with five decimals: a rate of 5.2 ends as
// 5.20000 after "R$", with the decimal sign of the database session. It is for display;
// calculations use kSqlCotacaoIndice.
constexpr auto kSqlCotacaoDia = "SELECT /*PRG #4050*/ trunc(sysdate) || ' - R$ ' || "
                                "TO_CHAR(korva_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9999D00000') Cotacao_Dia "
                                "From dual";
constexpr auto kSqlCotacaoIndice = "SELECT KORVA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL";
// Works on the stored title, so changes still pending in the window do not count. An open amount
// of 1,000.00 and an index of 5.20 on the due date give 5,200.00.
constexpr auto kSqlLucroPerda = R"(SELECT /*PRG #4050*/ KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)
       * KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE_LUCRO_PERDA, T.DATA_VENCIMENTO) VALOR_LUCRO_PERDA
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)";
// TIPO decides whether the species dictates bank, daily interest and fine. DBEdit8Exit reads the
// other three columns just when TIPO is "CO".
constexpr auto kSqlEspecieCobranca = R"(SELECT /*PRG #4050*/ E.TIPO, E.CODIGO_BANCO, E.PERCENTUAL_MORA_DIARIA, E.MULTA
  FROM KORVA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)";

const char* const kCamposBordero[] = {"TAXA",          "CUSTO_REGISTRO", "VALOR_TAXA_BANCO",
                                      "VALOR_BRUTO",   "VALOR_JUROS",    "VALOR_TARIFA",
                                      "RECOMPRA",      "OUTRAS_TAXAS",   "VALOR_LIQUIDO"};

// Origin items of the title: "Diversos", "Previsões", "Faturamento".
constexpr int kDiversos = 0;
constexpr int kPrevisoes = 1;
constexpr int kFaturamento = 2;

// Enabled and white, or disabled and grey.
void habilita(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    DefineCorFundo(w, habilitado ? kWindowColor : kMenuColor);
}

// A configuration text upper-cased; a value that cannot be read counts as empty.
QString configuracao(const char* coluna)
{
    try {
        return ValorConfig(QLatin1String(coluna)).toString().toUpper();
    } catch (const SilentAbort&) {
        // An abort must still reach the caller. Taken for a failed read, it would become an empty
        // setting and the rule that was being stopped would carry on.
        throw;
    } catch (const std::exception&) {
        // An empty text is not METODO_C, so after a failed read DBEdit4Exit stores the daily
        // interest as an amount on the value and the fine exactly as the species gives it.
        return {};
    }
}

// The shared search over a statement written here; the chosen row's column resultado, null when
// cancelled.
QVariant pesquisa(QWidget* dono, const QString& sql, int resultado, bool palavras, const QVariantMap& parametros = {})
{
    // resultado counts columns from 1, as the statements above and the numbers passed with them
    // show.
    return PesquisaSql(dono, sql, resultado, palavras, parametros);
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::ligaCampos()
{
    using D = TF_Titulo_Receber_Novo_Detalhe;
    // One row for each field: its edit, its search button, the method the button runs and the
    // method run when the edit is left. A null button gives neither click nor F3, and a null exit
    // connects nothing. DBEdit30 has no exit here, yet b_empresaClick still runs DBEdit30Exit
    // after a choice.
    const struct
    {
        QWidget* edit;
        SpeedButton* botao;
        void (D::*clique)();
        void (D::*saida)();
    } campos[] = {
        {DBEdit2, b_cliente, &D::b_clienteClick, &D::DBEdit2Exit},
        {edtCedente, btnCedente, &D::btnCedenteClick, &D::edtCedenteExit},
        {DBEdit3, b_empenho, &D::b_empenhoClick, &D::DBEdit3Exit},
        {DBEdit16, b_representante, &D::b_representanteClick, &D::DBEdit16Exit},
        {DBEdit27, b_banco, &D::b_bancoClick, &D::DBEdit27Exit},
        {DBEdit30, b_empresa, &D::b_empresaClick, nullptr},
        {DBEdit12, B_Especie, &D::B_EspecieClick, &D::DBEdit12Exit},
        {DBEdit13, b_indice, &D::b_indiceClick, &D::DBEdit13Exit},
        {DBEdit8, b_Especie_Cobranca, &D::b_Especie_CobrancaClick, &D::DBEdit8Exit},
        {DBEdit7, nullptr, nullptr, &D::DBEdit7Exit},
        {DBEdit4, nullptr, nullptr, &D::DBEdit4Exit},
        {AdrockDBDateTimeEdit2, nullptr, nullptr, &D::AdrockDBDateTimeEdit2Exit},
    };
    for (const auto& c : campos) {
        if (c.botao) {
            connect(c.botao, &SpeedButton::clicked, this, guarded(this, c.clique));
            // F3 in the edit presses its search button while that button can be pressed.
            auto* f3 = TeclaF3(c.edit);
            // The button is captured by value because c refers to a local array that is gone once
            // this method returns. With the button as context object, the connection ends when the
            // button is destroyed.
            connect(f3, &QAction::triggered, c.botao, [b = c.botao] {
                if (b->isEnabled() && !b->isHidden())
                    b->Click();
            });
        }
        if (c.saida)
            // A focus lost while the window closes or goes away is no exit of the user's.
            LigaSaida(*this, c.edit, [this, saida = c.saida] {
                // The exits read and write the current title row, so besides a visible window they
                // need an open title query.
                if (isVisible() && MainTable && MainTable->Active())
                    (this->*saida)();
            });
    }
    // Entering the discount opens its date for editing, and leaving it closes the date again
    // through AjustaDataDesconto when there is no discount. The two handlers work as a pair.
    aoEntrar(DBEdit7, [this] {
        if (MainTable && MainTable->Active())
            DBEdit7Enter();
    });
    connect(AdrockDBRadioGroup1, &DBRadioGroup::itemClicked, this, guarded([this](int) {
                if (MainTable && MainTable->Active())
                    AdrockDBRadioGroup1Change();
            }));
}

// --- Searches -------------------------------------------------------------------------------

namespace {
// Writes the chosen value into the title (put into edit first) and runs the edit's exit.
template <class Saida>
void escolhe(TF_Titulo_Receber_Novo_Detalhe& d, Query& titulo, const char* campo, const QVariant& v, Saida saida)
{
    // A cancelled search ends here: the title is not put into edit and the exit does not run, so
    // the row stays exactly as it was.
    if (v.isNull())
        return;
    // Edit has to come before the exit as well as before the write. Most exits return at once when
    // the title is not being edited, and the chosen code would then stay without its name and
    // checks.
    if (titulo.State() != dsEdit && titulo.State() != dsInsert)
        titulo.Edit();
    // The exits take the code from the row and not from the edit's text, so the value must be in
    // the field before the exit is called.
    titulo.FieldByName(QLatin1String(campo)).setValue(v);
    (d.*saida)();
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick()
{
    // Focus goes to the edit before the search opens, so a field that held it is left first. After
    // a refusal the same edit gets the focus again.
    DBEdit2->setFocus();
    escolhe(*this, *MainTable, "CODIGO_CLIENTE", pesquisa(this, s(kSqlClientes), 2, true),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick()
{
    edtCedente->setFocus();
    // A cedent is itself a client, so the client statement is reused and just the target field and
    // the exit differ.
    escolhe(*this, *MainTable, "CODIGO_CEDENTE", pesquisa(this, s(kSqlClientes), 2, true),
            &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick()
{
    DBEdit3->setFocus();
    QVariantMap parametros;
    QString filtro;
    // The text and its parameter are added together. The company comes from the title row, so the
    // list follows the title's company.
    if (plano_contas_unificado == 1) {
        filtro = s(kSqlEmpenhosDoPlanoUnificado);
        parametros.insert(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA"));
    }
    escolhe(*this, *MainTable, "CODIGO_EMPENHO", pesquisa(this, s(kSqlEmpenhos).arg(filtro), 2, true, parametros),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick()
{
    DBEdit16->setFocus();
    QVariantMap parametros;
    QString filtro;
    // When this setting is 1 the agents offered depend on the client already on the title, which
    // should be filled in before the search is opened.
    if (ValorConfig(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1) {
        filtro = s(kSqlRepresentantesDoCliente);
        parametros.insert(QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE"));
    }
    escolhe(*this, *MainTable, "CODIGO_REPRESENTANTE",
            pesquisa(this, s(kSqlRepresentantes).arg(filtro), 2, true, parametros),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick()
{
    DBEdit27->setFocus();
    escolhe(*this, *MainTable, "CODIGO_BANCO", pesquisa(this, s(kSqlBancos), 2, true),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick()
{
    DBEdit30->setFocus();
    escolhe(*this, *MainTable, "CODIGO_EMPRESA", pesquisa(this, s(kSqlEmpresas), 2, true),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick()
{
    DBEdit12->setFocus();
    escolhe(*this, *MainTable, "CODIGO_ESPECIE", pesquisa(this, s(kSqlEspecies), 2, false),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick()
{
    // Setting focus has no effect on an edit that is disabled or not showing, so it is tried just
    // when the edit can take it. The search itself runs either way.
    if (DBEdit13->isEnabled() && DBEdit13->isVisible())
        DBEdit13->setFocus();
    escolhe(*this, *MainTable, "CODIGO_INDICE", pesquisa(this, s(kSqlIndices), 2, false),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick()
{
    DBEdit8->setFocus();
    const QVariant v = pesquisa(this, s(kSqlEspeciesCobranca), 1, true);
    // The null has to survive the conversion. Turned into a number, a cancelled search would
    // become 0, and escolhe would write species 0 instead of leaving the title alone.
    escolhe(*this, *MainTable, "ID_ESPECIE_COBRANCA", v.isNull() ? v : QVariant(v.toDouble()),
            &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
}

// --- Names and entity checks ----------------------------------------------------------------

namespace {
// Refuses a client, cedent or agent whose entity is inactive. A code without a row has no entity
// at all: refused the same way, never passed on as entity 0.
void confereEntidade(const QVariant& entidade, const char* mensagem, QWidget* edit)
{
    // Null and empty are tested before the conversion, since both would turn into entity 0.
    // EntidadeAtiva is asked just about an entity that was found.
    if (!entidade.isNull() && !entidade.toString().isEmpty() && EntidadeAtiva(entidade.toDouble()) != 0)
        return;
    // The order matters: message, focus, abort. Abort leaves by exception, so nothing after it
    // would run, and the calling exit stops too. For a client this means that neither the CGC
    // label nor the default cedent is touched after a refusal.
    MessageDlg(s(mensagem), DialogKind::Error, {DialogButton::Ok});
    edit->setFocus();
    Abort();
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit()
{
    // An empty cedent passes without a check, and a title that is just being browsed is neither
    // written to nor checked.
    if (campo("CODIGO_CEDENTE").toString().isEmpty() || MainTable->State() == dsBrowse)
        return;
    const QString clientes = QStringLiteral("KORVA_FIN.CLIENTE");
    const QString chave = QStringLiteral("codigo_cliente");
    const QVariant codigo = campo("CODIGO_CEDENTE");
    // The name is written before the entity is checked, so the user sees whom the code names while
    // the refusal is on the screen.
    escreve("RAZAO_SOCIAL_CEDENTE", BuscaValor(clientes, QStringLiteral("razao_social"), chave, {}, codigo));
    confereEntidade(BuscaValor(clientes, QStringLiteral("id_entidade"), chave, {}, codigo),
                    "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                    edtCedente);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit()
{
    if (campo("CODIGO_CLIENTE").toString().isEmpty() || MainTable->State() == dsBrowse)
        return;
    const QString clientes = QStringLiteral("KORVA_FIN.CLIENTE");
    const QString chave = QStringLiteral("codigo_cliente");
    const QVariant codigo = campo("CODIGO_CLIENTE");
    escreve("RAZAO_SOCIAL_CLIENTE", BuscaValor(clientes, QStringLiteral("razao_social"), chave, {}, codigo));
    confereEntidade(BuscaValor(clientes, QStringLiteral("id_entidade"), chave, {}, codigo),
                    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                    DBEdit2);
    // The CGC is shown in a label and is not written to the row. It changes only after the client
    // has passed the check.
    Label32->setText(BuscaValor(clientes, QStringLiteral("CGC"), chave, {}, codigo).toString());
    const QVariant cedente = campo("CODIGO_CEDENTE");
    // The client stands in as cedent while none is given, and 0 counts as none. Client 812 with an
    // empty cedent gives cedent 812, and edtCedenteExit then fills in its name. A cedent already
    // chosen is kept when the client changes.
    if (cedente.isNull() || cedente.toDouble() == 0) {
        escreve("CODIGO_CEDENTE", codigo);
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit()
{
    if (!editando())
        return;
    const QString agentes = QStringLiteral("KORVA_FIN.REPRESENTANTE");
    const QString chave = QStringLiteral("codigo_representante");
    const QVariant codigo = campo("CODIGO_REPRESENTANTE");
    const QVariant nome = BuscaValor(agentes, QStringLiteral("razao_social"), chave, {}, codigo);
    // The name is written even when nothing was found, so the name of the previous agent does not
    // stay beside a new or emptied code.
    escreve("RAZAO_SOCIAL_REPRESENTANTE", nome);
    // The agent may be left empty. Without a name there is no entity check, whereas a client code
    // without a row is refused.
    if (nome.toString().isEmpty())
        return;
    confereEntidade(BuscaValor(agentes, QStringLiteral("id_entidade"), chave, {}, codigo),
                    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                    DBEdit16);
}

// --- Ledger account or commitment -----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit()
{
    const QVariant codigo = campo("CODIGO_EMPENHO");
    if (!editando() || codigo.toString().isEmpty())
        return;
    escreve("DESCRICAO_EMPENHO", BuscaValor(QStringLiteral("KORVA_GER.EMPENHO"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_empenho"), {}, codigo));
    // This check comes before the rules below, and they still run after it returns.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo);
    const bool unificado = plano_contas_unificado != 0;
    Query q(&DataBase());
    // The unified statement joins the ledger account, so a commitment without an account in the
    // title's company or its parent gives no row. The plain statement gives no row just when the
    // commitment itself is missing.
    q.SQL.setText(s(unificado ? kSqlContaDoEmpenho : kSqlEmpenho));
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO")).setValue(codigo);
    // Only the unified statement has this parameter, so it is bound under the same condition that
    // chose the text.
    if (unificado)
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA"));
    q.Open();
    const auto valor = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    QString mensagem;
    if (unificado) {
        // The level is tested first, so an account with children gets that message even when it is
        // inactive too. POSSUI_FILHO 2 stops here; 0 with ATIVO 1 and TIPO_EMPENHO_FINANCEIRO 0
        // falls to the finance message. When both the company and its parent have the account, the
        // row with the lower CODIGO_CONTA_CONTABIL decides.
        if (!q.IsEmpty() && valor("POSSUI_FILHO") >= 1)
            mensagem = s("Não pode haver lançamentos para conta ") + codigo.toString() + s(" porque ela não é do Ultimo Nível");
        else if (q.IsEmpty() || valor("ATIVO") == 0)
            mensagem = s("Conta Contábil Desativada!!");
        else if (valor("TIPO_EMPENHO_FINANCEIRO") == 0)
            mensagem = s("Conta Contábil não ativada para Financeiro!!");
    } else if (q.IsEmpty() || valor("ATIVO") == 0) {
        // A missing commitment is refused with the same words as an inactive one.
        mensagem = s("Empenho Desativado!!");
    } else if (valor("TIPO_EMPENHO_FINANCEIRO") == 0) {
        mensagem = s("Empenho não ativado para Financeiro!!");
    }
    if (mensagem.isEmpty())
        return;
    MessageDlg(mensagem, DialogKind::Warning, {DialogButton::Ok});
    DBEdit3->setFocus();
    Abort();
}

// --- Discount -------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter()
{
    HabilitaEdicao(DBDateEdit4, true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit()
{
    // An emptied discount is stored as 0 and not as null. The title may still be in browse, so it
    // is put into edit before the write. AjustaDataDesconto then sees 0, clears the discount date
    // and locks it.
    if (campo("DESCONTO").toString().isEmpty()) {
        if (!editando())
            MainTable->Edit();
        escreve("DESCONTO", 0);
    }
    AjustaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto()
{
    const bool habilitado = DBEdit7->isEnabled();
    const QVariant desconto = campo("DESCONTO");
    // A discount of 50.00 in an enabled edit leaves here, with the date kept and its edit as
    // DBEdit7Enter left it. Null and 0 both count as no discount.
    if (habilitado && !desconto.isNull() && desconto.toDouble() != 0)
        return;
    // The date is removed just when the discount can be edited. On a locked discount the stored
    // date stays and only its edit is locked. Testing for a date first also avoids putting the
    // title into edit for nothing.
    if (habilitado && !campo("DATA_DESCONTO").isNull()) {
        if (!editando())
            MainTable->Edit();
        escreve("DATA_DESCONTO", QVariant());
    }
    HabilitaEdicao(DBDateEdit4, false);
}

// --- Bank -----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit()
{
    const QVariant banco = campo("CODIGO_BANCO");
    // Set ahead of the early return, so NewCodBanco follows the row even while browsing or when
    // the bank is emptied, where it becomes 0.
    NewCodBanco = banco.isNull() ? 0 : banco.toDouble();
    if (!editando() || banco.toString().isEmpty())
        return;
    escreve("NOME_BANCO", BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("Nome"),
                                     QStringLiteral("codigo_banco"), {}, banco));
    // The default account is proposed just when the bank differs from OldCodBanco. Leaving the
    // field with the same bank keeps an account the user picked by hand.
    if (ValorConfig(QStringLiteral("CONTA_CORRENTE_TITULO_RECEBER")).toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    const bool daEmpresa = nUtilizaEmpresaLocal == 1;
    Query q(&DataBase());
    q.SQL.setText(s(kSqlContaPadrao).arg(daEmpresa ? s(kSqlContaPadraoDaEmpresa) : QString()));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
    if (daEmpresa)
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA"));
    q.Open();
    // A bank without a default account, or whose account belongs to a company outside the limit,
    // leaves the title's account fields as they are.
    if (q.FieldByName(QStringLiteral("NUMERO_CONTA")).IsNull())
        return;
    escreve("SEQUENCIAL_CONTA_CORRENTE", q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
    escreve("NUMERO_CONTA", q.FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
}

// --- Names of the document fields -----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit()
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlLucroPerda));
    q.ParamByName(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA")).setValue(campo("CODIGO_INDICE_LUCRO_PERDA"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    q.Open();
    // A title not yet stored gives no row. Leaving here, before Edit, keeps the window from
    // entering edit without a value to write.
    if (q.IsEmpty())
        return;
    if (!editando())
        MainTable->Edit();
    escreve("VALOR_LUCRO_PERDA", q.FieldByName(QStringLiteral("VALOR_LUCRO_PERDA")).Value());
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit()
{
    if (!editando())
        return;
    escreve("DESCRICAO_ESPECIE_TITULO", BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("Descricao"),
                                                   QStringLiteral("Codigo_Especie"), {}, campo("CODIGO_ESPECIE")));
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBDateTimeEdit2Exit()
{
    // The due date follows the original one just on a new title or when gerou_parcela is 1. In
    // other cases a due date changed later is not overwritten by passing through this field.
    if (MainTable->State() != dsInsert && gerou_parcela != 1)
        return;
    if (!editando())
        MainTable->Edit();
    escreve("DATA_VENCIMENTO", campo("DATA_VENCIMENTO_ORIGINAL"));
    AdrockDBDateTimeEdit3->setEnabled(false);
    if (DBEdit13->isEnabled() && DBEdit13->isVisible())
        DBEdit13->setFocus();
}

// --- Currency and value ---------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit()
{
    const QVariant indice = campo("CODIGO_INDICE");
    const QVariant nacional = ValorConfig(QStringLiteral("MOEDA_NACIONAL"));
    // The codes are compared as text, so an empty currency also counts as different from the
    // national one and the symbol labels are shown for it.
    const bool estrangeira = indice.toString() != nacional.toString();
    // The symbol beside the amounts follows the currency chosen.
    const QString cifra = BuscaCifraMoeda(indice);
    for (QLabel* l : {DBTextMoeda1, DBTextMoeda2}) {
        l->setText(cifra);
        l->setVisible(estrangeira);
    }
    // Symbols and formats are refreshed while browsing too; the writes to the row and the day's
    // quotation need a title in edit.
    if (editando()) {
        escreve("DESCRICAO_INDICE", BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("Descricao"),
                                               QStringLiteral("codigo_indice"), {}, indice));
        // An empty currency would pass the text comparison, so the null test is what keeps the
        // quotation from being asked without a code.
        const bool cotacao = !indice.isNull() && estrangeira;
        if (cotacao) {
            Query q(&DataBase());
            q.SQL.setText(s(kSqlCotacaoDia));
            q.ParamByName(QStringLiteral("codigo_indice")).setValue(indice);
            q.Open();
            escreve("COTACAO_DIA", q.Fields(0).Value());
        }
        Label45->setVisible(cotacao);
        DBText28->setVisible(cotacao);
    }
    // The other amounts take whatever format VALOR has at this moment, so that format must be set
    // before this runs. Fields the query does not carry are skipped, and formatoValor, when
    // connected, hands the format on.
    const QString formato = MainTable->FieldByName(QStringLiteral("VALOR")).DisplayFormat;
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (Field* f = MainTable->FindField(QLatin1String(c)))
            f->DisplayFormat = formato;
    if (ligacoesCampos.formatoValor)
        ligacoesCampos.formatoValor(formato);
}

// The rate is taken for the server's date, without the time, so a wrong clock on the workstation
// does not change it. No row counts as rate 1 and leaves an amount unconverted.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceAtual(double indice)
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlCotacaoIndice));
    q.ParamByName(QStringLiteral("INDICE")).setValue(indice);
    q.ParamByName(QStringLiteral("DATA")).setValue(DataHoraServidor().date());
    q.Open();
    return q.IsEmpty() ? 1 : q.Fields(0).AsFloat();
}

// Works in three steps: the converted amounts on a new title, the currency panels in any state,
// then daily interest and fine for "Diversos" titles in edit. The last step uses mora and multa as
// DBEdit8Exit left them, so the stored amounts follow each change of the value.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit()
{
    const double valor = campo("VALOR").toDouble();
    const QVariant indice = campo("CODIGO_INDICE");
    if (MainTable->State() == dsInsert) {
        Query* cotacao = ligacoesCampos.abreCotacao ? ligacoesCampos.abreCotacao() : nullptr;
        const double taxa = CotacaoIndiceAtual(indice.toDouble());
        // A value of 1,000.00 at a rate of 5.20 writes 5,200.00 to VALOR_ABERTO and 1,000.00 to
        // VALOR_TOTAL_CONVERTIDO. Currency code 1 leaves both untouched. The two writes after this
        // block happen for every currency.
        if (indice.toDouble() != 1) {
            escreve("VALOR_ABERTO", valor * taxa);
            escreve("VALOR_TOTAL_CONVERTIDO", valor);
        }
        escreve("VALOR_CONVERTIDO", valor * taxa);
        escreve("VALOR_ATUALIZADO", valor * taxa);
        // The quotation query comes from an optional callback, so it may be absent or closed; its
        // two fields are then left alone.
        if (cotacao && cotacao->Active()) {
            escreve("VALOR_CAMBIO", cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value());
            escreve("COTACAO_HOJE", cotacao->FieldByName(QStringLiteral("COTACAO_HOJE")).Value());
        }
    }
    if (ligacoesCampos.mostraPaineisMoeda) {
        const bool estrangeira = indice.toString() != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString();
        const QString cifra = estrangeira ? BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("CIFRA"),
                                                       QStringLiteral("CODIGO_INDICE"), {}, indice)
                                                .toString()
                                          : QString();
        ligacoesCampos.mostraPaineisMoeda(estrangeira, cifra);
    }
    if (!editando() || AdrockDBRadioGroup1->ItemIndex() != kDiversos)
        return;
    // A registered collection species gives the percentages; the configuration says whether the
    // daily interest and the fine are stored as the percentage or as the amount on the value.
    if (mora != 0) {
        // With METODO_C a rate of 0.2 is stored as 0.2. Otherwise a value of 1,000.00 gives 1,000
        // x 0.2 / 100 = 2.00. The edit is locked afterwards because the figure comes from the
        // species.
        escreve("MORA_DIARIA", configuracao("CALCULO_MORA") == QLatin1String("METODO_C") ? mora : valor * mora / 100);
        habilita(DBEdit6, false);
    } else {
        habilita(DBEdit6, true);
    }
    if (multa != 0) {
        // METODO_C works the other way round here: a fine of 2 on 1,000.00 is stored as 1,000 x 2
        // / 100 = 20.00, and without it as 2. The two settings must not be merged into one test.
        escreve("MULTA", configuracao("CALCULO_MULTA") == QLatin1String("METODO_C") ? valor * multa / 100 : multa);
        habilita(DBEdit5, false);
    } else {
        habilita(DBEdit5, true);
    }
}

// --- Collection species and origin ----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit()
{
    if (!editando())
        return;
    const QVariant especie = campo("ID_ESPECIE_COBRANCA");
    escreve("DESCRICAO_ESPECIE_COBRANCA",
            especie.toString().isEmpty()
                ? QVariant(s("< Todos >"))
                : BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("Descricao"),
                             QStringLiteral("id_especie_cobranca"), {}, especie));
    // Other origins take nothing from the species, so bank, interest and fine are open to the
    // user. mora and multa keep their old figures, which DBEdit4Exit ignores for these origins.
    if (AdrockDBRadioGroup1->ItemIndex() != kDiversos) {
        habilita(DBEdit27, true);
        b_banco->setEnabled(true);
        habilita(DBEdit6, true);
        habilita(DBEdit5, true);
    } else {
        Query q(&DataBase());
        q.SQL.setText(s(kSqlEspecieCobranca));
        q.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(especie);
        q.Open();
        // Runs before the bank's exit below, which may write the bank's default account. In the
        // reverse order it would act on the account just proposed.
        LimpaContaCorrente();
        // An empty species finds no row and its TIPO is then empty, so it takes this branch too.
        // Setting mora and multa to 0 makes DBEdit4Exit leave both fields to the user.
        if (q.FieldByName(QStringLiteral("TIPO")).AsString() != QLatin1String("CO")) {
            habilita(DBEdit27, true);
            b_banco->setEnabled(true);
            mora = 0;
            multa = 0;
            habilita(DBEdit6, true);
            habilita(DBEdit5, true);
        } else {
            // Registered collection: the species names the bank that registers it.
            escreve("CODIGO_BANCO", q.FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
            // Writing the field from code does not leave the edit, so the exit is called by hand
            // to fill in the bank's name and default account. It comes before DBEdit27Enter
            // because it compares the new bank with OldCodBanco.
            DBEdit27Exit();
            DBEdit27Enter();
            habilita(DBEdit27, false);
            b_banco->setEnabled(false);
            // Just the figures are kept here. The amounts are worked out and the two edits locked
            // when DBEdit4Exit runs with the value.
            mora = q.FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
            multa = q.FieldByName(QStringLiteral("MULTA")).AsFloat();
        }
    }
    if (ligacoesCampos.PageControl1Change)
        ligacoesCampos.PageControl1Change();
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBRadioGroup1Change()
{
    if (ligacoesCampos.ConfiguraAprovacao)
        ligacoesCampos.ConfiguraAprovacao();
    const int origem = AdrockDBRadioGroup1->ItemIndex();
    // Starts from an open state, so locks left by the previous origin do not carry over; the
    // branches below then adjust it.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit3, b_empenho})
        w->setEnabled(true);
    habilita(DBEdit27, true);
    b_banco->setVisible(true);
    const bool documentoOrigem = origem == kFaturamento;
    Label40->setVisible(documentoOrigem);
    DBText26->setVisible(documentoOrigem);
    if (origem == kPrevisoes) {
        // A forecast names no client: the code typed goes as the edit's text goes.
        DBEdit2->clear();
        // Clearing the edit changes just the text on the screen. The row is emptied separately,
        // and only while the title can be written.
        if (editando())
            escreve("CODIGO_CLIENTE", QVariant());
    }
    // Forecasts and billing open the issuer fields whatever the configuration says. The other
    // branch serves "Diversos" and also a group with no item selected, and follows
    // UTILIZA_EMITENTE_TITULO.
    if (origem == kPrevisoes || origem == kFaturamento) {
        habilita(DBEdit14, true);
        b_emitente->setEnabled(true);
    } else {
        DefineCorFundo(DBEdit2, kWindowColor);
        DefineCorFundo(DBEdit3, kWindowColor);
        const bool emitente = ValorConfig(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
        habilita(DBEdit14, emitente);
        b_emitente->setEnabled(emitente);
    }
    // The account goes with the bank. isEnabled also counts disabled parents, so the account edit,
    // its colour and its button follow the bank edit's effective state and not just the call made
    // above.
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    DefineCorFundo(DBEdit17, DBEdit27->isEnabled() ? kWindowColor : kMenuColor);
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
}

// --- Lock sets ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool editavel)
{
    // The callback is optional, and without it the title does not count as a supplier advance.
    const bool adiantamento = ligacoesCampos.adiantamentoFornecedor && ligacoesCampos.adiantamentoFornecedor();
    if (editavel) {
        for (QWidget* b : std::initializer_list<QWidget*>{b_banco, b_Especie_Cobranca, b_empresa, B_Especie,
                                                          b_representante, b_empenho, b_indice, b_objeto_custo})
            b->setEnabled(true);
        // On an advance the client stays closed even in the editable set, and so does its search
        // button. The white background is set afterwards, so the field does not look locked.
        HabilitaEdicao(DBEdit2, !adiantamento);
        DefineCorFundo(DBEdit2, kWindowColor);
        b_cliente->setEnabled(!adiantamento);
        for (QWidget* e : std::initializer_list<QWidget*>{
                 DBEdit8, DBEdit27, DBEdit5, DBEdit6, DBEdit7, DBEdit9, DBEdit30, DBEdit12, DBEdit1, DBEdit16, DBEdit3,
                 DBEdit15, DBEdit4, DBEdit13, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3}) {
            e->setEnabled(true);
            HabilitaEdicao(e, true);
        }
        return;
    }
    // The locked set is not the mirror of the editable one. DBEdit5, DBEdit7, DBEdit9, DBEdit12
    // and the buttons of bank and both species are not touched and keep the state they had.
    for (QWidget* e : std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit4,
                                                      AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2,
                                                      AdrockDBDateTimeEdit3})
        HabilitaEdicao(e, false);
    // The bank remains open even on a locked title.
    HabilitaEdicao(DBEdit27, true);
    habilita(DBEdit13, false);
    for (QWidget* b : std::initializer_list<QWidget*>{b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo})
        b->setEnabled(false);
    // A company without a collection species of its own keeps the interest and species the title has.
    if (numero(Q_Parametros, "CODIGO_ESPECIE_COBRANCA") == 0)
        for (QWidget* e : std::initializer_list<QWidget*>{DBEdit6, DBEdit8})
            HabilitaEdicao(e, false);
    // Where titles are replicated between databases, the company of a title never changes here.
    const bool replicado = ValorConfig(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1;
    // The edit and its search button must agree, or the company could still be changed through the
    // search.
    HabilitaEdicao(DBEdit30, !replicado);
    b_empresa->setEnabled(!replicado);
}

// Goes through the descendants at every depth, but not owner itself. It can only lock: nothing is
// enabled again here, so reopening needs another call such as HabilitaCamposTitulo.
void TF_Titulo_Receber_Novo_Detalhe::BloqueiaComponentes(QWidget* owner)
{
    for (QWidget* w : owner->findChildren<QWidget*>()) {
        auto* linha = qobject_cast<QLineEdit*>(w);
        // A combo box's own line edit goes with the combo box.
        const bool editorDeCombo = linha && qobject_cast<QComboBox*>(w->parentWidget());
        // A DBEdit is taken in any case. A plain line edit is taken unless it is a CustomEdit or
        // sits inside a combo box.
        const bool edit = qobject_cast<DBEdit*>(w)
                          || (linha && !qobject_cast<CustomEdit*>(w) && !editorDeCombo);
        // Comparing the meta-object matches a plain QComboBox and none of its subclasses, which a
        // cast would also accept. DBComboBox is therefore named on its own.
        const bool outro = qobject_cast<DBCheckBox*>(w) || qobject_cast<SpeedButton*>(w)
                           || qobject_cast<DBComboBox*>(w)
                           || (w->metaObject() == &QComboBox::staticMetaObject);
        if (edit || qobject_cast<DBMemo*>(w)) {
            w->setEnabled(false);
            DefineCorFundo(w, kMenuColor);
        } else if (outro) {
            w->setEnabled(false);
        }
    }
}

// Prepares the bordero once it is open: formats its amounts, then derives the bank or factoring
// choice from the codes the row carries. The buttons are passed in, so the caller decides which
// pair is set.
void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen(DataSet& bordero, QAbstractButton* cxRB_Banco,
                                                        QAbstractButton* cxRB_Factoring)
{
    for (const char* c : kCamposBordero)
        if (Field* f = bordero.FindField(QLatin1String(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    // Both radio buttons cleared, which an exclusive pair only allows with the exclusion off.
    for (QAbstractButton* b : {cxRB_Banco, cxRB_Factoring}) {
        // The button's own setting is remembered and put back, so the pair excludes each other
        // again before one of them is checked below.
        const bool exclusivo = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusivo);
    }
    const auto preenchido = [&bordero](const char* c) {
        // A column the query does not carry counts as not filled in, just like a null one.
        const Field* f = bordero.FindField(QLatin1String(c));
        return f && !f->IsNull();
    };
    // An affiliated company takes precedence over bank and factoring, and both buttons then stay
    // cleared.
    if (preenchido("CODIGO_EMPRESA_COLIGADA"))
        return;
    // With both codes present the bank wins; with neither, no button is checked.
    if (preenchido("CODIGO_BANCO"))
        cxRB_Banco->setChecked(true);
    else if (preenchido("CODIGO_FACTORING"))
        cxRB_Factoring->setChecked(true);
}
