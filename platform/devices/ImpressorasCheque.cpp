#include "platform/devices/ImpressorasCheque.h"

#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/core/Errors.h"
#include "platform/devices/RawPort.h"

#include <initializer_list>

namespace {

/// One line per call on the port; 1 written, 0 not.
int linha(const QString& caminho, const char* chamada, std::initializer_list<const char*> argumentos)
{
    // The call name and its arguments are separated by tabs: cmdsSendDate with 1, "05", "03" and
    // "2024" gives "cmdsSendDate", 1, 05, 03 and 2024 with a tab between each, then a carriage
    // return and line feed.
    QByteArray texto(chamada);
    for (const char* a : argumentos) {
        texto += '\t';
        // A null argument still gets its tab, leaving an empty field, so later arguments keep
        // their position.
        if (a)
            texto += a;
    }
    texto += "\r\n";
    try {
        RawPort::acrescenta(texto, caminho);
        return 1;
    } catch (const KorvaError&) {
        // Callers expect a return code as from the printer's library, so a port failure becomes 0
        // instead of an exception.
        return 0;
    }
}

class BematechLinhas : public ImpressoraBematech
{
public:
    int Bematech_DP_IniciaPorta(const char* porta) override
    {
        m_caminho = ConfiguracaoEstacao::CaminhoPorta(QString::fromLatin1(porta));
        return linha(m_caminho, "Bematech_DP_IniciaPorta", {porta});
    }
    int Bematech_DP_ImprimeCheque(const char* banco, const char* valor, const char* favorecido, const char* cidade,
                                  const char* data, const char* mensagem) override
    {
        return linha(m_caminho, "Bematech_DP_ImprimeCheque", {banco, valor, favorecido, cidade, data, mensagem});
    }

private:
    QString m_caminho;
};

class SchalterLinhas : public ImpressoraSchalter
{
public:
    int NSCheq_ChangePort(int indice) override
    {
        // Index 0 stands for COM1, hence the plus 1.
        m_caminho = ConfiguracaoEstacao::CaminhoPorta(QStringLiteral("COM%1").arg(indice + 1));
        return linha(m_caminho, "NSCheq_ChangePort", {QByteArray::number(indice).constData()});
    }
    int cmdsSendBank(const char* banco) override { return linha(m_caminho, "cmdsSendBank", {banco}); }
    int cmdsSendCity(const char* cidade) override { return linha(m_caminho, "cmdsSendCity", {cidade}); }
    int cmdsSendDate(int formato, const char* dia, const char* mes, const char* ano) override
    {
        return linha(m_caminho, "cmdsSendDate", {QByteArray::number(formato).constData(), dia, mes, ano});
    }
    int cmdsSendName(const char* nome) override { return linha(m_caminho, "cmdsSendName", {nome}); }
    int cmdsSendValor(const char* valor) override { return linha(m_caminho, "cmdsSendValor", {valor}); }

private:
    QString m_caminho;
};

ImpressorasCheque::FabricaBematech& fabricaBematech()
{
    // Created at the first call, so a factory can be set even while other static objects are still
    // being initialized.
    static ImpressorasCheque::FabricaBematech f;
    return f;
}

ImpressorasCheque::FabricaSchalter& fabricaSchalter()
{
    static ImpressorasCheque::FabricaSchalter f;
    return f;
}

} // namespace

namespace ImpressorasCheque {

std::unique_ptr<ImpressoraBematech> criaBematech()
{
    return fabricaBematech() ? fabricaBematech()() : std::make_unique<BematechLinhas>();
}

std::unique_ptr<ImpressoraSchalter> criaSchalter()
{
    return fabricaSchalter() ? fabricaSchalter()() : std::make_unique<SchalterLinhas>();
}

void setFabricaBematech(FabricaBematech fabrica)
{
    // Affects printers created from now on; those already handed out belong to their callers and
    // stay as they are.
    fabricaBematech() = std::move(fabrica);
}

void setFabricaSchalter(FabricaSchalter fabrica)
{
    fabricaSchalter() = std::move(fabrica);
}

} // namespace ImpressorasCheque
