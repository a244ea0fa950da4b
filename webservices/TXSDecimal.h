// The decimal value of the contracts (xs:decimal), kept as its exact digits.
#pragma once

#include <QString>

#include <optional>

namespace korva::ws {

class TXSDecimal
{
public:
    TXSDecimal();
    /// Takes the canonical text of a decimal ("-12.50"); throws on anything else.
    explicit TXSDecimal(const QString& digits);
    ~TXSDecimal();
    TXSDecimal(const TXSDecimal&) = delete;
    TXSDecimal& operator=(const TXSDecimal&) = delete;

    /// The exact value as sent and read: no binary rounding on the way.
    QString XSToNative() const { return m_digits; }
    void setDigits(const QString& digits);
    /// Normalises the schema form (leading '+', surrounding blanks); nothing when it is not a decimal.
    static std::optional<QString> parse(const QString& text);

    static int liveCount();

private:
    QString m_digits = QStringLiteral("0");
};

} // namespace korva::ws
