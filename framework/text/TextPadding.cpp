/*
 * Pads, trims and cuts texts for fixed-width fields. The Alinha functions, Centraliza and
 * ZerosEsquerda place the trimmed text but count the filler from the untrimmed length, whereas
 * CompletaZeros and CompletaEspacos keep the text as it is and reach the full width. The trimming
 * helpers work on views, and a new string is made only for the result.
 */
#include "framework/text/TextPadding.h"

#include <algorithm>

namespace {

constexpr QChar kBlank = u' ';

// The view points into the caller's text and is valid only as long as that text lives.
QStringView trimLeft(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == kBlank)
        ++i;
    return s.mid(i);
}

QStringView trimRight(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == kBlank)
        --n;
    return s.left(n);
}

QStringView trimBoth(QStringView s)
{
    return trimRight(trimLeft(s));
}

// Filler is counted against the untrimmed text; the trimmed text is what gets placed.
QString fillLeft(const QString& texto, qsizetype filler, QChar with)
{
    // For " 7 " and a width of 5 the filler is 2, so the result is two blanks and "7", three
    // characters in all.
    const QStringView body = trimBoth(texto);
    QString out;
    out.reserve(qMax<qsizetype>(filler, 0) + body.size());
    // A negative size tells QString::fill to keep the current size, so only a positive filler may
    // reach it.
    if (filler > 0)
        out.fill(with, filler);
    out.append(body);
    return out;
}

} // namespace

QString AlinhaDireita(const QString& texto, int largura)
{
    return fillLeft(texto, largura - texto.size(), kBlank);
}

QString AlinhaDireitaCorta(const QString& texto, int largura)
{
    const QStringView body = trimBoth(texto);
    // The trimmed length decides whether to cut, so outer blanks alone never cost a character.
    // qMax turns a negative width into an empty result, as left needs a count of 0 or more.
    if (body.size() > largura)
        return body.left(qMax(largura, 0)).toString();
    // Passes the untrimmed text on, because the filler is counted from its length.
    return AlinhaDireita(texto, largura);
}

QString AlinhaEsquerda(const QString& texto, int largura)
{
    QString out = trimBoth(texto).toString();
    const qsizetype filler = largura - texto.size();
    if (filler > 0)
        out.append(QString(filler, kBlank));
    return out;
}

QString AlinhaEsquerdaCorta(const QString& texto, int largura)
{
    const QStringView body = trimBoth(texto);
    if (body.size() > largura)
        return body.left(qMax(largura, 0)).toString();
    return AlinhaEsquerda(texto, largura);
}

QString Centraliza(const QString& texto, int largura)
{
    // "abc" in a width of 8 leaves 5, and 5 / 2 puts 2 blanks in front.
    return fillLeft(texto, (largura - texto.size()) / 2, kBlank);
}

QString ZerosEsquerda(const QString& texto, int largura)
{
    return fillLeft(texto, largura - texto.size(), u'0');
}

QString TrimTotal(const QString& texto)
{
    return trimBoth(texto).toString();
}

QString TrimEsquerda(const QString& texto)
{
    return trimLeft(texto).toString();
}

QString TrimDireita(const QString& texto)
{
    return trimRight(texto).toString();
}

QString ReplicaCaracter(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade)
{
    return ReplicaCaracter(kBlank, quantidade);
}

QString CompletaZeros(const QString& texto, int largura)
{
    const qsizetype filler = largura - texto.size();
    if (filler <= 0)
        return texto;
    // One allocation: record fields are padded by the hundred thousand.
    QString out(largura, Qt::Uninitialized);
    // The string starts uninitialized, so the zeros and the copied text must together cover all of
    // largura: "42" with width 5 gets 3 zeros, then 2 characters.
    std::fill_n(out.data(), filler, QChar(u'0'));
    std::copy(texto.cbegin(), texto.cend(), out.data() + filler);
    return out;
}

QString CompletaEspacos(const QString& texto, int largura)
{
    const qsizetype filler = largura - texto.size();
    if (filler <= 0)
        return texto;
    QString out(largura, Qt::Uninitialized);
    // The same split the other way round: the text first, then blanks in the places that remain.
    std::copy(texto.cbegin(), texto.cend(), out.data());
    std::fill_n(out.data() + texto.size(), filler, QChar(kBlank));
    return out;
}

QString TrocaCaracter(const QString& texto, QChar de, QChar para)
{
    QString out = texto;
    out.replace(de, para);
    return out;
}

QString ApagaTrecho(const QString& texto, int posicao, int quantidade)
{
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString out = texto;
    // Turns the 1-based position into an index. A count past the end removes just what is there:
    // "abcdef" from 5 for 10 leaves "abcd".
    out.remove(posicao - 1, quantidade);
    return out;
}
