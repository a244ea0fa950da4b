// The printed boleto of a title: the four fills, preview, printing, PDF and pictures.
#include "boleto/TkqTitulo.h"

#include "boleto/BoletoSaida.h"
#include "boleto/PreenchimentoBoleto.h"
#include "boleto/TBoleto.h"
#include "boleto/TBoleto021.h"
#include "boleto/TBoleto104.h"
#include "boleto/TBoletoSemRegistro.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/core/Clock.h"
#include "platform/report/ReportMemo.h"

#include <QPainter>

void TkqTitulo::MontaLayoutBoleto(TBoleto& layout) const
{
    PreenchimentoBoleto(*this, layout).executa();
}

void TkqTitulo::MontaLayoutBoleto021(TBoleto021& layout) const
{
    PreenchimentoBoleto(*this, layout).executa();
}

void TkqTitulo::MontaLayoutBoleto104(TBoleto104& layout) const
{
    PreenchimentoBoleto(*this, layout).executa();
}

void TkqTitulo::MontaLayoutBoletoSemRegistro(TBoletoSemRegistro& layout) const
{
    PreenchimentoBoleto(*this, layout).executa();
}

void TkqTitulo::Visualizar() const
{
    std::unique_ptr<BoletoLayout> layout = CriaLayoutBoleto(*this);
    PreencheLayoutBoleto(*this, *layout);
    VisualizaDocumentoBoleto(layout->Prepare());
}

void TkqTitulo::Imprimir() const
{
    std::unique_ptr<BoletoLayout> layout = CriaLayoutBoleto(*this);
    PreencheLayoutBoleto(*this, *layout);
    ImprimeDocumentoBoleto(layout->Prepare(), layout->Impressora);
}

QString TkqTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                           const QString& Pasta) const
{
    const QString nome = NomeArquivoPDF(*this, localClock().now());
    std::unique_ptr<BoletoLayout> layout = CriaLayoutBoleto(*this);
    PreencheLayoutBoleto(*this, *layout);
    MensagemInstrucao = layout->txtInstrucoes()->Lines;
    // Never the shared temporary folder: the file holds the payer's data and the bank's bar code.
    QString F;
    const ReportDocument doc =
        RenderizaRelatorioPDF(*layout, Pasta.isEmpty() ? PastaTemporariaPrivada() : Pasta, nome, OrigemGeracao, F);
    if (Operacao.startsWith(u'I'))
        ImprimeDocumentoBoleto(doc, layout->Impressora);
    else if (Operacao.startsWith(u'V'))
        VisualizaDocumentoBoleto(doc);
    return F;
}

QImage TkqTitulo::ImagemBoleto() const
{
    TBoleto layout;
    MontaLayoutBoleto(layout);
    const ReportDocument doc = layout.Prepare();
    // The page at the layout's own 96 pixels per inch, in one bit per pixel.
    return doc.pageImage(0, 96.0).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TkqTitulo::ImagemFichaCompensacao() const
{
    const QImage b = ImagemBoleto().convertToFormat(QImage::Format_RGB32);
    QImage ficha(b.width(), b.height() - 719, QImage::Format_RGB32);
    ficha.fill(Qt::white);
    QPainter p(&ficha);
    p.drawImage(QRect(0, 0, ficha.width(), ficha.height()), b, QRect(35, 720, 762 - 35, b.height() - 720));
    p.end();
    return ficha;
}
