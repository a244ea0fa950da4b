// An error raised by a stored routine, carried to the SQL caller with an Oracle-style code.
#pragma once

#include "platform/db/DbError.h"

class OraError : public DbError
{
public:
    /// code 20000..20999 for application errors (RAISE_APPLICATION_ERROR); the message reads
    /// "ORA-20000: text".
    OraError(int code, const QString& text, std::source_location at = std::source_location::current())
        : DbError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), {}, at), m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};
