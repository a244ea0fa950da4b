/*
 * Adapts the first-generation report by changing what the base constructor has already built, so
 * its settings must come after that constructor. Both of its print events lead to CarregaLogotipo.
 */
#include "framework/reports/TF_Relatorio_Default5.h"

#include "platform/report/ReportLabel.h"

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    Name = QStringLiteral("F_Relatorio_Default5");
    Title = QStringLiteral("Visualização");
    PrintIfEmpty = true;
    QRLabel4->Caption = QStringLiteral(" KORVA - Sistemas Corporativos");
    // The footer's rule is its own shape here; the first generation's stays off.
    QRShape2->Enabled = false;
    ShapeRodape = QRBand4->addHLine(0, bandWidth(), 0.5, QStringLiteral("ShapeRodape"));
    // This replaces the handler set by the base, so F_Relatorio_DefaultBeforePrint no longer runs
    // from this event.
    BeforePrint = [this](Report&, bool& PrintReport) { QuickRepBeforePrint(PrintReport); };
    QRBand2->BeforePrint = [this](ReportBand&, bool& PrintBand) { QRBand2BeforePrint(PrintBand); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint(bool& /*PrintReport*/)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(bool& /*PrintBand*/)
{
    // Repeated calls cost little, since the image's Tag stops a second load.
    CarregaLogotipo();
}
