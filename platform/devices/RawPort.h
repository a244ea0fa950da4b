// Sends bytes as they are to a printer device (/dev/usb/lp0, /dev/lp0, a serial port) or to a
// file standing for one, without a command interpreter or a print spooler in between.
#pragma once

#include <QByteArray>
#include <QString>

namespace RawPort {

/// Writes every byte to caminho (a device is written as it is; a file is replaced). Raises
/// KorvaError naming the path and the reason when it cannot be opened or fully written.
void envia(const QByteArray& bytes, const QString& caminho);

} // namespace RawPort
