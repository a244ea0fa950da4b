#include "platform/devices/RawPort.h"

#include "platform/core/Errors.h"

#include <QFile>

using namespace Qt::StringLiterals;

void RawPort::envia(const QByteArray& bytes, const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        throw KorvaError(u"Nenhuma porta de impressora foi informada."_s);
    QFile porta(caminho);
    // Truncate is harmless on a device and replaces a file standing for one.
    if (!porta.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw KorvaError(u"Não foi possível abrir a porta da impressora %1: %2"_s.arg(caminho, porta.errorString()));
    qint64 escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = porta.write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n <= 0)
            throw KorvaError(u"Não foi possível enviar os dados à impressora %1: %2"_s.arg(caminho, porta.errorString()));
        escritos += n;
    }
    if (!porta.flush() && porta.error() != QFileDevice::NoError)
        throw KorvaError(u"Não foi possível enviar os dados à impressora %1: %2"_s.arg(caminho, porta.errorString()));
}
