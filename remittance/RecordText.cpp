#include "remittance/RecordText.h"

#include "platform/core/Errors.h"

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

QString CentavosFormatados(double valor, int largura)
{
    if (!std::isfinite(valor))
        throw KorvaError(QStringLiteral("Valor inválido para o arquivo de remessa."));
    const long long centavos = std::llround(valor * 100.0);
    QString digitos = QString::number(centavos < 0 ? -centavos : centavos);
    if (digitos.size() < largura)
        digitos.prepend(QString(largura - digitos.size(), QLatin1Char('0')));
    return centavos < 0 ? QLatin1Char('-') + digitos : digitos;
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
    for (const QChar c : registro) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0);
        *out++ = control || u > 0xFF ? ' ' : static_cast<char>(u);
    }
    *out++ = '\r';
    *out = '\n';
}
