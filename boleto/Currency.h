// Fixed-point money with four decimals: a 64-bit count of ten-thousandths, never a double.
#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

class Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    /// Rounded half away from zero to the nearest ten-thousandth; for values read from datasets.
    static Currency fromDouble(double value);
    /// "1234.5", "-0.01", "12": a dot as decimal separator, at most four decimals, no grouping.
    static std::optional<Currency> parse(QStringView text);

    constexpr qint64 units() const { return m_units; }
    /// Whole cents, rounded half away from zero.
    constexpr qint64 cents() const
    {
        return m_units >= 0 ? (m_units + 50) / 100 : -((-m_units + 50) / 100);
    }
    double toDouble() const { return double(m_units) / kScale; }
    /// Always four decimals: "123.4500".
    QString toString() const;

    constexpr Currency operator+(Currency o) const { return Currency(m_units + o.m_units); }
    constexpr Currency operator-(Currency o) const { return Currency(m_units - o.m_units); }
    constexpr Currency operator-() const { return Currency(-m_units); }
    constexpr Currency& operator+=(Currency o)
    {
        m_units += o.m_units;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
