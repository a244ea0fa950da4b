// The date-time value of the contracts (xs:dateTime), held by its owner as an object.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korva::ws {

class TXSDateTime
{
public:
    TXSDateTime();
    explicit TXSDateTime(const QDateTime& value);
    ~TXSDateTime();
    TXSDateTime(const TXSDateTime&) = delete;
    TXSDateTime& operator=(const TXSDateTime&) = delete;

    QDateTime AsDateTime() const { return m_value; }
    void SetAsDateTime(const QDateTime& value) { m_value = value; }
    /// The schema form, with milliseconds when there are any and the offset when the value has one.
    QString NativeToXS() const;
    /// Parses the schema form; nothing when the text is not a date-time.
    static std::optional<QDateTime> parse(const QString& text);

    /// Objects alive, for leak checks in tests.
    static int liveCount();

private:
    QDateTime m_value;
};

} // namespace korva::ws
