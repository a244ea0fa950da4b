// Collection bar codes of bills and taxes: decoding, the due date they may carry, the check digits of
// the code and of the typable-line blocks. Codes built here take their digits from DigitoModulo; the
// published codes are read as given.
#include "framework/text/CodBarFEBRABAN.h"
#include "framework/text/CheckDigits.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

/// "8", segment, value type, the general digit in base, amount (11), then positions 16-44 (29).
QString monta(QChar segmento, QChar tipoValor, const QString& valor, const QString& resto, int base)
{
    // The digit is worked out over the 43 other characters, 3 + 11 + 29, and goes in at index 3,
    // giving 44. valor must be 11 long and resto 29, or the fields after them shift.
    const QString semDigito = u'8' + QString(segmento) + tipoValor + valor + resto;
    return semDigito.left(3) + QString::number(DigitoModulo(semDigito, base)) + semDigito.mid(3);
}

/// Positions 16-44 with the given text at position (from 16) and "1" elsewhere.
QString resto(int posicao, const QString& texto)
{
    QString r(29, u'1');
    // Position 16 is index 0, so position 20 writes at index 4. The text must end by position 44;
    // a longer one would stretch the 29 characters and with them the whole code.
    r.replace(posicao - 16, texto.size(), texto);
    return r;
}

// Lower bound for due dates, itself included: 2027-03-10 is accepted and 2027-03-09 is not.
const QDate kEmissao(2027, 3, 10);

struct CasoData
{
    const char* nome;
    QChar segmento;
    int posicao; // where the eight date characters are written
    QString data;
    QDate esperada;
};

const CasoData kDatas[] = {
    {"date from position 20", u'1', 20, u"20270315"_s, QDate(2027, 3, 15)},
    {"segment 6 from position 24", u'6', 24, u"20270315"_s, QDate(2027, 3, 15)},
    {"segment 6 ignores position 20", u'6', 20, u"20270315"_s, {}},
    {"other segments ignore position 24", u'2', 24, u"20270315"_s, {}},
    {"issue date itself", u'1', 20, u"20270310"_s, QDate(2027, 3, 10)},
    {"day before the issue date", u'1', 20, u"20270309"_s, {}},
    {"not a date", u'1', 20, u"20270230"_s, {}},
    {"not digits", u'1', 20, u"2027 315"_s, {}},
    {"year zero", u'1', 20, u"00000315"_s, {}},
};

TEST(CodBarFEBRABAN, DueDateBySegmentAndIssueDate)
{
    for (const CasoData& c : kDatas) {
        SCOPED_TRACE(c.nome);
        // Value type 6 takes a base 10 digit, so falha stays Nenhuma whatever the date text is,
        // and the case turns on the date alone.
        const QString codigo = monta(c.segmento, u'6', u"00000012345"_s, resto(c.posicao, c.data), 10);
        const CodBarFEBRABANProcessado r = ProcessaCodBarFEBRABAN(codigo, kEmissao);
        ASSERT_EQ(r.falha, FalhaCodBarFEBRABAN::Nenhuma);
        EXPECT_EQ(r.codigo.DataVencimento, c.esperada);
        EXPECT_EQ(VencimentoCodigoBarraValido(codigo, kEmissao), c.esperada.isValid());
    }
}

TEST(CodBarFEBRABAN, OnlyAFullCodeLocksTheDueDate)
{
    const QString codigo = monta(u'1', u'6', u"00000012345"_s, resto(20, u"20270315"_s), 10);
    struct Caso
    {
        QString codigo;
        QDate emissao;
        // The code must be exactly 44 characters, so 43 and 45 both leave the date unlocked, as
        // does an issue date one day after the due date of 2027-03-15.
        bool trava;
    } casos[] = {
        {codigo, kEmissao, true},
        {codigo.left(43), kEmissao, false},
        {codigo + u'0', kEmissao, false},
        {codigo, QDate(), true}, // a title without an issue date bounds nothing
        {codigo, QDate(2027, 3, 16), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.size());
        EXPECT_EQ(VencimentoCodigoBarraValido(c.codigo, c.emissao), c.trava);
    }
}

struct CasoDigito
{
    QChar tipoValor;
    int baseConstrucao;
    FalhaCodBarFEBRABAN falha;
};

TEST(CodBarFEBRABAN, GeneralDigitBaseFollowsTheValueType)
{
    // An amount and free field whose digits differ in base 10 and 11 for every value type.
    const QString valor = u"00000098765"_s;
    // With value type 6 the base 10 sum is 99, digit 1, and the base 11 sum is 447, remainder 7,
    // digit 4.
    const QString r = resto(20, u"20270315"_s);
    const CasoDigito casos[] = {
        {u'6', 10, FalhaCodBarFEBRABAN::Nenhuma}, {u'6', 11, FalhaCodBarFEBRABAN::Digito},
        {u'7', 10, FalhaCodBarFEBRABAN::Nenhuma}, {u'7', 11, FalhaCodBarFEBRABAN::Digito},
        {u'8', 11, FalhaCodBarFEBRABAN::Nenhuma}, {u'8', 10, FalhaCodBarFEBRABAN::Digito},
        {u'9', 11, FalhaCodBarFEBRABAN::Nenhuma}, {u'9', 10, FalhaCodBarFEBRABAN::Digito},
    };
    for (const CasoDigito& c : casos) {
        const QString codigo = monta(u'1', c.tipoValor, valor, r, c.baseConstrucao);
        SCOPED_TRACE(codigo.toStdString());
        // Were the two digits equal, the code built in the wrong base would be a correct one and
        // its Digito case would fail.
        ASSERT_NE(monta(u'1', c.tipoValor, valor, r, 10), monta(u'1', c.tipoValor, valor, r, 11));
        EXPECT_EQ(ProcessaCodBarFEBRABAN(codigo, kEmissao).falha, c.falha);
    }
}

TEST(CodBarFEBRABAN, LengthAndAmount)
{
    const QString codigo = monta(u'5', u'8', u"00000012345"_s, resto(20, u"20270315"_s), 11);
    const CodBarFEBRABANProcessado longo = ProcessaCodBarFEBRABAN(codigo + u'1', kEmissao);
    EXPECT_EQ(longo.falha, FalhaCodBarFEBRABAN::Tamanho);

    // Shorter codes are judged by their digit alone.
    const QString curto = codigo.left(43);
    QString curtoCerto = curto;
    // The digit is taken over the 42 characters left without index 3. Dropping the last character
    // moves each remaining one to another weight, so the old digit can't be relied on.
    curtoCerto[3] = QChar(u'0' + DigitoModulo(QString(curto.left(3) + curto.mid(4)), 11));
    EXPECT_EQ(ProcessaCodBarFEBRABAN(curtoCerto, kEmissao).falha, FalhaCodBarFEBRABAN::Nenhuma);

    const CodBarFEBRABANProcessado r = ProcessaCodBarFEBRABAN(codigo, kEmissao);
    EXPECT_DOUBLE_EQ(r.codigo.Valor, 123.45);
    QString semValor = codigo;
    // Indexes 4 to 14 are the amount, in cents. A letter among them makes Valor 0 rather than a
    // partial number; the general digit isn't recomputed, so falha is not checked here.
    semValor.replace(4, 11, u"0000012A345"_s);
    EXPECT_EQ(ProcessaCodBarFEBRABAN(semValor, kEmissao).codigo.Valor, 0.0);
}

TEST(CodBarFEBRABAN, WrongGeneralDigitIsRefused)
{
    const QString codigo = monta(u'2', u'8', u"00000012345"_s, resto(20, u"20270315"_s), 11);
    for (int d = 0; d <= 9; ++d) {
        QString outro = codigo;
        outro[3] = QChar(u'0' + d);
        // Compares two truths, so the one original digit has to pass and the other nine have to
        // fail.
        EXPECT_EQ(ProcessaCodBarFEBRABAN(outro, kEmissao).falha == FalhaCodBarFEBRABAN::Nenhuma, outro == codigo) << d;
    }
}

// Published bills (the typable line as printed, the bar code its blocks without their digits).
struct Publicado
{
    QString linha;
    // Read from the first line: blocks 83640000001 and 33120138000 put 00000013312 at positions 5
    // to 15, which is 133.12.
    double valor;
};

const Publicado kPublicados[] = {
    {u"836400000011331201380002812884627116080136181551"_s, 133.12},
    {u"846700000017435900240209024050002435842210108119"_s, 143.59},
    {u"836200000005667800481000180975657313001589636081"_s, 66.78},
};

TEST(CodBarFEBRABAN, PublishedBillsDecodeToTheirPrintedLine)
{
    for (const Publicado& p : kPublicados) {
        SCOPED_TRACE(p.linha.toStdString());
        QString codigo;
        // Each printed block is 11 characters of the code plus its own digit; taking 11 of every
        // 12 gives the 44.
        for (int b = 0; b < 4; ++b)
            codigo += p.linha.mid(b * 12, 11);
        const CodBarFEBRABANProcessado r = ProcessaCodBarFEBRABAN(codigo, kEmissao);
        ASSERT_EQ(r.falha, FalhaCodBarFEBRABAN::Nenhuma);
        EXPECT_EQ(r.codigo.codigoBarra, codigo);
        EXPECT_EQ(r.codigo.linhaDigitavelBloco1 + r.codigo.linhaDigitavelBloco2 + r.codigo.linhaDigitavelBloco3
                      + r.codigo.linhaDigitavelBloco4,
                  p.linha);
        EXPECT_DOUBLE_EQ(r.codigo.Valor, p.valor);
        // Positions 20 to 27 hold no calendar date in these codes; the first has 00081288, which
        // would be day 88.
        EXPECT_FALSE(r.codigo.DataVencimento.isValid());
        for (int b = 0; b < 4; ++b)
            EXPECT_TRUE(DigitoBlocoFEBRABANConfere(QStringView(p.linha).mid(b * 12, 12), QStringView(p.linha).left(12)));
    }
}

TEST(CodBarFEBRABAN, BlockDigitsUseBlockOnesValueType)
{
    const QString codigo = monta(u'1', u'8', u"00000012345"_s, resto(20, u"20270315"_s), 11);
    const TCodBarFEBRABAN c = ProcessaCodBarFEBRABAN(codigo, kEmissao).codigo;
    const QString blocos[] = {c.linhaDigitavelBloco1, c.linhaDigitavelBloco2, c.linhaDigitavelBloco3,
                              c.linhaDigitavelBloco4};
    for (const QString& b : blocos) {
        SCOPED_TRACE(b.toStdString());
        ASSERT_EQ(b.size(), 12);
        EXPECT_EQ(b.right(1), QString::number(DigitoModulo(b.left(11), 11)));
        EXPECT_TRUE(DigitoBlocoFEBRABANConfere(b, c.linhaDigitavelBloco1));
        // Read as a value type 6 line, the same block needs its modulo-10 digit.
        const QString bloco1Tipo6 = u"816"_s + c.linhaDigitavelBloco1.mid(3);
        // Just the value type changes, from 8 to 6. The two bases can give the same digit for a
        // block, so the expected answer is worked out instead of being a plain false.
        EXPECT_EQ(DigitoBlocoFEBRABANConfere(b, bloco1Tipo6), DigitoModulo(b.left(11), 10) == b.right(1).toInt());
    }
    // A letter in the digit's place and a block of 11 characters are both refused by returning
    // false.
    EXPECT_FALSE(DigitoBlocoFEBRABANConfere(c.linhaDigitavelBloco2.left(11) + u'X', c.linhaDigitavelBloco1));
    EXPECT_FALSE(DigitoBlocoFEBRABANConfere(c.linhaDigitavelBloco2.left(11), c.linhaDigitavelBloco1));
}

} // namespace
