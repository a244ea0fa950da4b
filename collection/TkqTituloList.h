// The titles of a collection file; the list owns them.
#pragma once

#include "boleto/TkqTitulo.h"

#include <memory>
#include <typeinfo>
#include <vector>

class TkqTituloList
{
public:
    TkqTituloList() = default;
    TkqTituloList(const TkqTituloList&) = delete;
    TkqTituloList& operator=(const TkqTituloList&) = delete;

    /// Appends a copy (a new title without owner, filled by Assign); the caller keeps ATitulo.
    int Add(const TkqTitulo& ATitulo);
    /// Stores the title itself, which the list then owns.
    void Insert(int Index, std::unique_ptr<TkqTitulo> ATitulo);
    /// Stores the title itself and frees the one it replaces.
    void SetItem(int Index, std::unique_ptr<TkqTitulo> ATitulo);
    /// Removes and frees the title; the index it had, or -1.
    int Remove(const TkqTitulo* ATitulo);
    int IndexOf(const TkqTitulo* ATitulo) const;
    TkqTitulo& GetItem(int Index) const;
    TkqTitulo& operator[](int Index) const { return GetItem(Index); }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }

    /// From AStartAt on, the first title of class T (AExact) or derived from it; -1 when none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            const TkqTitulo* t = m_itens[std::size_t(i)].get();
            if (AExact ? typeid(*t) == typeid(T) : dynamic_cast<const T*>(t) != nullptr)
                return i;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<TkqTitulo>> m_itens;
};
