// Resident memory of the benchmark process, read from /proc: the peak since the last reset, so a
// benchmark can report what one step needed apart from what it set up before.
#pragma once

#include <QFile>
#include <QString>

namespace MemoriaPico {

/// A "VmXXX:   NNN kB" line of /proc/self/status, in bytes; -1 when it is missing.
inline double status(const char* chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefixo = QByteArray(chave) + ':';
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return -1;
}

/// Resident set now.
inline double atual() { return status("VmRSS"); }
/// Highest resident set since the process started or since zera().
inline double pico() { return status("VmHWM"); }
/// Starts the peak again from the resident set now; false when the kernel refuses.
inline bool zera()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace MemoriaPico
