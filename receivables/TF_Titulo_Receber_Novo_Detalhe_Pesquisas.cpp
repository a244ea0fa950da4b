// The header lookups of the receivable-title detail window: local company, issuer and bank account
// (typed or searched), and the ledger account's cost object with its search and activity check.
#include "payables/PesquisaSql.h"
#include "platform/ui/TeclaF3.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AoEntrar.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"

#include <QAction>

using ControlesTituloReceber::s;

namespace {

// LIKE compares with the upper-cased name, so the word searched for must be upper case too.
// PERMISSAO_EMPRESA leaves only the companies it answers 1 for. b_LocalClick asks for column 2, so
// the code must stay second.
constexpr auto kSqlEmpresasLocais = R"(SELECT /*PRG #4050*/ E.RAZAO_SOCIAL "Empresa", E.CODIGO_EMPRESA "Código"
  FROM KORVA_FIS.EMPRESA E
 WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch
   AND KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.RAZAO_SOCIAL)";
constexpr auto kSqlEmitentes = R"(SELECT /*PRG #4050*/ C.RAZAO_SOCIAL "Razão Social", C.CODIGO_CLIENTE "Código"
  FROM KORVA_FIN.CLIENTE C, KORVA_VEN.V_ENTIDADE V
 WHERE V.ID_ENTIDADE = C.ID_ENTIDADE
   AND UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch
 ORDER BY C.RAZAO_SOCIAL)";
// The accounts of the title's bank (%1: the company restriction). An account's name is NOME_CONTA.
constexpr auto kSqlContasCorrentes = R"(SELECT /*PRG #6025*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", B.NOME "Banco",
       A.NOME "Agência", C.SEQUENCIAL_CONTA_CORRENTE "ID"
  FROM KORVA_FIN.CONTA_CORRENTE C
  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA
 WHERE C.CODIGO_BANCO = :CODIGO_BANCO
   AND UPPER(C.NOME_CONTA) LIKE :WordSearch
%1 ORDER BY C.NUMERO_CONTA)";
// The accounts of the title's bank with the typed number (%1: the company restriction).
constexpr auto kSqlContasDoNumero = R"(SELECT /*PRG #4050*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA NOME
  FROM KORVA_FIN.CONTA_CORRENTE C
 WHERE C.CODIGO_BANCO = :CODIGO_BANCO
   AND C.NUMERO_CONTA = :CONTA
%1)";
// Accounts of the local company or of a company that has it as branch.
constexpr auto kSqlRestricaoEmpresa = R"(   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
)";
// The WHERE clause must stay last: b_objeto_custoClick may append kSqlObjetosCustoDaConta, which
// begins with "and" and refers to the alias o.
constexpr auto kSqlObjetosCusto =
    R"( select /*PRG #4050*/ o.descricao "Descrição", o.codigo_objeto_custo "Código" from korva_ger.objeto_custo o where o.ativo = 1 )";
constexpr auto kSqlObjetosCustoDaConta = R"( and exists (select 1 from korva_fis.conta_contabil_objeto_custo co 
    where co.codigo_objeto_custo = O.codigo_objeto_custo 
      and co.codigo_conta_contabil = :codigo_conta_contabil ) )";
constexpr auto kSqlObjetoCustoAtivo = " select /*PRG #4050*/ ativo from korva_ger.objeto_custo "
                                      " where codigo_objeto_custo = :codigo_objeto_custo ";

QVariant numeroOuZero(const QVariant& v)
{
    return v.isNull() ? QVariant(0.0) : v;
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::ligaPesquisas()
{
    const std::pair<SpeedButton*, void (TF_Titulo_Receber_Novo_Detalhe::*)()> cliques[] = {
        {b_Local, &TF_Titulo_Receber_Novo_Detalhe::b_LocalClick},
        {b_emitente, &TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick},
        {b_conta_corrente, &TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick},
        {b_objeto_custo, &TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick},
    };
    for (const auto& [botao, clique] : cliques)
        connect(botao, &SpeedButton::clicked, this, guarded(this, clique));
    // F3 in an edit presses its search button while that button can be pressed.
    const std::pair<QWidget*, SpeedButton*> pares[] = {
        {DBEdit11, b_Local}, {DBEdit14, b_emitente}, {DBEdit17, b_conta_corrente}, {DBEdit15, b_objeto_custo}};
    for (const auto& [edit, botao] : pares) {
        auto* f3 = TeclaF3(edit);
        // The init capture copies the pointer, as C++17 does not let a lambda capture a structured
        // binding by name. isHidden is true only for a button hidden explicitly, so one whose page
        // is merely not showing still answers the key.
        connect(f3, &QAction::triggered, botao, [b = botao] {
            if (b->isEnabled() && !b->isHidden())
                b->Click();
        });
    }
    const auto saida = [this](QWidget* w, void (TF_Titulo_Receber_Novo_Detalhe::*handler)()) {
        // A focus lost while the window closes or goes away is no exit of the user's.
        LigaSaida(*this, w, [this, handler] {
            if (isVisible() && MainTable && MainTable->Active())
                (this->*handler)();
        });
    };
    saida(DBEdit11, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    saida(DBEdit14, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    saida(DBEdit15, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
    saida(DBEdit30, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    // The invoice edits share the account edit's change and exit.
    for (DBEdit* e : {DBEdit17, DBEditNotaSaida, DBEditEspecieNota, DBEditSerieNota}) {
        saida(e, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit);
        // textChanged also fires when the program writes to the edit, not just on typing;
        // DBEdit17Change narrows this down to changes made while the title is in edit. The exit
        // then does its lookup only if PesquisarConta was raised, so walking through these edits
        // costs no query.
        connect(e, &QLineEdit::textChanged, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change));
    }
    aoEntrar(DBEdit27, [this] {
        if (MainTable && MainTable->Active())
            DBEdit27Enter();
    });
    ligaCampos();
}

// --- Searches -------------------------------------------------------------------------------

namespace {
// The shared word search over a statement the caller wrote; the chosen row's column resultado.
QVariant pesquisaPalavras(QWidget* dono, const QString& sql, int resultado, const QVariantMap& parametros = {})
{
    return PesquisaSql(dono, sql, resultado, true, parametros);
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_LocalClick()
{
    DBEdit11->setFocus();
    const QVariant v = pesquisaPalavras(this, s(kSqlEmpresasLocais), 2);
    if (v.isNull())
        return;
    // Edit state is entered only after a choice, so a cancelled search leaves the title as it was.
    if (!editando())
        MainTable->Edit();
    escreve("CODIGO_EMPRESA_LOCAL", v);
    // The exit handler is called by hand to fetch the company name for the new code, as the focus
    // has not left the edit.
    DBEdit11Exit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick()
{
    DBEdit14->setFocus();
    const QVariant v = pesquisaPalavras(this, s(kSqlEmitentes), 2);
    if (v.isNull())
        return;
    if (!editando())
        MainTable->Edit();
    escreve("CODIGO_CLIENTE_EMITENTE", v);
    // May end in Abort if the chosen issuer is inactive; the code has been written by then and
    // stays in the field.
    DBEdit14Exit();
}

// Gives the text for %1, empty unless nUtilizaEmpresaLocal is 1. The parameter :CODIGO_EMPRESA
// exists only in that text, so both callers set it under the same condition; changing one without
// the other breaks the query.
QString TF_Titulo_Receber_Novo_Detalhe::restricaoEmpresa() const
{
    return nUtilizaEmpresaLocal == 1 ? s(kSqlRestricaoEmpresa) : QString();
}

// colunaRetorno counts from 1 in the select list: 5 is the account's key, after number, name, bank
// and branch. With a null bank code the equality on CODIGO_BANCO matches nothing.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno)
{
    QVariantMap parametros{{QStringLiteral("CODIGO_BANCO"), campo("CODIGO_BANCO")}};
    if (nUtilizaEmpresaLocal == 1)
        parametros.insert(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA_LOCAL"));
    return pesquisaPalavras(this, s(kSqlContasCorrentes).arg(restricaoEmpresa()), colunaRetorno, parametros);
}

void TF_Titulo_Receber_Novo_Detalhe::leContaPorChave(const QVariant& chave)
{
    const QString tabela = QStringLiteral("korva_fin.conta_corrente");
    const QString coluna = QStringLiteral("sequencial_conta_corrente");
    escreve("NUMERO_CONTA", BuscaValor(tabela, QStringLiteral("NUMERO_CONTA"), coluna, {}, chave));
    escreve("NOME_CONTA_CORRENTE", BuscaValor(tabela, QStringLiteral("NOME_CONTA"), coluna, {}, chave));
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick()
{
    DBEdit17->setFocus();
    const QVariant chave = pesquisaContaCorrente(5);
    if (chave.isNull())
        return;
    if (!editando())
        MainTable->Edit();
    escreve("SEQUENCIAL_CONTA_CORRENTE", chave);
    leContaPorChave(chave);
    // Writing NUMERO_CONTA changes the edit's text and so raises the flag through DBEdit17Change.
    // It is cleared last, or leaving the edit would look the number up again and, where several
    // accounts share it, ask the user to choose once more.
    PesquisarConta = false;
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente()
{
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        escreve(c, QVariant());
}

// --- Exits ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit()
{
    if (!editando())
        return;
    const QVariant nome = BuscaValor(QStringLiteral("KORVA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                     QStringLiteral("codigo_empresa"), {}, campo("CODIGO_EMPRESA_LOCAL"));
    escreve("RAZAO_SOCIAL_EMPRESA_ORIGEM", nome.toString());
}

// The name is written whatever the lookup gives, and a code with no name ends the check there.
// Only a known issuer has its entity tested; an inactive one brings the message, the focus back to
// the edit and an Abort, which stops the caller as well.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit()
{
    if (!editando())
        return;
    const QString tabela = QStringLiteral("KORVA_FIN.CLIENTE");
    const QString chave = QStringLiteral("codigo_cliente");
    const QVariant emitente = campo("CODIGO_CLIENTE_EMITENTE");
    const QVariant nome = BuscaValor(tabela, QStringLiteral("razao_social"), chave, {}, emitente);
    escreve("EMITENTE", nome);
    if (nome.toString().isEmpty())
        return;
    const QVariant entidade = BuscaValor(tabela, QStringLiteral("id_entidade"), chave, {}, emitente);
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        MessageDlg(s("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   DialogKind::Error, {DialogButton::Ok});
        DBEdit14->setFocus();
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change()
{
    // Loading a record changes the text too, but outside edit state that must not ask for a
    // lookup.
    if (editando())
        PesquisarConta = true;
}

// Resolves a typed account number to its key. No number clears key and name; a single match, or
// none, is written directly; several lead to the search window. If two accounts of the bank carry
// 1234, the user picks one there, and giving up empties all three fields.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit()
{
    if (!PesquisarConta)
        return;
    // Lowered before any dialog opens, because a dialog takes the focus and could bring this exit
    // in again.
    PesquisarConta = false;
    if (campo("NUMERO_CONTA").toString().isEmpty()) {
        escreve("SEQUENCIAL_CONTA_CORRENTE", QVariant());
        escreve("NOME_CONTA_CORRENTE", QVariant());
        return;
    }
    try {
        Query q(&DataBase());
        q.SQL.setText(s(kSqlContasDoNumero).arg(restricaoEmpresa()));
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(campo("CODIGO_BANCO"));
        q.ParamByName(QStringLiteral("CONTA")).setValue(campo("NUMERO_CONTA"));
        if (nUtilizaEmpresaLocal == 1)
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA_LOCAL"));
        q.Open();
        // No match goes this way too: an empty result has null fields, so key and name are emptied
        // while the typed number stays.
        if (q.RecordCount() <= 1) {
            escreve("SEQUENCIAL_CONTA_CORRENTE", q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            escreve("NOME_CONTA_CORRENTE", q.FieldByName(QStringLiteral("NOME")).Value());
            return;
        }
        MessageDlg(s("Existem várias contas correntes com o número informado..\n Informe a conta corrente desejada na "
                     "pesquisa a seguir!"),
                   DialogKind::Warning, {DialogButton::Ok});
        const QVariant chave = pesquisaContaCorrente(5);
        escreve("SEQUENCIAL_CONTA_CORRENTE", chave);
        if (chave.isNull()) {
            escreve("NUMERO_CONTA", QVariant());
            escreve("NOME_CONTA_CORRENTE", QVariant());
        } else {
            // The search goes by bank and name, not by the typed number, so the number is read
            // again from the account chosen.
            leContaPorChave(chave);
        }
    } catch (const SilentAbort&) {
        // An Abort is passed on; this clause stands before the general one, which could otherwise
        // turn it into emptied fields.
        throw;
    } catch (const std::exception&) {
        // The account is never refused here: what could not be resolved is emptied, silently.
        LimpaContaCorrente();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter()
{
    // Keeps the bank code from before the edit is changed, with an empty one stored as 0.
    OldCodBanco = numeroOuZero(campo("CODIGO_BANCO")).toDouble();
}

// --- Ledger account and cost object ---------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& codigo_empenho)
{
    // The account's data is read again on each call; in the read-only viewer nothing else happens,
    // so button and edit keep the state they had.
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empenho")).setValue(codigo_empenho);
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_ContaContabil->Open();
    // The one-title viewer never puts the title in edit: nothing there may write it.
    if (SomenteLeitura)
        return;
    if (!editando())
        MainTable->Edit();
    const double centroCusto = Q_ContaContabil->FieldByName(QStringLiteral("possui_centro_custo")).AsFloat();
    const double objetos = Q_ContaContabil->FieldByName(QStringLiteral("possui_objeto_custo")).AsFloat();
    bool editavel = false;
    // possui_objeto_custo works as a count. With cost centre 1 and one object, that object is
    // written and the edit is locked. With 1 and 3 the user has to choose, so edit and button open
    // up; 1 and 0 does the same. With cost centre 0 both fields are cleared and the edit is
    // locked, whatever the count.
    if (centroCusto == 1 && objetos == 1) {
        if (editando()) {
            escreve("CODIGO_OBJETO_CUSTO", Q_ContaContabil->FieldByName(QStringLiteral("codigo_objeto_custo")).Value());
            escreve("DESCRICAO_OBJETO_CUSTO", Q_ContaContabil->FieldByName(QStringLiteral("descricao")).Value());
        }
    } else if (centroCusto != 0) {
        editavel = true;
    } else if (editando()) {
        escreve("CODIGO_OBJETO_CUSTO", QVariant());
        escreve("DESCRICAO_OBJETO_CUSTO", QVariant());
    }
    b_objeto_custo->setEnabled(editavel);
    HabilitaEdicao(DBEdit15, editavel);
}

void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick()
{
    DBEdit15->setFocus();
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
    QString sql = s(kSqlObjetosCusto);
    QVariantMap parametros;
    // Q_ContaContabil is read only after the call above has opened it, which the order of the &&
    // ensures. A count of 3 limits the list to the account's own objects; 0 or 1, or
    // plano_contas_unificado other than 1, gives every active object.
    if (unificado && Q_ContaContabil->FieldByName(QStringLiteral("possui_objeto_custo")).AsFloat() > 1) {
        sql += s(kSqlObjetosCustoDaConta);
        parametros.insert(QStringLiteral("codigo_conta_contabil"),
                          Q_ContaContabil->FieldByName(QStringLiteral("codigo_conta_contabil")).Value());
    }
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5();
    std::unique_ptr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    const QVariant v = dialogo->Open(sql, 2, 1, 1, pgWordSearch, {}, parametros);
    if (v.isNull())
        return;
    if (!editando())
        MainTable->Edit();
    escreve("CODIGO_OBJETO_CUSTO", v);
    DBEdit15Exit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit()
{
    const QString texto = DBEdit15->text().trimmed();
    if (!editando() || texto.isEmpty())
        return;
    escreve("DESCRICAO_OBJETO_CUSTO", BuscaValor(QStringLiteral("KORVA_GER.OBJETO_CUSTO"), QStringLiteral("descricao"),
                                                 QStringLiteral("codigo_objeto_custo"), {}, campo("CODIGO_OBJETO_CUSTO")));
    Query q(&DataBase());
    q.SQL.setText(s(kSqlObjetoCustoAtivo));
    q.ParamByName(QStringLiteral("codigo_objeto_custo")).setAsString(texto);
    q.Open();
    // A code that does not exist gets the same message as a deactivated one. The search lists only
    // active objects, so this mainly catches typed codes. The description has already been written
    // when Abort stops the caller.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("ativo")).AsFloat() == 0) {
        MessageDlg(s("Objeto de Custo Desativado!!"), DialogKind::Warning, {DialogButton::Ok});
        DBEdit15->setFocus();
        Abort();
    }
}
