// The written-file check over files derived from a reviewed CNAB 240 file.
#include "remittance/RemittanceFileCheck.h"
#include "platform/core/Errors.h"
#include "tests/remittance/Cnab240RecordKinds.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRetry = u"Tente gerá-lo novamente!"_s;

// Ends every record with CR LF again, so that a test can alter single records and still hand over
// a whole file.
QByteArray join(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// Gives back the messages in the order the check raised them; an empty list means the file was
// accepted. The default of 4 details is the number the reviewed file is accepted with, so a test
// passes 5 or 99 to provoke a count mismatch.
QStringList check(const QByteArray& file, int banco, double qtdeDetalhes = 4, const char* leiaute = "CNAB 240")
{
    RemittanceCheckInput in{.banco = banco, .leiaute = QString::fromLatin1(leiaute), .qtdeGerada = 6,
                            .qtdeEnviar = 10, .qtdeDetalhes = qtdeDetalhes};
    QStringList shown;
    checkRemittanceFile(file, in, [&](const QString& m) { shown << m; });
    return shown;
}

// gtest builds a new fixture for each test, so a record altered in one test is whole again in the
// next.
class WrittenFileCheck : public ::testing::Test
{
protected:
    // The reviewed file of bank 341: header, batch 1 (4 records), batch 2 (4 records), trailer.
    QList<QByteArray> lines = recordLines(goldenFile(u"transferencia_e_boleto.rem"_s));
};

TEST_F(WrittenFileCheck, AcceptsTheFileItsGeneratorWrote)
{
    // The other tests reach for the file trailer as lines[9], which holds only while the reviewed
    // file has ten records.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(check(join(lines), 341), QStringList());
}

TEST_F(WrittenFileCheck, AShortTenthLineIsReportedByNumberAndTheOtherChecksGoOn)
{
    // The record shrinks from 240 to 238 characters before join adds its CR LF, so the length is
    // wrong but the line end is not.
    lines[9].chop(2);
    lines[9][7] = '5'; // and the trailer is gone as well
    EXPECT_EQ(check(join(lines), 341),
              QStringList({u"Arquivo com erro na linha 10 (Tamanho inválido).\r"_s + kRetry,
                           u"Problemas com o registro Trailler(linha 10)! Tente gerá-lo novamente!"_s}));
}

TEST_F(WrittenFileCheck, ABatchHeaderOfAnotherBankEndsTheCheckWithItsOwnMessage)
{
    // Positions 1 to 3 hold the bank code, and lines[1] is the header of the first batch.
    lines[1].replace(0, 3, "237");
    lines[9].replace(7, 1, "5");
    // The trailer's record kind and the count of 99 are wrong as well; a single message proves
    // that the check stopped at the batch header.
    EXPECT_EQ(check(join(lines), 341, 99), QStringList({u"Problemas com o Header do Lote, tente gerá-lo novamente!"_s}));
}

TEST_F(WrittenFileCheck, AMissingFileTrailerIsReportedWithTheLastLinesNumber)
{
    // The wording depends on the bank: 341 names the last line, which is 9 once the trailer is cut
    // off, and 399 gives no number.
    struct Case
    {
        int banco;
        QString message;
    };
    const Case cases[] = {
        {341, u"Problemas com o registro Trailler(linha 9)! Tente gerá-lo novamente!"_s},
        {399, u"Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!"_s},
    };
    QList<QByteArray> withoutTrailer = lines.mid(0, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banco);
        // The bank code of every record is made to match the bank asked for, or the check would
        // meet a foreign bank code first. Each pass overwrites the same three positions, so the
        // list can be reused.
        for (QByteArray& l : withoutTrailer)
            l.replace(0, 3, QByteArray::number(c.banco));
        EXPECT_EQ(check(join(withoutTrailer), c.banco), QStringList({c.message}));
    }
}

TEST_F(WrittenFileCheck, CountsAndTotalsFollowTheBanksRule)
{
    // The file is unchanged and fits 4 details; asking for 5 is what raises the message. Bank 1
    // applies the same rule with another wording.
    EXPECT_EQ(check(join(lines), 341, 5),
              QStringList({u"A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!"_s}));
    for (QByteArray& l : lines)
        l.replace(0, 3, "001");
    EXPECT_EQ(check(join(lines), 1, 5),
              QStringList({u"A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!"_s}));
    // A bank without rules of its own is checked for lengths and the total only.
    EXPECT_EQ(check(join(lines), 104, 5), QStringList());

    const QString total = u"O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"_s;
    struct Totals
    {
        double gerado;
        double pagar;
        bool agrees;
    };
    // A difference of 0.004 is accepted and one of 0.01 is reported. Bank 104 has no count rule,
    // so nothing but the total can raise a message here.
    for (const Totals& t : {Totals{100.004, 100.00, true}, Totals{100.01, 100.00, false}}) {
        RemittanceCheckInput in{.banco = 104, .leiaute = u"CNAB 240"_s, .totalGerado = t.gerado, .totalPagar = t.pagar};
        QStringList shown;
        checkRemittanceFile(join(lines), in, [&](const QString& m) { shown << m; });
        EXPECT_EQ(shown, t.agrees ? QStringList() : QStringList({total}));
    }
}

// For bank 237 the layout name picks the record length, while bank 409 gets 320 even under the
// name CNAB 240.
TEST(WrittenFileCheckRules, ChooseLengthsAndChecksByBankAndLayout)
{
    EXPECT_EQ(RemittanceCheckRules::forBank(237, u"CNAB 500"_s).recordLength, 500);
    EXPECT_EQ(RemittanceCheckRules::forBank(237, u"CNAB 240"_s).recordLength, 240);
    EXPECT_EQ(RemittanceCheckRules::forBank(409, u"CNAB 240"_s).recordLength, 320);
    EXPECT_EQ(RemittanceCheckRules::forBank(745, u""_s).trailerLength, 100);
    EXPECT_EQ(RemittanceCheckRules::forBank(104, u""_s).recordLength, 0);
    EXPECT_EQ(RemittanceCheckRules::forBank(237, u"CNAB 400"_s).header, RemittanceCheckRules::Header::None);
}

TEST(WrittenFileCheckCitibank, CountsItsLinesFromTheTrlRecord)
{
    const QByteArray pay = "PAY" + QByteArray(597, ' ') + "\r\n";
    const QByteArray other = "HDR" + QByteArray(10, ' ') + "\r\n"; // never measured
    // The TRL record is 3 + 15 + 82 = 100 characters, the trailer length of bank 745; its number
    // is padded with zeros, so 4 becomes 000000000000004.
    const auto trl = [](const char* n) { return "TRL" + QByteArray(n).rightJustified(15, '0') + QByteArray(82, ' ') + "\r\n"; };
    const auto run = [](const QByteArray& file) {
        QStringList shown;
        checkRemittanceFile(file, {.banco = 745, .leiaute = {}}, [&](const QString& m) { shown << m; });
        return shown;
    };
    // Five lines with a TRL number of 4 are accepted, although the HDR line has only 13
    // characters.
    EXPECT_EQ(run(other + pay + pay + pay + trl("4")), QStringList());
    EXPECT_EQ(run(pay + pay + pay + trl("2")),
              QStringList({u"Faltando linhas no arquivo, tente gerá-lo novamente!"_s}));
}

TEST(WrittenFileCheckErrors, APositionWithoutAWholeNumberStopsTheCheck)
{
    // The record has its full 240 characters, so only the letter in the bank code is wrong. That
    // raises an exception and is not passed on as a message.
    const QByteArray header = "34A" + QByteArray(237, ' ') + "\r\n";
    RemittanceCheckInput in{.banco = 341, .leiaute = {}};
    EXPECT_THROW(checkRemittanceFile(header, in, [](const QString&) {}), KorvaError);
}

} // namespace
