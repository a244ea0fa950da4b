// Statement history codes: a credit code must belong to a credit species and a debit code to a debit
// one, also when chosen in the search; a description is required.
#include "tests/payables/BancoTest.h"

#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Banco_Detalhe_Extrato_Bancario.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBText.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Opens bank 341 for editing with a new statement row ready to fill. There is one history code per
// species, 10 for credit and 20 for debit, so each code is right in one field and wrong in the
// other.
class ExtratoTest : public BancoTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: exec, alteraBanco and detalhe used below belong to it.
        BancoTest::SetUp();
        exec(uR"(INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
                 VALUES (1, 'Entradas', 'C'), (2, 'Saídas', 'D'))"_s);
        exec(uR"(INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
                 VALUES (10, 'Crédito de cobrança', 1), (20, 'Tarifa', 2))"_s);
        alteraBanco(341);
        extrato = detalhe->F_Banco_Detalhe_Extrato_Bancario;
        // The statement dialog works on the query given as MainTable. Its handlers are called
        // directly by the tests, so the link is made here and the row is put in insert state.
        extrato->MainTable = detalhe->Q_HistConcBanco;
        detalhe->Q_HistConcBanco->Insert();
        linha = detalhe->Q_HistConcBanco;
    }
    TF_Banco_Detalhe_Extrato_Bancario* extrato = nullptr;
    Query* linha = nullptr;
};

TEST_F(ExtratoTest, ADebitCodeIsRefusedAsCreditAndTakenAsDebit)
{
    // These two values come with the insert; nothing in the fixture or the test has set them.
    EXPECT_EQ(linha->FieldByName(u"ATUALIZA_EXTRATO"_s).AsInteger(), 1);
    EXPECT_EQ(linha->FieldByName(u"FORMA_BUSCA_HIST_BANCARIO"_s).AsInteger(), 0);
    linha->FieldByName(u"HISTORICO_CORRESPONDENTE"_s).setAsString(u"TAR BANCARIA"_s);
    linha->FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setAsInteger(20);
    // The answer is queued before the call, because the message is shown inside it. The exit
    // handler then throws, which keeps the wrong code from being accepted.
    dialogs->queue(DialogButton::Ok);
    EXPECT_ANY_THROW(extrato->DBEdit2Exit());
    EXPECT_EQ(dialogs->shownTexts().last(), u"Histórico Bancário não é do tipo 'Crédito'."_s);

    // The refused code is cleared first, and leaving the empty credit field raises nothing. The
    // same code 20 then passes in the debit field and brings its description.
    linha->FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).Clear();
    extrato->DBEdit2Exit();
    linha->FieldByName(u"CODIGO_HISTORICO_BANCARIO_DEB"_s).setAsInteger(20);
    extrato->DBEdit3Exit();
    EXPECT_EQ(linha->FieldByName(u"DESC_HIST_DEB"_s).AsString(), u"Tarifa"_s);
    extrato->Grava();
    // The credit code is stored as null, and the bank 341 is filled in although the test never
    // sets it on the row.
    EXPECT_EQ(rows(u"SELECT HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, CODIGO_BANCO "
                   "FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"_s),
              (QList<QVariantList>{{u"TAR BANCARIA"_s, QVariant(), 20, 341}}));
    Q_Banco->Cancel();
}

// Both searches fill the same new row, each into its own pair of fields. The list must hold just
// the code of the matching species: 10 for credit, 20 for debit.
TEST_F(ExtratoTest, EachSearchListsItsOwnSpeciesAndFillsCodeAndDescription)
{
    struct Case
    {
        QPushButton* botao;
        const char* campo;
        const char* descricao;
        int codigo;
        const char* texto;
    } cases[] = {
        {extrato->b_banco, "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", 10, "Crédito de cobrança"},
        {extrato->b_bancoDeb, "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", 20, "Tarifa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo);
        QStringList listados;
        respondePesquisa(u"Descrição"_s, listados, u"Código"_s, c.codigo);
        c.botao->click();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(listados, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(linha->FieldByName(QString::fromLatin1(c.campo)).AsInteger(), c.codigo);
        EXPECT_EQ(linha->FieldByName(QString::fromLatin1(c.descricao)).AsString(), QString::fromUtf8(c.texto));
    }
    // A choice made in the search passes the species check too, so neither search may have raised
    // a message.
    EXPECT_TRUE(dialogs->shown().isEmpty());
    linha->Cancel();
    Q_Banco->Cancel();
}

// Saving the untouched new row must fail on the description and write nothing to the table.
TEST_F(ExtratoTest, AnEmptyDescriptionIsRefused)
{
    dialogs->queue(DialogButton::Ok);
    EXPECT_ANY_THROW(extrato->Grava());
    EXPECT_EQ(dialogs->shownTexts().last(), u"Campo descrição precisa ser preenchido."_s);
    EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"_s), 0);
    // The statement row is cancelled before the bank it belongs to, as both are still being
    // edited.
    linha->Cancel();
    Q_Banco->Cancel();
}

} // namespace
