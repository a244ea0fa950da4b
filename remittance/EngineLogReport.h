// The inconsistency report's own preview: the report engine's preview window, maximised and
// fitted to the page. Without a display (console runs and the off-screen platform) the report is
// written as a PDF instead and its path printed on the standard output.
#pragma once

#include "remittance/LogReport.h"

#include <QString>

class EngineLogReport : public LogReport
{
public:
    void preview(TF_Relatorio_Log_Remessa_Pagfor& report) override;

    /// Where a console preview writes its PDF: KORVA_RELATORIOS when set, else the temporary folder.
    static QString previewFolder();
    /// Prepares the report into a new PDF of previewFolder(); returns its path. Raises KorvaError
    /// when the file cannot be written.
    static QString writePdf(TF_Relatorio_Log_Remessa_Pagfor& report);
};
