// The identification of several credits against one title or cheque: the allocation of the credits,
// the settlement dialogs that only hand values to the window, and "&Grava" in one transaction.
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "tests/credit_identification/CreditoTitulosTest.h"

#include <QLabel>

#include <sqlite3.h>

namespace {

// Exercises the window that settles one title or one cheque with several bank credits at once.
// SetUp adds credits 6 and 7 beside the credit 5 of the base fixture; abreJanela opens the
// register and then the window built on it. A test then chooses a title or cheque, moves credits
// to the allocated list with aloca, may change an amount with digita, and saves with
// SpeedButton3Click. That order matters, because saving compares the allocated sum with the net
// value of the chosen title. Results are read back from the database as well as from the window's
// own fields and lists.
class IdentificacaoPorTitulo : public CreditoTitulosTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: credit 5, account 1 and history 1, which the rows and
        // tests below rely on, are not inserted here.
        CreditoTitulosTest::SetUp();
        // Credits 6 (200,00) and 7 (300,00) on movements 51 and 52 of the same account, yesterday.
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
             "CODIGO_HISTORICO, DOCUMENTO, CODIGO_EMPRESA, ORIGEM) VALUES (51, 1, :D, 200, 1, 'DEP-51', 1, 'B'), "
             "(52, 1, :D, 300, 1, 'DEP-52', 1, 'B')"_s,
             {{u"D"_s, kHoje.addDays(-1)}});
        // Each credit has the full value of its own movement, so it starts wholly open. With the
        // 1.000,00 of credit 5 the three offer 1.500,00.
        exec(u"INSERT INTO KORVA_FIN.CREDITO_INDEFINIDO (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, "
             "VALOR, ORIGEM, TIPO, TIPO_CRIACAO) VALUES (6, 51, 3, 200, 'M', 'I', 'I'), (7, 52, 3, 300, 'M', 'I', 'I')"_s);
    }

    void TearDown() override
    {
        // The window was constructed on a reference to the register, so it is destroyed before the
        // base fixture tears down the rest.
        janela.reset();
        CreditoTitulosTest::TearDown();
    }

    /// The register on account 4455 and the window it would open, on the last 30 days and today's base date.
    TF_Identificacao_Credito_Por_Titulo& abreJanela()
    {
        // The register is opened and searched first, because the window below takes it as its
        // constructor argument.
        registro = std::make_unique<TF_Identificacao_Credito>();
        registro->FormShow();
        registro->AdrockDateTimeEdit1->setDate(kHoje.addDays(-30));
        registro->Edit2->setText(u"4455"_s);
        registro->b_executaClick();
        janela = std::make_unique<TF_Identificacao_Credito_Por_Titulo>(*registro);
        TF_Identificacao_Credito_Por_Titulo& w = *janela;
        w.FormShow();
        // The filters are filled in by hand because the window is constructed directly here. The
        // route through the register's own button, which hands these values over, has a separate
        // test further down.
        w.Edit1->setText(u"4455"_s);
        w.AdrockDateTimeEdit3->setDate(kHoje.addDays(-30));
        w.AdrockDateTimeEdit4->setDate(kHoje);
        // Company 1 is looked up by its key, so the helper does not depend on the order of the
        // entries in the combo.
        w.DBLookupComboBox2->setCurrentIndex(w.DBLookupComboBox2->findData(1));
        w.setData_Base(kHoje);
        w.b_executaClick();
        return w;
    }

    // The keys are sorted so that expectations such as 5, 6, 7 do not depend on the order of the
    // list, which is by open value.
    QList<qint64> chaves(Query& q)
    {
        QList<qint64> r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Index()).toLongLong();
        std::sort(r.begin(), r.end());
        return r;
    }

    // The credit is located first because the add button acts on the current row of the offered
    // list. A failed ASSERT leaves only this helper, not the calling test, which goes on without
    // the allocation.
    void aloca(int credito)
    {
        ASSERT_TRUE(janela->qryCreditoIndefinido->Locate(u"ID_CREDITO_INDEFINIDO"_s, credito)) << credito;
        janela->btnAdicionaClick();
    }

    /// The allocated amount of a credit typed into the grid and posted.
    bool digita(int credito, double valor)
    {
        // Works on the allocated list, so the credit must have been through aloca before. Returns
        // false when the post is refused.
        Query& a = *janela->qryCredito;
        EXPECT_TRUE(a.Locate(u"ID_CREDITO_INDEFINIDO"_s, credito)) << credito;
        a.Edit();
        a.FieldByName(u"VALOR_ABERTO"_s).setAsFloat(valor);
        // The amount is checked when the row is posted, so the refusal and its message come from
        // here and not from the assignment above.
        const bool ok = roda([&] { a.Post(); });
        if (!ok)
            a.Cancel();
        // A refused row has been cancelled by now, which drops the typed amount and lets the next
        // call start a fresh edit. That is why the total stays at 150,00 after 200,01 is refused.
        return ok;
    }

    /// The title chosen by key and its values loaded ("&Baixar").
    void escolheTitulo(int chave)
    {
        // Entry 0 searches by the title's key. Entry 1 takes a document number such as NF99 and
        // entry 2 the bank's number.
        janela->ComboBox1->setCurrentIndex(0);
        janela->edPesquisa->setText(QString::number(chave));
        janela->b_baixarClick();
    }

    /// Credit, gross, net, addition 1, discount 1 of the receipts of a title, by credit.
    QList<QVariantList> recebimentosDoTitulo(int titulo)
    {
        // Receipts are reached through their link to a credit, so a receipt without a link would
        // not show up here. A test that must prove nothing was written at all counts the tables
        // directly.
        return rows(u"SELECT CI.ID_CREDITO_INDEFINIDO, R.VALOR_BRUTO, R.VALOR_LIQUIDO, R.ACRESCIMO1, R.DESCONTO1 "
                    "FROM KORVA_FIN.RECEBIMENTO_TITULO R, KORVA_FIN.CREDITO_IDENTIFICADO CI "
                    "WHERE CI.ID_RECEBIMENTO_TITULO = R.ID_RECEBIMENTO_TITULO AND R.SEQUENCIAL_TITULO_RECEBER = :T ORDER BY 1"_s,
                    {{u"T"_s, titulo}});
    }

    /// The first row of a statement, each value as text.
    QStringList linha(const QString& sql)
    {
        // value(0) yields an empty row when the statement finds nothing, so the result is then an
        // empty list and the comparison fails cleanly.
        QStringList r;
        for (const QVariant& v : rows(sql).value(0))
            r << v.toString();
        return r;
    }

    // Null as long as part of the credit is still open; saving fills it once the credit is used
    // up.
    QVariant identificadoEm(int credito)
    {
        return scalar(u"SELECT DATA_IDENTIFICACAO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = :K"_s,
                      {{u"K"_s, credito}});
    }

    /// Title 11 of 600,00 chosen, an addition of 10,00 set in its dialog, and credits 5, 6, 7 allocated with
    /// credit 5 lowered to 110,00: 610,00 in all.
    void tresCreditosComAcrescimo()
    {
        // The title keeps the default value of 600,00, and the addition below raises its net value
        // to 610,00.
        titulo({.chave = 11});
        TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
        escolheTitulo(11);
        // The action is registered before the click further down, because the click does not
        // return until the modal dialog has been closed.
        whenModal([&](QWidget* d) {
            auto* dialogo = qobject_cast<TF_Identificacao_Credito_Por_Titulo_Detalhe*>(d);
            ASSERT_NE(dialogo, nullptr);
            // The dialog edits the window's own Q_Titulo row, so setting the field there stands
            // for typing into the dialog.
            w.Q_Titulo->FieldByName(u"ACRESCIMO1"_s).setAsFloat(10);
            // Recalculates the net value from the changed field: 600 + 10 = 610. Saving without it
            // would work with the old net value.
            dialogo->Atualiza_Valor();
            EXPECT_TRUE(roda([&] { dialogo->B_GravaClick(); }));
        });
        ASSERT_TRUE(roda([&] { w.b_baixardetalheClick(); }));
        // Confirms that the dialog really opened and the action ran; otherwise the expectations
        // inside the lambda would be skipped unnoticed.
        ASSERT_TRUE(modalActionsDone());
        EXPECT_DOUBLE_EQ(w.valor_liquido_titulo, 610);
        EXPECT_EQ(w.ValoresTitulo[4]->text(), u"10,00"_s);
        for (int c : {5, 6, 7})
            aloca(c);
        // The amount is typed only after the last allocation, because adding a credit reads the
        // open values again and would put credit 5 back to 1.000,00. Now 110 + 200 + 300 = 610
        // matches the net value.
        ASSERT_TRUE(digita(5, 110));
    }

    // Empty until abreJanela runs. The helpers that use the window dereference it unchecked, so a
    // test has to open it first.
    std::unique_ptr<TF_Identificacao_Credito_Por_Titulo> janela;
};

// The addition is split into equal parts, not in proportion to the credits: 10,00 / 3 = 3,33, and
// the last credit gets 3,34. Each gross is the credit's amount less its part, so 106,66 + 196,67 +
// 296,67 gives exactly the 600,00 of the title.
TEST_F(IdentificacaoPorTitulo, ThreeCreditsShareTheAdditionAndOnlyTheFullyUsedOnesAreIdentified)
{
    tresCreditosComAcrescimo();
    TF_Identificacao_Credito_Por_Titulo& w = *janela;
    EXPECT_EQ(w.lblTotalCreditos->text(), u"610,00"_s);

    // One cent short is refused and writes nothing; a fraction of a cent is accepted.
    ASSERT_TRUE(digita(5, 109.99));
    // The answer is queued before the click, since the message box opens during the click and
    // needs its answer ready.
    dialogs->queue(DialogButton::Ok);
    // The allocated sum is 609,99 against a net value of 610,00. This refusal shows its message
    // and returns normally, so the click needs no roda around it.
    w.SpeedButton3Click();
    EXPECT_EQ(dialogs->shownTexts().last(), u"A soma dos créditos excede ou é inferior ao valor líquido do título. Verifique!"_s);
    EXPECT_TRUE(recebimentosDoTitulo(11).isEmpty());
    // The sum is now 609,996, which is 610,00 when rounded to cents. The receipt below carries
    // 110,0 for this credit and not the fraction typed.
    ASSERT_TRUE(digita(5, 109.996));

    ASSERT_TRUE(roda([&] { w.SpeedButton3Click(); }));
    // Listed by open value (200, 300, then the 110 typed over 1 000): the last takes the remaining cent.
    EXPECT_EQ(recebimentosDoTitulo(11), (QList<QVariantList>{{5, 106.66, 110.0, 3.34, 0.0},
                                                             {6, 196.67, 200.0, 3.33, 0.0},
                                                             {7, 296.67, 300.0, 3.33, 0.0}}));
    // The three gross values add up to the whole 600,00, so the title is closed.
    EXPECT_FALSE(aberto(11));
    // Credit 5 paid 110,00 of its 1.000,00 and stays pending without a date, while credits 6 and 7
    // are used up and get theirs.
    EXPECT_TRUE(identificadoEm(5).isNull());
    EXPECT_EQ(identificadoEm(6).toDate(), kHoje);
    EXPECT_EQ(identificadoEm(7).toDate(), kHoje);
    // Cleared for the next title: nothing allocated, credit 5's rest offered again.
    EXPECT_FALSE(w.qryCredito->Active());
    EXPECT_EQ(w.lblTotalCreditos->text(), u"0,00"_s);
    EXPECT_EQ(w.vTituloSelecionado, 0);
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5}));
    // 1.000,00 less the rounded receipt of 110,00. Taking off the typed 109,996 would have left
    // 890,004.
    EXPECT_DOUBLE_EQ(w.qryCreditoIndefinido->FieldByName(u"VALOR"_s).AsFloat(), 890);
}

// The save has to be all or nothing: the first credit's receipt and link go through before the
// fault strikes, and they must disappear as well.
TEST_F(IdentificacaoPorTitulo, AFailureAtTheSecondCreditsLinkWritesNothingAndKeepsTheAllocation)
{
    tresCreditosComAcrescimo();
    TF_Identificacao_Credito_Por_Titulo& w = *janela;
    // The trigger lets the first link in and fails once one exists, so the fault falls in the
    // middle of the save. RAISE(ABORT) undoes only the failing statement and leaves the
    // transaction open, so removing the first credit's rows takes a rollback by the window.
    ASSERT_EQ(sqlite3_exec(handle,
                           R"(CREATE TEMP TRIGGER falha_segundo_link BEFORE INSERT ON "KORVA_FIN.CREDITO_IDENTIFICADO"
                              WHEN (SELECT COUNT(*) FROM "KORVA_FIN.CREDITO_IDENTIFICADO") >= 1
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The last value of the receipt sequence is kept for comparison, because the rollback has to
    // take back the numbers drawn during the failed save too.
    const QVariant sequencia = scalar(u"SELECT LAST_VALUE FROM SYS.SEQUENCES WHERE NAME = 'KORVA_FIN.SQ_RECEB_TITULO'"_s);

    // A database fault is not turned into a refusal with a message; the exception leaves the
    // click.
    EXPECT_ANY_THROW(w.SpeedButton3Click());

    // The whole table is counted, since a receipt left behind without its link would escape
    // recebimentosDoTitulo.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CREDITO_IDENTIFICADO"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT LAST_VALUE FROM SYS.SEQUENCES WHERE NAME = 'KORVA_FIN.SQ_RECEB_TITULO'"_s), sequencia);
    for (int c : {5, 6, 7})
        EXPECT_TRUE(identificadoEm(c).isNull()) << c;
    EXPECT_TRUE(aberto(11));
    // The choice, the allocation and the enabled save button survive the failure, so the user can
    // try again without starting over.
    EXPECT_EQ(chaves(*w.qryCredito), (QList<qint64>{5, 6, 7}));
    EXPECT_EQ(w.vTituloSelecionado, 11);
    EXPECT_TRUE(w.SpeedButton3->isEnabled());

    // With the fault gone the same allocation saves.
    sqlite3_exec(handle, "DROP TRIGGER falha_segundo_link", nullptr, nullptr, nullptr);
    ASSERT_TRUE(digita(5, 110));
    ASSERT_TRUE(roda([&] { w.SpeedButton3Click(); }));
    // Exactly three receipts: the failed attempt has left none that would add to them.
    EXPECT_EQ(recebimentosDoTitulo(11).size(), 3);
}

// Another clerk used part of an allocated credit after the list was read: saving would identify more
// than the credit holds, so nothing is written and the allocation stays for correction.
TEST_F(IdentificacaoPorTitulo, ACreditUsedElsewhereSinceItWasAllocatedIsNotIdentifiedTwice)
{
    tresCreditosComAcrescimo();
    TF_Identificacao_Credito_Por_Titulo& w = *janela;
    // The movement behind credit 6 is looked up by the credit's key, and the competing use is
    // booked on that movement.
    const QVariant movimento =
        scalar(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = 6"_s);
    // Books 50,00 on the movement directly in the database, after the window has read its lists.
    // Credit 6 then has 200 - 50 = 150 open, while the window still holds 200,00 allocated to it.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (:M, 99, 1, 50, 50)"_s,
         {{u"M"_s, movimento}});
    dialogs->queue(DialogButton::Ok);
    // The open value is checked again on saving, because the figures in the allocated list date
    // from the moment the credit was added.
    EXPECT_FALSE(roda([&] { w.SpeedButton3Click(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"O crédito 6 foi identificado em outro lançamento e não tem mais o valor alocado em aberto. Verifique!"_s);
    // One stale credit refuses the whole save: credits 5 and 7, which still have their value,
    // write no receipt either.
    EXPECT_TRUE(recebimentosDoTitulo(11).isEmpty());
    EXPECT_TRUE(aberto(11));
    EXPECT_EQ(chaves(*w.qryCredito), (QList<qint64>{5, 6, 7}));
}

// Cheques take the same allocation and the same save button as titles, but are written to other
// tables. The numbers meet exactly: 200,00 of credit 6 and the remaining 200,00 of credit 7 pay
// the cheque of 400,00.
TEST_F(IdentificacaoPorTitulo, AChequeIsSettledByMovementsOfTypeOneLinkedToEachCreditAndReturnsCountTowardsIdentification)
{
    // Both cheques share number, bank and agency and differ only in the account, so only the
    // account can tell 70 from 71.
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, "
         "VALOR, VENCIMENTO, DATA_VENCIMENTO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO) "
         "VALUES (70, '000123', 1, '100', '777', 400, :V, :V, 7, 1, 1, 1), (71, '000123', 1, '100', '778', 90, :V, :V, 7, 1, 1, 1)"_s,
         {{u"V"_s, kHoje.addDays(5)}});
    // 100,00 of credit 7 went back to the client: its other 200,00 identify it.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
         "CODIGO_HISTORICO, CODIGO_EMPRESA, ORIGEM) VALUES (60, 1, :D, 100, 1, 1, 'R')"_s,
         {{u"D"_s, kHoje}});
    // This link ties the returned 100,00 to credit 7, which lowers its open value from 300,00 to
    // 200,00. Without it the allocation below would come to 500,00 and exceed the cheque.
    exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO (ID_CREDITO_IDENTIFICADO_DEV, ID_CREDITO_INDEFINIDO, "
         "SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (1, 7, 60)"_s);
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    w.PageControl1->setActivePage(w.TabCheque);
    w.ComboBox2->setCurrentIndex(1);
    // The handler is called by hand after the entry is set; it brings up the bank, agency and
    // account fields that this kind of search needs.
    w.ComboBox2Change();
    // isVisibleTo asks whether the field would be visible if the window were, so the check holds
    // even when the window itself is not on the screen.
    EXPECT_TRUE(w.edConta->isVisibleTo(&w));
    // The number is stored as 000123, so this also shows that leading zeros need not be typed.
    w.ePesqCheque->setText(u"123"_s);
    w.edBanco->setText(u"1"_s);
    w.edAgencia->setText(u"100"_s);
    w.edConta->setText(u"777"_s);
    ASSERT_TRUE(roda([&] { w.b_baixarChClick(); }));
    EXPECT_EQ(w.vChequeSelecionado, 70);
    EXPECT_EQ(w.ValoresCheque[6]->text(), u"400,00"_s);
    aloca(6);
    aloca(7);

    ASSERT_TRUE(roda([&] { w.SpeedButton3Click(); }));
    // One row for each credit, booked on that credit's own bank movement. Movement 52 carries
    // 200,00 although its value is 300,00, because only the open part was allocated.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO, VALOR_LIQUIDO "
                   "FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE ORDER BY 1"_s),
              (QList<QVariantList>{{51, 70, 1, 200.0, 200.0}, {52, 70, 1, 200.0, 200.0}}));
    // The link names credit, movement and cheque, and so pairs each credit with the row written
    // for it above.
    EXPECT_EQ(rows(u"SELECT ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE "
                   "FROM KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE ORDER BY 1"_s),
              (QList<QVariantList>{{6, 51, 70}, {7, 52, 70}}));
    // The cheque route leaves the table of title receipts untouched.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"_s).toInt(), 0);
    // The settled value is the sum over both credits, 200 + 200 = 400. IS NOT NULL comes back as
    // 1, so the test need not know the date.
    EXPECT_EQ(linha(u"SELECT VALOR_BAIXADO, DATA_BAIXA IS NOT NULL FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 70"_s),
              (QStringList{u"400"_s, u"1"_s}));
    EXPECT_EQ(identificadoEm(6).toDate(), kHoje);
    // Credit 7 paid only 200,00 of its 300,00, yet counts as identified because the other 100,00
    // was returned.
    EXPECT_EQ(identificadoEm(7).toDate(), kHoje);
    EXPECT_TRUE(w.ePesqCheque->text().isEmpty());

    // A cheque of another account with that number is not the one found; an unknown one is refused.
    w.ComboBox2->setCurrentIndex(1);
    w.ComboBox2Change();
    w.ePesqCheque->setText(u"123"_s);
    w.edBanco->setText(u"1"_s);
    w.edAgencia->setText(u"100"_s);
    // Neither of the two cheques with that number is drawn on account 999, so number, bank and
    // agency alone must not be enough for a match.
    w.edConta->setText(u"999"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { w.b_baixarChClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Cheque Inexistente nesta empresa!"_s);
    EXPECT_TRUE(w.ePesqCheque->text().isEmpty());
}

// Follows credits back and forth between the offered and the allocated list. An allocated amount
// must be at least one cent and at most the open value of its credit, and saving is possible only
// while something is allocated.
TEST_F(IdentificacaoPorTitulo, AllocationExcludesOnceRemovesAndBoundsTheAmounts)
{
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5, 6, 7}));
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    EXPECT_EQ(w.DBGrid1->cellText(0, 5), u"1.000,00"_s);

    aloca(6);
    EXPECT_EQ(chaves(*w.qryCredito), (QList<qint64>{6}));
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5, 7}));
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
    // The marker has been replaced in the statement itself, so the allocated credits are left out
    // by the query and not merely hidden in the grid.
    EXPECT_FALSE(w.qryCreditoIndefinido->SQL.Text().contains(u"/*FILTRO*/"_s));

    // A lowered amount counts in the total; a raised one is refused; adding reads the open values again.
    ASSERT_TRUE(digita(6, 150));
    EXPECT_EQ(w.lblTotalCreditos->text(), u"150,00"_s);
    dialogs->queue(DialogButton::Ok);
    // One cent above the open value of 200,00. The limit is the open value and not the 150,00
    // typed before.
    EXPECT_FALSE(digita(6, 200.01));
    EXPECT_EQ(dialogs->shownTexts().last(), u"O valor digitado é maior que o valor em aberto do crédito, favor corrigir."_s);
    // A credit pays something or is removed: no receipt of nothing or of a negative amount.
    for (double valor : {0.0, -10.0, 0.004}) {
        // The last value of the loop, 0.004, is above zero but rounds to no cents, so the check
        // has to be made on the rounded amount.
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(digita(6, valor)) << valor;
        EXPECT_EQ(dialogs->shownTexts().last(), u"O valor digitado deve ser maior que zero, favor corrigir."_s);
    }
    EXPECT_EQ(w.lblTotalCreditos->text(), u"150,00"_s);
    aloca(5);
    aloca(7);
    EXPECT_TRUE(w.qryCreditoIndefinido->IsEmpty());
    EXPECT_EQ(w.lblTotalCreditos->text(), u"1.500,00"_s);
    // The 150,00 typed earlier is gone: adding credits 5 and 7 read the open values again and put
    // credit 6 back to 200,00, which the total of 1.500,00 includes.
    EXPECT_DOUBLE_EQ(w.qryCredito->Lookup(u"ID_CREDITO_INDEFINIDO"_s, 6, u"VALOR_ABERTO"_s).toDouble(), 200);

    // Removing while nothing is left to offer brings back every pending credit, allocated ones included.
    ASSERT_TRUE(w.qryCredito->Locate(u"ID_CREDITO_INDEFINIDO"_s, 7));
    // Removal acts on the current row, hence the Locate before it.
    w.btnRemoveClick();
    EXPECT_EQ(chaves(*w.qryCredito), (QList<qint64>{5, 6}));
    // Credits 5 and 6 now stand in both lists at once, which lasts until the next addition.
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5, 6, 7}));
    // 1.500,00 less the 300,00 of credit 7.
    EXPECT_EQ(w.lblTotalCreditos->text(), u"1.200,00"_s);

    // The next addition excludes the allocated credits again; removing the last one turns "&Grava" off.
    aloca(7);
    EXPECT_TRUE(w.qryCreditoIndefinido->IsEmpty());
    for (int c : {5, 6, 7}) {
        ASSERT_TRUE(w.qryCredito->Locate(u"ID_CREDITO_INDEFINIDO"_s, c));
        w.btnRemoveClick();
    }
    EXPECT_TRUE(w.qryCredito->IsEmpty());
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    EXPECT_EQ(w.lblTotalCreditos->text(), u"0,00"_s);
}

// Three things keep a credit off the list: a reversal, a company outside the user's reach and,
// when an account is given, belonging to another account. Credit 6 falls to the first and credit 9
// to the second; credit 8 is missing only until the account is cleared.
TEST_F(IdentificacaoPorTitulo, AllAccountsOfferWhatIsLeftOfThePendingCreditsOfEveryCompanyInReachButNoReversedOne)
{
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET USUARIO_ESTORNO = 'MARIA', DATA_ESTORNO = SYSDATE WHERE ID_CREDITO_INDEFINIDO = 6"_s);
    // Company 2 is the user's, company 3 is not: credits 8 and 9 on an account of each.
    exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Filial', 1), (3, 'Outra', 1)"_s);
    // This row alone separates the two new companies: company 2 gets one and company 3 does not.
    exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 2)"_s);
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
         "NUMERO_CONTA, NOME_CONTA, SEQUENCIAL_AGENCIA, CODIGO_INDICE, ATIVA) VALUES (2, 2, 1, 100, '5566', 'Filial', 1, 1, 'S'), "
         "(3, 3, 1, 100, '7788', 'Outra', 1, 1, 'S')"_s);
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
         "CODIGO_HISTORICO, CODIGO_EMPRESA, ORIGEM) VALUES (53, 2, :D, 80, 1, 2, 'B'), (54, 3, :D, 90, 1, 3, 'B')"_s,
         {{u"D"_s, kHoje}});
    exec(u"INSERT INTO KORVA_FIN.CREDITO_INDEFINIDO (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, "
         "VALOR, ORIGEM, TIPO) VALUES (8, 53, 3, 80, 'B', 'I'), (9, 54, 3, 90, 'B', 'I')"_s);
    // 100,00 of credit 5 went back to the client: only 900,00 of it is left to identify.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
         "CODIGO_HISTORICO, CODIGO_EMPRESA, ORIGEM) VALUES (60, 1, :D, 100, 1, 1, 'R')"_s,
         {{u"D"_s, kHoje}});
    // Ties the movement of 100,00 to credit 5 as a return. The credit stays on offer, but with
    // 1.000 - 100 = 900.
    exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO (ID_CREDITO_IDENTIFICADO_DEV, ID_CREDITO_INDEFINIDO, "
         "SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (1, 5, 60)"_s);
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    // The window is still on account 4455, so credit 8 is missing because of its account and
    // credit 6 because of its reversal.
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5, 7}));
    EXPECT_DOUBLE_EQ(w.qryCreditoIndefinido->Lookup(u"ID_CREDITO_INDEFINIDO"_s, 5, u"VALOR"_s).toDouble(), 900);
    w.Edit1->clear();
    // An empty account number means all accounts. The company combo still stands on company 1, yet
    // credit 8 of company 2 is offered afterwards.
    w.b_executaClick();
    EXPECT_EQ(w.lbNomeConta->text(), u"< Todas >"_s);
    EXPECT_EQ(chaves(*w.qryCreditoIndefinido), (QList<qint64>{5, 7, 8}));
}

// Leaving an account field and saving treat accounts differently: the exit looks the number up,
// while the check for an account of the last level waits until saving.
TEST_F(IdentificacaoPorTitulo, TheTitleDialogLeavesAnAccountNumberOfNoAccountEmptyAndRefusesAParentAccount)
{
    titulo({.chave = 11});
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    escolheTitulo(11);
    whenModal([&](QWidget* d) {
        auto* dialogo = qobject_cast<TF_Identificacao_Credito_Por_Titulo_Detalhe*>(d);
        ASSERT_NE(dialogo, nullptr);
        Query& t = *w.Q_Titulo;
        t.FieldByName(u"ACRESCIMO1"_s).setAsFloat(5);
        t.FieldByName(u"DESCONTO1"_s).setAsFloat(2);
        t.FieldByName(u"CONTA_CA1"_s).setAsFloat(999);
        // Index 0 is the account of addition 1 and index 2 that of discount 1. An unknown number
        // raises no message on leaving the field.
        EXPECT_TRUE(roda([&] { dialogo->ContaExit(0); }));
        t.FieldByName(u"CONTA_CD1"_s).setAsFloat(300);
        // Account 300 exists but is a parent, so leaving the field accepts it and only the save
        // below refuses it.
        dialogo->ContaExit(2);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { dialogo->B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"A conta desconto 1 não é do último nível !"_s);
        t.FieldByName(u"CONTA_CD1"_s).setAsFloat(302);
        dialogo->ContaExit(2);
        // The dialog stayed open after the refusal, so the corrected account can be saved in the
        // same session.
        EXPECT_TRUE(roda([&] { dialogo->B_GravaClick(); }));
    });
    ASSERT_TRUE(roda([&] { w.b_baixardetalheClick(); }));
    ASSERT_TRUE(modalActionsDone());
    EXPECT_EQ(w.conta_acrescimo1, 0);
    // The dialog takes the account number 302, but the window receives the key of that account,
    // 32.
    EXPECT_EQ(w.conta_desconto1, 32);
    // 600 + 5 - 2 = 603. The addition counts although its account came over as 0.
    EXPECT_DOUBLE_EQ(w.valor_liquido_titulo, 603);
    EXPECT_EQ(w.ValoresTitulo[6]->text(), u"603,00"_s);
    // Nothing of it reaches the database.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"_s).toInt(), 0);
}

// The window is opened by the register's own button and not by abreJanela, since what the button
// passes on is the thing tested.
TEST_F(IdentificacaoPorTitulo, TheRegisterHandsItsAccountPeriodCompanyAndCreditDateOver)
{
    registro = std::make_unique<TF_Identificacao_Credito>();
    registro->FormShow();
    registro->AdrockDateTimeEdit1->setDate(kHoje.addDays(-30));
    registro->Edit2->setText(u"4455"_s);
    registro->b_executaClick();
    // The current row decides the base date. Movement 51 of credit 6 is from yesterday, so a base
    // date of today would show that the date was not handed over.
    ASSERT_TRUE(registro->Q_Identificao_Credito->Locate(u"ID_CREDITO_INDEFINIDO"_s, 6));
    whenModal([&](QWidget* j) {
        auto* w = qobject_cast<TF_Identificacao_Credito_Por_Titulo*>(j);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Edit1->text(), u"4455"_s);
        EXPECT_EQ(w->lbNomeConta->text(), u"Movimento"_s);
        // The register has the number 4455 as text; the window also needs the account's key, which
        // is 1.
        EXPECT_EQ(w->sequencial_conta_corrente, 1);
        EXPECT_EQ(w->AdrockDateTimeEdit3->Date(), kHoje.addDays(-30));
        EXPECT_EQ(w->AdrockDateTimeEdit4->Date(), kHoje);
        EXPECT_EQ(w->DBLookupComboBox2->currentData().toInt(), 1);
        EXPECT_EQ(w->Data_Base(), kHoje.addDays(-1));
        // The list is already filled although the test has not clicked the window's search button.
        EXPECT_EQ(chaves(*w->qryCreditoIndefinido), (QList<qint64>{5, 6, 7}));
        EXPECT_EQ(w->PageControl1->ActivePage(), w->TabTitulo);
        // Closing the window ends its modal loop, without which btnPorTituloClick would not
        // return.
        w->close();
    });
    registro->btnPorTituloClick();
    EXPECT_TRUE(modalActionsDone());
}

// A search can fail in two ways: a title settled meanwhile silently clears the choice, while a
// number that matches nothing is refused with a message.
TEST_F(IdentificacaoPorTitulo, ATitleSettledAfterItWasFoundLoadsNothingAndABarCodeFindsTheBanksNumber)
{
    titulo({.chave = 11, .numeroBanco = u"00190500954"_s});
    titulo({.chave = 12});
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    w.ComboBox1->setCurrentIndex(2);
    w.edPesquisa->setText(u"00190500954"_s);
    ASSERT_TRUE(roda([&] { w.b_baixarClick(); }));
    EXPECT_EQ(w.vTituloSelecionado, 11);
    EXPECT_EQ(w.ValoresTitulo[0]->text(), u"NF11"_s);

    // Title 12 is settled directly in the database, behind the window's back.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = :D WHERE SEQUENCIAL_TITULO_RECEBER = 12"_s, {{u"D"_s, kHoje}});
    escolheTitulo(12);
    // The selection falls from 11 to 0, so the title chosen before is dropped and cannot be
    // settled by mistake in place of title 12.
    EXPECT_EQ(w.vTituloSelecionado, 0);
    EXPECT_TRUE(w.ValoresTitulo[1]->text().isEmpty());
    EXPECT_EQ(w.ValoresTitulo[6]->text(), u"0,00"_s);

    w.ComboBox1->setCurrentIndex(1);
    w.edPesquisa->setText(u"NF99"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { w.b_baixarClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Título não encontrado."_s);
}

// A discount without an account is refused in the dialog. Once accepted, the values go to the
// window's fields, from which a later save would take them.
TEST_F(IdentificacaoPorTitulo, TheChequeDialogWantsAnAccountForEveryValueAndHandsTheValuesOver)
{
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, "
         "VALOR, VENCIMENTO, DATA_VENCIMENTO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL) VALUES (70, '000123', 1, '100', '777', 500, :V, :V, 1, 1)"_s,
         {{u"V"_s, kHoje.addDays(5)}});
    TF_Identificacao_Credito_Por_Titulo& w = abreJanela();
    w.PageControl1->setActivePage(w.TabCheque);
    // ComboBox2 stays on its first setting here, and the text 70 is the key of the cheque and not
    // its number 000123.
    w.ePesqCheque->setText(u"70"_s);
    whenModal([&](QWidget* d) {
        auto* dialogo = qobject_cast<TF_Identificacao_Credito_Por_Cheque_Detalhe*>(d);
        ASSERT_NE(dialogo, nullptr);
        Query& c = *w.Q_Cheque_Selecionado;
        // Discount 2 has no default account.
        c.FieldByName(u"DESCONTO2"_s).setAsFloat(5);
        dialogo->Atualiza_Valor();
        dialogs->queue(DialogButton::Ok);
        // The net value was recalculated before saving, so the missing account is the one reason
        // left for the refusal.
        EXPECT_FALSE(roda([&] { dialogo->B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Falta Conta Desconto 2 !"_s);
        // Back at zero the discount needs no account, which clears the way for discount 1 and its
        // default account.
        c.FieldByName(u"DESCONTO2"_s).setAsFloat(0);
        c.FieldByName(u"DESCONTO1"_s).setAsFloat(5);
        dialogo->Atualiza_Valor();
        EXPECT_TRUE(roda([&] { dialogo->B_GravaClick(); }));
    });
    ASSERT_TRUE(roda([&] { w.b_baixardetalheChClick(); }));
    ASSERT_TRUE(modalActionsDone());
    // 500,00 less the discount of 5,00. Account 32 arrives without having been typed, as the
    // default for discount 1.
    EXPECT_DOUBLE_EQ(w.valor_liquido_cheque, 495);
    EXPECT_DOUBLE_EQ(w.desconto1, 5);
    EXPECT_EQ(w.conta_desconto1, 32);
    EXPECT_EQ(w.ValoresCheque[5]->text(), u"5,00"_s);
}

} // namespace
