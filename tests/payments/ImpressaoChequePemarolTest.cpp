// The batch cheque window: its work table per connection, the first-number proposal, the range
// refusals, the add dialog and a print run answered "Não" to every question.
#include "tests/payments/ImpressaoChequePemarolTest.h"

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_Impressao_Cheque_Adiciona_Pemarol.h"
#include "platform/ui/RadioGroup.h"

#include <QDir>

#include <sqlite3.h>

namespace {

TEST_F(ImpressaoChequePemarolTest, OpensOnTheAccountsUnnumberedChequesWithTheButtonRule)
{
    // Keys 1 and 2 belong in the batch. Key 3 is on account 701 and key 4 already has number 120,
    // so the total checked below is 150.50 + 200.00 = 350,50.
    movimento(1, 150.5, u"Bravo"_s);
    movimento(2, 200, u"Alfa"_s);
    movimento(3, 99, u"Outra Conta"_s, u"-"_s, QDate(2024, 3, 5), 701);
    movimento(4, 80, u"Numerado"_s, u"120"_s);
    lote = std::make_unique<TF_Impressao_Cheque_Pemarol>();
    for (SpeedButton* b : {lote->B_Print, lote->SpeedButton1, lote->b_modifica, lote->b_exclui, lote->SpeedButton2,
                           lote->b_verso, lote->b_relacao, lote->B_selecionar})
        EXPECT_FALSE(b->isEnabled());
    // Building the window already fills the work table with the three movements whose DOCUMENTO is
    // "-", account 701 included. The account filter shows only once a bank is chosen.
    EXPECT_EQ(rowCount(u"WORK_CHEQUE"_s), 3);

    // abreLote destroys this window and builds another, so button pointers taken earlier would
    // dangle. That is why the second loop reads them again from lote.
    abreLote();
    EXPECT_EQ(lote->E_NomeBanco->text(), u"Banco Sete"_s);
    EXPECT_EQ(lote->Edit1->text(), u"1234"_s);
    EXPECT_EQ(lote->AdrockSpinEdit2->value(), 55001);
    EXPECT_EQ(lote->seq_conta, 700);
    EXPECT_EQ(lote->LinhasLote(), 2);
    // The grid follows the payee name, not the key: Alfa has key 2 but comes before Bravo, key 1.
    EXPECT_EQ(lote->DBGrid1->cellText(0, 1), u"Alfa"_s);
    EXPECT_EQ(lote->L_Total->text(), u"350,50"_s);
    for (SpeedButton* b : {lote->B_Print, lote->SpeedButton1, lote->b_modifica, lote->b_exclui, lote->SpeedButton2,
                           lote->b_verso, lote->b_relacao, lote->B_selecionar})
        EXPECT_TRUE(b->isEnabled());

    // Deleting both rows turns the eight buttons off and empties the total; the movements stay.
    respostas({DialogButton::Yes, DialogButton::Yes});
    // Each deletion asks for confirmation and uses up one queued Yes, so the answers must be
    // queued before the clicks.
    lote->b_excluiClick();
    lote->b_excluiClick();
    EXPECT_FALSE(lote->B_Print->isEnabled());
    EXPECT_FALSE(lote->B_selecionar->isEnabled());
    EXPECT_EQ(lote->L_Total->text(), QString());
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 4);
}

TEST_F(ImpressaoChequePemarolTest, ProposesTheGreatestNumericChequeNumberPlusOne)
{
    // Numbers compare as numbers, since as text "998" would beat "1000" and propose 999. Entries
    // with letters are skipped, so "A17", "12" and "7-B" give 12 + 1 = 13. Without any number the
    // proposal is 0, not 1.
    const struct
    {
        std::vector<const char*> numeros;
        double proposto;
    } casos[] = {{{"998", "1000"}, 1001}, {{"A17", "12", "7-B"}, 13}, {{}, 0}, {{"CX", "-1"}, 0}};
    int chave = 100;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.proposto);
        // Rows of the previous case must go, or its 1000 would still be the greatest number in the
        // next one.
        exec(u"DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
        for (const char* n : caso.numeros)
            movimento(++chave, 10, u"P"_s, QString::fromLatin1(n));
        // A new window is opened after the inserts so that the proposal is worked out from this
        // case's rows.
        abreLote();
        EXPECT_EQ(lote->E_Inicial->Value(), caso.proposto);
        EXPECT_TRUE(dialogs->shown().isEmpty());
    }
    // Cheque numbers read as printed on the cheque: "1001", not "1.001".
    EXPECT_EQ(lote->E_Inicial->TextoExibido(), u"0"_s);
    lote->E_Inicial->setValue(1001);
    EXPECT_EQ(lote->E_Inicial->TextoExibido(), u"1001"_s);
}

TEST_F(ImpressaoChequePemarolTest, RefusesAnEmptyOrInvertedRangeBeforeAnyQuestion)
{
    movimento(1, 10, u"P"_s);
    // The zero check comes before the order check: 5 to 0 is also inverted, yet it must give the
    // ZERO message.
    const struct
    {
        double inicial, final_;
        const char* mensagem;
    } casos[] = {{5, 4, "Número inicial não pode ser maior que o final !"},
                 {5, 0, "Número inicial e/ou final não pode ser ZERO !"},
                 {0, 10, "Número inicial e/ou final não pode ser ZERO !"}};
    abreLote();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        lote->E_Inicial->setValue(caso.inicial);
        lote->E_Final->setValue(caso.final_);
        // One Ok is queued for the refusal message. The count of three after the loop proves that
        // no question followed any of the refusals.
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { lote->B_PrintClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(caso.mensagem));
        // The row still holds "-", so the refusal came before any number was handed out.
        EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM WORK_CHEQUE"_s).toString(), u"-"_s);
    }
    EXPECT_EQ(dialogs->shown().size(), 3);
}

TEST_F(ImpressaoChequePemarolTest, DecliningEveryQuestionRenumbersTheBatchAndTakesItOut)
{
    movimento(1, 10, u"Carlos"_s);
    movimento(2, 20, u"Ana"_s);
    movimento(3, 30, u"Bruno"_s);
    abreLote();
    // Two numbers for three cheques: by name, Ana (key 2) gets 501, Bruno (key 3) gets 502, and
    // Carlos (key 1) finds the range used up.
    lote->E_Inicial->setValue(501);
    lote->E_Final->setValue(502);
    // The run needs exactly these four answers queued before the click.
    respostas({DialogButton::No, DialogButton::No, DialogButton::No, DialogButton::No});
    lote->B_PrintClick();
    // The first two in the sort order took the two numbers; the third stays in the batch.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, IMPRIME FROM WORK_CHEQUE "
                   "ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
              (QList<QVariantList>{{1, u"-"_s, 1}, {2, u"501"_s, 0}, {3, u"502"_s, 0}}));
    EXPECT_EQ(lote->LinhasLote(), 1);
    // The handled keys are kept as a comma-separated list, ready for an SQL IN clause.
    EXPECT_EQ(lote->clausula_in_movimento, u"2,3"_s);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_TRUE(relatorios.empty());
    // The new numbers live in the work table alone. With every question declined, the movements
    // themselves keep "-".
    for (int k : {1, 2, 3})
        EXPECT_EQ(documento(k), u"-"_s);

    // Handled rows come back to the batch through the add dialog; one already there is refused.
    TF_Impressao_Cheque_Adiciona_Pemarol primeiro(*lote);
    TF_Impressao_Cheque_Adiciona_Pemarol segundo(*lote);
    // Both dialogs search before either adds, so segundo still lists key 2 after primeiro has put
    // it back. That outdated list is what provokes the duplicate refusal.
    primeiro.b_executaClick();
    segundo.b_executaClick();
    ASSERT_EQ(primeiro.Q_Cheques->RecordCount(), 2);
    primeiro.Q_Cheques->First();
    // B_SairClick adds the current record to the batch, which is why First comes before it. The
    // record leaves the dialog's list and its IMPRIME goes from 0 back to 1.
    primeiro.B_SairClick();
    EXPECT_EQ(primeiro.Q_Cheques->RecordCount(), 1);
    EXPECT_EQ(lote->LinhasLote(), 2);
    EXPECT_EQ(scalar(u"SELECT IMPRIME FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2"_s).toInt(), 1);
    segundo.Q_Cheques->First();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { segundo.B_SairClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Este registro já existe !"_s);
    // Still three rows: returning a cheque flips its flag instead of inserting a second copy, and
    // the refused one added nothing.
    EXPECT_EQ(rowCount(u"WORK_CHEQUE"_s), 3);
}

TEST_F(ImpressaoChequePemarolTest, AddDialogChecksThePeriodOfPrintedCheques)
{
    // Both cheques have numbers, so neither is in the batch when the window opens and the dialog
    // is their way in.
    movimento(1, 10, u"Velho"_s, u"77"_s, QDate(2024, 2, 10));
    movimento(2, 10, u"Fora"_s, u"78"_s, QDate(2024, 4, 10));
    abreLote();
    TF_Impressao_Cheque_Adiciona_Pemarol dialogo(*lote);
    dialogo.RG_Tipo->setItemIndex(1);
    dialogo.RG_TipoClick();
    const struct
    {
        // A default QDate is null and leaves the start field blank, which must be refused before
        // the two dates are compared.
        QDate de, ate;
        const char* mensagem;
    } casos[] = {{{}, QDate(2024, 3, 1), "Período inicial e/ou final não pode ficar em branco !"},
                 {QDate(2024, 3, 2), QDate(2024, 3, 1), "Período inicial não pode ser maior que o final !"}};
    for (const auto& caso : casos) {
        dialogo.DateEdit1->setDate(caso.de);
        dialogo.DateEdit2->setDate(caso.ate);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { dialogo.b_executaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(caso.mensagem));
    }
    // The period starts on the cheque's own date, so the lower bound is inclusive. The cheque of
    // 10 April lies past 31 March and stays out.
    dialogo.DateEdit1->setDate(QDate(2024, 2, 10));
    dialogo.DateEdit2->setDate(QDate(2024, 3, 31));
    dialogo.b_executaClick();
    ASSERT_EQ(dialogo.Q_Cheques->RecordCount(), 1);
    dialogo.B_SairClick();
    EXPECT_EQ(lote->DBGrid1->cellText(0, 0), u"77"_s);
}

TEST_F(ImpressaoChequePemarolTest, TwoConnectionsKeepSeparateBatches)
{
    // In memory-backed storage when there is one: creating the schema on disk syncs every statement.
    QTemporaryDir dir(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/korva-lote-XXXXXX"_s : QDir::tempPath() + u"/korva-lote-XXXXXX"_s);
    const QString arquivo = dir.filePath(u"lote.db"_s);
    // Two handles on one file see the same movements, while each keeps its own work table.
    sqlite3* a = Server::Open(arquivo);
    sqlite3* b = Server::Open(arquivo);
    const auto conecta = [](sqlite3* h) {
        auto m = std::make_unique<TDataModule_Library>();
        m->Database1.AdoptHandle(h);
        return m;
    };
    auto moduloA = conecta(a);
    auto moduloB = conecta(b);
    for (const char* sql : {"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                            "VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (1, 700, 10, 'CHE', '-')",
                            "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                            "VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (2, 700, 20, 'CHE', '-')"})
        moduloA->Database1.Execute(QString::fromLatin1(sql));
    {
        // Windows work on whichever module is current, so it has to be switched before each one is
        // built or used.
        setDataModule_Library(moduloA.get());
        TF_Impressao_Cheque_Pemarol primeira;
        primeira.seq_conta = 700;
        primeira.ReabreLote();
        dialogs->queue(DialogButton::Yes);
        primeira.b_excluiClick();
        ASSERT_EQ(primeira.LinhasLote(), 1);

        // primeira stays alive while module B is current, so it must not be touched until A is set
        // again.
        setDataModule_Library(moduloB.get());
        {
            TF_Impressao_Cheque_Pemarol segunda;
            segunda.seq_conta = 700;
            segunda.ReabreLote();
            // Both movements are here although A's batch lost one: the deletion touched A's work
            // table, not the shared data.
            EXPECT_EQ(segunda.LinhasLote(), 2);
        }
        // segunda has been destroyed by now, while B was still current, so its cleanup fell on B's
        // work table and not on A's.
        setDataModule_Library(moduloA.get());
        primeira.ReabreLote();
        EXPECT_EQ(primeira.LinhasLote(), 1);
    }
    // The fixture's module goes back first, otherwise the global would point at a destroyed one.
    // The handles are closed last, once the modules using them are gone.
    setDataModule_Library(module.get());
    moduloA.reset();
    moduloB.reset();
    sqlite3_close_v2(a);
    sqlite3_close_v2(b);
}

} // namespace
