/*
 * Clicks the laser button of a boleto engine built for one call and reports each boleto it
 * previews or prints. Two global hooks are replaced before the click, and both lead to one
 * delivery step that writes the PDF and informs the caller. The hooks are emptied on the way out,
 * whether the click returns or throws.
 */
#include "host/library/EntryPointsLaser.h"

#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

void imprime(const KorvaPedidoLaser* p)
{
    TF_eDocImpressaoBoleto motor;
    motor.Imprimir = p->imprimir;
    motor.ImpressaoBoletoPelaTelaTituloReceber = p->impressaoPelaTela;
    const QString pasta = QString::fromUtf8(p->pasta ? p->pasta : "");
    const QString captura = QString::fromUtf8(p->captura ? p->captura : "");
    int numero = 0;
    bool capturada = false;
    const auto entrega = [&](const ReportDocument& doc, const char* verbo) {
        // Read at each delivery, because the engine's current title changes as it works; without
        // one the number is empty.
        const QString nosso = motor.kqBoleto ? motor.kqBoleto->NossoNumero.text() : QString();
        QString arquivo;
        if (!pasta.isEmpty()) {
            // The counter keeps names apart even if the our-number repeats: first 123, then 123
            // again, gives laser-1-123.pdf and laser-2-123.pdf.
            arquivo = QDir(pasta).absoluteFilePath(QStringLiteral("laser-%1-%2.pdf").arg(++numero).arg(nosso));
            doc.writePdf(arquivo);
        }
        // Without a folder the file argument is an empty string. Both texts are temporaries, so
        // the callback must copy what it wants to keep.
        if (p->boleto)
            p->boleto(p->contexto, verbo, arquivo.toUtf8().constData(), nosso.toUtf8().constData());
    };
    setVisualizacaoBoleto([&](const ReportDocument& doc) {
        entrega(doc, "visualiza");
        // A document without pages does not use up the single capture; the next one with a page is
        // taken.
        if (!captura.isEmpty() && !capturada && doc.pageCount() > 0) {
            // A4 at 96 dpi: the page as the preview shows it at its natural size.
            QImage imagem(794, 1123, QImage::Format_RGB32);
            imagem.fill(Qt::white);
            QPainter pintor(&imagem);
            pintor.setRenderHint(QPainter::Antialiasing);
            pintor.setRenderHint(QPainter::TextAntialiasing);
            doc.paintPage(pintor, 0, QRectF(0, 0, imagem.width(), imagem.height()));
            // Painting must be finished before the image is saved.
            pintor.end();
            if (!imagem.save(captura))
                throw KorvaError(QStringLiteral("Não foi possível gravar %1").arg(captura));
            capturada = true;
        }
        if (p->janelas)
            MostraJanelaBoleto(doc);
    });
    // The second argument is ignored; printed boletos are delivered but not captured or shown.
    setImpressaoBoleto([&](const ReportDocument& doc, const QString&) { entrega(doc, "imprime"); });
    struct Restaura
    {
        // The hooks refer to local variables, so they must go first. This object is declared after
        // those variables and is therefore destroyed before them, also during an exception.
        ~Restaura()
        {
            setVisualizacaoBoleto({});
            setImpressaoBoleto({});
        }
    } restaura;
    motor.B_ImpressaoLaserClick();
}

const KorvaImpressaoLaser kLaser{.imprime = &imprime};

} // namespace

KORVA_EXPORT const KorvaImpressaoLaser* korva_impressao_laser()
{
    return &kLaser;
}
