// Salted, iterated password hashes (PBKDF2-HMAC-SHA256) for database users and roles.
#pragma once

#include <QByteArray>
#include <QString>

struct PasswordHash
{
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;

    static constexpr int kDefaultIterations = 100000;

    /// A new random salt and the hash of password with it.
    static PasswordHash make(const QString& password, int iterations = kDefaultIterations);
    /// True when password gives this hash; compares in constant time.
    bool matches(const QString& password) const;
    /// PBKDF2-HMAC-SHA256 (RFC 8018) with a 32-byte result.
    static QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations);
};
