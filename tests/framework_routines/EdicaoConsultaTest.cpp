// Optional statement blocks, text replacement and the changed-row check.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/EdicaoConsulta.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

using EdicaoConsulta = RotinasTest;

const QString kAtivo = uR"(SELECT ID_ENTIDADE, TO_CHAR(SYSDATE, 'HH24:MI') HORA
  FROM KORVA_VEN.ENTIDADE
 WHERE 1 = 1
/*CRITERIO-E(I)*/ AND ATIVA = :ATIVA /*CRITERIO-E(F)*/
/*CHAVE(I)*/ AND ID_ENTIDADE = :ID AND TO_CHAR(SYSDATE, 'HH24:MI') IS NOT NULL /*CHAVE(F)*/
 ORDER BY ID_ENTIDADE
)"_s;

// The inactive form of the CHAVE block: the inner comment signs are gone, so the whole block is
// one SQL comment. Each colon inside is doubled, even the one in the time mask, which keeps :ID
// from being read as a parameter. The mask in the SELECT list lies outside the block and stays as
// it is.
const QString kChaveInativa = uR"(SELECT ID_ENTIDADE, TO_CHAR(SYSDATE, 'HH24:MI') HORA
  FROM KORVA_VEN.ENTIDADE
 WHERE 1 = 1
/*CRITERIO-E(I)*/ AND ATIVA = :ATIVA /*CRITERIO-E(F)*/
/*CHAVE(R) AND ID_ENTIDADE = ::ID AND TO_CHAR(SYSDATE, 'HH24::MI') IS NOT NULL CHAVE(R)*/
 ORDER BY ID_ENTIDADE
)"_s;

QString comQuebras(const QString& texto)
{
    // SQL.Text() ends its lines with CR LF, while the constants above use LF alone. The
    // replacement works on a copy, as replace changes the string it is called on.
    return QString(texto).replace(u"\n"_s, u"\r\n"_s);
}

TEST_F(EdicaoConsulta, AtivaBlocosSQLRoundTripsAndTheInactiveParameterIsGone)
{
    for (int id : {1, 2})
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (:id, 1)"_s, {{u"id"_s, id}});
    Query q(&module->Database1);
    q.SQL.setText(kAtivo);
    // Only :ATIVA and :ID count; the colon in the quoted 'HH24:MI' is not a parameter.
    EXPECT_EQ(q.Params.Count(), 2);

    AtivaBlocosSQL(q, {u"CHAVE"_s}, false);
    EXPECT_EQ(q.SQL.Text(), comQuebras(kChaveInativa));
    EXPECT_EQ(q.Params.FindParam(u"ID"_s), nullptr);
    ASSERT_NE(q.Params.FindParam(u"ATIVA"_s), nullptr);
    q.ParamByName(u"ATIVA"_s).setAsInteger(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2) << "the commented block filters nothing";

    // A repeated call must not touch the block again, or ::ID would become ::::ID and no longer
    // turn back into :ID.
    AtivaBlocosSQL(q, {u"CHAVE"_s}, false);
    EXPECT_EQ(q.SQL.Text(), comQuebras(kChaveInativa)) << "already inactive: unchanged";

    AtivaBlocosSQL(q, {u"CHAVE"_s}, true);
    EXPECT_EQ(q.SQL.Text(), comQuebras(kAtivo));
    // Restoring the single colons brings the parameter back, so it needs a value again before the
    // query is opened.
    ASSERT_NE(q.Params.FindParam(u"ID"_s), nullptr);
    AtivaBlocosSQL(q, {u"CHAVE"_s, u"CRITERIO-E"_s}, true);
    EXPECT_EQ(q.SQL.Text(), comQuebras(kAtivo)) << "already active: unchanged";

    q.ParamByName(u"ATIVA"_s).setAsInteger(1);
    q.ParamByName(u"ID"_s).setAsInteger(2);
    q.Open();
    // The restored block filters again: the count falls from 2 to 1, as only ID 2 matches.
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(EdicaoConsulta, AtivaBlocosSQLSwitchesEveryOccurrenceOfEachNamedBlockOnly)
{
    Query q(&module->Database1);
    // The name XB ends in B, so a search for "B(I)" without the opening comment sign would also
    // hit the block that has to stay. B itself occurs twice, once in each half of the UNION.
    q.SQL.setText(u"SELECT 1 FROM DUAL WHERE 1 = 1 /*B(I)*/ AND :P = 1 /*B(F)*/ /*XB(I)*/ AND :Q = 2 /*XB(F)*/\n"
                  u"UNION SELECT 2 FROM DUAL WHERE 2 = 2 /*B(I)*/ AND :P = 1 /*B(F)*/"_s);
    AtivaBlocosSQL(q, {u"B"_s}, false);
    EXPECT_EQ(q.SQL.Text(),
              u"SELECT 1 FROM DUAL WHERE 1 = 1 /*B(R) AND ::P = 1 B(R)*/ /*XB(I)*/ AND :Q = 2 /*XB(F)*/\r\n"
              u"UNION SELECT 2 FROM DUAL WHERE 2 = 2 /*B(R) AND ::P = 1 B(R)*/\r\n"_s);
    // Both uses of :P are now commented out, which leaves :Q alone.
    EXPECT_EQ(q.Params.Count(), 1);
    EXPECT_NE(q.Params.FindParam(u"Q"_s), nullptr);
}

TEST_F(EdicaoConsulta, SubstituiTextoNeverRescansAReplacement)
{
    struct Case
    {
        const char* texto;
        const char* antigo;
        const char* novo;
        const char* esperado;
    };
    // Rescanning would never finish on "aaa" with "a" to "aa", and would shrink "aaaa" to "a"
    // instead of "aa". An empty search text changes nothing, letter case matters, and the last
    // case is the colon doubling seen in inactive blocks.
    constexpr Case kCases[] = {
        {.texto = "aaa", .antigo = "a", .novo = "aa", .esperado = "aaaaaa"},
        {.texto = "aaaa", .antigo = "aa", .novo = "a", .esperado = "aa"},
        {.texto = "Abc abc", .antigo = "a", .novo = "x", .esperado = "Abc xbc"},
        {.texto = "abc", .antigo = "", .novo = "x", .esperado = "abc"},
        {.texto = "", .antigo = "a", .novo = "x", .esperado = ""},
        {.texto = "a:b:c", .antigo = ":", .novo = "::", .esperado = "a::b::c"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo), QString::fromUtf8(c.novo)),
                  QString::fromUtf8(c.esperado));
    }
}

TEST_F(EdicaoConsulta, SubstituiSQLWorksLineByLine)
{
    Query q(&module->Database1);
    // The last marker is split by a line break. As each line is searched by itself, that one is
    // not found and stays, while the two whole ones are replaced.
    q.SQL.setText(u"SELECT 1 FROM DUAL\nWHERE 1 = 1 /*FILTRO*/\n/*FILTRO*/ /*FIL\nTRO*/"_s);
    SubstituiSQL(q, u"/*FILTRO*/"_s, u"AND :X = 1"_s);
    EXPECT_EQ(q.SQL.Text(), u"SELECT 1 FROM DUAL\r\nWHERE 1 = 1 AND :X = 1\r\nAND :X = 1 /*FIL\r\nTRO*/\r\n"_s);
    // The parameters follow the new text, so :X exists although the original statement had none.
    EXPECT_NE(q.Params.FindParam(u"X"_s), nullptr);
}

TEST_F(EdicaoConsulta, RegistroAlteradoLooksAtTheCurrentRowByState)
{
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, ATIVA) VALUES (1, 'ANA', NULL, 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (1, :b)"_s, {{u"b"_s, QByteArray("abc")}});
    // A null query counts as unchanged, so callers need no check of their own.
    EXPECT_FALSE(RegistroAlterado(nullptr));

    Query q(&module->Database1);
    q.CachedUpdates = true;
    q.SQL.setText(u"SELECT ID_ENTIDADE, NOME, CNPJ_CPF, ATIVA FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"_s);
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.ParamByName(u"ID"_s).setAsInteger(99);
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "no row";

    q.Insert();
    // An insert has no earlier values to compare with, so it counts as changed only once a field
    // holds something.
    EXPECT_FALSE(RegistroAlterado(&q)) << "insert, all fields null";
    q.FieldByName(u"CNPJ_CPF"_s).setAsString(u"1"_s);
    EXPECT_TRUE(RegistroAlterado(&q)) << "insert, one field filled";
    q.Cancel();

    // The query was opened for ID 99; it is closed and opened again so that the new ID selects the
    // existing row.
    q.Close();
    q.ParamByName(u"ID"_s).setAsInteger(1);
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browse";
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q)) << "edit, nothing changed";
    // ATIVA gets the float 1.0 over a stored 1, and NOME its own text. Values are compared, so
    // neither the assignment itself nor the numeric type makes the row changed.
    q.FieldByName(u"ATIVA"_s).setAsFloat(1.0);
    q.FieldByName(u"NOME"_s).setAsString(u"ANA"_s);
    EXPECT_FALSE(RegistroAlterado(&q)) << "edit, same values written again";
    q.FieldByName(u"CNPJ_CPF"_s).setAsString(u"123"_s);
    EXPECT_TRUE(RegistroAlterado(&q)) << "edit, a null field filled";
    // Puts the field back to null, so the next result depends on NOME alone.
    q.FieldByName(u"CNPJ_CPF"_s).Clear();
    q.FieldByName(u"NOME"_s).setAsString(u"ANA MARIA"_s);
    EXPECT_TRUE(RegistroAlterado(&q)) << "edit, a text changed";
    q.Cancel();

    Query blob(&module->Database1);
    blob.CachedUpdates = true;
    blob.SQL.setText(u"SELECT CODIGO_EMPRESA, LOGOTIPO FROM KORVA_FIS.EMPRESA"_s);
    blob.Open();
    blob.Edit();
    EXPECT_FALSE(RegistroAlterado(&blob));
    // "abd" has the same length as the stored "abc", so only a comparison of the bytes can find
    // the change.
    blob.FieldByName(u"LOGOTIPO"_s).setAsBlob(QByteArray("abd"));
    EXPECT_TRUE(RegistroAlterado(&blob)) << "edit, blob changed";
    blob.Cancel();
}

} // namespace
