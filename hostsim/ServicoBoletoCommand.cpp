/*
 * Runs a simulated boleto service inside the Qt event loop until the process ends. The token and
 * port are checked first, and the service must be listening before its address is printed as the
 * settings to configure.
 */
#include "hostsim/ServicoBoletoCommand.h"

#include "hostsim/HostOptions.h"
#include "hostsim/servico/ServicoBoletoSimulado.h"
#include "platform/core/SecretSetting.h"

#include <QCoreApplication>
#include <QTextStream>

#include <stdexcept>

using namespace Qt::StringLiterals;

int cmdServicoBoleto(const HostOptions& options)
{
    const auto token = secretSetting("KORVA_BOLETO_WS_TOKEN", "KORVA_BOLETO_WS_TOKEN_FILE");
    if (!token || token->isEmpty())
        throw std::runtime_error("o serviço simulado aceita só o token configurado: defina KORVA_BOLETO_WS_TOKEN "
                                 "ou KORVA_BOLETO_WS_TOKEN_FILE");
    // Without a port the number is 0 and parsing is skipped. Otherwise "abc" fails in toUInt and
    // 70000 fails the range test, which must come before the cast to quint16, where it would wrap
    // to 4464.
    bool ok = options.porta.isEmpty();
    const uint porta = ok ? 0u : options.porta.toUInt(&ok);
    if (!ok || porta > 65535)
        throw std::runtime_error("porta inválida: " + options.porta.toStdString());
    ServicoBoletoSimulado servico(*token);
    if (!servico.escuta(static_cast<quint16>(porta)))
        throw std::runtime_error("não foi possível escutar na porta " + options.porta.toStdString());
    QTextStream out(stdout);
    out << "Serviço de boletos simulado em " << servico.endereco() << " (somente neste computador)." << Qt::endl
        << "Configure em SYS.SETTINGS:" << Qt::endl
        << "  BOLETO_WS_ENDERECO           " << servico.endereco() << Qt::endl
        << "  BOLETO_WS_ENDERECO_IMPRESSAO " << servico.endereco() << Qt::endl
        << "  BOLETO_WS_CNPJ_SH            **** (CNPJ da software house, 14 dígitos)" << Qt::endl
        << "  BOLETO_WS_CNPJ_CEDENTE       **** (CNPJ do beneficiário, 14 dígitos)" << Qt::endl
        << "Token: **** (o de KORVA_BOLETO_WS_TOKEN; outro token recebe 401)" << Qt::endl
        << "Encerre com Ctrl+C." << Qt::endl;
    // Prints the body's size but not its content. The lambda holds out by reference, which stays
    // valid because exec() returns before the locals are destroyed.
    servico.aoAtender = [&out](const ServicoBoletoSimulado::Pedido& p, int status) {
        out << p.metodo << ' ' << p.caminho << " -> " << status << " (cnpj-sh ****, token-sh ****, cnpj-cedente ****"
            << (p.corpo.isEmpty() ? QString() : u", corpo %1 bytes"_s.arg(p.corpo.size())) << ')' << Qt::endl;
    };
    return QCoreApplication::exec();
}
