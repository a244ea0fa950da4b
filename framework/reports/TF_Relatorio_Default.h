// Base of the banded reports: A4 portrait with the company logo, the title and a rule in the page
// header, and the product line, the issue date and time and the page number in the page footer.
#pragma once

#include "platform/report/Report.h"

#include <QImage>

#include <functional>
#include <optional>

class ReportLabel;

class TF_Relatorio_Default : public Report
{
public:
    TF_Relatorio_Default();
    virtual ~TF_Relatorio_Default() = default;

    // Page header
    ReportBand* QRBand2 = nullptr;
    ReportImage* QRImage1 = nullptr;
    ReportLabel* QRLabel1 = nullptr;
    ReportShape* QRShape1 = nullptr;
    // Page footer
    ReportBand* QRBand4 = nullptr;
    ReportShape* QRShape2 = nullptr;
    ReportLabel* QRLabel4 = nullptr;
    ReportLabel* QRLabel5 = nullptr;
    ReportSysData* QRSysData1 = nullptr;
    ReportLabel* QRLabel6 = nullptr;
    ReportSysData* QRSysData2 = nullptr;

    /// Where the logo comes from: the current company's (LogotipoEmpresa) unless replaced.
    std::function<std::optional<QImage>()> FonteLogotipo;

    /// Puts the company logo into QRImage1 the first time it runs for an enabled image; a logo that
    /// cannot be had leaves the picture the image already holds.
    void CarregaLogotipo();

protected:
    /// Runs before every preparation; a descendant that overrides it calls the base first.
    virtual void F_Relatorio_DefaultBeforePrint(bool& PrintReport);

    /// The header and footer of both generations; the second generation changes a few of them.
    void CriaCabecalhoERodape(const QString& linhaProduto);
};
