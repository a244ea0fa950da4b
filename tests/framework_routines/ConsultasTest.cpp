// Key lookups, registers and the configuration read.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/Consultas.h"
#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;

namespace {

class Consultas : public RotinasTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so the fixture would not be prepared without this
        // call.
        RotinasTest::SetUp();
        // Two entities share CODIGO_ENTIDADE 7; the one inserted first is read first.
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF, ATIVA) "
             u"VALUES (20, 7, 'SEGUNDA INSERIDA PRIMEIRO', '00123', 1)"_s);
        // This row has the lower ID but goes in second, so reading by insertion order and reading
        // by ID give different names for code 7.
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF, ATIVA) "
             u"VALUES (10, 7, 'PRIMEIRA', NULL, 0)"_s);
    }
};

TEST_F(Consultas, BuscaValorGivesTheFirstRowOrNull)
{
    // A case names only the fields it needs; the rest keep their empty defaults, and an esperado
    // left invalid asks for null.
    struct Case
    {
        const char* name;
        QString coluna = {};
        QString chave = {};
        QString condicao = {};
        QVariant valor = {};
        QVariant esperado = {}; // invalid: null expected
    };
    // Code 7 alone finds ID 20 first; adding ATIVA = 0 leaves only ID 10, so an ignored condition
    // would show as the wrong name. The key may be the text "10" or the double 10.0 against the
    // numeric column, but "00123" has to stay text, because as the number 123 it would no longer
    // equal the stored value.
    const Case kCases[] = {
        {.name = "no row", .coluna = u"NOME"_s, .chave = u"ID_ENTIDADE"_s, .valor = 99, .esperado = {}},
        {.name = "two rows: the first",
         .coluna = u"NOME"_s,
         .chave = u"CODIGO_ENTIDADE"_s,
         .valor = 7,
         .esperado = u"SEGUNDA INSERIDA PRIMEIRO"_s},
        {.name = "condition on a second line",
         .coluna = u"NOME"_s,
         .chave = u"CODIGO_ENTIDADE"_s,
         .condicao = u"ATIVA = 0"_s,
         .valor = 7,
         .esperado = u"PRIMEIRA"_s},
        {.name = "text key against a numeric column",
         .coluna = u"NOME"_s,
         .chave = u"ID_ENTIDADE"_s,
         .valor = u"10"_s,
         .esperado = u"PRIMEIRA"_s},
        {.name = "whole double against a numeric column",
         .coluna = u"NOME"_s,
         .chave = u"ID_ENTIDADE"_s,
         .valor = 10.0,
         .esperado = u"PRIMEIRA"_s},
        {.name = "text keeps its leading zeros against a text column",
         .coluna = u"ID_ENTIDADE"_s,
         .chave = u"CNPJ_CPF"_s,
         .valor = u"00123"_s,
         .esperado = 20},
        {.name = "expression column", .coluna = u"ID_ENTIDADE * 2"_s, .chave = u"ID_ENTIDADE"_s, .valor = 10, .esperado = 20},
        {.name = "null key matches nothing", .coluna = u"NOME"_s, .chave = u"ID_ENTIDADE"_s, .valor = QVariant(), .esperado = {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QVariant v = BuscaValor(u"KORVA_VEN.ENTIDADE"_s, c.coluna, c.chave, c.condicao, c.valor);
        // Null is checked separately, since as text it would look the same as an empty string.
        if (!c.esperado.isValid())
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.esperado.toString());
    }
}

TEST_F(Consultas, BuscaValorRaisesDatabaseErrors)
{
    // A bad column name raises, so a null result is not used to hide a failed statement.
    EXPECT_THROW(BuscaValor(u"KORVA_VEN.ENTIDADE"_s, u"NAO_EXISTE"_s, u"ID_ENTIDADE"_s, {}, 10), DbError);
}

TEST_F(Consultas, BuscaRegistroGivesTypedParametersHoldingText)
{
    // No row gives a null pointer rather than an empty parameter set, so callers must test it
    // before use.
    EXPECT_EQ(BuscaRegistro(u"KORVA_VEN.ENTIDADE"_s, u"NOME"_s, u"ID_ENTIDADE"_s, {}, 99), nullptr);

    const auto registro =
        BuscaRegistro(u"KORVA_VEN.ENTIDADE"_s, u"ID_ENTIDADE, NOME, CNPJ_CPF"_s, u"ID_ENTIDADE"_s, {}, 10);
    ASSERT_NE(registro, nullptr);
    ASSERT_EQ(registro->Count(), 3);
    const Param& id = registro->ParamByName(u"ID_ENTIDADE"_s);
    EXPECT_EQ(id.ParamType, ParamDirection::InputOutput);
    // The type comes from the column but the value is held as text: ID 10 is declared Integer
    // while its Value is the QString "10". Code that reads Value directly has to convert it.
    EXPECT_EQ(id.DataType, FieldType::Integer);
    EXPECT_EQ(id.Value.typeId(), QMetaType::QString);
    EXPECT_EQ(id.AsString(), u"10"_s);
    EXPECT_EQ(registro->ParamByName(u"NOME"_s).DataType, FieldType::String);
    EXPECT_EQ(registro->ParamByName(u"NOME"_s).AsString(), u"PRIMEIRA"_s);
    EXPECT_EQ(registro->ParamByName(u"CNPJ_CPF"_s).AsString(), QString()); // null column
}

TEST_F(Consultas, ValorConfigReadsTheOneRowAndNullWhenEmpty)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MARCA_IMPRESSORA_CHEQUE = 'BEMATECH', ATIVA_LOG_AUDITORIA = 1"_s);
    EXPECT_EQ(ValorConfig(u"MARCA_IMPRESSORA_CHEQUE"_s).toString(), u"BEMATECH"_s);
    // The column name is accepted in lower case as well.
    EXPECT_EQ(ValorConfig(u"ativa_log_auditoria"_s).toInt(), 1);
    // Here the row exists and the column is null, unlike the deleted row further down.
    EXPECT_TRUE(ValorConfig(u"PORTA_IMPRESSAO_CHEQUE"_s).isNull());
    EXPECT_THROW(ValorConfig(u"COLUNA_QUE_NAO_EXISTE"_s), DbError);

    exec(u"DELETE FROM KORVA.CONFIG_KORVA"_s);
    const QVariant vazio = ValorConfig(u"MARCA_IMPRESSORA_CHEQUE"_s);
    EXPECT_TRUE(vazio.isNull());
    // Without a row the result is an invalid QVariant, which is stricter than being null.
    EXPECT_FALSE(vazio.isValid());
}

TEST_F(Consultas, AbreConsultaSQLHandsTheOpenQueryToTheCaller)
{
    std::unique_ptr<Query> consulta;
    Query& aberta = AbreConsultaSQL(consulta, u"SELECT NOME FROM KORVA_VEN.ENTIDADE ORDER BY ID_ENTIDADE"_s);
    // The returned reference is the object that consulta owns, so it is valid only as long as
    // consulta keeps that query.
    ASSERT_EQ(&aberta, consulta.get());
    EXPECT_TRUE(consulta->Active());
    EXPECT_EQ(consulta->RecordCount(), 2);
    // ORDER BY puts ID 10 first, the reverse of the insertion order.
    EXPECT_EQ(consulta->FieldByName(u"NOME"_s).AsString(), u"PRIMEIRA"_s);
    EXPECT_EQ(consulta->database(), &module->Database1);

    // Called with a pointer that already holds an open query. The failure leaves as an exception,
    // so no reference is returned and only consulta can be used afterwards.
    EXPECT_THROW(AbreConsultaSQL(consulta, u"SELECT X FROM TABELA_QUE_NAO_EXISTE"_s), DbError);
    EXPECT_NE(consulta, nullptr); // the caller still owns (and frees) the failed query
}

} // namespace
