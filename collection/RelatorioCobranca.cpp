#include "collection/RelatorioCobranca.h"

#include "collection/TkqCobranca.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLabel.h"

namespace {

constexpr double kAlturaLinha = 3.5;

} // namespace

std::unique_ptr<Report> RelatorioCobranca(const QStringList& linhas)
{
    auto report = std::make_unique<Report>();
    report->Name = QStringLiteral("RelatorioCobranca");
    report->Title = QStringLiteral("Arquivo de cobrança");
    report->Font = QFont(QStringLiteral("Courier New"), 8);
    report->Font.setStyleHint(QFont::Monospace);
    // Without a dataset the detail band prints once; each further line is a child of the one
    // before it, so that a page break falls between lines.
    ReportBand* banda = report->addBand(BandType::Detail, kAlturaLinha, QStringLiteral("Linha1"));
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0)
            banda = banda->addChild(kAlturaLinha, QStringLiteral("Linha%1").arg(i + 1));
        if (!linhas[i].isEmpty())
            banda->addLabel(0, 0, banda->width(), kAlturaLinha, linhas[i]);
    }
    return report;
}

std::unique_ptr<Report> RelatorioCobranca(const TkqCobranca& cobranca)
{
    return RelatorioCobranca(cobranca.GerarRelatorio());
}
