/*
 * Builds an 18-character control number from three decimal texts, using whole-number arithmetic
 * throughout. Each text passes through parse, the first two are added, the sum is multiplied by
 * the third, and digits turns the product back into text for the final cut. A text that is no
 * number, or an operation type beyond one digit, raises KorvaError before the multiplication.
 */
#include "remittance/NumeroControleUnibanco.h"

#include "platform/core/Errors.h"

#include <string>

namespace {

__extension__ typedef __int128 Int;

// Up to 36 digits: far beyond any operand the records hold, and within the 128-bit range.
constexpr int kMaxDigits = 36;

Int parse(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    // An empty text or a lone sign ends here. Leading zeros count towards the 36 digits.
    if (i == t.size() || t.size() - i > kMaxDigits)
        throw KorvaError(QStringLiteral("Número de controle: '%1' não é um número válido.").arg(text));
    Int v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            throw KorvaError(QStringLiteral("Número de controle: '%1' não é um número válido.").arg(text));
        v = v * 10 + (c - u'0');
    }
    return negative ? -v : v;
}

QString digits(Int v)
{
    const bool negative = v < 0;
    if (negative)
        v = -v;
    std::string s;
    // The loop runs at least once, so zero yields "0" and then eighteen zeros. The sign is added
    // after the fill and takes a place of its own.
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    if (s.size() < 18)
        s.insert(0, 18 - s.size(), '0');
    return (negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString NumeroControleUnibanco(const QString& dadosFavorecido, const QString& valor, const QString& tipoOperacao)
{
    const Int soma = parse(dadosFavorecido) + parse(valor);
    const Int tipo = parse(tipoOperacao);
    // |soma| < 10^37 and the operation type is one digit in the records; refuse what would overflow.
    if (tipo > 9 || tipo < -9)
        throw KorvaError(QStringLiteral("Número de controle: tipo de operação '%1' inválido.").arg(tipoOperacao));
    const QString r = digits(soma * tipo);
    // A 19-digit result starts at 0 and loses its last digit; a 20-digit one starts at 1 and loses
    // its first and last.
    const qsizetype inicio = r.size() > 19 ? r.size() - 19 : 0;
    QString campo = r.mid(inicio, 18);
    if (campo.size() < 18)
        campo.prepend(QString(18 - campo.size(), QLatin1Char('0')));
    return campo;
}
