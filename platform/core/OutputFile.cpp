#include "platform/core/OutputFile.h"

#include <QFileInfo>

OutputFile::OutputFile(const QString& path) : m_direct(isDevice(path)), m_save(path), m_file(path)
{
}

bool OutputFile::isDevice(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

bool OutputFile::open()
{
    // A device is never renamed over: it only receives the bytes (truncating one changes nothing).
    const bool ok = m_direct ? m_file.open(QIODevice::WriteOnly) : m_save.open(QIODevice::WriteOnly);
    return ok || fail();
}

QIODevice& OutputFile::device()
{
    return m_direct ? static_cast<QIODevice&>(m_file) : static_cast<QIODevice&>(m_save);
}

bool OutputFile::commit()
{
    if (!m_direct)
        return m_save.commit() || fail();
    if (!m_file.isOpen())
        return false;
    // The buffer goes out at flush; a write error of any earlier call stays in error().
    const bool ok = m_file.flush() && m_file.error() == QFileDevice::NoError;
    if (!ok)
        fail();
    m_file.close();
    return ok;
}

void OutputFile::cancel()
{
    if (m_direct)
        m_file.close();
    else
        m_save.cancelWriting();
}

QString OutputFile::errorString() const
{
    return m_error.isEmpty() ? device().errorString() : m_error;
}

bool OutputFile::writeAll(const QByteArray& bytes)
{
    if (!open())
        return false;
    if (device().write(bytes) != bytes.size()) {
        fail();
        cancel();
        return false;
    }
    return commit();
}

bool OutputFile::fail()
{
    if (m_error.isEmpty())
        m_error = device().errorString();
    return false;
}
