/*
 * Gives the host a constant table whose function runs one boleto generation from a plain request.
 * If the request carries a shell callback, open and print are forwarded to it for the length of
 * that call.
 */
#include "host/library/EntryPointsBoletos.h"

#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "framework/shell/DesktopShell.h"

#include <QDate>

namespace {

class ShellDoHost : public DesktopShell
{
public:
    explicit ShellDoHost(const KorvaPedidoBoletos& p) : m_p(p) {}
    // The UTF-8 text is a temporary that dies when the callback returns, so the callback must copy
    // the path to keep it.
    void open(const QString& file) override { m_p.shell(m_p.contexto, "open", file.toUtf8().constData()); }
    void print(const QString& file) override { m_p.shell(m_p.contexto, "print", file.toUtf8().constData()); }

private:
    const KorvaPedidoBoletos& m_p;
};

bool gera(const KorvaPedidoBoletos* p)
{
    std::unique_ptr<ShellDoHost> shell;
    if (p->shell) {
        shell = std::make_unique<ShellDoHost>(*p);
        setDesktopShellForTesting(shell.get());
    }
    // Declared after shell, so it is destroyed first: the global shell is reset before its object
    // is freed, also when an exception leaves the function.
    struct Restaura
    {
        bool ativo;
        ~Restaura()
        {
            if (ativo)
                setDesktopShellForTesting(nullptr);
        }
    } restaura{p->shell != nullptr};
    TF_eDocImpressaoBoleto motor;
    motor.Imprimir = p->imprimir;
    motor.ImpressaoBoletoPelaTelaTituloReceber = p->impressaoPelaTela;
    // The base date must be ISO text such as "2024-03-15"; other text gives an invalid QDate,
    // which is passed on unchecked.
    return motor.GerarBoleto(QString::fromUtf8(p->origem), QString::fromUtf8(p->operacao), p->opcaoValor,
                             QDate::fromString(QString::fromUtf8(p->dataBase), Qt::ISODate),
                             QString::fromUtf8(p->justificativa), p->regerar, p->enviar, p->somenteLinhaDigitavel);
}

const KorvaGeracaoBoletos kGeracao{.gera = &gera};

} // namespace

KORVA_EXPORT const KorvaGeracaoBoletos* korva_geracao_boletos()
{
    return &kGeracao;
}
