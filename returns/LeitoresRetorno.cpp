/*
 * Finds the reader function for a name in a fixed table; the match is exact, so "Itau" does not
 * find "itau", and an unknown name gives null, to be tested before the call.
 */
#include "returns/ProcessarRetorno.h"

#include <cstring>

namespace {
struct Leitor
{
    const char* nome;
    LeitorRetorno leitor;
};

constexpr Leitor kLeitores[] = {
    {"bradesco", &ProcessarRetornoBradesco},
    {"bradescocnab240", &ProcessarRetornoBradescoCNAB240},
    {"cnab240", &ProcessarRetornoCNAB240},
    {"brasil", &ProcessarRetornoBrasil},
    {"hsbc", &ProcessarRetornoHSBC},
    {"itau", &ProcessarRetornoItau},
    {"real", &ProcessarRetornoREAL},
    {"unibanco", &ProcessarRetornoUnibanco},
    {"santander", &ProcessarRetornoSantander},
    {"safra", &ProcessarRetornoSafra},
};
} // namespace

LeitorRetorno leitorRetorno(const char* nome)
{
    // The comparison is by content, and nome must not be null.
    for (const Leitor& l : kLeitores)
        if (std::strcmp(l.nome, nome) == 0)
            return l.leitor;
    return nullptr;
}
