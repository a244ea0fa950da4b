// How the run shows the inconsistency report: through the report engine's preview, or, in a
// console run, as a PDF whose path is printed. Tests install their own to look at the report.
#pragma once

class TF_Relatorio_Log_Remessa_Pagfor;

class LogReport
{
public:
    virtual ~LogReport() = default;
    /// Shows the filled report and returns when the user closed it. May raise; the run then
    /// still cancels.
    virtual void preview(TF_Relatorio_Log_Remessa_Pagfor& report) = 0;
};

/// The report preview in force: the one installed, else EngineLogReport.
LogReport& logReport();
/// nullptr restores EngineLogReport. The caller keeps ownership.
void setLogReport(LogReport* report);
