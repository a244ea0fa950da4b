// The record tables and the engine's steps, without a database.
#include "remittance/Cnab240Layout.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RecordText.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

using namespace Qt::StringLiterals;

// Checks, without a database, the parts that turn a record table into a line of the file. A
// FieldSpec gives positions, a source and an ordered list of steps; RecordFormatter takes the
// value from the literal or the RecordContext, runs the steps and joins the fields, and
// LinhaLatin1 makes the bytes and the line end. The tests follow that path: tables, single steps,
// text and amount helpers, bytes, and last a whole record formatted repeatedly into one buffer.
TEST(RecordTables, EveryFieldFollowsTheLastWithoutGapOrOverlapUpToTheRecordLength)
{
    for (const RecordSpec* spec : Cnab240::allRecords()) {
        SCOPED_TRACE(std::string(spec->name));
        int next = 1;
        for (const auto& part : spec->parts) {
            for (const FieldSpec& f : part) {
                SCOPED_TRACE(std::string(f.name));
                EXPECT_EQ(f.first, next);
                EXPECT_GE(f.last, f.first);
                next = f.last + 1;
                // A literal without fill steps must fill its field exactly.
                if (f.source.kind == Source::Kind::Literal && f.steps[0].kind == Op::Kind::End) {
                    EXPECT_EQ(static_cast<int>(f.source.text.size()), f.width());
                }
            }
        }
        EXPECT_EQ(next - 1, spec->length);
    }
}

struct StepCase
{
    const char* what;
    FieldSpec field;
    const char16_t* expected;
};

// The order of the steps decides the result. In the last case 89809-5 becomes 00898095 and
// characters 6 to 8 are 095; cutting before the zeros were added would take other digits.
const StepCase kSteps[] = {
    {"upper case takes the accents off first: plain capitals",
     {.name = "x", .first = 1, .last = 12, .source = src::lit("Ação é"), .steps = {op::upper, op::blanks}},
     u"ACAO E      "},
    {"accents off by themselves keep the case",
     {.name = "x", .first = 1, .last = 8, .source = src::lit("Ação é"), .steps = {op::noAccents, op::blanks}},
     u"Acao e  "},
    {"a cut happens before the fill",
     {.name = "x", .first = 1, .last = 5, .source = src::lit("ABCDEFG"), .steps = {op::first(3), op::blanks}},
     u"ABC  "},
    {"a longer value is written whole, never cut",
     {.name = "x", .first = 1, .last = 3, .source = src::lit("12345"), .steps = {op::zeros}},
     u"12345"},
    {"digits of, then the first characters",
     {.name = "x", .first = 1, .last = 15, .source = src::lit("11.222.333/0001-81"), .steps = {op::digits, op::first(14), op::zeros}},
     u"011222333000181"},
    {"zero-filled to 9, then blank-filled to the width",
     {.name = "x", .first = 1, .last = 12, .source = src::lit("CONV1234567"), .steps = {op::first(9), op::zerosTo(9), op::blanks}},
     u"CONV12345   "},
    {"second character of a one-character value is a blank",
     {.name = "x", .first = 1, .last = 1, .source = src::lit("7"), .steps = {op::charAt(2), op::blanks}},
     u" "},
    {"characters 6 to 8 of the postal code's eight digits",
     {.name = "x", .first = 1, .last = 3, .source = src::lit("89809-5"), .steps = {op::num8, op::mid(6, 3), op::blanks}},
     u"095"},
};

TEST(RecordSteps, RunInTheOrderOfTheTable)
{
    // The context stays empty because each of these fields takes its value from a literal.
    const RecordContext ctx;
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordFormatter::fieldText(c.field, ctx), QString::fromUtf16(c.expected));
    }
}

// Bank validators refuse small letters in alphanumeric fields, accented ones included.
TEST(RecordText, BankTextIsPlainCapitals)
{
    // The apostrophe becomes a blank, while the comma and the hyphen stay. The letter Ð has no
    // accent that could be split off, so removing marks alone would not turn it into D.
    const struct
    {
        const char16_t* in;
        const char16_t* out;
    } casos[] = {
        {u"Transportes Serra Gaúcha", u"TRANSPORTES SERRA GAUCHA"},
        {u"FRIGORíFICO", u"FRIGORIFICO"},
        {u"Banco Itaú", u"BANCO ITAU"},
        {u"Conceição São João", u"CONCEICAO SAO JOAO"},
        {u"ÁGUAS E ESGOTOS", u"AGUAS E ESGOTOS"},
        {u"Irmãos Müller Ð ð", u"IRMAOS MULLER D D"},
        {u"D'Ávila 1º", u"D AVILA 1O"},
        {u"RUA 7, Nº 10-B", u"RUA 7, NO 10-B"},
        {u"", u""},
    };
    for (const auto& c : casos) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(MaiusculasSemAcentos(in), QString::fromUtf16(c.out));
    }
}

TEST(RecordAmounts, AreWholeCentsInDigitsWhateverTheLocale)
{
    const ScopedLocale brasil("pt_BR.UTF-8");
    ASSERT_TRUE(brasil.active()) << "pt_BR.UTF-8 is not generated (scripts/install-deps.sh)";
    // Cents must be rounded, not cut: as doubles 0.29 x 100 is just under 29 and 1.15 x 100 just
    // under 115. A number wider than the field is written whole, and a minus sign comes on top of
    // the 15 digits, giving 16 characters.
    EXPECT_EQ(CentavosFormatados(1234.56, 15), u"000000000123456"_s);
    EXPECT_EQ(CentavosFormatados(0.29, 10), u"0000000029"_s);
    EXPECT_EQ(CentavosFormatados(1.15, 4), u"0115"_s);
    EXPECT_EQ(CentavosFormatados(100.0, 3), u"10000"_s);
    EXPECT_EQ(CentavosFormatados(-5.0, 15), u"-000000000000500"_s);
    EXPECT_EQ(NumeroInteiro(1234567.0), u"1234567"_s);
}

TEST(RecordBytes, AreLatin1WithCrLfAndBlanksForWhatLatin1CannotHold)
{
    // The ü is the single byte FC. The euro sign does not exist in Latin-1 and becomes a blank,
    // and so does the tab, although Latin-1 has it.
    EXPECT_EQ(LinhaLatin1(u"Aü€\tB"_s), QByteArray("A\xFC  B\r\n"));
}

// A writer formats every record of a file into the same text: each record is whole and owes
// nothing to the one before it, and after the first the text's room is reused, not allocated again.
TEST(RecordFormatting, OneTextServesRecordAfterRecord)
{
    static const FieldSpec kFields[] = {
        {.name = "lit", .first = 1, .last = 6, .source = src::lit("Ação"), .steps = {op::noAccents, op::upper, op::blanks}},
        {.name = "num", .first = 7, .last = 11, .source = src::number(Num::RegistroLote), .steps = {op::zeros}},
        {.name = "fim", .first = 12, .last = 13, .source = src::none(), .steps = {op::zeros}},
    };
    static const RecordSpec kSpec{.name = "teste", .length = 13, .parts = {kFields}};
    const RecordFormatter formatter(kSpec);
    RecordContext ctx;
    QString record;
    struct Case
    {
        double numero;
        const char16_t* expected;
    };
    // The longest record comes first, 6 + 7 + 2 = 15 characters against a nominal 13. The shorter
    // ones after it fit in the room already allocated, which the address check below relies on; a
    // longer case added later could fail it.
    const Case cases[] = {
        {1234567, u"ACAO  123456700"}, // longer than its field: written whole
        {12, u"ACAO  0001200"},
        {3, u"ACAO  0000300"},
    };
    const QChar* room = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        ctx[Num::RegistroLote] = c.numero;
        formatter.format(ctx, record);
        EXPECT_EQ(record, QString::fromUtf16(c.expected));
        // The overload that returns a new text must agree with the one that fills the caller's.
        EXPECT_EQ(formatter.format(ctx), record);
        if (room) {
            // The same address as in the last round means the text was overwritten in place. The
            // first round has nothing to compare with.
            EXPECT_EQ(record.constData(), room);
        }
        room = record.constData();
    }
    QByteArray bytes;
    // Again the longer text goes first: five bytes with the line end, then three. The second call
    // must replace the content, not append to it, and keep the same buffer.
    LinhaLatin1(u"Aü€", bytes);
    const char* bytesRoom = bytes.constData();
    LinhaLatin1(u"B", bytes);
    EXPECT_EQ(bytes, QByteArray("B\r\n"));
    EXPECT_EQ(bytes.constData(), bytesRoom);
}
