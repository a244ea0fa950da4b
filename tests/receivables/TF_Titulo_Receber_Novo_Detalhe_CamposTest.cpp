// The field rules of the receivable-title detail window: fine and daily interest of a registered
// collection species by the configured method, the species setting and locking the bank and its
// default account, the discount date, the ledger-account and commitment checks, the entity checks
// with the cedent taken from the client, the searches, the lock sets and the negotiation batch.
#include "platform/core/Errors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <functional>
#include <map>
#include <optional>

namespace {

// Drives the detail window `d` over one title held by the query `Q`: a test sets the
// configuration, opens the title with `abre`, writes a field and calls the handler that leaving
// its edit would run. The checks then read back the fields, the enabled and read-only states and
// the messages shown. `SetUp` lays down the banks, species and amounts that the expected numbers
// rest on, on top of the rows of the base fixture. Table rows and configuration changed by one
// case are still there for the next case of the same test, while edits in `Q` are dropped with
// `Cancel`, so each loop sets again whatever its case depends on.
class CamposTituloReceber : public TituloReceberDetalheTest
{
protected:
    void SetUp() override
    {
        TituloReceberDetalheTest::SetUp();
        // Currency 1 is the national one in every test here. Titles carry an account by default,
        // and the default-account test turns that off for one of its cases.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 1, MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dolar', 'US$')"_s);
        // Bank 1's default account is 12 (company 1); bank 341's is 10.
        exec(u"UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 12 WHERE CODIGO_BANCO = 1"_s);
        // The two banks need different default accounts, 12 and 10, so that the account found on a
        // title tells which bank's default was taken.
        exec(u"UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 10 WHERE CODIGO_BANCO = 341"_s);
        // 5: registered in bank 1 at 2 % a day and 10 of fine; 6: simple collection.
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
             "PERCENTUAL_MORA_DIARIA, MULTA) VALUES (5, 'Registrada Brasil', 'CO', 1, 2, 10), "
             "(6, 'Simples', 'SI', 341, 3, 4)"_s);
        // These amounts differ from what species 5 yields on 1000 (interest 2 or 20, fine 10 or
        // 100), so a field the rules failed to write cannot pass for a right one.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1000, MORA_DIARIA = 0.5, MULTA = 1"_s);
        d->ligacoesCampos.PageControl1Change = [this] { ++mudancasAba; };
    }

    /// The title read again as the register reads it: with the day's rate and the converted amounts.
    void abre(const QString& ajuste = {})
    {
        // `ajuste` is the bare text of a SET list. It is written to the table, so it outlasts this
        // opening: once a test has set ORIGEM = 'F', a later `abre()` without argument still opens
        // a billed title.
        if (!ajuste.isEmpty())
            exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET "_s + ajuste + u" WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s);
        Q.Close();
        // The outer SELECT adds the columns that the currency rules write and starts both
        // converted amounts at VALOR. The inner statement keeps its parameter, which is why
        // SEQUENCIAL_TITULO_RECEBER can still be bound on the wrapped text.
        Q.SQL.setText(u"SELECT X.*, CAST(NULL AS VARCHAR2(60)) COTACAO_DIA, X.VALOR VALOR_CONVERTIDO, "
                      "X.VALOR VALOR_TOTAL_CONVERTIDO, CAST(NULL AS NUMBER) VALOR_CAMBIO, "
                      "CAST(NULL AS NUMBER) COTACAO_HOJE FROM ("_s
                      + QString::fromUtf8(TituloReceberDetalheSql::kTitulo) + u") X"_s);
        Q.CachedUpdates = true;
        Q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(1);
        Q.Open();
        d->DetailShow();
        // The rules write into fields, which needs an open edit. Edit is called only from browse
        // state, so a state that DetailShow has already changed is left as it is.
        if (Q.State() == dsBrowse)
            Q.Edit();
    }

    /// The species chosen as the user leaves its edit.
    void escolheEspecie(int especie)
    {
        // Writing the field and calling the exit handler by hand needs no shown window and no
        // focus. The field must come first, since the handler works from the code it finds there.
        f("ID_ESPECIE_COBRANCA").setValue(especie);
        d->DBEdit8Exit();
    }

    /// Runs acao; the message it showed (empty: none) and whether it aborted silently.
    std::pair<QString, bool> executa(const std::function<void()>& acao, bool comMensagem)
    {
        // Messages from earlier cases stay in the list, so the count beforehand marks where those
        // of this call begin.
        const qsizetype antes = dialogs->shown().size();
        // The answer has to be queued before the action runs, because the message is answered
        // while the action is still on the stack.
        if (comMensagem)
            dialogs->queue(DialogButton::Ok);
        bool abortou = false;
        try {
            acao();
        } catch (const SilentAbort&) {
            // Only the silent abort counts as a result. Any other exception leaves this helper and
            // fails the test.
            abortou = true;
        }
        // Taking the list from the old count onwards leaves this call's messages. More than one is
        // reported as a failure, and the first one's text is returned.
        const QList<ScriptedDialogs::Shown> novas = dialogs->shown().mid(antes);
        EXPECT_LE(novas.size(), 1);
        return {novas.isEmpty() ? QString() : novas.front().text, abortou};
    }

    // Counts the runs of the PageControl1Change hook set in `SetUp`. Choosing a registered species
    // on a loose title is expected to run it once.
    int mudancasAba = 0;
};

// The four combinations of the two methods on a value of 1.000,00 with a species of 2 % a day and
// a fine of 10: "METODO_C" keeps the interest percentage and takes the fine as a percentage.
TEST_F(CamposTituloReceber, FineAndInterestOfARegisteredSpeciesFollowTheConfiguredMethod)
{
    // With METODO_C the interest stays the percentage, 2; otherwise it becomes an amount, 1000 * 2
    // / 100 = 20. For the fine it is the reverse: METODO_C makes 10 a percentage, 1000 * 10 / 100
    // = 100, and otherwise 10 is the amount itself. The lower-case rows show that case does not
    // matter, and the empty and null rows that an unset method counts as not METODO_C.
    const struct
    {
        const char* mora;
        // A null pointer here is bound as a database NULL, which is a different case from the
        // empty string used for the interest method.
        const char* multa;
        double moraDiaria;
        double valorMulta;
    } casos[] = {
        {"METODO_C", "METODO_A", 2, 10},
        {"metodo_c", "METODO_C", 2, 100},
        {"", "metodo_c", 20, 100},
        {"METODO_B", nullptr, 20, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mora) + " / " + (c.multa ? c.multa : "null"));
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = :MORA, CALCULO_MULTA = :MULTA"_s,
             {{u"MORA"_s, QString::fromLatin1(c.mora)},
              {u"MULTA"_s, c.multa ? QVariant(QString::fromLatin1(c.multa)) : QVariant()}});
        abre();
        // The species has to be chosen before the value is left: its percentages are remembered
        // then, and fine and interest are worked out from them in DBEdit4Exit.
        escolheEspecie(5);
        f("VALOR").setValue(1000);
        d->DBEdit4Exit();
        EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), c.moraDiaria);
        EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), c.valorMulta);
        EXPECT_FALSE(d->DBEdit5->isEnabled());
        EXPECT_FALSE(d->DBEdit6->isEnabled());
        Q.Cancel();
    }
}

// A "CO" species on a loose title: the bank of the species set and locked, its default account
// filled, fine and interest from the species on leaving the value. Another species frees them; a
// billed title keeps what it has.
TEST_F(CamposTituloReceber, ARegisteredSpeciesSetsAndLocksTheBankOfALooseTitle)
{
    // Neither method is METODO_C, so interest is an amount that follows the value and the fine is
    // taken as it stands. On 1500 that gives 1500 * 2 / 100 = 30 of interest and a fine of 10.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_A', CALCULO_MULTA = 'METODO_A'"_s);
    abre();
    // Index 0 is the loose title, the one kind for which this test expects the species to take
    // over the bank.
    ASSERT_EQ(d->AdrockDBRadioGroup1->ItemIndex(), 0);
    escolheEspecie(5);
    EXPECT_EQ(f("DESCRICAO_ESPECIE_COBRANCA").AsString(), u"Registrada Brasil"_s);
    EXPECT_EQ(f("CODIGO_BANCO").AsInteger(), 1);
    EXPECT_EQ(f("NOME_BANCO").AsString(), u"Brasil"_s);
    EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 12);
    EXPECT_EQ(f("NUMERO_CONTA").AsString(), u"5000"_s);
    EXPECT_TRUE(f("NOME_CONTA_CORRENTE").IsNull()) << "the previous account's name stayed";
    EXPECT_FALSE(d->DBEdit27->isEnabled());
    EXPECT_FALSE(d->b_banco->isEnabled());
    // The remembered bank moves along with the one the species set. Leaving the bank edit compares
    // against it, so a stale 341 would make the species' own bank look newly chosen.
    EXPECT_DOUBLE_EQ(d->OldCodBanco, 1);
    EXPECT_EQ(mudancasAba, 1);
    f("VALOR").setValue(1500);
    d->DBEdit4Exit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 30);
    EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), 10);
    EXPECT_FALSE(d->DBEdit5->isEnabled());
    EXPECT_FALSE(d->DBEdit6->isEnabled());

    // The same bank chosen again keeps the account it has; another species frees bank, fine and
    // interest and forgets the percentages, so the value no longer rewrites them.
    escolheEspecie(6);
    EXPECT_TRUE(d->DBEdit27->isEnabled());
    EXPECT_TRUE(d->b_banco->isEnabled());
    // The account 12 came with species 5, so it is emptied when another species takes its place.
    EXPECT_TRUE(f("SEQUENCIAL_CONTA_CORRENTE").IsNull());
    // The window keeps the species' percentages in these two members, and 0 means that there are
    // none to apply.
    EXPECT_EQ(d->mora, 0);
    EXPECT_EQ(d->multa, 0);
    // A hand-typed interest must survive leaving the value. Had the 2 % of species 5 still been
    // remembered, 1500 would have turned this 7 back into 30.
    f("MORA_DIARIA").setValue(7);
    d->DBEdit4Exit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 7);
    EXPECT_TRUE(d->DBEdit5->isEnabled());
    EXPECT_TRUE(d->DBEdit6->isEnabled());
    Q.Cancel();

    // A billed title: the species is named, nothing else is taken from it.
    abre(u"ORIGEM = 'F'"_s);
    ASSERT_EQ(d->AdrockDBRadioGroup1->ItemIndex(), 2);
    escolheEspecie(5);
    EXPECT_EQ(f("DESCRICAO_ESPECIE_COBRANCA").AsString(), u"Registrada Brasil"_s);
    // Bank 341 and account 10 are the title's own. Species 5 would have brought bank 1 and account
    // 12.
    EXPECT_EQ(f("CODIGO_BANCO").AsInteger(), 341);
    EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 10);
    EXPECT_TRUE(d->DBEdit27->isEnabled());
    Q.Cancel();

    // No species: "< Todos >".
    abre();
    // The title is still billed here, from the previous opening. The name for an empty species is
    // written all the same.
    f("ID_ESPECIE_COBRANCA").setValue(QVariant());
    d->DBEdit8Exit();
    EXPECT_EQ(f("DESCRICAO_ESPECIE_COBRANCA").AsString(), u"< Todos >"_s);
    Q.Cancel();
}

// Leaving the bank: its name; its default account only when the bank changed, titles carry an
// account and (with accounts limited to the company) the account is of the title's company.
TEST_F(CamposTituloReceber, TheDefaultAccountOfANewBank)
{
    // The title starts with account 16, which is neither bank's default, so 16 afterwards means
    // kept and 12 means that bank 1's default was taken. In the second case the bank stays 341,
    // and its default 10 must not replace the 16. In the last two, account 12 belongs to company
    // 1: company 2 may take it as a branch, company 3 may not.
    const struct
    {
        const char* nome;
        int banco;
        double bancoAnterior;
        int contaPorTitulo;
        int empresaLocal;
        int empresa;
        QVariant conta;
    } casos[] = {
        {"another bank: its default account", 1, 341, 1, 0, 1, 12},
        {"the bank it was: the account kept", 341, 341, 1, 0, 1, 16},
        {"titles without accounts: the account kept", 1, 341, 0, 0, 1, 16},
        {"accounts limited: a branch takes the account of its head", 1, 341, 1, 1, 2, 12},
        {"accounts limited: another company's default account not taken", 1, 341, 1, 1, 3, 16},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = :C, UTILIZA_EMPRESA_LOCAL = :L"_s,
             {{u"C"_s, c.contaPorTitulo}, {u"L"_s, c.empresaLocal}});
        abre(u"SEQUENCIAL_CONTA_CORRENTE = 16, CODIGO_EMPRESA = %1"_s.arg(c.empresa));
        // The field is written directly, so the bank that was there before is handed over by hand.
        // It must be set after `abre`, which runs DetailShow on the window.
        d->OldCodBanco = c.bancoAnterior;
        f("CODIGO_BANCO").setValue(c.banco);
        d->DBEdit27Exit();
        EXPECT_EQ(f("NOME_BANCO").AsString(), c.banco == 1 ? u"Brasil"_s : u"Itau"_s);
        EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), c.conta.toInt());
        // The new bank is remembered in every case, also where the account is kept.
        EXPECT_DOUBLE_EQ(d->NewCodBanco, c.banco);
        Q.Cancel();
    }
}

// An empty discount becomes 0 and its date is cleared and locked; a discount keeps its date; a
// discount edit that is disabled leaves the date but locks it.
TEST_F(CamposTituloReceber, TheDiscountDateGoesWithADiscount)
{
    // The first three cases turn on the discount itself: empty and 0 both clear and lock the date,
    // and 25.5 keeps it open. In the last one the discount is 0 as well, but with its edit
    // disabled the date stays filled and is merely locked.
    const struct
    {
        const char* nome;
        QVariant desconto;
        bool descontoHabilitado;
        double descontoDepois;
        bool dataMantida;
        bool dataEditavel;
    } casos[] = {
        {"empty discount", QVariant(), true, 0, false, false},
        {"zero discount", 0, true, 0, false, false},
        {"a discount", 25.5, true, 25.5, true, true},
        {"the discount edit disabled", 0, false, 0, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Date and discount are filled anew for each case, so that a cleared date is the handler's
        // doing and not left over from the case before.
        abre(u"DATA_DESCONTO = TO_DATE('10/03/2026', 'DD/MM/YYYY'), DESCONTO = 9"_s);
        d->DBEdit7->setEnabled(c.descontoHabilitado);
        d->DBEdit7Enter();
        // Entering the discount opens the date edit whatever the amount, even in the case where
        // the discount edit is disabled. The exit then decides whether it stays open.
        EXPECT_FALSE(d->DBDateEdit4->isReadOnly());
        f("DESCONTO").setValue(c.desconto);
        d->DBEdit7Exit();
        // A null field also reads as 0 through AsFloat, so null is ruled out separately to show
        // that a real 0 was written.
        EXPECT_FALSE(f("DESCONTO").IsNull());
        EXPECT_DOUBLE_EQ(f("DESCONTO").AsFloat(), c.descontoDepois);
        EXPECT_EQ(!f("DATA_DESCONTO").IsNull(), c.dataMantida);
        EXPECT_EQ(!d->DBDateEdit4->isReadOnly(), c.dataEditavel);
        Q.Cancel();
    }
}

// The commitment left: its description, then the first failing check's warning, the code kept.
TEST_F(CamposTituloReceber, LedgerAccountAndCommitmentChecks)
{
    // Each commitment fails in its own way: 3120 is inactive, 3130 is not open to finance, 3140
    // has no ledger account at all and 3150 has one in company 3 only. 3110 passes everything.
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
         "(3100, 'Receitas', 1, 1), (3110, 'Venda de soja', 1, 1), (3120, 'Inativa', 0, 1), "
         "(3130, 'Fora do financeiro', 1, 0), (3140, 'Sem conta', 1, 1), (3150, 'De outra empresa', 1, 1)"_s);
    // 3100 has 3110 below it; 3150 only in company 3.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO, "
         "CODIGO_CONTA_PAI) VALUES (2100, 1, 3100, 0, NULL), (2110, 1, 3110, 0, 2100), (2120, 1, 3120, 0, 2100), "
         "(2130, 1, 3130, 0, 2100), (2150, 3, 3150, 0, NULL)"_s);
    const QString naoUltimo = u"Não pode haver lançamentos para conta 3100 porque ela não é do Ultimo Nível"_s;
    const QString desativada = u"Conta Contábil Desativada!!"_s;
    const struct
    {
        // With 1 the commitment is checked through the ledger account of the title's company, with
        // 0 by its own flags alone. That is why 3140, which has no account, is refused under 1 and
        // accepted under 0, and why the wording of the messages changes.
        int unificado;
        int codigo;
        QString mensagem;
        // Rows that leave this out are for company 1. The row with company 2 passes although no
        // account is stored for that company, because it uses the account of company 1.
        int empresa = 1;
    } casos[] = {
        {1, 3110, {}},
        {1, 3110, {}, 2},
        {1, 3100, naoUltimo},
        {1, 3120, desativada},
        {1, 3130, u"Conta Contábil não ativada para Financeiro!!"_s},
        {1, 3140, desativada},
        {1, 3150, desativada},
        {1, 9999, desativada},
        {0, 3140, {}},
        {0, 3120, u"Empenho Desativado!!"_s},
        {0, 3130, u"Empenho não ativado para Financeiro!!"_s},
        {0, 9999, u"Empenho Desativado!!"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "unified " << c.unificado << ", code " << c.codigo << ", company " << c.empresa);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :P"_s, {{u"P"_s, c.unificado}});
        abre(u"CODIGO_EMPRESA = %1"_s.arg(c.empresa));
        f("CODIGO_EMPENHO").setValue(c.codigo);
        // An empty expected message also means that no abort is expected, so the same condition
        // decides whether an answer is queued.
        const auto [mensagem, abortou] = executa([this] { d->DBEdit3Exit(); }, !c.mensagem.isEmpty());
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(abortou, !c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs->shown().back().kind, DialogKind::Warning);
        }
        EXPECT_EQ(f("CODIGO_EMPENHO").AsInteger(), c.codigo);
        // The description is looked up before the checks, so a refused commitment still shows its
        // name. Only 9999, which does not exist, leaves it empty.
        EXPECT_EQ(f("DESCRICAO_EMPENHO").IsNull(), c.codigo == 9999);
        Q.Cancel();
    }
}

// Client, cedent and agent: an inactive or unknown client or cedent is refused with its field's
// message and keeps the code typed; a client without a cedent becomes the cedent too.
TEST_F(CamposTituloReceber, EntityChecksAndTheCedentTakenFromTheClient)
{
    // Clients 77 and 88 come from the base fixture. 78 has an entity that is accepted, and 79 has
    // none, which is refused just like an inactive one.
    exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
         "(78, 100, 'Cooperativa', '12345678000199'), (79, NULL, 'Sem entidade', NULL)"_s);
    exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (5, 'A', 'Agente Ativo', 100), (6, 'I', 'Agente Inativo', 200)"_s);
    const QString cliente = u"Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s;
    const QString cedente = u"Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s;
    const QString agente = u"Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s;
    // In the expected values a null means that the field itself must be null, not that it goes
    // unchecked.
    const QVariant nulo;
    struct Caso
    {
        const char* nome;
        const char* campo;
        QVariant codigo;
        QString mensagem;
        // The keys are pointers to literals, ordered by address and not by text. The map may
        // therefore be walked, as below, but a lookup by field name could miss.
        std::map<const char*, QVariant> esperado;
        QString ajuste = {};
        QString cgc = {};
    };
    // A client counts as missing a cedent when the code is null or 0, and only then is it copied
    // over. The first case opens with no cedent and an inactive client: the cedent must stay null,
    // so the refusal has to come before the copy. An unknown agent such as 42 passes without a
    // message, whereas unknown clients and cedents are refused.
    const Caso casos[] = {
        {"an inactive client is refused, its code kept", "CODIGO_CLIENTE", 88, cliente,
         {{"CODIGO_CLIENTE", 88}, {"RAZAO_SOCIAL_CLIENTE", u"Cliente Inativo"_s}, {"CODIGO_CEDENTE", nulo}},
         u"CODIGO_CEDENTE = NULL"_s},
        {"a client code without client is refused, its code kept", "CODIGO_CLIENTE", 99, cliente,
         {{"CODIGO_CLIENTE", 99}, {"RAZAO_SOCIAL_CLIENTE", nulo}}},
        {"a client without entity is refused", "CODIGO_CLIENTE", 79, cliente, {{"CODIGO_CLIENTE", 79}}},
        {"no cedent: the client becomes the cedent", "CODIGO_CLIENTE", 78, {},
         {{"RAZAO_SOCIAL_CLIENTE", u"Cooperativa"_s}, {"CODIGO_CEDENTE", 78}, {"RAZAO_SOCIAL_CEDENTE", u"Cooperativa"_s}},
         u"CODIGO_CEDENTE = NULL"_s, u"12345678000199"_s},
        {"cedent 0: the client becomes the cedent", "CODIGO_CLIENTE", 78, {}, {{"CODIGO_CEDENTE", 78}},
         u"CODIGO_CEDENTE = 0"_s, u"12345678000199"_s},
        {"a cedent stays", "CODIGO_CLIENTE", 78, {}, {{"CODIGO_CEDENTE", 77}}, u"CODIGO_CEDENTE = 77"_s,
         u"12345678000199"_s},
        {"an inactive cedent is refused", "CODIGO_CEDENTE", 88, cedente,
         {{"CODIGO_CEDENTE", 88}, {"RAZAO_SOCIAL_CEDENTE", u"Cliente Inativo"_s}}},
        {"a cedent code without client is refused", "CODIGO_CEDENTE", 99, cedente, {{"CODIGO_CEDENTE", 99}}},
        {"an inactive agent is refused", "CODIGO_REPRESENTANTE", 6, agente,
         {{"CODIGO_REPRESENTANTE", 6}, {"RAZAO_SOCIAL_REPRESENTANTE", u"Agente Inativo"_s}}},
        {"an unknown agent: no name, no check", "CODIGO_REPRESENTANTE", 42, {}, {{"RAZAO_SOCIAL_REPRESENTANTE", nulo}}},
        {"an active agent", "CODIGO_REPRESENTANTE", 5, {}, {{"RAZAO_SOCIAL_REPRESENTANTE", u"Agente Ativo"_s}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.ajuste);
        // The placeholder makes sure that the registration number found later was written by this
        // exit and not by opening the title.
        d->Label32->setText(u"?"_s);
        f(c.campo).setValue(c.codigo);
        // As a std::string the comparisons below look at the characters. Comparing the `const
        // char*` with a literal would compare addresses.
        const std::string campo = c.campo;
        const auto [mensagem, abortou] = executa(
            [&] {
                if (campo == "CODIGO_CLIENTE")
                    d->DBEdit2Exit();
                else if (campo == "CODIGO_CEDENTE")
                    d->edtCedenteExit();
                else
                    d->DBEdit16Exit();
            },
            !c.mensagem.isEmpty());
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(abortou, !c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            // Refused entities are shown as errors, unlike the commitment checks, which warn.
            EXPECT_EQ(dialogs->shown().back().kind, DialogKind::Error);
        }
        for (const auto& [nome, valor] : c.esperado) {
            SCOPED_TRACE(nome);
            // Null is compared before the text because a null field and an empty one would look
            // alike as strings. Comparing as text lets codes and names share one table.
            EXPECT_EQ(f(nome).IsNull(), valor.isNull());
            if (!valor.isNull()) {
                EXPECT_EQ(f(nome).AsString(), valor.toString());
            }
        }
        if (!c.cgc.isEmpty()) {
            EXPECT_EQ(d->Label32->text(), c.cgc);
        }
        Q.Cancel();
    }
}

// The searches: F3 in the edit presses the button; the chosen code is written and the edit's exit
// runs; the lists keep to what the title may take.
TEST_F(CamposTituloReceber, SearchesWriteTheChosenCodeAndRunTheExit)
{
    exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (5, 'A', 'Agente Ativo', 100), (7, 'B', 'Agente Outro', 100)"_s);
    // Only agent 7 is linked to client 77. With the filter on, the list must shrink from 5 and 7
    // to 7 alone.
    exec(u"INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (77, 7)"_s);
    exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
         "(1, 'Receitas', 'R'), (2, 'Despesas', 'D')"_s);
    // Four of these test the lists: 3120 is inactive and 3160 belongs to an expense group, so
    // neither is ever offered. 3170 has no ledger account and 3100 has an account below it, so
    // both are offered without the unified chart and vanish with it, leaving 3110.
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) "
         "VALUES (3100, 'Receitas', 1, 1, 1), (3110, 'Venda de soja', 1, 1, 1), (3120, 'Inativa', 0, 1, 1), "
         "(3160, 'Frete', 1, 1, 2), (3170, 'Sem conta', 1, 1, 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO, "
         "CODIGO_CONTA_PAI) VALUES (2100, 1, 3100, 0, NULL), (2110, 1, 3110, 0, 2100)"_s);
    struct Caso
    {
        const char* nome;
        // A pointer to member names the edit without tying the table to one window object. It is
        // resolved against `d` when the case runs.
        DBEdit* TF_Titulo_Receber_Novo_Detalhe::*edit;
        // The column whose values are compared with `lista`. For the banks it is the name, while
        // the choice is still made by code.
        QString listado;
        QVariant escolha;
        // The order counts too: the currencies are expected as 2, 1 and the banks by name.
        QStringList lista;
        std::map<const char*, QVariant> esperado;
        QString configuracao = {};
    };
    const Caso casos[] = {
        {"clients, the cedent following", &TF_Titulo_Receber_Novo_Detalhe::DBEdit2, u"Código"_s, 88,
         {u"77"_s, u"88"_s}, {{"CODIGO_CLIENTE", 88}, {"RAZAO_SOCIAL_CLIENTE", u"Cliente Inativo"_s}}},
        {"agents of any client", &TF_Titulo_Receber_Novo_Detalhe::DBEdit16, u"Código"_s, 5, {u"5"_s, u"7"_s},
         {{"CODIGO_REPRESENTANTE", 5}, {"RAZAO_SOCIAL_REPRESENTANTE", u"Agente Ativo"_s}}},
        {"agents of the title's client", &TF_Titulo_Receber_Novo_Detalhe::DBEdit16, u"Código"_s, 7, {u"7"_s},
         {{"CODIGO_REPRESENTANTE", 7}}, u"FILTRA_AGENTE_TITULO_RECEBER = 1"_s},
        {"commitments of revenue, active, open to finance", &TF_Titulo_Receber_Novo_Detalhe::DBEdit3, u"Código"_s, 3170,
         {u"3100"_s, u"3110"_s, u"3170"_s}, {{"CODIGO_EMPENHO", 3170}, {"DESCRICAO_EMPENHO", u"Sem conta"_s}},
         u"PLANO_CONTAS_UNIFICADO = 0"_s},
        {"unified chart: accounts of the last level of the company", &TF_Titulo_Receber_Novo_Detalhe::DBEdit3,
         u"Código"_s, 3110, {u"3110"_s}, {{"CODIGO_EMPENHO", 3110}, {"DESCRICAO_EMPENHO", u"Venda de soja"_s}},
         u"PLANO_CONTAS_UNIFICADO = 1"_s},
        {"banks", &TF_Titulo_Receber_Novo_Detalhe::DBEdit27, u"Nome"_s, 237, {u"Bradesco"_s, u"Brasil"_s, u"Itau"_s},
         {{"CODIGO_BANCO", 237}, {"NOME_BANCO", u"Bradesco"_s}}},
        {"permitted companies", &TF_Titulo_Receber_Novo_Detalhe::DBEdit30, u"Código"_s, 2, {u"1"_s, u"2"_s},
         {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL_EMPRESA", u"Empresa 2"_s}}},
        {"currencies", &TF_Titulo_Receber_Novo_Detalhe::DBEdit13, u"Código"_s, 2, {u"2"_s, u"1"_s},
         {{"CODIGO_INDICE", 2}, {"DESCRICAO_INDICE", u"Dolar"_s}}},
        {"collection species, written as a number", &TF_Titulo_Receber_Novo_Detalhe::DBEdit8, u"Código"_s, 5,
         {u"5"_s, u"6"_s}, {{"ID_ESPECIE_COBRANCA", 5}, {"CODIGO_BANCO", 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both switches go back to 0 first, so that a case sees its own `configuracao` and not
        // that of the case before.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET FILTRA_AGENTE_TITULO_RECEBER = 0, PLANO_CONTAS_UNIFICADO = 0"_s);
        if (!c.configuracao.isEmpty())
            exec(u"UPDATE KORVA.CONFIG_KORVA SET "_s + c.configuracao);
        abre(u"CODIGO_CEDENTE = 77"_s);
        // The answer has to be prepared before F3 is triggered, because the search is modal and is
        // over by the time `trigger` returns.
        responde(c.listado, u"Código"_s, c.escolha);
        // `value(0)` gives a null pointer for an edit without actions, which the assertion reports
        // instead of crashing on the trigger.
        QAction* f3 = (d->*c.edit)->actions().value(0);
        ASSERT_NE(f3, nullptr);
        const qsizetype mensagens = dialogs->shown().size();
        // Client 88 is inactive. The search writes its code, the exit then refuses it with one
        // message and aborts, and the code must still be in the field afterwards.
        if (c.escolha == 88)
            dialogs->queue(DialogButton::Ok);
        try {
            f3->trigger();
        } catch (const SilentAbort&) {
        }
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(listados, c.lista);
        EXPECT_EQ(dialogs->shown().size() - mensagens, c.escolha == 88 ? 1 : 0);
        for (const auto& [nome, valor] : c.esperado) {
            SCOPED_TRACE(nome);
            EXPECT_EQ(f(nome).AsString(), valor.toString());
        }
        Q.Cancel();
    }
    // A disabled button is not pressed by F3.
    abre();
    d->b_banco->setEnabled(false);
    // From here a modal window is not answered but refused, so a search opened by mistake would
    // show up.
    refuseModal();
    d->DBEdit27->actions().value(0)->trigger();
    EXPECT_EQ(f("CODIGO_BANCO").AsInteger(), 341);
}

// The two lock sets and the consultation lock.
TEST_F(CamposTituloReceber, LockSetsOfTheTitle)
{
    abre();
    // Replication is on for both the locking and the unlocking below.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_REPLICACAO_DADOS = 1"_s);
    d->HabilitaCamposTitulo(false);
    // Locked edits become read-only but are not disabled, whereas the currency edit DBEdit13 is
    // disabled. The bank edit DBEdit27 is not part of the set and stays writable.
    for (DBEdit* e : {d->DBEdit1, d->DBEdit16, d->DBEdit2, d->DBEdit3, d->DBEdit15, d->DBEdit4, d->DBEdit30})
        EXPECT_TRUE(e->isReadOnly()) << e->DataField().toStdString();
    for (DBDateEdit* e : {d->AdrockDBDateTimeEdit1, d->AdrockDBDateTimeEdit2, d->AdrockDBDateTimeEdit3})
        EXPECT_TRUE(e->isReadOnly()) << e->DataField().toStdString();
    EXPECT_FALSE(d->DBEdit27->isReadOnly());
    EXPECT_FALSE(d->DBEdit13->isEnabled());
    for (SpeedButton* b : {d->b_representante, d->b_cliente, d->b_empenho, d->b_indice, d->b_objeto_custo, d->b_empresa})
        EXPECT_FALSE(b->isEnabled());

    // Unlocked, with the client fixed for a supplier's advance.
    d->ligacoesCampos.adiantamentoFornecedor = [] { return true; };
    d->HabilitaCamposTitulo(true);
    for (DBEdit* e : {d->DBEdit1, d->DBEdit16, d->DBEdit3, d->DBEdit15, d->DBEdit4, d->DBEdit30, d->DBEdit13})
        EXPECT_TRUE(e->isEnabled() && !e->isReadOnly()) << e->DataField().toStdString();
    for (DBDateEdit* e : {d->AdrockDBDateTimeEdit1, d->AdrockDBDateTimeEdit2, d->AdrockDBDateTimeEdit3})
        EXPECT_FALSE(e->isReadOnly()) << e->DataField().toStdString();
    for (SpeedButton* b : {d->b_representante, d->b_empenho, d->b_indice, d->b_objeto_custo, d->b_empresa, d->b_banco})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(d->DBEdit2->isReadOnly());
    EXPECT_FALSE(d->b_cliente->isEnabled());

    // Consultation: every edit, button and memo of the window disabled; labels and the tabs stay.
    TF_Titulo_Receber_Novo_Detalhe::BloqueiaComponentes(d);
    // `findChildren` goes down through all levels, so edits on every tab page are covered,
    // including ones that a list of names might miss.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (qobject_cast<DBEdit*>(w) || qobject_cast<SpeedButton*>(w) || qobject_cast<DBMemo*>(w)) {
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        }
    }
    // In Qt a disabled parent disables everything in it, so the tabs have to stay enabled for
    // anything on the pages to remain usable.
    EXPECT_TRUE(d->PageControl1->isEnabled());
    EXPECT_TRUE(d->AdrockDBDateTimeEdit1->isEnabled()) << "date edits are no plain edits";
    Q.Cancel();
}

// A negotiation batch: bank or factoring, neither for an associated company's batch; the amounts
// formatted.
TEST_F(CamposTituloReceber, TheNegotiationBatchShowsItsKind)
{
    // A bank takes precedence when both codes are filled, as in 341 with 9. An associated company
    // overrides both and leaves neither button marked.
    const struct
    {
        QVariant banco, factoring, coligada;
        bool marcaBanco, marcaFactoring;
    } casos[] = {
        {341, QVariant(), QVariant(), true, false},
        {QVariant(), 9, QVariant(), false, true},
        {341, 9, QVariant(), true, false},
        {341, 9, 2, false, false},
        {QVariant(), QVariant(), QVariant(), false, false},
    };
    QRadioButton banco, factoring;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco.toString().toStdString() << "/" << c.factoring.toString().toStdString()
                                        << "/" << c.coligada.toString().toStdString());
        // Left checked by the previous batch, whatever it was.
        banco.setChecked(true);
        // Auto-exclusive buttons with a common parent push each other out. With it off both can
        // start checked, so each expected false proves that the handler cleared that button.
        factoring.setAutoExclusive(false);
        factoring.setChecked(true);
        Query b{&db};
        // A single row made of bound values stands for the batch, so a null code is as easy to
        // supply as a real one and no batch needs storing.
        b.SQL.setText(u"SELECT :B CODIGO_BANCO, :F CODIGO_FACTORING, :C CODIGO_EMPRESA_COLIGADA, 1234.5 VALOR_LIQUIDO, "
                      "0.75 TAXA FROM DUAL"_s);
        b.ParamByName(u"B"_s).setValue(c.banco);
        b.ParamByName(u"F"_s).setValue(c.factoring);
        b.ParamByName(u"C"_s).setValue(c.coligada);
        b.Open();
        TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen(b, &banco, &factoring);
        EXPECT_EQ(banco.isChecked(), c.marcaBanco);
        EXPECT_EQ(factoring.isChecked(), c.marcaFactoring);
        EXPECT_EQ(b.FieldByName(u"VALOR_LIQUIDO"_s).DisplayText(), u"1.234,50"_s);
        EXPECT_EQ(b.FieldByName(u"TAXA"_s).DisplayText(), u"0,75"_s);
    }
}

// Currency: the day's rate and the foreign marks shown for a foreign currency; the value's format
// carried to the other amounts. Today's index value is 1 without a quotation row.
TEST_F(CamposTituloReceber, TheCurrencyOfTheTitle)
{
    // The only quotation is from the year 2000, yet it is expected as the current rate: a rate
    // holds until a later one is stored.
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 5.25)"_s);
    abre();
    // A format with four decimals is one the other amounts would not have by themselves, so
    // finding it on them shows that it was copied from VALOR.
    f("VALOR").DisplayFormat = u"#,##0.0000"_s;
    f("CODIGO_INDICE").setValue(2);
    d->DBEdit13Exit();
    EXPECT_EQ(f("DESCRICAO_INDICE").AsString(), u"Dolar"_s);
    // Only the end of the text is checked, which holds the rate with five decimals.
    EXPECT_TRUE(f("COTACAO_DIA").AsString().endsWith(u" - R$ 5,25000"_s)) << f("COTACAO_DIA").AsString().toStdString();
    // The window is not shown here, so `isVisible` would be false in any case. `isHidden` tells
    // whether the mark itself was hidden.
    EXPECT_FALSE(d->Label45->isHidden());
    EXPECT_FALSE(d->DBTextMoeda1->isHidden());
    EXPECT_EQ(f("MULTA").DisplayFormat, u"#,##0.0000"_s);
    EXPECT_EQ(f("VALOR_ABERTO").DisplayFormat, u"#,##0.0000"_s);
    EXPECT_DOUBLE_EQ(d->CotacaoIndiceAtual(2), 5.25);
    EXPECT_DOUBLE_EQ(d->CotacaoIndiceAtual(1), 1);

    f("CODIGO_INDICE").setValue(1);
    d->DBEdit13Exit();
    EXPECT_EQ(f("DESCRICAO_INDICE").AsString(), u"Real"_s);
    EXPECT_TRUE(d->Label45->isHidden());
    EXPECT_TRUE(d->DBTextMoeda1->isHidden());
    Q.Cancel();
}

} // namespace

namespace {

// The value of a new title converted at today's rate of its currency, the exchange contract's rate
// taken; an existing title's amounts are left alone. The currency panels follow the currency.
TEST_F(CamposTituloReceber, TheValueOfANewTitleIsConverted)
{
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 5.25)"_s);
    Query contrato{&db};
    // The two rates differ so that their use can be told apart. 100 dollars at 5.25 give 525,
    // where the contract's 5.1 would give 510; 5.1 is stored in VALOR_CAMBIO and not used to
    // convert.
    contrato.SQL.setText(u"SELECT 5.1 VALOR_CAMBIO, 5.25 COTACAO_HOJE FROM DUAL"_s);
    int aberturas = 0;
    // The hook holds references to locals of this test, so it may run only while the test body
    // does. It reopens the query on each call and counts how often it is asked.
    d->ligacoesCampos.abreCotacao = [&] {
        ++aberturas;
        contrato.Close();
        contrato.Open();
        return &contrato;
    };
    QStringList paineis;
    d->ligacoesCampos.mostraPaineisMoeda = [&](bool estrangeira, const QString& cifra) {
        paineis << (estrangeira ? cifra : u"nacional"_s);
    };
    const struct
    {
        const char* nome;
        bool novo;
        int indice;
        // -1 is what the test writes beforehand, so -1 here means that the amount was not touched.
        // A new title in dollars has its open, converted and updated amounts at 525 and the total
        // at 100. In reais only the converted and updated amounts are written, both 100.
        double aberto, totalConvertido, convertido, atualizado;
        QVariant cambio;
        QString painel;
    } casos[] = {
        {"new, in dollars", true, 2, 525, 100, 525, 525, 5.1, u"US$"_s},
        {"new, in reais: open and total amounts are the register's", true, 1, -1, -1, 100, 100, 5.1, u"nacional"_s},
        {"existing, in dollars: nothing converted", false, 2, -1, -1, -1, -1, QVariant(), u"US$"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both records are emptied before `abre`, so a contract or panel call made while opening
        // the title would be counted as well.
        aberturas = 0;
        paineis.clear();
        abre();
        if (c.novo) {
            // A new title is an inserted record. The edit that `abre` began has to be cancelled
            // first, and the origin is then given by hand because the new record starts empty.
            Q.Cancel();
            Q.Insert();
            f("ORIGEM").setValue(u"D"_s);
        }
        for (const char* campo : {"VALOR_ABERTO", "VALOR_TOTAL_CONVERTIDO", "VALOR_CONVERTIDO", "VALOR_ATUALIZADO"})
            f(campo).setValue(-1);
        f("CODIGO_INDICE").setValue(c.indice);
        f("VALOR").setValue(100);
        d->DBEdit4Exit();
        // The exchange contract is asked for once for a new title and not at all for an existing
        // one.
        EXPECT_EQ(aberturas, c.novo ? 1 : 0);
        EXPECT_DOUBLE_EQ(f("VALOR_ABERTO").AsFloat(), c.aberto);
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL_CONVERTIDO").AsFloat(), c.totalConvertido);
        EXPECT_DOUBLE_EQ(f("VALOR_CONVERTIDO").AsFloat(), c.convertido);
        EXPECT_DOUBLE_EQ(f("VALOR_ATUALIZADO").AsFloat(), c.atualizado);
        EXPECT_EQ(f("VALOR_CAMBIO").Value(), c.cambio);
        EXPECT_EQ(paineis, QStringList{c.painel});
        Q.Cancel();
    }
}

// The origin chosen: client, commitment and bank open; the source document only for a billed title;
// no client for a forecast; the issuer by origin and configuration; the account edit as the bank's.
TEST_F(CamposTituloReceber, TheOriginOpensItsFields)
{
    // Billed and forecast titles open the issuer even with the configuration at 0. Loose and
    // contract titles leave it closed then, and a loose title opens it when the configuration is
    // 1.
    const struct
    {
        const char* nome;
        int origem;
        int emitenteConfigurado;
        bool documentoOrigem;
        bool emitente;
        bool cliente;
    } casos[] = {
        {"Faturamento", 2, 0, true, true, true},
        {"Previsões", 1, 0, false, true, false},
        {"Diversos, issuers named", 0, 1, false, true, true},
        {"Diversos, no issuers", 0, 0, false, false, true},
        {"Contrato, no issuers", 3, 0, false, false, true},
    };
    int aprovacoes = 0;
    d->ligacoesCampos.ConfiguraAprovacao = [&] { ++aprovacoes; };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMITENTE_TITULO = :E"_s, {{u"E"_s, c.emitenteConfigurado}});
        abre();
        // Cleared after `abre`, so that only the change of origin counts. Setting the index and
        // running the handler together must ask for the approval setup once.
        aprovacoes = 0;
        // These are disabled first so that finding them enabled is the handler's work. The list
        // type is spelled out because edits and buttons are different pointer types, from which no
        // common one is deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit2, d->b_cliente, d->DBEdit27, d->DBEdit17, d->b_conta_corrente})
            w->setEnabled(false);
        d->AdrockDBRadioGroup1->setItemIndex(c.origem);
        d->AdrockDBRadioGroup1Change();
        EXPECT_EQ(aprovacoes, 1);
        EXPECT_EQ(!d->Label40->isHidden(), c.documentoOrigem);
        EXPECT_EQ(!d->DBText26->isHidden(), c.documentoOrigem);
        EXPECT_EQ(d->DBEdit14->isEnabled(), c.emitente);
        EXPECT_EQ(d->b_emitente->isEnabled(), c.emitente);
        // A forecast has its client code emptied, yet the client edit is still enabled like the
        // others below.
        EXPECT_EQ(f("CODIGO_CLIENTE").IsNull(), !c.cliente);
        for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit2, d->b_cliente, d->DBEdit3, d->DBEdit27, d->DBEdit17,
                                                          d->b_conta_corrente})
            EXPECT_TRUE(w->isEnabled());
        Q.Cancel();
    }
}

// The original due date of a new title, or of one just split into installments, is its due date,
// which is then locked; an existing title's due date stays.
TEST_F(CamposTituloReceber, TheOriginalDueDateOfANewTitle)
{
    const QDate original(2027, 2, 26);
    // The three pairs are a new title, an existing one just split and an existing one left alone.
    // The first two take 26/02/2027 as due date, and the last keeps 10/02/2027.
    for (const auto& [novo, parcela] : {std::pair{true, 0}, std::pair{false, 1}, std::pair{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "new " << novo << ", split " << parcela);
        abre(u"DATA_VENCIMENTO = TO_DATE('10/02/2027', 'DD/MM/YYYY')"_s);
        if (novo) {
            Q.Cancel();
            Q.Insert();
        }
        d->gerou_parcela = parcela;
        // Enabled by hand, so that a disabled due date afterwards was locked by this exit.
        d->AdrockDBDateTimeEdit3->setEnabled(true);
        f("DATA_VENCIMENTO_ORIGINAL").setValue(original);
        d->AdrockDBDateTimeEdit2Exit();
        const bool segue = novo || parcela == 1;
        EXPECT_EQ(f("DATA_VENCIMENTO").AsDateTime().date(), segue ? original : QDate(2027, 2, 10));
        EXPECT_EQ(d->AdrockDBDateTimeEdit3->isEnabled(), !segue);
        Q.Cancel();
    }
}

// Leaving the edits of a shown window runs their rules: the species by focus, then the value.
TEST_F(CamposTituloReceber, LeavingTheEditsOfTheShownWindowRunsTheirRules)
{
    // Interest stays the percentage here, so species 5 gives 2 on the title's 1000 and not 20.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C'"_s);
    abre();
    // Ends the edit begun by `abre`, because AlteraRegistro below is to start from a record that
    // is not being edited.
    Q.Cancel();
    // Has to be registered before AlteraRegistro, which does not return until the window is
    // closed. Everything inside runs while the window is open.
    whenModal([this](QWidget*) {
        // Focus moves only inside the active window.
        d->activateWindow();
        // Activation arrives through the event loop. The number of rounds is limited, so a window
        // that does not become active fails the check below instead of hanging.
        for (int i = 0; i < 100 && QApplication::activeWindow() != d; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(QApplication::activeWindow(), d);
        // The species edit needs the focus first, because its rule runs on losing it. Moving on to
        // DBEdit4 triggers the species rule, and moving from there to DBEdit7 the value's.
        d->DBEdit8->setFocus();
        f("ID_ESPECIE_COBRANCA").setValue(5);
        d->DBEdit4->setFocus();
        EXPECT_EQ(f("CODIGO_BANCO").AsInteger(), 1);
        EXPECT_FALSE(d->DBEdit27->isEnabled());
        d->DBEdit7->setFocus();
        EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 2);
        EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), 10);
        EXPECT_FALSE(d->DBDateEdit4->isReadOnly()) << "entering the discount opens its date";
        Q.Cancel();
        // Hiding the window ends the modal run and lets AlteraRegistro return. The edit is
        // cancelled before that, so the window closes with nothing pending.
        d->hide();
    });
    d->AlteraRegistro(Q);
    EXPECT_TRUE(modalActionsDone());
}

} // namespace
