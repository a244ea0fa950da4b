#include "boleto/kqCobranca.h"

#include "platform/core/EditMask.h"
#include "boleto/FieldBuffer.h"
#include "framework/text/ConversionError.h"

namespace {

const QDate kDataBaseFator(1997, 10, 7);
const QDate kDataZero(1899, 12, 30);

int digitAt(QStringView digitos, qsizetype i)
{
    return kq::valorDigito(digitos[i]);
}

int sumMod11(QStringView digitos, int pesoMaximo)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        sum += digitAt(digitos, i) * weight;
        weight = weight >= pesoMaximo ? 2 : weight + 1;
    }
    return sum;
}

QString digitText(int d)
{
    return QString::number(d);
}

} // namespace

namespace kq {

int valorDigito(QChar c)
{
    if (c < u'0' || c > u'9')
        throw ConversionError(QString(c));
    return c.unicode() - u'0';
}

int fatorVencimento(const QDateTime& data)
{
    const QDateTime d = data.isValid() ? data : QDateTime(kDataZero, QTime(0, 0));
    // The difference of two day numbers with its fraction cut off, toward zero.
    qint64 n = kDataBaseFator.daysTo(d.date());
    if (n < 0 && d.time() > QTime(0, 0))
        ++n;
    if (n <= 9999)
        return int(n);
    return int((n - 10000) % 9000) + 1000;
}

int mod10(QStringView digitos)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitAt(digitos, i) * weight;
        sum += p / 10 + p % 10;
        weight = 3 - weight;
    }
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

int restoMod11(QStringView digitos, int pesoMaximo)
{
    return sumMod11(digitos, pesoMaximo) % 11;
}

int mod11(QStringView digitos, int pesoMaximo)
{
    const int r = restoMod11(digitos, pesoMaximo);
    return r > 1 ? 11 - r : 0;
}

int mod11ZeroUm(QStringView digitos, int pesoMaximo)
{
    const int r = restoMod11(digitos, pesoMaximo);
    return r == 0 ? 1 : r == 1 ? 0 : 11 - r;
}

int pesos1973(QStringView digitos)
{
    static constexpr std::u16string_view kPesos = u"019731973197319731973";
    int sum = 0;
    for (qsizetype i = 0; i < digitos.size() && i < qsizetype(kPesos.size()); ++i)
        sum += digitAt(digitos, i) * (kPesos[std::size_t(i)] - u'0');
    return sum % 10;
}

} // namespace kq

QString FatorDeVencimento(const QDateTime& data)
{
    return QString::number(kq::fatorVencimento(data));
}

QString DigitoMod10Cobranca(QStringView digitos)
{
    return digitText(kq::mod10(digitos));
}

QString DigitoMod11Cobranca(QStringView digitos, int pesoMaximo, bool resto)
{
    return digitText(resto ? kq::restoMod11(digitos, pesoMaximo) : kq::mod11(digitos, pesoMaximo));
}

QString DigitoMod11Pesos2a9(QStringView digitos)
{
    return digitText(kq::mod11(digitos, 9));
}

QString DigitoMod11ZeroUm(QStringView digitos, int pesoMaximo, bool resto)
{
    return digitText(resto ? kq::restoMod11(digitos, pesoMaximo) : kq::mod11ZeroUm(digitos, pesoMaximo));
}

QString DigitoPesos1973(QStringView digitos)
{
    return digitText(kq::pesos1973(digitos));
}

QString FormataCampoFixo(QStringView texto, int largura, bool alinhaEsquerda, QChar preenchimento)
{
    FieldBuffer b;
    if (alinhaEsquerda)
        b.fixoEsquerda(texto, largura, preenchimento);
    else
        b.fixo(texto, largura, preenchimento);
    return b.toString();
}

QString AplicaMascara(QStringView mascara, QStringView texto)
{
    return FormatMaskText(mascara, texto);
}

QString SemZerosAEsquerda(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i).toString();
    }
    return QString();
}
