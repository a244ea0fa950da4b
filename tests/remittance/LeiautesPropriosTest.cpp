/*
 * Shared steps for testing the banks' own layouts: seedBank prepares the paying account, run
 * generates a payment's file, and lines and logMessages read back the results. Seeding must come
 * first. The two free functions work on record columns and need no database.
 */
#include "tests/remittance/LeiautesPropriosTest.h"

#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// For 237 the account is first seeded under 341 and then moved to 237 with a branch of its own;
// the layout name is set on the bank's row.
void LeiautesPropriosTest::seedBank(int banco, const QString& leiaute)
{
    // RemittanceTest seeds bank 237 itself: a Bradesco paying account reuses that row.
    seedAccounts(banco == 237 ? 341 : banco);
    sql(u"UPDATE \"KORVA_FIN.BANCO\" SET LEIAUTE_PAGFOR = ? WHERE CODIGO_BANCO = ?"_s, {leiaute, banco});
    if (banco == 237) {
        insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 237}, {u"CODIGO_AGENCIA"_s, 3456}, {u"DIGITO_AGENCIA"_s, u"7"_s}});
        sql(u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
    }
    sql(u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET IDENTIFICACAO_EMPRESA = '4455', CONTA_COMPLEMENTAR = '321', "
        "DIGITO_CONTA = '6' WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
}

void LeiautesPropriosTest::run(Gerador gerador, int payment)
{
    // A failed ASSERT leaves only this helper, before the generator is called; the calling test
    // goes on.
    ASSERT_TRUE(janela->posiciona(payment));
    gerador(&hostVariable, senha.get());
}

QList<QByteArray> LeiautesPropriosTest::lines() const
{
    return recordLines(writtenFile());
}

QStringList LeiautesPropriosTest::logMessages()
{
    QStringList out;
    for (const QVariantList& r : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
        out << r.value(0).toString();
    return out;
}

void LeiautesPropriosTest::sql(const QString& text, const QVariantList& args)
{
    rowsOf(handle, text, args);
}

// Takes columns as the layouts number them, from 1 and both ends included: 18 to 20 becomes
// mid(17, 3).
QByteArray at(const QByteArray& line, int first, int last)
{
    return line.mid(first - 1, last - first + 1);
}

void expectContiguousTables(std::span<const RecordSpec* const> specs)
{
    for (const RecordSpec* spec : specs) {
        SCOPED_TRACE(std::string(spec->name));
        int next = 1;
        for (const auto& part : spec->parts) {
            for (const FieldSpec& f : part) {
                SCOPED_TRACE(std::string(f.name));
                EXPECT_EQ(f.first, next);
                EXPECT_GE(f.last, f.first);
                next = f.last + 1;
                if (f.source.kind == Source::Kind::Literal && f.steps[0].kind == Op::Kind::End) {
                    EXPECT_EQ(static_cast<int>(f.source.text.size()), f.width());
                }
            }
        }
        // Uses each table's own length, as these layouts differ in record size.
        EXPECT_EQ(next - 1, spec->length);
    }
}
