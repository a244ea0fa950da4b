// The BEMATECH cheque printer as the payment windows drive it: the calls of its library, texts
// zero-terminated in Latin-1. The installed stand-in writes each call as a line on the port
// (LinhaDeChamada.h); an installation with the printer's library installs its own factory.
#pragma once

#include <functional>
#include <memory>

class ImpressoraBematech
{
public:
    virtual ~ImpressoraBematech() = default;
    /// 0 when the port cannot be opened.
    virtual int Bematech_DP_IniciaPorta(const char* porta) = 0;
    /// 0 communication error, -2 invalid parameter, -3 bank not in the printer's bank file.
    virtual int Bematech_DP_ImprimeCheque(const char* banco, const char* valor, const char* favorecido,
                                          const char* cidade, const char* data, const char* mensagem) = 0;

    using Fabrica = std::function<std::unique_ptr<ImpressoraBematech>()>;
    static std::unique_ptr<ImpressoraBematech> cria();
    /// Replaces the factory (a real printer library, tests); an empty one restores the stand-in.
    static void setFabrica(Fabrica fabrica);
};
