// The titles tab of a credit's identification: quick and detailed settlement, the checks that refuse
// a title, the bar code, the withdrawal instruction and the removal of an identified title.
#include "credit-identification/NumeroTituloBanco.h"
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"
#include "platform/ui/DBEdit.h"
#include "tests/credit_identification/CreditoTitulosTest.h"
#include "host/LibraryGlobals.h"
#include "tests/support/RawSql.h"

namespace {

// Settles titles against credit 5 from the detail form of the register and checks what reaches the
// database. The usual path is titulo to create a title, abre to open the form, and then baixa,
// which names a title and settles it at once. The detailed path names the title and goes through a
// dialog before anything is written. Either way a settlement consists of a receipt and its link to
// the credit, so the tests compare recebimentos and links after each step.
class IdentificacaoTitulos : public CreditoTitulosTest
{
protected:
    // Needs a form already opened by abre, since it goes through registro. Criterion 0 searches by
    // key and 2 by bar code; false means the settlement was refused.
    bool baixa(int criterio, const QString& texto)
    {
        nomeia(criterio, texto);
        return roda([this] { registro->F_Identificacao_Credito_Detalhe->b_BaixarTituloClick(); });
    }
};

// The first half settles title 11 and follows its order to the sales references; the second breaks
// the link of title 12 to show that the receipt does not survive alone.
TEST_F(IdentificacaoTitulos, QuickSettlementWritesReceiptAndLinkInOneTransaction)
{
    titulo({.chave = 11});
    titulo({.chave = 12, .cliente = 8, .valor = 300});
    // Title 11's order 40 shipped in container 41, invoiced on invoice 42 of sales order 430.
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (11, 40)"_s);
    exec(u"INSERT INTO KORVA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (1, 41, 40)"_s);
    exec(u"INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (41, 40, 42)"_s);
    exec(u"INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (42, 'INV-42', 430)"_s);
    // The order number is text here but a number in the invoice's ID_ORDEM_VENDA, so the lookup
    // has to match '430' with 430.
    exec(u"INSERT INTO KORVA_VEN.ORDEM_VENDA (NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE) "
         "VALUES ('430', 'FRI-430', 'CLI-430')"_s);
    TF_Identificacao_Credito_Detalhe& w = abre();

    ASSERT_TRUE(baixa(0, u"11"_s));
    const QList<QVariantList> r = recebimentos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0], 11);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 600);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 600);
    EXPECT_EQ(r[0][5], u"10/12/2026"_s);
    EXPECT_EQ(links(), (QList<QVariantList>{{5, 11}}));
    // The receipt covers the full 600,00, so nothing of the title is left open.
    EXPECT_FALSE(aberto(11));
    EXPECT_EQ(w.Q_Titulo->RecordCount(), 1);
    EXPECT_EQ(w.Q_Titulo->FieldByName(u"ORDEM_VENDA"_s).AsInteger(), 430);
    EXPECT_EQ(w.Q_Titulo->FieldByName(u"NUMERO_REFERENCIA_FRIGORIFICO"_s).AsString(), u"FRI-430"_s);
    EXPECT_TRUE(w.edPesquisaTitulo->text().isEmpty());

    // The link fails: the receipt written before it in the same settlement goes too.
    EXPECT_EQ(errorOf(handle, uR"(CREATE TEMP TRIGGER falha_link BEFORE INSERT ON "KORVA_FIN.CREDITO_IDENTIFICADO"
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)"_s),
              "");
    nomeia(0, u"12"_s);
    EXPECT_THROW(w.b_BaixarTituloClick(), std::exception);
    // A transaction left open here would take in whatever is written next.
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(recebimentos().size(), 1);
    EXPECT_EQ(links(), (QList<QVariantList>{{5, 11}}));
    EXPECT_TRUE(aberto(12));
    // The row of the failed title is gone from the list, and the dataset is back in browse state
    // and not stuck in an edit.
    EXPECT_EQ(w.Q_Titulo->RecordCount(), 1);
    EXPECT_EQ(w.Q_Titulo->State(), DataSetState::dsBrowse);
}

TEST_F(IdentificacaoTitulos, ALateTitleCarriesItsChargesAndDefaultAccountsIntoTheReceipt)
{
    // 100,00 due 10 days ago with a fine of 2 % and 0,10 a day: 3,00 in addition 1 (account 301).
    titulo({.chave = 11, .valor = 100, .vencimento = kHoje.addDays(-10)});
    // The charges are worked out when the title is settled: 2 % of 100,00 is 2,00, and ten days at
    // 0,10 make 1,00. The net value is then 103,00 while the gross stays at 100,00.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 2, MORA_DIARIA = 0.1"_s);
    abre();
    ASSERT_TRUE(baixa(0, u"11"_s));
    const QList<QVariantList> r = recebimentos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 100);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 103);
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 3);
    // The receipt stores the key of the account, 31, and not its number 301.
    EXPECT_EQ(scalar(u"SELECT CONTA_ACRESCIMO1 FROM KORVA_FIN.RECEBIMENTO_TITULO"_s), 31);
}

// The cases share one form and one database, and each must leave both without a trace of the
// refused title.
TEST_F(IdentificacaoTitulos, RefusedTitlesWriteNothing)
{
    titulo({.chave = 11});
    titulo({.chave = 13, .aprovacao = u"P"_s});
    titulo({.chave = 14, .valor = 100, .vencimento = kHoje.addDays(-10)});
    // The fine of 2,00 gives title 14 an addition, and only with an addition does the default
    // account for it come into play.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 14"_s);
    TF_Identificacao_Credito_Detalhe& w = abre();
    struct Caso
    {
        const char* nome;
        QString chave;
        std::function<void()> prepara;
        const char* mensagem;
    };
    // The order counts, because changes made by prepara stay in the database for later cases. The
    // parameters are deleted last, as the two account cases still need the row to update.
    const Caso casos[] = {
        {"no such open title", u"99"_s, [] {}, "Título receber inexistente nesta empresa!"},
        {"title not approved", u"13"_s, [] {},
         "Atenção! Não é permitido incluir Títulos a Receber originados de Notas de Saída não autorizada!"},
        {"identification before the credit's date", u"11"_s, [&] { w.DataIdentificacaoTitulo->setDate(kHoje.addDays(-3)); },
         "Data da Identificação não pode ser menor que a data de entrada do crédito!"},
        {"default account not of the last level", u"14"_s,
         [&] { exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1 = 30"_s); }, "A conta acréscimo 1 não é do último nível !"},
        {"default account inactive", u"14"_s, [&] { exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1 = 33"_s); },
         "A conta acréscimo 1 não está ativa !"},
        {"no finance parameters", u"11"_s, [&] { exec(u"DELETE FROM KORVA_FIN.PARAMETROS"_s); },
         "Parâmetros Financeiros inexistente nesta empresa!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the date moved back by an earlier case, which would otherwise refuse the
        // following titles for the wrong reason.
        w.DataIdentificacaoTitulo->setDate(kHoje);
        c.prepara();
        // The number of dialogs is noted first, so that the last message can be shown to belong to
        // this case and not to the one before.
        const auto antes = dialogs->shown().size();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(baixa(0, c.chave));
        ASSERT_GT(dialogs->shown().size(), antes);
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(recebimentos().isEmpty());
        EXPECT_TRUE(links().isEmpty());
        EXPECT_EQ(w.Q_Titulo->RecordCount(), 0);
        EXPECT_FALSE(DataBase().InTransaction());
    }
}

// Bank 237 says where in the bar code its own number stands. Titles 11 and 12 take 900,00
// together, which credit 5 can pay.
TEST_F(IdentificacaoTitulos, ABarCodeIsSearchedByItsBanksSliceThenWhole)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, POS_ID_TITULO_CODIGO_BARRA, TAM_ID_TITULO_CODIGO_BARRA) "
         "VALUES (237, 'Banco Dois', 20, 11)"_s);
    // Nineteen digits come before the slice, so it starts at position 20 counted from 1 and runs
    // for 11 digits: 12345678901. The first three digits pick the bank.
    const QString codigo = u"2379876500000060000" "12345678901" "0000000000000"_s;
    EXPECT_EQ(ExtraiNumeroTituloBanco(codigo), std::optional<QString>(u"12345678901"_s));
    // Bank 999 is not registered, so there is no position to cut at and the result is empty.
    EXPECT_EQ(ExtraiNumeroTituloBanco(u"999"_s + codigo.mid(3)), std::nullopt);

    const QString outro = u"2371111100000030000" "99999999999" "0000000000000"_s;
    titulo({.chave = 11, .numeroBanco = u"12345678901"_s});
    // Title 12 carries the whole code as its bank number, so its slice 99999999999 finds no title
    // and only the second search succeeds.
    titulo({.chave = 12, .valor = 300, .numeroBanco = outro});
    abre();
    ASSERT_TRUE(baixa(2, codigo));  // by the slice
    ASSERT_TRUE(baixa(2, outro));   // the slice names nothing: by the whole code
    EXPECT_EQ(links(), (QList<QVariantList>{{5, 11}, {5, 12}}));
}

TEST_F(IdentificacaoTitulos, ATitleTheBankHoldsGetsItsWithdrawalInstruction)
{
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)"_s);
    titulo({.chave = 11});
    titulo({.chave = 12, .valor = 300});
    // The instruction row with its remittance marks title 11 as known to the bank; title 12 has
    // none.
    exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_REMESSA) VALUES (900, 1, 11, 44)"_s);
    abre();
    ASSERT_TRUE(baixa(0, u"11"_s));
    ASSERT_TRUE(baixa(0, u"12"_s)); // never registered at the bank
    // Row 900 was inserted by the test itself and is left out, so what remains was written by the
    // settlements: code 9 from the parameters, for title 11 only.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA FROM KORVA_FIN.INSTRUCAO_TITULO "
                   "WHERE SEQUENCIAL_INSTRUCAO_RECEBER <> 900"_s),
              (QList<QVariantList>{{11, 9}}));
}

TEST_F(IdentificacaoTitulos, DetailedSettlementRefusesAGrossAboveTheTitleAndACancelWritesNothing)
{
    titulo({.chave = 11});
    TF_Identificacao_Credito_Detalhe& w = abre();
    nomeia(0, u"11"_s);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Titulo*>(janela);
        ASSERT_NE(d, nullptr);
        // The gross value at opening is kept as the ceiling for what may be typed.
        EXPECT_DOUBLE_EQ(d->Old_ValorBruto, 600);
        EXPECT_FALSE(d->DBEdit1->isReadOnly());
        w.Q_Titulo->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(650);
        dialogs->queue(DialogButton::Ok);
        // The refusal leaves the dialog open, so the negative value can be tried in the same
        // session.
        EXPECT_FALSE(roda([&] { d->B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Total de Valor Bruto maior que Valor do Título!"_s);
        EXPECT_TRUE(recebimentos().isEmpty());
        // A negative receipt would take money back from the title and free the credit's value.
        w.Q_Titulo->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(-50);
        // Recalculates the net value from the gross of -50, so that the check on saving sees both
        // values negative.
        d->Atualiza_Valor();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { d->B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Os valores bruto e líquido não podem ser negativos!"_s);
        EXPECT_TRUE(recebimentos().isEmpty());
        d->reject();
    });
    // Cancelling is not a refusal, so the click ends normally and simply has nothing to save.
    ASSERT_TRUE(roda([&] { w.b_BaixarDetalhesTituloClick(); }));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(recebimentos().isEmpty());
    EXPECT_TRUE(links().isEmpty());
    EXPECT_TRUE(aberto(11));

    // A lower gross is a partial settlement: saved with its link.
    nomeia(0, u"11"_s);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Titulo*>(janela);
        ASSERT_NE(d, nullptr);
        w.Q_Titulo->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(250);
        // Brings the net value down to 250,00 along with the gross before saving; the receipt
        // checked below takes it from there.
        d->Atualiza_Valor();
        EXPECT_TRUE(roda([&] { d->B_GravaClick(); }));
    });
    ASSERT_TRUE(roda([&] { w.b_BaixarDetalhesTituloClick(); }));
    EXPECT_EQ(links(), (QList<QVariantList>{{5, 11}}));
    EXPECT_DOUBLE_EQ(recebimentos().value(0).value(2).toDouble(), 250);
    // 350,00 of the 600,00 is still unpaid, so the title stays open although it now has a receipt.
    EXPECT_TRUE(aberto(11));
}

TEST_F(IdentificacaoTitulos, TheFirstTitleSetsTheCreditsClientAndRemovingTheLastReopensAndClearsIt)
{
    titulo({.chave = 11});
    titulo({.chave = 12, .cliente = 8, .valor = 300});
    TF_Identificacao_Credito_Detalhe& w = abre();
    // Read from the database on each call, as both settling and removing change it.
    const auto primeiro = [this] {
        return scalar(u"SELECT CLIENTE_PRIMEIRA_IDENTIFICACAO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = 5"_s);
    };
    ASSERT_TRUE(baixa(0, u"11"_s));
    EXPECT_EQ(primeiro(), 7);
    ASSERT_TRUE(baixa(0, u"12"_s)); // a second title keeps the first one's client
    EXPECT_EQ(primeiro(), 7);
    ASSERT_FALSE(aberto(11));

    // Answering no must leave both links in place.
    dialogs->queue(DialogButton::No);
    w.b_ExcluiTituloClick();
    EXPECT_EQ(links().size(), 2);

    // The loop value is the number of titles expected after each removal: one, then none. Receipt,
    // link and list row have to go together.
    for (int restantes : {1, 0}) {
        dialogs->queue(DialogButton::Yes);
        w.b_ExcluiTituloClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja realmente excluir este registro?"_s);
        EXPECT_EQ(links().size(), restantes);
        EXPECT_EQ(recebimentos().size(), restantes);
        EXPECT_EQ(w.Q_Titulo->RecordCount(), restantes);
    }
    EXPECT_TRUE(aberto(11));
    EXPECT_TRUE(aberto(12));
    // A cleared client may be stored as null or as 0; either counts as none.
    EXPECT_TRUE(primeiro().isNull() || primeiro().toInt() == 0);
}

} // namespace
