// The cheque printers the payment windows drive, one interface per kind with the calls the system makes.
// Texts are zero-terminated in the printers' code page (Latin-1); results are the printers' codes.
//
// The printers' own protocols are not known here: the installed stand-ins write one line per call
// (the call's name and its arguments, separated by TABs, a null text as nothing, CR LF) through
// RawPort to the port's device or file, and return 1, or 0 when the write fails. An installation
// with a real printer library installs its factory.
#pragma once

#include <QString>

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
};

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
};

namespace ImpressorasCheque {

using FabricaBematech = std::function<std::unique_ptr<ImpressoraBematech>()>;
using FabricaSchalter = std::function<std::unique_ptr<ImpressoraSchalter>()>;

std::unique_ptr<ImpressoraBematech> criaBematech();
std::unique_ptr<ImpressoraSchalter> criaSchalter();
/// Replace the factories (a real printer library, tests); an empty one restores the stand-in.
void setFabricaBematech(FabricaBematech fabrica);
void setFabricaSchalter(FabricaSchalter fabrica);

} // namespace ImpressorasCheque
