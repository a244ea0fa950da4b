// The liquidation editor: the provisional transaction made when it shows and dropped when it closes,
// its currency modes and exchange value, the kind filter of its payment types, the rules of a title
// row and of the liquidation date, and the receipt currency of its header.
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>

namespace {

// Each test opens the editor on titles of the fixture, changes header or title fields through cab
// and tit, and then checks the open dataset, the widgets or the tables themselves. A refusal
// follows one pattern: the dialog answer is queued before the call that shows the message, the
// call must throw SilentAbort, and the last text shown is compared. Tests with a table of cases
// either close the editor after each case or undo the row's change, so that no case sees what the
// one before it left.
TEST_F(EditorLiquidacao, InternationalModeAndExchangeValueFollowTitlesAndConfiguration)
{
    // An empty recebimento leaves each title in its own currency. The flag cambio stands for both
    // the rate field and its label, and moeda for the currency field.
    struct Caso
    {
        const char* nome;
        int e1, contaInternacional;
        QList<int> chaves;
        std::optional<Moeda> recebimento;
        int internacional;
        double tcValor;
        bool cambio, moeda;
    };
    const Caso casos[] = {
        {"national title, nothing foreign", 0, 0, {11}, {}, 0, 1, false, false},
        {"configured foreign title", Dolar, 0, {21}, {}, 0, 1, true, true},
        {"foreign title with international accounts", Dolar, 1, {21}, {}, 1, 1, false, true},
        {"unconfigured currency received as itself", 0, 0, {31}, {}, 1, 1, false, true},
        {"unconfigured currency received in reais", 0, 0, {31}, Real, 1, 0.25, true, true},
        {"two currencies received in reais", 0, 0, {11, 31}, {}, 1, 0.25, false, false},
        {"two unconfigured currencies", 0, 0, {31, 21}, {}, 1, 0.25, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        configura(c.e1, 0, c.contaInternacional);
        // The peso title is current in the window for every case, including those that do not
        // settle it. The expected 0.25 is its rate, while title 11 alone still expects 1, so the
        // window's rate must not leak into a settlement that needs none.
        listaNaJanela(31);
        abre(c.chaves, c.recebimento);
        EXPECT_EQ(editor->ContaMoedaInternacional(), c.internacional);
        EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), c.tcValor);
        // isHidden reads the widget's own state, whereas isVisible would also be false whenever
        // the window around it is not shown.
        EXPECT_EQ(!editor->dbTcValor->isHidden(), c.cambio);
        EXPECT_EQ(!editor->lblCambio->isHidden(), c.cambio);
        EXPECT_EQ(!editor->dbMoeda->isHidden(), c.moeda);
        // Closing drops this case's provisional rows before the next case changes the
        // configuration; the window itself serves all cases.
        editor->close();
        editor.reset();
    }
}

// Title 11 in reais lists both the bank and the cheque type, title 21 in dollars only the bank
// type. The same editor run again over title 21 keeps both types, while a newly built editor lists
// one.
TEST_F(EditorLiquidacao, KindFilterIsChosenOnceAndASecondRunMakesANewTransaction)
{
    configura(Dolar, 0, 1);
    abre({11});
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s, u"C"_s}));
    const double primeira = editor->v_id_transacao_liquidacao;

    // A dollar title alone would admit bank types only; the editor keeps its first filter.
    lista({21});
    // Called directly on the open editor, this is the second run: it reads list 2 again and
    // replaces the transaction key.
    editor->validarTitulos();
    EXPECT_NE(editor->v_id_transacao_liquidacao, primeira);
    EXPECT_EQ(editor->ContaMoedaInternacional(), 1);
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s, u"C"_s}));
    editor->close();

    abre({21});
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s}));
}

TEST_F(EditorLiquidacao, TitleRowRulesRefuseWithoutWriting)
{
    // Account 312 exists but is inactive, while the 999 used below has no row at all; both are
    // refused with the same message.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES "
         "(105, 1, 312, 'Inativa', 0)"_s);
    // The column in valor receives quanto and the column in conta receives numero. A null number
    // and a 0 both count as a missing account.
    struct Caso
    {
        const char* valor;
        double quanto;
        const char* conta;
        QVariant numero;
        const char* mensagem; // null: accepted
    };
    const Caso casos[] = {
        {"ACRESCIMO1", 5, "CONTA_CA1", QVariant(), "Falta Conta Acréscimo 1 !"},
        {"DESCONTO2", 1, "CONTA_CD2", 0, "Falta Conta Desconto 2 !"},
        {"ACRESCIMO2", 5, "CONTA_CA2", 312, "ATENÇÃO: Conta Acréscimo 2 não está ativa. Por Favor, selecione outra."},
        {"DESCONTO1", 5, "CONTA_CD1", 999, "ATENÇÃO: Conta Desconto 1 não está ativa. Por Favor, selecione outra."},
        {"ACRESCIMO1", 5, "CONTA_CA1", 311, nullptr},
    };
    abre({11});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        t.Edit();
        tit(c.valor).setAsFloat(c.quanto);
        tit(c.conta).setValue(c.numero);
        if (c.mensagem) {
            // The answer must be queued before Post, because the message is shown and answered
            // inside that call.
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(t.Post(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
            // A refused Post leaves the row in edit with the typed values, so Cancel is needed
            // before the next case can start from the stored row.
            EXPECT_EQ(t.State(), DataSetState::dsEdit);
            t.Cancel();
        } else {
            t.Post();
            // The user types account number 311 and the row receives the account's key, 101.
            // ACRESCIMOS is the sum of both additions, here 5 + 0.
            EXPECT_EQ(tit("CONTA_ACRESCIMO1").AsInteger(), 101);
            EXPECT_DOUBLE_EQ(tit("ACRESCIMOS").AsFloat(), 5);
            // The accepted row is undone as well, which is why the count after the loop must be 0
            // for every case.
            t.CancelUpdates();
        }
    }
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE ACRESCIMO1 <> 0 OR DESCONTO1 <> 0 "
                     "OR ACRESCIMO2 <> 0 OR DESCONTO2 <> 0"_s)
                  .toInt(),
              0);
}

TEST_F(EditorLiquidacao, GrossValueMayNotGrowInBrazilElsewhereOnlyByWholeUnits)
{
    struct Caso
    {
        int pais;
        double bruto;
        bool aceito;
    };
    // The gross value starts at the title's 100,00 open.
    const Caso casos[] = {{1, 100.00, true},  {1, 100.01, false}, {1, 99.99, true},   {2, 100.40, true},
                          {2, 100.50, true},  {2, 100.60, false}, {2, 101.50, false}, {2, 99.50, true}};
    // One editor serves both countries. In country 1 a single cent above 100,00 is refused. In
    // country 2 the cases fit a comparison in whole units, where 100,50 still passes as 100 and
    // 100,60 does not.
    abre({11});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pais << " " << c.bruto);
        // The country changes while the editor is open, so the rule has to use the company's
        // present country and not one remembered from opening.
        exec(u"UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = :p"_s, {{u"p"_s, c.pais}});
        t.Edit();
        tit("VALOR_BRUTO").setAsFloat(c.bruto);
        if (c.aceito) {
            EXPECT_NO_THROW(t.Post());
        } else {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(t.Post(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), u"Total de Valor Bruto maior que Valor do Título!"_s);
            t.Cancel();
        }
        // Undoing accepted values too brings the row back to 100,00; otherwise the 99,99 accepted
        // in one case would be the starting point of the next.
        t.CancelUpdates();
    }
}

// Discounts above the gross value, or a negative value typed, would settle the title with money
// going out; the payment types of the other titles could still balance it.
TEST_F(EditorLiquidacao, ANegativeGrossOrNetValueIsRefused)
{
    abre({11});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    // Only one value of each pair is negative, so each check must refuse by itself, the net value
    // already at one cent below zero.
    for (const auto& [bruto, liquido] : {std::pair{-10.0, 100.0}, std::pair{100.0, -0.01}}) {
        SCOPED_TRACE(testing::Message() << bruto << " " << liquido);
        t.Edit();
        tit("VALOR_BRUTO").setAsFloat(bruto);
        tit("VALOR_LIQUIDO").setAsFloat(liquido);
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(t.Post(), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().last(), u"Os valores bruto e líquido do título não podem ser negativos!"_s);
        EXPECT_EQ(t.State(), DataSetState::dsEdit);
        t.Cancel();
    }
}

TEST_F(EditorLiquidacao, LiquidationDateStaysWhileAnItemWasIssuedOnAnotherDay)
{
    abre({11});
    const double id = editor->v_id_transacao_liquidacao;
    // The rows form a chain: item 71 belongs to payment type row 70, which belongs to the open
    // transaction. Without that link the item would not count against the date.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR) "
         "VALUES (70, :id, 2, 100)"_s,
         {{u"id"_s, id}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR, DATA_EMISSAO) "
         "VALUES (71, 70, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'))"_s);

    // The field is entered before its date changes, as in real use, and the refusal below must
    // bring back the 10/12 it held at that moment.
    editor->dbdDataBaixaEnter();
    cab("DATA_BAIXA").setAsDate(QDate(2026, 12, 11));
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(editor->VerificaDataBaixa(), SilentAbort);
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"ATENÇÃO: A \"Data Baixa\" não pode ser alterada"_s));
    EXPECT_EQ(cab("DATA_BAIXA").AsDateTime().date(), QDate(2026, 12, 10));

    // Once the item carries the new date, the change stands.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET DATA_EMISSAO = TO_DATE('11/12/2026', 'DD/MM/YYYY')"_s);
    // The refusal restored 10/12, so the new date has to be set again before the second check.
    cab("DATA_BAIXA").setAsDate(QDate(2026, 12, 11));
    EXPECT_NO_THROW(editor->VerificaDataBaixa());
    EXPECT_EQ(cab("DATA_BAIXA").AsDateTime().date(), QDate(2026, 12, 11));
}

TEST_F(EditorLiquidacao, ClosingRemovesEveryProvisionalRow)
{
    abre({11, 12});
    const double id = editor->v_id_transacao_liquidacao;
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR) "
         "VALUES (70, :id, 2, 150)"_s,
         {{u"id"_s, id}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR) VALUES (71, 70, 150)"_s);
    // Closing must also clear list 99 of CLAUSULA_IN, so the test puts a key there to be removed.
    InsereClausulaIn(99, 500);
    // One transaction, two titles, one payment type and one item, in the order provisorias counts
    // them.
    EXPECT_EQ(provisorias(), (QList<int>{1, 2, 1, 1}));
    editor->close();
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99"_s).toInt(), 0);
}

TEST_F(EditorLiquidacao, AFailedCreationLeavesKeyZeroAndNothingToDrop)
{
    // Title 12 is already settled while 11 is still open. The creation must fail as a whole,
    // leaving no row for title 11 either.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('05/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 12"_s);
    lista({11, 12});
    // The editor is built without abre, so that validarTitulos is called alone and its exception
    // reaches the expectation.
    editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela.get());
    EXPECT_ANY_THROW(editor->validarTitulos());
    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
    // With key 0 there is no transaction to drop, and closing must still work.
    editor->close();
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
}

TEST_F(EditorLiquidacao, TheSameCurrencyLeftTwiceConvertsOnce)
{
    configura(Dolar, 0, 0);
    abre({21});
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 100.0}}));
    cab("CODIGO_INDICE").setAsInteger(Real);
    editor->dbMoedaExit();
    // 100 dollars at the rate of 5 make 500 reais. Setting the field converts nothing by itself;
    // leaving it does.
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 500.0}}));
    EXPECT_EQ(scalar(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).toInt(), Real);
    // This records the currency the rows are now stated in, which must match the header or the
    // next exit would convert them again.
    EXPECT_EQ(editor->v_moeda_aplicada, Real);

    // Leaving again with reais restates nothing: the row keeps what it holds.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_TITULO_RECEBER SET VALOR_BRUTO = 480"_s);
    editor->dbMoedaExit();
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 480.0}}));
}

TEST_F(EditorLiquidacao, NationalCurrencyHidesTheRateAForeignOneShowsItsRate)
{
    configura(Dolar, 0, 0);
    abre({11});
    cab("CODIGO_INDICE").setAsInteger(Dolar);
    editor->dbMoedaExit();
    // The rate is 5 reais to the dollar, so 100 reais become 20 dollars, and going back gives 20 x
    // 5 = 100 at a rate of 1.
    EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), 5);
    EXPECT_FALSE(editor->dbTcValor->isHidden());
    EXPECT_EQ(brutos(), (QList<QVariantList>{{11, 20.0}}));

    cab("CODIGO_INDICE").setAsInteger(Real);
    editor->dbMoedaExit();
    EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), 1);
    EXPECT_TRUE(editor->dbTcValor->isHidden());
    EXPECT_TRUE(editor->lblCambio->isHidden());
    EXPECT_EQ(brutos(), (QList<QVariantList>{{11, 100.0}}));
}

TEST_F(EditorLiquidacao, SummedAdditionsAndDiscountsKeepTheirCentsOnRowsReadWhole)
{
    // Both titles open whole, with no addition or discount: the summed columns are read as whole numbers.
    abre({11, 12});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    ASSERT_TRUE(t.Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 12));
    t.Edit();
    // An addition or discount other than zero needs an active account, so each amount is given
    // one; without it Post would be refused.
    tit("ACRESCIMO1").setAsFloat(0.75);
    tit("CONTA_CA1").setAsInteger(311);
    tit("DESCONTO1").setAsFloat(2.5);
    tit("CONTA_CD1").setAsInteger(411);
    // The net value is set by hand to agree with the rest: 50 + 0,75 - 2,50 = 48,25.
    tit("VALOR_LIQUIDO").setAsFloat(48.25);
    t.Post();
    EXPECT_EQ(tit("ACRESCIMOS").DisplayText(), u"0,75"_s);
    EXPECT_EQ(tit("DESCONTOS").DisplayText(), u"2,50"_s);
    EXPECT_DOUBLE_EQ(tit("DESCONTOS").AsFloat(), 2.5);
}

} // namespace
