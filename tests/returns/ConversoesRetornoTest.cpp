// Numbers as the readers take them from a record's field.
#include "returns/ConversoesRetorno.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ConversoesRetorno, NumbersWholeDecimalSignedOrRefused)
{
    const struct
    {
        const char* texto;
        std::optional<double> esperado;
    } casos[] = {
        {"000000000123456", 123456.0},
        {"123456789012345", 123456789012345.0},   // 15 digits
        {"1234567890123456", 1234567890123456.0}, // past the whole-number path
        {"-5", -5.0},
        {"+7", 7.0},
        {"1,5", 1.5},
        {",25", 0.25},
        {"-0,5", -0.5},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ConversoesRetorno::numero(QString::fromLatin1(c.texto)), c.esperado);
    }
    EXPECT_TRUE(std::signbit(*ConversoesRetorno::numero(QStringLiteral("-0"))));
}

TEST(ConversoesRetorno, FieldBytesReadAsTheirTextReads)
{
    // The readers parse numeric and date columns straight from the record's bytes; whatever the
    // field holds, the result must be the text reading's.
    const char* const numeros[] = {"0", "000000000123456", "123456789012345", "1234567890123456", "99999999999999999999",
                                   "", "12a", "-15", "+7", "1,5", ",25", "12,", " 12", "1.5", "\xb9"};
    for (const char* n : numeros) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ConversoesRetorno::numero(QByteArrayView(n)), ConversoesRetorno::numero(QString::fromLatin1(n)));
    }
    const char* const datas[] = {"10032025", "31022025", "00000000", "1003202", "100320255", "1O032025", "", "29022024",
                                 "01-12025"};
    for (const char* d : datas) {
        SCOPED_TRACE(d);
        EXPECT_EQ(ConversoesRetorno::dataDDMMAAAA(QByteArrayView(d)), ConversoesRetorno::dataDDMMAAAA(QString::fromLatin1(d)));
    }
}

TEST(ConversoesRetorno, EveryLengthAndEveryMisplacedByteOfADigitRun)
{
    // Runs of digits are read several bytes at a time: each length, and a foreign byte in each place
    // of each length, must read as the text reading does.
    const char foreign[] = {' ', '/', ':', ',', '-', 'a', '\x80', '\xb9', '\0'};
    for (int n = 1; n <= 17; ++n) {
        QByteArray run;
        for (int i = 0; i < n; ++i)
            run.append(char('0' + (i * 7 + 3) % 10));
        SCOPED_TRACE(run.constData());
        EXPECT_EQ(ConversoesRetorno::numero(QByteArrayView(run)), ConversoesRetorno::numero(QString::fromLatin1(run)));
        EXPECT_EQ(ConversoesRetorno::numero(QByteArrayView(QByteArray(n, '9'))), std::pow(10.0, n) - 1);
        for (int i = 0; i < n; ++i)
            for (const char c : foreign) {
                QByteArray torto = run;
                torto[i] = c;
                SCOPED_TRACE(i);
                EXPECT_EQ(ConversoesRetorno::numero(QByteArrayView(torto)), ConversoesRetorno::numero(QString::fromLatin1(torto)));
            }
    }
}

TEST(ConversoesRetorno, DatesFromBytesAreTheCalendarsForEveryDayMonthAndYear)
{
    // Every day 00-32 of every month 00-13 of every year 0000-9999: the dates read from bytes are
    // QDate's, valid or not.
    char t[8];
    int diferentes = 0;
    for (int ano = 0; ano <= 9999; ++ano)
        for (int mes = 0; mes <= 13; ++mes)
            for (int dia = 0; dia <= 32; ++dia) {
                t[0] = char('0' + dia / 10), t[1] = char('0' + dia % 10);
                t[2] = char('0' + mes / 10), t[3] = char('0' + mes % 10);
                t[4] = char('0' + ano / 1000), t[5] = char('0' + ano / 100 % 10);
                t[6] = char('0' + ano / 10 % 10), t[7] = char('0' + ano % 10);
                const QDate lida = ConversoesRetorno::dataDDMMAAAA(QByteArrayView(t, 8));
                const QDate esperada(ano, mes, dia);
                if (lida != esperada && ++diferentes <= 5)
                    ADD_FAILURE() << QByteArray(t, 8).constData() << ": " << qPrintable(lida.toString(Qt::ISODate))
                                  << " where QDate gives " << qPrintable(esperada.toString(Qt::ISODate));
            }
    EXPECT_EQ(diferentes, 0);
}
