#include "boleto-issuing/ComponenteBoleto.h"

namespace ComponenteBoleto {

namespace {

Fabrica& fabricaAtual()
{
    static Fabrica fabrica;
    return fabrica;
}

} // namespace

QString mensagemNaoInstalado()
{
    return QString::fromUtf8("O componente de boletos de terceiros não está instalado neste computador.");
}

std::unique_ptr<TContaCorrente> cria()
{
    // The component is not shipped with this system: without a factory of the installation, creating
    // it fails the way a missing automation server does.
    if (!fabricaAtual())
        throw NaoInstalado(mensagemNaoInstalado());
    return fabricaAtual()();
}

void setFabrica(Fabrica fabrica)
{
    fabricaAtual() = std::move(fabrica);
}

} // namespace ComponenteBoleto
