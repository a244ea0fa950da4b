// A short text assembled on the stack: bar codes, free fields and check-digit inputs are built
// here so that the hot path allocates once, when the finished text becomes a QString.
#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

class FieldBuffer
{
public:
    FieldBuffer& operator<<(QStringView text)
    {
        m_chars.append(reinterpret_cast<const char16_t*>(text.data()), text.size());
        return *this;
    }
    FieldBuffer& operator<<(QChar c)
    {
        m_chars.append(c.unicode());
        return *this;
    }
    FieldBuffer& operator<<(char16_t c)
    {
        m_chars.append(c);
        return *this;
    }
    FieldBuffer& operator<<(const FieldBuffer& other) { return *this << other.view(); }
    /// One decimal digit, 0 to 9.
    FieldBuffer& digit(int d) { return *this << char16_t(u'0' + d); }
    /// The number in decimal, with a "-" when negative.
    FieldBuffer& number(qint64 n);
    /// The number in decimal, zeros on the left up to width (never cut).
    FieldBuffer& zeroPadded(qint64 n, int width);
    /// FormataCampoFixo(text, width, right-aligned, fill) appended in place.
    FieldBuffer& fixo(QStringView text, int width, QChar fill = u'0');
    /// FormataCampoFixo(text, width, left-aligned, fill) appended in place.
    FieldBuffer& fixoEsquerda(QStringView text, int width, QChar fill = u' ');

    void clear() { m_chars.clear(); }
    qsizetype size() const { return m_chars.size(); }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }
    QStringView mid(qsizetype pos, qsizetype n) const { return view().mid(pos, n); }
    QString toString() const { return view().toString(); }

private:
    QVarLengthArray<char16_t, 64> m_chars;
};
