// Exception types shared by every layer.
#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

/// Base of the system's own errors; the message is the text a user may see.
class KorvaError : public std::runtime_error
{
public:
    explicit KorvaError(const QString& message, std::source_location at = std::source_location::current())
        : std::runtime_error(message.toStdString()), m_message(message), m_at(at)
    {
    }
    const QString& message() const { return m_message; }
    std::source_location where() const { return m_at; }

private:
    QString m_message;
    std::source_location m_at;
};

/// Cancels the current action without any message: no handler reports it.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

/// Raises the silent abort (the name the business code uses).
[[noreturn]] inline void Abort()
{
    throw SilentAbort();
}
