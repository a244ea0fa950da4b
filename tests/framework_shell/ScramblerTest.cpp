/*
 * Checks Embaralha, which scrambles text into hex digits in mode "E" and reads it back in mode
 * "D". The key has a fixed part, built in or taken from KORVA_CHAVE_EMBARALHA, and a part passed
 * by the caller; both directions need the same two. The output differs from run to run, so most
 * tests go there and back, while a few fixed samples make sure that values stored earlier can
 * still be read.
 */
#include "framework/shell/Scrambler.h"

#include "platform/core/Errors.h"
#include "tests/framework_shell/ScopedEnv.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {
class Scrambler : public ::testing::Test
{
protected:
    // Unset for each test, so a value in the developer's environment cannot replace the built-in
    // key; the old value returns afterwards.
    ScopedEnv builtInKey{"KORVA_CHAVE_EMBARALHA", std::nullopt};
};

// Code 255 is left out: after an output value of 255 the scheme (sums taken modulo 255) cannot tell
// it from code 0, so "ÿ" comes back wrong about once in 256 runs. Stored values keep that scheme.
QString everyLatin1Code()
{
    QString text;
    for (int code = 1; code <= 254; ++code)
        text += QChar(char16_t(code));
    return text;
}
} // namespace

TEST_F(Scrambler, RoundTripsWithTheSameKeyPart)
{
    const QString texts[] = {QStringLiteral("A"),
                             QStringLiteral("CHAVE|123456|HOMOLOGACAO"),
                             QStringLiteral("Ação çé"),
                             everyLatin1Code() + everyLatin1Code()}; // longer than the key: it wraps
    for (const QString& chave : {QString(), QStringLiteral("k"), QStringLiteral("parte da chave")}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(chave.toStdString() + " / " + text.left(20).toStdString());
            const QString scrambled = Embaralha(QStringLiteral("E"), text, chave);
            // Two hex digits for each character plus one leading pair: "A" gives 4 digits, and the
            // 508-character text gives 1018.
            EXPECT_EQ(scrambled.size(), 2 * text.size() + 2);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(scrambled).hasMatch());
            EXPECT_EQ(Embaralha(QStringLiteral("D"), scrambled, chave), text);
        }
    }
}

TEST_F(Scrambler, ScramblesTheSameTextDifferentlyEachTime)
{
    QSet<QString> outputs;
    for (int i = 0; i < 8; ++i)
        outputs.insert(Embaralha(QStringLiteral("E"), QStringLiteral("segredo"), QString()));
    // Asks only for more than one distinct output in eight, since two runs may happen to agree.
    EXPECT_GT(outputs.size(), 1);
}

TEST_F(Scrambler, ReadsBackTextsScrambledWithTheBuiltInKey)
{
    // Stored values depend on the built-in key never changing.
    EXPECT_EQ(Embaralha(QStringLiteral("D"), QStringLiteral("A7983FFD1BAE52A3E63A3F"), QString()),
              QStringLiteral("Boleto|123"));
    // Three pairs for two characters, in line with the leading pair. The next line shows that
    // lower-case hex reads the same.
    EXPECT_EQ(Embaralha(QStringLiteral("D"), QStringLiteral("002A1D"), QStringLiteral("k")), QStringLiteral("AB"));
    EXPECT_EQ(Embaralha(QStringLiteral("D"), QStringLiteral("002a1d"), QStringLiteral("k")), QStringLiteral("AB"));
    EXPECT_EQ(EmbaralhaChaveFixa().size(), 47);
}

TEST_F(Scrambler, RaisesOnTextThatIsNotHexPairs)
{
    // In turn: no hex digits at all, a bad digit in the last pair, a blank inside a pair, an odd
    // length and a sign.
    for (const char* text : {"ZZ", "0030G5", "0 3A", "003", "-1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Embaralha(QStringLiteral("D"), QString::fromLatin1(text), QString()), KorvaError);
    }
    // Empty input is not an error; it gives empty text.
    EXPECT_EQ(Embaralha(QStringLiteral("D"), QString(), QString()), QString());
}

TEST_F(Scrambler, OtherModesGiveAnEmptyText)
{
    // Mode letters are case-sensitive, and an unknown mode returns empty text without raising.
    for (const char* modo : {"e", "d", "X", ""}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(Embaralha(QString::fromLatin1(modo), QStringLiteral("texto"), QString()), QString());
    }
}

TEST_F(Scrambler, UsesAConfiguredFixedKeyOfFortySevenCharacters)
{
    // Exactly 47 characters, the length of the built-in key checked above.
    const QByteArray other(47, 'x');
    {
        const ScopedEnv configured("KORVA_CHAVE_EMBARALHA", other);
        const QString scrambled = Embaralha(QStringLiteral("E"), QStringLiteral("Boleto|123"), QString());
        EXPECT_EQ(Embaralha(QStringLiteral("D"), scrambled, QString()), QStringLiteral("Boleto|123"));
        // The sample made with the built-in key no longer reads back, which shows that the
        // configured key is really in use.
        EXPECT_NE(Embaralha(QStringLiteral("D"), QStringLiteral("A7983FFD1BAE52A3E63A3F"), QString()),
                  QStringLiteral("Boleto|123"));
    }
    const ScopedEnv tooShort("KORVA_CHAVE_EMBARALHA", QByteArray("curta"));
    // A key of the wrong length raises; falling back to the built-in key would write values under
    // a key nobody chose.
    EXPECT_THROW(Embaralha(QStringLiteral("E"), QStringLiteral("x"), QString()), KorvaError);
}
