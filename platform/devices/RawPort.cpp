/*
 * Opens a path as an unbuffered write-only file, sends bytes in a loop until all are taken, and
 * closes it with an error check. The free functions run these steps on a local Porta and let its
 * KorvaError reach the caller.
 */
#include "platform/devices/RawPort.h"

#include "platform/core/Errors.h"

using namespace Qt::StringLiterals;

namespace RawPort {

Porta::Porta(const QString& caminho, Modo modo) : m_porta(caminho)
{
    // A path of blanks counts as no port, but the path is opened untrimmed.
    if (caminho.trimmed().isEmpty())
        throw KorvaError(u"Nenhuma porta de impressora foi informada."_s);
    const QIODevice::OpenMode abertura = modo == Acrescenta ? QIODevice::Append : QIODevice::Truncate;
    if (!m_porta.open(QIODevice::WriteOnly | abertura | QIODevice::Unbuffered))
        throw KorvaError(u"Não foi possível abrir a porta da impressora %1: %2"_s.arg(caminho, m_porta.errorString()));
}

void Porta::escreve(const QByteArray& bytes)
{
    qint64 escritos = 0;
    // A device may take part of a block: if 4 of 10 bytes go first, the next write starts at
    // offset 4 with 6 left.
    while (escritos < bytes.size()) {
        const qint64 n = m_porta.write(bytes.constData() + escritos, bytes.size() - escritos);
        // Zero counts as failure too, or a device that takes nothing would keep the loop running
        // forever.
        if (n <= 0)
            throw KorvaError(
                u"Não foi possível enviar os dados à impressora %1: %2"_s.arg(m_porta.fileName(), m_porta.errorString()));
        escritos += n;
    }
    if (!m_porta.flush() && m_porta.error() != QFileDevice::NoError)
        throw KorvaError(
            u"Não foi possível enviar os dados à impressora %1: %2"_s.arg(m_porta.fileName(), m_porta.errorString()));
}

void Porta::fecha()
{
    m_porta.close();
    if (m_porta.error() != QFileDevice::NoError)
        throw KorvaError(
            u"Não foi possível enviar os dados à impressora %1: %2"_s.arg(m_porta.fileName(), m_porta.errorString()));
}

void envia(const QByteArray& bytes, const QString& caminho)
{
    Porta porta(caminho);
    porta.escreve(bytes);
    porta.fecha();
}

void acrescenta(const QByteArray& bytes, const QString& caminho)
{
    Porta porta(caminho, Porta::Acrescenta);
    porta.escreve(bytes);
    porta.fecha();
}

} // namespace RawPort
