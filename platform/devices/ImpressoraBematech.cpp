#include "platform/devices/ImpressoraBematech.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/devices/LinhaDeChamada.h"

#include <QString>

namespace {

class BematechLinhas : public ImpressoraBematech
{
public:
    int Bematech_DP_IniciaPorta(const char* porta) override
    {
        m_caminho = ConfiguracaoEstacao::CaminhoPorta(QString::fromLatin1(porta));
        return EscreveLinhaDeChamada(m_caminho, "Bematech_DP_IniciaPorta", {porta});
    }
    int Bematech_DP_ImprimeCheque(const char* banco, const char* valor, const char* favorecido, const char* cidade,
                                  const char* data, const char* mensagem) override
    {
        return EscreveLinhaDeChamada(m_caminho, "Bematech_DP_ImprimeCheque",
                                     {banco, valor, favorecido, cidade, data, mensagem});
    }

private:
    QString m_caminho;
};

ImpressoraBematech::Fabrica& fabrica()
{
    static ImpressoraBematech::Fabrica f;
    return f;
}

} // namespace

std::unique_ptr<ImpressoraBematech> ImpressoraBematech::cria()
{
    return fabrica() ? fabrica()() : std::make_unique<BematechLinhas>();
}

void ImpressoraBematech::setFabrica(Fabrica f)
{
    fabrica() = std::move(f);
}
