// Second generation of the banded report base: prints also when empty, is titled "Visualização",
// loads the logo from the page header too and draws its own footer rule.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TF_Relatorio_Default
{
public:
    TF_Relatorio_Default5();

    ReportShape* ShapeRodape = nullptr;

protected:
    /// Runs before every preparation; a descendant that overrides it calls the base first.
    virtual void QuickRepBeforePrint(bool& PrintReport);
    /// Runs before each printing of the page header.
    virtual void QRBand2BeforePrint(bool& PrintBand);
};
