#include "boleto/Texto.h"

#include <cstdlib>
#include <cstring>
#include <new>

Texto& Texto::operator=(const Texto& outro) noexcept
{
    Bloco* const bloco = outro.m_bloco; // outro may be this text itself
    outro.retem();
    solta();
    m_bloco = bloco;
    return *this;
}

Texto& Texto::operator=(Texto&& outro) noexcept
{
    if (this != &outro) {
        solta();
        m_bloco = outro.m_bloco;
        outro.m_bloco = nullptr;
    }
    return *this;
}

QString Texto::text() const
{
    if (!m_bloco)
        return {};
    // A written empty text stays an empty, not a null, string, as a QString written "" does.
    return QString(reinterpret_cast<const QChar*>(caracteres(m_bloco)), m_bloco->tamanho);
}

void Texto::poe(QStringView texto)
{
    // A null view leaves the text null; an empty one still makes it written.
    if (texto.isNull())
        return;
    const std::size_t bytes = sizeof(Bloco) + sizeof(char16_t) * std::size_t(texto.size() + 1);
    void* memoria = std::malloc(bytes);
    if (!memoria)
        throw std::bad_alloc();
    Bloco* b = new (memoria) Bloco;
    b->usos.store(1, std::memory_order_relaxed);
    b->tamanho = int(texto.size());
    auto* destino = reinterpret_cast<char16_t*>(b + 1);
    std::memcpy(destino, texto.utf16(), sizeof(char16_t) * std::size_t(texto.size()));
    destino[texto.size()] = u'\0';
    m_bloco = b;
}

void Texto::solta() noexcept
{
    if (m_bloco && m_bloco->usos.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_bloco->~Bloco();
        std::free(m_bloco);
    }
    m_bloco = nullptr;
}
