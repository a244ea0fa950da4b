// A string of at most N characters: a longer value written into it is cut to its first N.
#pragma once

#include <QString>

template <int N>
class ShortString
{
public:
    ShortString() = default;
    ShortString(const QString& text) : m_text(text.left(N)) {}
    ShortString(const char* text) : m_text(QString::fromUtf8(text).left(N)) {}
    ShortString& operator=(const QString& text)
    {
        m_text = text.left(N);
        return *this;
    }
    ShortString& operator=(const char* text) { return *this = QString::fromUtf8(text); }

    operator const QString&() const { return m_text; }
    const QString& text() const { return m_text; }
    bool operator==(const ShortString&) const = default;

private:
    QString m_text;
};

/// The state code of an address.
using TEstado = ShortString<2>;
/// The postal code of an address.
using TCEP = ShortString<8>;
