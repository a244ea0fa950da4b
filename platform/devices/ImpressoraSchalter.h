// The SCHALTER cheque printer as the payment windows drive it: the calls of its library, texts
// zero-terminated in Latin-1. The installed stand-in writes each call as a line on the port chosen by
// its index (COM1 to COM4 through the workstation's port keys, LinhaDeChamada.h); an installation with
// the printer's library installs its own factory.
#pragma once

#include <functional>
#include <memory>

class ImpressoraSchalter
{
public:
    virtual ~ImpressoraSchalter() = default;
    /// Port index 0 to 3 (COM1 to COM4).
    virtual int NSCheq_ChangePort(int indice) = 0;
    // Each send returns 0 when it fails.
    virtual int cmdsSendBank(const char* banco) = 0;
    virtual int cmdsSendCity(const char* cidade) = 0;
    virtual int cmdsSendDate(int formato, const char* dia, const char* mes, const char* ano) = 0;
    virtual int cmdsSendName(const char* nome) = 0;
    virtual int cmdsSendValor(const char* valor) = 0;

    using Fabrica = std::function<std::unique_ptr<ImpressoraSchalter>()>;
    static std::unique_ptr<ImpressoraSchalter> cria();
    /// Replaces the factory (a real printer library, tests); an empty one restores the stand-in.
    static void setFabrica(Fabrica fabrica);
};
