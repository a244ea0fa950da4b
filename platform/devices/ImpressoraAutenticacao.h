// The document-authentication printer on the workstation's first parallel port ("LPT1", resolved
// through the workstation's "portas/LPT1" key to a device or a file standing for it). Texts go out in
// Latin-1, each piece flushed at once.
#pragma once

#include <QString>

#include <memory>

namespace RawPort {
class Porta;
}

class ImpressoraAutenticacao
{
public:
    ImpressoraAutenticacao();
    ~ImpressoraAutenticacao();

    /// The device or file the port stands for on this workstation.
    static QString Caminho();

    /// False when the port cannot be opened (nothing was sent).
    bool Abre();
    /// Sends the text and flushes; a write error raises KorvaError.
    void Envia(const QString& texto);
    /// Closes the port; errors on close are ignored, as the device already took what it could.
    void Fecha();

private:
    std::unique_ptr<RawPort::Porta> m_porta;
};
