#include "platform/devices/ImpressoraSchalter.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/devices/LinhaDeChamada.h"

#include <QByteArray>
#include <QString>

namespace {

class SchalterLinhas : public ImpressoraSchalter
{
public:
    int NSCheq_ChangePort(int indice) override
    {
        // The index starts at 0 and port names at 1, so index 2 resolves "COM3" while the recorded
        // line keeps the 2.
        m_caminho = ConfiguracaoEstacao::CaminhoPorta(QStringLiteral("COM%1").arg(indice + 1));
        return EscreveLinhaDeChamada(m_caminho, "NSCheq_ChangePort", {QByteArray::number(indice).constData()});
    }
    int cmdsSendBank(const char* banco) override { return EscreveLinhaDeChamada(m_caminho, "cmdsSendBank", {banco}); }
    int cmdsSendCity(const char* cidade) override { return EscreveLinhaDeChamada(m_caminho, "cmdsSendCity", {cidade}); }
    int cmdsSendDate(int formato, const char* dia, const char* mes, const char* ano) override
    {
        // The temporary QByteArray lives until the whole call expression ends, so its pointer
        // stays valid while the line is written.
        return EscreveLinhaDeChamada(m_caminho, "cmdsSendDate", {QByteArray::number(formato).constData(), dia, mes, ano});
    }
    int cmdsSendName(const char* nome) override { return EscreveLinhaDeChamada(m_caminho, "cmdsSendName", {nome}); }
    int cmdsSendValor(const char* valor) override { return EscreveLinhaDeChamada(m_caminho, "cmdsSendValor", {valor}); }

private:
    QString m_caminho;
};

ImpressoraSchalter::Fabrica& fabrica()
{
    static ImpressoraSchalter::Fabrica f;
    return f;
}

} // namespace

std::unique_ptr<ImpressoraSchalter> ImpressoraSchalter::cria()
{
    return fabrica() ? fabrica()() : std::make_unique<SchalterLinhas>();
}

void ImpressoraSchalter::setFabrica(Fabrica f)
{
    fabrica() = std::move(f);
}
