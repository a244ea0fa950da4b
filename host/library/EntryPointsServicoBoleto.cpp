/*
 * Takes one title through the boleto service: it registers the title, reads its ids, stores the
 * boleto and then opens or prints the batch. Before that, the process-wide desktop shell and
 * waiter can be replaced by adapters that turn each request into a caller's callback. They are put
 * back to null at the end, also when a step throws.
 */
#include "host/library/EntryPointsServicoBoleto.h"

#include "boleto-issuing/ClienteWSBoleto.h"
#include "boleto-issuing/WSBoletoSql.h"
#include "framework/shell/DesktopShell.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Wait.h"
#include "platform/db/Query.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Keeps a reference to the request, which must therefore outlive the adapter; here both last for
// one call.
class ShellDoHost : public DesktopShell
{
public:
    explicit ShellDoHost(const KorvaPedidoServicoBoleto& p) : m_p(p) {}
    // The UTF-8 text is a temporary, valid only until the callback returns.
    void open(const QString& file) override { m_p.shell(m_p.contexto, "open", file.toUtf8().constData()); }
    void print(const QString& file) override { m_p.shell(m_p.contexto, "print", file.toUtf8().constData()); }

private:
    const KorvaPedidoServicoBoleto& m_p;
};

class EsperaDoHost : public Waiter
{
public:
    explicit EsperaDoHost(const KorvaPedidoServicoBoleto& p) : m_p(p) {}
    // Hands over the length as whole milliseconds and does not sleep itself: a wait of 2 seconds
    // arrives as 2000.
    void wait(std::chrono::milliseconds d) const override { m_p.espera(m_p.contexto, static_cast<int>(d.count())); }

private:
    const KorvaPedidoServicoBoleto& m_p;
};

void emite(const KorvaPedidoServicoBoleto* p)
{
    // Declared before the restoring object, so the adapters are still alive when the global
    // pointers to them are cleared.
    std::unique_ptr<ShellDoHost> shell;
    std::unique_ptr<EsperaDoHost> espera;
    if (p->shell) {
        shell = std::make_unique<ShellDoHost>(*p);
        setDesktopShellForTesting(shell.get());
    }
    if (p->espera) {
        espera = std::make_unique<EsperaDoHost>(*p);
        setWaiterForTesting(espera.get());
    }
    struct Restaura
    {
        // Records which globals were replaced, so that one left alone here is not reset.
        bool shell, espera;
        ~Restaura()
        {
            if (shell)
                setDesktopShellForTesting(nullptr);
            if (espera)
                setWaiterForTesting(nullptr);
        }
    } restaura{p->shell != nullptr, p->espera != nullptr};

    // The issue dialog's road for an account registered through the service.
    const QDate dataBase = QDate::fromString(QString::fromUtf8(p->dataBase), Qt::ISODate);
    Query parametros(&DataBase());
    SqlWSBoleto::PreparaBoletoTitulo(parametros, false);
    parametros.ParamByName(u"TITULO_RECEBER"_s).setAsInteger(p->titulo);
    parametros.ParamByName(u"OPCAO_VALOR"_s).setAsInteger(p->opcaoValor);
    parametros.ParamByName(u"DATA_BASE"_s).setAsDate(dataBase);
    parametros.Open();
    Query observacao(&DataBase());
    // Only the SQL is set; the query is passed on unopened, unlike parametros.
    observacao.SQL.setText(SqlWSBoleto::ObservacaoBanco());
    RegistraBoletosWSBoleto(parametros, observacao, nullptr);
    // Opened after the registration has returned, so the query can see rows written by it.
    Query ids(&DataBase());
    ids.SQL.setText(QString::fromUtf8(SqlWSBoleto::kIdsTitulo));
    ids.ParamByName(u"TITULO_RECEBER"_s).setAsInteger(p->titulo);
    ids.Open();
    // Must come before the batch step, which opens or prints what has been stored for the same
    // ids.
    ImprimeBoletoWSBoleto(ids, dataBase, u"FINANCEIRO"_s, u"TITULOS_RECEBER"_s, QString::fromUtf8(p->justificativa));
    ImprimeLoteWSBoleto(ids, p->imprimir ? u"Print"_s : u"Open"_s);
}

const KorvaServicoBoleto kServico{.emite = &emite};

} // namespace

KORVA_EXPORT const KorvaServicoBoleto* korva_servico_boleto()
{
    return &kServico;
}
