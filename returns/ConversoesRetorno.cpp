#include "returns/ConversoesRetorno.h"

#include "platform/core/Clock.h"
#include "platform/core/Digitos.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace ConversoesRetorno {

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
    if (!(SoDigitos(inteiro) || (inteiro.isEmpty() && SoDigitos(fracao))) || (virgula >= 0 && !SoDigitos(fracao)))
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
/// Eight ASCII digits loaded as one word (the first digit in the lowest byte) as their value; -1
/// when any byte is not a digit.
qint64 oitoDigitos(quint64 w)
{
    // A byte is a digit when its high nibble is 3 and adding 6 does not carry it past 9.
    if ((w & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull
        || ((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull)
        return -1;
    w &= 0x0F0F0F0F0F0F0F0Full;
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFull;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFull;
    w = (w * 10000 + (w >> 32)) & 0xFFFFFFFFull;
    return static_cast<qint64>(w);
}

quint64 palavra(const char* p)
{
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

/// A run of 1 to 15 ASCII digits as its exact value. Amounts and item numbers are long runs of
/// digits: eight are read at a time, the two words overlapping when the run is shorter than 16.
std::optional<qint64> inteiroCurto(QByteArrayView t)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 15)
        return std::nullopt;
    const char* p = t.data();
    if (n >= 8) {
        const qint64 alto = oitoDigitos(palavra(p));
        const qint64 baixo = oitoDigitos(palavra(p + n - 8));
        if (alto < 0 || baixo < 0)
            return std::nullopt;
        const qint64 escala = kPotencias[n - 8];
        return alto * escala + baixo % escala;
    }
    qint64 v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]) - unsigned('0');
        if (d > 9)
            return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

/// Two ASCII digits as their value; -1 when either is not a digit.
int doisDigitos(const char* p)
{
    const unsigned a = static_cast<unsigned char>(p[0]) - unsigned('0');
    const unsigned b = static_cast<unsigned char>(p[1]) - unsigned('0');
    return a > 9 || b > 9 ? -1 : int(a * 10 + b);
}

/// The Gregorian date as QDate(ano, mes, dia) makes it, for years 1 to 9999, without the calendar
/// lookups: a return holds two dates per record.
QDate dataGregoriana(int ano, int mes, int dia)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1)
        return {};
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    if (dia > kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0))
        return {};
    // Julian day number of a Gregorian date (years counted from March, so February ends the year).
    const qint64 a = (14 - mes) / 12;
    const qint64 y = ano + 4800 - a;
    const qint64 m = mes + 12 * a - 3;
    return QDate::fromJulianDay(dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}
} // namespace

std::optional<qint64> inteiro(QByteArrayView texto)
{
    return inteiroCurto(texto);
}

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
    const char* p = t.data();
    const int dia = doisDigitos(p);
    const int mes = doisDigitos(p + 2);
    const int seculo = doisDigitos(p + 4);
    const int ano = doisDigitos(p + 6);
    if (dia < 0 || mes < 0 || seculo < 0 || ano < 0)
        return {};
    return dataGregoriana(seculo * 100 + ano, mes, dia);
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
    if (!SoDigitos(dia) || !SoDigitos(mes) || !SoDigitos(ano))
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
    if (t.size() != 6 || !SoDigitos(t))
        return {};
    return QDate(anoCompleto(t.mid(4, 2).toInt()), t.mid(2, 2).toInt(), t.mid(0, 2).toInt());
}

QDate dataAAMMDD(const QString& t)
{
    if (t.size() != 6 || !SoDigitos(t))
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
