// Sends bytes as they are to a printer device (/dev/usb/lp0, /dev/lp0, a serial port) or to a
// file standing for one, without a command interpreter or a print spooler in between.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace RawPort {

/// One opening of a port: pieces written one by one, each pushed out at once. Every failure raises
/// KorvaError naming the path and the reason.
class Porta
{
public:
    enum Modo {
        /// A file standing for the port is replaced (harmless on a device).
        Substitui,
        /// Added at the end of a file, for printers whose every call is a short opening of its own.
        Acrescenta
    };
    explicit Porta(const QString& caminho, Modo modo = Substitui);
    /// Writes every byte and flushes.
    void escreve(const QByteArray& bytes);
    /// Closes; a close error (data a device did not take) raises.
    void fecha();

private:
    QFile m_porta;
};

/// Writes every byte to caminho (a device is written as it is; a file is replaced). Raises
/// KorvaError naming the path and the reason when it cannot be opened or fully written.
void envia(const QByteArray& bytes, const QString& caminho);

/// Opens caminho, writes the bytes after what a file already holds and closes it; raises as envia.
void acrescenta(const QByteArray& bytes, const QString& caminho);

} // namespace RawPort
