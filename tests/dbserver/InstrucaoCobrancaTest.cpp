// Collection instructions on the database side: who may use an instruction, what a value instruction
// does to its title's abatement and amounts (and its delete undoes), and whether a title carries its
// company's withdrawal-from-the-bank instruction.
#include "dbserver/ServerSession.h"
#include "tests/support/DbTest.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Exercises the collection-instruction rules through plain SQL, so the results come from how the
// database reacts to inserts and deletes and not from C++ logic. SetUp seeds one currency, four
// catalogue instructions and two titles of 500,00. The tests then attach instructions with
// instrucao and read title 1 back with valores, or query the package functions directly. The
// session user set in SetUp is shared state: both the permission test and the author test depend
// on it.
class InstrucaoCobranca : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base SetUp has to run first, since the session is looked up through handle. The
        // tests below expect this exact name as the author and match permission rows against it.
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        // 1 abates a value; 2 would, but does not update the title; 3 updates another field; 9 withdraws.
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
             "ATUALIZA_TITULO, TIPO_COMPLEMENTO) VALUES (1, 'Abatimento', 'V', 1, 'N'), (2, 'Abatimento informativo', "
             "'V', 0, 'N'), (3, 'Desconto', 'T', 1, 'N'), (9, 'Baixa / retirada do banco', 'B', 0, 'V')"_s);
        // The same :K fills the title key and the company, so title 1 belongs to company 1 and
        // title 2 to company 2. The withdrawal test relies on that pairing.
        for (int k : {1, 2})
            exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_INDICE, VALOR, "
                 "DATA_VENCIMENTO) VALUES (:K, :K, 1, 500, :V)"_s,
                 {{u"K"_s, k}, {u"V"_s, QDate::currentDate().addDays(10)}});
    }

    // Leaves USUARIO_CRIACAO out of the insert, so an author found later was filled in by the
    // database. The complement is passed as typed text, or as a null QVariant for an empty one.
    void instrucao(int chave, int codigo, const QVariant& complemento, int titulo = 1)
    {
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
             "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, DATA_CRIACAO) VALUES (:K, :C, :T, :COMP, SYSDATE)"_s,
             {{u"K"_s, chave}, {u"C"_s, codigo}, {u"T"_s, titulo}, {u"COMP"_s, complemento}});
    }

    /// Abatement and updated amount of title 1.
    std::pair<double, double> valores()
    {
        // NVL makes a title that was never abated read as 0, so the tests can compare plain
        // numbers.
        const QList<QVariantList> r = rows(u"SELECT NVL(ABATIMENTO, 0), KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO("
                                           "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s);
        return {r.first()[0].toDouble(), r.first()[1].toDouble()};
    }
};

TEST_F(InstrucaoCobranca, AUserMayUseEveryInstructionButThoseTheTableForbids)
{
    // The forbidding row is written in lower case while the session user is MARIA, so it must
    // match regardless of case. Instruction 9 gets no row and falls to the default, which is to
    // permit.
    exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO, PERMITE) "
         "VALUES (1, 'maria', 0), (2, 'MARIA', 1), (3, 'JOAO', 0)"_s);
    struct Caso
    {
        const char* nome;
        int codigo;
        int esperado;
    };
    const Caso casos[] = {
        {"a row forbidding it (name in any case)", 1, 0},
        {"a row allowing it", 2, 1},
        {"only another user's row", 3, 1},
        {"no row at all", 9, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:C) FROM DUAL"_s, {{u"C"_s, c.codigo}})
                      .toInt(),
                  c.esperado);
    }
}

TEST_F(InstrucaoCobranca, AValueInstructionAbatesTheTitleAndItsDeleteGivesItBack)
{
    EXPECT_EQ(valores(), std::make_pair(0.0, 500.0));
    instrucao(10, 1, u"150,00"_s);
    EXPECT_EQ(valores(), std::make_pair(150.0, 350.0));
    // The decimal point is accepted as well as the comma used before. Abatements add up: 150 + 350
    // = 500, leaving 500 - 500 = 0.
    instrucao(11, 1, u"350.00"_s);
    EXPECT_EQ(valores(), std::make_pair(500.0, 0.0)) << "the whole value abated leaves nothing to pay";
    // Removing the later instruction takes back its own 350 and keeps the 150 of the first.
    exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 11"_s);
    EXPECT_EQ(valores(), std::make_pair(150.0, 350.0));
    exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 10"_s);
    EXPECT_EQ(valores(), std::make_pair(0.0, 500.0));
    EXPECT_EQ(scalar(u"SELECT NVL(ABATIMENTO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"_s)
                  .toDouble(),
              0.0)
        << "another title is not touched";
}

TEST_F(InstrucaoCobranca, OnlyAValueInstructionThatUpdatesTheTitleWithANumberAbates)
{
    struct Caso
    {
        const char* nome;
        int codigo;
        QVariant complemento;
        double abatimento;
    };
    const Caso casos[] = {
        {"thousands and decimal comma", 1, u"1.234,56"_s, 1234.56},
        {"spaces around", 1, u" 20 "_s, 20},
        {"no number: the \".\" of a complement-less instruction", 1, u"."_s, 0},
        {"text", 1, u"abc"_s, 0},
        {"empty", 1, QVariant(), 0},
        {"the catalogue does not update the title", 2, u"100,00"_s, 0},
        {"another field (discount)", 3, u"100,00"_s, 0},
    };
    int chave = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        instrucao(++chave, c.codigo, c.complemento);
        EXPECT_DOUBLE_EQ(valores().first, c.abatimento);
        // Abatements accumulate on title 1, so each case must be deleted before the next. The zero
        // check that follows also shows that deleting an instruction which abated nothing leaves
        // the abatement at 0.
        exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_TITULO"_s);
        EXPECT_DOUBLE_EQ(valores().first, 0.0);
    }
}

TEST_F(InstrucaoCobranca, TheInstructionsAuthorIsTheConnectedUser)
{
    instrucao(10, 9, u"."_s);
    EXPECT_EQ(scalar(u"SELECT USUARIO_CRIACAO FROM KORVA_FIN.INSTRUCAO_TITULO"_s).toString(), u"MARIA"_s);
}

TEST_F(InstrucaoCobranca, WithdrawalIsTheCompanysCancellationInstruction)
{
    // Company 1 withdraws with 9 and company 2 with 3, so the same instruction counts for one
    // title and not for the other.
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9), (2, 3)"_s);
    const auto possui = [this](int titulo) {
        return scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:T) FROM DUAL"_s, {{u"T"_s, titulo}})
            .toInt();
    };
    EXPECT_EQ(possui(1), 0) << "no instruction";
    instrucao(10, 3, u"."_s, 1);
    EXPECT_EQ(possui(1), 0) << "company 2's withdrawal is not company 1's";
    instrucao(11, 9, u"."_s, 1);
    EXPECT_EQ(possui(1), 1);
    instrucao(12, 9, u"."_s, 2);
    EXPECT_EQ(possui(2), 0) << "company 2 withdraws with 3";
    exec(u"DELETE FROM KORVA_VEN.PARAMETROS"_s);
    EXPECT_EQ(possui(1), 0) << "no parameters: no withdrawal instruction";
}

} // namespace
