// A part of a boleto object made when it is first written: until then it reads as a new one. A
// title's guarantor and the people's addresses and accounts are mostly never filled, and each
// would otherwise cost hundreds of bytes in every title of a large collection return.
#pragma once

#include <memory>

template <class T>
class SobDemanda
{
public:
    SobDemanda() = default;
    SobDemanda(const SobDemanda&) = delete;
    SobDemanda& operator=(const SobDemanda&) = delete;

    /// The part to write into, made now if it was never written.
    T& escrita()
    {
        if (!m_parte)
            m_parte = std::make_unique<T>();
        return *m_parte;
    }
    /// The part as it reads: an unmade one reads as a new part.
    const T& leitura() const
    {
        if (m_parte)
            return *m_parte;
        static const T nova;
        return nova;
    }
    bool feita() const { return m_parte != nullptr; }

    /// The owner's Assign: an unmade part copied onto an unmade part stays unmade.
    void copia(const SobDemanda& origem)
    {
        if (origem.feita() || feita())
            escrita().Assign(origem.leitura());
    }

private:
    std::unique_ptr<T> m_parte;
};
