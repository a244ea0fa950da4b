// A number as Oracle's NUMBER sees it: decimal digits, so rounding and printing follow decimal rules.
#pragma once

#include <QString>

#include <optional>
#include <string>

class OracleDecimal
{
public:
    OracleDecimal() = default;
    static OracleDecimal fromInt(qint64 value);
    /// The shortest decimal that reads back as the same double (0.1 stays 0.1, not 0.1000000000000000055).
    static OracleDecimal fromDouble(double value);
    /// Plain decimal text: optional sign, digits, at most one `point`, optional exponent (1E3).
    /// Blanks around are allowed; anything else gives nullopt.
    static std::optional<OracleDecimal> parse(QStringView text, QChar point);

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }
    bool isWhole() const { return static_cast<int>(m_digits.size()) <= m_point; }
    bool operator==(const OracleDecimal&) const = default;
    OracleDecimal negated() const;
    /// The value times 10^power.
    OracleDecimal scaled(int power) const;
    OracleDecimal abs() const;

    /// Half away from zero at `places` decimals; negative places round to tens, hundreds, ...
    OracleDecimal rounded(int places) const;
    OracleDecimal truncated(int places) const;

    /// Digits before the decimal point, without leading zeros ("" when |x| < 1).
    std::string integerDigits() const;
    /// The first `count` digits after the decimal point, zero-filled.
    std::string fractionDigits(int count) const;
    /// Number of significant digits after the decimal point.
    int fractionLength() const;

    /// As Oracle prints a number without a format: no trailing zeros and no leading zero (",5").
    QString plainText(QChar point) const;
    /// Set when the value is whole and fits a 64-bit integer.
    std::optional<qint64> toInt() const;
    double toDouble() const;

private:
    void normalize();

    bool m_negative = false;
    std::string m_digits; // significant digits, no leading or trailing zeros; empty for zero
    int m_point = 0;      // value = 0.DIGITS x 10^point
};
