#include "host/library/EntryPointsJanelasTituloReceber.h"

#include "boleto-issuing/JanelasTituloReceber.h"
#include "receivables/JanelasTituloReceberDetalhe.h"

#include <memory>

namespace {
// The library's own detail window over the host's register title, while the host plays a register.
std::unique_ptr<JanelasTituloReceberDetalhe>& detalhe()
{
    static std::unique_ptr<JanelasTituloReceberDetalhe> d;
    return d;
}
} // namespace

KORVA_EXPORT void korva_define_janelas_titulo_receber(JanelasTituloReceber* janelas)
{
    setJanelasTituloReceber(nullptr);
    detalhe().reset();
    if (!janelas)
        return;
    detalhe() = std::make_unique<JanelasTituloReceberDetalhe>(*janelas);
    setJanelasTituloReceber(detalhe().get());
}
