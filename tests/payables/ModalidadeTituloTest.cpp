// The payment modality rows of a payable title: the rules before a row is posted, the amount limit
// against the rows already carried, and what opening the rows of a title writes.
#include "tests/payables/TituloPagarTest.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "platform/ui/SpeedButton.h"

#include <sqlite3.h>

namespace {

// Exercises the modality rows of a payable title through M, the detail window's query, and checks
// what they refuse, default to and write. SetUp loads title 11 of 100,00; a test then stores rows
// or payments by SQL, calls ModalidadeTitulo::Abre to open the rows, and inserts, edits or posts
// through M. Data changed by SQL needs a new Abre before the button or the wallet amount is
// checked. Those wallet checks also need the title's query Q in edit, because Abre writes nothing
// for a title in browse.
class ModalidadeTituloTest : public TituloPagarTest
{
protected:
    // A fatal assertion here keeps the test body from running, so no test goes on with M still
    // null. The title is stored before FormShow, which loads the register that Locate then
    // searches, and MainTable gets Q so that the row rules and the tests look at the same current
    // title.
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        detalhe = F_Titulo_Pagar_Detalhe;
        exec(u"UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = 1"_s);
        titulo({.chave = 11, .valor = 100});
        registro->FormShow();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 11));
        detalhe->MainTable = Q;
        M = detalhe->Q_Titulo_Modalidade;
    }

    // Writes a row straight into the table, past the rules applied on Post, so a test can start
    // from amounts of its choice. The title is fixed at 11, and an M that is already open does not
    // know the row until it is read again.
    void linhaGravada(int id, double valor)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, "
             "MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, CODIGO_BANCO_FORNECEDOR) VALUES (:I, 11, :V, '01', 341, 341)"_s,
             {{u"I"_s, id}, {u"V"_s, valor}});
    }

    /// Posts the row; the text of the message that refused it, empty when it was posted.
    QString posta(bool esperaMensagem)
    {
        // Counting the dialogs before the post tells a new message from one left by an earlier
        // case. Without the count, an accepted row would return the previous refusal's text.
        const qsizetype antes = dialogs->shown().size();
        if (esperaMensagem)
            dialogs->queue(DialogButton::Ok);
        try {
            M->Post();
        } catch (const SilentAbort&) {
        }
        return dialogs->shown().size() > antes ? dialogs->shown().last().text : QString();
    }

    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
    Query* M = nullptr;
};

// Each case posts one row of 10,00 on a title that carries no other, so the amount limit stays out
// of the way and a refusal points at the rule in question. An empty mensagem means the row must be
// accepted.
TEST_F(ModalidadeTituloTest, RulesBeforeARowIsPosted)
{
    struct Caso
    {
        const char* nome;
        // Set on the new row before the post, whereas depois holds what the post itself must have
        // changed. An invalid QVariant in either map stands for an empty column.
        QVariantMap campos;
        QString mensagem;
        QVariantMap depois = {};
    } casos[] = {
        {"237 PIX CPF/CNPJ key of 12",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 237}, {u"MODALIDADE_PAGAMENTO"_s, u"45"_s}, {u"TIPO_CHAVE"_s, u"03"_s},
          {u"CHAVE_PIX"_s, u"123456789012"_s}},
         u"Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."_s},
        {"237 PIX account type 1 becomes 01",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 237}, {u"MODALIDADE_PAGAMENTO"_s, u"45"_s}, {u"TIPO_CHAVE"_s, u"02"_s},
          {u"CHAVE_PIX"_s, u"contas@fornecedor.com.br"_s}, {u"TIPO_CONTA"_s, u"1"_s}, {u"FINALIDADE_DOC"_s, 20}},
         {},
         {{u"TIPO_CONTA"_s, u"01"_s}}},
        {"409 DOC to bank 237 refused",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 409}, {u"MODALIDADE_PAGAMENTO"_s, u"03"_s}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}},
         u"Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."_s},
        {"409 DOC to bank 409 accepted",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 409}, {u"MODALIDADE_PAGAMENTO"_s, u"03"_s}, {u"CODIGO_BANCO_FORNECEDOR"_s, 409}},
         {}},
        {"33 credit clears the bar code",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"MODALIDADE_PAGAMENTO"_s, u"01"_s},
          {u"CODIGO_BARRA_BOLETO"_s, u"34191090080000000000000000000000000000000000"_s}},
         {},
         {{u"CODIGO_BARRA_BOLETO"_s, QVariant()}}},
        {"33 never checks the favoured document",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Sem documento"_s}},
         {}},
        {"399 checks it: a name without CPF",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"CODIGO_BANCO_FORNECEDOR"_s, 399},
          {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Sem documento"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s}},
         u"CPF do Favorecido inválido !"_s},
        {"399 with neither name nor document passes the check",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"CODIGO_BANCO_FORNECEDOR"_s, 399}},
         {}},
        {"boleto amount other than the title's",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"VALOR_DOCUMENTO"_s, 55.0}},
         u"Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"_s},
        {"boleto amount 0 is not compared",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"VALOR_DOCUMENTO"_s, 0.0}},
         {}},
        {"favoured bank 33 skips the boleto amount",
         {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"CODIGO_BANCO_FORNECEDOR"_s, 33}, {u"VALOR_DOCUMENTO"_s, 55.0}},
         {}},
        {"no paying bank",
         {{u"CODIGO_BANCO_MODALIDADE"_s, QVariant()}},
         u"É necessário informar o Banco! "_s},
    };
    ModalidadeTitulo::Abre(*detalhe);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        M->Insert();
        M->FieldByName(u"VALOR"_s).setAsFloat(10);
        for (auto it = c.campos.cbegin(); it != c.campos.cend(); ++it)
            M->FieldByName(it.key()).setValue(it.value());
        EXPECT_EQ(posta(!c.mensagem.isEmpty()), c.mensagem);
        EXPECT_EQ(M->State(), c.mensagem.isEmpty() ? dsBrowse : dsInsert);
        for (auto it = c.depois.cbegin(); it != c.depois.cend(); ++it)
            EXPECT_EQ(M->FieldByName(it.key()).Value(), it.value()) << it.key().toStdString();
        // A refused row is still being inserted and has to be dropped first. CancelUpdates then
        // discards the row an accepted case posted, so the next case again finds the title without
        // rows.
        if (M->State() != dsBrowse)
            M->Cancel();
        M->CancelUpdates();
    }
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// 60 + 40 fill the title of 100, which gives each step its number. A new row of 10 would make 110
// and is refused; changing the 60 to 55 makes 95 and passes, where counting the old amount too
// would make 155; and once the 40 comes back rejected, a new row may take 40 again.
TEST_F(ModalidadeTituloTest, TheLimitCountsAnEditOnceAndARejectedPaymentFreesItsAmount)
{
    linhaGravada(1, 60);
    linhaGravada(2, 40);
    ModalidadeTitulo::Abre(*detalhe);
    EXPECT_FALSE(detalhe->SpeedButton1->isEnabled()) << "the rows carry the whole title";

    M->Insert();
    EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 0.0) << "a new row gets what is left";
    M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
    M->FieldByName(u"VALOR"_s).setAsFloat(10);
    EXPECT_EQ(posta(true), u"O valor a pagar não pode ser maior que o valor do título!"_s);
    M->Cancel();

    ASSERT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, 1));
    M->Edit();
    M->FieldByName(u"VALOR"_s).setAsFloat(55);
    EXPECT_EQ(posta(false), QString()) << "the edited row's old amount is replaced, not added to";
    M->CancelUpdates();

    exec(u"INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (1, 1, 11, 2, 'R')"_s);
    ModalidadeTitulo::Abre(*detalhe);
    EXPECT_TRUE(detalhe->SpeedButton1->isEnabled()) << "the rejected row's amount is free again";
    M->Insert();
    EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 40.0);
    M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
    EXPECT_EQ(posta(false), QString());
}

TEST_F(ModalidadeTituloTest, OpeningTheRowsOfALookedAtTitleWritesNothing)
{
    ASSERT_EQ(Q->State(), dsBrowse);
    // SQLite's running total counts rows touched by INSERT, UPDATE or DELETE on this connection,
    // even when an UPDATE stores the same value again. Equal totals therefore rule out a write
    // that comparing column values would miss.
    const auto antes = sqlite3_total_changes(handle);
    ModalidadeTitulo::Abre(*detalhe);
    M->Close();
    EXPECT_EQ(sqlite3_total_changes(handle), antes);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_TRUE(scalar(u"SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 11"_s).isNull());

    // A title being edited keeps its wallet amount up to date: the part no row carries.
    linhaGravada(1, 30);
    // The state of Q decides here: 100 less the row of 30 gives 70. The value is read from the
    // table, so it was stored without posting the title, which must still be in edit afterwards.
    Q->Edit();
    ModalidadeTitulo::Abre(*detalhe);
    EXPECT_DOUBLE_EQ(
        scalar(u"SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 11"_s).toDouble(), 70.0);
    EXPECT_EQ(Q->State(), dsEdit);
}

// A dollar title of US$ 350 quoted at 5,12: the bank pays its rows in reais, so their default and
// their limit are the title's figures at today's quotation (R$ 1.792,00), whether the title is only
// looked at (the register's figures) or being edited (the window's own, recomputed).
TEST_F(ModalidadeTituloTest, ADollarTitlesRowsAreInReaisAtTodaysQuotation)
{
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
    // The last quotation on or before today applies, so one from 30 days ago still serves: 350 ×
    // 5,12 = 1.792,00.
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.12)"_s,
         {{u"D"_s, kHoje.addDays(-30)}});
    titulo({.chave = 12, .vencimento = kHoje.addDays(30), .valor = 350});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 12"_s);
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 12));

    // valor is the row's own amount and documento the boleto's, where 0 switches the comparison
    // off. In the last case both are 350, so the refusal shows that the boleto is compared with
    // the title's 1.792,00 and not with the row.
    struct Caso
    {
        const char* nome;
        double valor;
        double documento;
        QString mensagem;
    } casos[] = {
        {"the whole title in reais", 1792, 0, {}},
        {"a cent above it", 1792.01, 0, u"O valor a pagar não pode ser maior que o valor do título!"_s},
        {"a boleto of the title's value in reais", 1792, 1792, {}},
        {"a boleto of the dollar figure", 350, 350,
         u"Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"_s},
    };
    // Browse comes first because the loop does not leave the edit state again. Q is still in edit
    // after the second round, and the wallet amount checked after the loop is written only in that
    // state.
    for (const bool editando : {false, true}) {
        SCOPED_TRACE(editando ? "title in edit" : "title looked at");
        if (editando) {
            Q->Edit();
            detalhe->Calcula_Valor_Liquido();
            EXPECT_DOUBLE_EQ(Q->FieldByName(u"VALOR_ATUALIZADO"_s).AsFloat(), 1792) << "the register's figure, in reais";
            EXPECT_DOUBLE_EQ(Q->FieldByName(u"VALOR_ATUALIZADO_DOLAR"_s).AsFloat(), 350);
        }
        ModalidadeTitulo::Abre(*detalhe);
        EXPECT_TRUE(detalhe->SpeedButton1->isEnabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            M->Insert();
            // Read before the case sets its own amount. It also proves that earlier cases left
            // nothing behind, since a kept row of 1.792,00 would bring this default down to 0.
            EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 1792) << "the default, in reais";
            M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
            M->FieldByName(u"VALOR"_s).setAsFloat(c.valor);
            M->FieldByName(u"VALOR_DOCUMENTO"_s).setAsFloat(c.documento);
            EXPECT_EQ(posta(!c.mensagem.isEmpty()), c.mensagem);
            if (M->State() != dsBrowse)
                M->Cancel();
            M->CancelUpdates();
        }
    }

    // Rows already carrying R$ 1.000: the wallet keeps the rest in the title's currency (792 / 5,12).
    linhaGravada(1, 1000);
    // linhaGravada stores its row under title 11, so it is moved to 12 here. The UPDATE has no
    // WHERE and takes along whatever the table holds.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET SEQUENCIAL_TITULO_PAGAR = 12"_s);
    ModalidadeTitulo::Abre(*detalhe);
    // 1.792 − 1.000 = 792 reais, and 792 / 5,12 = 154,6875 is stored rounded to the cent.
    EXPECT_DOUBLE_EQ(
        scalar(u"SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 12"_s).toDouble(), 154.69);
    EXPECT_TRUE(detalhe->SpeedButton1->isEnabled());
    M->Insert();
    // The default comes from the reais and not from the rounded wallet amount: 154,69 × 5,12 would
    // give 792,01.
    EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 792);
    M->Cancel();

    // No quotation on or before today: neither a default nor a check is made in the wrong currency.
    exec(u"UPDATE KORVA_FIN.COTACAO_INDICE SET DATA = :D"_s, {{u"D"_s, kHoje.addDays(1)}});
    const QString semCotacao = u"Não há cotação do índice Dólar (2) em %1."_s.arg(kHoje.toString(u"dd/MM/yyyy"_s));
    ModalidadeTitulo::Abre(*detalhe);
    EXPECT_FALSE(detalhe->SpeedButton1->isEnabled());
    dialogs->queue(DialogButton::Ok);
    // Insert itself is refused, as no default can be worked out. M stays in browse, so no Cancel
    // is needed before the Locate below.
    EXPECT_THROW(M->Insert(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), semCotacao);
    EXPECT_EQ(M->State(), dsBrowse);
    ASSERT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, 1));
    M->Edit();
    // 900 is below the 1.000 the row had and is still refused: without a quotation the limit is
    // unknown, so lowering an amount gets no exception. The row stays in edit for another try.
    M->FieldByName(u"VALOR"_s).setAsFloat(900);
    EXPECT_EQ(posta(true), semCotacao);
    EXPECT_EQ(M->State(), dsEdit);
    M->Cancel();
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// A dollar title of US$ 350 (5,12 today and on the day it was partly paid) with US$ 100 paid outside
// the modalities, whether as R$ 512 from an account in reais or as US$ 100 from one in dollars: each
// payment counts in the title's currency, so the wallet keeps US$ 250 and a new row gets R$ 1.280 (the
// reais used to count as 512 dollars and left nothing). A payment on a day without quotation leaves
// no balance known: nothing can be added and the wallet amount stays.
TEST_F(ModalidadeTituloTest, PaidOutsideTheModalitiesCountsInTheTitlesCurrency)
{
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.12)"_s,
         {{u"D"_s, kHoje.addDays(-30)}});
    titulo({.chave = 12, .vencimento = kHoje.addDays(30), .valor = 350});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 12"_s);
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 12));
    Q->Edit();

    // moeda is the currency of the payment, 1 for reais and 2 for dollars. saldo tells whether a
    // balance is known; when it is not, the button must be off and no row is tried.
    const struct
    {
        const char* nome;
        double valor;
        int moeda;
        bool diaCotado;
        double carteira;
        bool saldo;
    } casos[] = {
        {"R$ 512 from an account in reais", 512, 1, true, 250, true},
        {"US$ 100 from an account in dollars", 100, 2, true, 250, true},
        {"R$ 512 on a day without quotation", 512, 1, false, 250, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO"_s);
        // Posted while the day had a quotation, which is gone afterwards in the last case.
        const QDate dia = c.diaCotado ? kHoje.addDays(-5) : kHoje.addDays(-40);
        // Day −40 lies before the quotation of day −30, so nothing on or before it is left once
        // this temporary one is deleted. Day −5 is covered by the 5,12.
        if (!c.diaCotado)
            exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5)"_s, {{u"D"_s, dia}});
        // The payment names no modality row, which is what makes it paid outside the modalities.
        // At 5,12, R$ 512 and US$ 100 both take 100 off the 350 and leave 250.
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (900, 12, :D, :V, :V, :M)"_s,
             {{u"D"_s, dia}, {u"V"_s, c.valor}, {u"M"_s, c.moeda}});
        if (!c.diaCotado)
            exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE WHERE DATA = :D"_s, {{u"D"_s, dia}});
        ModalidadeTitulo::Abre(*detalhe);
        // In the last case 250 is not computed: it is the amount the case before it stored, which
        // Abre must leave alone. The order of the cases matters for this check.
        EXPECT_DOUBLE_EQ(
            scalar(u"SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 12"_s).toDouble(),
            c.carteira)
            << "in dollars";
        EXPECT_EQ(detalhe->SpeedButton1->isEnabled(), c.saldo);
        if (c.saldo) {
            M->Insert();
            EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 1280) << "in reais";
            M->Cancel();
        }
    }
}

TEST(Arredonda, RoundsToTheCentHalvesToEven)
{
    EXPECT_DOUBLE_EQ(ModalidadeTitulo::Arredonda(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(ModalidadeTitulo::Arredonda(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(ModalidadeTitulo::Arredonda(2, 100.004), 100.0);
}

} // namespace

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

namespace {

TEST_F(ModalidadeTituloTest, AddButtonSavesTheTitleAndShowsTheWindowOnANewRow)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
         "VALUES (341, 'Itaú', 'CNAB 240', 'x')"_s);
    Q->Edit();
    ModalidadeTitulo::Abre(*detalhe);
    ASSERT_TRUE(detalhe->SpeedButton1->isEnabled());
    // Has to be registered before the click, since the modal window holds the click until it
    // closes. The action does the user's part inside it.
    whenModal([&](QWidget* janela) {
        auto* w = qobject_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(janela);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(M->State(), dsInsert);
        M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
        M->FieldByName(u"VALOR"_s).setAsFloat(25);
        M->FieldByName(u"TIPO_PESSOA_FAVORECIDO"_s).setAsString(u"J"_s);
        M->FieldByName(u"CNPJ_CPF_FAVORECIDO"_s).setAsString(u"11444777000161"_s);
        w->B_Grava->Click();
    });
    detalhe->SpeedButton1->click(); // the window is not shown: press the button itself
    // Without this check a window that never opened would go unnoticed, because the expectations
    // inside the action would simply not run.
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 11"_s).toDouble(),
              25.0);
    EXPECT_EQ(M->RecordCount(), 1) << "the rows read again";
}

} // namespace

namespace {

// Title 11 (100,00) paid 30,00 by a payment and 20,00 by an invoice payment, with a row of 10,00
// already settled by the bank and a row of 15,00 still at the bank: 25,00 is owed and carried by no row.
TEST_F(ModalidadeTituloTest, ARowCarriesOnlyWhatIsStillOwedAndNoOtherRowCarries)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
         "VALUES (341, 'Itaú', 'CNAB 240', 'x')"_s);
    linhaGravada(901, 10);
    linhaGravada(902, 15);
    // modalidade links the payment to the row it settles; a null one makes it a payment outside
    // the rows.
    const auto pagamento = [&](QVariant modalidade, double valor) {
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO, "
             "MOEDA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) VALUES (11, :D, :V, :V, 1, :M)"_s,
             {{u"D"_s, kHoje.addDays(-1)}, {u"V"_s, valor}, {u"M"_s, modalidade}});
    };
    pagamento({}, 30);
    // This payment and row 901 are the same 10,00 and count once: 100 − 30 − 10 − 20 = 40 owed,
    // less the 15 of row 902, leaves 25. Counting the settled row as well would leave 15.
    pagamento(901, 10);
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (1, 11, :D, 20, 20)"_s,
         {{u"D"_s, kHoje.addDays(-1)}});
    const auto carteira = [&] {
        return scalar(u"SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 11"_s).toDouble();
    };

    Q->Edit();
    ModalidadeTitulo::Abre(*detalhe);
    EXPECT_DOUBLE_EQ(carteira(), 25.0) << "the wallet holds what is owed and carried by no row";
    ASSERT_TRUE(detalhe->SpeedButton1->isEnabled());

    const QString acima = u"O valor a pagar não pode ser maior que o valor do título!"_s;
    whenModal([&](QWidget* janela) {
        auto* w = qobject_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(janela);
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(M->FieldByName(u"VALOR"_s).AsFloat(), 25.0) << "a new row proposes what is left";
        M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
        M->FieldByName(u"TIPO_PESSOA_FAVORECIDO"_s).setAsString(u"J"_s);
        M->FieldByName(u"CNPJ_CPF_FAVORECIDO"_s).setAsString(u"11444777000161"_s);
        // The amounts are tried on one and the same row. A refusal leaves the window open and the
        // row in insertion, so 100 and 25,01 must come before 25, which is accepted and saved.
        for (const double valor : {100.0, 25.01, 25.0}) {
            SCOPED_TRACE(valor);
            if (valor != 25.0)
                dialogs->queue(DialogButton::Ok);
            M->FieldByName(u"VALOR"_s).setAsFloat(valor);
            w->B_Grava->Click();
        }
    });
    detalhe->SpeedButton1->click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(dialogs->shownTexts(), QStringList({acima, acima}));
    EXPECT_TRUE(dialogs->allAnswersUsed());

    // The books: the rows at the bank now carry exactly what is owed, and nothing is left to add.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) || '/' || SUM(VALOR) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                     "WHERE SEQUENCIAL_TITULO_PAGAR = 11"_s)
                  .toString(),
              u"3/50"_s);
    // The test does not call Abre again: saving from the window has to bring the wallet amount and
    // the button up to date.
    EXPECT_DOUBLE_EQ(carteira(), 0.0);
    EXPECT_FALSE(detalhe->SpeedButton1->isEnabled());

    // Editing the row at the bank may not take it past what is owed either.
    ASSERT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, 902));
    M->Edit();
    // 40 is owed and the new row carries 25, so row 902 may carry at most 15; one cent more is
    // refused.
    M->FieldByName(u"VALOR"_s).setAsFloat(15.01);
    EXPECT_EQ(posta(true), acima);
    M->Cancel();
}

} // namespace
