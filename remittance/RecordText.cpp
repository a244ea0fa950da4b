/*
 * Turns field values and whole records into the text and bytes a remittance file is made of:
 * capitals, zero-padded cents, whole numbers, Latin-1 lines. The functions share no state. A NaN
 * or infinite amount raises KorvaError instead of reaching a record. LinhaLatin1 comes last, once
 * a record is complete, since it adds the line end.
 */
#include "remittance/RecordText.h"

#include "framework/text/TextFilters.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>

QString MaiusculasAscii(QString texto)
{
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u - 32);
    }
    return texto;
}

QString MaiusculasSemAcentos(const QString& texto)
{
    QString out = RemoveAcentos(texto);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (u == u'ü' || u == u'Ü')
            c = QLatin1Char('U');
        else if (u == u'ð')
            c = QLatin1Char('D');
    }
    return out;
}

QString CentavosFormatados(double valor, int largura)
{
    if (!std::isfinite(valor))
        throw KorvaError(QStringLiteral("Valor inválido para o arquivo de remessa."));
    // 12.34 becomes 1234, and with largura 6 the result is "001234"; -0.5 with largura 4 gives
    // "-0050", the sign coming on top of the width.
    const long long centavos = std::llround(valor * 100.0);
    // The digits written from the right into one text, zeros before them up to the width.
    unsigned long long resto = centavos < 0 ? 0ull - static_cast<unsigned long long>(centavos)
                                            : static_cast<unsigned long long>(centavos);
    // A 64-bit value has at most 20 decimal digits, so 24 places are enough.
    char16_t digitos[24];
    int n = 0;
    // Runs at least once, so that zero still yields one digit.
    do {
        digitos[n++] = static_cast<char16_t>(u'0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    const int largo = std::max(n, largura);
    QString out((centavos < 0 ? 1 : 0) + largo, Qt::Uninitialized);
    QChar* o = out.data();
    if (centavos < 0)
        *o++ = QLatin1Char('-');
    for (int k = n; k < largo; ++k)
        *o++ = QLatin1Char('0');
    while (n > 0)
        *o++ = QChar(digitos[--n]);
    return out;
}

QString NumeroInteiro(double valor)
{
    if (!std::isfinite(valor))
        throw KorvaError(QStringLiteral("Valor inválido para o arquivo de remessa."));
    return QString::number(std::llround(valor));
}

QByteArray LinhaLatin1(const QString& registro)
{
    QByteArray bytes;
    LinhaLatin1(registro, bytes);
    return bytes;
}

void LinhaLatin1(QStringView registro, QByteArray& bytes)
{
    bytes.resize(registro.size() + 2);
    char* out = bytes.data();
    // One byte for each UTF-16 unit keeps fixed positions in place; a character stored as a
    // surrogate pair becomes two blanks.
    for (const QChar c : registro) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0);
        *out++ = control || u > 0xFF ? ' ' : static_cast<char>(u);
    }
    *out++ = '\r';
    *out = '\n';
}
