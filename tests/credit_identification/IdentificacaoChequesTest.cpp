// The cheques tab of a credit's identification: the interest of a late cheque, the quick and detailed
// settlement (movement and link together), the search and its refusals, the movement-date check and
// the removal of an identified cheque.
#include "credit-identification/TF_DataMovimentoCheque.h"
#include "credit-identification/TF_Identificacao_Credito_Cheque.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/credit_identification/CreditoTitulosTest.h"
#include "tests/support/RawSql.h"

#include <QLabel>

namespace {

// Drives the cheques tab through its click handlers and compares what ends up in the database. The
// fixture seeds three open cheques, opens the tab, and names a cheque through the search boxes,
// where a Criterio value is the combo box index, before a settlement is run. Answers to questions
// are queued, and actions on modal windows registered, before the click that needs them. Results
// are read back by SQL from the movements, the links and the cheque row, and set against the tab's
// own dataset and pending value, so a screen and a database that disagree fail the test.
enum Criterio { Chave = 0, Numero = 1, CodigoBarra = 2 };

// Cheques made here are due on a date relative to kCredito, two days before kHoje, while
// settlements are dated kHoje. The gap tells the two dates apart: interest to 08/12 is 100 days,
// or 12,30, while interest to 10/12 would be 102 days, or 12,55.
class IdentificacaoCheques : public CreditoTitulosTest
{
protected:
    // The credit was entered on kCredito; a cheque due 100 days before it bears 0.041 % a day on its
    // open value: 12,30 on 300,00.
    static inline const QDate kCredito = kHoje.addDays(-2);

    void SetUp() override
    {
        // The base fixture has to run first: the statements below mostly update rows, and an
        // UPDATE that matches no row changes nothing and reports no error.
        CreditoTitulosTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET JUROS_MORA = 0.041, REC_ACRESCIMO2 = 32"_s);
        exec(u"UPDATE KORVA_FIN.TIPO_BAIXA SET CALCULAR_JURO = 1 WHERE CODIGO_TIPO_BAIXA = 3"_s);
        for (int k : {41, 42, 43})
            cheque(k);
    }

    /// An open cheque of 300,00 of client 7, local company 1, bank 341 agency 1500 account 123456,
    /// number 0001<k>, bar code BAR<k>.
    void cheque(int k, int indice = 1, QDate vencimento = kCredito.addDays(-100))
    {
        // DATA_BAIXA is left out, so the cheque starts open; filling that column alone is enough
        // for a test to make it a settled one. The key is joined to text, so key 41 gives number
        // 000141 and bar code BAR41.
        exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, VENCIMENTO, CODIGO_CLIENTE, CODIGO_BARRA, CODIGO_INDICE, "
             "SEQUENCIAL_ESPECIE_TITULO) VALUES (:K, 1, 1, 341, '1500', '123456', '0001' || :K, 300, :V, 7, 'BAR' || :K, :I, 1)"_s,
             {{u"K"_s, k}, {u"V"_s, vencimento}, {u"I"_s, indice}});
    }

    // The identification date is set here to kHoje, and the movements written later are expected
    // to carry it. Tests that alter parameters or cheques for the opening state do so before
    // calling this.
    TF_Identificacao_Credito_Detalhe& abreCheques()
    {
        TF_Identificacao_Credito_Detalhe& w = abre();
        w.iniciaAbaCheques();
        w.DataIdentificacaoCheque->setDate(kHoje);
        return w;
    }

    // Leaves the tab as if the user had picked a criterion and typed the search, without searching
    // yet. The bank, agency and account boxes are filled in that order and only as far as the list
    // goes, so an empty list writes to none of them; the list must not hold more than three
    // entries.
    void nomeia(int criterio, const QString& texto, const QStringList& bancoAgenciaConta = {})
    {
        TF_Identificacao_Credito_Detalhe& w = *registro->F_Identificacao_Credito_Detalhe;
        w.cbCriterioCheque->setCurrentIndex(criterio);
        // The handler is called by hand and before the text is set, because changing the criterion
        // empties the search box; the other order would lose the text.
        w.cbCriterioChequeChange();
        w.edPesquisaCheque->setText(texto);
        QLineEdit* boxes[] = {w.edBancoCheque, w.edAgenciaCheque, w.edContaCheque};
        for (int i = 0; i < bancoAgenciaConta.size(); ++i)
            boxes[i]->setText(bancoAgenciaConta[i]);
    }
    // Names the cheque by key and runs the quick settlement. False means the handler was refused
    // by a SilentAbort; other exceptions pass through. True does not prove that something was
    // saved: declining to give a valid movement date also returns normally, so callers check the
    // tables too.
    bool baixa(const QString& chave)
    {
        nomeia(Chave, chave);
        return roda([this] { registro->F_Identificacao_Credito_Detalhe->b_BaixarChequeClick(); });
    }

    /// Cheque, gross, net, additions 1 and 2 with their account keys, date of the movements of 50.
    QList<QVariantList> movimentos()
    {
        // Amounts are rounded to cents so that they can be compared exactly with literals such as
        // 312.3. Only bank movement 50 is read, so a movement seeded on another one stays out of
        // the result. The order is by cheque key, not by time of settlement.
        return rows(u"SELECT SEQUENCIAL_CHEQUE_PRE, ROUND(VALOR_BRUTO, 2), ROUND(VALOR_LIQUIDO, 2), ROUND(ACRESCIMO1, 2), "
                    "CONTA_ACRESCIMO1, ROUND(ACRESCIMO2, 2), CONTA_ACRESCIMO2, TO_CHAR(DATA, 'DD/MM/YYYY') "
                    "FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50 ORDER BY 1"_s);
    }
    /// (credit, bank movement, cheque) of every link.
    QList<QVariantList> linksCheque()
    {
        return rows(u"SELECT ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE "
                    "FROM KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE ORDER BY 3"_s);
    }
    /// VALOR_BAIXADO and DATA_BAIXA of a cheque.
    QVariantList baixaDoCheque(int k)
    {
        // Taking the first row requires the cheque to exist. An open cheque that was never settled
        // gives two nulls.
        return rows(u"SELECT VALOR_BAIXADO, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM KORVA_FIN.CHEQUE_PRE "
                    "WHERE SEQUENCIAL_CHEQUE_PRE = :K"_s,
                    {{u"K"_s, k}})
            .first();
    }
    // With no dialog shown yet the index is -1, for which value() returns an empty string instead
    // of failing.
    QString ultimaMensagem() { return dialogs->shownTexts().value(dialogs->shownTexts().size() - 1); }
};

// One window stays open through all cases while the settlement type and parameters change in the
// database, so the expected rows also require those settings to be read after the tab was opened.
TEST_F(IdentificacaoCheques, TheInterestOfALateChequeGoesToTheAdditionItsParametersName)
{
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    // The dialog was never shown; an earlier showing's default (an inactive account) must not be used.
    w.F_Identificacao_Credito_Cheque->v_conta_acrescimo1 = 303;
    w.F_Identificacao_Credito_Cheque->v_conta_acrescimo2 = 303;
    struct Caso
    {
        const char* nome;
        int cheque;
        int calcularJuro;
        int moraNoAcrescimo1;
        QVariantList movimento;
    };
    // An addition of zero is expected with a null account, even when the parameters name one. The
    // net is the gross plus both additions: 300,00 + 12,30 = 312,30 in the first two cases.
    const QList<Caso> casos{
        {"interest to addition 1 with the parameters' addition-1 account", 41, 1, 1,
         {41, 300.0, 312.3, 12.3, 31, 0.0, QVariant(), u"10/12/2026"_s}},
        {"interest to addition 2 with the parameters' addition-2 account", 42, 1, 0,
         {42, 300.0, 312.3, 0.0, QVariant(), 12.3, 32, u"10/12/2026"_s}},
        {"a settlement type that does not charge interest: the open value", 43, 0, 1,
         {43, 300.0, 300.0, 0.0, QVariant(), 0.0, QVariant(), u"10/12/2026"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // There is no WHERE here, so the flag changes for every settlement type and the case does
        // not depend on which one the credit uses.
        exec(u"UPDATE KORVA_FIN.TIPO_BAIXA SET CALCULAR_JURO = :C"_s, {{u"C"_s, c.calcularJuro}});
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_MORA = :M"_s, {{u"M"_s, c.moraNoAcrescimo1}});
        ASSERT_TRUE(baixa(QString::number(c.cheque))) << ultimaMensagem().toStdString();
        const QList<QVariantList> m = movimentos();
        ASSERT_FALSE(m.isEmpty());
        // The last row is the one just settled only because the cases run in ascending key order,
        // 41, 42, 43, which is also the order of the query. A new case needs a higher key.
        EXPECT_EQ(m.last(), c.movimento);
        // The amount settled on the cheque is the gross 300,00; the interest appears in the
        // movement's net but is not counted here.
        EXPECT_EQ(baixaDoCheque(c.cheque), (QVariantList{300.0, u"10/12/2026"_s}));
        EXPECT_TRUE(w.edPesquisaCheque->text().isEmpty());
    }
    EXPECT_EQ(linksCheque(), (QList<QVariantList>{{5, 50, 41}, {5, 50, 42}, {5, 50, 43}}));
    EXPECT_EQ(w.Q_Cheque->RecordCount(), 3);
    // The credit of 1.000,00 is reduced by the net values: 1000 - 312,30 - 312,30 - 300,00 =
    // 75,40.
    EXPECT_EQ(w.lbValorPendente->text(), u"75,40"_s);
}

TEST_F(IdentificacaoCheques, AQuickSettlementWritesMovementAndLinkTogetherOrNeither)
{
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    // The trigger makes the link's insert fail. In SQLite, RAISE(ABORT) undoes only the failing
    // statement and leaves the transaction open, so anything written before it disappears only if
    // the settlement itself rolls back.
    EXPECT_EQ(errorOf(handle, uR"(CREATE TEMP TRIGGER falha_link BEFORE INSERT ON "KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE"
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)"_s),
              "");
    nomeia(Chave, u"41"_s);
    // Called directly and not through baixa(), since a database failure has to reach the caller as
    // an exception.
    EXPECT_THROW(w.b_BaixarChequeClick(), std::exception);
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_TRUE(movimentos().isEmpty());
    EXPECT_TRUE(linksCheque().isEmpty());
    EXPECT_EQ(baixaDoCheque(41), (QVariantList{QVariant(), QVariant()}));
    EXPECT_EQ(w.Q_Cheque->RecordCount(), 0);
    // Besides the tables, the screen must recover: the unsaved row is gone and the dataset is out
    // of insert or edit mode, otherwise the next settlement would start from a half-made row.
    EXPECT_EQ(w.Q_Cheque->State(), DataSetState::dsBrowse);

    EXPECT_EQ(errorOf(handle, u"DROP TRIGGER falha_link"_s), "");
    // The same cheque in the same window now succeeds, which shows that the failed attempt left
    // nothing in the way.
    ASSERT_TRUE(baixa(u"41"_s));
    EXPECT_EQ(movimentos().size(), 1);
    EXPECT_EQ(linksCheque(), (QList<QVariantList>{{5, 50, 41}}));
    EXPECT_EQ(w.Q_Cheque->RecordCount(), 1);
}

// Three attempts on one settled cheque: a delete that fails in the database, one declined by the
// user, and one that goes through. The first two must leave it settled.
TEST_F(IdentificacaoCheques, RemovingTakesLinksAndMovementTogetherAndReopensTheCheque)
{
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    ASSERT_TRUE(baixa(u"41"_s));
    ASSERT_EQ(w.Q_Cheque->RecordCount(), 1);

    // The movement's delete fails after its links went: the links come back.
    EXPECT_EQ(errorOf(handle, uR"(CREATE TEMP TRIGGER falha_mov BEFORE DELETE ON "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)"_s),
              "");
    // The confirmation comes before the delete, so its answer must be queued even though the
    // delete is going to fail.
    dialogs->queue(DialogButton::Yes);
    EXPECT_THROW(w.b_ExcluiChequeClick(), std::exception);
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(movimentos().size(), 1);
    EXPECT_EQ(linksCheque(), (QList<QVariantList>{{5, 50, 41}}));
    EXPECT_EQ(baixaDoCheque(41), (QVariantList{300.0, u"10/12/2026"_s}));

    EXPECT_EQ(errorOf(handle, u"DROP TRIGGER falha_mov"_s), "");
    dialogs->queue(DialogButton::No);
    // Declining is a normal return, not a refusal, hence the expected true with the movement still
    // in place.
    ASSERT_TRUE(roda([&] { w.b_ExcluiChequeClick(); }));
    EXPECT_EQ(ultimaMensagem(), u"Deseja excluir registro?"_s);
    EXPECT_EQ(movimentos().size(), 1);

    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(roda([&] { w.b_ExcluiChequeClick(); }));
    EXPECT_TRUE(movimentos().isEmpty());
    EXPECT_TRUE(linksCheque().isEmpty());
    EXPECT_EQ(baixaDoCheque(41), (QVariantList{QVariant(), QVariant()}));
    EXPECT_EQ(w.Q_Cheque->RecordCount(), 0);
    // The 312,30 taken by the settlement is given back, so the whole credit is pending again.
    EXPECT_EQ(w.lbValorPendente->text(), u"1.000,00"_s);
}

TEST_F(IdentificacaoCheques, FindingAChequeByKeyNumberOrBarCode)
{
    cheque(44, 2);
    cheque(45);
    // Setting the date by SQL, with no movement, is enough to make the search treat cheque 45 as
    // settled.
    exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET DATA_BAIXA = :D WHERE SEQUENCIAL_CHEQUE_PRE = 45"_s, {{u"D"_s, kHoje}});
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    // One search and its outcome: achado is the key expected in vChequeSelecionado, and recusa the
    // message expected, or null when the cheque must be found silently.
    struct Caso
    {
        const char* nome;
        int criterio;
        QString texto;
        QStringList bancoAgenciaConta;
        qint64 achado;
        const char* recusa;
    };
    const char* inexistente = "Cheque Inexistente nesta empresa!";
    // The number is typed as 143 while the cheque holds 000143, so leading zeros must not matter.
    // All three of bank, agency and account have to match: leaving the agency empty finds nothing
    // and is not taken as a wildcard.
    const QList<Caso> casos{
        {"by key", Chave, u"42"_s, {}, 42, nullptr},
        {"by number with bank, agency and account", Numero, u"143"_s, {u"341"_s, u"1500"_s, u"123456"_s}, 43, nullptr},
        {"by number without the agency", Numero, u"143"_s, {u"341"_s, QString(), u"123456"_s}, 0, inexistente},
        {"by number with another account", Numero, u"143"_s, {u"341"_s, u"1500"_s, u"999"_s}, 0, inexistente},
        {"by bar code", CodigoBarra, u"BAR41"_s, {}, 41, nullptr},
        {"a settled cheque", Chave, u"45"_s, {}, 0, inexistente},
        {"no such cheque", Chave, u"99"_s, {}, 0, inexistente},
        {"a cheque of another currency", Chave, u"44"_s, {}, 44, "Moeda do Cheque e da Conta Corrente devem ser iguais !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nomeia(c.criterio, c.texto, c.bancoAgenciaConta);
        const auto antes = dialogs->shown().size();
        if (c.recusa)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(roda([&] { w.LocalizaCheque(); }), c.recusa == nullptr);
        // The two refusals differ here: a cheque that is not found leaves 0, while one in another
        // currency has been found and leaves its key, 44, although the search is refused.
        EXPECT_EQ(w.vChequeSelecionado, c.achado);
        if (c.recusa) {
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.recusa));
            EXPECT_TRUE(w.edPesquisaCheque->text().isEmpty());
        } else {
            // A successful search must not show a dialog, so the count taken before it is
            // unchanged.
            EXPECT_EQ(dialogs->shown().size(), antes);
        }
    }
    // A key that is no number is a conversion error, not a refusal.
    nomeia(Chave, u"4x"_s);
    EXPECT_THROW(w.LocalizaCheque(), KorvaError);

    // A cheque whose currency changed since it was found is refused when its row is made.
    nomeia(Chave, u"41"_s);
    ASSERT_TRUE(roda([&] { w.LocalizaCheque(); }));
    exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_CHEQUE_PRE = 41"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { w.b_BaixarChequeClick(); }));
    EXPECT_EQ(ultimaMensagem(), u"Moeda do Cheque e da Conta Corrente devem ser iguais !"_s);
    EXPECT_TRUE(movimentos().isEmpty());
    EXPECT_FALSE(DataBase().InTransaction());
}

TEST_F(IdentificacaoCheques, TheSearchListsOpenChequesAtTheCreditsDateAndFillsTheNumbersBoxes)
{
    cheque(44, 2);
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    w.cbCriterioCheque->setCurrentIndex(Numero);
    w.cbCriterioChequeChange();
    EXPECT_FALSE(w.edBancoCheque->isHidden());
    EXPECT_EQ(w.edPesquisaCheque->width(), 75);
    QString sql;
    QList<QVariantList> lista;
    // The action is only registered here and runs when the click below opens the search window. A
    // failed ASSERT inside it leaves just the lambda, so the results are copied out and checked
    // afterwards.
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_PesquisaGlobal2*>(janela);
        ASSERT_NE(d, nullptr);
        sql = d->Query.SQL.Text();
        for (d->Query.First(); !d->Query.Eof(); d->Query.Next())
            lista << QVariantList{d->Query.FieldByName(u"Chave"_s).AsInteger(), d->Query.FieldByName(u"Valor Atualizado"_s).AsFloat()};
        // Reading the list moved the query to its end, so the row is chosen again explicitly. Rows
        // count from 0, which makes row 1 the second cheque, 42.
        d->DBGrid1->setCurrentCell(1, 0);
        d->B_OK->Click();
    });
    w.b_PesquisaChequeClick();
    ASSERT_TRUE(modalActionsDone());
    // Only the credit's currency; the updated value at the credit's date (bound, not in the text).
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0][0], 41);
    EXPECT_NEAR(lista[0][1].toDouble(), 312.30, 0.001);
    EXPECT_FALSE(sql.contains(kCredito.toString(u"dd/MM/yyyy"_s))) << sql.toStdString();
    EXPECT_EQ(w.edPesquisaCheque->text(), u"000142"_s);
    EXPECT_EQ((QStringList{w.edBancoCheque->text(), w.edAgenciaCheque->text(), w.edContaCheque->text()}),
              (QStringList{u"341"_s, u"1500"_s, u"123456"_s}));
    // The boxes filled by the search must be enough for a search by number to find the same cheque
    // again.
    ASSERT_TRUE(roda([&] { w.LocalizaCheque(); }));
    EXPECT_EQ(w.vChequeSelecionado, 42);

    // Any other criterion hides the three boxes again.
    w.cbCriterioCheque->setCurrentIndex(CodigoBarra);
    w.cbCriterioChequeChange();
    EXPECT_TRUE(w.edBancoCheque->isHidden());
    EXPECT_EQ(w.edPesquisaCheque->width(), 345);
    EXPECT_TRUE(w.edPesquisaCheque->text().isEmpty());
}

// A cheque moved on 15/12 cannot be settled on 10/12: the user is asked until a valid date is given
// or the question is declined, which saves nothing.
TEST_F(IdentificacaoCheques, TheMovementDateIsAskedForUntilDeclinedOrValid)
{
    // The earlier movement is on bank movement 60 and has no link, so movimentos() and
    // linksCheque() do not show it. It matters through its date, 15/12, and through the 100,00 it
    // takes from the cheque.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (60, 41, 1, 100, 100, :D)"_s,
         {{u"D"_s, kHoje.addDays(5)}});
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    // The %1 is the date being tried, which changes from one question to the next; the date of the
    // last movement stays 15/12.
    const QString pergunta = u"A última data de movimentação deste cheque (15/12/2026)\ré maior do que a data do crédito "
                             "(%1)\rDeseja informar uma data válida ?"_s;

    // Yes, an earlier date again, then No: nothing written, no link, the pending row gone.
    dialogs->queue(DialogButton::Yes);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_DataMovimentoCheque*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DATA->Date(), kHoje);
        // 13/12 is still before 15/12, so accepting it brings the question back. The No for that
        // second question and the Ok for the closing message are queued in the order they will be
        // used.
        d->DATA->setDate(kHoje.addDays(3));
        dialogs->queue(DialogButton::No);
        dialogs->queue(DialogButton::Ok);
        d->B_OK->Click();
    });
    // True although nothing is saved: the declined question ends the settlement without a refusal,
    // so the checks on tables and dataset below carry the proof.
    EXPECT_TRUE(baixa(u"41"_s));
    EXPECT_TRUE(modalActionsDone());
    const QStringList textos = dialogs->shownTexts();
    ASSERT_GE(textos.size(), 3);
    // The last three texts are read from the end, so dialogs shown earlier do not shift them.
    EXPECT_EQ(textos[textos.size() - 3], pergunta.arg(u"10/12/2026"_s));
    EXPECT_EQ(textos[textos.size() - 2], pergunta.arg(u"13/12/2026"_s));
    EXPECT_EQ(textos.last(), u"Data do movimento inválida. Baixa não efetuada."_s);
    EXPECT_EQ(movimentos().size(), 0);
    EXPECT_TRUE(linksCheque().isEmpty());
    EXPECT_EQ(w.Q_Cheque->RecordCount(), 0);
    EXPECT_FALSE(DataBase().InTransaction());

    // Yes and a date on the last movement's day: saved on that date.
    dialogs->queue(DialogButton::Yes);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_DataMovimentoCheque*>(janela);
        ASSERT_NE(d, nullptr);
        // The same day as the last movement is accepted without another question; only an earlier
        // date is turned down.
        d->DATA->setDate(kHoje.addDays(5));
        d->B_OK->Click();
    });
    ASSERT_TRUE(baixa(u"41"_s));
    // The later movement's 100,00 is open at the credit's date but settled: 200,00 are left to settle.
    EXPECT_EQ(movimentos(), (QList<QVariantList>{{41, 200.0, 212.3, 12.3, 31, 0.0, QVariant(), u"15/12/2026"_s}}));
    EXPECT_EQ(linksCheque(), (QList<QVariantList>{{5, 50, 41}}));
    // The settled amount covers both movements, 100,00 + 200,00 = 300,00, and the date is the one
    // typed in the window, not the identification date.
    EXPECT_EQ(baixaDoCheque(41), (QVariantList{300.0, u"15/12/2026"_s}));
}

// A cheque without a species is named by its number alone, not "000142-".
TEST_F(IdentificacaoCheques, TheDialogNamesAChequeWithoutSpeciesByItsNumberAlone)
{
    exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET SEQUENCIAL_ESPECIE_TITULO = NULL WHERE SEQUENCIAL_CHEQUE_PRE = 42"_s);
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    nomeia(Chave, u"42"_s);
    QString nome;
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Cheque*>(janela);
        ASSERT_NE(d, nullptr);
        nome = d->lblCheque->text();
        // Leaving asks whether to save; No is queued so that the dialog closes without writing a
        // movement.
        dialogs->queue(DialogButton::No);
        d->B_Sair->Click();
    });
    // The outcome of roda is ignored because the test only needs the label that was read while the
    // dialog was open.
    roda([&] { w.b_BaixarDetalhesChequeClick(); });
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(nome, u"000142"_s);
    EXPECT_TRUE(movimentos().isEmpty());
}

TEST_F(IdentificacaoCheques, DetailedSettlementNeedsAnAccountForEveryValueAndModifyingChangesOnlyAccounts)
{
    // Clearing the default account lets an amount be entered in addition 2 with no account to go
    // with it, the state that saving must refuse.
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO2 = NULL, REC_ACRESCIMO2_PERMITE_VALOR = 1, "
         "REC_ACRESCIMO2_PERMITE_CONTA = 1"_s);
    TF_Identificacao_Credito_Detalhe& w = abreCheques();
    nomeia(Chave, u"41"_s);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Cheque*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Detalhes Identificação Crédito Cheques"_s);
        EXPECT_EQ(d->lblCheque->text(), u"000141-DP"_s);
        EXPECT_FALSE(d->DBEdit1->isReadOnly());
        // 5,00 more in addition 2, which has no default account.
        w.Q_Cheque->FieldByName(u"ACRESCIMO2"_s).setAsFloat(5);
        // A value set on the field by code needs this call for the totals to follow: 300,00 +
        // 12,30 + 5,00 = 317,30, the net expected after saving.
        d->Atualiza_Valor();
        dialogs->queue(DialogButton::Ok);
        // The inner roda catches the refusal inside the action; otherwise it would leave the
        // lambda and the remaining steps on the open dialog would not run.
        EXPECT_FALSE(roda([&] { d->B_GravaClick(); }));
        EXPECT_EQ(ultimaMensagem(), u"Falta Conta Acréscimo 2 !"_s);
        EXPECT_TRUE(movimentos().isEmpty());
        // Closing and answering "Sim" to saving runs the same checks: the dialog stays.
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        d->close();
        EXPECT_EQ(ultimaMensagem(), u"Falta Conta Acréscimo 2 !"_s);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(movimentos().isEmpty());
        // The field takes the account as 302, while the movement stores its key, 32; in the same
        // way 301 is stored as 31 further down.
        w.Q_Cheque->FieldByName(u"CONTA_CA2"_s).setAsFloat(302);
        EXPECT_TRUE(roda([&] { d->B_GravaClick(); }));
    });
    ASSERT_TRUE(roda([&] { w.b_BaixarDetalhesChequeClick(); }));
    ASSERT_TRUE(modalActionsDone());
    EXPECT_EQ(movimentos(), (QList<QVariantList>{{41, 300.0, 317.3, 12.3, 31, 5.0, 32, u"10/12/2026"_s}}));
    EXPECT_EQ(linksCheque(), (QList<QVariantList>{{5, 50, 41}}));

    // Modifying: the values are read-only and only the accounts are written.
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Cheque*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->DBEdit1->isReadOnly());
        w.Q_Cheque->FieldByName(u"CONTA_CA2"_s).setAsFloat(301);
        // Set on the field directly, which gets past the read-only edit. The stored 5,00 must
        // survive, showing that saving a modification does not write the values even when the
        // dataset holds a different one.
        w.Q_Cheque->FieldByName(u"ACRESCIMO2"_s).setAsFloat(7);
        EXPECT_TRUE(roda([&] { d->B_GravaClick(); }));
    });
    ASSERT_TRUE(roda([&] { w.b_ModificaChequeClick(); }));
    ASSERT_TRUE(modalActionsDone());
    EXPECT_EQ(movimentos(), (QList<QVariantList>{{41, 300.0, 317.3, 12.3, 31, 5.0, 31, u"10/12/2026"_s}}));
}

} // namespace
