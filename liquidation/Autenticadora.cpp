/*
 * Sends a list of text pieces to the authentication printer in one open-send-close pass and
 * reports a failure to the user itself, so callers only need the result.
 */
#include "liquidation/Autenticadora.h"

#include "platform/core/Errors.h"
#include "platform/devices/ImpressoraAutenticacao.h"
#include "platform/ui/Dialogs.h"

namespace Autenticadora {

QString ErroPorta()
{
    return QStringLiteral("Erro na comunicação com a impressora!");
}

bool Imprime(const QStringList& pecas, const QString& detalhe)
{
    auto falha = [&](const QString& causa) {
        QString texto = ErroPorta();
        // Empty parts are skipped, so a port that does not open, with no detalhe, shows the
        // heading alone.
        for (const QString& linha : {causa, detalhe})
            if (!linha.isEmpty())
                texto += QLatin1Char('\n') + linha;
        MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
        return false;
    };
    ImpressoraAutenticacao porta;
    if (!porta.Abre())
        return falha({});
    try {
        // Pieces go out in list order, and the first refused one ends the loop.
        for (const QString& p : pecas)
            porta.Envia(p);
    } catch (const KorvaError& e) {
        // Part of the text may be on paper already.
        return falha(QString::fromUtf8(e.what()));
    }
    porta.Fecha();
    return true;
}

} // namespace Autenticadora
