// The header lookups of the receivable-title detail window: the ledger account's cost object (filled
// and locked, searched among the allowed ones, cleared, refused when inactive), the local company,
// the issuer and the typed or searched bank account.
#include "platform/core/Errors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

#include <QAction>

#include <functional>
#include <map>
#include <optional>

namespace {

// Seeds ledger accounts and cost objects over the base fixture, then exercises the detail window's
// lookups by setting dataset fields and calling exit handlers or button clicks directly. The first
// test is a table of cases run by one loop: it resets configuration and title, opens a fresh
// window, runs the case's action, then compares fields, messages, search listing and cost-object
// lock. The database, the dataset and the dialog log outlive a case, so the loop resets or offsets
// them. The second test checks the F3 shortcut against a hidden account edit.
class PesquisasTituloReceber : public TituloReceberDetalheTest
{
protected:
    // The second test uses d without creating it, so the window comes from the base set-up, which
    // has to run before the rows here are added.
    void SetUp() override
    {
        TituloReceberDetalheTest::SetUp();
        // 33 is inactive and 34 belongs to no account's list. Listing 34 therefore shows that the
        // account's restriction was not applied, and listing 33 that the active filter was not.
        exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
             "(31, 'Fazenda A', 1), (32, 'Fazenda B', 1), (33, 'Fazenda C', 0), (34, 'Frigorifico', 1)"_s);
        // Ledger items 500 (one cost object), 600 (three, one inactive), 700 (cost centre, no list),
        // 800 (no cost centre) of company 1; 900 only of company 3.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
             "VALUES (1001, 1, 500, 1), (1002, 1, 600, 1), (1003, 1, 700, 1), (1004, 1, 800, 0), (1005, 3, 900, 1)"_s);
        // The row for 1005 is what gives the company filter something to catch: item 900 has
        // exactly one cost object, so a lookup that ignored the company would fill in 31 instead
        // of clearing the field.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
             "VALUES (1001, 31), (1002, 31), (1002, 32), (1002, 33), (1005, 31)"_s);
        // The items themselves are active and open to finance, so leaving the edit checks only the cost object.
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
             "(500, 'Item 500', 1, 1), (600, 'Item 600', 1, 1), (700, 'Item 700', 1, 1), (800, 'Item 800', 1, 1), "
             "(900, 'Item 900', 1, 1)"_s);
        // Turns the bank-account edit on for the account cases; the F3 test sets the same column
        // to 0 to hide it.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 1"_s);
        // Both companies ask for a cost object, so its edit and button are shown.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO) VALUES (1, 1), (2, 1)"_s);
    }
};

// To add a case, set whatever differs from the common title through ajuste and the two
// configuration values; nothing carries over from the case before it.
TEST_F(PesquisasTituloReceber, EdgeCasesOfTheLookups)
{
    // The cases are initialised by position. A new member belongs at the end with a default value,
    // otherwise the values of the existing cases shift onto the wrong members.
    struct Caso
    {
        const char* nome;
        std::function<void()> acao;
        // Field name to expected value, a null value meaning the field must be null. The keys are
        // pointers, so the map's order is not alphabetical; the checks do not depend on it.
        std::map<const char*, QVariant> esperado = {};
        /// The message shown, or empty; abortado: the exit was refused after it.
        QString mensagem = {};
        bool abortado = false;
        /// What the search listed, when one opened.
        QStringList listado = {};
        /// The cost-object edit and its button may be changed (checked when the case names it).
        std::optional<bool> objetoCustoEditavel = {};
        // SQL assignments passed to abre, separated by commas, for what this case's title has
        // different from the reset one.
        QString ajuste = {};
        // Written to PLANO_CONTAS_UNIFICADO before the window opens; with 0 the account rule must
        // not run.
        int unificado = 1;
        // Written to UTILIZA_EMPRESA_LOCAL; 1 limits the bank accounts to those of the title's
        // local company.
        int empresaLocal = 0;
    };
    const QVariant nulo;
    // Builds the action without running it, hence the extra () where a case uses it at once. It
    // captures by copy, so the field name and value are still there when it runs later. It sets
    // the field and nothing more: the case calls the exit handler itself.
    const auto digita = [this](const char* campo, const QVariant& v) { return [=, this] { f(campo).setValue(v); }; };
    const Caso casos[] = {
        // Ledger account and cost object.
        {"one allowed cost object: filled in and locked", [this] { d->verifica_conta_contabil(500); },
         {{"CODIGO_OBJETO_CUSTO", 31}, {"DESCRICAO_OBJETO_CUSTO", u"Fazenda A"_s}}, {}, false, {}, false},
        {"a branch company takes the account of the company it belongs to", [this] { d->verifica_conta_contabil(500); },
         {{"CODIGO_OBJETO_CUSTO", 31}}, {}, false, {}, false, u"CODIGO_EMPRESA = 2"_s},
        {"three allowed: the search lists the active ones of the account",
         [this] {
             // The answer is prepared before the click because the search is modal. The arguments
             // are the column recorded in listados, the column the choice is matched on and the
             // value chosen. Item 600 allows 31, 32 and 33, and 33 drops out as inactive.
             responde(u"Código"_s, u"Código"_s, 32);
             d->b_objeto_custo->Click();
         },
         {{"CODIGO_OBJETO_CUSTO", 32}, {"DESCRICAO_OBJETO_CUSTO", u"Fazenda B"_s}}, {}, false, {u"31"_s, u"32"_s}, true,
         u"CODIGO_EMPENHO = 600"_s},
        {"cost centre without a list: every active cost object",
         [this] {
             // Account 1003 has no row in the list table, which means no restriction rather than
             // nothing allowed: 34 can be chosen.
             responde(u"Código"_s, u"Código"_s, 34);
             d->b_objeto_custo->Click();
         },
         {{"CODIGO_OBJETO_CUSTO", 34}}, {}, false, {u"31"_s, u"32"_s, u"34"_s}, true, u"CODIGO_EMPENHO = 700"_s},
        {"no cost centre: the cost object typed earlier is cleared and locked",
         [this] { d->verifica_conta_contabil(800); }, {{"CODIGO_OBJETO_CUSTO", nulo}, {"DESCRICAO_OBJETO_CUSTO", nulo}},
         {}, false, {}, false, u"CODIGO_OBJETO_CUSTO = 34, CODIGO_EMPENHO = 700"_s},
        {"an account of another company only: cleared and locked", [this] { d->verifica_conta_contabil(900); },
         {{"CODIGO_OBJETO_CUSTO", nulo}}, {}, false, {}, false, u"CODIGO_OBJETO_CUSTO = 31, CODIGO_EMPENHO = 700"_s},
        {"an inactive cost object is refused though its description was filled in",
         [=, this] {
             // The exit handler aborts after its message, yet the description found for 33 stays
             // in the field.
             digita("CODIGO_OBJETO_CUSTO", 33)();
             d->DBEdit15Exit();
         },
         {{"DESCRICAO_OBJETO_CUSTO", u"Fazenda C"_s}}, u"Objeto de Custo Desativado!!"_s, true},
        {"an unknown cost object is refused",
         [=, this] {
             // An unknown code gets the same message as an inactive one; the null description is
             // what tells the two cases apart.
             digita("CODIGO_OBJETO_CUSTO", 99)();
             d->DBEdit15Exit();
         },
         {{"DESCRICAO_OBJETO_CUSTO", nulo}}, u"Objeto de Custo Desativado!!"_s, true},
        {"without the unified chart the button lists every active cost object",
         [this] {
             responde(u"Código"_s, u"Código"_s, 31);
             d->b_objeto_custo->Click();
             // Under the account rule item 600 would list 31 and 32. The 34 in the listing and the
             // query left closed both show that the rule was skipped.
             EXPECT_FALSE(d->Q_ContaContabil->Active()) << "the account rule ran";
         },
         {{"CODIGO_OBJETO_CUSTO", 31}}, {}, false, {u"31"_s, u"32"_s, u"34"_s}, {}, u"CODIGO_EMPENHO = 600"_s, 0},
        // Local company and issuer.
        {"the local company left while the title is only looked at changes nothing",
         [this] {
             // The case starts with the title in edit; Cancel brings it back to browse, where the
             // exit must not write the company name.
             Q.Cancel();
             d->DBEdit11Exit();
         },
         {{"RAZAO_SOCIAL_EMPRESA_ORIGEM", nulo}}, {}, false, {}, {}, u"CODIGO_EMPRESA_LOCAL = 9"_s},
        {"the local company searched among the permitted companies",
         [this] {
             responde(u"Código"_s, u"Código"_s, 2);
             d->b_Local->Click();
         },
         {{"CODIGO_EMPRESA_LOCAL", 2}, {"RAZAO_SOCIAL_EMPRESA_ORIGEM", u"Empresa 2"_s}}, {}, false, {u"1"_s, u"2"_s}},
        {"an issuer code without client: no name and no check",
         [=, this] {
             digita("CODIGO_CLIENTE_EMITENTE", 55)();
             d->DBEdit14Exit();
         },
         {{"EMITENTE", nulo}}},
        {"an inactive issuer is refused",
         [=, this] {
             // The name is filled in and the typed code stays in the field, although the exit is
             // refused.
             digita("CODIGO_CLIENTE_EMITENTE", 88)();
             d->DBEdit14Exit();
         },
         {{"EMITENTE", u"Cliente Inativo"_s}, {"CODIGO_CLIENTE_EMITENTE", 88}},
         u"Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s, true},
        // Bank account.
        {"a typed number is resolved within the title's bank",
         [=, this] {
             // The reset puts bank 341 on the title, and the number is looked up within that bank.
             digita("NUMERO_CONTA", u"4000"_s)();
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", 16}, {"NOME_CONTA_CORRENTE", u"Itau Filial"_s}}},
        {"an edit left without a change looks nothing up",
         [=, this] {
             // The "x" is a marker: a lookup would replace it with the account's real name. The
             // number is not touched, so leaving the edit must keep both the marker and key 10.
             digita("NOME_CONTA_CORRENTE", u"x"_s)();
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NOME_CONTA_CORRENTE", u"x"_s}}},
        {"a number of two accounts: the warning, then the bank's accounts searched; cancelled, the account is emptied",
         [=, this] {
             // The null answer cancels the search. This listing by ID and the next case's listing
             // by number match row for row: 13 and 14 share the number 2000, and 11 is 3000.
             digita("NUMERO_CONTA", u"2000"_s)();
             responde(u"ID"_s, u"ID"_s, QVariant());
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}, {"NUMERO_CONTA", nulo}, {"NOME_CONTA_CORRENTE", nulo}},
         u"Existem várias contas correntes com o número informado..\n Informe a conta corrente desejada na pesquisa a "
         "seguir!"_s,
         false, {u"10"_s, u"13"_s, u"14"_s, u"11"_s, u"16"_s}},
        {"a number of two accounts: the one chosen in the search",
         [=, this] {
             // The choice is matched on the ID because the number 2000 fits two rows.
             digita("NUMERO_CONTA", u"2000"_s)();
             responde(u"Conta"_s, u"ID"_s, 14);
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", 14}, {"NUMERO_CONTA", u"2000"_s}, {"NOME_CONTA_CORRENTE", u"Itau B"_s}},
         u"Existem várias contas correntes com o número informado..\n Informe a conta corrente desejada na pesquisa a "
         "seguir!"_s,
         false, {u"1000"_s, u"2000"_s, u"2000"_s, u"3000"_s, u"4000"_s}},
        {"a number of another bank only: key and name emptied",
         [=, this] {
             // The typed number stays here, unlike after a cancelled search, which empties it
             // together with key and name.
             digita("NUMERO_CONTA", u"5000"_s)();
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}, {"NOME_CONTA_CORRENTE", nulo}, {"NUMERO_CONTA", u"5000"_s}}},
        {"limited to the local company: another company's account is not counted",
         [=, this] {
             // The reset makes company 1 the local one. Account 3000 is in the title's bank, as
             // the listings above show, so the limit to the local company is what leaves the key
             // null.
             digita("NUMERO_CONTA", u"3000"_s)();
             d->DBEdit17Exit();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}}, {}, false, {}, {}, {}, 1, 1},
        {"limited to a branch: the search lists its accounts and those of the company it belongs to",
         [this] {
             // Compared with the unlimited listing, 3000 is gone, while 4000 is still offered.
             responde(u"Conta"_s, u"ID"_s, 16);
             d->b_conta_corrente->Click();
         },
         {{"SEQUENCIAL_CONTA_CORRENTE", 16}, {"NUMERO_CONTA", u"4000"_s}, {"NOME_CONTA_CORRENTE", u"Itau Filial"_s}}, {},
         false, {u"1000"_s, u"2000"_s, u"2000"_s, u"4000"_s}, {}, u"CODIGO_EMPRESA_LOCAL = 2"_s, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :P, UTILIZA_EMPRESA_LOCAL = :L"_s,
             {{u"P"_s, c.unificado}, {u"L"_s, c.empresaLocal}});
        // Without a WHERE it resets all titles, so ajuste starts from the same values whatever the
        // previous case saved or asked for.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1, CODIGO_EMPENHO = NULL, "
             "CODIGO_OBJETO_CUSTO = NULL, CODIGO_CLIENTE_EMITENTE = NULL, CODIGO_BANCO = 341, "
             "SEQUENCIAL_CONTA_CORRENTE = 10"_s);
        // A window of its own: the cost object's lock lasts until the account rule runs again.
        janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        // The assignment above destroyed the previous window, so d has to be pointed at the new
        // one before anything uses it, and the data source attached before abre.
        d = janela.get();
        d->setDS_Titulo_Receber(&fonte);
        abre(c.ajuste);
        // Cleared after opening, so that what opening did to the account fields does not count as
        // a typed number.
        d->PesquisarConta = false;
        listados.clear();
        // The dialog log grows over the whole test; from this count on, the texts are this case's
        // own.
        const qsizetype antes = dialogs->shownTexts().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        if (c.abortado)
            EXPECT_THROW(c.acao(), SilentAbort);
        else
            EXPECT_NO_THROW(c.acao());
        // Fails when a prepared search answer was never used, that is, when the search did not
        // open.
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(dialogs->shownTexts().mid(antes), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(listados, c.listado);
        for (const auto& [campo, valor] : c.esperado) {
            SCOPED_TRACE(campo);
            // Nullness is compared first, then the text, which lets whole numbers and strings
            // share one check: 31 is compared as "31".
            EXPECT_EQ(f(campo).IsNull(), valor.isNull());
            if (!valor.isNull()) {
                EXPECT_EQ(f(campo).AsString(), valor.toString());
            }
        }
        // Button and edit must agree: the button enabled with the edit writable, or disabled with
        // it read-only. Cases that leave the value out are not checked.
        if (c.objetoCustoEditavel) {
            EXPECT_EQ(d->b_objeto_custo->isEnabled(), *c.objetoCustoEditavel);
            EXPECT_EQ(d->DBEdit15->isReadOnly(), !*c.objetoCustoEditavel);
        }
        // The dataset is shared by the windows of all cases, so a pending edit must be dropped
        // before the next reset. The case that looks at the title without editing has already
        // cancelled its own.
        if (Q.State() != dsBrowse)
            Q.Cancel();
    }
}

// F3 in the account edit runs the search only while its button can be pressed: never while the
// configuration hides the account.
TEST_F(PesquisasTituloReceber, F3InTheAccountEditNeedsItsButton)
{
    int cliques = 0;
    QObject::connect(d->b_conta_corrente, &SpeedButton::clicked, [&cliques] { ++cliques; });
    // value(0) gives null when the edit has no action, so the assertion stops the test before the
    // trigger would dereference it.
    QAction* f3 = d->DBEdit17->actions().value(0);
    ASSERT_NE(f3, nullptr);
    exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 0"_s);
    // Opened again after the configuration change, since the account edit is shown or hidden on
    // opening.
    abre();
    refuseModal();
    f3->trigger();
    EXPECT_EQ(cliques, 0);
    // isHidden reports that the button itself was hidden; isVisible would also be false merely
    // because its window is not on screen.
    EXPECT_TRUE(d->b_conta_corrente->isHidden());
}

} // namespace
