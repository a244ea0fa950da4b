/*
 * Writes bytes to a temporary file with a random name and moves it to its final name as a separate
 * step. The expected order is write(), close(), then publish(); an object destroyed before
 * publish() or discard() deletes its temporary file. m_settled records that the file's fate is
 * decided and keeps the destructor from touching it.
 */
#include "remittance/StagedFile.h"

#include "platform/core/Errors.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

StagedFile::StagedFile(const QString& finalPath, const QString& shownPath) : m_final(finalPath), m_shown(shownPath)
{
    const QFileInfo info(finalPath);
    // Hidden and with another extension, so that nobody takes it for a remittance; a random part
    // keeps a leftover of a killed run from blocking the next one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Staying in the folder of the final path matters for publish(), since rename() cannot
        // cross file systems.
        m_temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                      + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        m_file.setFileName(m_temporary);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        // NewOnly refuses an existing name. If the name is not taken, the failure has another
        // cause, such as a missing folder, and another name would not help.
        if (!QFileInfo::exists(m_temporary))
            break;
    }
    m_settled = true;
    throw KorvaError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_shown, m_file.errorString()));
}

StagedFile::~StagedFile()
{
    if (!m_settled)
        discard();
}

void StagedFile::write(const QByteArray& bytes)
{
    if (!m_file.isOpen() || m_file.write(bytes) != bytes.size())
        throw KorvaError(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                             .arg(m_shown, m_file.isOpen() ? m_file.errorString() : QStringLiteral("arquivo fechado")));
}

void StagedFile::close()
{
    QString error;
    // flush() hands Qt's buffer to the system first; fsync() alone would miss bytes still held in
    // the process.
    if (!m_file.flush())
        error = m_file.errorString();
    else if (::fsync(m_file.handle()) != 0) // on disk before the payment is marked as sent
        error = QString::fromLocal8Bit(std::strerror(errno));
    m_file.close();
    if (error.isEmpty() && m_file.error() != QFileDevice::NoError)
        error = m_file.errorString();
    if (!error.isEmpty())
        throw KorvaError(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(m_shown, error));
}

void StagedFile::discard()
{
    m_settled = true;
    m_file.close();
    QFile::remove(m_temporary);
}

void StagedFile::publish()
{
    // Settled before the rename, so that a failure that throws does not let the destructor delete
    // the file.
    m_settled = true;
    m_file.close();
    // rename() replaces an existing file in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        throw KorvaError(QStringLiteral("O pagamento foi marcado como enviado, mas não foi possível renomear o arquivo "
                                        "%1 para %2: %3. Renomeie o arquivo antes de enviá-lo ao banco; não gere a "
                                        "remessa novamente.")
                             .arg(m_temporary, m_final, error));
    }
}
