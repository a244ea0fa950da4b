#include "returns/ConversoesRetorno.h"

#include "platform/core/Clock.h"

#include <charconv>
#include <cmath>

namespace ConversoesRetorno {

namespace {
bool digitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

std::optional<double> numero(const QString& texto)
{
    QString t = texto;
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype virgula = t.indexOf(u',');
    const QString inteiro = virgula < 0 ? t : t.left(virgula);
    const QString fracao = virgula < 0 ? QString() : t.mid(virgula + 1);
    if (!(digitos(inteiro) || (inteiro.isEmpty() && digitos(fracao))) || (virgula >= 0 && !digitos(fracao)))
        return std::nullopt;
    if (virgula < 0 && inteiro.size() <= 15) {
        // Whole numbers of up to 15 digits (item numbers, amounts in cents) are exact as doubles.
        qint64 n = 0;
        for (const QChar c : inteiro)
            n = n * 10 + (c.unicode() - u'0');
        return negativo ? -static_cast<double>(n) : static_cast<double>(n);
    }
    bool ok = false;
    const QString decimal = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + u'.'
                          + (fracao.isEmpty() ? QStringLiteral("0") : fracao);
    const double v = decimal.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negativo ? -v : v;
}

namespace {
/// A run of 1 to 15 ASCII digits as its exact value.
std::optional<qint64> inteiroCurto(QByteArrayView t)
{
    if (t.isEmpty() || t.size() > 15)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

std::optional<double> numero(QByteArrayView texto)
{
    if (const auto n = inteiroCurto(texto))
        return static_cast<double>(*n);
    return numero(QString::fromLatin1(texto));
}

QDate dataDDMMAAAA(QByteArrayView t)
{
    if (t.size() != 8)
        return {};
    const auto dia = inteiroCurto(t.sliced(0, 2));
    const auto mes = inteiroCurto(t.sliced(2, 2));
    const auto ano = inteiroCurto(t.sliced(4, 4));
    if (!dia || !mes || !ano)
        return {};
    return QDate(int(*ano), int(*mes), int(*dia));
}

double valorSomenteNumeros(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d.isEmpty() ? 0.0 : d.toDouble();
}

QDate data(const QString& dia, const QString& mes, const QString& ano)
{
    if (!digitos(dia) || !digitos(mes) || !digitos(ano))
        return {};
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}

QDate dataDDMMAAAA(const QString& t)
{
    return t.size() == 8 ? data(t.mid(0, 2), t.mid(2, 2), t.mid(4, 4)) : QDate();
}

QDate dataAAAAMMDD(const QString& t)
{
    return t.size() == 8 ? data(t.mid(6, 2), t.mid(4, 2), t.mid(0, 4)) : QDate();
}

int anoCompleto(int doisDigitos)
{
    const int atual = localClock().now().date().year();
    int ano = atual - atual % 100 + doisDigitos;
    if (ano > atual + 50)
        ano -= 100;
    else if (ano <= atual - 50)
        ano += 100;
    return ano;
}

QDate dataDDMMAA(const QString& t)
{
    if (t.size() != 6 || !digitos(t))
        return {};
    return QDate(anoCompleto(t.mid(4, 2).toInt()), t.mid(2, 2).toInt(), t.mid(0, 2).toInt());
}

QDate dataAAMMDD(const QString& t)
{
    if (t.size() != 6 || !digitos(t))
        return {};
    return QDate(anoCompleto(t.mid(0, 2).toInt()), t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
}

QByteArrayView digitosInteiro(double valor, char (&buffer)[32])
{
    if (!(std::floor(valor) == valor && std::fabs(valor) < 1e18))
        return {};
    const auto fim = std::to_chars(buffer, buffer + sizeof buffer, static_cast<qint64>(valor)).ptr;
    return QByteArrayView(buffer, fim - buffer);
}

QString textoNumero(double valor)
{
    if (std::floor(valor) == valor && std::fabs(valor) < 1e18)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'g', 17);
}

} // namespace ConversoesRetorno
