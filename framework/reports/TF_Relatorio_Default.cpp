/*
 * Builds the common page header and footer of the reports and fills in the logo just before
 * printing. The constructor sets the page options, creates the bands and hooks BeforePrint, which
 * leads to CarregaLogotipo. The logo is therefore fetched late, which lets a caller replace
 * FonteLogotipo after construction but before the first preparation.
 */
#include "framework/reports/TF_Relatorio_Default.h"

#include "framework/routines/Empresa.h"
#include "platform/report/ReportLabel.h"

namespace {
constexpr double kHeaderHeight = 20;
constexpr double kFooterHeight = 8;
constexpr int kFooterPoints = 8;
} // namespace

TF_Relatorio_Default::TF_Relatorio_Default() : FonteLogotipo(&LogotipoEmpresa)
{
    Name = QStringLiteral("F_Relatorio_Default");
    setPaperSize(QPageSize::A4);
    Orientation = PageOrientation::Portrait;
    FirstPageHeader = true;
    LastPageFooter = true;
    PrintIfEmpty = false;
    CriaCabecalhoERodape(QStringLiteral("KORVA - Sistemas Corporativos"));
    // The lambda calls a virtual method, so a descendant's override runs without assigning
    // BeforePrint again.
    BeforePrint = [this](Report&, bool& PrintReport) { F_Relatorio_DefaultBeforePrint(PrintReport); };
}

void TF_Relatorio_Default::CriaCabecalhoERodape(const QString& linhaProduto)
{
    const double width = bandWidth();

    QRBand2 = addBand(BandType::PageHeader, kHeaderHeight, QStringLiteral("QRBand2"));
    QRImage1 = QRBand2->addImage(0, 0, 40, 18, QImage(), QStringLiteral("QRImage1"));
    QRImage1->Stretch = true;
    // The title starts at 45, leaving a gap of 5 after the image that ends at 40, and takes the
    // rest of the band's width.
    QRLabel1 = QRBand2->addLabel(45, 5, width - 45, 7, QStringLiteral("Título do Relatório"), QStringLiteral("QRLabel1"));
    QRLabel1->Font.setPointSize(14);
    QRLabel1->Alignment = Qt::AlignRight | Qt::AlignTop;
    QRLabel1->AlignToBand = true;
    // The rule lies at 20 - 1 = 19, just below the image, which ends at 18.
    QRShape1 = QRBand2->addHLine(0, width, kHeaderHeight - 1, QStringLiteral("QRShape1"));

    QRBand4 = addBand(BandType::PageFooter, kFooterHeight, QStringLiteral("QRBand4"));
    QRShape2 = QRBand4->addHLine(0, width, 0.5, QStringLiteral("QRShape2"));
    // The footer items run from left to right without overlapping: 0 to 80, 100 to 116, 116 to
    // 154, 156 to 170 and 170 to 190. Widening one means moving those after it.
    QRLabel4 = QRBand4->addLabel(0, 2, 80, 5, linhaProduto, QStringLiteral("QRLabel4"));
    QRLabel5 = QRBand4->addLabel(100, 2, 16, 5, QStringLiteral("Emissão:"), QStringLiteral("QRLabel5"));
    QRSysData1 = QRBand4->addSysData(ReportSysData::DateTime, 116, 2, 38, 5, {}, QStringLiteral("QRSysData1"));
    QRLabel6 = QRBand4->addLabel(156, 2, 14, 5, QStringLiteral("Página:"), QStringLiteral("QRLabel6"));
    QRSysData2 = QRBand4->addSysData(ReportSysData::PageNumber, 170, 2, 20, 5, {}, QStringLiteral("QRSysData2"));
    QRSysData2->Alignment = Qt::AlignRight | Qt::AlignTop;
    for (ReportText* text : std::initializer_list<ReportText*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        text->Font.setPointSize(kFooterPoints);
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    // Tag 0 means the logo was not yet asked for. A disabled image returns with Tag still 0, so
    // enabling it later still loads the logo.
    if (!QRImage1->Enabled || QRImage1->Tag != 0)
        return;
    // Marked before the attempt, so a source that fails or has no logo is not asked again at each
    // preparation.
    QRImage1->Tag = 1;
    try {
        if (!FonteLogotipo)
            return;
        if (const std::optional<QImage> logo = FonteLogotipo(); logo && !logo->isNull())
            QRImage1->Picture = *logo;
    } catch (...) {
        // The report prints with the picture it already has.
    }
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(bool& /*PrintReport*/)
{
    CarregaLogotipo();
}
