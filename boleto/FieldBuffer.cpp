/*
 * Appends numbers and fixed-width text fields to the buffer's characters. Both field methods share
 * one helper that trims, cuts or pads the text and maps it to plain capitals, digits and signs;
 * number() hands its digits to zeroPadded(). Each method returns the buffer itself, so calls can
 * be chained.
 */
#include "boleto/FieldBuffer.h"

#include <QChar>

namespace {

constexpr char16_t kBlank = u' ';

// The signs a fixed-width field keeps as they are; everything else that is not a blank, a digit
// or an ASCII letter is folded or blanked.
constexpr std::u16string_view kSinais = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// One character of an upper-cased text as the field writes it.
char16_t campoChar(char16_t c)
{
    if (c < 0x80) {
        if (c >= u'a' && c <= u'z')
            return char16_t(c - 32);
        if (c == kBlank || isAsciiAlnum(c) || kSinais.find(c) != std::u16string_view::npos)
            return c;
        return kBlank;
    }
    // Accented capitals fold to their base letter by code range. Those outside the ranges, such as
    // Å (0xC5) or Ø (0xD8), become a blank: one character in is one character out, which keeps the
    // field's width.
    if (c >= 0xC0 && c <= 0xC4)
        return u'A';
    if (c == 0xC7)
        return u'C';
    if (c >= 0xC8 && c <= 0xCB)
        return u'E';
    if (c >= 0xCC && c <= 0xCF)
        return u'I';
    if (c == 0xD1)
        return u'N';
    if (c >= 0xD2 && c <= 0xD6)
        return u'O';
    if (c >= 0xD9 && c <= 0xDC)
        return u'U';
    return kBlank;
}

char16_t campoFill(QChar fill)
{
    const char16_t c = fill.unicode();
    if (!isAsciiAlnum(c))
        return kBlank;
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == kBlank)
        ++b;
    while (e > b && s[e - 1] == kBlank)
        --e;
    return s.mid(b, e - b);
}

// Text too long for the field loses its left end when right-aligned, its right end when
// left-aligned: "12345" in width 3 gives "345" or "123".
void appendCampoFixo(QVarLengthArray<char16_t, 64>& out, QStringView texto, int largura, bool esquerda, QChar fill)
{
    if (largura <= 0)
        return;
    QStringView body = trimBlanks(texto);
    // Upper-casing outside ASCII may change the length (ß gives SS), so it is done on a copy.
    QString upper;
    // Pure ASCII text skips the copy, since campoChar raises its letters. Otherwise body becomes a
    // view of upper, which must therefore live until the loops below end.
    for (QChar c : body) {
        if (c.unicode() >= 0x80) {
            upper = body.toString().toUpper();
            body = upper;
            break;
        }
    }
    const char16_t pad = campoFill(fill);
    const qsizetype n = body.size();
    const qsizetype taken = qMin<qsizetype>(n, largura);
    const QStringView part = esquerda ? body.left(taken) : body.right(taken);
    if (!esquerda)
        for (qsizetype i = taken; i < largura; ++i)
            out.append(pad);
    for (QChar c : part)
        out.append(campoChar(c.unicode()));
    if (esquerda)
        for (qsizetype i = taken; i < largura; ++i)
            out.append(pad);
}

} // namespace

FieldBuffer& FieldBuffer::number(qint64 n)
{
    // The sign is written apart because zeroPadded() expects a number that is not negative.
    if (n < 0) {
        m_chars.append(u'-');
        n = -n;
    }
    return zeroPadded(n, 1);
}

FieldBuffer& FieldBuffer::zeroPadded(qint64 n, int width)
{
    char16_t digits[24];
    int count = 0;
    // Zero still yields one digit. Digits come out last first and are written back in reverse: 45
    // in width 5 gives three zeros, then "45".
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i)
        m_chars.append(u'0');
    while (count > 0)
        m_chars.append(digits[--count]);
    return *this;
}

FieldBuffer& FieldBuffer::fixo(QStringView text, int width, QChar fill)
{
    appendCampoFixo(m_chars, text, width, false, fill);
    return *this;
}

FieldBuffer& FieldBuffer::fixoEsquerda(QStringView text, int width, QChar fill)
{
    appendCampoFixo(m_chars, text, width, true, fill);
    return *this;
}
