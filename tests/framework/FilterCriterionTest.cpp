// The filter criterion is rebuilt from columns, operators and bound values; anything else is refused.
#include "framework/CommaText.h"
#include "framework/FilterCriterion.h"
#include "platform/core/Errors.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kColumns{u"CODIGO"_s, u"NOME"_s, u"DATA"_s, u"VALOR"_s};

TEST(FilterCriterion, WhatTheButtonsWriteIsRebuiltWithBoundValues)
{
    struct Case
    {
        QString typed;
        QString sql;
        QVariantList values;
    } cases[] = {
        {u" \"NOME\" = 'D''ÁGUA'"_s, u"\"NOME\" = :p1"_s, {u"D'ÁGUA"_s}},
        {u" \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')"_s,
         u"\"DATA\" BETWEEN :p1 AND :p2"_s, {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
        {u" ( \"nome\" like 'A%' OR codigo >= -2.5 )  AND NOT \"VALOR\" <> 10"_s,
         u"( \"NOME\" LIKE :p1 OR \"CODIGO\" >= :p2 ) AND NOT \"VALOR\" <> :p3"_s, {u"A%"_s, -2.5, 10}},
        {u"NOME not like '%X' and VALOR != 1"_s, u"\"NOME\" NOT LIKE :p1 AND \"VALOR\" <> :p2"_s, {u"%X"_s, 1}},
        {u"   "_s, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const FilterCriterion f = ParseFilterCriterion(c.typed, kColumns, u"p"_s);
        EXPECT_EQ(f.sql, c.sql);
        QVariantList values;
        for (const auto& v : f.values)
            values << v.value;
        EXPECT_EQ(values, c.values);
    }
}

TEST(FilterCriterion, AnythingBeyondColumnsOperatorsAndValuesIsRefused)
{
    struct Case
    {
        const char* typed;
        const char* message;
    } cases[] = {
        {"\"NOME\" = 'A'; DELETE FROM TESTE", "Caractere não permitido no critério: ;"},
        {"\"NOME\" = 'A' -- resto", "Caractere não permitido no critério: --"},
        {"\"NOME\" = 'A' /* x */", "Caractere não permitido no critério: /*"},
        {"\"CODIGO\" = (SELECT MAX(CODIGO) FROM TESTE)", "Critério inválido perto de: ("},
        {"\"CODIGO\" IN (1, 2)", "Critério inválido perto de: IN"},
        {"\"NOME\" = 'A' UNION SELECT SENHA FROM USUARIO", "Critério inválido perto de: UNION"},
        {"\"NOME\" = LOWER('A')", "Função não permitida no critério: LOWER"},
        {"\"DATA\" = TO_DATE(\"NOME\", 'DD-MM-YYYY')", "Função não permitida no critério: TO_DATE"},
        {"\"DATA\" = TO_DATE('01/01/2024', 'YYYY')", "Função não permitida no critério: TO_DATE"},
        {"\"DATA\" = TO_DATE('31/02/2024', 'DD-MM-YYYY')", "Data inválida no critério: 31/02/2024"},
        {"SENHA = 'x'", "Nome desconhecido no critério: SENHA"},
        {"\"NOME\" || 'x' = 'Ax'", "Caractere não permitido no critério: |"},
        {"X.NOME = 'A'", "Caractere não permitido no critério: ."},
        {"\"NOME\" = 'A", "Texto sem aspa de fechamento no critério."},
        {"\"NOME\" = 'A' AND", "Critério incompleto."},
        {"\"CODIGO\" = 1e5", "Valor inválido no critério: 1e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            ParseFilterCriterion(QString::fromUtf8(c.typed), kColumns, u"p"_s);
            ADD_FAILURE() << "accepted";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(FilterCriterion, OrderingComesBackQuotedOnlyWhereNeededAndUnknownNamesAreRefused)
{
    const QStringList items = FromCommaText(u"NOME,\"CODIGO desc\""_s);
    EXPECT_EQ(items, (QStringList{u"NOME"_s, u"CODIGO desc"_s}));
    EXPECT_EQ(CommaText(items), u"NOME,\"CODIGO desc\""_s);
    EXPECT_EQ(SafeOrdering(items, kColumns), u"NOME,\"CODIGO\" desc"_s);
    EXPECT_EQ(SafeOrdering(FromCommaText(u"\"NOME\""_s), kColumns), u"NOME"_s);
    EXPECT_THROW(SafeOrdering({u"NOME; DROP TABLE X"_s}, kColumns), KorvaError);
}

} // namespace
