// A database failure: the message of the server, with the statement that failed when there is one.
#pragma once

#include "platform/core/Errors.h"

struct sqlite3;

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

    /// The message of the connection's last failure. Another connection's lock that outlasted the busy
    /// timeout is told as the user sees it: someone else is posting, try again.
    static QString messageOf(sqlite3* db, const char* error = nullptr);
    /// The text shown when the database stayed locked by another user.
    static QString Ocupado();

private:
    QString m_statement;
};
