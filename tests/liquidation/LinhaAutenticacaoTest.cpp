// The authentication line byte for byte, its value format and the rule that turns printing on.
#include "liquidation/LinhaAutenticacao.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The tests build the printed line from one sample record and compare it with literal bytes, so a
// change in any width, filler or control byte shows up. Cases that need other values copy the
// sample and alter the copy. The user has twelve characters, two more than the line has room for.
LinhaAutenticacao::Campos exemplo()
{
    return {.codigoEmpresa = 1, .transacao = 1234, .sequencia = 5, .data = QDate(2025, 3, 10),
            .usuario = u"FINANCEIRO01"_s, .cliente = 42, .titulo = 98765, .valor = 150.50};
}

TEST(LinhaAutenticacao, GoldenBytesAndTheReprintedRowKeepTheSequence)
{
    // The literals are split after the control bytes because a hex escape would take the digits
    // that follow it as its own.
    const QByteArray esperado = "\x1b\x0f" "01" "0001234" "005|" "10032025" "FINANCEIRO" "000042|" "0098765"
                                "       $150,50" "+" "\x1bP";
    const QString linha = LinhaAutenticacao::Linha(exemplo(), u'+');
    EXPECT_EQ(linha.toLatin1(), esperado);
    EXPECT_EQ(linha.size(), 64);

    QByteArray reimpresso = esperado;
    // The sign stands at index 61, after 2 control bytes and 59 characters of data, with the 2
    // closing bytes behind it.
    reimpresso[61] = '*';
    EXPECT_EQ(LinhaAutenticacao::Linha(exemplo(), u'*').toLatin1(), reimpresso);
}

TEST(LinhaAutenticacao, WideNumbersGrowShortUserIsPaddedAndNegativeValueCarriesItsSign)
{
    // Widths are minimums for numbers: sequence 1000 takes four digits instead of losing one. The
    // value has 12 characters and gets two spaces to fill its 14.
    auto c = exemplo();
    c.codigoEmpresa = 123;
    c.transacao = 12345678;
    c.sequencia = 1000;
    c.usuario = u"ana"_s;
    c.cliente = 1234567;
    c.valor = -1234567.891;
    EXPECT_EQ(LinhaAutenticacao::Linha(c, u'-').toLatin1(),
              QByteArray("\x1b\x0f" "123" "12345678" "1000|" "10032025" "ana       " "1234567|" "0098765"
                         "  -$1234567,89" "-" "\x1bP"));
}

TEST(LinhaAutenticacao, ValueFollowsTheDecimalSeparatorAndRoundsToCents)
{
    // 2.675 is held in binary slightly below its written value, so rounding that raw value would
    // give 2,67 where 2,68 is expected.
    const struct
    {
        double valor;
        QChar separador;
        const char* texto;
    } casos[] = {
        {0, u',', "$0,00"},        {0.5, u',', "$0,50"},       {1234567.8, u',', "$1234567,80"},
        {-0.01, u',', "-$0,01"},   {2.675, u',', "$2,68"},     {150.5, u'.', "$150.50"},
    };
    for (const auto& c : casos) {
        FormatSettings::setDecimalSeparator(c.separador);
        EXPECT_EQ(LinhaAutenticacao::FormataValor(c.valor), QString::fromLatin1(c.texto)) << c.valor;
    }
    // The separator is global to the process, and the tests of whole lines expect a comma.
    FormatSettings::setDecimalSeparator(u',');
}

TEST(LinhaAutenticacao, PrintingRule)
{
    // When configured, printing is off only for ESCO with a printer name other than exactly
    // "bematech"; case and extra characters count.
    const struct
    {
        bool configurado;
        const char* ramo;
        const char* impressora;
        bool ligada;
    } casos[] = {
        {false, "", "bematech", false},      {true, "", "", true},
        {true, "FRIG", "Epson", true},       {true, "ESCO", "bematech", true},
        {true, "ESCO", "Bematech", false},   {true, "ESCO", "", false},
        {true, "ESCO", "bematech4", false},  {false, "ESCO", "bematech", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinhaAutenticacao::ImpressaoLigada(c.configurado, QString::fromLatin1(c.ramo),
                                                     QString::fromLatin1(c.impressora)),
                  c.ligada)
            << c.ramo << " " << c.impressora;
}

} // namespace
