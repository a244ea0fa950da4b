/*
 * Takes a title from its data to paper, screen or PDF. CriaLayoutBoleto picks the layout class by
 * bank, PreencheLayoutBoleto writes the title into it, and Prepare turns it into a ReportDocument,
 * which can then be written, shown or printed. RenderizaRelatorioPDF expects a layout that is
 * already filled, while GravaBoletosPDF runs all the steps itself for each title. The preview and
 * print hooks are process-wide, so setting one changes it for all callers.
 */
#include "boleto/BoletoSaida.h"

#include "boleto/TBoleto.h"
#include "boleto/TBoleto021.h"
#include "boleto/TBoleto104.h"
#include "boleto/TBoletoSemRegistro.h"
#include "boleto/TkqTitulo.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/OutputFile.h"
#include "platform/report/PdfHeap.h"
#include "platform/report/ReportPreview.h"

#include "platform/core/Errors.h"

#include <QDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace {

VisualizacaoBoleto& visualizacao()
{
    static VisualizacaoBoleto f;
    return f;
}

ImpressaoBoleto& impressao()
{
    static ImpressaoBoleto f;
    return f;
}

/// Path separators, drive colons, wildcards, quotes, angle brackets, the bar and control
/// characters cannot stand in a file name.
QString semProibidos(const QString& s)
{
    // One underscore for each such character keeps the length: "12/3:4" becomes "12_3_4".
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() < 32 || c == u'\x7f' || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    return out;
}

} // namespace

std::unique_ptr<BoletoLayout> CriaLayoutBoleto(const TkqTitulo& titulo)
{
    const QString& banco = titulo.Cedente.ContaBancaria().Banco.Codigo();
    // A title of bank 399 with registration falls through to the general layout at the end.
    if (banco == u"399" && titulo.CobrancaRegistrada == 0)
        return std::make_unique<TBoletoSemRegistro>();
    if (banco == u"104")
        return std::make_unique<TBoleto104>();
    if (banco == u"021")
        return std::make_unique<TBoleto021>();
    return std::make_unique<TBoleto>();
}

void PreencheLayoutBoleto(const TkqTitulo& titulo, BoletoLayout& layout)
{
    // The casts are unchecked, so they rely on each layout class passing its own VarianteBoleto to
    // the base constructor. A new variant needs its class, a case here and a branch in
    // CriaLayoutBoleto.
    switch (layout.Variante) {
    case VarianteBoleto::Padrao:
        titulo.MontaLayoutBoleto(static_cast<TBoleto&>(layout));
        break;
    case VarianteBoleto::B021:
        titulo.MontaLayoutBoleto021(static_cast<TBoleto021&>(layout));
        break;
    case VarianteBoleto::B104:
        titulo.MontaLayoutBoleto104(static_cast<TBoleto104&>(layout));
        break;
    case VarianteBoleto::SemRegistro:
        titulo.MontaLayoutBoletoSemRegistro(static_cast<TBoletoSemRegistro&>(layout));
        break;
    }
}

QString NomeArquivoPDF(const TkqTitulo& titulo, const QDateTime& agora)
{
    // The date-time text leaves the time out at exactly midnight, so D has 8 digits then.
    QString texto = agora.date().toString(FormatSettings::qtShortDateFormat());
    if (agora.time() != QTime(0, 0))
        texto += agora.time().toString(QStringLiteral(" hh:mm:ss"));
    // Only digits are kept, so the separators of the date format drop out: with dd/MM/yyyy, the
    // time 14:07:09 adds 140709 after the eight date digits. Two calls for one title within the
    // same second give the same name.
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return QStringLiteral("Tit") + semProibidos(titulo.NossoNumero) + semProibidos(titulo.NumeroDocumento) + digitos
           + QStringLiteral(".pdf");
}

void SelecionaImpressoraPDF(BoletoLayout& layout)
{
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
            if (layout.Impressora != nome)
                layout.Impressora = nome;
            return;
        }
}

ReportDocument RenderizaRelatorioPDF(BoletoLayout& layout, const QString& pasta, const QString& nome,
                                     const QString& origemGeracao, QString& arquivo)
{
    // Origin "A" leaves the layout's printer as it is.
    if (origemGeracao != u"A")
        SelecionaImpressoraPDF(layout);
    ReportDocument doc = layout.Prepare();
    const std::unique_ptr<QFile> saida = CriaArquivoNovo(pasta, nome);
    try {
        doc.writePdf(*saida, saida->fileName());
        if (!saida->flush())
            throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                 .arg(saida->fileName(), saida->errorString()));
    } catch (...) {
        // Once the file exists, a failure in writing or flushing deletes it before the error goes
        // on. The caller's arquivo is then unchanged, because it is set only after success.
        saida->remove();
        throw;
    }
    saida->close();
    arquivo = saida->fileName();
    return doc;
}

void GravaBoletosPDF(std::span<const TkqTitulo* const> titulos, const QString& arquivo)
{
    // Each boleto is created, filled, laid out, painted and dropped before the next, so memory
    // stays that of one boleto however many the file holds. The file only appears once every
    // boleto is in it: a fill error leaves no partial file behind.
    PdfHeap::keepPageBuffers();
    OutputFile saida(arquivo);
    if (!saida.open())
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, saida.errorString()));
    QPdfWriter writer(&saida.device());
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(QStringLiteral("KORVA - Sistemas Corporativos"));
    // Declared after the file and the writer, so on an exception the painter is destroyed first,
    // then the writer, then the file they write to.
    QPainter p;
    bool primeira = true;
    for (const TkqTitulo* t : titulos) {
        ReportDocument doc;
        {
            std::unique_ptr<BoletoLayout> layout = CriaLayoutBoleto(*t);
            PreencheLayoutBoleto(*t, *layout);
            doc = layout->Prepare();
        }
        if (primeira) {
            writer.setTitle(doc.title);
            if (!p.begin(&writer))
                throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        }
        // The whole A4 sheet at 300 dpi, about 2480 x 3508 pixels. The writer's margins are zero
        // because the layout's report already has its own.
        const QRectF pagina = writer.pageLayout().fullRectPixels(writer.resolution());
        for (int i = 0; i < doc.pageCount(); ++i) {
            // The writer starts with a page already open, so newPage comes before each page except
            // the first of the file.
            if (!primeira)
                writer.newPage();
            primeira = false;
            doc.paintPage(p, i, pagina);
        }
    }
    // Ending the painter finishes the PDF, so it has to come before commit. With no titles the
    // painter was never begun, hence the test.
    if (p.isActive())
        p.end();
    if (!saida.commit())
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, saida.errorString()));
}

void setVisualizacaoBoleto(VisualizacaoBoleto f)
{
    visualizacao() = std::move(f);
}

void setImpressaoBoleto(ImpressaoBoleto f)
{
    impressao() = std::move(f);
}

void VisualizaDocumentoBoleto(const ReportDocument& documento)
{
    if (visualizacao()) {
        visualizacao()(documento);
        return;
    }
    MostraJanelaBoleto(documento);
}

void MostraJanelaBoleto(const ReportDocument& documento)
{
    QDialog janela;
    janela.setWindowTitle(documento.title);
    auto* preview = new ReportPreview(&janela);
    preview->setDocument(documento);
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview);
    ReportPreview::fitWindowToScreen(janela, QSize(900, 1000));
    janela.exec();
}

void ImprimeDocumentoBoleto(const ReportDocument& documento, const QString& impressora)
{
    // A hook replaces the printing as a whole: it gets the document and the printer name as given,
    // and no QPrinter is created.
    if (impressao()) {
        impressao()(documento, impressora);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!impressora.isEmpty())
        printer.setPrinterName(impressora);
    documento.print(printer);
}
