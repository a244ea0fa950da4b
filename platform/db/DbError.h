// A database failure: the message of the server, with the statement that failed when there is one.
#pragma once

#include "platform/core/Errors.h"

class DbError : public KorvaError
{
public:
    explicit DbError(const QString& message,
                     QString statement = {},
                     std::source_location at = std::source_location::current())
        : KorvaError(message, at), m_statement(std::move(statement))
    {
    }
    const QString& statement() const { return m_statement; }

private:
    QString m_statement;
};
