/*
 * Keeps titles in order through owning pointers, so a title's address stays the same while the
 * vector grows or shifts. Positions outside the list throw std::out_of_range.
 */
#include "collection/TkqTituloList.h"

#include <stdexcept>

int TkqTituloList::Add(const TkqTitulo& ATitulo)
{
    auto copia = std::make_unique<TkqTitulo>();
    copia->Assign(ATitulo);
    m_itens.push_back(std::move(copia));
    return Count() - 1;
}

void TkqTituloList::Insert(int Index, std::unique_ptr<TkqTitulo> ATitulo)
{
    // Index equal to Count() is allowed and appends.
    if (Index < 0 || Index > Count())
        throw std::out_of_range("TkqTituloList::Insert");
    m_itens.insert(m_itens.begin() + Index, std::move(ATitulo));
}

void TkqTituloList::SetItem(int Index, std::unique_ptr<TkqTitulo> ATitulo)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("TkqTituloList::SetItem");
    m_itens[std::size_t(Index)] = std::move(ATitulo);
}

int TkqTituloList::Remove(const TkqTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
    return i;
}

// Compares addresses, not contents: the title passed to Add is not found afterwards, because the
// list holds a copy of it.
int TkqTituloList::IndexOf(const TkqTitulo* ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_itens[std::size_t(i)].get() == ATitulo)
            return i;
    return -1;
}

TkqTitulo& TkqTituloList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("TkqTituloList::GetItem");
    return *m_itens[std::size_t(Index)];
}
