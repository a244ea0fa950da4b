// The last result of each stored function that depends only on its arguments and the database: a
// register asks for the same amount of a title in several columns of a row (the amount and its
// dollar value), and each would work it out again.
#pragma once

#include "dbserver/ReadMemo.h"

#include <QVariant>

#include <unordered_map>

struct sqlite3;

class MemoFuncao
{
public:
    /// What calcula gives for chave, kept as the function's (funcao, a literal) last result: worked out
    /// again when the key differs from its last call or anything was written since. The key holds
    /// every argument the result depends on, the day a function defaults to included. Not for a
    /// function called from a statement that writes what it reads (see ReadMemo).
    template <class Calcula>
    QVariant valor(sqlite3* db, const char* funcao, const QVariantList& chave, Calcula calcula)
    {
        const ReadMemo::Stamp agora = ReadMemo::stamp(db);
        Entrada& e = m_entradas[funcao];
        if (!e.valida || e.momento != agora || e.chave != chave) {
            e.valida = false;
            e.resultado = calcula();
            e.chave = chave;
            e.momento = agora;
            e.valida = true;
        }
        return e.resultado;
    }
    void clear() { m_entradas.clear(); }

private:
    struct Entrada
    {
        bool valida = false;
        ReadMemo::Stamp momento;
        QVariantList chave;
        QVariant resultado;
    };
    // Keyed by the name's address: the functions pass literals, so they are few.
    std::unordered_map<const char*, Entrada> m_entradas;
};
