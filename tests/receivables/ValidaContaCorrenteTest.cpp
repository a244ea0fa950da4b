// The bank-account check the register runs before posting a title: an account of another bank or
// company is refused, a correspondent bank's account moves the title to the correspondent, and a
// settled or unchanged title is not looked at.
#include "platform/core/Errors.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

#include <map>

namespace {

using ValidaContaCorrente = TituloReceberDetalheTest;

// Each case stores a title, shows it, types values over it and calls the check directly, without
// posting. The outcome is read from the fields still being edited and from the messages shown.
TEST_F(ValidaContaCorrente, RefusesMovesOrLeavesTheAccount)
{
    struct Caso
    {
        const char* nome;
        /// The stored title before it is shown.
        QString ajuste;
        /// Typed after it is shown.
        std::map<const char*, QVariant> digitado;
        /// The message shown (and the save aborted), or empty.
        QString mensagem;
        // Field values after the check, whether it passed or refused. A null value here demands a
        // null field; fields not listed are not examined.
        std::map<const char*, QVariant> esperado;
        // Written to UTILIZA_EMPRESA_LOCAL before the title is opened. Account 11 shows the
        // difference: with 1 it is refused as another company's, with 0 it is accepted.
        int empresaLocal = 0;
    };
    // A default-constructed QVariant is null, which is how the table says that a field must have
    // been emptied.
    const QVariant nulo;
    // In the correspondent case the user types bank 237 and account 20. The title must end at bank
    // 341 with account 10, while 237 and 20 move to the correspondent fields. Account 21 of the
    // same bank has no correspondent account, so bank and account stay as typed.
    const Caso casos[] = {
        {"unchanged: another bank's account stored earlier is not looked at", u"SEQUENCIAL_CONTA_CORRENTE = 12"_s,
         {{"NOME_CONTA_CORRENTE", u"x"_s}}, {}, {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"NOME_CONTA_CORRENTE", u"x"_s}}},
        {"settled: not looked at", u"DATA_BAIXA = TRUNC(SYSDATE)"_s, {{"SEQUENCIAL_CONTA_CORRENTE", 12}}, {},
         {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"NOME_CONTA_CORRENTE", u"Itau Matriz"_s}}},
        {"an account of another bank", {}, {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"NUMERO_CONTA", u"5000"_s}},
         u"Conta corrente inválida ou não pertence ao banco informado!"_s,
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}, {"NOME_CONTA_CORRENTE", nulo}, {"NUMERO_CONTA", u"5000"_s}}},
        {"limited to the local company: another company's account", {},
         {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"NUMERO_CONTA", u"3000"_s}},
         u"A Conta Corrente informada pertence a outra empresa. Por favor verifique!"_s,
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}, {"NOME_CONTA_CORRENTE", nulo}}, 1},
        {"not limited: another company's account of the bank", {},
         {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"NUMERO_CONTA", u"3000"_s}}, {},
         {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"NOME_CONTA_CORRENTE", u"Itau Empresa 3"_s}}},
        {"an account of the bank, correspondent data of an earlier choice dropped",
         u"BANCO_CORRESPONDENTE = 237, SEQ_CONTA_CORRESPONDENTE = 20"_s,
         {{"SEQUENCIAL_CONTA_CORRENTE", 13}, {"NUMERO_CONTA", u"2000"_s}}, {},
         {{"SEQUENCIAL_CONTA_CORRENTE", 13}, {"NOME_CONTA_CORRENTE", u"Itau A"_s}, {"BANCO_CORRESPONDENTE", nulo},
          {"SEQ_CONTA_CORRESPONDENTE", nulo}}},
        {"a correspondent bank's account moves the title to the correspondent", {},
         {{"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 20}, {"NUMERO_CONTA", u"237-1"_s}}, {},
         {{"CODIGO_BANCO", 341}, {"NOME_BANCO", u"Itau"_s}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
          {"NUMERO_CONTA", u"1000"_s}, {"NOME_CONTA_CORRENTE", u"Itau Matriz"_s}, {"BANCO_CORRESPONDENTE", 237},
          {"NOME_BANCO_CORRESPONDENTE", u"Bradesco"_s}, {"SEQ_CONTA_CORRESPONDENTE", 20},
          {"NUMERO_CONTA_CORRES", u"237-1"_s}, {"NOME_CONTA_CORRES", u"Bradesco Cobranca"_s}}},
        {"a correspondent bank's account without a correspondent account stays", {},
         {{"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 21}, {"NUMERO_CONTA", u"237-2"_s}}, {},
         {{"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 21}, {"NOME_CONTA_CORRENTE", u"Bradesco Simples"_s},
          {"BANCO_CORRESPONDENTE", nulo}}},
        {"a key without number on a correspondent title: an account in use asks for the number",
         u"BANCO_CORRESPONDENTE = 237, SEQUENCIAL_CONTA_CORRENTE = NULL"_s, {{"SEQUENCIAL_CONTA_CORRENTE", 13}},
         u"Número da conta inválido! Verifique!"_s, {{"SEQUENCIAL_CONTA_CORRENTE", nulo}}},
        {"a key without number on a correspondent title: a closed account is emptied",
         u"BANCO_CORRESPONDENTE = 237, SEQUENCIAL_CONTA_CORRENTE = NULL"_s, {{"SEQUENCIAL_CONTA_CORRENTE", 14}}, {},
         {{"SEQUENCIAL_CONTA_CORRENTE", nulo}, {"BANCO_CORRESPONDENTE", nulo}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMPRESA_LOCAL = :U"_s, {{u"U"_s, c.empresaLocal}});
        // Puts the title back to bank 341 and account 10, open and without correspondent, so no
        // case inherits the adjustment of the one before. It must run before abre, which applies
        // the case's own adjustment.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341, SEQUENCIAL_CONTA_CORRENTE = 10, DATA_BAIXA = NULL, "
             "BANCO_CORRESPONDENTE = NULL, SEQ_CONTA_CORRESPONDENTE = NULL"_s);
        abre(c.ajuste);
        // The map is keyed by pointer, so fields are set in the order of the literals' addresses
        // and not in the order written in the table.
        for (const auto& [campo, valor] : c.digitado)
            f(campo).setValue(valor);
        // The dialog service keeps its texts over all cases, so the messages of this one are those
        // after the current count.
        const qsizetype antes = dialogs->shownTexts().size();
        if (!c.mensagem.isEmpty()) {
            // The answer has to be waiting before the call, because the message is shown and
            // answered inside it.
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(d->ValidaContaCorrente(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().mid(antes), QStringList{c.mensagem});
            // A refusal also leaves PesquisarConta set, besides emptying the fields named in the
            // case.
            EXPECT_TRUE(d->PesquisarConta);
        } else {
            EXPECT_NO_THROW(d->ValidaContaCorrente());
            EXPECT_EQ(dialogs->shownTexts().size(), antes);
        }
        for (const auto& [campo, valor] : c.esperado) {
            SCOPED_TRACE(campo);
            // Nullness is compared first, since a null field and an empty string would look the
            // same as text. The values are then compared as text, so the number 12 in the table
            // matches a field that reads "12".
            EXPECT_EQ(f(campo).IsNull(), valor.isNull());
            if (!valor.isNull()) {
                EXPECT_EQ(f(campo).AsString(), valor.toString());
            }
        }
        // Drops the typed values without posting, so the next case can open the title again from
        // its stored row.
        Q.Cancel();
    }
}

// What passed is remembered: the next save with the same bank and account reads nothing again.
TEST_F(ValidaContaCorrente, ChecksAnAccountOnlyOnceAfterItPassed)
{
    abre();
    f("SEQUENCIAL_CONTA_CORRENTE").setValue(13);
    f("NUMERO_CONTA").setValue(u"2000"_s);
    d->ValidaContaCorrente();
    // With the row gone, a second lookup of account 13 could not find it. The following call
    // passing is therefore the proof that nothing was read.
    exec(u"DELETE FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 13"_s);
    EXPECT_NO_THROW(d->ValidaContaCorrente());
    EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").AsString(), u"13"_s);

    // Another account is read again, and the deleted one would now be refused.
    f("SEQUENCIAL_CONTA_CORRENTE").setValue(10);
    // Once account 10 has passed, it takes the place of 13 as the remembered account. Going back
    // to 13 then needs a fresh lookup, which fails because its row was deleted.
    d->ValidaContaCorrente();
    f("SEQUENCIAL_CONTA_CORRENTE").setValue(13);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(d->ValidaContaCorrente(), SilentAbort);
}

} // namespace
