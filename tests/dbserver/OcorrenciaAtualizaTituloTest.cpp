// Occurrences that update their title: the database sets the column the type names and, when the
// newest such entry goes, puts back what it replaced; abatements add up.
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class OcorrenciaAtualizaTitulo : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, NUMERO_TITULO_BANCO, ABATIMENTO) "
             "VALUES (7, 'NF-1', 'B-1', 0)"_s);
        struct Tipo { int id; const char* campo; const char* complemento; int atualiza; };
        for (const Tipo& t : {Tipo{1, "U", "C", 1}, Tipo{2, "R", "C", 1}, Tipo{3, "A", "N", 1}, Tipo{4, "U", "C", 0}})
            exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
                 "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (:I, 'T', :C, :M, 'A', :A)"_s,
                 {{u"I"_s, t.id}, {u"C"_s, QString::fromLatin1(t.complemento)}, {u"M"_s, QString::fromLatin1(t.campo)},
                  {u"A"_s, t.atualiza}});
    }
    void ocorrencia(int id, int tipo, const QString& complemento)
    {
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
             "SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO) VALUES (:I, :T, 7, :C)"_s,
             {{u"I"_s, id}, {u"T"_s, tipo}, {u"C"_s, complemento}});
    }
    void exclui(int id)
    {
        exec(u"DELETE FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :I"_s, {{u"I"_s, id}});
    }
    QVariantList titulo()
    {
        return rows(u"SELECT NUMERO_TITULO, NUMERO_TITULO_BANCO, ABATIMENTO FROM KORVA_FIN.TITULO_PAGAR"_s).value(0);
    }
};

TEST_F(OcorrenciaAtualizaTitulo, InsertSetsTheNamedColumnAndDeletingNewestFirstRestoresIt)
{
    ocorrencia(1, 1, u"NF-2"_s);
    ocorrencia(2, 1, u"NF-3"_s);
    ocorrencia(3, 2, u"B-9"_s);
    ocorrencia(4, 4, u"NADA"_s);   // a type that does not update the title
    EXPECT_EQ(titulo(), (QVariantList{u"NF-3"_s, u"B-9"_s, 0}));
    exclui(4);
    exclui(3);
    exclui(2);
    EXPECT_EQ(titulo(), (QVariantList{u"NF-2"_s, u"B-1"_s, 0}));
    exclui(1);
    EXPECT_EQ(titulo(), (QVariantList{u"NF-1"_s, u"B-1"_s, 0}));
}

TEST_F(OcorrenciaAtualizaTitulo, AbatementIsTheSumOfTheAbatementEntries)
{
    ocorrencia(1, 3, u"10,50"_s);
    ocorrencia(2, 3, u"1.000,25"_s);
    EXPECT_DOUBLE_EQ(titulo().value(2).toDouble(), 1010.75);
    exclui(1);
    EXPECT_DOUBLE_EQ(titulo().value(2).toDouble(), 1000.25);
    exclui(2);
    EXPECT_DOUBLE_EQ(titulo().value(2).toDouble(), 0);
}

// The trigger and the title's save read a complement by the same rule: "10.50" was 1.050,00 for the
// one and 10,50 for the other, and "1.000,00" failed every later save of the title.
TEST_F(OcorrenciaAtualizaTitulo, ComplementsTypedEitherWayReadAlike)
{
    const struct
    {
        const char* complemento;
        double valor;
    } casos[] = {{"10.50", 10.5}, {"10,50", 10.5}, {"1.000,00", 1000}, {"1.000", 1000}, {"12.5", 12.5}, {"abc", 0}};
    int id = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.complemento);
        ocorrencia(id, 3, QString::fromLatin1(c.complemento));
        EXPECT_DOUBLE_EQ(titulo().value(2).toDouble(), c.valor);
        EXPECT_DOUBLE_EQ(scalar(u"SELECT NVL(SUM(KORVA_FIN.VALOR_DIGITADO(COMPLEMENTO)), 0) "
                                "FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :I"_s,
                                {{u"I"_s, id}})
                             .toDouble(),
                         c.valor);
        exclui(id++);
    }
}

} // namespace
