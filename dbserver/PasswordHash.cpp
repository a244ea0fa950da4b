/*
 * Turns a password into a salted key: make stores the salt and iteration count beside the result,
 * and matches repeats the derivation from those stored values.
 */
#include "dbserver/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

PasswordHash PasswordHash::make(const QString& password, int iterations)
{
    PasswordHash h;
    h.salt.resize(16);
    // Four 32-bit words fill exactly the 16 bytes sized above; change both together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(h.salt.data()), 4);
    h.iterations = iterations;
    h.hash = pbkdf2(password.toUtf8(), h.salt, iterations);
    return h;
}

bool PasswordHash::matches(const QString& password) const
{
    // A default-constructed value matches no password.
    if (iterations <= 0 || hash.isEmpty())
        return false;
    const QByteArray candidate = pbkdf2(password.toUtf8(), salt, iterations);
    if (candidate.size() != hash.size())
        return false;
    // Differences accumulate without an early exit, so timing does not reveal where the first
    // mismatch lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return diff == 0;
}

QByteArray PasswordHash::pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // One block is enough: the result is as long as the SHA-256 output.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // Big-endian block number 1; the explicit length keeps its leading zero bytes.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray result = u;
    for (int i = 1; i < iterations; ++i) {
        // Clears the message but keeps the key.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < result.size(); ++k)
            result[k] = static_cast<char>(result[k] ^ u[k]);
    }
    return result;
}
