// A reversible text scrambler for values kept in the database (obfuscation, not encryption).
#include "framework/shell/Scrambler.h"

#include "platform/core/Errors.h"

#include <QRandomGenerator>

#include <string_view>

namespace {
// A configured key must have this length too, as EmbaralhaChaveFixa checks.
constexpr int kFixedKeyLength = 47;
// Texts already stored were scrambled with this key: changing it makes them unreadable.
constexpr std::string_view kBuiltInKey = "q7Vx!Lm2#Rt9$Wz4%Hc8&Nb3*Pj6(Kd1)Gs5+Fy0=Ua2?Ek";
static_assert(kBuiltInKey.size() == kFixedKeyLength);

constexpr const char* kKeyVariable = "KORVA_CHAVE_EMBARALHA";

// The key runs 1, 2, ... up to its length and back to 1; the first character used is
// the first of the key.
class KeyCursor
{
public:
    // Only a reference is kept, so the key must outlive the cursor.
    explicit KeyCursor(const QString& key) : m_key(key) {}
    int next()
    {
        // Positions count from 1, and 0 means not started. After the last character of a
        // 47-character key, 47 % 47 + 1 gives 1 again. An empty key would divide by zero; the
        // fixed part that Embaralha appends rules it out.
        m_position = m_position % m_key.size() + 1;
        return m_key.at(m_position - 1).unicode();
    }

private:
    const QString& m_key;
    qsizetype m_position = 0;
};

QString hex(int value)
{
    // Zero-filled because unscramble reads fixed pairs: 10 must come out as "0A".
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

int hexPair(const QString& text, qsizetype at)
{
    const QString pair = text.mid(at, 2);
    int value = 0;
    for (const QChar c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0)
            throw KorvaError(QStringLiteral("'%1' não é um valor inteiro válido").arg(pair));
        value = value * 16 + digit;
    }
    return value;
}

QString scramble(const QString& text, const QString& key)
{
    // The random start is written as the first pair, since unscramble needs it to recover the
    // first character.
    int seed = QRandomGenerator::global()->bounded(256);
    QString out = hex(seed);
    out.reserve(2 + text.size() * 2);
    KeyCursor cursor(key);
    for (const QChar c : text) {
        // Each result seeds the next step, so a character's pair depends on what came before it.
        // With seed 16, 'A' (65) and key character 'q' (113), 81 ^ 113 gives 32, written "20".
        seed = ((seed + c.unicode()) % 255) ^ cursor.next();
        out += hex(seed);
    }
    return out;
}

QString unscramble(const QString& text, const QString& key)
{
    if (text.isEmpty())
        return {};
    // With odd lengths refused here, hexPair gets two characters on every call below.
    if (text.size() % 2 != 0)
        throw KorvaError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text.right(1)));
    int previous = hexPair(text, 0);
    QString out;
    out.reserve(text.size() / 2);
    KeyCursor cursor(key);
    for (qsizetype at = 2; at < text.size(); at += 2) {
        const int value = hexPair(text, at);
        const int mixed = value ^ cursor.next();
        // Undoes the sum modulo 255: 81 after 16 gives 65, while 45 after 200 has wrapped and
        // gives 45 - 200 + 255 = 100.
        const int code = previous < mixed ? mixed - previous : mixed - previous + 255;
        out += QChar(char16_t(code));
        previous = value;
    }
    return out;
}
} // namespace

QString EmbaralhaChaveFixa()
{
    // A variable set to an empty text counts as set, so it fails the length check instead of
    // selecting the built-in key.
    if (!qEnvironmentVariableIsSet(kKeyVariable))
        return QString::fromLatin1(kBuiltInKey.data(), kBuiltInKey.size());
    const QString configured = qEnvironmentVariable(kKeyVariable);
    if (configured.size() != kFixedKeyLength) {
        throw KorvaError(QStringLiteral("A chave de embaralhamento configurada em %1 deve ter %2 caracteres.")
                             .arg(QLatin1String(kKeyVariable))
                             .arg(kFixedKeyLength));
    }
    return configured;
}

QString Embaralha(const QString& modo, const QString& texto, const QString& chave)
{
    // Both modes must join the key in the same order, chave first, or "D" could not undo "E".
    if (modo == QLatin1String("E"))
        return scramble(texto, chave + EmbaralhaChaveFixa());
    if (modo == QLatin1String("D"))
        return unscramble(texto, chave + EmbaralhaChaveFixa());
    return {};
}
