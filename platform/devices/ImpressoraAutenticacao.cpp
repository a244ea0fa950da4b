/*
 * Sends text to the authentication printer through a raw port held between Abre() and Fecha().
 * Envia() needs an open port and raises KorvaError without one.
 */
#include "platform/devices/ImpressoraAutenticacao.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/core/Errors.h"
#include "platform/devices/RawPort.h"

ImpressoraAutenticacao::ImpressoraAutenticacao() = default;

ImpressoraAutenticacao::~ImpressoraAutenticacao()
{
    Fecha();
}

QString ImpressoraAutenticacao::Caminho()
{
    return ConfiguracaoEstacao::CaminhoPorta(QStringLiteral("LPT1"));
}

bool ImpressoraAutenticacao::Abre()
{
    // Lets go of an earlier port before the same path is opened again.
    Fecha();
    try {
        // Appended: a file standing for the port keeps every press, as the paper does.
        m_porta = std::make_unique<RawPort::Porta>(Caminho(), RawPort::Porta::Acrescenta);
    } catch (const KorvaError&) {
        return false;
    }
    return true;
}

void ImpressoraAutenticacao::Envia(const QString& texto)
{
    if (!m_porta)
        throw KorvaError(QStringLiteral("A impressora de autenticação não está aberta."));
    m_porta->escreve(texto.toLatin1());
}

void ImpressoraAutenticacao::Fecha()
{
    if (!m_porta)
        return;
    // The destructor also comes through here, and an exception leaving a destructor would end the
    // program.
    try {
        m_porta->fecha();
    } catch (const KorvaError&) {
    }
    m_porta.reset();
}
